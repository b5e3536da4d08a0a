/*
 * Builds two printed lists of employees into MyReport, a sheet of personal data and a table of
 * individual unit prices, and runs the dialog that chooses between them. Both builders read their
 * rows first, lay out the fixed bands and then hang handlers on the report that fill in the
 * changing text while it prints. Those handlers point into run objects held at file level, so the
 * data outlives the builder. For the sheet, PageItems turns a row and the lookup names into
 * positioned texts, and the detail handler makes labels of them.
 */
#include "masters/ui/SyainPrints.h"

#include "engine/PayRules.h"
#include "engine/uMeisai.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintSyain.h"
#include "masters/SyainList.h"
#include "masters/SyainTanka.h"
#include "masters/SyainTukin.h"
#include "masters/ui/ListParts.h"
#include "platform/db/Query.h"
#include "platform/report/report.h"

#include <QHash>
#include <QLocale>

#include <cmath>
#include <memory>

namespace wd::masters {

namespace {

const QString kCaption = QString::fromUtf8(kSyainCaption);
constexpr double kWidth = 268;

// A text to be placed on the detail band. The meaning of left follows align: with 0 the text
// starts there, with 1 it ends there and with 2 it is centred on it.
struct Item {
    double left, top;
    QString text;
    int align = 0;  // 0 left, 1 right, 2 centred
    int style = 0;
};

QString amount(double v)
{
    // Rounds to whole yen, halves away from zero, and groups the digits in the English way
    // whatever the system's locale: 1234.5 gives 1,235円. Zero gives 0円, so a value that should
    // stay blank has to be left out by the caller.
    return QLocale(QLocale::English).toString(qlonglong(std::llround(v))) + QStringLiteral("円");
}

QString dateText(TDateTime d)
{
    // A date of 0 or below gives an empty text, which PageItems::add then drops.
    return d > 0 ? funcListDateText(d) : QString();
}

// What the list shows behind the codes.
struct Lookups {
    QHash<int, QStringList> bumon;  // BumonNM1-4
    QHash<int, QString> post, town, kyuyoLayout, syoyoLayout, pref, syugyo, jyugyoin, syukou, gensen, kotsu;
    // The limits are keyed like kotsu and filled together with it, so a kind has both a name and a
    // limit or neither.
    QHash<int, double> hikazei;
    QHash<int, QString> source;  // transfer-source accounts
};

// Reads a query of two columns into a map from key to name. A database error ends the reading and
// returns what was read so far, and a repeated key keeps its last name.
QHash<int, QString> pairs(const db::Database& db, const QString& sql)
{
    QHash<int, QString> out;
    try {
        db::Query q(db, sql);
        for (q.open(); !q.eof(); q.next())
            out.insert(q.field(0).asInteger(), q.field(1).asString());
    } catch (const db::DbError&) {
        // A code table that is not installed names nothing.
    }
    return out;
}

// Collects the names once per print run, from the company's tables and from the code tables under
// kAliasKubun. The department and transfer-source queries are not guarded, so an error there stops
// the list, while a table read through pairs only loses its names.
Lookups readLookups(const db::Database& company)
{
    Lookups l;
    const db::Database kubun(QString::fromLatin1(kAliasKubun));
    db::Query b(company, QStringLiteral("SELECT SearchKey, BumonNM1, BumonNM2, BumonNM3, BumonNM4 FROM mBumon"));
    for (b.open(); !b.eof(); b.next())
        l.bumon.insert(b.field(0).asInteger(),
                       {b.field(1).asString(), b.field(2).asString(), b.field(3).asString(), b.field(4).asString()});
    l.post = pairs(company, QStringLiteral("SELECT SearchKey, PostNM FROM mPost"));
    l.town = pairs(company, QStringLiteral("SELECT SearchKey, SichousonMei FROM mSichou"));
    l.kyuyoLayout = pairs(company, QStringLiteral("SELECT SearchKey, GroupNM FROM tMeisaiDesign WHERE Sikyukbn = 0"));
    l.syoyoLayout = pairs(company, QStringLiteral("SELECT SearchKey, GroupNM FROM tMeisaiDesign WHERE Sikyukbn = 1"));
    l.pref = pairs(company, QStringLiteral("SELECT SearchKey, KenMei FROM tHoken"));
    l.syugyo = pairs(kubun, QStringLiteral("SELECT ID, NAME FROM rSyugyo"));
    l.jyugyoin = pairs(kubun, QStringLiteral("SELECT ID, NAME FROM rJyugyoin"));
    l.syukou = pairs(kubun, QStringLiteral("SELECT ID, NAME FROM tSyukou"));
    l.gensen = pairs(kubun, QStringLiteral("SELECT ID, NAME FROM rGensen"));
    // The commuting kinds and limits of the edition the payslips of the
    // month in process are calculated by.
    try {
        // If the rules for that month cannot be read, both maps stay empty and the sheet prints
        // the two commuting captions without values.
        for (const TKotsuRow& k : funcKotsuRows(kubun, funcTukinPayDate(KaisyaDef))) {
            l.kotsu.insert(k.id, k.name);
            l.hikazei.insert(k.id, double(k.hikazei));
        }
    } catch (const engine::PayRuleError&) {
    } catch (const db::DbError&) {
    }
    // The inner joins leave out an account whose branch or bank is not found; its place on the
    // sheet is then blank. The others read as bank, colon, branch.
    db::Query s(company, QStringLiteral("SELECT F.SearchKey, K.KinyuuRyaku, S.SitenRyaku FROM tFuriGinkou F "
                                        "JOIN mKinyuuSiten S ON F.KikanNo = S.SearchKey "
                                        "JOIN mKinyuuKikan K ON S.KinyuuKey = K.SearchKey"));
    for (s.open(); !s.eof(); s.next())
        l.source.insert(s.field(0).asInteger(), s.field(1).asString() + QLatin1Char(':') + s.field(2).asString());
    return l;
}

// The items of one employee's page: captions and values, rebuilt for each
// employee so that nothing of the one before remains.
class PageItems {
public:
    // Row, lookups and options are kept by reference and must outlive the object; the detail
    // handler builds and uses it within a single call.
    PageItems(const RowValues& r, const Lookups& l, const TSyainPrnOptions& o, const db::Database& company)
        : r_(r), l_(l), o_(o), company_(company)
    {
    }

