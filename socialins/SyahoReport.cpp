/*
 * Prepares the revision rows for the reports: recomputes those of the working period through
 * procSyahoReKeisan, which gets the table, the grade table and an open query of the employees. The
 * variant with Commit only wraps this in a transaction. A small parser beside them takes the
 * period out of a revision-month entry.
 */
#include "socialins/SyahoReport.h"

#include "foundation/core/uGfunc.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "socialins/StandardRemuneration.h"
#include "socialins/uSyaho.h"

namespace wd::socialins {

void procSyahoPeriodReKeisan(const db::Database& company, GradeTable& grades)
{
    db::Query employees(company,
                        QStringLiteral("SELECT SyainCD, Housyu, KenkoFlg, KenkoNO, KenkoGetDay, KenkoLevel_B, "
                                       "KenkoLevel_A, KenkoHoken_B, KenkoHoken_A, KenkoHoken, KenkoHoken_Org, "
                                       "KaigoHoken_Org, KaigoFlg, KaigoHoken, KenkoHokenT, KenkoHokenT_Org, KonenFlg, "
                                       "KonenNO1, KonenNO2, KonenGetDay, KonenLevel_B, KonenLevel_A, KonenHoken_B, "
                                       "KonenHoken_A, KonenHoken, KonenHoken_Org, KikinFlg, KikinNO, KikinGetDay, "
                                       "KikinLevel_B, KikinLevel_A, KikinHoken_B, KikinHoken_A, KikinHoken, "
                                       "KikinHoken_Org, SearchKey, SyainNM, SyainKN, BirthDay, Sex, SyugyoKbn, "
                                       "TaisyokuDay, PartFlg, MultiWorkFlg, FollowKyuyoFlg, KyusyokuEDay, SikyuKbn, "
                                       "WorkDaysMonth, KotsuKikan, Todohuken, JyuzenY, JyuzenM "
                                       "FROM \"mSyain.DB\" ORDER BY KenkoNO, SyainCD"));
    employees.open();
    db::Table rows(company, QStringLiteral("tSyaho.db"));
    // The annual determination works on month 10 whatever the working month is: with SyahoWorkMM
    // 7, kind 1 gets 10 and kind 2 gets 7.
    procSyahoReKeisan(SyahoRepKind == 1 ? 10 : SyahoWorkMM, rows, grades, employees);
}

void procSyahoPeriodReKeisanCommit(const db::Database& company, GradeTable& grades)
{
    db::Transaction tx(company);
    procSyahoPeriodReKeisan(company, grades);
    tx.commit();
}

bool funcKaiteiEntryPeriod(const QString& entry, int& year, int& month)
{
    const int star = entry.indexOf(QLatin1Char('*'));
    if (star < 0)
        return false;
    // Everything after the star has to read as a date; on 0, year and month keep the values the
    // caller gave.
    const TDateTime date = funcStrToDate(funcTrim(entry.mid(star + 1)));
    if (date == 0)
        return false;
    int d;
    decodeDate(date, year, month, d);
    return true;
}

}  // namespace wd::socialins
