#include "migrator/EmployeeConv.h"

#include "foundation/core/uFunction.h"
#include "migrator/OlderDb.h"
#include "migrator/OrgConv.h"
#include "platform/core/datetime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>

#include <optional>

namespace wd::migrator {

namespace {

const QString kStaff = QStringLiteral("社員マスターテーブル");

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* s : list)
        out << QString::fromUtf8(s);
    return out;
}

std::optional<TDateTime> dateOf(qint64 y, qint64 m, qint64 d)
{
    TDateTime out = 0;
    if (y > 0 && m > 0 && d > 0 && tryEncodeDate(int(y), int(m), int(d), out))
        return out;
    return std::nullopt;
}

// The keys of a master table by one of its text columns, read once: for
// each text the key of its first row in the table's order, as the look-up
// "WHERE column = :value" gives it (the column's index ignores case, so
// such a look-up reads the whole table each time). An empty value, bound
// as NULL, finds nothing.
class TKeysByText {
public:
    TKeysByText(const db::Database& target, const QString& table, const QString& column)
    {
        db::Query q(target, QStringLiteral("SELECT SearchKey, %1 FROM \"%2\" ORDER BY rowid").arg(column, table));
        for (q.open(); !q.eof(); q.next()) {
            if (q.field(1).isNull())
                continue;
            const QString text = q.field(1).asString();
            if (!keys_.contains(text))
                keys_.insert(text, q.field(0).asInteger());
        }
    }
    int operator()(const QString& value) const { return value.isEmpty() ? 0 : keys_.value(value, 0); }

private:
    QHash<QString, int> keys_;
};

struct Premium {
    Currency kenko, konen, kikin;
    int kenkoLevel = 0, konenLevel = 0;
    qint64 hyojun = 0;
};

}  // namespace

QString funcSyainCode(const QString& bumonCode, const QString& syainCode)
{
    return funcRightCode(bumonCode + syainCode, 10);
}

double funcYukyuDays(qint64 whole, qint64 fraction)
{
    // In hundredths, so that 12 and 25 are exactly 12.25.
    const qint64 hundredths = whole * 100 + (fraction < 10 ? fraction * 10 : fraction);
    return double(hundredths) / 100.0;
}

int funcKotsuKikan(qint64 a)
{
    if (a == 0)
        return 1;
    if (a >= 1 && a <= 4100)
        return 2;
    if (a >= 4101 && a <= 6500)
        return 3;
    if (a >= 6501 && a <= 11300)
        return 4;
    if (a >= 11301 && a <= 16100)
        return 5;
    if (a >= 16101 && a <= 20900)
        return 6;
    return 0;
}

