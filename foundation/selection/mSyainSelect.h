// The employee filter ("社員抽出"): up to nine conditions, combined with AND,
// that a screen listing employees adds to its employee query.
//
// The dialog hands back nine TSyainSelectRec; funcSyainSelectSQL appends the
// active ones to the caller's query as WHERE/AND lines. Every value, lists
// of keys included, reaches the query as a bound parameter named after the
// condition's field (":Bumon", ":BirthDay1"), never as part of its text.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyListBox.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/forms/mDftForm.h"
#include "platform/core/datetime.h"

#include <QLabel>
#include <QList>
#include <QString>
#include <QTabWidget>
#include <QTreeWidget>

#include <array>
#include <vector>

namespace wd {

namespace db {
class Query;
}

// One condition.
struct TSyainSelectRec {
    // The condition with parameter markers, for callers that build their
    // own query: "SikyuKbn = :SikyuKbn", "Bumon IN (:Bumon)",
    // "BirthDay >= :BirthDay1 AND BirthDay <= :BirthDay2".
    QString Condition;
    QString FieldName;  // the column of mSyain the condition tests
    // The chosen index, a comma list of keys, two date texts joined by ","
    // or the kana text, by condition.
    QString Value;
    int Reserved = 0;
    bool Active = false;
};

using TSyainSelectRecs = std::array<TSyainSelectRec, 9>;

// The conditions by index, in the dialog's page order.
enum TSyainSelectIndex : int {
    ssSikyu = 0,   // 支給形態  SikyuKbn    index 0-3
    ssBumon = 1,   // 部門      Bumon       keys
    ssTown = 2,    // 市町村    Town        keys
    ssPost = 3,    // 役職      Post        keys
    ssBirth = 4,   // 生年月日  BirthDay    date range
    ssNyusya = 5,  // 入社年月日 NyusyaDay  date range
    ssSyugyo = 6,  // 就業状況  SyugyoKbn   states
    ssSex = 7,     // 性別      Sex         0 男, 1 女
    ssKana = 8,    // 社員名カナ SyainKN    the name's beginning
};

// The employment states each choice of "就業状況" stands for: 在職, 退職,
// 休職.
extern const std::array<QString, 3> kSyugyoValues;

// What the dialog's pages hold when OK is pressed.
struct TSyainSelectChoice {
    std::array<bool, 9> Ticked{};  // "条件に追加する" of each page
    int Sikyu = -1;                // chosen item, -1 none
    QList<int> Bumon;              // keys of the marked departments, in tree order
    QList<int> Town;               // keys of the selected municipalities, in list order
    QList<int> Post;
    TDateTime Birth1 = 0, Birth2 = 0;    // 0: not entered
    TDateTime Nyusya1 = 0, Nyusya2 = 0;
    int Syugyo = -1;
    int Sex = -1;
    QString Kana;                  // as typed
};

// All nine inactive, with their field names and nothing else.
void procSyainSelectReset(TSyainSelectRecs& conditions);

// The conditions of OK: an unticked page only makes its condition
// inactive; a ticked one sets Condition, Value and Active. A date range
// whose two dates are both entered and run backwards is not active.
void procSyainSelectBuild(const TSyainSelectChoice& choice, TSyainSelectRecs& conditions);

// The dialog ("社員抽出"). Each page has its tick box "条件に追加する"; only
// the controls of ticked pages are enabled.
class TmdlSyainSelect : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlSyainSelect(QWidget* parent = nullptr);
    ~TmdlSyainSelect() override;

    QLabel* lblTitle;
    QTabWidget* pgctlTerm;
    std::array<QWidget*, 9> TabSheet{};
    std::array<TKeyCheckBox*, 9> kdcboxTerm{};
    TKeyRadioGroup* krgrpSikyu;
    QTreeWidget* treeNTBumon;
    TKeyListBox* klstTown;
    TKeyListBox* klstPost;
    TKeyDBLookupComboBox* kdlcbBirth1;
    TKeyMaskEdit* kmedtBirth1;
    TKeyDBLookupComboBox* kdlcbBirth2;
    TKeyMaskEdit* kmedtBirth2;
    TKeyDBLookupComboBox* kdlcbNyusya1;
    TKeyMaskEdit* kmedtNyusya1;
    TKeyDBLookupComboBox* kdlcbNyusya2;
    TKeyMaskEdit* kmedtNyusya2;
    TKeyRadioGroup* krgrpSyugyo;
    TKeyRadioGroup* krgrpSex;
    TKeyEdit* kedtSyainKN;
    QPushButton* Button1;  // 新しい条件
    QPushButton* btnF1;

    // The conditions as OK left them.
    TSyainSelectRecs Conditions;

    void FormCreate() override;
    void FormDestroy();
    void btnOkClick();
    void Button1Click();
    void btnF1Click();
    void kdcboxTerm1Click();
    void treeNTBumonClick();
    // The four date edits' exit: false (and the message) for a text that
    // is no date, which is then emptied.
    bool DateExit(TKeyMaskEdit* edit);
    // What the pages hold now.
    TSyainSelectChoice Choice() const;

protected:
    void buttonClicked(QPushButton* button) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    TEraDateInput* dateOf(TKeyMaskEdit* edit);
    void enablePage(int page);

    std::vector<TEraDateInput> dates_;  // birth from, to, hire from, to
    QList<int> townKeys_;
    QList<int> postKeys_;
};

// Shows the dialog and copies its conditions out: on OK the user's, on
// cancel all nine inactive. The modal result: 1 OK, 2 cancel.
int funcSyainSelect(TSyainSelectRecs& conditions);

// Appends one line per active condition to the query's text, the first
// led by "WHERE ", later ones by "AND ", and binds their values. 1 when a
// line was added, 0 when none, -1 after a reported database error. An end
// date of 0 runs to today; a start date of 0 has no lower bound. The kana
// name matches names that begin with the typed text, taken literally.
int funcSyainSelectSQL(db::Query& query, const TSyainSelectRecs& conditions);

}  // namespace wd
