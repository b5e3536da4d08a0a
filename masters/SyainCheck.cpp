/*
 * Judges an employee record before it is stored and supplies the rules for its fields.
 * funcKeyCheck is the main path: it takes required entries, dates, working hours, the year-end
 * method, carried tax, duplicates and last the general field rules in turn, and returns at the
 * first refusal with a negative code and a page. Messages are shown where the refusal arises, so
 * callers pass the result on without another box. The date and leave checks return true for a
 * refusal, whereas funcDateCheck and funcMasterDateValid return true for a pass. The calendar, the
 * time unit and the kind of year are read from KaisyaDef at each call.
 */
#include "masters/SyainCheck.h"

#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/cp932.h"
#include "platform/db/Query.h"
#include "schema/CompanyLayouts.h"

#include <cmath>

namespace wd::masters {

namespace {

// These texts also identify the method: the list, the conversion to a code and funcKeyCheck
// compare them as strings, so all must use the same constants.
const QString kKyuyoNencho = QStringLiteral("給与年調");
const QString kSyoyoNencho = QStringLiteral("賞与年調");
const QString kTandokuNencho = QStringLiteral("単独年調");
const QString kNoNencho = QStringLiteral("年調しない");

// Bundles the warning with the result, so a check ends in one return. The column stays unset; the
// one refusal that names a column builds its result itself.
TSyainCheckResult refuse(const QString& message, int code, int page)
{
    funcMsgDlg(message, MsgKind::Warning);
    return {code, page};
}

// The hundredths of an hour figure, which hold minutes in base-60 time.
bool minutesOver59(double value)
{
    // In base-60 time 7.45 means 7 hours 45 minutes. The limit lies slightly above 59 so that 7.59
    // still passes when its binary fraction comes out a trace too large, while 7.60 gives 60 and
    // is over.
    return std::fabs(funcFrac4(value)) * 100 > 59.01;
}

// Rounds to whole yen, halves away from zero, so that amounts can be compared exactly as integers.
qint64 yen(double v)
{
    return std::llround(v);
}

QString wholeText(qint64 v)
{
    return QString::number(v);
}

// Another employee holds the value in the field (its key is not key).
bool taken(const db::Database& company, const QString& where, const QVariantMap& params, int key)
{
    // where becomes part of the SQL text, so it must be a fixed condition, with the values coming
    // in through params. The brackets keep an OR inside it from bypassing the test of the key. The
    // name Own is taken by this function.
    db::Query q(company, QStringLiteral("SELECT SearchKey FROM mSyain WHERE (%1) AND SearchKey <> :Own LIMIT 1").arg(where));
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bind(it.key(), it.value());
    q.bind(QStringLiteral("Own"), key);
    q.open();
    return !q.eof();
}

TDateTime shiftYear(TDateTime d, int years)
{
    // No date stays no date.
    if (d <= 0)
        return 0;
    int y, m, day;
    decodeDate(d, y, m, day);
    // The day is cut to the length of the target month: 29 February 2024 moved by -1 becomes 28
    // February 2023.
    return encodeDate(y + years, m, std::min(day, daysInMonth(y + years, m)));
}

}  // namespace

// Codes 1 to 4 all read as the bonus method. 0 and whatever lies outside 1 to 6 read as the salary
// method.
QString funcNenchoEntry(int n)
{
    if (n >= 1 && n <= 4)
        return kSyoyoNencho;
    if (n == 5)
        return kTandokuNencho;
    if (n == 6)
        return kNoNencho;
    return kKyuyoNencho;
}

// The way back from entry to code. The bonus method is stored as the number of the last round, so
// with 2 rounds it gives 2, and a stored 1 would come back as 2. An unknown text gives 0, the
// salary method.
int funcNenchoSyoriOf(const QString& entry, const TKaisyaDef& k)
{
    if (entry == kSyoyoNencho)
        return k.SyoyoKaisuu;
    if (entry == kTandokuNencho)
        return 5;
    if (entry == kNoNencho)
        return 6;
    return 0;
}

QStringList funcNenchoEntries(const TKaisyaDef& k)
{
    // Without bonuses the second entry is missing and the later ones move up: 単独年調 is at position
    // 1 instead of 2. A position therefore has a meaning only together with the SyoyoKaisuu of the
    // same moment.
    if (k.SyoyoKaisuu < 1)
        return {kKyuyoNencho, kTandokuNencho, kNoNencho};
    return {kKyuyoNencho, kSyoyoNencho, kTandokuNencho, kNoNencho};
}

// Year 0 is refused only where years are counted by era; with GengoKubun 1 the value passed is
// just the first two digits of a four-digit year and is ignored. 1 January 1900 is accepted, 1
// January 2100 is not.
bool funcMasterDateValid(TDateTime date, int eraYear)
{
    const bool eraYearZero = KaisyaDef.GengoKubun != 1 && eraYear == 0;
    return date > 0 && !eraYearZero && date >= encodeDate(1900, 1, 1) && date < encodeDate(2100, 1, 1);
}

// text is rewritten only when the date is valid; after a refusal it still holds what was typed.
bool funcDateCheck(QString& text, int eraKey, const QString&)
{
    // A field holding only the mask's slashes and blanks counts as empty, which passes and leaves
    // text unchanged.
    QString bare = text;
    bare.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    if (bare.isEmpty())
        return true;
    // The mask leaves blanks where no digit was typed: " 5/ 3/ 1" is 05/03/01.
    QString filled = text;
    filled.replace(QLatin1Char(' '), QLatin1Char('0'));
    // Positions count from 1, whereas mid counts from 0.
    const auto part = [&](int from, int len) { return funcStrToInt(filled.mid(from - 1, len)); };
    const TDateTime date = funcGenStoDt(filled, eraKey, QStringLiteral("funcDateCheck"));
    if (!funcMasterDateValid(date, part(1, 2))) {
        funcMsgDlg(QStringLiteral("入力した日付は有効ではありません。"), MsgKind::Error);
        return false;
    }
    // The positions follow the length of the year: yyyy/mm/dd has month and day at 6 and 9,
    // yy/mm/dd at 4 and 7.
    if (KaisyaDef.GengoKubun == 1)
        text = QString::asprintf("%.4d/%.2d/%.2d", part(1, 4), part(6, 2), part(9, 2));
    else
        text = QString::asprintf("%.2d/%.2d/%.2d", part(1, 2), part(4, 2), part(7, 2));
    return true;
}

// True means refused, with the message already shown. Whole days are compared, so leaving on the
// day of joining passes, and a missing date on either side skips the test.
bool funcTaisyokuDayCheck(int status, TDateTime nyusya, TDateTime taisyoku)
{
    if (nyusya > 0 && taisyoku > 0 && funcIsTaisyoku(status) && std::floor(taisyoku) < std::floor(nyusya)) {
        funcMsgDlg(QStringLiteral("退職日の入力値が不正です。,入社日以降の日付を入力して下さい。"), MsgKind::Warning);
        return true;
    }
    return false;
}

// True means refused here too. The start of the leave is held against the joining day and then
// against the end; equal days pass, and a missing date skips only the comparison it belongs to.
bool funcKyusyokuDayCheck(int status, TDateTime nyusya, TDateTime start, TDateTime end)
{
    if (!funcIsKyusyoku(status))
        return false;
    if (nyusya > 0 && start > 0 && std::floor(start) < std::floor(nyusya)) {
        funcMsgDlg(QStringLiteral("休職開始日の入力値が不正です。,入社日以降の日付を入力して下さい。"), MsgKind::Warning);
        return true;
    }
    if (start > 0 && end > 0 && std::floor(start) > std::floor(end)) {
        funcMsgDlg(QStringLiteral("休職開始日の入力値が不正です。,休職終了日以前の日付を入力して下さい。"), MsgKind::Warning);
        return true;
    }
    return false;
}

// Finds the pay month in which work resumes, takes its social-insurance month, adds three months
// and looks in tSyaho for a flagged revision there. With SyoriNen 2024 and a leave ending 31 May
// 2024, work resumes on 1 June; a pay date in June whose insurance month is 6 leads to the
// revision of September 2024. The return value is the flag, so revisionMonth can be set even when
// the result is false.
bool funcIkujiKaiteiGet(const db::Database& company, int syainKey, TDateTime leaveEnd, int& revisionMonth)
{
    const TKaisyaDef& k = KaisyaDef;
    int y, m, d;
    decodeDate(std::floor(leaveEnd) + 1, y, m, d);
    int workMonth = 0, workYear = 0;
    // Year and month must agree; the day of payment plays no part.
    const auto matches = [&](TDateTime pay) {
        if (pay <= 0)
            return false;
        int py, pm, pd;
        decodeDate(pay, py, pm, pd);
        return py == y && pm == m;
    };
    // Last year's pay dates are approximated by moving this year's back one year. They are tried
    // first, and a hit ends the search, since both loops run only while workMonth is 0.
    for (int i = 1; i <= 12 && workMonth == 0; ++i)
        if (matches(shiftYear(kyuyoSikyu(k, i), -1))) {
            workMonth = syahoMM(k, i);
            // The insurance month can lie across a year boundary from its row. With SyoriNen 2024,
            // last year's row 1 holding month 12 belongs to 2022, its row 12 holding month 1 to
            // 2024, and the others to 2023.
            workYear = (i == 1 && workMonth == 12) ? k.SyoriNen - 2
                       : (i == 12 && workMonth == 1) ? k.SyoriNen
                                                     : k.SyoriNen - 1;
        }
    for (int i = 1; i <= 12 && workMonth == 0; ++i)
        if (matches(kyuyoSikyu(k, i))) {
            workMonth = syahoMM(k, i);
            // The same boundary rule for this year's dates: with SyoriNen 2024 the years are 2023,
            // 2025 and 2024.
            workYear = (i == 1 && workMonth == 12) ? k.SyoriNen - 1
                       : (i == 12 && workMonth == 1) ? k.SyoriNen + 1
                                                     : k.SyoriNen;
        }
    // No pay date fell in the month of return, or its insurance month is out of range;
    // revisionMonth is left untouched.
    if (workMonth < 1 || workMonth > 12)
        return false;
    // Adds three months with a wrap at December: 9 gives 12 of the same year, 10 gives 1 and 11
    // gives 2 of the next. The year moves for exactly the months that wrap, 10 to 12.
    revisionMonth = workMonth + 3 > 12 ? workMonth - 9 : workMonth + 3;
    const int revisionYear = workYear + (workMonth >= 10 ? 1 : 0);
    // Compared as the employee index is ordered (NOCASE), so that it is used.
    db::Query q(company, QStringLiteral("SELECT IkujiFlg FROM tSyaho WHERE SyainKey = :K COLLATE NOCASE "
                                        "AND KaiteiYY = :Y COLLATE NOCASE AND KaiteiMM = :M COLLATE NOCASE"));
    q.bind(QStringLiteral("K"), syainKey);
    q.bind(QStringLiteral("Y"), revisionYear);
    q.bind(QStringLiteral("M"), revisionMonth);
    q.open();
    return !q.eof() && q.field(0).asBoolean();
}

// True means the change is refused. Mode 0 deals with a status moving away from 6, any other mode
// with a changed end of leave while the status stays 6; funcKeyCheck uses mode 1.
bool funcIkujiKaiteiCheck(const db::Database& company, int mode, int syainKey, int storedStatus, int status,
                          TDateTime storedLeaveEnd, TDateTime leaveEnd)
{
    // With SyoriNen 2024 a leave that ended before 31 December 2022 is passed over. Ending on that
    // day means work resumes on 1 January 2023, the first day of the two years that
    // funcIkujiKaiteiGet searches.
    if (encodeDate(KaisyaDef.SyoriNen - 2, 12, 31) > std::floor(storedLeaveEnd))
        return false;
    int month = 0;
    if (mode == 0) {
        if (storedStatus != 6 || status == 6)
            return false;
        // The question is asked only when no flagged revision is found, and declining it is what
        // gives true.
        if (funcIkujiKaiteiGet(company, syainKey, storedLeaveEnd, month))
            return false;
        return !funcMsgDlg(QStringLiteral("就業区分が変更された為、「育児休業終了時随時改定」は行われなくなります。,,よろしいですか？"),
                           MsgKind::Confirmation);
    }
    // An unchanged end date, compared by whole days, needs no lookup, and neither does a record
    // that had no end date before.
    if (status != 6 || storedLeaveEnd <= 0 || std::floor(leaveEnd) == std::floor(storedLeaveEnd))
        return false;
    if (!funcIkujiKaiteiGet(company, syainKey, storedLeaveEnd, month))
        return false;
    funcMsgDlg(funcZenkaku(QString::number(month)) +
                   QStringLiteral("月の随時改定対象者になっている為、休職終了日は変更できません。"),
               MsgKind::Warning);
    return true;
}

// Builds the rules anew at each call, because the rules for hours depend on KaisyaDef.TimeTani.
// Most text limits come from the column widths in the table definition, so they follow a change of
// the layout.
FieldRules funcSyainRules()
{
    const db::TableDef def = schema::layouts::mSyain();
    const auto text = [&def](const char* caption, const char* column) {
        return FieldRule::text(QString::fromUtf8(caption), funcColumnBytes(def, QLatin1String(column)));
    };
    // The limit is the largest number with that many digits: 7 gives 0 to 9,999,999, and with sign
    // -9,999,999 to 9,999,999. Inside this function the name hides the rounding yen above.
    const auto yen = [](const char* caption, int digits, bool sign = false) {
        const double most = std::pow(10.0, digits) - 1;
        return FieldRule::amount(QString::fromUtf8(caption), sign ? -most : 0, most);
    };
    // In base-60 time the rule for hours takes its upper limit in minutes, hence 24 * 60;
    // otherwise the figure is a plain decimal with two places and a limit in hours.
    const bool sixty = KaisyaDef.TimeTani == 1;
    FieldRules r{
        {QStringLiteral("InportCode"), text("取込コード", "InportCode")},
        {QStringLiteral("SyainCD"), text("社員コード", "SyainCD")},
        {QStringLiteral("SyainNM"), FieldRule::name(QStringLiteral("社員名"), funcColumnBytes(def, QStringLiteral("SyainNM")))},
        {QStringLiteral("SyainKN"), FieldRule::halfKana(QStringLiteral("ﾌﾘｶﾞﾅ"), funcColumnBytes(def, QStringLiteral("SyainKN")))},
        {QStringLiteral("Addr1"), text("住所", "Addr1")},
        {QStringLiteral("Addr2"), text("住所", "Addr2")},
        {QStringLiteral("Tel"), text("電話番号", "Tel")},
        {QStringLiteral("MailAddress"), text("メールアドレス", "MailAddress")},
        {QStringLiteral("Password"), FieldRule::text(QStringLiteral("パスワード"), 20)},
        {QStringLiteral("ZenKaisyaNM"), text("前職会社名", "ZenKaisyaNM")},
        {QStringLiteral("ZenAddress"), text("前職会社住所", "ZenAddress")},
        {QStringLiteral("ZenSyunyu"), yen("前職収入金額", 10)},
        {QStringLiteral("ZenSyaho"), yen("前職社会保険料", 10)},
        {QStringLiteral("ZenSyotoku"), yen("前職所得税額", 10)},
        {QStringLiteral("ZenkaiHasuu"), yen("前回端数金額", 7, true)},
        {QStringLiteral("MeisaiMemo"), text("明細メモ", "MeisaiMemo")},
        {QStringLiteral("WorkDaysMonth"),
         FieldRule::days(QStringLiteral("就業日数（１ヶ月）"), 0, 31, 2).withMessage(QStringLiteral("入力した値は有効ではありません。（0.00 ～ 31.00）"))},
        {QStringLiteral("WorkTimeDay"),
         sixty ? FieldRule::hours(QStringLiteral("就業時間（１日）"), 24 * 60, true)
               : FieldRule::days(QStringLiteral("就業時間（１日）"), 0, 24, 2).withMessage(QStringLiteral("入力した値は有効ではありません。（0.00 ～ 24.00）"))},
        {QStringLiteral("WorkTimeMonth"),
         sixty ? FieldRule::hours(QStringLiteral("就業時間（１ヶ月）"), 744 * 60, true)
               : FieldRule::days(QStringLiteral("就業時間（１ヶ月）"), 0, 744, 2).withMessage(QStringLiteral("入力した値は有効ではありません。（0.00 ～ 744.00）"))},
        {QStringLiteral("SyoukyuMM"),
         FieldRule::count(QStringLiteral("昇給月"), 1, 12).withMessage(QStringLiteral("入力した値は有効ではありません。（1 ～ 12）"))},
        {QStringLiteral("KojinNo"), text("受給者番号", "KojinNo")},
        {QStringLiteral("KoyoNO"), text("保険者番号", "KoyoNO")},
        {QStringLiteral("KenkoNO"), FieldRule::count(QStringLiteral("健保証番号"), 0, 999'999'999)},
        {QStringLiteral("KenkoHoken"), yen("保険料（基本）", 7)},
        {QStringLiteral("KenkoHokenT"), yen("保険料（特定）", 7)},
        {QStringLiteral("KaigoHoken"), yen("介護保険料", 7)},
        {QStringLiteral("KonenNO1"), text("基礎年金番号", "KonenNO1")},
        {QStringLiteral("KonenNO2"), text("基礎年金番号", "KonenNO2")},
        {QStringLiteral("KonenHoken"), yen("厚生年金保険料", 7)},
        {QStringLiteral("KikinNO"), text("加入員番号", "KikinNO")},
        {QStringLiteral("KikinHoken"), yen("掛け金", 7)},
        {QStringLiteral("Housyu"), yen("報酬月額", 7)},
        {QStringLiteral("KabusokuOverKinPrn"), yen("前年繰越税額", 8, true)},
        {QStringLiteral("KabusokuOverKin"), yen("前年繰越税額残", 8, true)},
        {QStringLiteral("JyutakuKoujyoCnt"), FieldRule::count(QStringLiteral("適用数"), 0, 99)},
    };
    // The month is appended without a leading zero: JyuminTax1 to JyuminTax12.
    for (int n = 1; n <= 12; ++n)
        r.add(QStringLiteral("JyuminTax%1").arg(n), yen("特別徴収税額", 8));
    for (const char* k : {"1", "2"}) {
        r.add(QStringLiteral("JyutakuKariire") + QLatin1String(k), yen("借入金等の額", 10));
        r.add(QStringLiteral("JyutakuKariireZan") + QLatin1String(k), yen("借入金等残高", 10));
    }
    for (const auto& [column, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"BirthDay", "生年月日"}, {"NyusyaDay", "入社年月日"}, {"TaisyokuDay", "退職年月日"},
             {"KyusyokuEDay", "休職終了年月日"}, {"ZenTaisyoku", "前職退職年月日"}, {"KoyoGetDay", "資格取得日"},
             {"KenkoGetDay", "健康保険の取得日"}, {"KonenGetDay", "厚生年金の取得日"}, {"KikinGetDay", "基金の取得日"},
             {"RSDate", "居住開始年月日"}, {"RSDate2", "居住開始年月日"}})
        r.add(QLatin1String(column), FieldRule::eraDate(QString::fromUtf8(caption))
                                         .withMessage(QStringLiteral("入力した日付は有効ではありません。")));
    return r;
}