bool funcSyainConv(const TOlderDatabase& kyuyo, const TOlderDatabase& nencho, const db::Database& target,
                   const TConvertContext& ctx)
{
    const TOlderRows e = kyuyo.read(
        kStaff, names({"部門コード", "社員コード", "社員名漢字", "社員名カナ", "〒", "住所１", "住所２", "電話番号", "役職名",
                       "市町村コード", "明細メモ個人", "予備", "性別", "生年", "生月", "生日", "入社年", "入社月", "入社日",
                       "退社年", "退社月", "退社日", "在職判定", "給与区分", "財務区分", "源泉徴収区分", "雇用保険徴収",
                       "健康保険徴収", "介護保険徴収", "厚生年金徴収", "厚生年金基金徴収", "健康保険料", "介護保険料",
                       "厚生年金保険料", "厚生年金基金保険料", "住民税初回", "住民税２回目以降", "端数調整残", "通勤費非課税",
                       "通勤費課税"}));
    const TOlderRows bands = kyuyo.read(QStringLiteral("社会保険料額テーブル"),
                                        names({"健康保険料", "厚生年金保険料一般", "厚生年金保険料基金", "等級健康保険",
                                               "等級厚生年金", "標準報酬月額"}));
    std::vector<Premium> premiums;
    for (int r = 0; r < bands.count(); ++r)
        premiums.push_back({bands.money(r, QStringLiteral("健康保険料")), bands.money(r, QStringLiteral("厚生年金保険料一般")),
                            bands.money(r, QStringLiteral("厚生年金保険料基金")),
                            int(bands.integer(r, QStringLiteral("等級健康保険"))),
                            int(bands.integer(r, QStringLiteral("等級厚生年金"))),
                            bands.integer(r, QStringLiteral("標準報酬月額"))});
    db::Transaction tx(target);
    db::Table syain(target, QStringLiteral("mSyain.DB"));
    db::Table counters(target, QStringLiteral("mReCount.db"));
    const db::TableDef def = target.tableDef(QStringLiteral("mSyain.DB"));
    // The employee row's places by field name, each found once for the
    // step (by the name's own text, which stays for the step); -1 for a
    // column the older set lacks.
    QHash<const char*, int> places;
    const auto placeOf = [&](const char* f) {
        auto it = places.constFind(f);
        if (it == places.cend()) {
            const QString field = QString::fromLatin1(f);
            it = places.insert(f, def.field(field) ? syain.fieldIndex(field) : -1);
        }
        return *it;
    };
    QByteArray jyuminTax[13];
    for (int m = 1; m <= 12; ++m)
        jyuminTax[m] = "JyuminTax" + QByteArray::number(m);
    // The step writes none of these tables.
    const TKeysByText bumonOf(target, QStringLiteral("mBumon"), QStringLiteral("BumonCD1"));
    const TKeysByText postOf(target, QStringLiteral("mPost"), QStringLiteral("PostNM"));
    const TKeysByText townOf(target, QStringLiteral("mSichou"), QStringLiteral("SichousonCode"));
    for (int r = 0; r < e.count(); ++r) {
        std::int32_t key = 0;
        if (!funcReCountDrawBlock(target, counters, QStringLiteral("SYAIN"), 1, key))
            continue;
        auto text = [&](const char* c) { return e.text(r, QString::fromUtf8(c)); };
        auto integer = [&](const char* c) { return e.integer(r, QString::fromUtf8(c)); };
        auto flag = [&](const char* c) { return e.boolean(r, QString::fromUtf8(c)); };
        auto money = [&](const char* c) { return e.money(r, QString::fromUtf8(c)); };
        syain.append();
        // Only the columns the older set has are written.
        auto set = [&](const char* f, const QVariant& v) {
            if (const int at = placeOf(f); at >= 0)
                syain.field(at).setValue(v);
        };
        set("SearchKey", key);
        set("InportCode", QString::number(key));
        set("SyainCD", funcSyainCode(text("部門コード"), text("社員コード")));
        set("GroupKbn", 0);
        set("SyainNM", text("社員名漢字"));
        set("SyainKN", text("社員名カナ"));
        set("Sex", flag("性別") ? 0 : 1);
        set("Yubin", text("〒"));
        set("Addr1", text("住所１"));
        set("Addr2", text("住所２"));
        set("Tel", text("電話番号"));
        if (const auto d = dateOf(integer("生年"), integer("生月"), integer("生日")))
            syain.field(QStringLiteral("BirthDay")).setAsDateTime(*d);
        set("Bumon", bumonOf(funcRightCode(text("部門コード"), 4)));
        set("Post", postOf(text("役職名")));
        if (const auto d = dateOf(integer("入社年"), integer("入社月"), integer("入社日")))
            syain.field(QStringLiteral("NyusyaDay")).setAsDateTime(*d);
        if (flag("在職判定")) {
            set("SyugyoKbn", 0);
        } else {
            set("SyugyoKbn", 1);
            if (const auto d = dateOf(integer("退社年"), integer("退社月"), integer("退社日")))
                syain.field(QStringLiteral("TaisyokuDay")).setAsDateTime(*d);
        }
        set("LastKyuyo", 0);
        set("LastSyoyo", 0);
        set("NonSyoyoFlg", false);
        const qint64 payType = integer("給与区分");
        set("SikyuKbn", payType - 1);
        const int jyugyoin = integer("財務区分") == 2 ? 0 : 2;
        set("JyugyoinKbn", jyugyoin);
        set("SyukouKbn", 0);
        set("PartFlg", false);
        set("ZensyokuFlg", false);
        set("ZenSyunyu", 0);
        set("ZenSyaho", 0);
        set("ZenSyotoku", 0);
        set("GensenKbn", integer("源泉徴収区分") - 1);
        const bool hasuu = ctx.hasuuAdjust && text("予備").trimmed() == QStringLiteral("1");
        set("HasuuChoseiKbn", hasuu);
        set("ZenkaiHasuu", hasuu ? money("端数調整残").toDouble() : 0.0);
        set("KyuyoMeisai", payType);
        set("SyoyoMeisai", 5);
        set("MeisaiMemo", text("明細メモ個人"));
        set("ZaimuDataFlg", false);
        set("KeisanKbn", 0);
        set("WorkDaysMonth", ctx.workDaysMonth);
        set("WorkTimeDay", ctx.workTimeDay);
        set("WorkTimeMonth", ctx.workTimeMonth);
        set("Town", townOf(funcRightCode(text("市町村コード"), 12)));
        set("JyuminTaxFlg", false);
        for (int m = 1; m <= 12; ++m)
            set(jyuminTax[m].constData(), 0);
        set("JyuminTaxPaid", 0);
        set("JyuminTax6", money("住民税初回").toDouble());
        set("JyuminTax7", money("住民税２回目以降").toDouble());
        set("KoyoFlg", jyugyoin != 0 && flag("雇用保険徴収"));
        set("MenjyoFlg", false);
        set("KoyoCompKbn", ctx.industry);
        set("RosaiFlg", false);
        set("MultiWorkFlg", false);
        set("FollowKyuyoFlg", false);
        const bool kenkoFlg = flag("健康保険徴収");
        const bool konenFlg = flag("厚生年金徴収");
        const bool kikinFlg = ctx.koukinJoin && flag("厚生年金基金徴収");
        const Currency kenko = money("健康保険料"), konen = money("厚生年金保険料");
        const Currency kikin = ctx.koukinJoin ? money("厚生年金基金保険料") : Currency();
        set("KenkoFlg", kenkoFlg);
        set("KenkoHoken", kenko.toDouble());
        set("KenkoHoken_Org", kenko.toDouble());
        set("KaigoFlg", flag("介護保険徴収"));
        set("KaigoHoken", money("介護保険料").toDouble());
        set("KaigoHoken_Org", money("介護保険料").toDouble());
        set("KonenFlg", konenFlg);
        set("KonenHoken", konen.toDouble());
        set("KonenHoken_Org", konen.toDouble());
        set("KikinFlg", kikinFlg);
        set("KikinHoken", kikin.toDouble());
        set("KikinHoken_Org", kikin.toDouble());
        for (const char* f : {"KenkoNO", "KenkoLevel_B", "KenkoLevel_A", "KonenLevel_B", "KonenLevel_A", "KikinLevel_B",
                              "KikinLevel_A", "KenkoHoken_B", "KenkoHoken_A", "KonenHoken_B", "KonenHoken_A",
                              "KikinHoken_B", "KikinHoken_A"})
            set(f, 0);
        // The grades of the band whose premium matches, by the first
        // insurance that applies; compared as amounts, never as text.
        const Premium* band = nullptr;
        auto find = [&](Currency Premium::*column, Currency amount) {
            for (const Premium& p : premiums)
                if (p.*column == amount)
                    return &p;
            return static_cast<const Premium*>(nullptr);
        };
        if (kenkoFlg) {
            if (kenko != Currency())
                band = find(&Premium::kenko, kenko);
        } else if (konenFlg) {
            if (konen != Currency())
                band = find(&Premium::konen, konen);
        } else if (kikinFlg) {
            band = find(&Premium::kikin, kikin);
        }
        if (band) {
            set("KenkoLevel_A", band->kenkoLevel);
            set("KenkoHoken_A", double(band->hyojun));
            set("KonenLevel_A", band->konenLevel != 0 ? band->konenLevel : 30);
            set("KonenHoken_A", band->konenLevel != 0 ? double(band->hyojun) : 620000.0);
        }
        set("HikazeiKotsuHi", money("通勤費非課税").toDouble());
        set("KazeiKotsuHi", money("通勤費課税").toDouble());
        syain.post();
    }
    // Previous employers from the year-end data.
    const TOlderRows y = nencho.read(QStringLiteral("年末調整個人テーブル"),
                                     names({"部門コード", "社員コード", "前職会社名", "前職総支給額", "前職社保控除額", "前職算出税額"}));
    for (int r = 0; r < y.count(); ++r) {
        const Currency a = y.money(r, QStringLiteral("前職総支給額")), b = y.money(r, QStringLiteral("前職社保控除額")),
                       c = y.money(r, QStringLiteral("前職算出税額"));
        if (a == Currency() && b == Currency() && c == Currency())
            continue;
        const QString code = funcSyainCode(y.text(r, QStringLiteral("部門コード")), y.text(r, QStringLiteral("社員コード")));
        if (!syain.locate(QStringLiteral("SyainCD"), {code}))
            continue;
        syain.edit();
        syain.field(QStringLiteral("ZensyokuFlg")).setAsBoolean(true);
        syain.field(QStringLiteral("ZenKaisyaNM")).setAsString(y.text(r, QStringLiteral("前職会社名")));
        syain.field(QStringLiteral("ZenSyunyu")).setAsFloat(a.toDouble());
        syain.field(QStringLiteral("ZenSyaho")).setAsFloat(b.toDouble());
        syain.field(QStringLiteral("ZenSyotoku")).setAsFloat(c.toDouble());
        syain.post();
    }
    tx.commit();
    return true;
}

