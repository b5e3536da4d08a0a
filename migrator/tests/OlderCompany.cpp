/*
 * Builds in-memory JetTable fixtures for an older payroll company from a list of Person records or
 * from fixed item lists. Each builder declares its columns first and then pushes row values in the
 * same order; values are matched to columns by position alone, so the two lists must change
 * together. The per-employee tables take department and employee code from the same Person, so
 * passing one list to several builders gives rows that agree on those keys.
 */
#include "migrator/tests/OlderCompany.h"

namespace wd::migrator::test {

namespace {

// The literals are read as UTF-8, so the source file has to stay in that encoding for the table
// and column names to come out right.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

}  // namespace

JetTable staffTable(const std::vector<Person>& people)
{
    // Columns are added in blocks of one type: 12 texts, 14 integers, 7 Booleans, 9 amounts and 12
    // month flags. The row initializer below follows the same blocks.
    std::vector<JetColumn> cols;
    for (const char* c : {"部門コード", "社員コード", "社員名漢字", "社員名カナ", "〒", "住所１", "住所２", "電話番号", "役職名",
                          "市町村コード", "明細メモ個人", "予備"})
        cols.push_back({u(c), JetType::Text, 30});
    for (const char* c : {"生年", "生月", "生日", "入社年", "入社月", "入社日", "退社年", "退社月", "退社日", "給与区分", "財務区分",
                          "源泉徴収区分", "有給残日数整数", "有給残日数小数"})
        cols.push_back({u(c), JetType::Int});
    for (const char* c : {"性別", "在職判定", "雇用保険徴収", "健康保険徴収", "介護保険徴収", "厚生年金徴収", "厚生年金基金徴収"})
        cols.push_back({u(c), JetType::Boolean});
    for (const char* c : {"健康保険料", "介護保険料", "厚生年金保険料", "厚生年金基金保険料", "住民税初回", "住民税２回目以降",
                          "端数調整残", "通勤費非課税", "通勤費課税"})
        cols.push_back({u(c), JetType::Money});
    // Months are padded to two digits, giving 通勤費支給01 to 通勤費支給12.
    for (int m = 1; m <= 12; ++m)
        cols.push_back({u("通勤費支給") + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), JetType::Boolean});
    // Index of the first column whose value does not come from Person, 54 with the blocks above. A
    // column added before this point needs its own value in the row; one added after it is filled
    // by type.
    const int transfersFrom = int(cols.size());
    for (const char* name : {"欠勤控除単価", "遅刻早退控除単価"})
        cols.push_back({u(name), JetType::Money});
    // These names end in an unpadded half-width digit, unlike the full-width digits of the bank
    // and transfer columns.
    for (int i = 1; i <= 8; ++i)
        cols.push_back({QStringLiteral("残業単価%1").arg(i), JetType::Money});
    for (const char* c : {"個人給与振込区分１", "個人給与振込区分２", "個人給与現金支給区分", "個人賞与振込区分１", "個人賞与振込区分２",
                          "個人賞与現金支給区分", "口座種別普通１", "口座種別普通２"})
        cols.push_back({u(c), JetType::Boolean});
    for (const char* c : {"個人給与振込額１", "個人給与振込額２", "個人給与現金支給額", "個人賞与振込額１", "個人賞与振込額２", "個人賞与現金支給額"})
        cols.push_back({u(c), JetType::Money});
    for (const char* c : {"銀行コード１", "支店コード１", "口座番号１", "口座名義１漢字", "口座名義１カナ", "銀行コード２", "支店コード２",
                          "口座番号２", "口座名義２漢字", "口座名義２カナ"})
        cols.push_back({u(c), JetType::Text, 20});
    JetTable t = jetTable(u("社員マスターテーブル"), cols);
    for (const Person& p : people) {
        // The {} entries are nulls holding the place of columns such as the address and telephone
        // number. A retireYear of 0 also zeroes the retirement month and day, while 2010 gives
        // 2010, 3, 31. The second premium stays 0 even when kaigo is true; that flag only sets its
        // Boolean column.
        std::vector<JetValue> r = {jetText(p.dept), jetText(p.code), jetText(p.name), {}, {}, {}, {}, {}, jetText(p.title),
                                   jetText(p.town), {}, {},
                                   jetInt(1980), jetInt(5), jetInt(6), jetInt(2001), jetInt(4), jetInt(1), jetInt(p.retireYear),
                                   jetInt(p.retireYear ? 3 : 0), jetInt(p.retireYear ? 31 : 0), jetInt(p.payType), jetInt(p.zaimu),
                                   jetInt(p.gensen), jetInt(p.leaveWhole), jetInt(p.leaveFraction),
                                   jetBool(p.male), jetBool(p.employed), jetBool(p.koyo), jetBool(p.kenko), jetBool(p.kaigo),
                                   jetBool(p.konen), jetBool(p.kikin),
                                   jetMoney(p.kenkoPremium), jetMoney(u("0")), jetMoney(p.konenPremium), jetMoney(p.kikinPremium),
                                   jetMoney(u("12300")), jetMoney(u("12000")), jetMoney(u("0")), jetMoney(p.free), jetMoney(p.taxed)};
        // With commuteMonths {4, 10} only the 04 and 10 flags are true. Repeated months change
        // nothing, and numbers outside 1-12 match no column.
        for (int m = 1; m <= 12; ++m)
            r.push_back(jetBool(std::find(p.commuteMonths.begin(), p.commuteMonths.end(), m) != p.commuteMonths.end()));
        // Fills the rest of the row from the column types: false for Booleans, zero for money,
        // null for texts. This keeps the row as long as the column list when such columns are
        // added.
        for (int i = transfersFrom; i < int(cols.size()); ++i)
            r.push_back(cols[size_t(i)].type == JetType::Boolean ? jetBool(false)
                        : cols[size_t(i)].type == JetType::Money ? jetMoney(u("0"))
                                                                  : JetValue{});
        t.rows.push_back(std::move(r));
    }
    return t;
}


