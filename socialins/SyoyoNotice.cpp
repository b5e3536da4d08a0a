/*
 * Supplies the bonus rounds' names and pay dates, reads and writes the tSyoSoka.DB row of a round,
 * recalculates a round's payslips and builds the SQL conditions that pick its insured recipients.
 * Names and dates come from the global KaisyaDef, so they follow whatever company record is loaded
 * there. The recalculation drives the payslip engine through its globals CurShikyuKai,
 * CurDesignKey and EngineReady, one employee at a time inside one transaction. The condition
 * builders return text only: the caller supplies the table aliases and binds the parameters.
 */
#include "socialins/SyoyoNotice.h"

#include "engine/EngineNotice.h"
#include "engine/uMeisai.h"
#include "foundation/core/ClosingFlags.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "socialins/GradeTable.h"

#include <optional>
#include <vector>

namespace wd::socialins {

QString funcSyoyoRoundName(int round)
{
    const TKaisyaDef& k = KaisyaDef;
    switch (round) {
    case 1:
        return recordText(k.SyoyoMei01);
    case 2:
        return recordText(k.SyoyoMei02);
    case 3:
        return recordText(k.SyoyoMei03);
    case 4:
        return recordText(k.SyoyoMei04);
    default:
        return QString();
    }
}

// Any round outside 1 to 4 gives 0, so callers must test for it before treating the result as a
// date.
TDateTime funcSyoyoPayDate(int round)
{
    const TKaisyaDef& k = KaisyaDef;
    const double dates[4] = {k.SyoyoSikyu01, k.SyoyoSikyu02, k.SyoyoSikyu03, k.SyoyoSikyu04};
    return round >= 1 && round <= 4 ? dates[round - 1] : 0;
}

QStringList funcSyoyoRoundNames()
{
    QStringList names;
    const int current = KaisyaDef.SyoyoSyoriKai;
    // Entry i of the list is round i + 1. With a current round of 2 and no name stored for round
    // 2, the second entry becomes "2回賞与", so no entry is blank.
    for (int round = 1; round <= current && round <= 4; ++round) {
        const QString name = funcSyoyoRoundName(round);
        names.append(name.isEmpty() ? QString::asprintf("%d回賞与", round) : name);
    }
    return names;
}

bool funcSyahoNotJoined()
{
    return !KaisyaDef.KenpoJoin && !KaisyaDef.KounenJoin && !KaisyaDef.KoukinJoin;
}

namespace {

const QString kSyoSoka = QStringLiteral("tSyoSoka.DB");

}  // namespace

// Gives a row only when exactly one exists for the round; none and duplicates both give nullopt.
std::optional<TSyoSokaRow> funcSyoSokaRead(const db::Database& company, int round)
{
    db::Query q(company, QStringLiteral("SELECT * FROM \"tSyoSoka.DB\" WHERE KAI = :Kai"));
    q.bind(QStringLiteral("Kai"), round);
    q.open();
    if (q.recordCount() != 1)
        return std::nullopt;
    TSyoSokaRow r;
    r.Kai = round;
    r.Tuban = q[QStringLiteral("TUBAN")].asInteger();
    r.YoteiYMD = q[QStringLiteral("YOTEIYMD")].asDateTime();
    r.TodokeKbn = q[QStringLiteral("TODOKEKBN")].asBoolean();
    r.TodokeYMD = q[QStringLiteral("TODOKEYMD")].asDateTime();
    for (int i = 0; i < 4; ++i) {
        r.MaeYoteiMM[size_t(i)] = q[QStringLiteral("MAEYOTEIMM%1").arg(i + 1)].asInteger();
        r.AtoYoteiMM[size_t(i)] = q[QStringLiteral("ATOYOTEIMM%1").arg(i + 1)].asInteger();
    }
    return r;
}

// Edits the round's row or appends one when there is none. With summary false, TUBAN and the eight
// month columns of an existing row keep their values.
void procSyoSokaWrite(const db::Database& company, const TSyoSokaRow& row, bool summary)
{
    db::Table t(company, kSyoSoka);
    t.setFilter(QStringLiteral("KAI = :Kai"), {{QStringLiteral("Kai"), row.Kai}});
    t.first();
    if (t.eof())
        t.append();
    else
        t.edit();
    t[QStringLiteral("KAI")].setAsInteger(row.Kai);
    t[QStringLiteral("YOTEIYMD")].setAsDateTime(row.YoteiYMD);
    t[QStringLiteral("TODOKEKBN")].setAsBoolean(row.TodokeKbn);
    t[QStringLiteral("TODOKEYMD")].setAsDateTime(row.TodokeYMD);
    if (summary) {
        t[QStringLiteral("TUBAN")].setAsInteger(row.Tuban);
        for (int i = 0; i < 4; ++i) {
            t[QStringLiteral("MAEYOTEIMM%1").arg(i + 1)].setAsInteger(row.MaeYoteiMM[size_t(i)]);
            t[QStringLiteral("ATOYOTEIMM%1").arg(i + 1)].setAsInteger(row.AtoYoteiMM[size_t(i)]);
        }
    }
    t.post();
}

namespace {

const QString kReCalcText = QStringLiteral("賞与明細の再計算中です。しばらくお待ち下さい。");

// The engine's round and layout put back however the recalculation ends.
struct RoundScope {
    int round = CurShikyuKai;
    ~RoundScope()
    {
        // The round returns to its value at construction, so the scope must exist before the loop
        // assigns CurShikyuKai. The design key is cleared, not restored.
        CurShikyuKai = round;
        CurDesignKey = 0;
    }
};

}  // namespace

bool funcSyoyoRoundReCalc(const db::Database& company, int round, const QString& caption)
{
    EngineNotice& notice = engineNotice();
    std::vector<int> keys;
    // An out-of-range or finalised round returns true with nothing done; a closing flag without a
    // value counts as not finalised.
    try {
        // A finalised round's payslips are what was paid: read, never rewritten.
        if (round < 1 || round > 4 || closingFlag(company, ClosingKind::Bonus, round).value_or(false))
            return true;
        db::Query q(company, QStringLiteral("SELECT SearchKey FROM \"mSyain.DB\" ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next())
            keys.push_back(q.field(0).asInteger());
    } catch (const db::DbError& e) {
        notice.databaseError(e, caption, QStringLiteral("funcSyoyoRoundReCalc"));
        return false;
    }

    // A transaction is opened only when the caller has none. Inside the caller's, nothing is
    // committed or rolled back here, so the caller must act on a false result.
    std::optional<db::Transaction> own;
    try {
        if (!company.inTransaction())
            own.emplace(company);
    } catch (const db::DbError& e) {
        notice.databaseError(e, caption, QStringLiteral("funcSyoyoRoundReCalc"));
        return false;
    }
    RoundScope scope;
    procKenpoSyoyoMaxSet(round - 1);
    bool ok = funcTableOpen(caption);
    if (ok) {
        EngineProgress progress(int(keys.size()));
        try {
            for (const int key : keys) {
                // Set again for each employee, so that nothing the previous pass left in these
                // globals carries over.
                CurShikyuKai = round;
                CurDesignKey = 0;
                if (funcSyainChange(key, 1, true, caption)) {
                    procMeisaiDataRead(1);
                    if (funcMeisaiDataKeisan(1, 1, caption))
                        funcMeisaiDataWrite(1, 1, caption);
                }
                // Without a payslip of the round there is nothing to do;
                // every other false has cleared EngineReady.
                if (!EngineReady) {
                    ok = false;
                    break;
                }
                progress.step(kReCalcText);
            }
        } catch (const db::DbError& e) {
            EngineReady = false;
            notice.databaseError(e, caption, QStringLiteral("funcSyoyoRoundReCalc"));
            ok = false;
        }
    }
    funcTableClose(caption);
    if (own) {
        try {
            // All or nothing: a failure at the tenth employee also undoes the nine before, and a
            // failed commit turns the result false.
            if (ok)
                own->commit();
            else
                own->rollback();
        } catch (const db::DbError& e) {
            notice.databaseError(e, caption, QStringLiteral("funcSyoyoRoundReCalc"));
            ok = false;
        }
    }
    return ok;
}

// One scheme with its flag set and its date on or before the bound day is enough. A null date
// fails the comparison. Needs alias S.
QString funcSyoyoInsuredWhere()
{
    return QStringLiteral("((S.KenkoFlg <> 0 AND S.KenkoGetDay <= :KenkoGetDay) "
                          "OR (S.KonenFlg <> 0 AND S.KonenGetDay <= :KonenGetDay) "
                          "OR (S.KikinFlg <> 0 AND S.KikinGetDay <= :KikinGetDay))");
}

// Needs aliases M and S, with Kai, pmTaisyokuDay and the three dates bound. Null pay counts as 0:
// 600 in cash plus 400 in kind passes, 999 in all does not. SyugyoKbn 1, 2 or 5 passes only with a
// TaisyokuDay on or after the bound day.
QString funcSyoyoRecipientWhere()
{
    return QStringLiteral("M.ShikyuKubun = 1 AND M.ShikyuKai = :Kai "
                          "AND (S.KenkoFlg <> 0 OR S.KonenFlg <> 0 OR S.KikinFlg <> 0) "
                          "AND COALESCE(M.HousyuKinsen, 0) + COALESCE(M.HousyuGenbutu, 0) > 999 AND ") +
           funcSyoyoInsuredWhere() +
           QStringLiteral(" AND (COALESCE(S.SyugyoKbn, 0) NOT IN (1, 2, 5) OR S.TaisyokuDay >= :pmTaisyokuDay)");
}

}  // namespace wd::socialins