bool funcYuukyuConv(const TOlderDatabase& kyuyo, const db::Database& target)
{
    const TOlderRows e = kyuyo.read(kStaff, names({"部門コード", "社員コード", "有給残日数整数", "有給残日数小数"}));
    db::Transaction tx(target);
    const TKeysByText employeeOf(target, QStringLiteral("mSyain"), QStringLiteral("SyainCD"));
    db::Table yukyu(target, QStringLiteral("tYukyu.DB"));
    for (int r = 0; r < e.count(); ++r) {
        const int key = employeeOf(funcSyainCode(e.text(r, QStringLiteral("部門コード")), e.text(r, QStringLiteral("社員コード"))));
        if (key == 0)
            continue;
        const double days = funcYukyuDays(e.integer(r, QStringLiteral("有給残日数整数")), e.integer(r, QStringLiteral("有給残日数小数")));
        yukyu.append();
        yukyu.field(QStringLiteral("Syain")).setAsInteger(key);
        yukyu.field(QStringLiteral("KonFuyo")).setAsFloat(days);
        yukyu.field(QStringLiteral("YukyuZan")).setAsFloat(days);
        yukyu.field(QStringLiteral("ZenFuyo")).setAsFloat(0);
        yukyu.field(QStringLiteral("ZenSyoka")).setAsFloat(0);
        yukyu.field(QStringLiteral("KonSyoka")).setAsFloat(0);
        yukyu.post();
    }
    tx.commit();
    return true;
}

