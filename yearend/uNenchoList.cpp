#include "yearend/uNenchoList.h"

#include "foundation/core/uGfunc.h"
#include "payreports/PayslipSlots.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"
#include "platform/db/Table.h"

#include <QHash>

#include <cmath>

namespace wd::yearend {

namespace {

// The year-end columns of rows 3-49 (sums of several where a row adds up).
const std::array<std::vector<const char*>, kNenchoListRows + 1>& rowColumns()
{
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

QString amountText(int row, Yen v)
{
    return row == 47 ? funcKingakuToStr(double(v)) : funcYen(v, "#,##0");
}

// The column of a total line: rows 3-49 of its sums, rows 1 and 2 empty.
TNenchoListColumn totalColumn(int kbn, const QString& name, int count, const std::array<Yen, kNenchoListRows + 1>& sums)
{
    TNenchoListColumn c;
    c.Kbn = kbn;
    c.Name = name;
    c.Cnt = QString::number(count);
    for (int r = 3; r <= kNenchoListRows; ++r)
        c.Cells[size_t(r - 1)] = amountText(r, sums[size_t(r)]);
    return c;
}

}  // namespace

const std::array<QString, kNenchoListRows>& funcNenchoListCaptions()
{
    static const std::array<QString, kNenchoListRows> captions = [] {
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
    for (int r = 3; r <= kNenchoListRows; ++r)
        for (const char* column : rowColumns()[size_t(r)])
            if (!wanted.contains(QStringLiteral("N.") + QLatin1String(column)))
                wanted << QStringLiteral("N.") + QLatin1String(column);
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
    const auto indexOf = [&](const char* name) {
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    std::array<std::vector<int>, kNenchoListRows + 1> at{};
    for (int r = 3; r <= kNenchoListRows; ++r)
        for (const char* column : rowColumns()[size_t(r)])
            if (const int i = indexOf(column); i >= 0)
                at[size_t(r)].push_back(i);
    const int syubetu = indexOf("SyubetuName"), calcFlg = indexOf("CalcFlg");
    std::vector<TNenchoListEmployee> read;
    read.reserve(keys.size());
    QHash<int, size_t> byKey;
    byKey.reserve(qsizetype(keys.size()));
    for (; !q.eof(); q.next()) {
        TNenchoListEmployee& e = read.emplace_back();
        e.Key = q.field(0).asInteger();
        e.SyainCD = q.field(1).asString();
        e.SyainNM = q.field(2).asString();
        e.Bumon = q.field(3).asInteger();
        e.BumonLevel = q.field(4).asInteger();
        for (int i = 0; i < 4; ++i) {
            e.BumonCD[size_t(i)] = q.field(5 + i).asString();
            e.BumonNM[size_t(i)] = q.field(9 + i).asString();
        }
        e.Syubetu = q.field(syubetu).asString();
        e.CalcFlg = q.field(calcFlg).asBoolean();
        for (int r = 3; r <= kNenchoListRows; ++r) {
            Yen sum = 0;
            for (int i : at[size_t(r)]) {
                const db::Field f = q.field(i);
                sum += f.isNull() ? 0 : Yen(std::llround(f.asFloat()));
            }
            e.Amount[size_t(r)] = sum;
        }
        byKey.insert(e.Key, read.size() - 1);
    }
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
    for (int r = 1; r <= kNenchoListRows; ++r)
        data.fields.push_back(fString(QString::number(r), 15));
    return {rows, columns, data};
}

void TMyPrnClass::CrossDataMake(const std::vector<TNenchoListEmployee>& employees, bool byDepartment)
{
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
    // of the levels a new department enters start again there.
    // Each column is kept as written, for the text file and the clipboard.
    written_.clear();
    written_.reserve(employees.size() + employees.size() / 4 + 1);
    db::RowWriter ch(temp, QStringLiteral("tCHeader.DB"));
    db::RowWriter data(temp, QStringLiteral("tData.DB"));
    QStringList cells;
    const auto write = [&](const TNenchoListColumn& col) {
        TNenchoListColumn& w = written_.emplace_back();
        w.Kbn = col.Kbn;
        w.Key = col.Key;
        w.Name = cp932::leftBytes(col.Name, 20);
        w.CD = cp932::leftBytes(col.CD, 10);
        w.Cnt = cp932::leftBytes(col.Cnt, kCountWidth);
        ch.add({QString::number(w.Kbn), QString::number(w.Key), w.Name, w.CD, w.Cnt});
        cells.clear();
        // A text of seven characters or fewer fits fifteen bytes as it is.
        for (size_t r = 0; r < w.Cells.size(); ++r) {
            const QString& cell = col.Cells[r];
            w.Cells[r] = cell.size() <= 7 ? cell : cp932::leftBytes(cell, 15);
            cells << w.Cells[r];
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
    const TNenchoListEmployee* prev = nullptr;
    TNenchoListColumn c;  // an employee's, made anew in place each time
    const auto close = [&](int level) {
        write(totalColumn(level + 1, prev->BumonNM[size_t(level)], counts[size_t(level + 1)], lines[size_t(level + 1)]));
        reset(level);
    };
    for (const TNenchoListEmployee& e : employees) {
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
        c.Kbn = -1;
        c.Key = e.Key;
        c.Name = e.SyainNM;
        c.CD = e.SyainCD;
        c.Cells.fill(QStringLiteral("-"));
        c.Cells[0] = e.Syubetu;
        c.Cells[1] = e.CalcFlg ? QStringLiteral("行う") : QStringLiteral("行わない");
        for (int r = 3; r <= kNenchoListRows; ++r) {
            c.Cells[size_t(r - 1)] = amountText(r, e.Amount[size_t(r)]);
            for (auto& line : lines)
                line[size_t(r)] += e.Amount[size_t(r)];
        }
        for (int k = 1; k <= 4; ++k)
            ++counts[size_t(k)];
        write(c);
        prev = &e;
    }
    if (prev) {
        if (byDepartment)
            for (int level = std::clamp(prev->BumonLevel, 0, 3); level >= 0; --level)
                close(level);
        write(totalColumn(0, QStringLiteral("総合計"), int(employees.size()), lines[0]));
    }
    tx.commit();
}

std::vector<QString> TMyPrnClass::RowCaptions() const
{
    std::vector<QString> out;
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
    db::Query d(temp, QStringLiteral("SELECT * FROM tData ORDER BY rowid"));
    size_t i = 0;
    for (d.open(); !d.eof() && i < out.size(); d.next(), ++i)
        for (int r = 0; r < kNenchoListRows; ++r)
            out[i].Cells[size_t(r)] = d.field(r).asString();
    return out;
}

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
        if (c.Kbn == -1)
            t.Text(c.CD).Text(c.Name);
        else
            t.Text(c.Name).Text(c.Cnt + QStringLiteral("名"));
        for (const QString& cell : c.Cells)
            t.Number(cell.contains(u',') ? QString(cell).remove(u',') : cell);
        t.EndLine();
    }
    return t;
}

}  // namespace wd::yearend
