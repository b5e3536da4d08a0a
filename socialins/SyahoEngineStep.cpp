/*
 * Links the payroll engine to the social-insurance calculation. The current slip is copied into a
 * TSyahoMeisai, the employee, grade tables and other inputs are gathered from the engine's tables,
 * and three amounts are copied back if the calculation succeeds. Costly look-ups are held in
 * static variables and renewed when the folder, the run or the table changes.
 * procSyahoStepRegister hands the entry points over and must run before the engine can reach them.
 */
#include "socialins/SyahoEngineStep.h"

#include "socialins/SyahoStep.h"

#include "engine/dmMeisai.h"
#include "engine/EngineData.h"
#include "engine/uMeisai.h"
#include "platform/db/Query.h"

#include <QHash>

#include <memory>

namespace wd::socialins {

namespace {

// The installed editions are read once per folder of installed tables.
GradeTable& engineGrades()
{
    static GradeTable grades;
    static QString folder;
    const QString now = db::aliasFolder(QStringLiteral("KeltonKubun"));
    // Editions read from another folder would give wrong grades, so the whole table is replaced
    // when the alias points elsewhere.
    if (now != folder) {
        grades = GradeTable();
        folder = now;
    }
    return grades;
}

TSyahoSources engineSources(TdmMeisai& m, const TSyahoSyain& e)
{
    TSyahoSources s;
    // The commuting items as the engine keeps mKoumoku (read again when it
    // changed).
    m.refreshItems();
    // An item that is not defined leaves its source at the default.
    for (const int code : {27, 29})
        if (const TItemDef* d = m.item(code))
            (code == 27 ? s.item27 : s.item29) = {true, d->HousyuGetugaku, d->GetugakuHenkou};
    for (const engine::TCommutingRow& c : engine::commutingRows(e.SearchKey))
        s.commuting.push_back({c.SikyuKankaku, Currency::fromDouble(c.TukinHi)});
    if (m.tblKostu.isOpen()) {
        // The limits of the commuting classes, asked for every employee,
        // kept while the run and the table stay as they were.
        static struct {
            quint64 run = 0;
            db::ChangeStamp stamp;
            QHash<int, QVariant> limits;
        } kept;
        const db::ChangeStamp now = m.tblKostu.changeStamp();
        // A new run or a changed table empties the kept limits; either alone is enough to make
        // them stale.
        if (kept.run != m.runSerial() || kept.stamp != now) {
            kept = {m.runSerial(), now, {}};
        }
        auto it = kept.limits.constFind(e.KotsuKikan);
        // An empty result is kept as well, so a class without a limit is looked up only once.
        if (it == kept.limits.constEnd())
            it = kept.limits.insert(e.KotsuKikan,
                                    m.tblKostu.lookup(QStringLiteral("ID"), {e.KotsuKikan}, QStringLiteral("Hikazei")));
        if (!it->isNull())
            s.exemptionLimit = Currency::fromDouble(it->toDouble());
    }
    // Both sums stay 0 when the employee has no insurance record.
    double insured = 0, employer = 0;
    if (m.HokenFound) {
        db::Table& h = m.tblHoken;
        insured = h.field(QStringLiteral("KihonKyuyoS")).asFloat() + h.field(QStringLiteral("TokuteiKyuyoS")).asFloat();
        employer = h.field(QStringLiteral("KihonKyuyoB")).asFloat() + h.field(QStringLiteral("TokuteiKyuyoB")).asFloat();
    }
    s.rates = funcSyahoRatesOf(insured, employer);
    s.counters = &m.tblReCount;
    // The rows every employee of the run has, found once for the run.
    static struct {
        quint64 run = 0;
        std::unique_ptr<TSyahoRowsHeld> held;
    } rows;
    // Replacing the holder frees the rows of the previous run, so a held pointer from an earlier
    // run must not be used afterwards.
    if (!rows.held || rows.run != m.runSerial())
        rows = {m.runSerial(), std::make_unique<TSyahoRowsHeld>()};
    s.held = rows.held.get();
    return s;
}

}  // namespace

bool funcSyahoKeisan()
{
    TdmMeisai& m = *dmMeisai;
    TMeisai& p = CurMeisai;
    TSyahoMeisai meisai;
    meisai.SyainKey = p.SyainKey;
    meisai.HousyuKinsen = p.HousyuKinsen;
    meisai.HousyuGenbutu = p.HousyuGenbutu;
    meisai.KoteiChingin = p.KoteiChingin;
    meisai.KisoNissu1 = p.KisoNissu1;
    meisai.KisoNissu2 = p.KisoNissu2;
    meisai.Kintai1Value = p.Kintai1Value;
    meisai.KyusyokuKbn = p.KyusyokuKbn;
    // Engine slots count from 1 and those of the step from 0: slot 1 goes to index 0.
    for (int s = 1; s <= kSikyuSlots; ++s) {
        meisai.SikyuKey[s - 1] = p.SikyuKey[s];
        meisai.SikyuKin[s - 1] = p.SikyuKin[s];
        meisai.SikyuInput[s - 1] = p.SikyuInput[s];
    }
    const TSyahoSyain employee = funcSyahoSyainRead(m.tblSyain);
    // Set only when another index is active, so it is not switched anew for each employee.
    if (m.tblSyaho.indexName() != QLatin1String("SyainIndex"))
        m.tblSyaho.setIndexName(QStringLiteral("SyainIndex"));
    // Calls the overload with six arguments, not this function. On false the slip keeps its
    // amounts, since nothing has been copied back yet.
    if (!funcSyahoKeisan(m.tblSyaho, engineGrades(), CurShikyuKai, meisai, employee, engineSources(m, employee)))
        return false;
    p.HousyuKinsen = meisai.HousyuKinsen;
    p.HousyuGenbutu = meisai.HousyuGenbutu;
    p.KoteiChingin = meisai.KoteiChingin;
    return true;
}

void procSyahoStepRegister()
{
    // The lambda picks the overload without arguments.
    procSyahoStepInstall({procSyahoYMSet, [] { return funcSyahoKeisan(); }});
}

}  // namespace wd::socialins
