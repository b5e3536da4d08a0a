// The text file output of every report: column titles, then one line per
// row, the fields joined by the chosen separator. Routines build the lines
// without a window; the clipboard copy of them is the printing layer's
// (foundation/printing/TextExport.h).
//
// A text file is CP932, each line ending CR LF; it is written beside the
// target and renamed into place once complete, so a failed or abandoned
// export leaves an existing file as it was. Fields are written as they
// are: one that holds the separator is not quoted, and the export warns
// about it once it is done.
#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace wd::safefile {
class SideFile;
}

namespace wd {

// The separator of an index of the separator lists ("タブ", "カンマ",
// "セミコロン"); tab for any other index.
QChar funcSeparatorChar(int index);

// Lines of fields. Text fields (names, codes) are watched for the separator;
// numbers written by the report are not.
class TTextLines {
public:
    // A line whose every field is text.
    void AddLine(const QStringList& fields);
    // Building one line field by field.
    TTextLines& Text(const QString& field);
    TTextLines& Number(const QString& field);
    void EndLine();

    int LineCount() const { return int(lines_.size()); }
    // Whether a text field holds separator.
    bool HoldsSeparator(QChar separator) const;
    // All lines joined: fields by separator, each line ended by lineEnd
    // (the last too, unless lastLineEnd is false).
    QString Joined(QChar separator, const QString& lineEnd, bool lastLineEnd = true) const;

private:
    struct Field {
        QString text;
        bool watched;
    };
    QList<QList<Field>> lines_;
    QList<Field> open_;
};

// A text file being written, line by line (a report with a progress window
// writes as it goes). Nothing reaches the target until Commit; destroying
// the writer without it leaves the target untouched.
class TTextFileWriter {
public:
    TTextFileWriter(const QString& path, QChar separator);
    ~TTextFileWriter();
    TTextFileWriter(const TTextFileWriter&) = delete;
    TTextFileWriter& operator=(const TTextFileWriter&) = delete;

    bool IsOpen() const { return ok_; }
    QString ErrorText() const { return error_; }
    QChar Separator() const { return separator_; }
    bool SeparatorFound() const { return separatorFound_; }

    // The file readable and writable by its owner alone, from its first
    // byte on (the file being written beside, and the file in place).
    void RestrictToOwner();
    void WriteLines(const TTextLines& lines);
    // True once the file is in place.
    bool Commit();

private:
    std::unique_ptr<safefile::SideFile> file_;
    QChar separator_;
    bool ok_ = false;
    bool separatorFound_ = false;
    bool ownerOnly_ = false;
    QString error_;
};

// Writes the lines to path with the separator and tells the user:
// "テキストファイルを作成しました。", then, when a text field held the separator,
// "データに区切り文字と同じ文字が含まれています。" (the file stays as written).
// A file that could not be written is reported as such; false then.
bool funcTextFileExport(const TTextLines& lines, const QString& path, QChar separator);
// Ends a line-by-line export with the same messages.
bool funcTextFileFinish(TTextFileWriter& writer);

}  // namespace wd
