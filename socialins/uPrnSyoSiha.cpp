/*
 * Turns one bonus round's payslips into the texts of each notice page. funcSyoSihaRecipients reads
 * the persons from the database; funcSyoSihaPageCount and funcSyoSihaPage then cut that list into
 * tens, so its order decides who stands on which page. The page also draws on the global company
 * record KaisyaDef and the round's pay date, which must be in place first. A text with nothing to
 * print stays an empty string in its place. The foot and the era year are separate functions
 * because the cover sheet uses them too.
 */
#include "socialins/uPrnSyoSiha.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "socialins/SyahoEra.h"
#include "socialins/SyahoFields.h"
#include "socialins/SyoyoNotice.h"
#include "socialins/uSanteikisoList.h"

#include <cmath>

namespace wd::socialins {

std::vector<TSyoSihaPerson> funcSyoSihaRecipients(const db::Database& company, int round)
{
    // The condition comes from funcSyoyoRecipientWhere, which the cover sheet's count also uses,
    // so both forms pick the same persons. A condition added here alone would make them disagree.
    db::Query q(company, QStringLiteral("SELECT M.HousyuKinsen, M.HousyuGenbutu, S.SyainCD, S.SyainNM, S.Sex, "
                                        "S.BirthDay, S.KenkoNO, S.KikinFlg FROM \"tMeisai.DB\" M "
                                        "JOIN \"mSyain.DB\" S ON M.SyainKey = S.SearchKey WHERE ") +
                             funcSyoyoRecipientWhere() + QStringLiteral(" ORDER BY S.KenkoNO, S.SyainCD"));
    // The time of day is cut off so that the dates in the condition are compared with the whole
    // day.
    const TDateTime paid = std::floor(funcSyoyoPayDate(round));
    q.bind(QStringLiteral("Kai"), round);
    for (const char* p : {"KenkoGetDay", "KonenGetDay", "KikinGetDay", "pmTaisyokuDay"})
        q.bindDateTime(QLatin1String(p), paid);
    std::vector<TSyoSihaPerson> people;
    for (q.open(); !q.eof(); q.next()) {
        TSyoSihaPerson p;
        p.KenkoNO = q[QStringLiteral("KenkoNO")].asLargeInt();
        p.SyainCD = q[QStringLiteral("SyainCD")].asString();
        p.SyainNM = q[QStringLiteral("SyainNM")].asString();
        p.BirthDay = q[QStringLiteral("BirthDay")].asDateTime();
        p.Sex = q[QStringLiteral("Sex")].asInteger();
        p.KikinFlg = q[QStringLiteral("KikinFlg")].asBoolean();
        p.Kinsen = currencyOf(q[QStringLiteral("HousyuKinsen")]);
        p.Genbutu = currencyOf(q[QStringLiteral("HousyuGenbutu")]);
        people.push_back(p);
    }
    return people;
}

int funcSyoSihaPageCount(int people)
{
    // Rounds up: 10 people give 1 page, 11 give 2, and an empty list gives 0.
    return (people + kSyoSihaPerPage - 1) / kSyoSihaPerPage;
}

std::array<QString, 4> funcThousandsToCells(Currency amount)
{
    std::array<QString, 4> cells;
    QString text;
    // Four boxes hold at most 9,999 thousand, so a larger amount is capped before it could become
    // a five-digit text.
    if (amount >= Currency::fromYen(10000000)) {
        text = QStringLiteral("9999");
    } else {
        const qint64 thousands = qint64(funcRoundDown(1, amount.toDouble() / 1000.0));
        // The text is always four characters wide, which the loop below relies on: 250,000 yen
        // becomes " 250" and fills the boxes "", "2", "5", "0". Less than 1,000 yen leaves all
        // four empty instead of showing a 0.
        text = thousands == 0 ? QStringLiteral("    ") : QString::number(thousands).rightJustified(4, QLatin1Char(' '));
    }
    for (int i = 0; i < 4; ++i)
        cells[size_t(i)] = text.mid(i, 1).trimmed();
    return cells;
}

std::array<QString, 3> funcTelToParts(const QString& tel)
{
    std::array<QString, 3> parts;
    QString rest = tel;
    // "03-1234-5678" gives "03", "1234" and "5678". A number without a hyphen goes whole into the
    // first part, and whatever follows a third hyphen is dropped.
    for (int i = 0; i < 3; ++i) {
        const int dash = rest.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            parts[size_t(i)] = rest;
            break;
        }
        parts[size_t(i)] = rest.left(dash);
        rest = rest.mid(dash + 1);
    }
    return parts;
}

QString funcEraYY(const TEraTable& eras, TDateTime date)
{
    return funcEraYear2(eras, date);
}

TSyoyoEraCaptions funcSyoyoEraCaptions(const TEraTable& eras, TDateTime paid, TDateTime yotei, bool todokePrint,
                                       TDateTime todoke)
{
    TSyoyoEraCaptions c;
    c.Paid = funcEraName(eras, paid);
    c.Yotei = funcEraName(eras, yotei);
    // Paid must be set before this point, as it is the fallback for both other captions.
    if (c.Yotei.isEmpty())
        c.Yotei = c.Paid;
    if (todokePrint)
        c.Todoke = funcEraName(eras, todoke);
    // Covers both cases at once: the submission date is not printed, or it lies in no era.
    if (c.Todoke.isEmpty())
        c.Todoke = c.Paid;
    return c;
}

