// The list of the employee window: the employees whose department exists,
// in one of eight orders, narrowed by a search or filter condition; the
// order kept in tSYainSort.DB between openings; and the texts the window
// shows beside a record (age, length of service).
#pragma once

#include "foundation/core/SysRecords.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace wd::db {
class Database;
class Query;
}  // namespace wd::db

namespace wd::masters {

inline constexpr int kSyainSorts = 8;
// "コード順", "登録順", "ﾌﾘｶﾞﾅ順", "生年月日順", "入社年月日順", "部門順",
// "支給形態順", "給与明細書順".
const QStringList& syainSortNames();
// The list's text without order (employees whose department row exists),
// the employee table under the alias "S".
QString syainListSQL();
// The order line of a sort index (0 for an index out of range).
QString syainListOrder(int sort);

struct TSyainListRow {
    int key = 0;
    QString code;  // trimmed
    QString name;
};

// The list in an order; condition (over "S", without "WHERE") and bind
// narrow it, bind binding what condition names. Raises the table layer's
// error.
std::vector<TSyainListRow> funcSyainListRead(const db::Database& company, int sort, const QString& condition = {},
                                             const std::function<void(db::Query&)>& bind = {});

// The rows of a list query made on syainListSQL() (its conditions and
// order added by the caller). Raises the table layer's error.
std::vector<TSyainListRow> funcSyainListRows(db::Query& query);

// The order of the last opening, kept in a field of tSYainSort.DB (the
// employee window's "Syain", the other employee lists their own); 0 when
// none is kept. Raises the table layer's error.
int funcSyainSortRead(const db::Database& company, const QString& field = QStringLiteral("Syain"));
void procSyainSortWrite(const db::Database& company, int sort, const QString& field = QStringLiteral("Syain"));

// The reference date of ages: today, or the company's month and day
// (KijyunDate "MMDD" with KijyunKubun 1) in the processing year.
TDateTime funcNenreiKijunbi(const TKaisyaDef& kaisya, TDateTime today);
// "NN歳"; empty for no birth date or a negative age.
QString funcNenreiText(TDateTime birth, TDateTime reference);
// The length of service as the window and the list print show it.
QString funcKinzokuText(int years, int months);
// Whether the length of service counts to the next salary month's closing
// date: no salary month in process, or it is finalised.
bool funcKinzokuNextPay(const TKaisyaDef& kaisya, bool currentFinalised);
// The employment-insurance exemption of the elderly can be set from 64 on
// 1 April of the processing year; with no birth date it always can.
bool funcMenjyoAllowed(TDateTime birth, const TKaisyaDef& kaisya);

}  // namespace wd::masters