    std::vector<Item> build()
    {
        // The order of the three columns does not matter, since each item carries its own
        // position.
        left();
        middle();
        right();
        return std::move(items_);
    }

private:
    void add(double left, double top, const QString& text, int align = 0, int style = 0)
    {
        // Empty texts are dropped here, so a method may pass an empty value for whatever does not
        // apply; the caption beside it is a separate item and still prints.
        if (!text.isEmpty())
            items_.push_back({left, top, text, align, style});
    }
    void heading(double left, double top, const QString& text) { add(left, top, text, 0, fsBold); }
    QString s(const char* f) const { return r_.s(QString::fromLatin1(f)); }
    int i(const char* f) const { return r_.i(QString::fromLatin1(f)); }
    bool b(const char* f) const { return r_.b(QString::fromLatin1(f)); }
    // Dates are read through this too, as day numbers. A value that cannot be converted gives 0,
    // which dateText prints as nothing.
    double d(const char* f) const { return r_.value(QString::fromLatin1(f)).toDouble(); }
    static QString flag(bool on, const char* yes, const char* no) { return QString::fromUtf8(on ? yes : no); }

    // The left column: captions at 3, values at 30, rows 3 apart. A second line of a long value is
    // added at 30 without a caption. The tops are fixed, so a blank value leaves a gap and nothing
    // moves up.
    void left()
    {
        const auto row = [&](double top, const char* caption, const QString& value) {
            add(3, top, QString::fromUtf8(caption));
            add(30, top, value);
        };
        heading(0, 0, QStringLiteral("【個人情報】"));
        row(4, "取込コード", s("InportCode"));
        row(7, "社員コード", s("SyainCD"));
        row(10, "社員名", s("SyainNM"));
        row(13, "社員名(カナ)", s("SyainKN"));
        row(16, "性別", flag(i("Sex") == 0, "男", "女"));
        row(19, "生年月日", dateText(d("BirthDay")));
        row(22, "年齢", funcNenreiText(d("BirthDay"), o_.kijunDate));
        row(25, "郵便番号", s("Yubin"));
        row(28, "住所", s("Addr1"));
        add(30, 31, s("Addr2"));
        row(34, "電話番号", s("Tel"));
        row(37, "メールアドレス", s("MailAddress"));
        // The password itself is never printed.
        row(40, "パスワード", s("Password1").isEmpty() ? QString() : QStringLiteral("**************"));
        heading(0, 44, QStringLiteral("【基本】"));
        // An unknown department gives an empty list, and value() on that gives empty texts, so the
        // four lines stay blank without a test.
        const QStringList bumon = l_.bumon.value(i("Bumon"));
        row(48, "所属部門", bumon.value(0));
        for (int n = 1; n < 4; ++n)
            add(30, 48 + 3 * n, bumon.value(n));
        row(60, "役職名", l_.post.value(i("Post")));
        row(63, "入社年月日", dateText(d("NyusyaDay")));
        // Service is measured with nextPay, while the age above is taken at kijunDate. Without a
        // joining date the calculation is skipped and both numbers stay 0.
        int years = 0, months = 0;
        if (d("NyusyaDay") > 0)
            procKinzokuKikan(o_.nextPay, years, months, d("NyusyaDay"));
        row(66, "在籍年数", funcKinzokuText(years, months));
        // Without this flag the rows below print their captions only, even if the record still
        // holds amounts or an address from an earlier entry.
        const bool zen = b("ZensyokuFlg");
        row(69, "前職情報の有無", flag(zen, "あり", "なし"));
        add(1, 73, QStringLiteral("<前職情報>"));
        row(77, "前職会社名", zen ? s("ZenKaisyaNM") : QString());
        row(80, "前職収入金額", zen ? amount(d("ZenSyunyu")) : QString());
        row(83, "前職社会保険料", zen ? amount(d("ZenSyaho")) : QString());
        row(86, "前職所得税", zen ? amount(d("ZenSyotoku")) : QString());
        row(89, "前職会社住所", zen ? funcMidByte(s("ZenAddress"), 1, 40) : QString());
        add(30, 92, zen ? funcMidByte(s("ZenAddress"), 41, 80) : QString());
        row(95, "前職退職年月日", zen ? dateText(d("ZenTaisyoku")) : QString());
        const int status = i("SyugyoKbn");
        // The two status tests run only for a code found in the table; if the table could not be
        // read, neither date row is printed.
        const bool known = l_.syugyo.contains(status);
        row(99, "就業区分", l_.syugyo.value(status));
        if (known && funcIsTaisyoku(status)) {
            // TaisyokuDay serves two statuses: it prints as the leaving date here and as the start
            // of leave in the other branch, where KyusyokuEDay gives the end.
            row(102, "退職年月日", dateText(d("TaisyokuDay")));
        } else if (known && funcIsKyusyoku(status)) {
            row(102, "休職開始年月日", dateText(d("TaisyokuDay")));
            row(105, "休職終了年月日", dateText(d("KyusyokuEDay")));
        }
        static const char* const systems[4] = {"月給制", "日給月給制", "日給制", "時間給制"};
        // The range is tested before the code indexes the four names; a code outside 0 to 3 prints
        // blank.
        row(108, "支給形態", i("SikyuKbn") >= 0 && i("SikyuKbn") < 4 ? QString::fromUtf8(systems[i("SikyuKbn")]) : QString());
        row(111, "賞与支給区分", flag(b("NonSyoyoFlg"), "賞与なし", "賞与あり"));
        row(114, "従業員区分", l_.jyugyoin.value(i("JyugyoinKbn")));
        // JyugyoinKbn 0 leaves this value blank, and middle() blanks the labour insurance values
        // by the same test.
        row(117, "パート区分", i("JyugyoinKbn") != 0 ? flag(b("PartFlg"), "対象", "対象外") : QString());
        row(120, "出向労働者区分", l_.syukou.value(i("SyukouKbn")));
        row(123, "源泉徴収区分", l_.gensen.value(i("GensenKbn")));
        row(126, "給与明細書", l_.kyuyoLayout.value(i("KyuyoMeisai")));
        // The layout key may still be set for someone without a bonus, so the flag decides whether
        // its name is shown.
        row(129, "賞与明細書", b("NonSyoyoFlg") ? QString() : l_.syoyoLayout.value(i("SyoyoMeisai")));
        row(132, "端数調整", flag(b("HasuuChoseiKbn"), "する", "しない"));
        row(135, "前回端数", amount(d("ZenkaiHasuu")));
        row(138, "計算時固定項目扱い", flag(i("KeisanKbn") != 0, "明細金額を使用", "固定単価金額を使用"));
        row(141, "就業日数（１ヶ月）", report::formatMask(d("WorkDaysMonth"), QStringLiteral("###.00日")));
        row(144, "就業時間（１日）", report::formatMask(d("WorkTimeDay"), QStringLiteral("###.00時間")));
        row(147, "就業時間（１ヶ月）", report::formatMask(d("WorkTimeMonth"), QStringLiteral("###.00時間")));
        row(150, "昇給月", report::formatMask(i("SyoukyuMM"), QStringLiteral("#0月")));
        row(153, "明細メモ", funcMidByte(s("MeisaiMemo"), 1, 35));
        add(30, 156, funcMidByte(s("MeisaiMemo"), 36, 70));
    }

