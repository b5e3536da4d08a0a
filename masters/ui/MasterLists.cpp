/*
 * Builds the printed lists of the company record, the transfer accounts, the closing and pay dates
 * and the municipalities, each as a report left in the global MyReport. The two lists that show a
 * single record feed one placeholder row and draw their values as fixed labels on a tall detail
 * band, while the other two bind fields to one source row per line. Positions are millimetres from
 * the band's corner, so captions, values and rules agree only through their numbers. MyReport and
 * the row source are shared, so building one list replaces the other's rows.
 */
#include "masters/ui/MasterLists.h"

#include "masters/ui/ListParts.h"

#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "masters/FuriGinkou.h"
#include "masters/KaisyaRecord.h"
#include "masters/Sichouson.h"
#include "masters/SimeSikyu.h"
#include "masters/SimeSikyuSave.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/datasource.h"

#include <memory>

namespace wd::masters {

using namespace list;

namespace {

QString ratio(double v)
{
    // Two decimals in every case, so 9.5 prints as 9.50 and whole numbers keep their zeros.
    return QString::asprintf("%.2f", v);
}

QString codeWord(int code, std::initializer_list<const char*> words)
{
    // Codes count from 0: code 1 fails against the first word, matches the second and returns it.
    // A negative code or one past the last word falls through to an empty text, which label() then
    // leaves out.
    int i = 0;
    for (const char* w : words)
        if (i++ == code)
            return QString::fromUtf8(w);
    return {};
}

QString roundingWord(int code)
{
    // The order of the words is the stored code: 0 up, 1 half up with a threshold, 2 down.
    // generalRules relies on 1 being the middle one.
    return codeWord(code, {"切り上げ", "四捨五入", "切り捨て"});
}

QString joinWord(bool joined)
{
    return joined ? QStringLiteral("加入") : QStringLiteral("未加入");
}

// One column of the company list: a running line of 3 mm, 7 point texts.
class Column {
public:
    // The four positions are left edges in millimetres on the band: section title, subheading,
    // caption and value. The line counter starts at 0, so two columns on one band run down
    // independently.
    Column(TQRBand* band, double title, double sub, double label, double value)
        : band_(band), title_(title), sub_(sub), label_(label), value_(value)
    {
    }
    void title(const QString& text)
    {
        put(text, title_);
        ++line_;
    }
    void sub(const QString& text)
    {
        put(text, sub_);
        ++line_;
    }
    void item(const QString& caption, const QString& value)
    {
        // The line is used up even when the value is empty, because label() skips an empty text
        // but the counter still moves. Optional values therefore leave a gap instead of pulling
        // later lines up.
        put(caption, label_);
        put(value, value_);
        ++line_;
    }
    // A value on a line of its own, under the last one.
    void more(const QString& value)
    {
        put(value, value_);
        ++line_;
    }
    // A caption with rates right-aligned at the two positions; empty rates
    // print nothing.
    void rates(const QString& caption, const QString& s, const QString& b, double sAt, double bAt)
    {
        // The caption starts at the caption position, but sAt and bAt are right edges here, so the
        // decimals of the rates line up below each other.
        put(caption, label_);
        label(band_, s, sAt, y(), 7, 1);
        label(band_, b, bAt, y(), 7, 1);
        ++line_;
    }
    void headings(const QString& text, double sAt, double bAt)
    {
        // Unlike in rates(), sAt and bAt are left edges here. Callers pass values 13 mm smaller
        // than for the rates below: 132 and 150 for the headings against 145 and 163 for the
        // figures.
        put(text, sub_);
        put(QStringLiteral("従業員負担"), sAt);
        put(QStringLiteral("事業主負担"), bAt);
        ++line_;
    }
    // Holds from the next line on and stays until changed, so a function that indents its captions
    // affects whatever is written to the same column afterwards.
    void setLabel(double x) { label_ = x; }
    // The top of the line about to be written, 3 mm per line already used. After five lines it is
    // 15. Extra text for a line must be placed before the call that advances the counter.
    double y() const { return line_ * 3.0; }
    TQRBand* band() const { return band_; }

private:
    void put(const QString& text, double x) { label(band_, text, x, y(), 7); }
    TQRBand* band_;
    double title_, sub_, label_, value_;
    int line_ = 0;
};

QString lookupText(const db::Database& company, const QString& sql, int key)
{
    // The statement must name its parameter Key and select the wanted text as its first column.
    // Only the first row counts, and a key without a row gives an empty text, so the caption still
    // prints.
    db::Query q(company, sql);
    q.bind(QStringLiteral("Key"), key);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

void companyBasics(Column& c, db::Table& k, const db::Database& company)
{
    // Field names are plain ASCII literals, hence fromLatin1. The lambda reads from the table's
    // current row, so the caller must have positioned k.
    auto s = [&](const char* f) { return k.field(QString::fromLatin1(f)).asString(); };
    // This column has no conditional lines: 11 for the general part and 21 for the rest, 32 lines
    // or 96 mm in all.
    c.title(QStringLiteral("【会社基本(一般)】"));
    c.item(QStringLiteral("会社コード"), s("KaisyaCode"));
    c.item(QStringLiteral("会社名"), s("KaisyaMei"));
    c.item(QStringLiteral("会社名(カナ)"), s("KaisyaKana"));
    c.item(QStringLiteral("郵便番号"), s("PostCode"));
    c.item(QStringLiteral("住所"), s("Address1"));
    c.more(s("Address2"));
    c.item(QStringLiteral("住所(カナ)"), s("AddressKana1"));
    c.more(s("AddressKana2"));
    c.item(QStringLiteral("ＴＥＬ"), s("Tel"));
    c.item(QStringLiteral("ＦＡＸ"), s("Fax"));

    c.title(QStringLiteral("【会社基本(その他)】"));
    c.item(QStringLiteral("事業種目"), s("BSyumoku"));
    // The record stores only a key for the post, so the name is fetched from its own table. The
    // tax account below works the same way.
    c.item(QStringLiteral("事業主役職名"), lookupText(company, QStringLiteral("SELECT PostNM FROM \"mPost.DB\" WHERE SearchKey = :Key"),
                                                 k.field(QStringLiteral("BYakusyoku")).asInteger()));
    c.item(QStringLiteral("事業主氏名"), s("BShimei"));
    c.item(QStringLiteral("事業主氏名カナ"), s("BShimeiKN"));
    c.item(QStringLiteral("連絡者部門"), s("CSyozokuMei1") + QStringLiteral("課"));
    c.more(s("CSyozokuMei2") + QStringLiteral("係"));
    c.item(QStringLiteral("連絡者氏名"), s("CShimei"));
    c.item(QStringLiteral("連絡者氏名カナ"), s("CShimeiKana"));
    c.item(QStringLiteral("住民税徴収用口座"),
           lookupText(company, QStringLiteral("SELECT KouzaMei FROM \"tFuriGinkou.db\" WHERE Searchkey = :Key"),
                      k.field(QStringLiteral("ResiTaxNo")).asInteger()));
    c.item(QStringLiteral("所属税務署"), s("ZeimusyoMei"));
    c.item(QStringLiteral("税務署番号"), s("ZeimusyoCode"));
    c.item(QStringLiteral("徴収義務者番号"), s("ChosyuCode"));
    c.item(QStringLiteral("税理士事務所名"), s("ZeirisiCoName"));
    c.item(QStringLiteral("税理士名"), s("ZeirisiMei"));
    c.item(QStringLiteral("税理士ＴＥＬ"), s("ZeirisiTel"));
    c.item(QStringLiteral("税理士コード"), s("ZeirisiCode"));
    c.item(QStringLiteral("社会保険労務士名"), s("RoumusiMei"));
    auto carry = [](bool b) { return b ? QStringLiteral("繰越する") : QStringLiteral("繰越しない"); };
    c.item(QStringLiteral("有休残繰越区分"), carry(k.field(QStringLiteral("PaidKubun")).asBoolean()));
    c.item(QStringLiteral("前回有休残繰越区分"), carry(k.field(QStringLiteral("PaidZenKuri")).asBoolean()));
    c.item(QStringLiteral("有休最高付与日数"), QString::number(k.field(QStringLiteral("PaidMaxDays")).asInteger()) + QStringLiteral("日"));
}

void generalRules(Column& c, db::Table& k)
{
    auto i = [&](const char* f) { return k.field(QString::fromLatin1(f)).asInteger(); };
    auto d = [&](const char* f) { return k.field(QString::fromLatin1(f)).asFloat(); };
    c.title(QStringLiteral("【給与規定(一般)】"));
    // The same flag decides the calendar style here and the form of the processing year below.
    const bool western = i("GengoKubun") == 1;
    c.item(QStringLiteral("元号表示区分"), western ? QStringLiteral("西暦") : QStringLiteral("和暦"));
    const int year = i("SyoriNen");
    // A Western year prints as it is. For the Japanese form a full date is needed, and 31 December
    // is used, so a year in which the era changes appears under the later era.
    c.item(QStringLiteral("処理年"), western ? QString::asprintf("%4d年", year)
                                             : funcGenDtToGengo(QString::fromUtf8(kKaisyaCaption), 0, encodeDate(year, 12, 31)) +
                                                   QStringLiteral(" 年"));
    c.item(QStringLiteral("時間単位"), i("TimeTani") == 1 ? QStringLiteral("60進法") : QStringLiteral("10進法"));
    c.item(QStringLiteral("就業日数(1ヶ月)"), ratio(d("WorkDaysMonth")) + QStringLiteral("日　"));
    c.item(QStringLiteral("就業時間(1日)"), ratio(d("WorkTimeDay")) + QStringLiteral("時間"));
    c.item(QStringLiteral("就業時間(1ヶ月)"), ratio(d("WorkTimeMonth")) + QStringLiteral("時間"));
    c.item(QStringLiteral("明細書種類"), codeWord(i("PaperKind"), {"白紙（１人用）", "白紙（２人用/破線あり）",
                                                                 "白紙（２人用/破線なし）", "単票用紙（Ａ４）", "連続用紙"}));
    // Way 0 means no adjustment, so no unit applies and its line is left out altogether; the lines
    // below then move up by 3 mm.
    const int way = i("HasuuWay");
    c.item(QStringLiteral("端数調整方法"), codeWord(way, {"端数調整なし", "端数分預かる", "端数分前貸し"}));
    if (way != 0)
        c.item(QStringLiteral("端数調整単位"),
               codeWord(i("HasuuTani"), {"5円", "10円", "50円", "100円", "500円", "1000円", "5000円", "10000円"}));
    c.item(QStringLiteral("基本給計算端数"), roundingWord(i("KihonKyuHasuu")));
    c.item(QStringLiteral("支給項目端数"), roundingWord(i("ShikyuHasuu")));
    c.item(QStringLiteral("減残金端数"), roundingWord(i("GengakuHasuu")));
    c.item(QStringLiteral("控除項目端数"), roundingWord(i("KoujoHasuu")));
    // Each row ties a printed caption to the field with the rounding code and the field with its
    // threshold. A further premium needs only another row, plus one more line of room in the
    // column.
    const struct {
        const char* caption;
        const char* code;
        const char* threshold;
    } premiums[] = {{"健康保険端数", "KenpoHasuu", "KenpoHasuuR"},
                    {"厚年保険端数", "KonenHasuu", "KonenHasuuR"},
                    {"厚年基金端数", "KikinHasuu", "KikinHasuuR"},
                    {"雇用保険端数", "KoyouHasuu", "KoyouHasuuR"}};
    for (const auto& p : premiums) {
        const int code = i(p.code);
        // Only code 1 has a threshold. It is drawn first because item() moves to the next line;
        // c.y() still names the line that item() will use. A threshold of 50 prints "50.00銭 以上
        // 切り上げ", ending at 172, to the right of the rounding word that starts at 132.
        if (code == 1)
            label(c.band(), ratio(d(p.threshold)) + QStringLiteral("銭 以上 切り上げ"), 172, c.y(), 7, 1);
        c.item(QString::fromUtf8(p.caption), roundingWord(code));
    }
}

void socialInsurance(Column& c, db::Table& k, const db::Database& company)
{
    auto b = [&](const char* f) { return k.field(QString::fromLatin1(f)).asBoolean(); };
    auto s = [&](const char* f) { return k.field(QString::fromLatin1(f)).asString(); };
    auto i = [&](const char* f) { return k.field(QString::fromLatin1(f)).asInteger(); };
    // These three flags decide twice: which detail lines appear, and later which rate rows get
    // figures.
    const bool health = b("KenpoJoin");
    const bool pension = b("KounenJoin");
    const bool fund = b("KoukinJoin");
    c.title(QStringLiteral("【給与規定(社保)】"));
    // Captions move 3 mm in from the subheadings at 90. The column is not reset afterwards, which
    // is why generalRules must write to it before this function does.
    c.setLabel(93);
    c.sub(QStringLiteral("<健康保険・厚生年金保険>"));
    c.item(QStringLiteral("健康保険加入区分"), joinWord(health));
    // Kind 1 is the society-run insurance, which has its own full rate table; other kinds take the
    // health rate from a prefecture's entry.
    const bool society = i("HokenryoKind") == 1;
    if (health)
        c.item(QStringLiteral("健康保険種類"), society ? QStringLiteral("組合管掌") : QStringLiteral("政府管掌"));
    c.item(QStringLiteral("厚生年金保険加入区分"), joinWord(pension));
    // The office number serves both insurances, so either one is enough to print it, while the two
    // office signs each depend on their own insurance.
    if (health || pension)
        c.item(QStringLiteral("事業所番号"), s("KenpoBCode"));
    if (health)
        c.item(QStringLiteral("健康保険事業所整理記号"), s("KenpoBSign1") + QStringLiteral("－") + s("KenpoBSign2"));
    if (pension)
        c.item(QStringLiteral("厚生年金保険事業所整理記号"), s("KounenBSign1") + QStringLiteral("－") + s("KounenBSign2"));
    c.sub(QStringLiteral("<厚生年金基金>"));
    c.item(QStringLiteral("厚生年金基金加入区分"), joinWord(fund));
    if (fund) {
        c.item(QStringLiteral("厚生年金基金番号"), s("KoukinCode"));
        c.item(QStringLiteral("厚生年金基金事業所番号"), s("KoukinBCode"));
        // The founding date may be null. It is tested before conversion, so an unset date leaves
        // the caption with an empty value.
        const db::Field date = k.field(QStringLiteral("KoukinDate"));
        c.item(QStringLiteral("厚生年金基金設立日"), date.isNull() ? QString() : funcListDateText(date.asDateTime()));
        c.item(QStringLiteral("標準賞与額の上限"), funcKingakuToStr(k.field(QStringLiteral("KoukinSMax")).asCurrency()));
    }
    c.item(QStringLiteral("基礎日数"), i("KisoNissu") == 1 ? QStringLiteral("給与対象期間") : QStringLiteral("暦日を使用"));
    c.item(QStringLiteral("暦日対象月"), codeWord(i("KisoTaisyo"), {"社保月の前月", "社保月と同月", "社保月の翌月"}));
    c.item(QStringLiteral("社会保険料の徴収対象月"),
           codeWord(i("CyousyuTaisyo"), {"今月分を徴収", "前月分を徴収", "前々月分を徴収"}));

    // Both tables are indexed by the same row number, so they must keep the same order and hold at
    // least the 12 rows used below.
    const auto& fields = syahoRateFields();
    const auto& captions = syahoRateCaptions();
    auto rateRow = [&](int row) {
        // Rows 0 to 5 belong to health insurance, 6 and 7 to the pension, 8 and 9 to the fund, and
        // 10 and 11 print regardless of membership. A hidden row keeps its caption and loses only
        // its figures. With health joined but neither pension nor fund, rows 6 to 9 are bare
        // captions.
        const bool shown = row >= 10 || (row <= 5 && health) || ((row == 6 || row == 7) && pension) ||
                           ((row == 8 || row == 9) && fund);
        QString sv, bv;
        if (shown) {
            // Rows 10 and 11 have an employer's share only, so the employee column stays empty and
            // the employee field of those rows is not read.
            if (row < 10)
                sv = ratio(k.field(QString::fromLatin1(fields[size_t(row)].s)).asFloat()) + QStringLiteral("/1000");
            bv = ratio(k.field(QString::fromLatin1(fields[size_t(row)].b)).asFloat()) + QStringLiteral("/1000");
        }
        c.rates(QString::fromUtf8(captions[size_t(row)]), sv, bv, 145, 163);
    };
    // This branch prints one heading and all 12 rows, the longer of the two. With every membership
    // set the function writes 30 lines; added to at most 18 from generalRules that makes 48 lines
    // or 144 mm, which the 168.5 mm detail band has to hold.
    if (society) {
        c.headings(QStringLiteral("<保険料率>"), 132, 150);
        for (int row = 0; row < 12; ++row)
            rateRow(row);
    } else {
        c.sub(QStringLiteral("<健康保険料率>"));
        c.item(QStringLiteral("都道府県"),
               lookupText(company, QStringLiteral("SELECT KenMei FROM \"tHoken.DB\" WHERE SearchKey = :Key"), i("Todohuken")) +
                   QStringLiteral("の率を使用"));
        c.headings(QStringLiteral("<健康保険以外の保険料率>"), 132, 150);
        // Rows 0 to 3 are left out because the prefecture line above stands in for them. Rows 4
        // and 5 are still tied to the health flag in rateRow.
        for (int row = 4; row < 12; ++row)
            rateRow(row);
    }
}

void labourAndOther(Column& c, db::Table& k)
{
    auto b = [&](const char* f) { return k.field(QString::fromLatin1(f)).asBoolean(); };
    auto s = [&](const char* f) { return k.field(QString::fromLatin1(f)).asString(); };
    auto i = [&](const char* f) { return k.field(QString::fromLatin1(f)).asInteger(); };
    auto d = [&](const char* f) { return k.field(QString::fromLatin1(f)).asFloat(); };
    c.title(QStringLiteral("【給与規定(労保)】"));
    // The stored number is cut into five parts and joined again, so the printed form has four
    // hyphens.
    const std::array<QString, 5> parts = funcRoudouParts(s("RoudouCode"));
    c.item(QStringLiteral("労働保険番号"), QStringList(parts.begin(), parts.end()).join(QLatin1Char('-')));
    c.item(QStringLiteral("労働保険料の集計対象月"), codeWord(i("SyukeiTaisyo"), {"前月分を集計", "今月分を集計", "翌月分を集計"}));
    const bool employment = b("KoyouJoin");
    c.item(QStringLiteral("雇用保険加入区分"), joinWord(employment));
    if (employment)
        c.item(QStringLiteral("雇用保険事業所番号"), s("KoyouBCode"));
    c.sub(QStringLiteral("<雇用保険計算方法>"));
    c.setLabel(187);
    // The order matters: the rate loop further down uses the same index for this array and for
    // koyouRateFields(), so both must list the kinds of business alike.
    const struct {
        const char* name;
        const char* use;
        const char* way;
    } kinds[] = {{"一般事業所", "IppanUse", "IppanWay"}, {"農林水産業", "NourinUse", "NourinWay"}, {"建設業", "KensetuUse", "KensetuWay"}};
    for (const auto& kind : kinds) {
        const QString name = QString::fromUtf8(kind.name);
        const bool used = b(kind.use);
        // Both lines print for every kind so that the block keeps its height. Without employment
        // insurance both values are empty; with it, an unused kind shows 未使用 and no method.
        c.item(name + QStringLiteral("使用区分"), employment ? (used ? QStringLiteral("使用") : QStringLiteral("未使用")) : QString());
        c.item(name + QStringLiteral("計算方法"), employment && used ? (i(kind.way) == 1 ? QStringLiteral("率計算") : QStringLiteral("表計算"))
                                                                : QString());
    }
    const bool rousai = b("RousaiJoin");
    c.item(QStringLiteral("労災保険加入区分"), joinWord(rousai));
    c.item(QStringLiteral("労災保険事業主負担率"), rousai ? ratio(d("RousaiBRitu")) + QStringLiteral("/1000") : QString());
    c.setLabel(185);
    c.headings(QStringLiteral("<雇用保険料負担率>"), 222, 240);
    c.setLabel(187);
    const auto& rates = koyouRateFields();
    for (size_t r = 0; r < 3; ++r) {
        // A rate applies only when the insurance is joined, the kind is in use and its method is
        // 1, calculation by rate. With the table method the caption stands without figures.
        const bool shown = employment && b(kinds[r].use) && i(kinds[r].way) == 1;
        c.rates(QString::fromUtf8(kinds[r].name),
                shown ? ratio(d(rates[r].s)) + QStringLiteral("/1000") : QString(),
                shown ? ratio(d(rates[r].b)) + QStringLiteral("/1000") : QString(), 235, 253);
    }
    // Brings the captions back from the 2 mm indent of the rate rows, since the general items
    // below start at 185.
    c.setLabel(185);

    c.title(QStringLiteral("【給与規定(その他)】"));
    c.item(QStringLiteral("所得税計算方法"), i("SyotokuWay") == 1 ? QStringLiteral("税額表を使用") : QStringLiteral("大蔵省告示の計算式"));
    const bool baseDate = i("KijyunKubun") == 1;
    c.item(QStringLiteral("年齢･勤続年数計算方法"), baseDate ? QStringLiteral("基準日を使用") : QStringLiteral("処理日を使用"));
    // The base date is text of month and day without a year: "0401" splits into 04 and 01 and
    // prints as " 4月 1日". The line is dropped when the processing date is used instead or the
    // trimmed text is not four characters long.
    const QString kijyun = s("KijyunDate").trimmed();
    if (baseDate && kijyun.size() == 4)
        c.item(QStringLiteral("基準日"), QString::asprintf("%2d月", kijyun.left(2).toInt()) +
                                            QString::asprintf("%2d日", kijyun.mid(2).toInt()));
    c.item(QStringLiteral("休職者支給率（給与）"), ratio(d("ShikyuRitu")) + QStringLiteral("％"));
    c.item(QStringLiteral("育児休職者支給率（給与）"), ratio(d("IkujiRitu")) + QStringLiteral("％"));
    c.item(QStringLiteral("休職者支給率（賞与）"), ratio(d("ShikyuRituS")) + QStringLiteral("％"));
    c.item(QStringLiteral("育児休職者支給率（賞与）"), ratio(d("IkujiRituS")) + QStringLiteral("％"));
    c.item(QStringLiteral("源泉所得の納付方法"), i("KurikosiWay") == 1 ? QStringLiteral("半期毎") : QStringLiteral("各月毎"));
    c.item(QStringLiteral("繰越超過税額（年調）"), funcKingakuToStr(k.field(QStringLiteral("KurikosiCyouka")).asCurrency()));
    // Only 1 to 12 is a month; 0 or any other number prints that no refund is taken.
    const int refund = i("KurikosiKanpuMM");
    c.item(QStringLiteral("繰越超過税額の還付月"), refund >= 1 && refund <= 12 ? QStringLiteral("%1月").arg(refund)
                                                                                : QStringLiteral("還付を受けない"));
    // The memo is spread over three lines by byte position, 1 to 34, 35 to 68 and 69 to 100. Short
    // memos still use three lines, as more() advances on an empty text.
    const QString memo = s("MeisaiMemo");
    c.item(QStringLiteral("明細メモ"), funcMidByte(memo, 1, 34));
    c.more(funcMidByte(memo, 35, 68));
    c.more(funcMidByte(memo, 69, 100));
}

}  // namespace

void procListOutput(int modalResult, const std::function<bool()>& build, const QString& caption)
{
    // The build step is passed on as a callback instead of being run here. It must return a bool,
    // so the list procedures that return nothing have to be wrapped in a function that supplies
    // one.
    listprint::output(modalResult, build, caption, QStringLiteral("btnF3Click"));
}

QString funcListDateText(TDateTime date)
{
    // Uses the same caption as the processing year of the company list. The page headers and the
    // fund's founding date both come through here, so they share one date form.
    return funcMakeDayText(date, QString::fromUtf8(kKaisyaCaption));
}

void procPrnKaisya(const db::Database& company, const TListDate& date)
{
    db::Table k(company, QStringLiteral("mKaisya.DB"));
    // The list describes one company, so only the first record is read and the table stays on it
    // while the columns are filled.
    k.first();
    MyReport = funcReportCreate(kFont, 10, kPaperA4, 10, 10, 20, 8.5, 1, false, true, true, true, false, false);
    MyReport->dataSource = newRows({QStringLiteral("Searchkey")});
    // The detail band prints once per source row. The value itself is not shown; this single row
    // just makes the band appear exactly once.
    rows()->appendRow({1});

    listprint::pdfTitle(QStringLiteral("会社情報マスター一覧"));
    TQRBand* h = MyReport->pageHeader();
    h->height = 16;
    centred(h, QStringLiteral("会社情報マスター一覧"), 0, 268.5, 2, 16, fsBold);
    if (date.print)
        label(h, funcListDateText(date.makeDay), 268.5, 11, 10, 1);
    bar(h, 0, 0.2, 268.5);
    bar(h, 0, 15.8, 268.5);
    MyReport->columnHeader()->height = 2;

    TQRBand* detail = MyReport->detail();
    detail->height = 168.5;
    // The rules split the band into three parts, and the Column objects below start 1 or 2 mm to
    // the right of them: 1, 87 and 182.
    vline(detail, 85, 0, 168.5);
    vline(detail, 180, 0, 168.5);
    Column left(detail, 1, 3, 3, 30);
    companyBasics(left, k, company);
    // One object serves both functions, so the insurance part carries on at the line where the
    // general rules ended. The order cannot be swapped without also changing the caption indent.
    Column middle(detail, 87, 90, 90, 132);
    generalRules(middle, k);
    socialInsurance(middle, k, company);
    Column right(detail, 182, 185, 185, 222);
    labourAndOther(right, k);
}

void procPrnFuriGinkou(const db::Database& company, const TListDate& date)
{
    const TKinyuuList banks = funcKinyuuListRead(company);
    MyReport = funcReportCreate(kFont, 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true, false, true);
    // The local pointer hides the function rows() from here on. It is the same source, owned by
    // the list parts, and must not be deleted here.
    report::ListDataSource* rows =
        newRows({QStringLiteral("Mei1"), QStringLiteral("Mei2"), QStringLiteral("Kikan"), QStringLiteral("Yokin"),
                 QStringLiteral("Code"), QStringLiteral("Furikomi"), QStringLiteral("Address1"), QStringLiteral("Address2")});
    for (const TFuriRow& r : funcFuriGinkouRead(company)) {
        // The account stores only the bank's number. An index below 0 means the bank is not in the
        // list, and the name is then left empty instead of reading outside the names.
        const int i = banks.indexOf(r.kikanNo);
        // Values go in by position, in the order of the field names given to newRows. The account
        // name fills two print lines of 20 bytes each, and anything after byte 40 is not printed.
        rows->appendRow({funcMidByte(r.kouzaMei, 1, 20), funcMidByte(r.kouzaMei, 21, 40),
                         i >= 0 ? banks.names[i] : QString(), funcYokinKindName(r.yokinKind), r.kouzaCode,
                         funcFurikomiKubunName(r.furikomiKubun), r.address1, r.address2});
    }
    MyReport->dataSource = rows;
    pageHeader(QStringLiteral("会社用振込口座一覧表"), 180, date, true);

    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    procQRRect(c, MyPrintable, ShadeColor, 0, 0, 180, 10, 0, ThinPenWidth, 5);
    // The first five centres are the middles between the column rules: the second column runs from
    // 33 to 70, so its caption is centred on 51.5.
    const struct {
        const char* caption;
        double centre;
    } heads[] = {{"口座名", 16.5},   {"金融機関", 51.5}, {"預金種別", 77.5},
                 {"口座番号", 92.5}, {"振込区分", 107.5}, {"金融機関住所", 146}};
    for (const auto& hd : heads)
        label(c, QString::fromUtf8(hd.caption), hd.centre, 3, 10, 2);

    // The ruling of a full page, whatever it holds: a frame around the
    // column header and 24 lines, a rule under each line, the column rules.
    constexpr double kLine = 9.64;
    // The lines take 24 x 9.64 = 231.36 mm. Together with 30 mm of headings and a footer of 10.14
    // mm this leaves 0.5 mm of the 272 mm used for the calculation, too little for another line.
    // Changing the count or the line height therefore moves the page break and the ruling
    // together.
    constexpr int kLines = 24;
    TQRBand* page = MyReport->page();
    // The page band is measured from further out than the other bands, so 20 is added across to
    // meet their left edge and 30 down to meet the top of the column header.
    const double x0 = 20, y0 = 10 + 20;
    const double height = 10 + kLines * kLine;
    procQRRect(page, MyPrintable, Qt::white, x0, y0, 180, height, 1, ThinPenWidth, 0);
    // Each rule sits 0.13 mm above the lower edge of its line. The first lies at 30 + 10 + 9.64 -
    // 0.13 = 49.51 and the last at 271.23, just inside the frame that ends at 271.36.
    for (int n = 1; n <= kLines; ++n)
        hline(page, x0, y0 + 10 + n * kLine - 0.13, 180);
    for (double x : {33.0, 70.0, 85.0, 100.0, 115.0})
        vline(page, x0 + x, y0, height);

    TQRBand* d = MyReport->detail();
    // Must equal the spacing of the ruling on the page band, or the texts drift away from the
    // rules line by line.
    d->height = kLine;
    auto text = [&](const char* field, double left, double top) {
        procQRDBText2(d, MyPrintable, rows, QString::fromLatin1(field), QString(), left, top, 0, 10, 0);
    };
    // Texts start 1 mm to the right of their column rule, for example 34 after the rule at 33.
    // Two-part fields use tops 1 and 5 within the same line.
    text("Mei1", 1, 1);
    text("Mei2", 1, 5);
    text("Kikan", 34, 1);
    text("Yokin", 71, 1);
    text("Code", 86, 1);
    text("Furikomi", 101, 1);
    text("Address1", 116, 1);
    text("Address2", 116, 5);
    // The room under the 24th line: the 25th account goes to the next page.
    MyReport->pageFooter()->height = 272 - 30 - kLines * kLine - 0.5;
}

void procPRSimeSikyuList(const db::Database& company, const TListDate& date)
{
    const TSimeSikyuRow row = funcSimeSikyuRowRead(company);
    const TDateTime lastYear = funcLastYearSimebi(company);
    // The calendar style comes from the global KaisyaDef rather than from the database passed in,
    // so the global record has to be loaded before this list is built.
    const bool western = KaisyaDef.GengoKubun == 1;
    const QString caption = QStringLiteral("締／支給日設定");
    MyReport = funcReportCreate(kFont, 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true, false, false);
    MyReport->dataSource = newRows({QStringLiteral("SearchKey")});
    // A single row again, so that the detail band with all the labels below prints once.
    rows()->appendRow({row.SearchKey});
    pageHeader(QStringLiteral("締／支給日マスター一覧表"), 180, date, false);
    MyReport->columnHeader()->height = 10;
    bar(MyReport->columnHeader(), 0, 0.2, 180);

    TQRBand* d = MyReport->detail();
    // With the 10 mm column header, and 20 mm for the page header as in the account list, this
    // adds up to 271 mm, so the whole list stays on one page. The lowest text starts at 225.
    d->height = 241;
    bar(d, 0, 240.8, 180);
    auto left = [&](const QString& text, double x, double top) { label(d, text, x, top, 10); };
    auto right = [&](const QString& text, double x, double top) { label(d, text, x, top, 10, 1); };
    auto done = [](int n, const char* unit) {
        // Zero means nothing has been processed yet and prints as a word; 3 with the month unit
        // prints as 3月.
        return n == 0 ? QStringLiteral("未処理") : QString::number(n) + QString::fromUtf8(unit);
    };
    // A date as year, month and day columns (Western) or one era text.
    auto dateAt = [&](TDateTime date, double top) {
        // A date of zero or below stands for "not set" and prints nothing, while the caption drawn
        // by the caller remains.
        if (date <= 0)
            return;
        int y = 0, m = 0, dd = 0;
        decodeDate(date, y, m, dd);
        if (western) {
            right(QString::asprintf("%d年", y), 71.5, top);
            right(QString::asprintf("%2d月", m), 80, top);
            right(QString::asprintf("%2d日", dd), 88.5, top);
        } else {
            left(funcGenDtToGengo(caption, 0, date) + QString::asprintf("年 %2d月 %2d日", m, dd), 60, top);
        }
    };
    // The table version of dateAt, with year, month and day ending at 82, 102 and 120 to stand
    // under the headings. In the Japanese form the era and the year are fetched separately,
    // because the era has a column of its own; the year goes through a number so that it is padded
    // to two places.
    auto gridDate = [&](TDateTime date, double top) {
        if (date <= 0)
            return;
        int y = 0, m = 0, dd = 0;
        decodeDate(date, y, m, dd);
        if (western) {
            right(QString::asprintf("%d年", y), 82, top);
        } else {
            left(funcGenDtToGengo(caption, 3, date), 48, top);
            right(QString::asprintf("%2d年", funcGenDtToGengo(caption, 4, date).toInt()), 82, top);
        }
        right(QString::asprintf("%2d月", m), 102, top);
        right(QString::asprintf("%2d日", dd), 120, top);
    };

    // Every line has a fixed top rather than a running counter. Leaving a value out does not move
    // the lines below, but inserting a line means shifting the later numbers by hand.
    left(QStringLiteral("給与処理月"), 20, 0);
    right(done(row.KyuyoSyoriMM, "月"), 67, 0);
    left(QStringLiteral("賞与処理回"), 20, 5);
    right(done(row.SyoyoSyoriKai, "回"), 67, 5);
    left(QStringLiteral("締日"), 20, 20);
    right(QString::number(row.Simebi) + QStringLiteral("日"), 67, 20);
    left(QStringLiteral("支給日"), 20, 25);
    right(QString::number(row.Sikyubi) + QStringLiteral("日"), 67, 25);
    left(QStringLiteral("昇給月"), 20, 30);
    right(QString::number(row.SyoukyuMM) + QStringLiteral("月"), 67, 30);

    left(QStringLiteral("【給与】"), 10, 40);
    left(QStringLiteral("給与開始月"), 20, 45);
    right(QString::number(row.KyuyoKaisiMM) + QStringLiteral("月"), 67, 45);
    left(QStringLiteral("明細印刷給与月"), 20, 50);
    left(codeWord(row.KyuyoTaisyoMM, {"支給日前月", "支給日当月", "支給日翌月"}), 60, 50);
    left(QStringLiteral("社保の開始月"), 20, 55);
    // The stored value is an offset from December, not a month number: 0 is 12月, 1 is 1月 and 2 is
    // 2月.
    right(codeWord(row.SyahoKaisiMM, {"12月", "1月", "2月"}), 67, 55);
    left(QStringLiteral("前年１２月締日"), 20, 60);
    dateAt(lastYear, 60);

    // Shared by the salary and bonus tables. The era heading appears only in the Japanese form,
    // matching gridDate, which leaves that column empty for Western years.
    auto heads = [&](const char* first, const char* name, double top) {
        left(QString::fromUtf8(first), 20, top);
        if (!western)
            left(QStringLiteral("元号"), 48, top);
        left(QStringLiteral("支給年"), 72, top);
        left(QStringLiteral("月"), 99, top);
        left(QStringLiteral("日"), 117, top);
        left(QString::fromUtf8(name), 135, top);
    };
    heads("給与月", "印刷給与名", 75);
    left(QStringLiteral("社保月"), 165, 75);
    // Months count from 1 and the arrays from 0, hence n - 1. Month 1 prints at 80 and month 12 at
    // 135, which leaves the bonus block free to start at 155.
    for (int n = 1; n <= 12; ++n) {
        const double top = 80 + 5 * (n - 1);
        right(QStringLiteral("%1月").arg(n), 30, top);
        gridDate(row.KyuyoSikyu[size_t(n - 1)], top);
        // The printed salary name is not stored; it is worked out from the month and the setting
        // of the month printed on the slip.
        right(funcInsatuKyuyoName(n, row.KyuyoTaisyoMM), 152, top);
        right(QString::asprintf("%2d月", row.SyahoMM[size_t(n - 1)]), 175, top);
    }

    left(QStringLiteral("【賞与】"), 10, 155);
    left(QStringLiteral("賞与開始回"), 20, 160);
    right(QString::number(row.SyoyoKaisiKai) + QStringLiteral("回"), 67, 160);
    heads("賞与回", "印刷賞与名", 165);
    // At most four rows print, at 170 to 185, even when the stored count is higher. A count of 0
    // leaves the headings alone.
    for (int r = 1; r <= row.SyoyoKaisuu && r <= 4; ++r) {
        const double top = 170 + 5 * (r - 1);
        right(QStringLiteral("%1回").arg(r), 30, top);
        gridDate(row.SyoyoSikyu[size_t(r - 1)], top);
        left(row.SyoyoMei[size_t(r - 1)], 135, top);
    }

    left(QStringLiteral("【年調】"), 10, 200);
    left(QStringLiteral("処理方法"), 20, 205);
    // The stored code is first turned into a kind and then into its caption. The test below uses
    // the stored code itself, not the kind, and only code 5 has a pay date of its own.
    left(funcNenchoCaption(funcNenchoKindOf(row.NenchoSyori)), 60, 205);
    if (row.NenchoSyori == 5) {
        left(QStringLiteral("年調支給日"), 20, 210);
        dateAt(row.NenchoSikyubi, 210);
    }
    left(QStringLiteral("繰越区分"), 20, 215);
    left(codeWord(row.KabusokuOverKbn, {"繰り越さない", "超過・不足ともに繰り越す", "超過のみ繰り越す", "不足のみ繰り越す"}), 60, 215);
    left(QStringLiteral("繰越超過税額を一括で支払う"), 20, 220);
    left(row.KabusokuAllClear ? QStringLiteral("はい") : QStringLiteral("いいえ"), 75, 220);
    // ClearMonth has two meanings, chosen by this flag: a value of 2 prints as the second bonus
    // (2回) or as the month 2月. Caption and unit must switch together.
    const bool bonus = row.KabusokuSikyuKbn != 0;
    left(bonus ? QStringLiteral("賞与支払回") : QStringLiteral("給与支払月"), 20, 225);
    right(QString::number(row.ClearMonth) + (bonus ? QStringLiteral("回") : QStringLiteral("月")), 67, 225);
}

bool procPrnSichouson(const db::Database& company, const QList<int>& keys, const TListDate& date)
{
    // The keys are copied into variants because the IN list is bound as one list parameter instead
    // of being written into the statement.
    QVariantList bound;
    for (int k : keys)
        bound << k;
    // The second sort key gives towns with the same code a fixed order, so repeated prints look
    // alike.
    db::Query q(company, QStringLiteral("SELECT * FROM \"mSichou.DB\" WHERE SearchKey IN (:Keys) "
                                        "ORDER BY SichousonCode, SearchKey"));
    q.bindList(QStringLiteral("Keys"), bound);
    q.open();
    // This comes before newRows and funcReportCreate, so an empty result leaves the last report
    // and its rows untouched. The user is told here, and the false result says that there is
    // nothing to print.
    if (q.eof()) {
        funcMsgDlg(QStringLiteral("市町村データが１件も登録されていません。"), MsgKind::Information);
        return false;
    }
    // The order of these names is the order of the values in appendRow below; a new field has to
    // go into the same place in both.
    const QStringList fields = {QStringLiteral("Code"),   QStringLiteral("Mei"),     QStringLiteral("Kana"),
                                QStringLiteral("Kouza"),  QStringLiteral("Kanyu1"),  QStringLiteral("Kanyu2"),
                                QStringLiteral("Yuubin"), QStringLiteral("Juusyo1"), QStringLiteral("Juusyo2"),
                                QStringLiteral("Yakusyo"), QStringLiteral("Shitei")};
    report::ListDataSource* rows = newRows(fields);
    for (; !q.eof(); q.next()) {
        // The subscriber's name is printed on two lines, bytes 1 to 15 and 16 to 30; the rest is
        // not shown.
        const QString kanyusya = q.field(QStringLiteral("KanyusyaMei")).asString();
        rows->appendRow({q.field(QStringLiteral("SichousonCode")).asString().trimmed(),
                         q.field(QStringLiteral("SichousonMei")).asString(),
                         q.field(QStringLiteral("SichousonKana")).asString(),
                         q.field(QStringLiteral("KouzaBangou")).asString(), funcMidByte(kanyusya, 1, 15),
                         funcMidByte(kanyusya, 16, 30), q.field(QStringLiteral("YuubinBangou")).asString(),
                         q.field(QStringLiteral("Juusyo1")).asString(), q.field(QStringLiteral("Juusyo2")).asString(),
                         q.field(QStringLiteral("YakusyoMei")).asString(), q.field(QStringLiteral("ShiteiNo")).asString()});
    }
    MyReport = funcReportCreate(kFont, 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true, false, false);
    MyReport->dataSource = rows;
    constexpr double kWidth = 262;
    listprint::pdfTitle(QStringLiteral("市町村マスター一覧表"));
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    centred(h, QStringLiteral("市町村マスター一覧表"), 0, kWidth, 2, 16, fsBold);
    label(h, recordText(KaisyaDef.KaisyaMei), 0, 15, 10);
    // Drawn with MyPageLabel, unlike the MyPrintable texts around it, and followed by the page
    // number hook for the report.
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), kWidth - 18, 10, 0, true, 0, 10, 0);
    procPageNoHook(MyReport);
    if (date.print)
        label(h, funcListDateText(date.makeDay), kWidth, 15, 10, 1);