bool funcTsuukinConv(const TOlderDatabase& kyuyo, const db::Database& target)
{
    QStringList cols = names({"部門コード", "社員コード", "通勤費非課税", "通勤費課税"});
    for (int m = 1; m <= 12; ++m)
        cols << QStringLiteral("通勤費支給%1").arg(m, 2, 10, QLatin1Char('0'));
    const TOlderRows e = kyuyo.read(kStaff, cols);
    db::Transaction tx(target);
    const TKeysByText employeeOf(target, QStringLiteral("mSyain"), QStringLiteral("SyainCD"));
    db::Table tukin(target, QStringLiteral("tSTukin.DB"));
    db::Table syain(target, QStringLiteral("mSyain.DB"));
    const db::TableDef syainDef = target.tableDef(QStringLiteral("mSyain.DB"));
    const db::TableDef tukinDef = target.tableDef(QStringLiteral("tSTukin.DB"));
    for (int r = 0; r < e.count(); ++r) {
        const Currency free = e.money(r, QStringLiteral("通勤費非課税")), taxed = e.money(r, QStringLiteral("通勤費課税"));
        if (free + taxed == Currency())
            continue;
        const int key = employeeOf(funcSyainCode(e.text(r, QStringLiteral("部門コード")), e.text(r, QStringLiteral("社員コード"))));
        if (key == 0 || !syain.locate(QStringLiteral("SearchKey"), {key}))
            continue;
        // The payment months: every month, every three or every six months
        // from the first flagged month in the first half of the year.
        auto paid = [&](int m) { return m <= 12 && e.boolean(r, QStringLiteral("通勤費支給%1").arg(m, 2, 10, QLatin1Char('0'))); };
        int first = 0;
        for (int m = 1; m <= 12 && !first; ++m)
            if (paid(m))
                first = m;
        std::optional<std::pair<int, int>> interval;  // StartMonth, SikyuKankaku
        if (first >= 1 && first <= 6) {
            if (paid(first + 1))
                interval = std::pair{0, 0};
            else if (paid(first + 3))
                interval = std::pair{first - 1, 1};
            else if (paid(first + 6))
                interval = std::pair{first - 1, 2};
        }
        tukin.append();
        tukin.field(QStringLiteral("Syain")).setAsInteger(key);
        tukin.field(QStringLiteral("RowID")).setAsInteger(1);
        tukin.field(QStringLiteral("KikanNM")).setAsString(QString());
        tukin.field(QStringLiteral("SikyuHouhou")).setAsInteger(0);
        tukin.field(QStringLiteral("TukinHi")).setAsFloat((free + taxed).toDouble());
        syain.edit();
        syain.field(QStringLiteral("KotsuKikan")).setAsInteger(funcKotsuKikan(free.raw() / 10000));
        if (interval) {
            // The older set keeps the interval with the employee; later
            // layouts with the commuting row.
            for (auto [table, def] : {std::pair{&syain, &syainDef}, std::pair{&tukin, &tukinDef}}) {
                if (def->field(QStringLiteral("StartMonth")))
                    table->field(QStringLiteral("StartMonth")).setAsInteger(interval->first);
                if (def->field(QStringLiteral("SikyuKankaku")))
                    table->field(QStringLiteral("SikyuKankaku")).setAsInteger(interval->second);
            }
        }
        tukin.post();
        syain.post();
    }
    tx.commit();
    return true;
}

}  // namespace wd::migrator

