/*
 * Holds the rules the statutory forms share: era dates, years of service, text cut by byte width,
 * and the dealing of sheets onto pages of four. The date functions go through eraDate, and a date
 * in no era gives empty text in each of them. Nothing is kept between calls.
 */
#include "statutory/uCHfunc.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"

namespace wd::statutory {

namespace {

// A date in era years; a null era means that none covers the date, and the numbers then stay 0.
struct EraDate {
    const TEra* era = nullptr;
    int y = 0, m = 0, d = 0;
};

EraDate eraDate(const TEraTable& eras, TDateTime date)
{
    EraDate e;
    e.era = eras.ofDate(date);
    if (e.era) {
        decodeDate(date, e.y, e.m, e.d);
        // hosei is the distance from the Western year to the era year: with 2018, the year 2023
        // becomes 5.
        e.y -= e.era->hosei;
    }
    return e;
}

}  // namespace

QString funcDateToWarekiYMD(const TEraTable& eras, int style, TDateTime date)
{
    const EraDate e = eraDate(eras, date);
    if (!e.era || style < 1 || style > 6)
        return QString();
    // Odd styles use the kanji units, even ones dots. Styles 1 and 2 stand alone, 3 and 4 follow
    // the era name, 5 and 6 the era sign: for year 5, April 1, style 6 gives the sign and "5.4.1".
    const QString ymd = style % 2 == 1 ? QString::asprintf("%d 年 %d 月 %d 日", e.y, e.m, e.d)
                                       : QString::asprintf("%d.%d.%d", e.y, e.m, e.d);
    if (style <= 2)
        return ymd;
    return (style <= 4 ? e.era->name : e.era->sign) + QLatin1Char(' ') + ymd;
}

QString funcDateToWarekiY(const TEraTable& eras, int style, TDateTime date)
{
    const EraDate e = eraDate(eras, date);
    if (!e.era)
        return QString();
    // The year has at least two digits, 5 becoming "05"; styles 1 and 2 end in a blank.
    switch (style) {
    case 1:
        return e.era->name + QLatin1Char(' ') + QString::asprintf("%.2d 年 ", e.y);
    case 2:
        return QString::asprintf("%.2d 年 ", e.y);
    case 3:
        return QString::asprintf("%.2d", e.y);
    case 4:
        return e.era->name;
    default:
        return QString();
    }
}

QString funcDateToGengo(const TEraTable& eras, int style, TDateTime date)
{
    const EraDate e = eraDate(eras, date);
    if (!e.era)
        return QString();
    return style == 1 ? e.era->name : style == 2 ? e.era->sign : QString();
}

QString funcKinzokuNensu(TDateTime start, TDateTime end)
{
    if (start <= 0 || end <= 0 || end < start)
        return QString();
    int sy, sm, sd, ey, em, ed;
    decodeDate(start, sy, sm, sd);
    decodeDate(end, ey, em, ed);
    // Borrows a year so that the month difference stays within 0 to 11.
    if (em < sm) {
        --ey;
        em += 12;
    }
    const int years = ey - sy;
    const int months = em - sm;
    const int days = ed - sd;
    // A started year counts as a whole one. From 2010-04-01 to 2020-03-31 is 9 years and 11
    // months, giving 10; to 2020-04-01 it gives 11. From 2010-04-15 to 2020-04-10 the borrow does
    // not apply and the tenth year is still unfinished, so the 10 stands without the added one.
    const int n = years > 0 && months == 0 && days < 0 ? years : years + 1;
    return QString::asprintf("%d 年", n);
}

QString funcDelSpace(const QString& text)
{
    QString s = text;
    // Full-width blanks stay.
    s.remove(QLatin1Char(' '));
    return s;
}

QStringList funcTekiyouSplit(const QString& text, int width, int maxLines)
{
    QStringList lines;
    QString all = text;
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& segment : all.split(QLatin1Char('\n'))) {
        QString rest = segment;
        // The body runs at least once, so an empty segment still gives an empty line.
        do {
            if (int(lines.size()) >= maxLines)
                return lines;
            const QString part = funcMidByte(rest, 1, width);
            lines << part;
            rest = rest.mid(part.size());
            // A character wider than the line would never fit: it goes alone.
            if (part.isEmpty() && !rest.isEmpty()) {
                // Replaces the empty line just added. Without this step rest would not get
                // shorter, and blank lines would be added up to maxLines.
                lines.last() = rest.left(1);
                rest = rest.mid(1);
            }
        } while (!rest.isEmpty());
    }
    return lines;
}

std::pair<QString, QString> procSplitTwoLines(const QString& text, int width)
{
    const QString first = funcMidByte(text, 1, width);
    // The second part is the whole rest and may be wider than width.
    return {first, text.mid(first.size())};
}

int funcChosyoSheets(int meisaiCnt, int perSheet)
{
    if (meisaiCnt < 0)
        return 0;
    if (meisaiCnt == 0)
        return 1;
    // Rounds up: with five a sheet, 5 rows need one sheet and 6 need two. perSheet must be above
    // 0.
    return (meisaiCnt + perSheet - 1) / perSheet;
}

int funcChoTaiCopies(int prnKbn1, int prnKbn2)
{
    // The flags add one and two copies, so the four combinations give 1 to 4; a flag value other
    // than 1 adds nothing.
    return 1 + (prnKbn1 == 1 ? 1 : 0) + (prnKbn2 == 1 ? 2 : 0);
}

std::vector<TChosyoPage> funcChosyoPages(const std::vector<TChosyoRecord>& records)
{
    std::vector<TChosyoPage> pages;
    int quarter = 0;
    // Opens a page when the first quarter is due. Records follow on without a gap: after one of
    // three sheets, the second sheet of the next starts a new page.
    auto place = [&](int key, bool first) {
        if (quarter == 0)
            pages.push_back({});
        pages.back()[size_t(quarter)] = {key, first};
        quarter = (quarter + 1) % 4;
    };
    for (const TChosyoRecord& r : records) {
        if (r.sheets <= 0)
            continue;
        // A record marked twice gets its full set again after the first, and each set has its own
        // first sheet.
        for (int set = 0; set < (r.twice ? 2 : 1); ++set)
            for (int s = 0; s < r.sheets; ++s)
                place(r.key, s == 0);
    }
    return pages;
}

}  // namespace wd::statutory