TSyainCheckResult funcKeyCheck(const db::Database& company, const TSyainCheckInput& in, const TSyainPeriod& p,
                               const QString& caption)
{
    // Code 0 means there was nothing to check. The test of in.edit must precede the lines below,
    // which read through it.
    if (in.browsing || !in.edit)
        return {0, -1};
    // row holds the values about to be stored, shown the ones they are compared with to tell what
    // was changed. Several checks below apply only to a changed value.
    const RowValues& row = in.edit->row;
    const RowValues& shown = in.edit->shown;
    const TKaisyaDef& k = KaisyaDef;
    const int key = in.edit->key();
    const int status = row.i(QStringLiteral("SyugyoKbn"));
    const TDateTime nyusya = funcRowDate(row, QStringLiteral("NyusyaDay"));
    // This column serves two purposes: the leaving day for a leaver and the first day of leave for
    // someone on leave, which is why it is passed as the start to funcKyusyokuDayCheck.
    const TDateTime taisyoku = funcRowDate(row, QStringLiteral("TaisyokuDay"));
    const TDateTime kyusyokuEnd = funcRowDate(row, QStringLiteral("KyusyokuEDay"));
    const QString inportCode = funcTrim(row.s(QStringLiteral("InportCode")));
    const QString code = funcTrim(in.syainCD);
    try {
        if (inportCode.isEmpty())
            return refuse(QStringLiteral("取込ｺｰﾄﾞが未入力です。"), -1, 0);
        if (code.isEmpty())
            return refuse(QStringLiteral("社員ｺｰﾄﾞが未入力です。"), -2, 0);
        // A password left as it was is not measured. The length counts CP932 bytes, so two
        // full-width characters reach the four required. An empty password passes only as long as
        // no mail address is entered.
        if (!in.passwordKept) {
            const int bytes = int(cp932::encode(in.password).size());
            if ((!in.password.isEmpty() && bytes < 4) || (in.password.isEmpty() && !in.mailAddress.isEmpty()))
                return refuse(QStringLiteral("パスワードは４文字以上必要です。"), -3, 0);
        }
        if (funcIsTaisyoku(status) && taisyoku <= 0)
            return refuse(QStringLiteral("退職年月日が未入力です。"), -4, 1);
        if (funcIsKyusyoku(status) && taisyoku <= 0)
            return refuse(QStringLiteral("休職年月日が未入力です。"), -4, 1);
        // The three checks that follow show their own messages, so only the code and page are
        // returned here.
        if (funcTaisyokuDayCheck(status, nyusya, taisyoku))
            return {-4, 1};
        if (funcKyusyokuDayCheck(status, nyusya, taisyoku, kyusyokuEnd))
            return {-4, 1};
        if (funcIkujiKaiteiCheck(company, 1, key, shown.i(QStringLiteral("SyugyoKbn")), status,
                                 funcRowDate(shown, QStringLiteral("KyusyokuEDay")), kyusyokuEnd))
            return {-13, 1};

        // Cut before the comparison, so a trace beyond the hundredths does not refuse the upper
        // limit: 31.004 counts as 31.00.
        const double days = funcRoundDown(3, row.value(QStringLiteral("WorkDaysMonth")).toDouble());
        if (days < 0 || days > 31)
            return refuse(QStringLiteral("入力した値は有効ではありません。（0.00 ～ 31.00）"), -5, 2);
        const QString base60 = QStringLiteral("時間単位が６０進の為、５９分を超える入力はできません。");
        const double day = funcRoundDown(3, row.value(QStringLiteral("WorkTimeDay")).toDouble());
        if (day < 0 || day > 24)
            return refuse(QStringLiteral("入力した値は有効ではありません。（0.00 ～ 24.00）"), -6, 2);
        // Tested after the range, so a figure above 24 gets the range message even if its minutes
        // are over 59 too.
        if (k.TimeTani == 1 && minutesOver59(day))
            return refuse(base60, -6, 2);
        const double month = funcRoundDown(3, row.value(QStringLiteral("WorkTimeMonth")).toDouble());
        if (month < 0 || month > 744)
            return refuse(QStringLiteral("入力した値は有効ではありません。（0.00 ～ 744.00）"), -7, 2);
        if (k.TimeTani == 1 && minutesOver59(month))
            return refuse(base60, -7, 2);
        const int raise = row.i(QStringLiteral("SyoukyuMM"));
        if (raise < 1 || raise > 12)
            return refuse(QStringLiteral("入力した値は有効ではありません。（1 ～ 12）"), -9, 2);

        // The year-end method against the last payments of the year.
        const int b = k.SyoyoKaisuu;
        const QString entry = funcNenchoEntry(row.i(QStringLiteral("NenchoSyori")));
        // The code before the edit: 0 stands for the salary method and 1 to 4 for the bonus
        // method. Together with the finalised flags it tells whether a year-end adjustment has
        // already been made.
        const int n = shown.i(QStringLiteral("NenchoSyori"));
        const bool nonSyoyo = row.b(QStringLiteral("NonSyoyoFlg"));
        // Times of day are dropped so that payments on the same date compare as equal.
        const TDateTime d12 = std::floor(kyuyoSikyu(k, 12));
        const TDateTime db = std::floor(syoyoSikyu(k, b));
        const QString cannot = QStringLiteral("にはできません。");
        const QString k12Done = QStringLiteral("１２月給与は確定されている為、年調処理方法を給与年調にはできません。");
        const QString kyuyoDone = QStringLiteral("給与年調済みで１２月給与は確定されている為、年調処理方法を") + entry + cannot;
        // Without bonuses only December matters. Once it is finalised the choice is fixed in both
        // directions: another method cannot become the salary method, and the salary method cannot
        // be left.
        if (b < 1) {
            if (entry == kKyuyoNencho && n != 0 && p.k12Finalised)
                return refuse(k12Done, -10, 6);
            if ((entry == kTandokuNencho || entry == kNoNencho) && p.k12Finalised && n == 0)
                return refuse(kyuyoDone, -10, 6);
        } else if (entry == kKyuyoNencho) {
            // The salary method needs December to be the last payment. A later bonus rules it out,
            // and so does one on the same day that is not finalised while December has started. An
            // employee marked as having no bonus is exempt.
            if (!nonSyoyo && (d12 < db || (d12 == db && !p.lastBonusFinalised && p.k12Started)))
                return refuse(QStringLiteral("１２月給与支給より後に賞与支給が存在する為、年調処理方法を給与年調にはできません。"), -10, 6);
            if (n != 0 && p.k12Finalised)
                return refuse(k12Done, -10, 6);
        } else if (entry == kSyoyoNencho) {
            // The mirror case: a December salary after the last bonus, or one on the same day
            // still open while the bonus has started, rules out the bonus method.
            if (db < d12 || (db == d12 && !p.k12Finalised && p.lastBonusStarted))
                return refuse(QStringLiteral("最終賞与支給より後に給与支給が存在する為、年調処理方法を賞与年調にはできません。"), -10, 6);
            if (nonSyoyo)
                return refuse(QStringLiteral("［賞与なし］に設定されている為、年調処理方法を賞与年調にはできません。"), -10, 6);
            // Keeping the bonus method stays possible after the last bonus is finalised; only
            // switching to it is refused.
            if (!(n >= 1 && n <= 4) && p.lastBonusFinalised)
                return refuse(QStringLiteral("最終賞与は確定されている為、年調処理方法を賞与年調にはできません。"), -10, 6);
        } else {
            // For 単独年調 and 年調しない the only obstacle is an adjustment already made, with the
            // December salary under code 0 or with the last bonus under codes 1 to 4.
            if (p.k12Finalised && n == 0)
                return refuse(kyuyoDone, -10, 6);
            if (p.lastBonusFinalised && n >= 1 && n <= 4)
                return refuse(QStringLiteral("賞与年調済みで最終賞与は確定されている為、年調処理方法を") + entry + cannot, -10, 6);
        }

        // The tax carried from last year and what remains of it.
        const qint64 prn = yen(row.value(QStringLiteral("KabusokuOverKinPrn")).toDouble());
        const qint64 rest = yen(row.value(QStringLiteral("KabusokuOverKin")).toDouble());
        // Tested only when the carried amount was changed. A positive remainder demands the same
        // amount; a negative one is the upper limit: with -3,000 remaining, -5,000 passes and
        // -1,000 is refused. A remainder of 0 sets no limit here.
        if (prn != yen(shown.value(QStringLiteral("KabusokuOverKinPrn")).toDouble())) {
            if (rest > 0 && prn != rest)
                return refuse(QStringLiteral("入力した値は有効ではありません。（前年繰越税額残と同じ値）"), -11, 6);
            if (rest < 0 && prn > rest)
                return refuse(QStringLiteral("入力した値は有効ではありません。（") + wholeText(rest) + QStringLiteral("以下）"), -11, 6);
        }
        // Tested only when the remainder was changed, against the amount in the same record. For
        // 8,000 carried it may be 8,000 or 0; for -5,000 anything from -5,000 to 0; for 0 only 0.
        if (rest != yen(shown.value(QStringLiteral("KabusokuOverKin")).toDouble())) {
            if (prn > 0 && rest != prn && rest != 0)
                return refuse(QStringLiteral("入力した値は有効ではありません。（0 又は前年繰越税額と同じ値）"), -12, 6);
            if (prn == 0 && rest != 0)
                return refuse(QStringLiteral("入力した値は有効ではありません。（0）"), -12, 6);
            if (prn < 0 && (rest < prn || rest > 0))
                return refuse(QStringLiteral("入力した値は有効ではありません。（") + wholeText(prn) + QStringLiteral(" ～ 0）"), -12, 6);
        }

        if (taken(company, QStringLiteral("InportCode = :Code"), {{QStringLiteral("Code"), inportCode}}, key))
            return refuse(QStringLiteral("取込ｺｰﾄﾞ：") + inportCode + QStringLiteral(" は登録されています。"), -1, 0);
        // An employee code has to be unique only within its department. The search uses the padded
        // form, while the message shows the code as typed.
        if (taken(company, QStringLiteral("SyainCD = :Code AND Bumon = :Bumon"),
                  {{QStringLiteral("Code"), funcSyainCodePad(code)}, {QStringLiteral("Bumon"), row.i(QStringLiteral("Bumon"))}},
                  key))
            return refuse(QStringLiteral("所属部署内に社員ｺｰﾄﾞ：") + code + QStringLiteral(" は登録されています。"), -1, 0);
        // An empty address is not searched for, so any number of employees may have none.
        if (!in.mailAddress.isEmpty() &&
            taken(company, QStringLiteral("MailAddress = :Mail"), {{QStringLiteral("Mail"), in.mailAddress}}, key))
            return refuse(QStringLiteral("メールアドレス：") + in.mailAddress + QStringLiteral(" は登録されています。"), -1, 0);
        // Passwords are not compared with other employees': a refusal would
        // tell the operator that somebody else uses the typed password.

        if ((status == 2 || status == 5) && entry == kKyuyoNencho && taisyoku > 0 &&
            std::floor(taisyoku) <= std::floor(kyuyoSimebi(k, 11)))
            return refuse(QStringLiteral("１２月給与が支給されない為、給与年調はできません。"), -14, 6);
        const int clearMonth = row.i(QStringLiteral("ClearMonth"));
        // The meaning of ClearMonth depends on KabusokuSikyuKbn: with 0 it is limited to the
        // months 1 to 12, otherwise to the bonus rounds, so with 2 rounds only 1 or 2 passes.
        if (row.i(QStringLiteral("KabusokuSikyuKbn")) == 0) {
            if (clearMonth < 1 || clearMonth > 12)
                return refuse(QStringLiteral("入力した値は有効ではありません。（1 ～ 12）"), -15, 6);
        } else if (clearMonth < 1 || clearMonth > b) {
            return refuse(QStringLiteral("入力した値は有効ではありません。（1 ～ ") + QString::number(b) + QStringLiteral("）"),
                          -15, 6);
        }
        // Every value stored as its field reads it: a text set past the
        // window's fields breaks no rule of theirs either.
        const FieldRules rules = funcSyainRules();
        for (const QString& column : row.names()) {
            // The raise month and the working days and hours are the
            // checks' above, which cut them to hundredths first.
            static const QStringList checkedAbove = {QStringLiteral("SyoukyuMM"), QStringLiteral("WorkDaysMonth"),
                                                     QStringLiteral("WorkTimeDay"), QStringLiteral("WorkTimeMonth")};
            if (!rules.has(column) || checkedAbove.contains(column))
                continue;
            QVariant v = row.value(column);
            if (column == QLatin1String("SyainCD"))
                v = funcTrim(v.toString());
            // Fields of kind Name are tested even when unchanged; other kinds only when the value
            // differs from the one shown.
            const FieldRule& rule = rules.of(column);
            // Dates and texts left as the masters hold them are not the
            // operator's to mend here.
            if (v == shown.value(column) && rule.kind != FieldKind::Name)
                continue;
            // A date of 0 is an emptied field, which the rule for dates is not asked about.
            if (rule.kind == FieldKind::EraDate && v.toDouble() == 0)
                continue;
            // An empty text means that the value keeps its rule.
            const QString refusal = funcStoredRefusal(rule, v);
            if (!refusal.isEmpty()) {
                funcMsgDlg(refusal, MsgKind::Warning);
                // Names the column instead of a page, so the caller can find the field from it.
                return {-16, -1, column};
            }
        }
    } catch (const db::DbError& e) {
        // A failed query ends with a refusal code as well, so the record does not count as
        // checked.
        procDBEngineError(e, caption, QStringLiteral("funcKeyCheck"));
        return {-1, 0};
    }
    // 1 is the only code for a record that passed every check.
    return {1, -1};
}

}  // namespace wd::masters