namespace wd::migrator {

namespace {

struct Transfer {
    bool used = false;
    int row = 0;
    int kind = 0;    // 0 salary, 1 bonus
    int method = 0;  // 0 whole, 1 fixed amount, 2 remainder
    int payment = 0; // 0 bank, 1 cash
    Currency amount;
    int branch = 0;
    int accountKind = 0;
    QString number, holder, kana;
};

}  // namespace

bool funcFurikomiConv(const TOlderDatabase& kyuyo, const db::Database& target, const TConvertContext& ctx)
{
    const TOlderRows e = kyuyo.read(
        QStringLiteral("社員マスターテーブル"),
        names({"部門コード", "社員コード", "社員名漢字", "個人給与振込区分１", "個人給与振込区分２", "個人給与現金支給区分",
               "個人賞与振込区分１", "個人賞与振込区分２", "個人賞与現金支給区分", "個人給与振込額１", "個人給与振込額２",
               "個人給与現金支給額", "個人賞与振込額１", "個人賞与振込額２", "個人賞与現金支給額", "銀行コード１", "支店コード１",
               "口座番号１", "口座名義１漢字", "口座名義１カナ", "銀行コード２", "支店コード２", "口座番号２", "口座名義２漢字",
               "口座名義２カナ", "口座種別普通１", "口座種別普通２"}));
    db::Transaction tx(target);
    const TKeysByText employeeOf(target, QStringLiteral("mSyain"), QStringLiteral("SyainCD"));
    db::Query branch(target, QStringLiteral("SELECT MKS.SearchKey FROM \"mKinyuuKikan.DB\" MKK, \"mKinyuuSiten.DB\" MKS "
                                            "WHERE MKK.SearchKey = MKS.KinyuuKey AND MKK.KinyuuCode = :KinyuuCode "
                                            "AND MKS.SitenCode = :SitenCode"));
    db::Table furi(target, QStringLiteral("tSFuri.DB"));
    for (int r = 0; r < e.count(); ++r) {
        auto text = [&](const QString& c) { return e.text(r, c); };
        const int key = employeeOf(funcSyainCode(text(QStringLiteral("部門コード")), text(QStringLiteral("社員コード"))));
        if (key == 0)
            continue;
        auto account = [&](int which, Transfer& t) {
            const QString n = which == 1 ? QStringLiteral("１") : QStringLiteral("２");
            branch.bind(QStringLiteral("KinyuuCode"), text(QStringLiteral("銀行コード") + n));
            branch.bind(QStringLiteral("SitenCode"), text(QStringLiteral("支店コード") + n));
            branch.open();
            t.branch = branch.eof() ? 0 : branch.field(0).asInteger();
            branch.close();
            t.accountKind = e.boolean(r, QStringLiteral("口座種別普通") + n) ? 0 : 1;
            t.number = text(QStringLiteral("口座番号") + n);
            t.holder = text(QStringLiteral("口座名義") + n + QStringLiteral("漢字"));
            t.kana = text(QStringLiteral("口座名義") + n + QStringLiteral("カナ"));
        };
        std::vector<Transfer> entries;
        for (int kind = 0; kind <= 1; ++kind) {
            const QString pay = kind == 0 ? QStringLiteral("給与") : QStringLiteral("賞与");
            if (ctx.kojinFurikomi) {
                const bool f1 = e.boolean(r, QStringLiteral("個人") + pay + QStringLiteral("振込区分１"));
                const bool f2 = e.boolean(r, QStringLiteral("個人") + pay + QStringLiteral("振込区分２"));
                const bool fc = e.boolean(r, QStringLiteral("個人") + pay + QStringLiteral("現金支給区分"));
                const int c = int(f1) + int(f2) + int(fc);
                int s = 1;
                int remainders = 0;
                auto place = [&](Transfer& t, Currency amount, bool othersFlagged) {
                    t.used = true;
                    t.kind = kind;
                    t.amount = amount;
                    if (amount != Currency()) {
                        t.method = 1;
                        t.row = s++;
                    } else if (othersFlagged) {
                        t.method = 2;
                        t.row = c;
                        ++remainders;
                    } else {
                        t.method = 0;
                        t.row = s++;
                    }
                };
                if (f1) {
                    Transfer t;
                    account(1, t);
                    place(t, e.money(r, QStringLiteral("個人") + pay + QStringLiteral("振込額１")), f2 || fc);
                    entries.push_back(t);
                }
                if (f2) {
                    Transfer t;
                    account(2, t);
                    place(t, e.money(r, QStringLiteral("個人") + pay + QStringLiteral("振込額２")), f1 || fc);
                    entries.push_back(t);
                }
                if (fc) {
                    Transfer t;
                    t.payment = 1;
                    t.accountKind = -1;
                    place(t, e.money(r, QStringLiteral("個人") + pay + QStringLiteral("現金支給額")), f1 || f2);
                    entries.push_back(t);
                }
                if (remainders > 1) {
                    funcMsgDlg(text(QStringLiteral("社員名漢字")) + QStringLiteral(" の") + pay +
                                   QStringLiteral("の振込先は二つが残額になっています。,『Tarnavel』 で修正後、データ変換を行って下さい。"),
                               MsgKind::Error);
                    return false;
                }
            } else {
                Transfer t;
                t.used = true;
                t.kind = kind;
                t.row = 1;
                if (kind == 0 ? ctx.kyuyoBank : ctx.syoyoBank) {
                    account(1, t);
                } else {
                    t.payment = 1;
                    t.accountKind = -1;
                }
                entries.push_back(t);
            }
        }
        for (const Transfer& t : entries) {
            furi.append();
            furi.field(QStringLiteral("Syain")).setAsInteger(key);
            furi.field(QStringLiteral("RowID")).setAsInteger(t.row);
            furi.field(QStringLiteral("SikyuKbn")).setAsInteger(t.kind);
            furi.field(QStringLiteral("Santeihouhou")).setAsInteger(t.method);
            furi.field(QStringLiteral("SikyuHouhou")).setAsInteger(t.payment);
            furi.field(QStringLiteral("FuriKin")).setAsFloat(t.amount.toDouble());
            furi.field(QStringLiteral("FuriRitu")).setAsInteger(0);
            furi.field(QStringLiteral("FuriMotoCD")).setAsInteger(ctx.payingBank ? 1 : 0);
            furi.field(QStringLiteral("FuriSakiCD")).setAsInteger(t.branch);
            furi.field(QStringLiteral("KouzaSyumoku")).setAsInteger(t.accountKind);
            furi.field(QStringLiteral("KouzaNO")).setAsString(t.number);
            furi.field(QStringLiteral("KouzaNM")).setAsString(t.holder);
            furi.field(QStringLiteral("KouzaKN")).setAsString(t.kana);
            furi.post();
        }
    }
    tx.commit();
    return true;
}

bool funcFuyouConv(const TOlderDatabase& nencho, const db::Database& target)
{
    const TOlderRows y = nencho.read(
        QStringLiteral("年末調整個人テーブル"),
        names({"部門コード", "社員コード", "配偶者区分", "夫あり", "未成年者", "乙欄", "その他障害者", "特別障害者", "老年者",
               "寡婦一般", "寡婦特別", "寡夫", "勤労学生", "災害者", "外国人", "一般扶養数", "特定扶養数", "老人扶養数",
               "老人同居親扶養数", "一般障害者数", "特別障害者数", "同居特別障害者数"}));
    db::Transaction tx(target);
    const TKeysByText employeeOf(target, QStringLiteral("mSyain"), QStringLiteral("SyainCD"));
    db::Table set(target, QStringLiteral("tFuyouSet.DB"));
    db::Table family(target, QStringLiteral("tFamily.DB"));
    for (int r = 0; r < y.count(); ++r) {
        auto integer = [&](const char* c) { return int(y.integer(r, QString::fromUtf8(c))); };
        auto flag = [&](const char* c) { return y.boolean(r, QString::fromUtf8(c)); };
        const int key = employeeOf(funcSyainCode(y.text(r, QStringLiteral("部門コード")), y.text(r, QStringLiteral("社員コード"))));
        if (key == 0)
            continue;
        const int specific = integer("特定扶養数"), elderly = integer("老人扶養数"), parents = integer("老人同居親扶養数");
        const int general = integer("一般扶養数") - (0 + specific + elderly);
        const int disabled = integer("一般障害者数"), coSpecial = integer("同居特別障害者数");
        const int special = integer("特別障害者数");
        const int spouse = integer("配偶者区分");
        set.append();
        set.field(QStringLiteral("Syain")).setAsInteger(key);
        set.field(QStringLiteral("HaiguKbn")).setAsBoolean(spouse != 0);
        set.field(QStringLiteral("KojoHaiguKbn")).setAsBoolean(spouse != 0);
        set.field(QStringLiteral("HusbandKbn")).setAsBoolean(flag("夫あり"));
        set.field(QStringLiteral("MiseinenKbn")).setAsBoolean(flag("未成年者"));
        set.field(QStringLiteral("OtuRanKbn")).setAsBoolean(flag("乙欄"));
        bool syogai = false;
        int syogaiKind = 0;
        if (flag("その他障害者"))
            syogai = true, syogaiKind = 0;
        if (flag("特別障害者"))
            syogai = true, syogaiKind = 1;
        set.field(QStringLiteral("SyogaiKbn")).setAsBoolean(syogai);
        set.field(QStringLiteral("Syogai")).setAsInteger(syogaiKind);
        set.field(QStringLiteral("RonenKbn")).setAsBoolean(flag("老年者"));
        bool kafu = false;
        int kafuKind = 0;
        if (flag("寡婦一般"))
            kafu = true, kafuKind = 0;
        if (flag("寡婦特別"))
            kafu = true, kafuKind = 1;
        if (flag("寡夫"))
            kafu = true, kafuKind = 0;
        set.field(QStringLiteral("KafuKbn")).setAsBoolean(kafu);
        set.field(QStringLiteral("Kafu")).setAsInteger(kafuKind);
        set.field(QStringLiteral("GakuseiKbn")).setAsBoolean(flag("勤労学生"));
        set.field(QStringLiteral("SaigaiKbn")).setAsBoolean(flag("災害者"));
        set.field(QStringLiteral("GaijinKbn")).setAsBoolean(flag("外国人"));
        const int counts[8] = {general, 0, specific, elderly, parents, disabled, special, coSpecial};
        set.field(QStringLiteral("Ippan")).setAsInteger(general);
        set.field(QStringLiteral("Nensyo")).setAsInteger(0);
        set.field(QStringLiteral("Tokutei")).setAsInteger(specific);
        set.field(QStringLiteral("Rojin")).setAsInteger(elderly);
        set.field(QStringLiteral("DokyoRosin")).setAsInteger(parents);
        set.field(QStringLiteral("IppanSyogai")).setAsInteger(disabled);
        set.field(QStringLiteral("TokuSyogai")).setAsInteger(special);
        set.field(QStringLiteral("DoTokuSyogai")).setAsInteger(coSpecial);
        int sum = 0;
        for (int c : counts)
            sum += c;
        set.field(QStringLiteral("SumNinzu")).setAsInteger(sum);
        set.post();

        // Placeholder family rows with the disability marks handed out in
        // the order the rows are written.
        int leftCo = coSpecial, leftSpecial = special - coSpecial, leftDisabled = disabled;
        auto marks = [&](int& dokyo, int& kind) {
            if (leftCo > 0) {
                --leftCo;
                dokyo = 0, kind = 1;
            } else if (leftSpecial > 0) {
                --leftSpecial;
                dokyo = 1, kind = 1;
            } else if (leftDisabled > 0) {
                --leftDisabled;
                dokyo = 0, kind = 0;
            } else {
                dokyo = 0, kind = 2;
            }
        };
        auto add = [&](int group, int rowId, std::optional<int> fuyo) {
            int dokyo = 0, kind = 2;
            marks(dokyo, kind);
            family.append();
            family.field(QStringLiteral("Syain")).setAsInteger(key);
            family.field(QStringLiteral("GroupKbn")).setAsInteger(group);
            family.field(QStringLiteral("RowID")).setAsInteger(rowId);
            if (fuyo)
                family.field(QStringLiteral("FuyoKbn")).setAsInteger(*fuyo);
            family.field(QStringLiteral("DokyoKbn")).setAsInteger(dokyo);
            family.field(QStringLiteral("SyogaiKbn")).setAsInteger(kind);
            family.post();
        };
        if (spouse != 0)
            add(0, 1, spouse == 1 ? std::optional<int>(0) : spouse == 2 ? std::optional<int>(3) : std::nullopt);
        int rowId = 0;
        for (int i = 0; i < general; ++i)
            add(1, ++rowId, 0);
        for (int i = 0; i < specific; ++i)
            add(1, ++rowId, 2);
        for (int i = 0; i < elderly; ++i)
            add(1, ++rowId, i < parents ? 4 : 3);
    }
    tx.commit();
    return true;
}

}  // namespace wd::migrator