    // The middle column: captions at 85 and values at 112. Resident tax and labour insurance are
    // printed at every level, the social insurance blocks only from level 3.
    void middle()
    {
        const auto row = [&](double top, const char* caption, const QString& value) {
            add(85, top, QString::fromUtf8(caption));
            add(112, top, value);
        };
        heading(82, 0, QStringLiteral("【住民税】"));
        row(4, "納付先", l_.town.value(i("Town")));
        row(7, "受給者番号", s("KojinNo"));
        row(10, "徴収区分", flag(i("ChosyuKbn") == 0, "特別徴収", "普通徴収"));
        if (i("ChosyuKbn") == 0) {
            const bool monthly = b("JyuminTaxFlg");
            // Builds the field name for month m. The temporary bytes live until d returns, which
            // is as long as the pointer is needed.
            const auto tax = [&](int m) { return d(QStringLiteral("JyuminTax%1").arg(m).toLatin1().constData()); };
            // The year's tax is summed here, not read from the record. With monthly amounts it is
            // the sum of the twelve fields; otherwise only fields 6 and 7 count, the first payment
            // and the one repeated eleven times: 10,500 and 10,000 give 10,500 + 110,000 =
            // 120,500.
            double year = 0;
            for (int m = 1; m <= 12; ++m)
                year += tax(m);
            if (!monthly)
                year = tax(6) + 11 * tax(7);
            add(83, 14, QStringLiteral("<特別徴収税額>"));
            add(115.5, 14, QStringLiteral("年税額"), 1);
            add(131.5, 14, amount(year), 1);
            row(18, "住民税月別設定区分", flag(monthly, "月別設定する", "月別設定しない"));
            if (monthly) {
                for (int n = 0; n < 6; ++n) {
                    const int first = (6 + 2 * n - 1) % 12 + 1;
                    const int second = first % 12 + 1;
                    const double top = 22 + 3 * n;
                    add(89.5, top, QStringLiteral("%1月").arg(first), 1);
                    add(106.5, top, amount(tax(first)), 1);
                    add(115.5, top, QStringLiteral("%1月").arg(second), 1);
                    add(131.5, top, amount(tax(second)), 1);
                }
            } else {
                row(22, "初回", amount(tax(6)));
                row(25, "2回目以降", amount(tax(7)));
            }
        }
        heading(82, 42, QStringLiteral("【労働保険】"));
        add(83, 46, QStringLiteral("<雇用保険>"));
        const bool employee = i("JyugyoinKbn") != 0;
        const bool koyo = b("KoyoFlg");
        row(49, "被保険者区分", employee ? flag(koyo, "加入", "未加入") : QString());
        static const char* const kinds[3] = {"一般事業所", "農林水産業", "建設業"};
        // From here the employment insurance values need both conditions: JyugyoinKbn other than 0
        // and the insured flag. Fields filled in earlier do not show through once either is off.
        row(52, "免除対象高齢者", employee && koyo ? flag(b("MenjyoFlg"), "対象", "対象外") : QString());
        row(55, "保険料計算区分",
            employee && koyo && i("KoyoCompKbn") >= 0 && i("KoyoCompKbn") < 3 ? QString::fromUtf8(kinds[i("KoyoCompKbn")])
                                                                               : QString());
        row(58, "保険者番号", employee && koyo ? s("KoyoNO") : QString());
        row(61, "資格取得日", employee && koyo ? dateText(d("KoyoGetDay")) : QString());
        add(83, 65, QStringLiteral("<労災保険>"));
        row(68, "対象者区分", employee ? flag(b("RosaiFlg"), "対象", "対象外") : QString());
        // Below level 3 the column ends here. right() makes the same test for its first block, so
        // the two have to be changed together.
        if (o_.level < 3)
            return;
        heading(82, 72, QStringLiteral("【社会保険】"));
        row(76, "複数事業所勤務", flag(b("MultiWorkFlg"), "対象", "対象外"));
        // FollowKyuyoFlg counts only together with MultiWorkFlg; alone it prints nothing.
        row(79, "従たる給与", b("MultiWorkFlg") && b("FollowKyuyoFlg") ? QStringLiteral("対象") : QString());
        row(82, "報酬月額", amount(d("Housyu")));
        row(85, "従前の改定月", jyuzen());
        add(83, 89, QStringLiteral("<健康保険>"));
        const bool kenko = b("KenkoFlg");
        row(92, "被保険者区分", flag(kenko, "加入", "未加入"));
        row(95, "等級", kenko ? QString::number(i("KenkoLevel_A")) : QString());
        row(98, "標準報酬月額", kenko ? amount(d("KenkoHoken_A")) : QString());
        // With another HokenryoKind even the caption is left out, unlike the rows around it, which
        // keep theirs. With kind 0 the value also needs the insured flag and a prefecture found in
        // the lookup.
        if (KaisyaDef.HokenryoKind == 0)
            row(101, "都道府県", kenko && l_.pref.contains(i("Todohuken"))
                                     ? l_.pref.value(i("Todohuken")) + QStringLiteral("の率を使用")
                                     : QString());
        row(104, "健保証番号", kenko ? QString::number(i("KenkoNO")) : QString());
        row(107, "取得日", kenko ? dateText(d("KenkoGetDay")) : QString());
        row(110, "保険料（基本）", kenko ? amount(d("KenkoHoken")) : QString());
        row(113, "保険料（特定）", kenko ? amount(d("KenkoHokenT")) : QString());
        // Not a field of its own but the sum of the two premiums printed above it.
        row(116, "一般保険料", kenko ? amount(d("KenkoHoken") + d("KenkoHokenT")) : QString());
        add(83, 120, QStringLiteral("[介護保険]"));
        row(123, "保険料徴収区分", kenko ? flag(b("KaigoFlg"), "加入", "未加入") : QString());
        // Needs the health insurance flag as well as its own, so a leftover care flag prints no
        // premium.
        row(126, "保険料", kenko && b("KaigoFlg") ? amount(d("KaigoHoken")) : QString());
        add(83, 130, QStringLiteral("<厚生年金>"));
        const bool konen = b("KonenFlg");
        row(133, "被保険者区分", flag(konen, "加入", "未加入"));
        row(136, "等級", konen ? QString::number(i("KonenLevel_A")) : QString());
        row(139, "標準報酬", konen ? amount(d("KonenHoken_A")) : QString());
        row(142, "基礎年金番号", konen ? s("KonenNO1") + QStringLiteral(" - ") + s("KonenNO2") : QString());
        row(145, "取得日", konen ? dateText(d("KonenGetDay")) : QString());
        row(148, "保険料", konen ? amount(d("KonenHoken")) : QString());
        add(83, 152, QStringLiteral("<厚生年金基金>"));
        const bool kikin = b("KikinFlg");
        row(155, "基金加入員区分", flag(kikin, "加入", "未加入"));
        row(158, "加入員番号", kikin ? s("KikinNO") : QString());
        row(161, "取得日", kikin ? dateText(d("KikinGetDay")) : QString());
        row(164, "掛け金", kikin ? amount(d("KikinHoken")) : QString());
    }

