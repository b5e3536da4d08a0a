/*
 * Turns the rows of tHouCho.DB into pages of named text cells for the summary form, one page a
 * row. funcHouteiPrint takes year and date from the options, the submitter from the shared company
 * record and the figures from the row. Boxed figures are rounded, checked against their range,
 * split into groups of three and spread over a lead cell ".L" and boxes ".1", ".2" and on. A
 * figure outside its range gives a pair of warning lines instead, which funcHouteiWarningText
 * later joins into one message. The split and position helpers keep no state.
 */
#include "statutory/uCHPrnHoutei.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/NumberMask.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "statutory/uCHfunc.h"

#include <cmath>

namespace wd::statutory {

namespace {

// The plain decimal text of a value: no separators, a sign or decimals
// only when it has them.
QString plainText(double value)
{
    // Whole values go through long long, which avoids an exponent or decimals in the text; they
    // must lie in its range.
    if (value == std::floor(value))
        return QString::number(static_cast<long long>(value));
    // 12.5 becomes 12.5000 here and 12.5 after the loop.
    QString t = QString::number(value, 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    return t;
}

// Groups are counted from 1 as on the form. A group that does not exist reads as an empty string.
QString slot(const QStringList& groups, int n)
{
    return groups.value(n - 1);
}

}  // namespace

// Pads the value on the left to width and cuts it into threes from the left. The cuts fall on the
// thousands because the widths used, 6 and 12, are multiples of 3. A longer text is not shortened:
// 1234567 at width 6 gives 123, 456 and 7, so callers check the range first.
QStringList procKingakuSplit(int width, double value)
{
    // Zero becomes blanks, so an empty figure still yields its groups.
    QString text = value == 0 ? QString(width, QLatin1Char(' ')) : plainText(value);
    if (text.size() < width)
        text = QString(width - text.size(), QLatin1Char(' ')) + text;
    QStringList groups;
    while (!text.isEmpty()) {
        groups << text.left(3);
        text = text.mid(3);
    }
    return groups;
}

// Fills groups from the right, the last being the number of groups that the digits need. For 7
// digits, 9876543 gives 9, 876 and 543 in groups 1 to 3, and 12 gives just group 3. Groups without
// digits stay empty, unlike the blank groups of procKingakuSplit.
QStringList procKetaSplit(int digits, double value)
{
    QStringList groups(5);
    if (digits > 15)
        return groups;
    QString text = value == 0 ? QString() : plainText(value);
    // Rounds up: 7 digits need 3 groups, 10 and 11 need 4.
    int group = digits / 3 + (digits % 3 ? 1 : 0);
    // Stops at group 1, so digits beyond the given count would be dropped from the front; the
    // range check in funcHouteiPrint comes before that.
    while (!text.isEmpty() && group >= 1) {
        QString part = text.right(3);
        text.chop(part.size());
        if (part.size() < 3)
            part = QString(3 - part.size(), QLatin1Char(' ')) + part;
        if (group <= 5)
            groups[group - 1] = part;
        --group;
    }
    // Group 1 loses its padding, while a shorter leading part in a later group keeps it: 12345678
    // in ten digits has a blank before the 12 in group 2.
    groups[0] = groups[0].trimmed();
    return groups;
}

QStringList procHouTekiyouSplit(const QString& memo, int width, int maxLines)
{
    // A last line end starts no further line.
    QString text = memo;
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    // maxLines is one more than the lines returned, so 1 or less leaves room for none.
    if (text.isEmpty() || maxLines <= 1)
        return {};
    return funcTekiyouSplit(text, width, maxLines - 1);
}

// width counts bytes. The second part is whatever the first did not take, uncut, so it may be
// longer than width.
std::pair<QString, QString> procJigyouSplit(const QString& text, int width)
{
    const QString first = funcMidByte(text, 1, width);
    return {first, text.mid(first.size())};
}

// Returns exactly three parts, so callers may index them without a check.
QStringList procTelSplit(const QString& text)
{
    QStringList parts;
    QString rest = text;
    // Ends after three parts; text behind a third dash is dropped, as the 9 in 03-1234-5678-9.
    while (parts.size() < 3 && !rest.isEmpty()) {
        const int dash = int(rest.indexOf(QLatin1Char('-')));
        if (dash < 0) {
            parts << rest;
            rest.clear();
        } else {
            parts << rest.left(dash);
            rest = rest.mid(dash + 1);
        }
    }
    while (parts.size() < 3)
        parts << QString();
    return parts;
}

// Maps the stored medium index to the code printed on the form; outside 0 to 8 there is no code
// and the boxes stay without cells.
QString funcBaitaiCode(int baitai)
{
    static const char* const codes[9] = {"11", "12", "14", "15", "16", "17", "18", "30", "99"};
    return baitai >= 0 && baitai <= 8 ? QString::fromLatin1(codes[baitai]) : QString();
}

// The OCR form is stretched by 3 percent across; other paper keeps the position.
double funcHouteiPosX(double x, bool ocr)
{
    return ocr ? x * 1.03 : x;
}

// Applies the same 3 percent and then the line spacing as a percentage. A spacing below 50, which
// includes an unset 0, counts as 100.
double funcHouteiPosY(double y, bool ocr, int lineSpacing)
{
    return ocr ? y * 1.03 * (lineSpacing < 50 ? 100 : lineSpacing) / 100.0 : y;
}

namespace {

// How a figure is shared out between lead cell and boxes: Count 3 and 3, Payment 3 and 9, Tax 4
// and 8, Limit7 4 and 3, Limit11 4 and 7, Limit10 4 and 6. A new kind needs a case in capacity and
// in the switch of funcHouteiPrint.
enum class Boxes { Count, Payment, Tax, Limit7, Limit11, Limit10 };

// field is both the column read and the start of the cell names. The other three texts serve the
// warnings alone.
struct BoxedField {
    const char* field;
    Boxes boxes;
    const char* section;  // "[１ …]の"
    const char* row;      // "[…]の"
    const char* cell;     // "[…]"
};

// The section texts end in the particle that joins them to the row text, so a warning is put
// together by plain concatenation.
constexpr char kS1[] = "[１ 給与所得の源泉徴収票合計表（３７５）]の";
constexpr char kS2[] = "[２ 退職所得の源泉徴収票合計表（３１６）]の";
constexpr char kS3[] = "[３ 報酬、料金、契約金及び賞金の支払調書合計表（３０９）]の";
constexpr char kS4[] = "[４ 不動産の使用料等の支払調書合計表（３１３）]の";
constexpr char kS5[] = "[５ 不動産等の譲受けの対価の支払調書合計表（３７６）]の";
constexpr char kS6[] = "[６ 不動産等の売買又は貸付けのあっせん手数料の支払調書合計表（３１４）]の";
constexpr char kSaigai[] = "[災害減免法により徴収猶予したもの]の";
constexpr char kFiled[] = "[Ａのうち、支払調書を提出するもの]の";
constexpr char k204[] = "［所得税法第204条に規定する報酬又は料金等］の";

// Every field the form prints in digit boxes, in the form's order.
constexpr BoxedField kBoxed[] = {
    {"1_A_Jinin", Boxes::Count, kS1, "[俸給、給与、賞与等の総額]の", "[人員]"},
    {"1_A_Shiharai", Boxes::Payment, kS1, "[俸給、給与、賞与等の総額]の", "[支払金額]"},
    {"1_A_Gensen", Boxes::Tax, kS1, "[俸給、給与、賞与等の総額]の", "[源泉徴収税額]"},
    {"1_B_Jinin", Boxes::Count, kS1, "[源泉徴収票を提出するもの]の", "[人員]"},
    {"1_SaigaiJinin", Boxes::Count, kS1, kSaigai, "[人員]"},
    {"1_SaigaiYuuyo", Boxes::Limit7, kS1, kSaigai, "[猶予税額]"},
    {"2_A_Jinin", Boxes::Count, kS2, "[退職手当等の総額]の", "[人員]"},
    {"2_A_Shiharai", Boxes::Payment, kS2, "[退職手当等の総額]の", "[支払金額]"},
    {"2_A_Gensen", Boxes::Tax, kS2, "[退職手当等の総額]の", "[源泉徴収税額]"},
    {"2_B_Jinin", Boxes::Count, kS2, "[Ａのうち、源泉徴収票を提出するもの]の", "[人員]"},
    {"3_1_Kojin", Boxes::Count, kS3, "[原稿料、講演料等の報酬又は料金（１号該当）]の", "[人員：個人]"},
    {"3_2_Kojin", Boxes::Count, kS3, "[弁護士、税理士等の報酬又は料金（２号該当）]の", "[人員：個人]"},
    {"3_3_Kojin", Boxes::Count, kS3, "[診療報酬（３号該当）]の", "[人員：個人]"},
    {"3_4_Kojin", Boxes::Count, kS3, "[職業野球選手、騎手、外交員等の報酬又は料金（４号該当）]の", "[人員：個人]"},
    {"3_5_Kojin", Boxes::Count, kS3, "[芸能等に係る出演、演出等の報酬又は料金（５号該当）]の", "[人員：個人]"},
    {"3_6_Kojin", Boxes::Count, kS3, "[ホステス等の報酬又は料金（６号該当）]の", "[人員：個人]"},
    {"3_7_Kojin", Boxes::Count, kS3, "[契約金（７号該当）]の", "[人員：個人]"},
    {"3_8_Kojin", Boxes::Count, kS3, "[賞金（８号該当）]の", "[人員：個人]"},
    {"3_A_Shiharai", Boxes::Limit11, kS3, k204, "[Ａ計：支払金額]"},
    {"3_A_Gensen", Boxes::Limit10, kS3, k204, "[Ａ計：源泉徴収税額]"},
    {"3_B_Kojin", Boxes::Count, kS3, kFiled, "[人員：個人]"},
    {"3_B_KojinNot", Boxes::Count, kS3, kFiled, "[人員：個人以外]"},
    {"3_10_Kensuu", Boxes::Count, kS3, "[Ａのうち、所得税法第174条第10号に規定する内国法人に対する賞金]の", "[件数]"},
    {"3_SaigaiJinin", Boxes::Count, kS3, kSaigai, "[人員]"},
    {"3_SaigaiYuuyo", Boxes::Limit7, kS3, kSaigai, "[猶予税額]"},
    {"4_B_Jinin", Boxes::Count, kS4, kFiled, "[人員]"},
    {"5_B_Jinin", Boxes::Count, kS5, kFiled, "[人員]"},
    {"6_B_Jinin", Boxes::Count, kS6, kFiled, "[人員]"},
};

// The most a field's boxes hold.
long long capacity(Boxes b)
{
    // These limits match the characters that the lead cell and the boxes have together, for
    // example 4 + 3 for Limit7.
    switch (b) {
    case Boxes::Count: return 999'999LL;
    case Boxes::Payment:
    case Boxes::Tax: return 999'999'999'999LL;
    case Boxes::Limit7: return 9'999'999LL;
    case Boxes::Limit11: return 99'999'999'999LL;
    case Boxes::Limit10: return 9'999'999'999LL;
    }
    // A kind without a case would accept nothing but 0.
    return 0;
}

// The amounts printed as text, right-aligned, nothing for 0.
constexpr const char* kTextAmounts[] = {
    "1_A_NoGensenJinin", "1_A_HeiRanShiharai", "1_A_HeiRanGensen", "1_B_Shiharai", "1_B_Gensen", "2_B_Shiharai",
    "2_B_Gensen", "3_A_Kojin", "3_A_KojinNot", "3_B_Shiharai", "3_B_Gensen", "3_10_Shiharai", "3_10_Gensen",
    "4_A_Jinin", "4_A_Shiharai", "4_B_Shiharai", "5_A_Jinin", "5_A_Shiharai", "5_B_Shiharai", "6_A_Jinin",
    "6_A_Shiharai", "6_B_Shiharai"};

// width is in bytes. maxLines goes to procHouTekiyouSplit, which returns at most one line fewer.
struct Remarks {
    const char* field;
    int width, maxLines;
};
constexpr Remarks kRemarks[] = {{"1_Tekiyou", 100, 4}, {"2_Tekiyou", 22, 7}, {"3_Tekiyou", 58, 8},
                                {"4_Tekiyou", 80, 4}, {"5_Tekiyou", 100, 5}, {"6_Tekiyou", 80, 4}};

// Puts one character in each cell, starting at ".1". Blanks become cells too, while an empty text
// adds none. A later insert under the same name replaces the earlier one.
void boxes(QHash<QString, QString>& cells, const QString& field, const QString& text)
{
    for (int i = 0; i < text.size(); ++i)
        cells.insert(field + QLatin1Char('.') + QString::number(i + 1), QString(text.at(i)));
}

// The characters of a code, one a box, at most n.
void codeBoxes(QHash<QString, QString>& cells, const QString& field, const QString& code, int n)
{
    // A shorter code leaves the boxes behind it without cells.
    boxes(cells, field, code.left(n));
}

// Fills three cells from the parts of a telephone. dashes is only ever cleared here, so otherwise
// the value the page started with stands.
void tel(QHash<QString, QString>& cells, const QString& field, const QString& number, bool& dashes)
{
    const QStringList p = procTelSplit(number);
    // A number without dashes goes whole into the middle cell, and the printed dashes would then
    // be wrong.
    if (!p[0].isEmpty() && p[1].isEmpty() && p[2].isEmpty()) {
        cells.insert(field + QStringLiteral(".2"), p[0]);
        dashes = false;
        return;
    }
    for (int i = 0; i < 3; ++i)
        cells.insert(field + QLatin1Char('.') + QString::number(i + 1), p[i]);
}

// A field of two lines, or one line when only one part has text.
void twoOrOne(QHash<QString, QString>& cells, const QString& first, const QString& second, const QString& a,
              const QString& b, const QString& single)
{
    // When one text is missing, the other goes to the single cell instead of one of the pair; when
    // both are missing, no cell is made.
    if (!a.isEmpty() && !b.isEmpty()) {
        cells.insert(first, a);
        cells.insert(second, b);
    } else if (!a.isEmpty() || !b.isEmpty()) {
        cells.insert(single, a.isEmpty() ? b : a);
    }
}

// The submitter items the dialog ticked, from the company record.
void submitter(THouteiPage& page, const THouteiOptions& o, bool& numberPrinted)
{
    // The record is the shared one, so the submitter cells are the same on every page; only the
    // table row differs.
    const TKaisyaDef& k = KaisyaDef;
    QHash<QString, QString>& c = page.cells;
    // The indexes are fixed positions in the option array. Ticks 13, 14, 15 and 19 depend on the
    // table row and are handled in funcHouteiPrint.
    const auto& t = o.ticks;
    if (t[11])
        codeBoxes(c, QStringLiteral("Zeimusyo"), recordText(k.ZeimusyoCode), 5);
    if (t[17])
        c.insert(QStringLiteral("ZeimusyoMei"), recordText(k.ZeimusyoMei));
    if (t[5]) {
        twoOrOne(c, QStringLiteral("Address1"), QStringLiteral("Address2"), recordText(k.Address1),
                 recordText(k.Address2), QStringLiteral("Address"));
        tel(c, QStringLiteral("Tel"), recordText(k.Tel), page.telDashes);
    }
    if (t[6]) {
        c.insert(QStringLiteral("KaisyaKana"), recordText(k.KaisyaKana));
        c.insert(QStringLiteral("KaisyaMei"), recordText(k.KaisyaMei));
    }
    if (t[7]) {
        c.insert(QStringLiteral("BShimeiKN"), recordText(k.BShimeiKN));
        c.insert(QStringLiteral("BShimei"), recordText(k.BShimei));
    }
    if (t[8]) {
        // Up to 16 bytes the second part is empty, and the text goes to the single cell.
        const auto [a, b] = procJigyouSplit(recordText(k.BSyumoku), 16);
        twoOrOne(c, QStringLiteral("BSyumoku.1"), QStringLiteral("BSyumoku.2"), a, b, QStringLiteral("BSyumoku"));
    }
    if (t[12])
        codeBoxes(c, QStringLiteral("Chosyu"), recordText(k.ChosyuCode), 8);
    if (t[9]) {
        c.insert(QStringLiteral("CShimeiKana"), recordText(k.CShimeiKana));
        c.insert(QStringLiteral("CShimei"), recordText(k.CShimei));
    }
    if (t[10]) {
        twoOrOne(c, QStringLiteral("ZeirisiCoName"), QStringLiteral("ZeirisiMei"), recordText(k.ZeirisiCoName),
                 recordText(k.ZeirisiMei), QStringLiteral("Zeirisi"));
        tel(c, QStringLiteral("ZeirisiTel"), recordText(k.ZeirisiTel), page.zeirisiTelDashes);
    }
    if (t[16])
        codeBoxes(c, QStringLiteral("ZeirisiCode"), recordText(k.ZeirisiCode), 6);
    if (t[18]) {
        // Twelve digits leave the first box empty; any other length prints
        // nothing.
        QString number = recordText(k.MNum);
        if (number.size() == 12 || number.size() == 13) {
            // Right-aligns the number in thirteen boxes: 13 digits start at box 1 and 12 at box 2.
            const int first = 14 - int(number.size());
            for (int i = 0; i < number.size(); ++i)
                c.insert(QStringLiteral("MNum.%1").arg(first + i), QString(number.at(i)));
            // Set but not cleared here, so it tells whether at least one page carries a number.
            numberPrinted = true;
        }
        // Blanks the local copy after use; the digits remain in the page's cells.
        number.fill(QLatin1Char(' '));
    }
}

}  // namespace

// Builds the pages without drawing them. No row means no pages, and an out-of-range figure costs
// just that figure, not the page.
THouteiPrint funcHouteiPrint(const db::Database& company, const THouteiOptions& o, const TEraTable& eras)
{
    THouteiPrint out;
    db::Query q(company, QStringLiteral("SELECT * FROM \"tHouCho.DB\" ORDER BY Kaisya"));
    for (q.open(); !q.eof(); q.next()) {
        THouteiPage page;
        QHash<QString, QString>& c = page.cells;
        // The year and the submission date.
        if (o.blank || o.yearOnOcr) {
            // The last day of the year decides the era, so 2019 counts as Reiwa 1. Style 3 gives
            // two digits, such as 05 for 2023.
            const QString year = funcDateToWarekiY(eras, 3, encodeDate(o.year, 12, 31));
            // A date before the first era has no year text, and then no cells are made.
            if (year.size() >= 2) {
                c.insert(QStringLiteral("Year.1"), year.mid(0, 1));
                c.insert(QStringLiteral("Year.2"), year.mid(1, 1));
            }
        }
        if (o.date && o.makeDay > 0) {
            int y, m, d;
            decodeDate(o.makeDay, y, m, d);
            // The year text 06 goes through a number to lose its zero and is padded with a blank,
            // like month and day.
            c.insert(QStringLiteral("MakeY"),
                     QString::asprintf("%2d", funcStrToInt(funcDateToWarekiY(eras, 3, o.makeDay))));
            c.insert(QStringLiteral("MakeM"), QString::asprintf("%2d", m));
            c.insert(QStringLiteral("MakeD"), QString::asprintf("%2d", d));
        }
        submitter(page, o, out.numberPrinted);
        if (o.ticks[13])
            c.insert(QStringLiteral("TeisyutuKbn"), QString::number(q.field(QStringLiteral("TeisyutuKbn")).asInteger() + 1));
        if (o.ticks[14])
            for (int k = 1; k <= 6; ++k)
                if (q.field(QStringLiteral("TeisyutuType%1").arg(k)).asBoolean())
                    boxes(c, QStringLiteral("Baitai%1").arg(k),
                          funcBaitaiCode(q.field(QStringLiteral("TeisyutuBaitai%1").arg(k)).asInteger()));
        // The two circles test opposite values: 0 here and 1 for the next.
        page.hontenCircle = o.ticks[19] && q.field(QStringLiteral("HontenIkatuKbn")).asInteger() == 0;
        page.youhiCircle = o.ticks[15] && q.field(QStringLiteral("YouhiKbn")).asInteger() == 1;

        // The sections. A boxed figure that does not fit its boxes (too many
        // digits, or a sign) is left out and named.
        for (const BoxedField& f : kBoxed) {
            const QString field = QString::fromLatin1(f.field);
            // The check and the printing use the same rounded number, so a fraction can neither
            // push a figure past its boxes nor appear in them.
            const long long v = std::llround(q.field(field).asCurrency());
            // Must come before the splits: procKingakuSplit would return extra groups for too long
            // a figure, and procKetaSplit would drop its leading digits.
            if (v < 0 || v > capacity(f.boxes)) {
                // Adds exactly two entries a figure; funcHouteiWarningText relies on the pairs.
                out.warnings << QString::fromUtf8(f.section) + QString::fromUtf8(f.row)
                             << QString::fromUtf8(f.cell) +
                                    (v < 0 ? QStringLiteral("が負の値のため印刷されませんでした。")
                                           : QStringLiteral("が印刷可能桁数を超えて入力されているため印刷されませんでした。"));
                continue;
            }
            const QString lead = field + QStringLiteral(".L");
            switch (f.boxes) {
            case Boxes::Count: {
                // 1234 gives a lead cell with 1 behind two blanks and the boxes 2, 3 and 4.
                const QStringList g = procKingakuSplit(6, double(v));
                c.insert(lead, slot(g, 1));
                boxes(c, field, slot(g, 2));
                // For 0 the boxes call has just put blanks in all three; this replaces the last
                // one and so has to follow it.
                if (field == QLatin1String("1_B_Jinin") && v == 0)
                    c.insert(field + QStringLiteral(".3"), QStringLiteral("0"));
                break;
            }
            case Boxes::Payment: {
                const QStringList g = procKingakuSplit(12, double(v));
                c.insert(lead, slot(g, 1));
                boxes(c, field, slot(g, 2) + slot(g, 3) + slot(g, 4));
                break;
            }
            case Boxes::Tax: {
                const QStringList g = procKingakuSplit(12, double(v));
                const QString rest = slot(g, 2) + slot(g, 3) + slot(g, 4);
                // The lead cell is four wide: the first group and one character of the next. 12345
                // leaves it blank, and the eight boxes hold three blanks and the digits.
                c.insert(lead, slot(g, 1) + rest.left(1));
                boxes(c, field, rest.mid(1));
                break;
            }
            case Boxes::Limit7: {
                const QStringList g = procKetaSplit(7, double(v));
                c.insert(lead, slot(g, 1) + slot(g, 2));
                // Group 3 is empty just for 0; blanks then keep the three box cells in place.
                boxes(c, field, slot(g, 3).isEmpty() ? QString(3, QLatin1Char(' ')) : slot(g, 3));
                break;
            }
            case Boxes::Limit11: {
                const QStringList g = procKetaSplit(11, double(v));
                // Group 2 is divided between lead cell and boxes, so it has to be three wide. Left
                // empty, it would shift the later digits one box to the left.
                const QString g2 = slot(g, 2).isEmpty() ? QString(3, QLatin1Char(' ')) : slot(g, 2);
                // 98765432109 splits into 98, 765, 432 and 109, giving the lead cell 9876 and the
                // boxes 5432109.
                c.insert(lead, slot(g, 1) + g2.left(2));
                boxes(c, field, g2.mid(2) + (slot(g, 3).isEmpty() ? QString(3, QLatin1Char(' ')) : slot(g, 3)) +
                                    (slot(g, 4).isEmpty() ? QString(3, QLatin1Char(' ')) : slot(g, 4)));
                break;
            }
            case Boxes::Limit10: {
                const QStringList g = procKetaSplit(10, double(v));
                // Groups 1 and 2 make up the lead cell whole, so 12345678 leaves 12 behind a blank
                // there and 345678 in the boxes.
                c.insert(lead, slot(g, 1) + slot(g, 2));
                boxes(c, field, (slot(g, 3).isEmpty() ? QString(3, QLatin1Char(' ')) : slot(g, 3)) +
                                    (slot(g, 4).isEmpty() ? QString(3, QLatin1Char(' ')) : slot(g, 4)));
                break;
            }
            }
        }
        for (const char* name : kTextAmounts) {
            // These amounts are written as one text with separators, so they pass no range check
            // and give no warnings.
            const double v = q.field(QString::fromLatin1(name)).asCurrency();
            if (v != 0)
                c.insert(QString::fromLatin1(name), formatMask(double(std::llround(v)), QStringLiteral("#,##0")));
        }
        for (int r = 1; r <= 8; ++r)
            for (const char* part : {"KojinNot", "Shiharai", "Gensen"}) {
                // The names run from 3_1_KojinNot to 3_8_Gensen. The matching Kojin counts are
                // boxed and come from kBoxed.
                const QString name = QStringLiteral("3_%1_%2").arg(r).arg(QString::fromLatin1(part));
                const double v = q.field(name).asCurrency();
                if (v != 0)
                    c.insert(name, formatMask(double(std::llround(v)), QStringLiteral("#,##0")));
            }
        for (const Remarks& r : kRemarks) {
            const QString name = QString::fromLatin1(r.field);
            const QStringList lines = procHouTekiyouSplit(q.field(name).asString(), r.width, r.maxLines);
            for (int i = 0; i < lines.size(); ++i)
                c.insert(name + QLatin1Char('.') + QString::number(i + 1), lines.at(i));
        }
        // c refers into page, so it must not be used after the move.
        out.pages.push_back(std::move(page));
    }
    return out;
}

// Gives an empty text when there is nothing to warn about, and otherwise the form's title followed
// by the pairs.
QString funcHouteiWarningText(const THouteiPrint& print)
{
    if (print.warnings.isEmpty())
        return QString();
    QString text = QStringLiteral("[") + QString::fromUtf8(kHouteiTitle) + QStringLiteral("],");
    // Steps by two, one figure at a time. A pair opens and closes with a line end, which leaves a
    // blank line between one figure and the next.
    for (int i = 0; i + 1 < print.warnings.size(); i += 2)
        text += QStringLiteral("\r\n") + print.warnings.at(i) + QStringLiteral("\r\n") + print.warnings.at(i + 1) +
                QStringLiteral("\r\n");
    return text;
}

}  // namespace wd::statutory