JetTable yearEndPersons(const std::vector<Person>& people)
{
    // The key columns are narrower than in staffTable: 4 and 6 bytes against 30. A longer code is
    // accepted there but makes jet3Database throw for this table.
    std::vector<JetColumn> cols = {{u("部門コード"), JetType::Text, 4}, {u("社員コード"), JetType::Text, 6},
                                   {u("前職会社名"), JetType::Text, 30}, {u("前職総支給額"), JetType::Money},
                                   {u("前職社保控除額"), JetType::Money}, {u("前職算出税額"), JetType::Money},
                                   {u("配偶者区分"), JetType::Int}};
    for (const char* c : {"夫あり", "未成年者", "乙欄", "その他障害者", "特別障害者", "老年者", "寡婦一般", "寡婦特別", "寡夫", "勤労学生",
                          "災害者", "外国人"})
        cols.push_back({u(c), JetType::Boolean});
    for (const char* c : {"一般扶養数", "特定扶養数", "老人扶養数", "老人同居親扶養数", "一般障害者数", "特別障害者数", "同居特別障害者数"})
        cols.push_back({u(c), JetType::Int});
    JetTable t = jetTable(u("年末調整個人テーブル"), cols);
    for (const Person& p : people) {
        std::vector<JetValue> r = {jetText(p.dept), jetText(p.code), {}, jetMoney(u("0")), jetMoney(u("0")), jetMoney(u("0")), jetInt(0)};
        // The counts 12 and 7 mirror the Boolean and integer name lists above and must follow them
        // if a name is added.
        for (int i = 0; i < 12; ++i)
            r.push_back(jetBool(false));
        for (int i = 0; i < 7; ++i)
            r.push_back(jetInt(0));
        t.rows.push_back(std::move(r));
    }
    return t;
}

// Salary items by position 1-62: payments, the calculated items 15-24,
// deductions at 40 and 45-62, the rest unused.
JetTable salaryItems()
{
    JetTable t = jetTable(u("給与項目テーブル"),
                          {{u("項目コード"), JetType::Int}, {u("項目名"), JetType::Text, 20}, {u("項目属性"), JetType::Int},
                           {u("課税対象判定"), JetType::Int}, {u("雇用保険料計算判定"), JetType::Boolean},
                           {u("金額０印字判定"), JetType::Boolean}, {u("賞与計算対象判定"), JetType::Boolean},
                           {u("基準内賃金"), JetType::Boolean}});
    for (int p = 1; p <= 62; ++p) {
        // Payments are 1-14, 25-28, 30 and 33. Together with the deductions and 15-24 this leaves
        // 29, 31, 32, 34-39 and 41-44 as unused.
        const bool payment = (p >= 1 && p <= 14) || (p >= 25 && p <= 28) || p == 30 || p == 33;
        const bool deduction = p == 40 || (p >= 45 && p <= 62);
        // Positions without a special name get a numbered one, such as 項目7; the three tests below
        // replace it for 1, 15 and 16.
        QString name = QStringLiteral("項目%1").arg(p);
        if (p == 1)
            name = u("基本給");
        if (p == 15)
            name = u("残業手当");
        // The space inside this name is part of the stored value.
        if (p == 16)
            name = u("深夜 手当");
        // Calculated items 15-24 get the same attribute as payments, 1. Deductions get 51 and
        // unused positions 99, so position 20 gives 1, 45 gives 51 and 29 gives 99.
        const int attr = payment ? 1 : deduction ? 51 : (p >= 15 && p <= 24) ? 1 : 99;
        // The tax value alternates, 1 for odd positions and 2 for even ones. Only position 2 has
        // the zero-printing and 基準内賃金 flags set.
        t.rows.push_back({jetInt(p), jetText(name), jetInt(attr), jetInt(p % 2 ? 1 : 2), jetBool(true), jetBool(p == 2),
                          jetBool(false), jetBool(p == 2)});
    }
    return t;
}

