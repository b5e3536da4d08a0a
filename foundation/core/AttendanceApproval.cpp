/*
 * Runs through early exits before it counts anything: the month held in KaisyaDef, the closing
 * flag, then the company's SyouninUse setting. Only a company that approves time cards gets as far
 * as comparing mSyain with tTCHead, where one Table on the headers serves both counts by having
 * its filter replaced.
 */
#include "foundation/core/AttendanceApproval.h"

#include "foundation/core/ClosingFlags.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace wd {

bool funcSyouninCheck(const db::Database& company, const QString& caption, const QString& routine)
{
    try {
        const int month = KaisyaDef.KyuyoSyoriMM;
        if (month <= 0)
            return true;
        // A tKakutei without a row counts as not closed, so the checks go on.
        if (closingFlag(company, ClosingKind::Salary, month).value_or(false))
            return true;
        db::Table cont(company, QStringLiteral("tSGCont.db"));
        cont.first();
        const int use = cont.eof() ? 0 : cont[QStringLiteral("SyouninUse")].asInteger();
        if (use != 1 && use != 2)
            return true;
        // The headers of the month being paid: one per employee once every
        // time card of the month is in.
        const int hizuke = int(KaisyaDef.SyoriNen) * 100 + month;
        db::Table syain(company, QStringLiteral("mSyain.DB"));
        db::Table head(company, QStringLiteral("tTCHead.db"));
        // Year 2024 with month 5 filters on 202405.
        head.setFilter(QStringLiteral("Hizuke = :H"), {{QStringLiteral("H"), hizuke}});
        bool refused = syain.recordCount() != head.recordCount();
        if (!refused) {
            // NULL has to be named beside 0, since a comparison with NULL alone would not match
            // such a header.
            head.setFilter(QStringLiteral("Hizuke = :H AND (SyouninFlg IS NULL OR SyouninFlg = 0)"),
                           {{QStringLiteral("H"), hizuke}});
            refused = head.recordCount() > 0;
        }
        if (refused) {
            funcMsgDlg(QStringLiteral("社員の就業承認作業が未完了です。"), MsgKind::Information);
            return false;
        }
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, routine);
    }
    return false;
}

}  // namespace wd
