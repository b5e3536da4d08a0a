/*
 * Selects the revision rows of one month for five reports and turns a row into the texts of a
 * ledger line. funcKaiteiRowsSelect sets the shared working period, has the rows recomputed and
 * committed, and then reads them with one query whose filter and order depend on the report.
 * funcDaichoLine formats such a row with the grade and era tables, and funcDaichoText puts a
 * header over those lines for the text file. The grade look-ups take no period of their own, so a
 * line has to be formatted while the working period is still that of its row.
 */
#include "socialins/uSyahoDaicho.h"

#include "platform/core/NumberMask.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "socialins/GradeTable.h"
#include "socialins/SyahoFields.h"
#include "socialins/SyahoReport.h"
#include "socialins/uSyaho.h"

#include <cmath>

namespace wd::socialins {

namespace {

// The report's part of the WHERE clause, with Y the revision row and S the employee. COALESCE
// makes a null Ikou7Flg count as not set; the plain "<> 0" tests drop a row whose flag is null.
QString rowFilter(const TKaiteiChoice& c)
{
    const QString teiji = QStringLiteral("Y.SanKisoRepMakeKbn = 1 AND COALESCE(Y.Ikou7Flg, 0) = 0");
    const QString zuiji = QStringLiteral("Y.GetuHenRepMakeKbn = 1");
    const QString insured = QStringLiteral(" AND (S.KenkoFlg <> 0 OR S.KonenFlg <> 0 OR S.KikinFlg <> 0)");
    switch (c.report) {
    case KaiteiReport::SanteiDaicho:
        return teiji;
    case KaiteiReport::GetuHenDaicho:
        return zuiji;
    case KaiteiReport::GetuHenList:
        return zuiji + QStringLiteral(" AND Y.ZuijiFlg <> 0");
    case KaiteiReport::KaiteiItiran:
        // Only this report and the notices look at c.teiji here; the ledgers and the candidates
        // fix the kind of row by the report itself. The month still comes from c.teiji for all of
        // them, so a caller has to set report and teiji to match.
        return (c.teiji ? teiji + QStringLiteral(" AND Y.TeijiFlg <> 0") : zuiji + QStringLiteral(" AND Y.ZuijiFlg <> 0"))
               + insured;
    case KaiteiReport::KaiteiTuuti:
        return (c.teiji ? teiji + QStringLiteral(" AND Y.TeijiFlg <> 0 AND Y.TeijiExecFlg <> 0")
                        : zuiji + QStringLiteral(" AND Y.ZuijiFlg <> 0 AND Y.ZuijiExecFlg <> 0"))
               + insured;
    }
    // Reached only by a value outside the enumeration, as each report above returns.
    return teiji;
}

// The department columns belong to B, which the query joins for the list and the notices alone. A
// report that is to sort by department therefore has to be added to withBumon in
// funcKaiteiRowsSelect as well.
QString rowOrder(const TKaiteiChoice& c)
{
    switch (c.report) {
    case KaiteiReport::SanteiDaicho:
    case KaiteiReport::GetuHenDaicho:
        return QStringLiteral("S.KenkoNO, S.SyainCD");
    case KaiteiReport::GetuHenList:
        return QStringLiteral("S.SyainCD");
    case KaiteiReport::KaiteiItiran:
    case KaiteiReport::KaiteiTuuti:
        break;
    }
    return c.sort == 1 ? QStringLiteral("B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, S.SyainCD")
                       : QStringLiteral("S.SyainCD, B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4");
}

// In the order of the insurance index of TKaiteiRow::Ritu; the texts are the beginnings of the
// rate column names.
const char* const kKind[4] = {"Kenko", "Kaigo", "Konen", "Kokin"};

}  // namespace

std::vector<TKaiteiRow> funcKaiteiRowsSelect(const db::Database& company, GradeTable& grades, const TKaiteiChoice& c)
{
    // The recomputation and the grade look-ups take no period, so it is set before the first of
    // them. It stays set after the return, with month 7 for the annual determination; the year is
    // the one the caller left in SyahoWorkYY.
    const int month = c.teiji ? 7 : SyahoWorkMM;
    SyahoWorkMM = month;
    SyahoRepKind = c.teiji ? 1 : 2;
    procSyahoPeriodReKeisanCommit(company, grades);

    // The month before the revision month, across a year end.
    const int prevYY = month == 1 ? SyahoWorkYY - 1 : SyahoWorkYY;
    const int prevMM = month == 1 ? 12 : month - 1;
    // The department is an inner join: an employee whose Bumon matches no department row drops out
    // of the list and the notices, but stays on the ledgers and among the candidates.
    const bool withBumon = c.report == KaiteiReport::KaiteiItiran || c.report == KaiteiReport::KaiteiTuuti;
    // The look-up of the month before compares as the table's employee
    // index is ordered (NOCASE), or it could not use it and would read the
    // whole table again for every row.
    db::Query q(company,
                QStringLiteral("SELECT Y.*, S.SyainCD, S.SyainNM, S.KenkoNO, S.Sex, S.BirthDay, S.KenkoFlg, "
                               "S.KaigoFlg, S.KonenFlg, S.KikinFlg, "
                               "EXISTS (SELECT 1 FROM \"tSyaho.db\" P WHERE P.SyainKey = Y.SyainKey COLLATE NOCASE "
                               "AND P.KaiteiYY = :PY COLLATE NOCASE AND P.KaiteiMM = :PM COLLATE NOCASE) AS PrevMonthRow "
                               "FROM \"tSyaho.db\" Y JOIN \"mSyain.DB\" S ON Y.SyainKey = S.SearchKey ")
                    + (withBumon ? QStringLiteral("JOIN \"mBumon.DB\" B ON S.Bumon = B.SearchKey ") : QString())
                    + QStringLiteral("WHERE Y.KaiteiYY = :YY AND Y.KaiteiMM = :MM AND ") + rowFilter(c)
                    + QStringLiteral(" ORDER BY ") + rowOrder(c));
    q.bind(QStringLiteral("YY"), SyahoWorkYY);
    q.bind(QStringLiteral("MM"), month);
    q.bind(QStringLiteral("PY"), prevYY);
    q.bind(QStringLiteral("PM"), prevMM);
    q.open();

    std::vector<TKaiteiRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        TKaiteiRow r;
        r.SyainKey = q[QStringLiteral("SyainKey")].asInteger();
        r.SyainCD = q[QStringLiteral("SyainCD")].asString();
        r.SyainNM = q[QStringLiteral("SyainNM")].asString();
        // The field is kept so that null can be asked for apart from the value: a missing number
        // prints as an empty text, a stored 0 as "0".
        const db::Field no = q[QStringLiteral("KenkoNO")];
        r.KenkoNONull = no.isNull();
        r.KenkoNO = no.asLargeInt();
        r.Sex = q[QStringLiteral("Sex")].asInteger();
        r.BirthDay = q[QStringLiteral("BirthDay")].asDateTime();
        r.KenkoFlg = q[QStringLiteral("KenkoFlg")].asBoolean();
        r.KaigoFlg = q[QStringLiteral("KaigoFlg")].asBoolean();
        r.KonenFlg = q[QStringLiteral("KonenFlg")].asBoolean();
        r.KikinFlg = q[QStringLiteral("KikinFlg")].asBoolean();
        r.KaiteiYY = q[QStringLiteral("KaiteiYY")].asInteger();
        r.KaiteiMM = q[QStringLiteral("KaiteiMM")].asInteger();
        for (int n = 1; n <= 3; ++n) {
            r.KisoMM[size_t(n)] = q[QStringLiteral("SiharaiKiso%1MM").arg(n)].asInteger();
            r.KisoDD[size_t(n)] = q[QStringLiteral("SiharaiKiso%1DD").arg(n)].asInteger();
            r.Kinsen[size_t(n)] = currencyOf(q[QStringLiteral("HousyuKinsen%1").arg(n)]);
            r.Genbutu[size_t(n)] = currencyOf(q[QStringLiteral("HousyuGenbutu%1").arg(n)]);
        }
        r.JyuzenKenpo = currencyOf(q[QStringLiteral("JyuzenKenpo")]);
        r.JyuzenKounen = currencyOf(q[QStringLiteral("JyuzenKounen")]);
        r.KetteiKenpo = currencyOf(q[QStringLiteral("KetteiKenpo")]);
        r.KetteiKounen = currencyOf(q[QStringLiteral("KetteiKounen")]);
        r.KaiteiKenpo = currencyOf(q[QStringLiteral("KaiteiKenpo")]);
        r.KaiteiKounen = currencyOf(q[QStringLiteral("KaiteiKounen")]);
        r.HeikinZuiji = currencyOf(q[QStringLiteral("HeikinZuiji")]);
        r.TeijiFlg = q[QStringLiteral("TeijiFlg")].asBoolean();
        r.ZuijiFlg = q[QStringLiteral("ZuijiFlg")].asBoolean();
        r.KoteiChgKbn = q[QStringLiteral("KoteiChgKbn")].asInteger();
        r.PrevMonthRow = q[QStringLiteral("PrevMonthRow")].asInteger() != 0;
        // The column name is put together from the four indexes: t = 1, k = 2, s = 0, w = 1 reads
        // "KonenRituSAT", and the same with t = 0 reads "KonenRituSA".
        for (int t = 0; t < 2; ++t)
            for (int k = 0; k < 4; ++k)
                for (int s = 0; s < 2; ++s)
                    for (int w = 0; w < 2; ++w)
                        r.Ritu[t][k][s][w] = q[QStringLiteral("%1Ritu%2%3%4")
                                                   .arg(QLatin1String(kKind[k]), QLatin1String(s == 0 ? "S" : "B"),
                                                        QLatin1String(w == 0 ? "B" : "A"),
                                                        QLatin1String(t == 1 ? "T" : ""))]
                                                 .asFloat();
        // A row is left out only when both amounts stay the same: health 300,000 to 300,000 with
        // pension 300,000 to 320,000 is kept. The tick is taken as passed for the notices too, so
        // their caller has to set it.
        if (c.revisedOnly) {
            const Currency kenpo = c.teiji ? r.KetteiKenpo : r.KaiteiKenpo;
            const Currency kounen = c.teiji ? r.KetteiKounen : r.KaiteiKounen;
            if (kenpo == r.JyuzenKenpo && kounen == r.JyuzenKounen)
                continue;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

// One look-up gives both grades of an amount. The health and pension amounts of a row can differ,
// so funcDaichoLine calls this once for each and takes only the grade that belongs to it.
TGradePair funcGradeOf(GradeTable& grades, Currency amount)
{
    TRyogakuLevel rec;
    procGetRyogakuLevel(grades, rec, 1, amount);
    return {rec.KenkoLevel, rec.KonenLevel, rec.KenkoHyojun, rec.KonenHyojun};
}

// Rounded before the mask is applied, half a yen away from zero: 1234567.5 shows as "1,234,568".
QString funcYenText(Currency amount)
{
    return formatMask(std::round(amount.toDouble()), QStringLiteral("###,###,##0"));
}

// Works on the scaled integer, so no digit passes through a double. The padding to four places
// goes with a scale of 10000: raw 12340500 gives 1234 and 500, padded to "0500" and trimmed to
// "05", hence "1234.05".
QString funcPlainNumber(Currency amount)
{
    QString s = QString::number(amount.raw() / Currency::kScale);
    qint64 frac = std::llabs(amount.raw() % Currency::kScale);
    // The division drops the sign of an amount between -1 and 0: raw -5000 gives the quotient 0,
    // so the sign is put in front here and the result is "-0.5".
    if (amount.raw() < 0 && amount.raw() > -Currency::kScale)
        s.prepend(QLatin1Char('-'));
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return s;
}

// Position i shows base month 3 - i, the same turn as in funcDaichoLine, so that a heading stands
// over its own figures.
std::array<QString, 3> funcDaichoMonths(const TKaiteiRow& row)
{
    std::array<QString, 3> m;
    for (int i = 0; i < 3; ++i)
        m[size_t(i)] = QString::number(row.KisoMM[size_t(3 - i)]) + QStringLiteral("月");
    return m;
}

TDaichoLine funcDaichoLine(const TKaiteiRow& r, bool zuiji, GradeTable& grades, const TEraTable& eras)
{
    TDaichoLine l;
    l.KenkoNO = r.KenkoNONull ? QString() : QString::number(r.KenkoNO);
    l.SyainCD = r.SyainCD;
    l.SyainNM = r.SyainNM;
    l.Sex = r.Sex == 0 ? QStringLiteral("男") : QStringLiteral("女");
    // Without a birth date the era code and both date texts stay empty. The era year is the
    // calendar year less hosei: with a hosei of 1925, 1960/04/01 becomes "35/04/01".
    if (r.BirthDay > 0) {
        int y, m, d;
        decodeDate(r.BirthDay, y, m, d);
        l.BirthWestern = QString::asprintf("%.4d/%.2d/%.2d", y, m, d);
        // The date is in era form whatever the company shows; only the four
        // eras the forms number have a code.
        if (const TEra* era = eras.ofDate(r.BirthDay)) {
            static const char* const codes[] = {"1", "3", "5", "7"};
            // A key outside 1 to 4 leaves the code empty, while the era date below is still
            // filled.
            if (era->key >= 1 && era->key <= 4)
                l.EraCode = QLatin1String(codes[era->key - 1]);
            l.Birth = QString::asprintf("%.2d/%.2d/%.2d", y - era->hosei, m, d);
        }
    }
    l.JyuzenKenpo = QString::number(funcGradeOf(grades, r.JyuzenKenpo).kenko);
    l.JyuzenKounen = QString::number(funcGradeOf(grades, r.JyuzenKounen).konen);
    auto grade = [&](Currency kenpo, Currency kounen) {
        l.NewKenpo = QString::number(funcGradeOf(grades, kenpo).kenko);
        l.NewKounen = QString::number(funcGradeOf(grades, kounen).konen);
    };
    // The new grades come from the determined amounts on the annual ledger and from the revised
    // ones on a monthly change. A monthly row that is no change shows its previous grades if fixed
    // pay changed or the month before has a row, and a dash otherwise.
    if (!zuiji) {
        grade(r.KetteiKenpo, r.KetteiKounen);
    } else if (r.ZuijiFlg) {
        grade(r.KaiteiKenpo, r.KaiteiKounen);
    } else if (r.KoteiChgKbn != 0 || r.PrevMonthRow) {
        grade(r.JyuzenKenpo, r.JyuzenKounen);
    } else {
        l.NewKenpo = l.NewKounen = QStringLiteral("－");
    }
    for (int i = 0; i < 3; ++i) {
        const size_t n = size_t(3 - i);
        const Currency pay = r.Kinsen[n] + r.Genbutu[n];
        l.Pay[size_t(i)] = funcYenText(pay);
        l.PayPlain[size_t(i)] = funcPlainNumber(pay);
        l.Days[size_t(i)] = QStringLiteral("( ") + QString::asprintf("%2d", r.KisoDD[n]) + QStringLiteral(")");
        l.DaysPlain[size_t(i)] = QString::asprintf("%2d", r.KisoDD[n]);
    }
    // A monthly row is marked by its flag alone, even if the amounts come out equal. An annual row
    // needs a differing amount too: 300,000 before and after in both insurances gets no mark.
    const bool revised = zuiji ? r.ZuijiFlg
                               : r.TeijiFlg && (r.KetteiKenpo != r.JyuzenKenpo || r.KetteiKounen != r.JyuzenKounen);
    if (revised)
        l.Mark = QStringLiteral("○");
    return l;
}

// The month headings come from the first row and stand for all, which holds because a selection
// covers one revision month. Without rows the headings lack their months, but the columns remain.
// Header and lines both have sixteen columns and have to be changed together.
TTextLines funcDaichoText(const std::vector<TKaiteiRow>& rows, bool zuiji, GradeTable& grades, const TEraTable& eras)
{
    TTextLines t;
    QStringList head{QStringLiteral("保険証番号"),   QStringLiteral("社員コード"),   QStringLiteral("被保険者氏名"),
                     QStringLiteral("性別"),         QStringLiteral("生年月日"),     QStringLiteral("従前健康保険"),
                     QStringLiteral("従前厚生年金"), QStringLiteral("改定健康保険"), QStringLiteral("改定厚生年金")};
    const std::array<QString, 3> months = rows.empty() ? std::array<QString, 3>{} : funcDaichoMonths(rows.front());
    for (const QString& m : months)
        head << QStringLiteral("報酬月額") + m << QStringLiteral("支払基礎日数") + m;
    head << QStringLiteral("改定予定");
    for (const QString& h : head)
        t.Number(h);
    t.EndLine();
    // The dash for an unknown grade stays bare; a number gets the word for grade behind it.
    auto graded = [](const QString& g) { return g == QStringLiteral("－") ? g : g + QStringLiteral("等級"); };
    for (const TKaiteiRow& r : rows) {
        const TDaichoLine l = funcDaichoLine(r, zuiji, grades, eras);
        // The employee code and name go through Text because they can hold free text with a
        // separator in it; the other values are digits and fixed signs made in funcDaichoLine.
        t.Number(l.KenkoNO).Text(l.SyainCD).Text(l.SyainNM).Number(l.Sex).Number(l.BirthWestern);
        t.Number(graded(l.JyuzenKenpo)).Number(graded(l.JyuzenKounen));
        t.Number(graded(l.NewKenpo)).Number(graded(l.NewKounen));
        for (int i = 0; i < 3; ++i)
            t.Number(l.PayPlain[size_t(i)]).Number(l.DaysPlain[size_t(i)]);
        t.Number(l.Mark);
        t.EndLine();
    }
    return t;
}

}  // namespace wd::socialins
