/*
 * Turns revision rows and the company record into the texts printed on the two remuneration
 * notices. funcSanteiRowsOpen recomputes and commits the rows before it selects them;
 * funcSanteiPerson then formats the row the dataset stands on, and funcSanteiOffice formats the
 * office once. They share KaisyaDef, SyahoRepKind and the working period SyahoWorkYY and
 * SyahoWorkMM, which must be set before the rows are opened. The zuiji argument of
 * funcSanteiPerson must agree with the SyahoRepKind used for opening, since it picks the columns
 * to read. Places with nothing to show are left as empty strings.
 */
#include "socialins/uSanteikisoList.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "socialins/SyahoEra.h"
#include "socialins/SyahoFields.h"
#include "socialins/SyahoReport.h"
#include "socialins/uSyaho.h"

#include <cmath>

namespace wd::socialins {

const QString kNotCounted = QStringLiteral("―　　 ");

QString funcAmountText(Currency amount)
{
    // The sign is taken off before grouping so that it is not counted as a digit: -123456 becomes
    // "123456", then "123,456", then "-123,456".
    const qint64 yen = std::llround(amount.toDouble());
    QString digits = QString::number(yen < 0 ? -yen : yen);
    // Working from the right keeps the positions still to come valid: 1234567 gets a comma at 4,
    // then at 1. Stopping at i > 0 avoids a leading comma for lengths such as 3 or 6.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return yen < 0 ? QLatin1Char('-') + digits : digits;
}

QString funcHyojunDigits(Currency amount)
{
    // Padding to four places and dropping one leading zero gives at least three digits, so an
    // amount of 0 shows as "0 0 0".
    const QString four = (QStringLiteral("0000") + QString::number(std::llround(amount.toDouble() / 1000.0))).right(4);
    const QString shown = four.startsWith(QLatin1Char('0')) ? four.mid(1) : four;
    QStringList chars;
    for (const QChar c : shown)
        chars.append(QString(c));
    return chars.join(QLatin1Char(' '));
}

namespace {

// Era year and month ("YY", "MM") of the last day of a month; empty when no
// era holds it.
void monthTexts(const TEraTable& eras, int year, int month, QString& yy, QString& mm)
{
    // The last day decides the era, so a month in which the era changes is written with the new
    // era's year.
    const TDateTime end = funcMonthEnd(year, month);
    yy = funcEraYear2(eras, end);
    mm = yy.isEmpty() ? QString() : QString::asprintf("%.2d", month);
}

QString number(int n)
{
    return QString::number(n);
}

}  // namespace

TSanteiPerson funcSanteiPerson(db::Dataset& row, const TEraTable& eras, bool zuiji, bool decided)
{
    const TKaisyaDef& k = KaisyaDef;
    TSanteiPerson p;
    // A null number prints as blank; converting it directly would print a figure.
    const db::Field no = row[QStringLiteral("KenkoNO")];
    p.KenkoNO = no.isNull() ? QString() : QString::number(no.asLargeInt());
    p.SyainNM = row[QStringLiteral("SyainNM")].asString();

    const TDateTime birth = row[QStringLiteral("BirthDay")].asDateTime();
    // The era year is the calendar year less the era's hosei: with a hosei of 1988, 5 March 1990
    // gives "020305" after the era code and dash. A birth date outside the eras leaves the place
    // empty.
    if (const TEra* era = eras.ofDate(birth)) {
        int y, m, d;
        decodeDate(birth, y, m, d);
        p.Birth = funcSyahoEraCode(era) + QLatin1Char('-') + QString::asprintf("%.2d%.2d%.2d", y - era->hosei, m, d);
    }
    const bool woman = row[QStringLiteral("Sex")].asInteger() != 0;
    // The fund codes 5 and 6 need both the company's membership and the employee's own flag;
    // otherwise the codes are 1 and 2.
    if (k.KoukinJoin && row[QStringLiteral("KikinFlg")].asBoolean())
        p.Kind = woman ? QStringLiteral("6") : QStringLiteral("5");
    else
        p.Kind = woman ? QStringLiteral("2") : QStringLiteral("1");

    p.JyuzenKenpo = funcHyojunDigits(currencyOf(row[QStringLiteral("JyuzenKenpo")]));
    p.JyuzenKounen = funcHyojunDigits(currencyOf(row[QStringLiteral("JyuzenKounen")]));
    // The previous revision comes from the revision row when it has a month, else from the
    // employee master through the aliases SJyuzenY and SJyuzenM. With neither, both texts stay
    // empty.
    const int jMonth = row[QStringLiteral("JyuzenMonth")].asInteger();
    if (jMonth != 0) {
        monthTexts(eras, row[QStringLiteral("JyuzenYear")].asInteger(), jMonth, p.JyuzenYY, p.JyuzenMM);
    } else {
        const int m = row[QStringLiteral("SJyuzenM")].asInteger();
        if (m > 0)
            monthTexts(eras, row[QStringLiteral("SJyuzenY")].asInteger(), m, p.JyuzenYY, p.JyuzenMM);
    }

    const bool part = row[QStringLiteral("PartFlg")].asBoolean();
    // Base days a month needs to count on the annual notice: with 16 days a part-timer's month
    // counts and another employee's does not.
    const int need = part ? 15 : 17;
    bool anyCounts = false;
    for (int i = 0; i < 3; ++i) {
        // The columns are numbered backwards from the arrays: i = 0 reads the columns numbered 3,
        // i = 2 those numbered 1.
        const int n = 3 - i;  // base month 3 is the earliest
        const int days = row[QStringLiteral("SiharaiKiso%1DD").arg(n)].asInteger();
        p.KisoMM[size_t(i)] = zuiji ? number(row[QStringLiteral("SiharaiKiso%1MM").arg(n)].asInteger()) : QString();
        p.KisoDD[size_t(i)] = number(days);
        const Currency kinsen = currencyOf(row[QStringLiteral("HousyuKinsen%1").arg(n)]);
        const Currency genbutu = currencyOf(row[QStringLiteral("HousyuGenbutu%1").arg(n)]);
        p.Kinsen[size_t(i)] = funcAmountText(kinsen);
        p.Genbutu[size_t(i)] = funcAmountText(genbutu);
        // The day limit applies to the annual notice alone; on the change notice all three months
        // count whatever their days.
        const bool counts = zuiji || days >= need;
        anyCounts = anyCounts || counts;
        p.Total[size_t(i)] = counts ? funcAmountText(kinsen + genbutu) : kNotCounted;
    }
    // When no month of an annual notice reaches the limit, total and average stay blank.
    if (zuiji || anyCounts) {
        p.Soukei = funcAmountText(currencyOf(row[zuiji ? QStringLiteral("SoukeiZuiji") : QStringLiteral("SoukeiTeiji")]));
        p.Heikin = funcAmountText(currencyOf(row[zuiji ? QStringLiteral("HeikinZuiji") : QStringLiteral("HeikinTeiji")]));
    }

    const int kaiteiYY = row[QStringLiteral("KaiteiYY")].asInteger();
    if (zuiji) {
        monthTexts(eras, kaiteiYY, row[QStringLiteral("KaiteiMM")].asInteger(), p.TekiyoYY, p.TekiyoMM);
    } else {
        // The annual notice takes the era year as of the end of September, although its rows carry
        // revision month 7; TekiyoMM stays empty.
        p.TekiyoYY = funcEraYear2(eras, funcMonthEnd(kaiteiYY, 9));
    }
    const Currency syu = currencyOf(row[zuiji ? QStringLiteral("SyuHeikinZuiji") : QStringLiteral("SyuHeikinTeiji")]);
    // A zero adjusted average is left blank, not printed as "0"; the back pay and raise amounts
    // below follow the same rule.
    if (syu != Currency())
        p.SyuHeikin = funcAmountText(syu);
    if (decided) {
        p.KetteiKenpo = funcHyojunDigits(currencyOf(row[zuiji ? QStringLiteral("KaiteiKenpo") : QStringLiteral("KetteiKenpo")]));
        p.KetteiKounen =
            funcHyojunDigits(currencyOf(row[zuiji ? QStringLiteral("KaiteiKounen") : QStringLiteral("KetteiKounen")]));
    }

    const QString bikou = row[QStringLiteral("Bikou")].asString();
    // Widths are CP932 bytes, where a kanji takes two, so the first line holds ten kanji. The
    // second line is filled when the remark is longer than that.
    p.Bikou1 = funcMidByte(bikou, 1, 20);
    if (cp932::byteLength(bikou) > 20)
        p.Bikou2 = funcMidByte(bikou, 21, 40);

    const Currency sokyu = currencyOf(row[QStringLiteral("SokyuSiharai")]);
    if (sokyu != Currency())
        p.Sokyu = funcAmountText(sokyu);
    const Currency sa = currencyOf(row[zuiji ? QStringLiteral("SyoukyuSa") : QStringLiteral("SyoukyuSaT")]);
    if (sa != Currency())
        p.Syoukyu = funcAmountText(sa);
    const int raise = row[zuiji ? QStringLiteral("SyoukyuMM") : QStringLiteral("SyoukyuTMM")].asInteger();
    if (raise != 0) {
        int year = k.SyoriNen;
        // A raise late in the year before shows in a revision of early in
        // the processing year.
        if (zuiji && raise >= 10 && SyahoWorkYY == k.SyoriNen && SyahoWorkMM <= 3)
            year = k.SyoriNen - 1;
        monthTexts(eras, year, raise, p.SyoukyuYY, p.SyoukyuMM);
    }
    return p;
}

TSanteiOffice funcSanteiOffice(const TEraTable& eras, bool printMakeDay, TDateTime makeDay)
{
    const TKaisyaDef& k = KaisyaDef;
    TSanteiOffice o;
    const QString sign1 = funcTrim(recordText(k.KenpoBSign1));
    const QString sign2 = funcTrim(recordText(k.KenpoBSign2));
    if (!sign1.isEmpty() || !sign2.isEmpty())
        o.Sign = sign1 + QStringLiteral("－") + sign2;
    if (printMakeDay) {
        o.MakeYY = funcEraYear2(eras, makeDay);
        // The year text doubles as the test for a printable date: without an era, month and day
        // stay empty too.
        if (!o.MakeYY.isEmpty()) {
            int y, m, d;
            decodeDate(makeDay, y, m, d);
            o.MakeMM = QString::asprintf("%2d", m);
            o.MakeDD = QString::asprintf("%2d", d);
        }
    }
    const QString post = recordText(k.PostCode);
    o.Post1 = post.mid(0, 3);
    // Position 3, the separator, is skipped: "123-4567" gives "123" and "4567".
    o.Post2 = post.mid(4, 4);
    const QString a1 = recordText(k.Address1);
    const QString a2 = recordText(k.Address2);
    if (funcTrim(a2).isEmpty())
        o.Address = {a1};
    else if (funcTrim(a1).isEmpty())
        o.Address = {a2};
    else
        o.Address = {a1, a2};
    o.KaisyaMei = recordText(k.KaisyaMei);
    o.BShimei = recordText(k.BShimei);
    o.Tel = recordText(k.Tel);
    return o;
}

void funcSanteiRowsOpen(db::Query& rows, const db::Database& company, GradeTable& grades)
{
    // This must come before the query is opened, so that the rows selected hold the recomputed,
    // committed figures.
    procSyahoPeriodReKeisanCommit(company, grades);
    const bool zuiji = SyahoRepKind == 2;
    rows.setDatabase(company);
    // The employee's JyuzenY and JyuzenM are renamed because Y.* already brings columns of those
    // names. COALESCE makes a null Ikou7Flg count as not set; a plain comparison would drop such
    // rows.
    rows.setSQL(QStringLiteral(
                    "SELECT Y.*, S.SyainCD, S.SyainNM, S.BirthDay, S.Sex, S.KenkoNO, S.KikinFlg, S.PartFlg, "
                    "S.JyuzenY AS SJyuzenY, S.JyuzenM AS SJyuzenM FROM \"tSyaho.db\" Y "
                    "JOIN \"mSyain.DB\" S ON Y.SyainKey = S.SearchKey WHERE Y.KaiteiYY = :YY AND ") +
                (zuiji ? QStringLiteral("Y.KaiteiMM = :MM AND Y.GetuHenRepMakeKbn = 1 AND Y.ZuijiFlg <> 0 ")
                       : QStringLiteral("Y.KaiteiMM = 7 AND Y.SanKisoRepMakeKbn = 1 AND Y.TeijiFlg <> 0 "
                                        "AND COALESCE(Y.Ikou7Flg, 0) = 0 ")) +
                QStringLiteral("ORDER BY S.KenkoNO, S.SyainCD"));
    rows.bind(QStringLiteral("YY"), SyahoWorkYY);
    // The annual statement has month 7 written in and no :MM placeholder, so the month is bound
    // for the change notice alone.
    if (zuiji)
        rows.bind(QStringLiteral("MM"), SyahoWorkMM);
    rows.open();
}

}  // namespace wd::socialins