    // The month as text: empty when nothing is set, the bare numbers for a half-set pair or when
    // GengoKubun is 1, else the era year. The range test has to stay ahead of encodeDate and
    // funcLastDay, which are given a year above 0 and a month from 1 to 12.
    QString jyuzen() const
    {
        const int y = i("JyuzenY"), m = i("JyuzenM");
        if (y == 0 && m == 0)
            return {};
        // A half-set pair prints what it holds.
        if (y <= 0 || m < 1 || m > 12)
            return QString::asprintf("%d 年 %d 月", y, m);
        if (KaisyaDef.GengoKubun == 1)
            return QString::asprintf("%d 年 %d 月", y, m);
        // The last day of the month decides the era, so a month in which the era changes counts to
        // the new one: January 1989 is taken at the 31st and falls in Heisei, which began on the
        // 8th.
        const TDateTime last = encodeDate(y, m, funcLastDay(y, m));
        return funcGenDtToGengo(kCaption, 1, last) + QString::asprintf(" 年 %d 月", m);
    }

    // The right column: captions at 148 and values at 173, with some wider captions and the tables
    // placed by hand. Captions are passed as QString here because some are put together at run
    // time.
    void right()
    {
        const auto row = [&](double top, const QString& caption, const QString& value) {
            add(148, top, caption);
            add(173, top, value);
        };
        // Below level 3 the block stays empty; the headings from 47 down have fixed places and do
        // not move up.
        if (o_.level >= 3) {
            heading(145, 0, QStringLiteral("【年末調整】"));
            // Codes 1 to 4 share one wording, so the array repeats it to let the code serve as
            // index. A code outside 0 to 6 prints blank.
            static const char* const methods[7] = {"給与年調", "賞与年調", "賞与年調", "賞与年調",
                                                   "賞与年調", "単独年調", "年調しない"};
            const int n = i("NenchoSyori");
            row(4, QStringLiteral("年調処理方法"), n >= 0 && n <= 6 ? QString::fromUtf8(methods[n]) : QString());
            static const char* const overs[4] = {"繰り越さない", "超過・不足ともに繰り越す", "超過のみ繰り越す",
                                                 "不足のみ繰り越す"};
            const int o = i("KabusokuOverKbn");
            row(7, QStringLiteral("繰越区分"), o >= 0 && o <= 3 ? QString::fromUtf8(overs[o]) : QString());
            add(148, 10, QStringLiteral("繰越超過税額を一括で支払う"));
            add(188, 10, flag(b("KabusokuAllClear"), "はい", "いいえ"));
            const bool salary = i("KabusokuSikyuKbn") == 0;
            // Caption and unit follow the same flag, so ClearMonth 7 reads as a month under the
            // salary caption and as a count under the bonus one. A single digit is padded with a
            // blank.
            row(13, salary ? QStringLiteral("給与支払月") : QStringLiteral("賞与支払回"),
                QString::asprintf(salary ? "%2d月" : "%2d回", i("ClearMonth")));
            row(16, QStringLiteral("前年繰越税額"), amount(d("KabusokuOverKinPrn")));
            row(19, QStringLiteral("前年繰越税額残"), amount(d("KabusokuOverKin")));
            // The empty first entry lets codes 1 to 4 index the array directly; 0 is kept out by
            // the test below.
            static const char* const kinds[5] = {"", "租税特別措置法第41条第1項、第3項に規定する",
                                                 "租税特別措置法第41条第5項に規定する",
                                                 "租税特別措置法第41条の3の2第1項又は第4項の規定する",
                                                 "被災者等に係る臨時特例の適用"};
            // Two loans, 12 apart, with tops at 22 and 34. The numbered fields end in 1 and 2, but
            // the first date is plain RSDate, which is why the dates are chosen by k and not built
            // from idx.
            for (int k = 0; k < 2; ++k) {
                const double top = 22 + 12 * k;
                const QString n1 = k == 0 ? QStringLiteral("（１）") : QStringLiteral("（２）");
                const QString idx = QString::number(k + 1);
                row(top, QStringLiteral("居住開始年月日") + n1,
                    dateText(d(k == 0 ? "RSDate" : "RSDate2")));
                row(top + 3, QStringLiteral("借入金等の額　") + n1,
                    amount(r_.value(QStringLiteral("JyutakuKariire") + idx).toDouble()));
                row(top + 6, QStringLiteral("借入金等残高　") + n1,
                    amount(r_.value(QStringLiteral("JyutakuKariireZan") + idx).toDouble()));
                const int kind = r_.i(QStringLiteral("JyutakuKariireKbn") + idx);
                row(top + 9, QStringLiteral("特別控除区分　") + n1,
                    kind >= 1 && kind <= 4 ? QString::fromUtf8(kinds[kind]) : QString());
                add(238, top + 9, QStringLiteral("特定取得") + n1);
                add(256, top + 9, flag(r_.b(QStringLiteral("JyutakuTokutei") + idx), "該当", "非該当"));
            }
            add(238, 22, QStringLiteral("適用数"));
            add(256, 22, QString::number(i("JyutakuKoujyoCnt")));
        }
        heading(145, 47, QStringLiteral("【交通費】"));
        row(51, QStringLiteral("交通機関"), l_.kotsu.value(i("KotsuKikan")));
        // Tests for the key and not for the amount, so a known kind with a limit of 0 prints 0円
        // while an unknown one stays blank.
        row(54, QStringLiteral("非課税限度額"),
            l_.hikazei.contains(i("KotsuKikan")) ? amount(l_.hikazei.value(i("KotsuKikan"))) : QString());
        commuting();
        heading(145, 79, QStringLiteral("【振込先給与】"));
        heading(145, 114, QStringLiteral("【振込先賞与】"));
        transfers();
    }

