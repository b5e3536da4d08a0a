// Steps 1.23-38 to 2.03-49 with work of their own: the saved payslip
// values and the unit prices named as such in formulas; the social-insurance
// part of the bonus history; the year-end round moved off a bonus paid
// before the December salary and the print colours; the substitute holiday
// of 6 May 2008.
#include "dataselect/versionup/PayslipRows.h"
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::versionup {

using namespace db;

namespace {

// The unit prices older versions let formulas name as items, in the order
// they are looked for.
const char* const kUnitPriceNames[] = {"欠勤控除単価", "遅早控除単価", "普通残業単価", "深夜残業単価", "法休出勤単価",
                                       "法休深夜単価", "遅刻控除単価", "早退控除単価", "外出控除単価", "深夜割増単価",
                                       "所休出勤単価", "所休深夜単価", "早出残業単価"};

// A formula naming a unit price as an item (［欠勤控除単価］) names it as a
// unit price (｛欠勤控除単価｝) once no item bears that name; its coded
// form is made again. A display form that cannot be read back keeps both
// forms, so display and calculation never disagree, and is listed.
void unitPriceReferences(const Database& db)
{
    // One query serves all lookups. It is closed after each, so that the next name can be bound
    // and the query opened again.
    Query named(db, QStringLiteral("SELECT 1 FROM mKoumoku WHERE ItemMei = :N LIMIT 1"));
    const auto itemNamed = [&](const QString& name) {
        named.bind(QStringLiteral("N"), name);
        named.open();
        const bool found = !named.isEmpty();
        named.close();
        return found;
    };
    // Built once for the whole loop, which changes formulas but no item names. The COALESCE keeps
    // items without a sort key, since NOT IN on a null would drop them.
    const TFormulaLookup lookup =
        formulaLookupOf(db, QStringLiteral("COALESCE(SortKey, 0) NOT IN (81, 82, 83, 84, 121, 122, 123, 124)"));
    QStringList unread;
    Table items(db, QStringLiteral("mKoumoku"));
    // Limits the loop to the items with ItemAttr 4, the ones whose formulas are looked at.
    items.setFilter(QStringLiteral("ItemAttr = 4"));
    for (items.first(); !items.eof(); items.next()) {
        const QString stored = items[QStringLiteral("KeisanSikiTrueG")].asString();
        // The changes are made on a copy; the stored text is kept to tell afterwards whether
        // anything changed.
        QString shown = stored;
        for (const char* n : kUnitPriceNames) {
            const QString name = QString::fromUtf8(n);
            // Searched in the copy as changed so far, since earlier names may have altered the
            // text. The brackets are part of the search, so a unit price name inside a longer item
            // name does not match.
            const int at = int(shown.indexOf(QStringLiteral("［") + name + QStringLiteral("］")));
            // An item that really bears the name wins, and the reference stays one to that item.
            // The database is asked only after the text was found.
            if (at >= 0 && !itemNamed(name))
                shown = procTankaKakkoChange(shown, at);
        }
        // Without a change the item is not written, and its coded form is not made again either.
        if (shown == stored)
            continue;
        QString coded;
        // Converted before the edit begins, so a failure leaves the row as it was.
        if (!funcKeisanSikiConvert(lookup, shown, coded)) {
            unread << items[QStringLiteral("ItemMei")].asString();
            continue;
        }
        // Both forms go out in one post, so the row does not hold a new display form beside an old
        // coded one.
        items.edit();
        items[QStringLiteral("KeisanSikiTrueG")].setAsString(shown);
        items[QStringLiteral("KeisanSikiTrue")].setAsString(coded);
        items.post();
    }
    if (!unread.isEmpty())
        funcMsgDlg(QStringLiteral("次の計算項目の計算式は変換できなかったため、そのままにしました。,,") + unread.join(QLatin1Char(','))
                       + QStringLiteral(",,計算式を確認して下さい。"),
                   MsgKind::Warning);
}

// The sum of a payslip's payment slots whose items the condition over
// mKoumoku (alias k) keeps, for the payslip table's row p.
QString slotSum(const QString& condition)
{
    // One CASE term for each of the 35 slots. A slot with no key, or with an item the condition
    // rejects, adds 0, and an item found in two slots is added twice. The number is filled in
    // before the condition because arg replaces the lowest marker first. The rounding to four
    // places takes off the residue of adding floating-point amounts.
    QStringList terms;
    for (int n = 1; n <= 35; ++n)
        terms << QStringLiteral("(CASE WHEN p.SikyuKey%1 IN (SELECT k.SearchKey FROM mKoumoku k WHERE %2) "
                                "THEN COALESCE(p.SikyuKin%1, 0) ELSE 0 END)")
                     .arg(n)
                     .arg(condition);
    return QStringLiteral("ROUND(%1, 4)").arg(terms.join(QStringLiteral(" + ")));
}

}  // namespace

bool funcTo12338cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.23-38", "funcTo12338cnv", 12338, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        createTableAt(ctx, QStringLiteral("tMeisaiB"));
        // The flag starts at 0 for the rows already there.
        if (!hasField(ctx.db, QStringLiteral("tSyaho"), QStringLiteral("IkujiFlg")))
            conformTable(ctx, QStringLiteral("tSyaho"), {{QStringLiteral("IkujiFlg"), QStringLiteral("0")}});
        unitPriceReferences(ctx.db);
    });
}