namespace wd::migrator {

bool funcNenchoMeisaiConv(const TOlderDatabase& nencho, const db::Database& target)
{
    QStringList cols = names({"部門コード", "社員コード"});
    for (int n = 1; n <= 16; ++n)
        for (const char* c : {"総支給額", "社保控除額", "算出税額", "扶養人数"})
            cols << QString::fromUtf8(c) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    const TOlderRows y = nencho.read(QStringLiteral("年末調整明細テーブル"), cols);
    db::Transaction tx(target);
    const TKeysByText employeeOf(target, QStringLiteral("mSyain"), QStringLiteral("SyainCD"));
    db::Table meisai(target, QStringLiteral("tNenchoMeisai.DB"));
    for (int r = 0; r < y.count(); ++r) {
        const int key = employeeOf(funcSyainCode(y.text(r, QStringLiteral("部門コード")), y.text(r, QStringLiteral("社員コード"))));
        if (key == 0)
            continue;
        for (int n = 1; n <= 16; ++n) {
            const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            const Currency total = y.money(r, QStringLiteral("総支給額") + nn);
            if (total == Currency())
                continue;
            meisai.append();
            meisai.field(QStringLiteral("Syain")).setAsInteger(key);
            meisai.field(QStringLiteral("SikyuKbn")).setAsInteger(n <= 12 ? 0 : 1);
            meisai.field(QStringLiteral("SikyuKai")).setAsInteger(n <= 12 ? n : n - 12);
            meisai.field(QStringLiteral("InputKbn")).setAsInteger(1);
            meisai.field(QStringLiteral("KazeiSikyu")).setAsFloat(total.toDouble());
            meisai.field(QStringLiteral("SyahoKoujyo")).setAsFloat(y.money(r, QStringLiteral("社保控除額") + nn).toDouble());
            meisai.field(QStringLiteral("FuyouSu")).setAsInteger(int(y.integer(r, QStringLiteral("扶養人数") + nn)));
            meisai.field(QStringLiteral("CalcZeigaku")).setAsFloat(y.money(r, QStringLiteral("算出税額") + nn).toDouble());
            meisai.field(QStringLiteral("Genzei")).setAsFloat(0);
            meisai.post();
        }
    }
    tx.commit();
    return true;
}

}  // namespace wd::migrator
