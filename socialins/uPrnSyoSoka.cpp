/*
 * Counts and adds up one bonus round for the cover sheet, then lays the results out as numbered
 * texts. funcSyoSokaFigures does the database work and funcSyoSokaTexts only formats, taking the
 * figures, the dialog's choice and the global company record KaisyaDef. The recipient condition,
 * era year and foot are shared with the persons' notice, which keeps the two forms in step.
 */
#include "socialins/uPrnSyoSoka.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "socialins/SyahoEra.h"
#include "socialins/SyahoFields.h"
#include "socialins/SyoyoNotice.h"
#include "socialins/uPrnSyoSiha.h"

#include <cmath>
#include <vector>

namespace wd::socialins {

TSyoSokaFigures funcSyoSokaFigures(const db::Database& company, int round)
{
    TSyoSokaFigures f;
    const TDateTime paid = std::floor(funcSyoyoPayDate(round));
    db::Query q(company, QStringLiteral("SELECT M.HousyuKinsen, M.HousyuGenbutu FROM \"tMeisai.DB\" M "
                                        "JOIN \"mSyain.DB\" S ON M.SyainKey = S.SearchKey WHERE ") +
                             funcSyoyoRecipientWhere());
    q.bind(QStringLiteral("Kai"), round);
    for (const char* p : {"KenkoGetDay", "KonenGetDay", "KikinGetDay", "pmTaisyokuDay"})
        q.bindDateTime(QLatin1String(p), paid);
    for (q.open(); !q.eof(); q.next()) {
        ++f.Paid;
        const Currency bonus = currencyOf(q[QStringLiteral("HousyuKinsen")]) + currencyOf(q[QStringLiteral("HousyuGenbutu")]);
        // Money and goods are added first, then each person's sum is cut, so the total is a sum of
        // cut amounts: two bonuses of 1,500 yen add 2,000, not 3,000.
        f.Total += qint64(funcRoundDown(-2, bonus.toDouble()));
    }
    db::Query h(company, QStringLiteral("SELECT S.SyugyoKbn, S.TaisyokuDay FROM \"mSyain.DB\" S WHERE ") +
                             funcSyoyoInsuredWhere());
    // This condition has no round and no leaving day, so just the three insurance dates are bound;
    // leavers are sorted out in the loop.
    for (const char* p : {"KenkoGetDay", "KonenGetDay", "KikinGetDay"})
        h.bindDateTime(QLatin1String(p), paid);
    for (h.open(); !h.eof(); h.next()) {
        const int status = h[QStringLiteral("SyugyoKbn")].asInteger();
        const bool leaver = status == 1 || status == 2 || status == 5;
        // Someone who leaves on the pay date itself still counts. For other statuses the leaving
        // day is not looked at.
        if (leaver && h[QStringLiteral("TaisyokuDay")].asDateTime() < paid)
            continue;
        ++f.Insured;
    }
    return f;
}

std::vector<QString> funcAmountToCells(qint64 value, int n)
{
    // The number is set in a field of 20 and the last n characters are taken: 1234 over 6 boxes
    // gives two empty ones, then 1, 2, 3, 4. The value must fit into n digits, and n may not
    // exceed 20.
    const QString text = value == 0 ? QString(20, QLatin1Char(' ')) : QString::number(value).rightJustified(20, QLatin1Char(' '));
    std::vector<QString> cells;
    for (int i = 20 - n; i < 20; ++i)
        cells.push_back(text.mid(i, 1).trimmed());
    return cells;
}

TSyoSokaTexts funcSyoSokaTexts(const TSyoSokaChoice& c, const TSyoSokaFigures& f, const TEraTable& eras)
{
    const TKaisyaDef& k = KaisyaDef;
    TSyoSokaTexts t;
    t[1] = recordText(k.KenpoBSign1) + QLatin1Char('-') + recordText(k.KenpoBSign2);
    t[2] = recordText(k.KenpoBCode);
    if (c.RoumusiCode != 0)
        t[3] = QString::asprintf("%4d", c.RoumusiCode);
    // Padded with zeros to three digits: 7 prints as "007".
    t[4] = QString::asprintf("%.3d", c.Tuban);
    if (const QString yy = funcEraYY(eras, c.YoteiDate); !yy.isEmpty()) {
        int y, m, d;
        decodeDate(c.YoteiDate, y, m, d);
        t[5] = yy;
        t[6] = QString::asprintf("%.2d", m);
    }
    const TDateTime paid = funcSyoyoPayDate(c.Kai);
    if (const QString yy = funcEraYY(eras, paid); !yy.isEmpty()) {
        int y, m, d;
        decodeDate(paid, y, m, d);
        const QString digits = yy + QString::asprintf("%.2d", m);
        // Era year and month, one digit a place: era year 6, July fills places 7 to 10 with 0, 6,
        // 0, 7.
        for (int i = 0; i < 4; ++i)
            t[size_t(7 + i)] = digits.mid(i, 1);
    }
    auto put = [&](int first, const std::vector<QString>& cells) {
        for (size_t i = 0; i < cells.size(); ++i)
            t[size_t(first) + i] = cells[i];
    };
    // One of the two marks is always set. With no recipients the count and total boxes, 13 to 31,
    // stay empty.
    if (f.Paid > 0) {
        t[11] = QStringLiteral("○");
        put(13, funcAmountToCells(f.Paid, 6));
        put(19, funcAmountToCells(f.Total, 13));
    } else {
        t[12] = QStringLiteral("○");
    }
    put(32, funcAmountToCells(f.Insured, 6));
    t[38] = funcSyoyoRoundName(c.Kai);
    // A month of 0 means none was entered. An old month takes one place (39 to 42), a new one two,
    // a digit each: the fourth goes to 49 and 50, just before the foot at 51.
    for (int i = 0; i < 4; ++i) {
        if (c.MaeYoteiMM[size_t(i)] != 0)
            t[size_t(39 + i)] = QString::asprintf("%.2d", c.MaeYoteiMM[size_t(i)]);
        if (c.AtoYoteiMM[size_t(i)] != 0) {
            const QString mm = QString::asprintf("%.2d", c.AtoYoteiMM[size_t(i)]);
            t[size_t(43 + 2 * i)] = mm.mid(0, 1);
            t[size_t(44 + 2 * i)] = mm.mid(1, 1);
        }
    }
    const std::array<QString, 13> foot = funcSyoyoFoot(eras, c.TodokePrint, c.TodokeDate);
    for (size_t i = 0; i < foot.size(); ++i)
        t[51 + i] = foot[i];
    return t;
}

}  // namespace wd::socialins