bool funcTo20044cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.00-44", "funcTo20044cnv", 20044, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        const Database& db = ctx.db;
        const QString payslips = payslipTable(db);
        // The bonus history can be filled from payslips alone, so without their table it stays as
        // it is.
        if (payslips.isEmpty())
            return;
        Table company, calendar, done;
        openFirstRow(company, db, QStringLiteral("mKaisya"));
        openFirstRow(calendar, db, QStringLiteral("mSimeSikyu"));
        openFirstRow(done, db, QStringLiteral("tKakutei"));
        const int year = company[QStringLiteral("SyoriNen")].asInteger();
        const int current = calendar[QStringLiteral("SyoyoSyoriKai")].asInteger();
        // No bonus round is in process, so there is none to take over.
        if (current <= 0)
            return;
        // Only received payslips: those of rounds paid from April 2007 on.
        const bool received = payslips.compare(QLatin1String("tDMeisai"), Qt::CaseInsensitive) == 0;
        // The brackets hold the OR together, as AND binds tighter: item 32 must carry the
        // remuneration flag like the others. A null flag excludes the item.
        const QString sum =
            slotSum(QStringLiteral("(COALESCE(k.ItemAttr, 0) BETWEEN 0 AND 4 OR k.SearchKey = 32) AND k.HousyuGetugaku <> 0"));
        // Kept within 1 to 4 because the number goes into column names. A start of 0 with a
        // current round of 5 gives rounds 1 to 4.
        for (int n = std::max(1, calendar[QStringLiteral("SyoyoKaisiKai")].asInteger()); n <= std::min(current, 4); ++n) {
            // A round not yet confirmed may still change, so its sum is not written to the
            // history.
            if (!done[QStringLiteral("SyoyoKakutei%1").arg(n)].asBoolean())
                continue;
            // The date counts for the tDMeisai table alone; with the other payslip table the
            // confirmed rounds are taken whatever their pay date.
            if (received
                && calendar[QStringLiteral("SyoyoSikyu") + twoDigits(n)].asDateTime() < encodeDate(2007, 4, 1))
                continue;
            // Used twice below, for the sum and for the EXISTS test, so that both look at the same
            // payslip.
            const QString payslip = QStringLiteral("FROM %1 p WHERE p.SyainKey = tBeforeMeisai.SyainKey AND p.ShikyuKubun = 1 "
                                                   "AND p.ShikyuKai = :N")
                                        .arg(payslips);
            // Without the EXISTS test a history row lacking a payslip would have its sum
            // overwritten with null. The two texts are filled in by one arg call, so neither is
            // searched for markers of its own.
            execBound(db,
                      QStringLiteral("UPDATE tBeforeMeisai SET SyahoGoukei = (SELECT %1 %2) "
                                     "WHERE ShikyuKubun = 1 AND SyoriNen = :Y AND ShikyuKai = :N "
                                     "AND SyainKey IN (SELECT SearchKey FROM mSyain) AND EXISTS (SELECT 1 %2)")
                          .arg(sum, payslip),
                      {{QStringLiteral("Y"), year}, {QStringLiteral("N"), n}});
        }
    });
}

