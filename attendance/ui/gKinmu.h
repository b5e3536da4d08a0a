// "勤務体系設定": the work patterns, a list on the left and the pattern's
// times, late/early settings, breaks and item rules on the right; stored
// when the focus leaves the editor, checked first. At closing the open
// month is tallied again when something the tally reads changed.
#pragma once

#include "attendance/KinmuRules.h"
#include "attendance/SGMasters.h"
#include "attendance/ui/SGWindow.h"

#include <QHash>
#include <QSet>

#include <array>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wd {
class Grid;
}

namespace wd::attendance {

class TfmKinmu : public TfmSGWindow {
    Q_OBJECT
public:
    explicit TfmKinmu(QWidget* parent = nullptr);
    ~TfmKinmu() override;

    enum Column { kColKey, kColUse, kColName, kColAdd, kColKbn, kColStart, kColEnd, kColMin, kColMax, kColTani, kColHasuu, kCols };

    QPushButton* bbtn1;  // 追加(&A)
    QPushButton* bbtn2;  // 削除(&D)
    QLabel* lblListCnt;
    Grid* dbgrdList;
    QLineEdit* kedtKinmNM;
    QComboBox* kcboxMDesign;
    QButtonGroup* krgrpKinmu;  // 0 時間帯, 1 時間数
    QLineEdit* kedtTHigawari;
    QLineEdit* kedtTTyokkou;
    QLineEdit* kedtTTyokki;
    QCheckBox* kcboxTisouKbn;
    QCheckBox* kcboxTisouHori;
    QLineEdit* kedtTiSou;
    QComboBox* kcboxTiSouTani;
    QLineEdit* kedtTMaeEnd;
    QLineEdit* kedtTAtoStart;
    std::array<QLineEdit*, 4> kedtKyukeiStart{};
    std::array<QLineEdit*, 4> kedtKyukeiEnd{};
    Grid* pgridJikantai;
    Grid* pgridJikansuu;

    std::vector<TComb> Designs;
    std::vector<int> Keys;  // the patterns in list order
    TKinmu Current;
    bool Adding = false;
    bool LastCheckOk = true;
    int NextRounding = 0;
    int MoveFrom = -1;

    void loadPattern(int index);
    void bbtn1Click(bool copy = false);
    void bbtn2Click();
    void kindClicked(int kind);
    void designChanged(int index);
    void bulkRounding(Grid* grid);
    // A header time left: shown as kept, and the fixed rows of both grids
    // follow the schedule, the day change and the break length.
    void headerTimeLeft(QLineEdit* edit);
    // The name left: one that does not fit is told and the name it had
    // comes back.
    void nameLeft();
    // The late/early rounding unit left: a whole number kept within 0 to
    // 60, anything else told with the unit it had brought back.
    void unitLeft();
    // Any other time edit or a time cell of a grid left: shown as kept; a
    // time refused is told and the field shows what it held before.
    void timeLeft(QLineEdit* edit, int mode = 0);
    void ruleTimeLeft(Grid* grid, int row, int col);
    // The scheduled-work and working-time rows of both grids from the
    // header as it is now.
    void refreshFixedRows();
    void moveTo(int index);
    // The editor as a pattern and the current kind's grid as rule rows,
    // their times read as the editors read them; the first time refused is
    // kept in refusal (the overloads without one drop it).
    struct TTimeRefusal {
        QString message;
        QWidget* where = nullptr;  // the edit, or the grid with row and col
        int row = -1;
        int col = -1;
    };
    TKinmu editedPattern() const;
    TKinmu editedPattern(TTimeRefusal& refusal) const;
    std::vector<TKinTodRow> editedRows() const;
    std::vector<TKinTodRow> editedRows(TTimeRefusal& refusal) const;
    void RestoreData() override;

protected:
    void FormLoad() override;
    void saveData() override;
    bool closing() override;
    void printData() override;
    void enterPanel() override;

private:
    void fillList(int select);
    void fillGrids();
    void showPattern();
    Grid* kindGrid() const;
    TKinTodRow::Role roleOf(const Grid* grid, int row) const;
    void showListRow();
    // The names a refusal gives the time edits and the rule cells.
    QString timeFieldName(const QLineEdit* edit) const;
    QString ruleFieldName(const Grid* grid, int row, int col) const;
    std::vector<QLineEdit*> timeEdits() const;
    // What each time edit held when last shown or accepted, and the cell
    // being edited with its text when entered: a refused time goes back to
    // them.
    void keepTimes();
    QHash<const QLineEdit*, QString> Kept;
    QString KeptName;
    QString KeptUnit;
    struct TKeptCell {
        Grid* grid = nullptr;
        int row = -1;
        int col = -1;
        QString text;
    } KeptCell;
    Currency readTime(const QString& text, int mode, const QString& field, TTimeRefusal& refusal, QWidget* where, int row = -1,
                      int col = -1) const;
    // The patterns whose holiday work rows on working days, or without
    // times, were let be.
    QSet<int> HolidayAnswered, HolidayTimesAnswered;
    std::unique_ptr<TSGMasterSnapshot> snapshot_;
};

}  // namespace wd::attendance
