#include "migrator/tests/OlderCompany.h"

namespace wd::migrator::test {

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

}  // namespace

JetTable staffTable(const std::vector<Person>& people)
{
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
    for (int m = 1; m <= 12; ++m)
        cols.push_back({u("通勤費支給") + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), JetType::Boolean});
    const int transfersFrom = int(cols.size());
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
        std::vector<JetValue> r = {jetText(p.dept), jetText(p.code), jetText(p.name), {}, {}, {}, {}, {}, jetText(p.title),
                                   jetText(p.town), {}, {},
                                   jetInt(1980), jetInt(5), jetInt(6), jetInt(2001), jetInt(4), jetInt(1), jetInt(p.retireYear),
                                   jetInt(p.retireYear ? 3 : 0), jetInt(p.retireYear ? 31 : 0), jetInt(p.payType), jetInt(p.zaimu),
                                   jetInt(p.gensen), jetInt(p.leaveWhole), jetInt(p.leaveFraction),
                                   jetBool(p.male), jetBool(p.employed), jetBool(p.koyo), jetBool(p.kenko), jetBool(p.kaigo),
                                   jetBool(p.konen), jetBool(p.kikin),
                                   jetMoney(p.kenkoPremium), jetMoney(u("0")), jetMoney(p.konenPremium), jetMoney(p.kikinPremium),
                                   jetMoney(u("12300")), jetMoney(u("12000")), jetMoney(u("0")), jetMoney(p.free), jetMoney(p.taxed)};
        for (int m = 1; m <= 12; ++m)
            r.push_back(jetBool(std::find(p.commuteMonths.begin(), p.commuteMonths.end(), m) != p.commuteMonths.end()));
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
        for (int i = 0; i < 12; ++i)
            r.push_back(jetBool(false));
        for (int i = 0; i < 7; ++i)
            r.push_back(jetInt(0));
        t.rows.push_back(std::move(r));
    }
    return t;
}

}  // namespace wd::migrator::test