    // Lists the employee's commuting routes. The query runs while the page is being built, once
    // for each employee printed.
    void commuting()
    {
        add(154.5, 59, QStringLiteral("交通機関名"));
        add(176, 59, QStringLiteral("支給間隔"));
        add(189, 59, QStringLiteral("支給開始月"));
        add(207.5, 59, QStringLiteral("支給額"));
        db::Query q(company_, QStringLiteral("SELECT KikanNM, SikyuKankaku, StartMonth, TukinHi FROM tSTukin "
                                             "WHERE Syain = :K ORDER BY Syain, RowID"));
        q.bind(QStringLiteral("K"), i("SearchKey"));
        static const char* const intervals[4] = {"1ヶ月", "3ヶ月", "6ヶ月", "1日"};
        int n = 0;
        // At most five rows, because the frame drawn in procSyainPrn has room for no more: a strip
        // of 3.4 and five rows of 3 make 18.4 of its 18.5. Further routes are left out without a
        // sign.
        for (q.open(); !q.eof() && n < 5; q.next(), ++n) {
            const double top = 62 + 3 * n;
            add(148, top, q.field(0).asString());
            const int k = q.field(1).asInteger();
            add(178, top, k >= 0 && k < 4 ? QString::fromUtf8(intervals[k]) : QString());
            // Only the intervals of three and six months have a starting month. It is stored from
            // 0, so 3 prints as 4月.
            if (k == 1 || k == 2)
                add(193, top, QStringLiteral("%1月").arg(q.field(2).asInteger() + 1));
            add(219, top, amount(q.field(3).asCurrency()), 1);
        }
    }

    // Fills the two transfer tables, salary at 88 and bonus at 123, from a single query sorted by
    // payment kind. The left joins keep a transfer whose bank or branch is not found, so its
    // method and amount still print.
    void transfers()
    {
        db::Query q(company_, QStringLiteral("SELECT F.SikyuKbn, F.Santeihouhou, F.SikyuHouhou, F.FuriKin, F.FuriRitu, "
                                             "F.FuriMotoCD, F.KouzaSyumoku, F.KouzaNO, F.KouzaNM, F.KouzaKN, "
                                             "S.SitenRyaku, K.KinyuuRyaku FROM tSFuri F "
                                             "LEFT JOIN mKinyuuSiten S ON F.FuriSakiCD = S.SearchKey "
                                             "LEFT JOIN mKinyuuKikan K ON S.KinyuuKey = K.SearchKey "
                                             "WHERE F.Syain = :K ORDER BY F.Syain, F.SikyuKbn, F.RowID"));
        q.bind(QStringLiteral("K"), i("SearchKey"));
        // The headings are printed for both tables, whether or not the employee has rows in them.
        for (double base : {88.0, 123.0}) {
            add(148, base, QStringLiteral("支給方法"));
            add(160, base, QStringLiteral("振込区分"));
            add(193, base, QStringLiteral("振込先金融機関"));
            add(217, base, QStringLiteral("預金種別"));
            add(229, base, QStringLiteral("口座番号"));
            add(247, base, QStringLiteral("振込先名義"));
            add(193, base + 3, QStringLiteral("振込元金融機関"));
            add(244, base + 3, QStringLiteral("振込先名義(カナ)"));
        }
        int counts[2] = {0, 0};
        for (q.open(); !q.eof(); q.next()) {
            // Any kind other than 0 goes to the bonus table. counts keeps a separate row number
            // for each table, since one loop serves both.
            const int kind = q.field(0).asInteger() == 0 ? 0 : 1;
            const int n = counts[kind]++;
            const double base = kind == 0 ? 88 : 123;
            const bool rate = i(kind == 0 ? "KSanteiKbn" : "SSanteiKbn") != 0;
            // The calculation method and the heading of the amount column come with the first row
            // of a table; a table without rows shows neither.
            if (n == 0) {
                add(148, base - 5, QStringLiteral("算定方法"));
                add(173, base - 5, rate ? QStringLiteral("定率") : QStringLiteral("定額"));
                add(174.5, base, rate ? QStringLiteral("  振込率") : QStringLiteral("振込金額"));
            }
            // Three rows fill a frame: 6.4 for the headings and three times 6 make 24.4 of 24.5.
            // The loop goes on instead of stopping, because the bonus rows come after the salary
            // rows and would be lost.
            if (n >= 3)
                continue;
            const double top = base + 6 + 6 * n;
            const bool transfer = q.field(2).asInteger() == 0;
            add(150, top, transfer ? QStringLiteral("振込") : QStringLiteral("現金"));
            static const char* const santei[3] = {"全て", "一定", "残額"};
            const int st = q.field(1).asInteger();
            add(162, top, st >= 0 && st < 3 ? QString::fromUtf8(santei[st]) : QString());
            // Only method 1 has a figure of its own. Under a rate it is the whole number from
            // FuriRitu without a unit, otherwise the yen amount from FuriKin.
            if (st == 1)
                add(187, top, rate ? QString::number(q.field(4).asInteger()) : amount(q.field(3).asCurrency()), 1);
            if (transfer) {
                const QString saki = q.field(11).asString() + QLatin1Char(':') + q.field(10).asString();
                // With neither bank nor branch the joined text would be a lone colon, so it is
                // left blank; if one is missing, the other still prints.
                add(189, top, q.field(10).isNull() && q.field(11).isNull() ? QString() : saki);
                add(189, top + 3, l_.source.value(q.field(5).asInteger()));
                add(219, top, flag(q.field(6).asInteger() == 0, "普通", "当座"));
            }
            // Number and holder are outside the test for a transfer, so a cash row prints them too
            // if they are filled in.
            add(228.5, top, q.field(7).asString());
            add(241, top, q.field(8).asString());
            add(241, top + 3, q.field(9).asString());
        }
    }

