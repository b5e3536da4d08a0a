/*
 * Walks a list of dated changes and, for those due and not yet marked, rewrites the employee rows
 * of mSyain.DB from a grade table. funcSyainUpdate4 first reads which pay months are finalised,
 * and gradeRevisionDue checks them against the entries of kChanges. A change that goes ahead gets
 * its grade edition and rates, hands the employees one by one to its apply function, and sets its
 * marker in tTaihiKbn.DB just before the commit. The apply functions only set fields of the
 * current row; posting or cancelling it is left to the loop.
 */
#include "socialins/GradeRevision.h"

#include "engine/EngineNotice.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"

#include <functional>
#include <optional>

namespace wd::socialins {

namespace {

const QString kUpdating = QStringLiteral("データを更新中です。しばらくお待ち下さい。");

// Null counts as 0, so a premium and its _Org field that are both null compare as equal in
// healthGrades2016.
Currency amountOf(const db::Field& f) { return Currency::fromDouble(f.isNull() ? 0 : f.asCurrency()); }

// The band of a remuneration: the last whose start is not above it; none
// below the first band's start.
const GradeRow* bandOf(const GradeEdition& edition, Currency housyu)
{
    // healthRow returns the first row even for an amount below its start, so that case must be
    // caught here. front() needs no check because the GradeEdition constructor rejects a table
    // without rows.
    if (housyu < edition.rows().front().HousyuHaniStart)
        return nullptr;
    return &edition.healthRow(housyu);
}

// 2007: the health grades of the standard amounts the employees have.
void healthGrades2007(db::Table& syain, const GradeEdition& edition, const TPremiumRates&)
{
    // Matches the standard amount exactly, not by band. An amount that no row carries leaves the
    // employee's old level in place.
    auto gradeOf = [&](Currency standard) -> std::optional<int> {
        for (const GradeRow& r : edition.rows())
            if (r.HyojunGaku == standard)
                return r.KenkoLevel;
        return std::nullopt;
    };
    for (const char* pair : {"A", "B"}) {
        const auto grade = gradeOf(amountOf(syain[QStringLiteral("KenkoHoken_") + QLatin1String(pair)]));
        if (grade)
            syain[QStringLiteral("KenkoLevel_") + QLatin1String(pair)].setAsInteger(*grade);
    }
}

// April 2016: health grade, standard amount and the three health premiums
// from the remuneration; an employee with a health premium typed by hand
// keeps all of it.
void healthGrades2016(db::Table& syain, const GradeEdition& edition, const TPremiumRates& rates)
{
    // All three premiums are compared before the first write, so one difference leaves the row
    // unmodified and funcSyainUpdate4 cancels the edit.
    for (const char* name : {"KenkoHoken", "KenkoHokenT", "KaigoHoken"}) {
        const QString inUse = QString::fromLatin1(name);
        if (amountOf(syain[inUse]) != amountOf(syain[inUse + QStringLiteral("_Org")]))
            return;
    }
    const GradeRow* band = bandOf(edition, amountOf(syain["Housyu"]));
    if (!band)
        return;
    const double a = band->HyojunGaku.toDouble();
    const THealthPremiums p = healthPremiums(a, rates);
    syain["KenkoLevel_A"].setAsInteger(band->KenkoLevel);
    syain["KenkoHoken_A"].setAsCurrency(a);
    // The premium in use and its _Org copy get the same value, so a later comparison of the two
    // still reads it as calculated, not typed.
    for (const auto& [name, value] : {std::pair{"KenkoHoken", p.kenko}, std::pair{"KenkoHokenT", p.tokutei},
                                      std::pair{"KaigoHoken", p.kaigo}}) {
        syain[QString::fromLatin1(name)].setAsCurrency(value);
        syain[QString::fromLatin1(name) + QStringLiteral("_Org")].setAsCurrency(value);
    }
}

// October 2016: pension and pension-fund grade and standard amount from
// the health band (below the pension grades the lowest, above them the
// highest); the premiums as calculated, in use unless typed by hand.
void pensionGrades2016(db::Table& syain, const GradeEdition& edition, const TPremiumRates& rates)
{
    const GradeRow* band = bandOf(edition, amountOf(syain["Housyu"]));
    if (!band)
        return;
    // The health band only leads to the pension row, whose own HyojunGaku is used. For a band
    // above the pension grades, s is therefore the amount of the top pension grade, not that of
    // the band.
    const GradeRow& pension = edition.pensionRow(*band);
    const double s = pension.HyojunGaku.toDouble();
    syain["KonenLevel_A"].setAsInteger(pension.KonenLevel);
    syain["KonenHoken_A"].setAsCurrency(s);
    syain["KikinLevel_A"].setAsInteger(pension.KonenLevel);
    syain["KikinHoken_A"].setAsCurrency(s);
    storePremium(syain, QStringLiteral("KonenHoken"), pensionPremium(s, rates));
    storePremium(syain, QStringLiteral("KikinHoken"), fundPremium(s, rates));
}

struct Change {
    int year;
    int firstMonth;  // premium month of the table's start, for CyousyuTaisyo 0
    const char* marker;
    const char* edition;
    const char* routine;
    // Set for the changes that recalculate premiums. healthGrades2007 ignores the rates, so it can
    // run without a tHoken.DB row for the company.
    bool needsRates;
    void (*apply)(db::Table& syain, const GradeEdition& edition, const TPremiumRates& rates);
};

// Both 2016 entries can be made in one call, in this order. Each starts from Housyu, which neither
// writes, so the second does not rely on the first having succeeded.
const Change kChanges[] = {
    {2007, 3, "Set9", "tRyogakuHyo2007.DB", "funcSyainUpdate4", false, healthGrades2007},
    {2016, 3, "Set37", "tRyogakuHyo2016.DB", "fcHokenryo2016Update", true, healthGrades2016},
    {2016, 9, "Set38", "tRyogakuHyo2016B.DB", "fcHokenryo2016BUpdate", true, pensionGrades2016},
};

// A change refused with a message (already shown).
struct Refused {};

}  // namespace

bool gradeRevisionDue(const TKaisyaDef& kaisya, const std::array<bool, 13>& salaryFinalised, int b)
{
    // The index is the pay month itself and slot 0 is unused. Only a month that maps exactly to b
    // counts; later finalised months alone do not make the change due.
    for (int n = 1; n <= 12; ++n)
        if (syahoMM(kaisya, n) == b && (salaryFinalised[size_t(n)] || n < kaisya.KyuyoKaisiMM))
            return true;
    return false;
}

Propagation funcSyainUpdate4(const db::Database& company, const TKaisyaDef& kaisya, GradeTable& grades,
                             const QString& caption)
{
    std::array<bool, 13> finalised{};
    try {
        db::Table kakutei(company, QStringLiteral("tKakutei.DB"));
        kakutei.first();
        // With no row in the table all flags stay false, and only months before KyuyoKaisiMM can
        // make a change due.
        if (!kakutei.eof())
            for (int n = 1; n <= 12; ++n)
                finalised[size_t(n)] = kakutei[QStringLiteral("KyuyoKakutei%1").arg(n)].asBoolean();
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, caption, QStringLiteral("funcSyainUpdate4"));
        return Propagation::Failed;
    }

