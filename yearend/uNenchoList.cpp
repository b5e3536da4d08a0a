/*
 * Builds the year-end list as a cross table in which the items are rows and the employees and
 * totals are columns. Employees are read with one amount per row number, then added up in a single
 * pass that writes each column as soon as it is complete. A column goes to the work tables for
 * printing and, without commas, into memory for the text file. The row number ties everything
 * together: it indexes the column names, the captions (less one) and the amounts, so a new or
 * moved row has to be changed in all of them. Subtotals depend on the employees arriving with each
 * department's people together.
 */
#include "yearend/uNenchoList.h"

#include "foundation/core/YearEndMethod.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "payreports/PayslipSlots.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"
#include "platform/db/Table.h"

#include <QHash>

#include <cmath>
#include <cstdint>

namespace wd::yearend {

namespace {

// The year-end columns of rows 3-49 (sums of several where a row adds up).
const std::array<std::vector<const char*>, kNenchoListRows + 1>& rowColumns()
{
    // Built on first use and then shared. The index is the row number itself, so slots 0 to 2 stay
    // empty: rows 1 and 2 hold text, not amounts.
    static const std::array<std::vector<const char*>, kNenchoListRows + 1> columns = [] {
        std::array<std::vector<const char*>, kNenchoListRows + 1> c{};
        c[3] = {"KazeiKyuyo"};
        c[4] = {"SyahoKyuyo"};
        c[5] = {"GensenKyuyo"};
        c[6] = {"KazeiSyoyo"};
        c[7] = {"SyahoSyoyo"};
        c[8] = {"GensenSyoyo"};
        c[9] = {"KazeiZensyoku"};
        c[10] = {"SyahoZensyoku"};
        c[11] = {"GensenZensyoku"};
        // Rows 12 to 14 add salary, bonus and previous employer, the same columns that rows 3 to
        // 11 show singly. Amounts of 3,000,000, 600,000 and 400,000 in rows 3, 6 and 9 give
        // 4,000,000 in row 12.
        c[12] = {"KazeiKyuyo", "KazeiSyoyo", "KazeiZensyoku"};
        c[13] = {"SyahoKyuyo", "SyahoSyoyo", "SyahoZensyoku"};
        c[14] = {"GensenKyuyo", "GensenSyoyo", "GensenZensyoku"};
        c[15] = {"KoujyoGoKingaku"};
        c[16] = {"KigyouKyosaiK"};
        c[17] = {"ISeimeiHoken"};
        c[18] = {"ISeimeiHoken2"};
        c[19] = {"ISeimeiKoujyo"};
        c[20] = {"KaigoHoken"};
        c[21] = {"KaigoKoujyo"};
        c[22] = {"NenkinHoken"};
        c[23] = {"NenkinHoken2"};
        c[24] = {"NenkinKoujyo"};
        c[25] = {"SeimeiKoujyo"};
        c[26] = {"SSongaiHoken"};
        c[27] = {"SSongaiKoujyo"};
        c[28] = {"LSongaiHoken"};
        c[29] = {"LSongaiKoujyo"};
        c[30] = {"SongaiKoujyo"};
        c[31] = {"HaiguSyotoku"};
        c[32] = {"HaiguTokuKoujyo"};
        c[33] = {"SyahoSinkoku"};
        c[34] = {"KokuminNenkin"};
        c[35] = {"KigyouKyosai"};
        c[36] = {"KisoKoujyo"};
        c[37] = {"HaiguKoujyo"};
        c[38] = {"FuyouKoujyo"};
        c[39] = {"SyogaiKoujyo"};
        c[40] = {"SonotaKoujyo"};
        // The sum of rows 36 to 40, so a deduction added there has to be added here too.
        c[41] = {"KisoKoujyo", "HaiguKoujyo", "FuyouKoujyo", "SyogaiKoujyo", "SonotaKoujyo"};
        c[42] = {"SyotokuKoujyo"};
        c[43] = {"SabikiKazei"};
        c[44] = {"Nenzei"};
        c[45] = {"JyutakuKoujyo"};
        c[46] = {"NenchoNenzei"};
        c[47] = {"KabusokuKin"};
        c[48] = {"Miharaikin"};
        c[49] = {"Michosyukin"};
        return c;
    }();
    return columns;
}

// An amount's cell as the work tables keep it (grouped by thousands, "-"
// or in row 47 "△" before one below zero) and as the text file gives it
// (the same without the commas), made from one run of digits: a list of
// ten thousand employees has half a million of them.
void amountTexts(int row, Yen v, QString& grouped, QString& plain)
{
    // The digits are collected from the last one to the first. A 64-bit value has at most 20, and
    // the buffers below leave room for a sign and the commas as well.
    char16_t digits[24];
    int n = 0;
    // The negation is done on the unsigned value, because negating the lowest signed value would
    // overflow.
    std::uint64_t rest = v < 0 ? 0 - std::uint64_t(v) : std::uint64_t(v);
    // The loop runs at least once, so 0 gives "0" and not an empty cell.
    do {
        digits[n++] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    char16_t p[32], g[40];
    int pn = 0, gn = 0;
    if (v < 0) {
        p[pn++] = g[gn++] = row == 47 ? u'△' : u'-';
    }
    // i is the number of digits still to follow, and a comma goes in when that is a multiple of
    // three above 0. For 1234567 it falls after the 1 (i = 6) and after the 4 (i = 3), giving
    // "1,234,567".
    for (int i = n - 1; i >= 0; --i) {
        p[pn++] = g[gn++] = digits[i];
        if (i > 0 && i % 3 == 0)
            g[gn++] = u',';
    }
    plain = QString(reinterpret_cast<const QChar*>(p), pn);
    // Below a thousand both are the same text.
    grouped = gn == pn ? plain : QString(reinterpret_cast<const QChar*>(g), gn);
}

}  // namespace

const std::array<QString, kNenchoListRows>& funcNenchoListCaptions()
{
    static const std::array<QString, kNenchoListRows> captions = [] {
        // Caption i belongs to row i + 1. The order must match the row numbers in rowColumns, as
        // nothing else connects a caption with its amounts.
        const char* const c[kNenchoListRows] = {
            "種別(印刷用)",         "年調を行う",         "給与 課税支給額",     "給与 社会保険料",
            "給与 源泉徴収額",      "賞与 課税支給額",    "賞与 社会保険料",     "賞与 源泉徴収額",
            "前職 課税支給額",      "前職 社会保険料",    "前職 源泉徴収額",     "合計 課税支給額",
            "合計 社会保険料",      "合計 源泉徴収額",    "給与所得控除後金額",  "内）小規模企業共済",
            "新一般生命保険料(A)",  "旧一般生命保険料(B)", "一般生命保険料控除", "介護医療保険料(C)",
            "介護医療保険料控除",   "新個人年金保険料(D)", "旧個人年金保険料(E)", "個人年金保険料控除",
            "生命保険料控除合計",   "地震保険料(B)",      "地震保険料控除",      "旧長期損害保険料(C)",
            "旧長期損害保険料控除", "地震保険料控除合計", "配偶者合計所得",      "配偶者特別控除",
            "社会保険申告分",       "内）国民年金保険料", "小規模企業共済掛金",  "基礎控除",
            "配偶者控除",           "扶養控除",           "障害者控除",          "その他控除",
            "扶養控除額等合計",     "所得控除額の合計",   "差引課税給与所得額",  "算出年税額",
            "住宅借入金等控除額",   "年調年税額",         "過不足金額",          "未払い金額",
            "未徴収税額"};
        std::array<QString, kNenchoListRows> out;
        for (int i = 0; i < kNenchoListRows; ++i)
            out[size_t(i)] = QString::fromUtf8(c[i]);
        return out;
    }();
    return captions;
}

std::vector<TNenchoListEmployee> funcNenchoListRead(const db::Database& company, const std::vector<int>& keys)
{
    std::vector<TNenchoListEmployee> out;
    if (keys.empty())
        return out;
    // Only the year-end columns the rows read.
    QStringList wanted{QStringLiteral("N.CalcFlg")};
    // Columns used in a sum occur in more than one row, such as KazeiKyuyo in rows 3 and 12, and
    // are selected only once.
    for (int r = 3; r <= kNenchoListRows; ++r)
        for (const char* column : rowColumns()[size_t(r)])
            if (!wanted.contains(QStringLiteral("N.") + QLatin1String(column)))
                wanted << QStringLiteral("N.") + QLatin1String(column);
    // The first 13 columns are read by position further down, so their order must not change. An
    // employee without a department row or a year-end row is missing from the result, while one
    // without a matching rSyubetu row stays, with no name for it. The keys travel as one bound
    // JSON array, so their number does not change the SQL text.
    db::Query q(company, QStringLiteral("SELECT S.SearchKey, S.SyainCD, S.SyainNM, S.Bumon, B.BumonLevel,"
                                        " B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, B.BumonNM1, B.BumonNM2,"
                                        " B.BumonNM3, B.BumonNM4, R.Name AS SyubetuName, ") +
                             wanted.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM \"mSyain.DB\" S"
                                        " JOIN \"mBumon.DB\" B ON B.SearchKey = S.Bumon"
                                        " JOIN \"tNenchoData.DB\" N ON N.Syain = S.SearchKey"
                                        " LEFT JOIN \"KeltonKubun\".rSyubetu R ON R.ID = N.PrSyubetsuKbn"
                                        " WHERE S.SearchKey IN (SELECT value FROM json_each(:K))"));
    q.bind(QStringLiteral("K"), funcBoundArray(keys));
    q.open();
    // The year-end columns by position, found once.
    const QStringList names = q.fieldNames();
    // Gives the position of the first column of that name, ignoring case, or -1.
    const auto indexOf = [&](const char* name) {
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    // The positions to add up for each row. A name the result does not have is passed over and so
    // contributes nothing to its row.
    std::array<std::vector<int>, kNenchoListRows + 1> at{};
    for (int r = 3; r <= kNenchoListRows; ++r)
        for (const char* column : rowColumns()[size_t(r)])
            if (const int i = indexOf(column); i >= 0)
                at[size_t(r)].push_back(i);
    const int syubetu = indexOf("SyubetuName"), calcFlg = indexOf("CalcFlg");
    std::vector<TNenchoListEmployee> read;
    read.reserve(keys.size());
    // Maps an employee to his index in read, which would stay valid even if the vector had to
    // grow.
    QHash<int, size_t> byKey;
    byKey.reserve(qsizetype(keys.size()));
    for (; !q.eof(); q.next()) {
        TNenchoListEmployee& e = read.emplace_back();
        e.Key = q.field(0).asInteger();
        e.SyainCD = q.field(1).asString();
        e.SyainNM = q.field(2).asString();
        e.Bumon = q.field(3).asInteger();
        e.BumonLevel = q.field(4).asInteger();
        // The four department codes are fields 5 to 8, the four names fields 9 to 12.
        for (int i = 0; i < 4; ++i) {
            e.BumonCD[size_t(i)] = q.field(5 + i).asString();
            e.BumonNM[size_t(i)] = q.field(9 + i).asString();
        }
        e.Syubetu = q.field(syubetu).asString();
        e.CalcFlg = q.field(calcFlg).asBoolean();
        for (int r = 3; r <= kNenchoListRows; ++r) {
            // Each column is rounded to whole yen before it is added, so a sum row agrees with the
            // rows it adds up. Null counts as 0.
            Yen sum = 0;
            for (int i : at[size_t(r)]) {
                const db::Field f = q.field(i);
                sum += f.isNull() ? 0 : Yen(std::llround(f.asFloat()));
            }
            e.Amount[size_t(r)] = sum;
        }
        byKey.insert(e.Key, read.size() - 1);
    }
    // The over/under of the adjustment in all: what the payment that settled
    // it settled, and what a later change left to settle.
    for (const auto& [key, left] : funcNenchoOutstanding(company, funcNenchoKijunbi(KaisyaDef), keys))
        if (const auto i = byKey.constFind(key); i != byKey.cend())
            read[*i].Amount[47] += left;
    // The query has no ORDER BY; the order comes from walking keys again. A key without a row is
    // skipped, and a repeated key gives its employee again: 7, 3, 7 returns three entries.
    out.reserve(read.size());
    for (int k : keys)
        if (const auto i = byKey.constFind(k); i != byKey.cend())
            out.push_back(read[*i]);
    return out;
}

namespace {

// A total's count: four digits would print 10,000 employees as 1,000.
constexpr int kCountWidth = 6;

}  // namespace

std::vector<db::TableDef> funcCrossTableDefs()
{
    using namespace db;
    TableDef rows{QStringLiteral("tRHeader.DB"),
                  {fInteger(QStringLiteral("Kbn")), fInteger(QStringLiteral("Key")), fString(QStringLiteral("Name"), 20),
                   fInteger(QStringLiteral("Tani")), fInteger(QStringLiteral("OutKbn")), fInteger(QStringLiteral("OutCol"))},
                  {}};
    TableDef columns{QStringLiteral("tCHeader.DB"),
                     {fInteger(QStringLiteral("Kbn")), fInteger(QStringLiteral("Key")), fString(QStringLiteral("Name"), 20),
                      fString(QStringLiteral("CD"), 10), fString(QStringLiteral("Cnt"), kCountWidth)},
                     {}};
    TableDef data{QStringLiteral("tData.DB"), {}, {}};
    // The fields of tData are named by row number, "1" onwards, and created in that order, which
    // lets cells be written and read by position.
    for (int r = 1; r <= kNenchoListRows; ++r)
        data.fields.push_back(fString(QString::number(r), 15));
    return {rows, columns, data};
}

void TMyPrnClass::CrossDataMake(const std::vector<TNenchoListEmployee>& employees, bool byDepartment)
{
    // The earlier run's tables are let go before the new set with the same names is made, and the
    // columns kept for the text file are dropped with them.
    tables_.reset();
    written_.clear();
    tables_.emplace(funcCrossTableDefs());
    const db::Database temp(QStringLiteral("KeltonTemp"));
    db::Transaction tx(temp);
    {
        db::RowWriter rows(temp, QStringLiteral("tRHeader.DB"));
        const auto& captions = funcNenchoListCaptions();
        for (int r = 1; r <= kNenchoListRows; ++r)
            rows.add({QStringLiteral("0"), QString::number(r), captions[size_t(r - 1)], QStringLiteral("0"),
                      QStringLiteral("1"), QStringLiteral("0")});
    }

    // The columns, each written as it is made: employees, the subtotals
    // closing each department, the grand total. A department's subtotal
    // covers its own employees and those of its sub-departments: the lines
    // of the levels a new department enters start again there. Each column
    // is kept as the text file takes it.
    written_.reserve(employees.size() + employees.size() / 4 + 1);
    db::RowWriter ch(temp, QStringLiteral("tCHeader.DB"));
    db::RowWriter data(temp, QStringLiteral("tData.DB"));
    QStringList cells;
    cells.reserve(kNenchoListRows);
    // A column: its header, rows 1 and 2 (a total's are empty) and the
    // amounts of rows 3-49. A cell longer than seven characters is cut to
    // the fifteen bytes of its field; the text file takes the cut cell
    // without its commas.
    const auto write = [&](int kbn, int key, const QString& name, const QString& cd, const QString& cnt,
                           const QString& kind, const QString& adjusted, const std::array<Yen, kNenchoListRows + 1>& amounts) {
        // The reference stays good for the whole call because nothing else is appended to written_
        // until the next column.
        TNenchoListColumn& w = written_.emplace_back();
        w.Kbn = kbn;
        w.Key = key;
        w.Name = cp932::leftBytes(name, 20);
        w.CD = cp932::leftBytes(cd, 10);
        w.Cnt = cp932::leftBytes(cnt, kCountWidth);
        // Every call adds one row here and one to tData. The two tables share no key, so a header
        // finds its cells only by having the same place in the order.
        ch.add({QString::number(kbn), QString::number(key), w.Name, w.CD, w.Cnt});
        cells.clear();
        const auto cut = [](const QString& cell) { return cell.size() <= 7 ? cell : cp932::leftBytes(cell, 15); };
        const auto withoutCommas = [](const QString& cell) { return cell.contains(u',') ? QString(cell).remove(u',') : cell; };
        // These two texts become cells 0 and 1, that is rows 1 and 2; the amounts follow from
        // index 2.
        for (const QString* first : {&kind, &adjusted}) {
            cells << cut(*first);
            w.Cells[size_t(cells.size() - 1)] = withoutCommas(cells.last());
        }
        QString grouped, plain;
        for (int r = 3; r <= kNenchoListRows; ++r) {
            amountTexts(r, amounts[size_t(r)], grouped, plain);
            const QString stored = cut(grouped);
            // An uncut cell uses the ready-made text without commas; a cut one must lose its tail
            // in the text file too. "-123,456,789,012" has 16 characters and is stored as
            // "-123,456,789,01", so the file gets "-12345678901".
            w.Cells[size_t(r - 1)] = stored.size() == grouped.size() ? plain : withoutCommas(stored);
            cells << stored;
        }
        data.add(cells);
    };
    std::array<std::array<Yen, kNenchoListRows + 1>, 5> lines{};
    std::array<int, 5> counts{};
    const auto reset = [&](int fromLevel) {
        for (int k = fromLevel + 1; k <= 4; ++k) {
            lines[size_t(k)].fill(0);
            counts[size_t(k)] = 0;
        }
    };
    // Points into employees and is null until the first one has been written; close may only be
    // called after that.
    const TNenchoListEmployee* prev = nullptr;
    const auto total = [&](int kbn, const QString& name, int count, const std::array<Yen, kNenchoListRows + 1>& sums) {
        write(kbn, 0, name, QString(), QString::number(count), QString(), QString(), sums);
    };
    // Writes the subtotal under the previous employee's department name, with Kbn one above the
    // level, and only then clears that level and those below.
    const auto close = [&](int level) {
        total(level + 1, prev->BumonNM[size_t(level)], counts[size_t(level + 1)], lines[size_t(level + 1)]);
        reset(level);
    };
    const QString yes = QStringLiteral("行う"), no = QStringLiteral("行わない");
    for (const TNenchoListEmployee& e : employees) {
        // Subtotals are closed from the deepest level up, so a section's total comes before its
        // division's. Going from A/B1 to A/B2 closes level 1 under B1's name and leaves A open.
        // Since only neighbours are compared, a department that turns up again later would get a
        // second subtotal.
        if (byDepartment && prev && e.Bumon != prev->Bumon) {
            const int prevLevel = std::clamp(prev->BumonLevel, 0, 3);
            for (int level = prevLevel; level >= 0; --level)
                if (prev->BumonCD[size_t(level)] != e.BumonCD[size_t(level)])
                    close(level);
            // The first level at which the new department's path leaves the
            // previous one's starts its lines afresh.
            int from = 0;
            while (from < 4 && prev->BumonCD[size_t(from)] == e.BumonCD[size_t(from)])
                ++from;
            reset(from);
        }
        // Each employee is added to all five lines whatever the depth of his department; the
        // resets keep the lower ones apart.
        for (auto& line : lines)
            for (int r = 3; r <= kNenchoListRows; ++r)
                line[size_t(r)] += e.Amount[size_t(r)];
        for (int k = 1; k <= 4; ++k)
            ++counts[size_t(k)];
        // Kbn -1 marks an employee's column, and TextLines tells employees from totals by it.
        write(-1, e.Key, e.SyainNM, e.SyainCD, QString(), e.Syubetu, e.CalcFlg ? yes : no, e.Amount);
        prev = &e;
    }
    // Without employees neither a column nor a grand total is written; the work tables then hold
    // only the row captions.
    if (prev) {
        // At the end of the list every level still open is closed, with no code to compare. In
        // list order without departments, only the grand total follows.
        if (byDepartment)
            for (int level = std::clamp(prev->BumonLevel, 0, 3); level >= 0; --level)
                close(level);
        total(0, QStringLiteral("総合計"), int(employees.size()), lines[0]);
    }
    tx.commit();
}

std::vector<QString> TMyPrnClass::RowCaptions() const
{
    std::vector<QString> out;
    // The rowid order is the order of insertion, which is the row number.
    db::Query q(db::Database(QStringLiteral("KeltonTemp")), QStringLiteral("SELECT Name FROM tRHeader ORDER BY rowid"));
    for (q.open(); !q.eof(); q.next())
        out.push_back(q.field(0).asString());
    return out;
}

std::vector<TNenchoListColumn> TMyPrnClass::Columns() const
{
    std::vector<TNenchoListColumn> out;
    const db::Database temp(QStringLiteral("KeltonTemp"));
    db::Query h(temp, QStringLiteral("SELECT Kbn, Key, Name, CD, Cnt FROM tCHeader ORDER BY rowid"));
    for (h.open(); !h.eof(); h.next()) {
        TNenchoListColumn c;
        c.Kbn = h.field(0).asInteger();
        c.Key = h.field(1).asInteger();
        c.Name = h.field(2).asString();
        c.CD = h.field(3).asString();
        c.Cnt = h.field(4).asString();
        out.push_back(c);
    }
    // The cells are matched to the headers by their place in the order, and reading stops at
    // whichever table ends first. They come back as stored, commas included, unlike the copies
    // kept for the text file.
    db::Query d(temp, QStringLiteral("SELECT * FROM tData ORDER BY rowid"));
    size_t i = 0;
    for (d.open(); !d.eof() && i < out.size(); d.next(), ++i)
        for (int r = 0; r < kNenchoListRows; ++r)
            out[i].Cells[size_t(r)] = d.field(r).asString();
    return out;
}

// Works from memory and the fixed captions, without reading the work tables, so CrossDataMake has
// to run first; before that, only the line of captions comes out.
TTextLines TMyPrnClass::TextLines() const
{
    TTextLines t;
    t.Number(QStringLiteral("社員コード")).Number(QStringLiteral("社員名"));
    // The captions as tRHeader holds them.
    for (const QString& caption : funcNenchoListCaptions())
        t.Number(caption);
    // The captions' line ends with the separator.
    t.Number(QString());
    t.EndLine();
    // The columns as they were written to the work tables.
    for (const TNenchoListColumn& c : written_) {
        // An employee's line opens with code and name. A total has no code, so its name takes the
        // first field and the head count the second, for example "12名".
        if (c.Kbn == -1)
            t.Text(c.CD).Text(c.Name);
        else
            t.Text(c.Name).Text(c.Cnt + QStringLiteral("名"));
        for (const QString& cell : c.Cells)
            t.Number(cell);
        t.EndLine();
    }
    return t;
}

}  // namespace wd::yearend