    const RowValues& r_;
    const Lookups& l_;
    const TSyainPrnOptions& o_;
    db::Database company_;
    std::vector<Item> items_;
};

// Draws an empty table: a white box, a shaded heading strip laid over its top, row lines at every
// pitch below the strip and column lines over the full height. The columns are positions on the
// band, not distances from left.
void frame(TQRBand* band, double left, double top, double width, double height, double strip, double pitch,
           std::initializer_list<double> columns)
{
    procQRRect(band, MyPrintable, Qt::white, left, top, width, height, 0, ThinPenWidth, 0);
    procQRRect(band, MyPrintable, ShadeColor, left, top, width, strip, 0, ThinPenWidth, 0);
    // The 0.01 keeps a line from being drawn on the bottom edge itself. The commuting table starts
    // at 58.5 with a strip of 3.4 and a pitch of 3, so its lines run from 64.9 to 76.9.
    for (double y = top + strip + pitch; y < top + height - 0.01; y += pitch)
        list::hline(band, left, y, width);
    for (double x : columns)
        list::vline(band, x, top, height);
}

// The rows and label text of the print run, kept while the report lives.
struct SyainPrnRun {
    std::vector<RowValues> rows;
    Lookups lookups;
    TSyainPrnOptions options;
    db::Database company;
    // The labels now on the detail band, remembered so that the next employee's turn can take them
    // off.
    std::vector<TQRPrintable*> shown;
    TQRLabel* codeLine = nullptr;
    TQRLabel* nameLine = nullptr;
};
// The report's handlers hold a bare pointer into this object, so it must not be replaced while
// that report can still print.
std::unique_ptr<SyainPrnRun> syainRun;

}  // namespace

// Builds the personal data sheets, ordered by employee code. The chosen rows are read into memory
// at once, but the routes and transfers of an employee are queried only when the page is made, so
// database errors can also arise during printing.
bool procSyainPrn(const db::Database& company, const QList<int>& keys, const TSyainPrnOptions& options)
{
    auto run = std::make_unique<SyainPrnRun>();
    run->options = options;
    run->company = company;
    db::Query q(company, QStringLiteral("SELECT * FROM mSyain WHERE SearchKey IN (:Keys) ORDER BY SyainCD, SearchKey"));
    QVariantList list;
    for (int k : keys)
        list << k;
    q.bindList(QStringLiteral("Keys"), list);
    for (q.open(); !q.eof(); q.next())
        run->rows.push_back(funcSyainRowRead(q));
    // Leaves before MyReport or syainRun is touched, so a selection without rows does not disturb
    // what was built before.
    if (run->rows.empty())
        return false;
    run->lookups = readLookups(company);

    MyReport = funcReportCreate(list::kFont, 10, kPaperA4, 10, 10, 20, 8.5, 1, false, true, true, true, false, false);
    // The data source carries only an index into run->rows; the handlers use its position to find
    // the full row.
    report::ListDataSource* rows = list::newRows({QStringLiteral("Index")});
    for (size_t i = 0; i < run->rows.size(); ++i)
        rows->appendRow({int(i)});
    MyReport->dataSource = rows;
    MyReport->beforePrint = [] { procPageNoClear(); };

    listprint::pdfTitle(QStringLiteral("社員情報マスター一覧"));
    TQRBand* h = MyReport->pageHeader();
    h->height = 16;
    list::centred(h, QStringLiteral("社員情報マスター一覧"), 0, kWidth, 2, 16, fsBold);
    procQRLabel(h, run->codeLine, QStringLiteral("社員コード："), 0, 6, 0, true, 0, 9, 0);
    procQRLabel(h, run->nameLine, QStringLiteral("社員名："), 0, 11, 0, true, 0, 9, 0);
    if (options.date.print && options.date.makeDay > 0)
        list::label(h, funcListDateText(options.date.makeDay), kWidth, 11, 9, 1);
    list::bar(h, 0, 15.8, kWidth);
    MyReport->columnHeader()->height = 2;

    TQRBand* detail = MyReport->detail();
    // High enough for the lowest row, which the middle column puts at 164. The lines at 80 and 143
    // divide the columns, whose headings start at 0, 82 and 145.
    detail->height = 168.5;
    list::vline(detail, 80, 0, 168.5);
    list::vline(detail, 143, 0, 168.5);
    list::bar(detail, 0, 168.4, kWidth);
    // The frames and the texts of commuting() and transfers() are placed separately and have to be
    // moved together. Here the rows begin at 58.5 + 3.4 = 61.9 and the texts at 62; in the
    // transfer tables below, 93.9 and 94.
    frame(detail, 147, 58.5, 73, 18.5, 3.4, 3, {174, 188, 202});
    for (double top : {87.5, 122.5})
        frame(detail, 147, top, 121, 24.5, 6.4, 6, {158.5, 170.5, 188, 216, 228, 240});

    // The handlers take the bare pointer. It stays valid when run is moved into syainRun, since
    // the object itself does not move.
    SyainPrnRun* r = run.get();
    // Puts the current employee's code and name into the page header, which stands outside the
    // detail band and so is not covered by PageItems.
    MyReport->startPage = [r, rows] {
        const int index = rows->position();
        if (index < 0 || index >= int(r->rows.size()))
            return;
        const RowValues& row = r->rows[size_t(index)];
        r->codeLine->text = QStringLiteral("社員コード：") + row.s(QStringLiteral("SyainCD"));
        r->nameLine->text = QStringLiteral("社員名：") + row.s(QStringLiteral("SyainNM"));
    };
    // Replaces the contents of the band for each employee. The old labels go first, even when no
    // valid row follows; without that, the texts of successive employees would be printed over one
    // another.
    detail->beforePrint = [r, rows](report::Band& band, bool&) {
        for (TQRPrintable* e : r->shown)
            band.removeElement(e);
        r->shown.clear();
        const int index = rows->position();
        if (index < 0 || index >= int(r->rows.size()))
            return;
        // Building the items queries the database, which is why the run keeps its own company
        // handle next to the rows.
        PageItems page(r->rows[size_t(index)], r->lookups, r->options, r->company);
        for (const Item& item : page.build()) {
            TQRLabel* l = nullptr;
            procQRLabel(&band, l, item.text, item.left, item.top, 0, true, item.align, 7, item.style);
            r->shown.push_back(l);
        }
    };
    // Handing over comes last, so an error thrown earlier leaves the previous run in place.
    syainRun = std::move(run);
    return true;
}

namespace {

// What the unit price list keeps for its handlers. The names and the three header labels are used
// while printing, the item names only while the rows are being built.
struct TankaRun {
    QHash<int, QString> names;     // employee key -> name
    QHash<int, QString> items;     // item key -> name
    TQRLabel* syainLine = nullptr;
    TQRLabel* kindLine = nullptr;
    TQRLabel* groupLine = nullptr;
};
std::unique_ptr<TankaRun> tankaRun;

}  // namespace

// Builds the unit price table. Here the texts of a row are finished before the report starts, so
// the detail band needs no handler and only the page header changes while printing. The result is
// true whether or not a price was found.
bool procKTankaPrn(const db::Database& company, const QList<int>& keys, const TSyainPrnOptions& options)
{
    auto run = std::make_unique<TankaRun>();
    QVariantList list;
    for (int k : keys)
        list << k;
    db::Query e(company, QStringLiteral("SELECT SearchKey, SyainNM FROM mSyain WHERE SearchKey IN (:Keys)"));
    e.bindList(QStringLiteral("Keys"), list);
    for (e.open(); !e.eof(); e.next())
        run->names.insert(e.field(0).asInteger(), e.field(1).asString());
    // Read through pairs, so an unreadable item table leaves the names blank and the prices still
    // print.
    run->items = pairs(company, QStringLiteral("SELECT SearchKey, ItemMei FROM mKoumoku"));
    // The sort order has to agree with the page group below: employee, payment kind, item kind.
    // Otherwise one group would be split over several pages. The left join keeps prices that refer
    // to no table entry.
    db::Query q(company, QStringLiteral("SELECT T.Syain, T.SikyuKbn, T.KomokuKbn, T.Komoku, T.Tanka, T.InputKbn, "
                                        "T.KoteiTRec, T.KoteiTCol, K.GroupNM, K.BunruiNM FROM tSKoteiT T "
                                        "JOIN mSyain S ON T.Syain = S.SearchKey "
                                        "LEFT JOIN tKoteiT K ON T.KoteiTRec = K.SearchKey "
                                        "WHERE T.Syain IN (:Keys) "
                                        "ORDER BY S.SyainCD, T.Syain, T.SikyuKbn, T.KomokuKbn, T.RowID"));
    q.bindList(QStringLiteral("Keys"), list);
    report::ListDataSource* rows =
        list::newRows({QStringLiteral("Syain"), QStringLiteral("SikyuKbn"), QStringLiteral("KomokuKbn"),
                       QStringLiteral("Item"), QStringLiteral("Tanka"), QStringLiteral("Input"), QStringLiteral("Ref")});
    for (q.open(); !q.eof(); q.next()) {
        const double tanka = q.field(4).asCurrency();
        const bool input = q.field(5).asBoolean();
        const int rec = q.field(6).asInteger(), col = q.field(7).asInteger();
        // The input flag decides first: a price typed by hand reads 手入力 even at zero. Without the
        // flag, a price other than zero is 連動値 and zero is 未設定. The reference is written only when
        // both its row and its column are set.
        rows->appendRow({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asInteger(),
                         run->items.value(q.field(3).asInteger()), amount(tanka),
                         input ? QStringLiteral("手入力") : tanka != 0 ? QStringLiteral("連動値") : QStringLiteral("未設定"),
                         rec != 0 && col != 0 ? funcKoteiRefText(q.field(8).asString(), q.field(9).asString(), col)
                                              : QString()});
    }

    MyReport = funcReportCreate(list::kFont, 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true, false, false);
    MyReport->dataSource = rows;
    MyReport->beforePrint = [] { procPageNoClear(); };
    listprint::pdfTitle(QStringLiteral("個人単価一覧表"));
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    list::centred(h, QStringLiteral("個人単価一覧表"), 0, 180, 2, 16, fsBold);
    list::label(h, recordText(KaisyaDef.KaisyaMei), 0, 5, 10);
    procQRLabel(h, run->syainLine, QString(), 0, 10, 0, true, 0, 10, 0);
    procQRLabel(h, run->kindLine, QStringLiteral("支給区分:給与"), 0, 15, 0, true, 0, 10, 0);
    procQRLabel(h, run->groupLine, QStringLiteral("項目区分:支給"), 28, 15, 0, true, 0, 10, 0);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), 162, 10, 0, true, 0, 10, 0);
    if (options.date.print && options.date.makeDay > 0)
        list::label(h, funcListDateText(options.date.makeDay), 180, 15, 10, 1);

    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    list::shade(c, 0, 0, 180, 10);
    list::centred(c, QStringLiteral("項目名"), 0, 30, 3, 10);
    list::centred(c, QStringLiteral("単価"), 30, 30, 3, 10);
    list::centred(c, QStringLiteral("入力区分"), 60, 25, 3, 10);
    list::centred(c, QStringLiteral("単価名"), 85, 95, 3, 10);

    // The ruling of a full page, whatever it holds: 25 rows under the headings.
    constexpr double kRow = 9.6;
    TQRBand* page = MyReport->page();
    // Page positions include the margins: the paper's top margin of 10 and the header of 20 give
    // 30, and 20 is added on the left. The bottom is 30 + 10 + 25 * 9.6 = 280. A change of the
    // header's height has to be repeated here.
    const double top = 10 + 20;
    const double bottom = top + 10 + 25 * kRow;
    list::bar(page, 20, top, 180);
    list::bar(page, 20, top + 10, 180);
    list::bar(page, 20, bottom, 180);
    list::vbar(page, 20, top, bottom - top);
    list::vbar(page, 200, top, bottom - top);
    for (double x : {30.0, 60.0, 85.0})
        list::vline(page, 20 + x, top, bottom - top);
    // The 24 lines between 25 rows; the outer edges are already drawn as bars.
    for (int n = 1; n < 25; ++n)
        list::hline(page, 20, top + 10 + n * kRow, 180);

    // A change of employee, payment kind or item kind starts a new page, so that the header can
    // name one of each for the rows below it. The group's own header has no height and prints
    // nothing.
    TQRGroup* group = funcGroupAdd(MyReport, QStringLiteral("STR(Syain) + STR(SikyuKbn) + STR(KomokuKbn)"));
    group->header.height = 0;
    group->header.forceNewPage = true;
    TQRBand* detail = MyReport->detail();
    detail->height = kRow;
    TQRPrintable* p = nullptr;
    // Positions follow the alignment: the price ends at 57, inside the column from 30 to 60, and
    // the input kind is centred on 72.5, the middle of 60 to 85.
    procQRDBText2(detail, p, rows, QStringLiteral("Item"), QString(), 5, 3.3, 0, 10, 0);
    procQRDBText2(detail, p, rows, QStringLiteral("Tanka"), QString(), 57, 3.3, 1, 10, 0);
    procQRDBText2(detail, p, rows, QStringLiteral("Input"), QString(), 72.5, 3.3, 2, 10, 0);
    procQRDBText2(detail, p, rows, QStringLiteral("Ref"), QString(), 90, 3.3, 0, 10, 0);

    TankaRun* r = run.get();
    // Takes the header lines from the row at which the source stands when the page starts. Past
    // the last row they keep their text, while procPageNoPrint is called in either case.
    MyReport->startPage = [r, rows] {
        if (rows->position() >= 0 && !rows->eof()) {
            const int key = rows->fieldValue(QStringLiteral("Syain")).toInt();
            if (r->names.contains(key))
                r->syainLine->text = QStringLiteral("社員名:") + r->names.value(key);
            r->kindLine->text = rows->fieldValue(QStringLiteral("SikyuKbn")).toInt() != 0 ? QStringLiteral("支給区分:賞与")
                                                                                         : QStringLiteral("支給区分:給与");
            r->groupLine->text = rows->fieldValue(QStringLiteral("KomokuKbn")).toInt() != 0
                                     ? QStringLiteral("項目区分:控除")
                                     : QStringLiteral("項目区分:支給");
        }
        procPageNoPrint();
    };
    tankaRun = std::move(run);
    return true;
}