JetTable bonusItems()
{
    JetTable t = jetTable(u("賞与項目テーブル"),
                          {{u("項目コード"), JetType::Int}, {u("項目名"), JetType::Text, 20}, {u("項目属性"), JetType::Int},
                           {u("課税対象判定"), JetType::Int}, {u("雇用保険料計算判定"), JetType::Boolean},
                           {u("金額０印字判定"), JetType::Boolean}});
    for (int p = 1; p <= 27; ++p) {
        // Positions 2-11 are payments and 19 and 23-27 deductions; the others, including position
        // 1, are unused.
        const int attr = (p >= 2 && p <= 11) ? 1 : (p == 19 || (p >= 23 && p <= 27)) ? 51 : 99;
        t.rows.push_back({jetInt(p), jetText(QStringLiteral("賞与項目%1").arg(p)), jetInt(attr), jetInt(1), jetBool(false),
                          jetBool(false)});
    }
    return t;
}


JetTable itemCaptions(const QString& caption03)
{
    std::vector<JetColumn> cols = {{u("明細情報コード"), JetType::Int}};
    // Twelve bytes per caption leave room for six full-width characters.
    for (int c = 1; c <= 17; ++c)
        cols.push_back({QStringLiteral("項目%1").arg(c, 2, 10, QLatin1Char('0')), JetType::Text, 12});
    std::vector<JetValue> row = {jetInt(3)};
    // Only column 03 can carry a text. An empty caption03 is stored as null, not as an empty text.
    for (int c = 1; c <= 17; ++c)
        row.push_back(c == 3 && !caption03.isEmpty() ? jetText(caption03) : JetValue{});
    return jetTable(u("給与項目名テーブル"), cols, {row});
}

namespace {

// Shared by the salary and bonus tables: one row per person with count amounts, each its position
// times unit.
JetTable amounts(const char* name, int count, int unit, const std::vector<Person>& people)
{
    std::vector<JetColumn> cols = {{u("部門コード"), JetType::Text, 4}, {u("社員コード"), JetType::Text, 6}};
    for (int p = 1; p <= count; ++p)
        cols.push_back({QStringLiteral("金額%1").arg(p, 2, 10, QLatin1Char('0')), JetType::Money});
    JetTable t = jetTable(u(name), cols);
    for (const Person& person : people) {
        std::vector<JetValue> r = {jetText(person.dept), jetText(person.code)};
        // Unit 100 also marks the salary table, where position 1 is the base pay of 250000; its
        // position 2 gives 200 and 62 gives 6200. With unit 10 position 1 is simply 10. Each
        // position gets an amount, including those the item table marks as unused.
        for (int p = 1; p <= count; ++p)
            r.push_back(jetMoney(QString::number(p == 1 && unit == 100 ? 250000 : p * unit)));
        t.rows.push_back(std::move(r));
    }
    return t;
}

}  // namespace

JetTable salaryAmounts(const std::vector<Person>& people)
{
    return amounts("社員給与固定金額テーブル", 62, 100, people);
}

JetTable bonusAmounts(const std::vector<Person>& people)
{
    return amounts("社員賞与固定金額テーブル", 27, 10, people);
}

JetTable yearEndDetails(const std::vector<Person>& people)
{
    std::vector<JetColumn> cols = {{u("部門コード"), JetType::Text, 4}, {u("社員コード"), JetType::Text, 6}};
    // Four columns per number, 01 to 16, are interleaved and not grouped by kind, which makes 66
    // columns with the two keys. The row loop below must push its four values in the same order.
    for (int n = 1; n <= 16; ++n) {
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        cols.push_back({u("総支給額") + nn, JetType::Money});
        cols.push_back({u("社保控除額") + nn, JetType::Money});
        cols.push_back({u("算出税額") + nn, JetType::Money});
        cols.push_back({u("扶養人数") + nn, JetType::Int});
    }
    JetTable t = jetTable(u("年末調整明細テーブル"), cols);
    for (const Person& person : people) {
        std::vector<JetValue> r = {jetText(person.dept), jetText(person.code)};
        for (int n = 1; n <= 16; ++n) {
            // Only the first 総支給額 is filled; the other amounts and the dependant counts are
            // explicit zeros, not nulls.
            r.push_back(jetMoney(n == 1 ? u("300000") : u("0")));
            r.push_back(jetMoney(u("0")));
            r.push_back(jetMoney(u("0")));
            r.push_back(jetInt(0));
        }
        t.rows.push_back(std::move(r));
    }
    return t;
}

}  // namespace wd::migrator::test