bool funcTo20246cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.02-46", "funcTo20246cnv", 20246, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        const Database& db = ctx.db;
        Table calendar, done;
        openFirstRow(calendar, db, QStringLiteral("mSimeSikyu"));
        openFirstRow(done, db, QStringLiteral("tKakutei"));
        const int rounds = calendar[QStringLiteral("SyoyoKaisuu")].asInteger();
        // With no bonus round there is no last one to compare, and the methods stay; the colours
        // are set all the same.
        if (rounds > 0) {
            const TDateTime lastBonus =
                calendar[QStringLiteral("SyoyoSikyu") + twoDigits(rounds)].asDateTime();
            // Methods 1 to 4 no longer fit when the December salary is paid later than the last
            // bonus. With the bonus on 10 December and the salary on the 25th, they become 5 if
            // December is confirmed and 0 if it is not. Pay on the same day changes nothing, and
            // other methods are not touched.
            if (calendar[QStringLiteral("KyuyoSikyu12")].asDateTime() > lastBonus)
                execBound(db, QStringLiteral("UPDATE mSyain SET NenchoSyori = :M WHERE NenchoSyori IN (1, 2, 3, 4)"),
                          {{QStringLiteral("M"), done[QStringLiteral("KyuyoKakutei12")].asBoolean() ? 5 : 0}});
        }
        Table colours;
        openFirstRow(colours, db, QStringLiteral("tTaihiKbn"));
        // Written whatever the test above found; colours chosen before are replaced.
        colours.edit();
        colours[QStringLiteral("Set11")].setAsInteger(0);
        colours[QStringLiteral("Set12")].setAsInteger(16757864);
        colours[QStringLiteral("Set13")].setAsInteger(16773087);
        colours.post();
    });
}

bool funcTo20349cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.03-49", "funcTo20349cnv", 20349, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        const Database& db = ctx.db;
        Table company;
        openFirstRow(company, db, QStringLiteral("mKaisya"));
        // The order of the tests matters: the calendars are counted only after the table is known
        // to exist. The operator is thus not asked when the year is another or no calendar is
        // kept.
        if (company[QStringLiteral("SyoriNen")].asInteger() != 2008 || !db.tableExists(QStringLiteral("mCalend"))
            || scalar(db, QStringLiteral("SELECT COUNT(*) FROM mCalend")).toInt() == 0)
            return;
        // Anything but consent leaves the calendar days as they are.
        if (!funcMsgDlg(QStringLiteral("＜振替休日の法改正に伴うコンバート（就業管理）＞,,「平成 20年 5月 6日」を振替休日として設定しますか？"),
                        MsgKind::Confirmation))
            return;
        // Hizuke holds the day as a number in the form yyyymmdd. Days whose calendar is not listed
        // in mCalend are left out, and a holiday name already entered for the day is replaced.
        execBound(db, QStringLiteral("UPDATE tCalDay SET Kyuujitu = 1, KyuujituNM = :NM "
                                     "WHERE Hizuke = 20080506 AND Calender IN (SELECT Searchkey FROM mCalend)"),
                  {{QStringLiteral("NM"), QStringLiteral("振替休日")}});
    });
}

}  // namespace wd::versionup
