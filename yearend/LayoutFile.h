// The installed layout files of three printed forms (PrintDat of the
// product folder): the year-end adjustment statement (dialect A), the salary
// payment report summary sheet and the totals of the withholding slips
// (dialect B). A file is Shift-JIS (CP932) text, one element a line:
//
//     N1,N2,N3                          first line: the counts
//     Kind,Hidden,X,Y,Text,Measure,Size,Align
//
// "//" starts a comment, also inside quotes; a field in double quotes may
// hold commas; missing fields are empty and numbers that do not convert
// read 0. Kinds: 0 horizontal line, 1 vertical line, 2 text, 3 vertical
// text, 4 text of a field of the report's rows (Text names the field), 5 an
// empty label the report fills (its slot: dialect A the number in Text,
// dialect B its place among the kind-5 lines). Dialect B writes its line
// elements in six fields (Kind, Hidden, X, Y, length, weight: 1 a bar) and
// keeps its lines in three groups: kinds 0-3 (N1 lines), then kind 4 (N2),
// then kind 5 (N3).
//
// The reader takes the bytes and gives the records; a file that breaks its
// own counts (more lines than declared, more slots than lines, a group out
// of its order, a slot outside 0..N3-1, a slot that is no number, too many
// fields) is refused, naming the file and the line, so that nothing prints
// from it. No count is trusted to size anything before it is checked
// against the lines the file holds.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <vector>

namespace wd::yearend {

enum class TLayoutDialect { A, B };

// One element. In dialect B the weight of a line element is kept in Size.
struct TMyRec {
    int Kind = 0;
    int Hidden = 0;
    double X = 0;
    double Y = 0;
    QString Text;
    double Measure = 0;
    int Size = 0;
    int Align = 0;
    int Line = 0;  // the line of the file it came from, from 1
};

struct TLayoutFile {
    int N1 = 0, N2 = 0, N3 = 0;
    // Dialect A: every element line, N1 records at most (a file of fewer
    // lines is read as it is: the records it lacks would be lines of length
    // 0 that show nothing). Dialect B: the elements of kinds 0-3.
    std::vector<TMyRec> Fixed;
    // Dialect B only: the texts of fields (kind 4) and the labels (kind 5),
    // in their order; a label's slot is its position.
    std::vector<TMyRec> Bound;
    std::vector<TMyRec> Labels;

    // Dialect A: the slot of a kind-5 record (its Text as a number).
    static int slotOf(const TMyRec& r);
    // Dialect A: for each slot 0..N3-1 the index in Fixed of the kind-5
    // line that places it, the later of two; -1 for a slot no line places.
    std::vector<int> SlotRecords() const;
};

// A file that cannot be read or breaks its own counts.
class TLayoutFileError : public std::runtime_error {
public:
    TLayoutFileError(QString file, int line, QString why);
    const QString& file() const { return file_; }
    int line() const { return line_; }  // 0: the file as a whole
    // "レイアウトファイル「<file>」の<line>行目が正しくありません。,<why>" or
    // "レイアウトファイル「<file>」を読み込めません。,<why>".
    QString message() const;

private:
    QString file_;
    int line_;
    QString why_;
};

// The records of a file's bytes; fileName only names it in an error.
// Raises TLayoutFileError.
TLayoutFile funcLayoutParse(const QByteArray& bytes, TLayoutDialect dialect, const QString& fileName);

// Reads "\Holdra\Kelton\PrintDat\<name>" of the product folder, every
// time; bytes the last read of the name gave are not parsed again. Raises
// TLayoutFileError, also for a file that is missing or unreadable.
TLayoutFile funcLayoutRead(const QString& name, TLayoutDialect dialect);

}  // namespace wd::yearend