// Runs the dialog and hands the chosen builder to procListOutput. The dialog answers through
// globals: PrnSelectKeys, MakeDay and PrnSelectKbn are read only after exec has returned. Any
// result other than mrOk or mrYes, or an empty choice, ends the command without building.
void procSyainPrintCommand(QWidget* parent, const db::Database& company, TDateTime kijunDate,
                           const TSyainPeriod& period)
{
    PrnZaisekiOnly = false;
    TmdlPrintSyain dialog(parent);
    dialog.FormCreate();
    if (SysDef.Level < 3)
        dialog.gboxPrintSelect->hide();
    const int result = dialog.exec();
    if ((result != mrOk && result != mrYes) || PrnSelectKeys.isEmpty())
        return;
    // "3,7" becomes 3 and 7, and empty parts are skipped.
    QList<int> keys;
    for (const QString& k : PrnSelectKeys.split(QLatin1Char(','), Qt::SkipEmptyParts))
        keys << k.toInt();
    TSyainPrnOptions options;
    options.date = {dialog.ChkbDate->isChecked(), MakeDay};
    options.level = SysDef.Level;
    options.kijunDate = kijunDate;
    // The end point for the years of service on the sheet; it depends on whether the current
    // period is finalised, not on kijunDate.
    options.nextPay = funcKinzokuNextPay(KaisyaDef, period.currentFinalised);
    // Below level 3 the choice was hidden, so PrnSelectKbn is ignored and a value left in it
    // cannot select the unit price list.
    const int kind = SysDef.Level >= 3 ? PrnSelectKbn : 0;
    // The builder captures the keys and options by reference, so it has to be called before this
    // function returns.
    procListOutput(result,
                   [&] { return kind == 0 ? procSyainPrn(company, keys, options) : procKTankaPrn(company, keys, options); },
                   kCaption);
}

}  // namespace wd::masters