    Propagation result = Propagation::Unchanged;
    // Added to firstMonth: with CyousyuTaisyo 1, Set38 waits for premium month 9 + 1 = 10. A value
    // outside 0 to 2 counts as 1, so the sum is at most 11 and never passes December.
    const int lag = kaisya.CyousyuTaisyo >= 0 && kaisya.CyousyuTaisyo <= 2 ? kaisya.CyousyuTaisyo : 1;
    for (const Change& change : kChanges) {
        if (kaisya.SyoriNen != change.year || !gradeRevisionDue(kaisya, finalised, change.firstMonth + lag))
            continue;
        const QString marker = QString::fromLatin1(change.marker);
        try {
            db::Table taihi(company, QStringLiteral("tTaihiKbn.DB"));
            taihi.first();
            if (!taihi.eof() && funcIntToBool(funcStrToInt(taihi[marker].asString())))
                continue;
            // Loaded before the transaction starts. A malformed grade table throws a DbError here,
            // which the handler below reports before any employee is touched.
            const GradeEdition& edition = grades.edition(QString::fromLatin1(change.edition));
            TPremiumRates rates = premiumRates(kaisya);
            db::Transaction tx(company);
            if (change.needsRates) {
                db::Table hoken(company, QStringLiteral("tHoken.DB"));
                if (!hoken.locate(QStringLiteral("SearchKey"), {kaisya.Todohuken})) {
                    engineNotice().message(
                        QStringLiteral("会社の都道府県の健康保険料率が登録されていないため、,新しい標準報酬月額表による等級と保険料の改定ができません。,保険料率を登録してから給与処理を行って下さい。"),
                        MsgKind::Error);
                    // Leaves the block without a commit. The handler only sets the result, since
                    // the user has already seen the message.
                    throw Refused{};
                }
                rates = withPrefecture(rates, hoken);
            }
            db::Table syain(company, QStringLiteral("mSyain.DB"));
            {
                EngineProgress progress(syain.recordCount());
                for (syain.first(); !syain.eof(); syain.next()) {
                    syain.edit();
                    change.apply(syain, edition, rates);
                    // Rows that apply left alone are cancelled, not posted, so skipped employees
                    // are not written.
                    if (syain.modified())
                        syain.post();
                    else
                        syain.cancel();
                    progress.step(kUpdating);
                }
            }
            // The markers share one row. An existing row is edited so that the other markers
            // survive; a missing one is created with SearchKey 1.
            taihi.first();
            if (taihi.eof()) {
                taihi.append();
                taihi["SearchKey"].setAsInteger(1);
            } else {
                taihi.edit();
            }
            // This text must read back as true through funcStrToInt and funcIntToBool above, or
            // the change would be made again on the next call.
            taihi[marker].setAsString(funcBoolToStr(true));
            taihi.post();
            tx.commit();
            // Set only after the commit. A Failed from an earlier entry is kept even when a later
            // one succeeds.
            if (result == Propagation::Unchanged)
                result = Propagation::Updated;
        } catch (const db::DbError& e) {
            engineNotice().databaseError(e, caption, QString::fromLatin1(change.routine));
            result = Propagation::Failed;
        } catch (const Refused&) {
            result = Propagation::Failed;
        }
    }
    return result;
}

}  // namespace wd::socialins
