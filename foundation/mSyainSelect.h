// The employee filter ("社員抽出"): up to nine conditions, combined with AND,
// that a screen listing employees adds to its employee query.
//
// The dialog hands back nine TSyainSelectRec; funcSyainSelectSQL appends the
// active ones to the caller's query as WHERE/AND lines. Every value, lists
// of keys included, reaches the query as a bound parameter named after the
// condition's field (":Bumon", ":BirthDay1"), never as part of its text.
#pragma once

#include "datetime.h"

#include <QList>
#include <QString>

#include <array>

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