std::array<QString, 13> funcSyoyoFoot(const TEraTable& eras, bool todokePrint, TDateTime todokeDate)
{
    const TKaisyaDef& k = KaisyaDef;
    std::array<QString, 13> t;
    if (todokePrint) {
        // Without an era year the month and day are left out too, so the three places are filled
        // together or not at all.
        if (const QString yy = funcEraYY(eras, todokeDate); !yy.isEmpty()) {
            int y, m, d;
            decodeDate(todokeDate, y, m, d);
            t[0] = yy;
            t[1] = QString::asprintf("%.2d", m);
            t[2] = QString::asprintf("%.2d", d);
        }
    }
    t[3] = recordText(k.RoumusiMei);
    const QString post = recordText(k.PostCode);
    t[4] = post.mid(0, 3);
    // Skips the character at index 3, the separator: "123-4567" gives "123" and "4567".
    t[5] = post.mid(4, 4);
    t[6] = recordText(k.Address1);
    t[7] = recordText(k.Address2);
    t[8] = recordText(k.KaisyaMei);
    t[9] = recordText(k.BShimei);
    const std::array<QString, 3> tel = funcTelToParts(recordText(k.Tel));
    for (size_t i = 0; i < 3; ++i)
        t[10 + i] = tel[i];
    return t;
}

TSyoSihaPage funcSyoSihaPage(const TSyoSihaChoice& choice, const TEraTable& eras,
                             const std::vector<TSyoSihaPerson>& people, int page)
{
    const TKaisyaDef& k = KaisyaDef;
    TSyoSihaPage t;
    const TDateTime paid = funcSyoyoPayDate(choice.Kai);
    t[10] = funcSyahoEraCode(eras.ofDate(paid));
    // A pay date in no era has no digits to print.
    if (const QString yy = funcEraYY(eras, paid); !yy.isEmpty()) {
        int y, m, d;
        decodeDate(paid, y, m, d);
        const QString digits = yy + QString::asprintf("%.2d%.2d", m, d);
        // Era year, month and day make six digits, one a place: era year 6, 10 July gives "060710"
        // in places 1 to 6.
        for (int i = 0; i < 6; ++i)
            t[size_t(1 + i)] = digits.mid(i, 1);
    }
    t[7] = recordText(k.KenpoBSign1) + QLatin1Char('-') + recordText(k.KenpoBSign2);
    if (const QString yy = funcEraYY(eras, choice.YoteiDate); !yy.isEmpty()) {
        int y, m, d;
        decodeDate(choice.YoteiDate, y, m, d);
        t[9] = QStringLiteral("   ") + yy + QString::asprintf("   %.2d", m);
    }

    // Pages count from 0, so page 2 starts at index 20. The loop also stops at the end of the
    // list, which leaves the remaining blocks of a short last page empty.
    const size_t from = size_t(page) * kSyoSihaPerPage;
    for (int n = 1; n <= kSyoSihaPerPage && from + size_t(n - 1) < people.size(); ++n) {
        const TSyoSihaPerson& p = people[from + size_t(n - 1)];
        const int base = funcSyoSihaFirstLabel(n);  // 17k-6
        t[size_t(base)] = QString::number(p.KenkoNO);
        if (p.BirthDay > 0) {
            const TEra* era = eras.ofDate(p.BirthDay);
            const QString code = funcSyahoEraCode(era);
            // era->hosei is read only once a code was found. It is the offset from calendar year
            // to era year: with an offset of 1925, 1985 prints as 60.
            if (!code.isEmpty()) {
                int y, m, d;
                decodeDate(p.BirthDay, y, m, d);
                t[size_t(base + 1)] = code + QLatin1Char(' ') + QString::asprintf("%.2d %.2d %.2d", y - era->hosei, m, d);
            }
        }
        const std::array<QString, 4> cells = funcThousandsToCells(p.Kinsen + p.Genbutu);
        for (int i = 0; i < 4; ++i)
            t[size_t(base + 8 + i)] = cells[size_t(i)];  // 17k+2 .. 17k+5
        t[size_t(base + 12)] = p.SyainNM;                 // 17k+6
        t[size_t(base + 13)] = funcAmountText(p.Kinsen);  // 17k+7
        t[size_t(base + 14)] = funcAmountText(p.Genbutu);
        // Fund members get the codes 5 and 6 in place of 1 and 2; any other Sex value leaves the
        // place empty.
        if (p.Sex == 0)
            t[size_t(base + 15)] = p.KikinFlg ? QStringLiteral("5") : QStringLiteral("1");
        else if (p.Sex == 1)
            t[size_t(base + 15)] = p.KikinFlg ? QStringLiteral("6") : QStringLiteral("2");
    }

    const std::array<QString, 13> foot = funcSyoyoFoot(eras, choice.TodokePrint, choice.TodokeDate);
    // The tenth person's block ends at place 180, so the 13 foot texts fill 181 to 193, the last
    // place of the array.
    for (size_t i = 0; i < foot.size(); ++i)
        t[181 + i] = foot[i];
    return t;
}

}  // namespace wd::socialins