    // The inner column rules, used for both the header and the detail band so that the lines run
    // through. Texts start 2 mm to the right of each, such as 29 after 27; moving a rule means
    // moving its caption and fields too.
    const double rules[] = {27, 62, 97, 126, 143, 210};
    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    procQRRect(c, MyPrintable, ShadeColor, 0, 0, kWidth, 10, 0, ThinPenWidth, 0);
    for (double x : rules)
        vline(c, x, 0, 10);
    label(c, QStringLiteral("市区町村コード"), 2, 3, 9);
    label(c, QStringLiteral("市区町村名"), 29, 3, 9);
    label(c, QStringLiteral("口座番号"), 64, 3, 9);
    label(c, QStringLiteral("加入者名"), 99, 3, 9);
    label(c, QStringLiteral("郵便番号"), 128, 3, 9);
    label(c, QStringLiteral("住所"), 145, 3, 9);
    label(c, QStringLiteral("役所名"), 212, 1, 9);
    label(c, QStringLiteral("指定番号"), 212, 5, 9);

    TQRBand* d = MyReport->detail();
    d->height = 10;
    for (double x : rules)
        vline(d, x, 0, 10);
    // The outer edges are not in the list of rules and are drawn separately. Each row draws its
    // own sides and its own bottom line, so the grid ends with the last town instead of filling
    // the page.
    vline(d, 0, 0, 10);
    vline(d, kWidth, 0, 10);
    hline(d, 0, 10, kWidth);
    auto text = [&](const char* field, double left, double top) {
        procQRDBText2(d, MyPrintable, rows, QString::fromLatin1(field), QString(), left, top, 0, 9, 0);
    };
    // Single fields sit at 3, in the middle of the 10 mm row, and paired ones at 1 and 5. The
    // names must match those in the field list above.
    text("Code", 2, 3);
    text("Mei", 29, 1);
    text("Kana", 29, 5);
    text("Kouza", 64, 3);
    text("Kanyu1", 99, 1);
    text("Kanyu2", 99, 5);
    text("Yuubin", 128, 3);
    text("Juusyo1", 145, 1);
    text("Juusyo2", 145, 5);
    text("Yakusyo", 212, 1);
    text("Shitei", 212, 5);
    // From here the finished report is in MyReport and its rows stay valid until the next newRows
    // call.
    return true;
}

}  // namespace wd::masters
