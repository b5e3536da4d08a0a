/*
 * Switches the company's approval mode and brings the attendance tables into line with it. The
 * shared SGPeriod supplies the open month to the clearing, so the period is set before
 * procSyouninClear runs. The clearing in turn precedes the header query, which selects SyouninFlg
 * = 0 and so also finds the months just released. SGPeriod is memory outside the transaction and
 * is restored separately on an error.
 */
#include "attendance/SyouninMode.h"

#include "attendance/dmSG.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"

#include <utility>
#include <vector>

namespace wd::attendance {

void procSyouninClear(const db::Database& company, int mode)
{
    if (mode == 0) {
        db::Query q(company, QStringLiteral("UPDATE tTCHead SET SyouninFlg = 0 WHERE Hizuke >= :Hizuke AND SyouninFlg = 1"));
        q.bind(QStringLiteral("Hizuke"), SGPeriod.SGOpenGetudo);
        q.execSQL();
    }
    if (mode == 0 || mode == 1) {
        // tTCStamp holds days, not months, so the open month is turned into its first day before
        // comparing.
        const TSGSpan open = funcSGPeriodSpan(SGPeriod.SGSyoriYY, SGPeriod.SGFirstSimebi, SGPeriod.SGSimebiDD,
                                              SGPeriod.SGOpenYear, SGPeriod.SGOpenMonth);
        db::Query q(company, QStringLiteral("UPDATE tTCStamp SET SyouninFlg = 0 WHERE Hizuke >= :Hizuke AND SyouninFlg = 1"));
        q.bind(QStringLiteral("Hizuke"), open.startYMD);
        q.execSQL();
    }
}

bool funcSyouninModeSet(int mode, const QString& caption, const TCmdProgress& progress)
{
    const db::Database company = sgModule().database();
    QStringList messages;
    const int before = SGPeriod.SGSyouninUse;
    try {
        procKintaiGetudoSet();
        db::Transaction tx(company);
        procSyoriYMSet(SGPeriod.SGOpenYear, SGPeriod.SGOpenMonth);
        procSyouninClear(company, mode);
        db::Query store(company, QStringLiteral("UPDATE tSGCont SET SyouninUse = :M"));
        store.bind(QStringLiteral("M"), mode);
        store.execSQL();
        SGPeriod.SGSyouninUse = mode;
        if (mode == 0) {
            // Read to the end before the first tally, which gives the step count and keeps the
            // tallies out of the fetch loop.
            std::vector<std::pair<int, int>> heads;  // month key, employee
            db::Query q(company, QStringLiteral("SELECT Hizuke, Syain FROM tTCHead WHERE Hizuke >= :Hizuke AND SyouninFlg = 0 "
                                                "ORDER BY Hizuke, Syain"));
            q.bind(QStringLiteral("Hizuke"), SGPeriod.SGOpenGetudo);
            for (q.open(); !q.eof(); q.next())
                heads.emplace_back(q.field(0).asInteger(), q.field(1).asInteger());
            progress.started(int(heads.size()));
            const TTallyMastersHeld held;  // the tallies write no master
            for (const auto& [getudo, syain] : heads) {
                // The ORDER BY groups the headers by month, so the period changes once per month;
                // a key of 202404 gives year 2024 and month 4.
                if (getudo != SGPeriod.SGGetudo)
                    procSyoriYMSet(getudo / 100, getudo % 100);
                funcKintaiSyukei(syain, false, false, messages);
                progress.stepped(QStringLiteral("打刻データの更新中です。しばらくお待ちください。"));
            }
            progress.ended();
        }
        tx.commit();
    } catch (const db::DbError& e) {
        progress.ended();
        // The rollback does not reach this variable.
        SGPeriod.SGSyouninUse = before;
        procDBEngineError(e, caption, QStringLiteral("btnOkClick"));
        // The loop may have stopped on a later month.
        procSyoriYMSet(SGPeriod.SGOpenYear, SGPeriod.SGOpenMonth);
        return false;
    }
    procSyoriYMSet(SGPeriod.SGOpenYear, SGPeriod.SGOpenMonth);
    if (!messages.isEmpty())
        funcMsgDlg(messages.join(QString()), MsgKind::Warning);
    return true;
}

}  // namespace wd::attendance
