/*
 * Loads the company's row into an input structure, checks what the window made of it, and saves it
 * back together with everything that depends on it. The calls run in that order:
 * funcKaisyaInputRead, funcUpdateCheck, then funcUpdateRecord, which writes the row, the access
 * log, the bank accounts, the employees' data and the clearing of old years in one transaction.
 * The global KaisyaDef is the shared state: until the commit it stands for the values before the
 * save, and the log, the propagation and the year comparison all depend on that. After a failure
 * it is read again from storage, while the input structure changes only once the commit has
 * succeeded.
 */
#include "masters/KaisyaRecord.h"

#include "corelib/CompanyRecord.h"
#include "engine/uMaster.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "masters/KenkoHokenRates.h"
#include "masters/MasterSteps.h"
#include "masters/SyainCheck.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/CompanyLayouts.h"

#include <algorithm>

#include <QDir>
#include <QTextStream>

#include <cmath>
#include <optional>

namespace wd::masters {

namespace {

const QString kCaption = QString::fromUtf8(kKaisyaCaption);
// Holds the sealed form of the communication password.
constexpr int kSealedWidth = 100;

// The position in this array is the index into TKaisyaInput::hasuu, for reading and for writing
// alike. Reordering it swaps nothing in the database, but it changes which setting each index
// means to the window.
const char* const kHasuuFields[8] = {"KihonKyuHasuu", "ShikyuHasuu", "GengakuHasuu", "KoujoHasuu",
                                     "KenpoHasuu",    "KonenHasuu",  "KikinHasuu",   "KoyouHasuu"};
// These belong by name to the last four entries of kHasuuFields: index 0 here, KenpoHasuuR, goes
// with index 4 there, KenpoHasuu.
const char* const kHasuuRFields[4] = {"KenpoHasuuR", "KonenHasuuR", "KikinHasuuR", "KoyouHasuuR"};

// The width in the format is only a minimum and two decimals already fill it, so 7.5 gives "7.50"
// here and in f3 as well.
QString f2(double v)
{
    return QString::asprintf("%2.2f", v);
}
QString f3(double v)
{
    return QString::asprintf("%3.2f", v);
}

// The range checks of funcUpdateCheck and the writes of writeRow both read their number texts
// through here, so the value that was checked is the value that gets stored.
double cutText(const QString& text)
{
    return funcCut2(funcStrToFloat(text));
}

// A null date comes back as 0, which the caller takes as no date by testing for a value above 0.
TDateTime dateField(db::Table& t, const QString& name)
{
    const db::Field f = t.field(name);
    return f.isNull() ? 0 : f.asDateTime();
}

// Shows the message at once and records where the window should go. It always returns false; the
// checks here ignore that and return r themselves.
bool refuse(TKaisyaCheckResult& r, const QString& message, int page, KaisyaFocus focus)
{
    funcMsgDlg(message, MsgKind::Warning);
    r.ok = false;
    r.page = page;
    r.focus = focus;
    return false;
}

// The number of rows of a table of the company; raises the layer's error.
int rowsOf(const db::Database& company, const QString& table)
{
    // The table name goes into the SQL text because a name cannot be a bound parameter; the
    // callers pass fixed names. COUNT(*) yields a row even for an empty table, so field 0 can be
    // read without testing for the end.
    db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table));
    q.open();
    return q.field(0).asInteger();
}

// The stored communication password's field holds the sealed form; a
// folder laid out before that gets the width it needs.
void widenPassword1(const db::Database& company)
{
    const db::TableDef def = company.tableDef(QStringLiteral("mKaisya.DB"));
    const db::FieldDef* f = def.field(QStringLiteral("Password1"));
    // A field that is already wide enough is left alone, so the layout changes at most once per
    // folder. funcUpdateRecord calls this before its transaction begins, and a later rollback
    // therefore does not narrow the field again.
    if (f && f->size < kSealedWidth)
        db::Database(company).widenField(QStringLiteral("mKaisya.DB"), QStringLiteral("Password1"), kSealedWidth);
}

// Each number in rows indexes both the grid and syahoRateFields, so the two must keep the same
// order. The caller has the table in edit mode and posts it afterwards.
void writeRates(db::Table& k, const TSyahoGrid& grid, std::initializer_list<int> rows)
{
    const auto& fields = syahoRateFields();
    for (int row : rows) {
        // Rows 10 and 11 have no column for s, so only their b value is written and whatever the
        // grid holds in s for them is dropped.
        if (fields[size_t(row)].s)
            k.field(QString::fromLatin1(fields[size_t(row)].s)).setAsFloat(grid[size_t(row)].s);
        k.field(QString::fromLatin1(fields[size_t(row)].b)).setAsFloat(grid[size_t(row)].b);
    }
}

// The company's health rates go into its prefecture's row, whichever kind
// of health insurance it has.
void writePrefectureRates(const db::Database& company, int prefecture, const TSyahoGrid& grid)
{
    db::Table h(company, QStringLiteral("tHoken.DB"));
    // A prefecture without a row here is passed over: no row is added and the save goes on.
    if (!h.findKey({prefecture}))
        return;
    h.edit();
    // Grid rows 0 to 3 map to these columns just as funcKaisyaInputRead maps them back. A change
    // to one side has to be made on the other, or the rates change places between a save and the
    // next load.
    h.field(QStringLiteral("KihonKyuyoS")).setAsFloat(grid[0].s);
    h.field(QStringLiteral("KihonKyuyoB")).setAsFloat(grid[0].b);
    h.field(QStringLiteral("KihonSyoyoS")).setAsFloat(grid[1].s);
    h.field(QStringLiteral("KihonSyoyoB")).setAsFloat(grid[1].b);
    h.field(QStringLiteral("TokuteiKyuyoS")).setAsFloat(grid[2].s);
    h.field(QStringLiteral("TokuteiKyuyoB")).setAsFloat(grid[2].b);
    h.field(QStringLiteral("TokuteiSyoyoS")).setAsFloat(grid[3].s);
    h.field(QStringLiteral("TokuteiSyoyoB")).setAsFloat(grid[3].b);
    h.post();
}

// A value is stored that this installation's key cannot open: it was
// sealed with another office key.
bool sealedElsewhere(const QString& stored)
{
    // An empty field means no number at all and is not reported as unreadable. The value is opened
    // only to see whether it can be; the plain text is not kept.
    return !stored.isEmpty() && !funcUnseal(stored);
}

// Expects the table to stand on the company's row in edit mode, and leaves the post to the caller.
// Nothing is checked again here apart from the year and the date, so funcUpdateCheck has to have
// passed the same input.
void writeRow(db::Table& k, const TKaisyaInput& in, int newYear)
{
    // The bound columns go back as the variants they were read as. The columns below are the ones
    // that need a conversion or a decision first.
    for (auto it = in.fields.begin(); it != in.fields.end(); ++it)
        k.field(it.key()).setValue(it.value());
    k.field(QStringLiteral("HonsitenKbn")).setAsInteger(in.honsitenKbn);
    // funcKaisyaYearOf gives 0 for a text that is no year, and the stored year then stays.
    if (newYear > 0)
        k.field(QStringLiteral("SyoriNen")).setAsInteger(newYear);
    k.field(QStringLiteral("KaisyaKana")).setAsString(in.kaisyaKana);
    k.field(QStringLiteral("AddressKana1")).setAsString(in.addressKana1);
    k.field(QStringLiteral("AddressKana2")).setAsString(in.addressKana2);
    k.field(QStringLiteral("BShimeiKN")).setAsString(in.bShimeiKN);
    k.field(QStringLiteral("CShimeiKana")).setAsString(in.cShimeiKana);
    // The number refers to the company's accounts, so with an empty account list it is stored as 0
    // instead of pointing at an account that is gone.
    k.field(QStringLiteral("ResiTaxNo")).setAsInteger(in.accounts.empty() ? 0 : in.resiTaxNo);
    k.field(QStringLiteral("PaidZenKuri")).setAsBoolean(in.paidZenKuri);
    k.field(QStringLiteral("PaidMaxDays")).setAsInteger(funcStrToInt(in.paidMaxDays));
    k.field(QStringLiteral("GengoKubun")).setAsInteger(in.gengoKubun);
    k.field(QStringLiteral("TimeTani")).setAsInteger(in.timeTani);
    k.field(QStringLiteral("WorkDaysMonth")).setAsFloat(cutText(in.workDaysMonth));
    k.field(QStringLiteral("WorkTimeDay")).setAsFloat(cutText(in.workTimeDay));
    k.field(QStringLiteral("WorkTimeMonth")).setAsFloat(cutText(in.workTimeMonth));
    k.field(QStringLiteral("HasuuWay")).setAsInteger(in.hasuuWay);
    if (!in.koukinDateText.trimmed().isEmpty()) {
        const TDateTime d = funcGenStoDt(in.koukinDateText, in.koukinDateEra, kCaption);
        // KoukinDate is touched only when the text and its era together give a date above 0.
        if (d > 0)
            k.field(QStringLiteral("KoukinDate")).setAsDateTime(d);
    }
    for (int i = 0; i < 8; ++i)
        k.field(QString::fromLatin1(kHasuuFields[i])).setAsInteger(in.hasuu[size_t(i)]);
    for (int i = 0; i < 4; ++i)
        k.field(QString::fromLatin1(kHasuuRFields[i])).setAsFloat(cutText(in.hasuuR[size_t(i)]));
    k.field(QStringLiteral("HokenryoKind")).setAsInteger(in.hokenryoKind);
    k.field(QStringLiteral("IppanWay")).setAsInteger(in.ippanWay);
    k.field(QStringLiteral("NourinWay")).setAsInteger(in.nourinWay);
    k.field(QStringLiteral("KensetuWay")).setAsInteger(in.kensetuWay);
    k.field(QStringLiteral("SyotokuWay")).setAsInteger(in.syotokuWay);
    k.field(QStringLiteral("KijyunKubun")).setAsInteger(in.kijyunKubun);
    k.field(QStringLiteral("KijyunDate")).setAsString(in.kijyunDate);

    // funcUpdateRecord makes the same choice for the prefecture's rates. Both must use the same
    // test, or the company's row and the tHoken.DB row would receive rates from different grids.
    const TSyahoGrid& grid = in.hokenryoKind == 1 ? in.society : in.association;
    // The list names each of the twelve rows once. Since every row has its own columns, the order
    // has no effect on the result, but a row left out would keep its old rates.
    writeRates(k, grid, {0, 1, 2, 3, 4, 6, 8, 10, 5, 7, 9, 11});

    k.field(QStringLiteral("KisoNissu")).setAsInteger(in.kisoNissu);
    k.field(QStringLiteral("KisoTaisyo")).setAsInteger(in.kisoTaisyo);
    k.field(QStringLiteral("CyousyuTaisyo")).setAsInteger(in.cyousyuTaisyo);
    k.field(QStringLiteral("RousaiBRitu")).setAsFloat(cutText(in.rousaiBRitu));
    k.field(QStringLiteral("SyukeiTaisyo")).setAsInteger(in.syukeiTaisyo);
    // Index i ties together the column names, the input's employment rates and koyouRateCaptions.
    const auto& koyou = koyouRateFields();
    for (size_t i = 0; i < 3; ++i) {
        k.field(QString::fromLatin1(koyou[i].s)).setAsFloat(in.employment[i].s);
        k.field(QString::fromLatin1(koyou[i].b)).setAsFloat(in.employment[i].b);
    }
    k.field(QStringLiteral("ShikyuRitu")).setAsFloat(cutText(in.shikyuRitu));
    // The five parts of the window are stored as one code, which funcRoudouParts splits again by
    // position.
    k.field(QStringLiteral("RoudouCode")).setAsString(funcRoudouCode(in.roudou));
    k.field(QStringLiteral("KurikosiCyouka")).setAsCurrency(in.kurikosiCyouka);
    k.field(QStringLiteral("KurikosiKanpuMM")).setAsInteger(in.kurikosiKanpuMM);
    k.field(QStringLiteral("KurikosiWay")).setAsInteger(in.kurikosiWay);
    k.field(QStringLiteral("KoukinSMax")).setAsCurrency(in.koukinSMax);
    k.field(QStringLiteral("IkujiRitu")).setAsFloat(cutText(in.ikujiRitu));
    k.field(QStringLiteral("ShikyuRituS")).setAsFloat(cutText(in.shikyuRituS));
    k.field(QStringLiteral("IkujiRituS")).setAsFloat(cutText(in.ikujiRituS));

    k.field(QStringLiteral("MNUse")).setAsBoolean(in.myNumber.use);
    // A number sealed with another office key read as empty: it stays as
    // stored unless a number was typed or My Numbers were given up.
    const bool unreadable = sealedElsewhere(k.field(QStringLiteral("MNum")).asString());
    // Take a stored number that cannot be opened and an empty input: with deleteAll false the
    // column is skipped, with deleteAll true it is overwritten. A stored number that can be opened
    // is sealed and written again at each save, changed or not.
    if (!unreadable || !in.myNumber.number.isEmpty() || in.myNumber.deleteAll)
        k.field(QStringLiteral("MNum")).setAsString(funcSeal(in.myNumber.number));
    // Without a typed password and without a deletion neither branch runs and the stored sealed
    // password stays. The order matches funcMNPWAfter, from which the log row and the flag after
    // the save are derived.
    if (in.myNumber.password)
        k.field(QStringLiteral("MNPW")).setAsString(funcSeal(*in.myNumber.password));
    else if (in.myNumber.deleteAll)
        k.field(QStringLiteral("MNPW")).setAsString(QString());
    // The sealed text needs the width that widenPassword1 ensures, which is why funcUpdateRecord
    // calls that first whenever a password was typed.
    if (in.password1)
        k.field(QStringLiteral("Password1")).setAsString(funcSeal(*in.password1));
}

// The propagation moves the calendar of the record in memory along with
// the rows; after a rollback the record is read again from what is stored.
// The era choice of the window stays as the window set it.
void rereadAfterRollback()
{
    // The fresh read overwrites GengoKubun too, so it is put back afterwards. funcKaisyaYearOf
    // reads the year text by this value; were it to change here, the same text could mean another
    // year on the next attempt.
    const int era = KaisyaDef.GengoKubun;
    procKaisyaDefSet();
    KaisyaDef.GengoKubun = era;
}

// The saved row carried into the employees and the stored data; the
// company record still holds the values from before the save.
void carryIntoEmployees(const db::Database& company, db::Table& k)
{
    // Turns a failed step into an exception, so that the remaining steps are skipped and the
    // transaction is left without a commit. Any other outcome lets the next step run.
    auto step = [](Propagation p) {
        if (p == Propagation::Failed)
            throw ReportedError{};
    };
    // Both tables are placed on their first row before the step gets them. Tables used by several
    // steps, such as the employees and tHoken.DB, are opened once and passed on.
    db::Table calendar(company, QStringLiteral("mSimeSikyu.DB"));
    db::Table taihi(company, QStringLiteral("tTaihiKbn.DB"));
    calendar.first();
    taihi.first();
    // Every step gets the posted row k as the new state and KaisyaDef as the old one, and finds
    // what changed from the difference. Reading KaisyaDef afresh before these calls would make the
    // two alike.
    step(funcSimeSikyuUpDate(k, calendar, taihi, KaisyaDef, kCaption));
    db::Table hoken(company, QStringLiteral("tHoken.DB"));
    step(funcKaisyaSyainUpdate(k, hoken, KaisyaDef, kCaption));
    db::Table meisai(company, QStringLiteral("tMeisai.DB"));
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    db::Table koumoku(company, QStringLiteral("mKoumoku.DB"));
    db::Table bmFree(company, QStringLiteral("tBMFree.DB"));
    db::Table yukyu(company, QStringLiteral("tYukyu.DB"));
    step(funcMeisaiUpDate(meisai, syain, koumoku, k, bmFree, yukyu, KaisyaDef, kCaption));
    db::Table syaho(company, QStringLiteral("tSyaho.db"));
    db::Table kakutei(company, QStringLiteral("tKakutei.DB"));
    step(funcSyahoUpDate(syaho, k, kakutei, syain, hoken, KaisyaDef, HokenRituHenkou, kCaption));
    // An optional hook: when none is set the save simply ends its propagation here. It runs last
    // but still before the commit, so an error it throws as ReportedError or DbError undoes the
    // whole save.
    if (CompanyCarry)
        CompanyCarry(k);
}

}  // namespace

// The row order is a contract: it indexes both rate grids and syahoRateCaptions, and rows 0 to 3
// are the health rates that are also kept per prefecture. Even rows are the salary rates and odd
// rows the bonus rates, as the captions show. A null s marks a row with a single rate.
const std::array<TRateFields, 12>& syahoRateFields()
{
    static const std::array<TRateFields, 12> f = {{{"KenpoSKRitu", "KenpoBKRitu"},
                                                   {"KenpoSSRitu", "KenpoBSRitu"},
                                                   {"KenpoSKRituT", "KenpoBKRituT"},
                                                   {"KenpoSSRituT", "KenpoBSRituT"},
                                                   {"KaigoSRitu", "KaigoBRitu"},
                                                   {"KaigoSSRitu", "KaigoBSRitu"},
                                                   {"KounenSKRitu", "KounenBKRitu"},
                                                   {"KounenSSRitu", "KounenBSRitu"},
                                                   {"KoukinSRitu", "KoukinBRitu"},
                                                   {"KoukinSSRitu", "KoukinBSRitu"},
                                                   {nullptr, "JidouTeate"},
                                                   {nullptr, "JidouTeateS"}}};
    return f;
}

// Shares its order with koyouRateCaptions and with the employment array of the input, so the three
// must be changed together.
const std::array<TRateFields, 3>& koyouRateFields()
{
    static const std::array<TRateFields, 3> f = {
        {{"IppanSRitu", "IppanBRitu"}, {"NourinSRitu", "NourinBRitu"}, {"KensetuSRitu", "KensetuBRitu"}}};
    return f;
}

// Must stay in step with syahoRateFields: index 8, for example, is the caption of the KoukinSRitu
// and KoukinBRitu pair.
const std::array<const char*, 12>& syahoRateCaptions()
{
    static const std::array<const char*, 12> c = {"健保基本給与", "健保基本賞与", "健保特定給与", "健保特定賞与",
                                                  "介護保険給与", "介護保険賞与", "厚生年金給与", "厚生年金賞与",
                                                  "厚年基金給与", "厚年基金賞与", "子供子育給与", "子供子育賞与"};
    return c;
}

const std::array<const char*, 3>& koyouRateCaptions()
{
    static const std::array<const char*, 3> c = {"一般事業所", "農林水産業", "建設業"};
    return c;
}

const QStringList& boundKaisyaFields()
{
    static const QStringList f = {
        QStringLiteral("KaisyaCode"),   QStringLiteral("KaisyaMei"),    QStringLiteral("PostCode"),
        QStringLiteral("Address1"),     QStringLiteral("Address2"),     QStringLiteral("Tel"),
        QStringLiteral("Fax"),          QStringLiteral("OpCode"),       QStringLiteral("BSyumoku"),
        QStringLiteral("BTaikei"),      QStringLiteral("BTaikeiNM"),    QStringLiteral("BYakusyoku"),
        QStringLiteral("BShimei"),      QStringLiteral("BAddress1"),    QStringLiteral("BAddress2"),
        QStringLiteral("CSyozokuCode"), QStringLiteral("CSyozokuMei1"), QStringLiteral("CSyozokuMei2"),
        QStringLiteral("CShimei"),      QStringLiteral("ZeimusyoMei"),  QStringLiteral("ZeimusyoCode"),
        QStringLiteral("ChosyuCode"),   QStringLiteral("ZeirisiMei"),   QStringLiteral("ZeirisiTel"),
        QStringLiteral("RoumusiMei"),   QStringLiteral("ZeirisiCode"),  QStringLiteral("ZeirisiCoName"),
        QStringLiteral("PaidKubun"),    QStringLiteral("PaperKind"),    QStringLiteral("HasuuTani"),
        QStringLiteral("KaigoKubun"),   QStringLiteral("KenpoJoin"),    QStringLiteral("KenpoBCode"),
        QStringLiteral("KenpoBSign1"),  QStringLiteral("KenpoBSign2"),  QStringLiteral("KounenJoin"),
        QStringLiteral("KounenBSign1"), QStringLiteral("KounenBSign2"), QStringLiteral("KoukinJoin"),
        QStringLiteral("KoukinCode"),   QStringLiteral("KoukinBCode"),  QStringLiteral("Todohuken"),
        QStringLiteral("KoyouJoin"),    QStringLiteral("KoyouBCode"),   QStringLiteral("IppanUse"),
        QStringLiteral("NourinUse"),    QStringLiteral("KensetuUse"),   QStringLiteral("RousaiJoin"),
        QStringLiteral("MeisaiMemo"),
    };
    return f;
}

double funcCut2(double value)
{
    return funcRoundDown(3, value);
}

int funcKaisyaYearOf(const TKaisyaInput& in)
{
    // Full-width digits from the input method are the same year; anything
    // else, and the year 0 of an era, is no year (0), never a year of the
    // era's start.
    const QString text = funcTrim(in.yearText).normalized(QString::NormalizationForm_KC);
    // Normalizing comes first so that a full-width "６" is already "6" when the digits are tested
    // and converted.
    const int number = funcStrToInt(text);
    // The mode comes from the company record in memory, not from in.gengoKubun, which is the value
    // to be stored.
    const bool eraYear = KaisyaDef.GengoKubun == 0;
    // The empty test is needed because all_of is true for an empty range. In era mode "100" is
    // refused for being above 99, while a sign or a letter fails the digit test in either mode.
    if (text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }) ||
        number <= 0 || (eraYear && number > 99))
        return 0;
    return funcGenStoInt(text, in.yearEra, kCaption);
}

// Both ends are included. The 0 that funcKaisyaYearOf gives for an unreadable text falls outside,
// so one test covers a bad text and an implausible year.
bool funcKaisyaYearValid(int year)
{
    return year >= 1900 && year <= 2099;
}

// Each part is cut to its width, 14 in total: "13", "1", "01", "123456" and "000" give
// "13101123456000". The widths must match the positions in funcRoudouParts.
QString funcRoudouCode(const std::array<QString, 5>& parts)
{
    static const int widths[5] = {2, 1, 2, 6, 3};
    QString code;
    for (int i = 0; i < 5; ++i)
        code += funcLeftStr(parts[size_t(i)], widths[i]);
    return code;
}

// The number pairs are the first and last position of each part, counted from 1, so 6 to 11 is the
// six-character part. "13101123456000" comes apart as "13", "1", "01", "123456" and "000".
std::array<QString, 5> funcRoudouParts(const QString& code)
{
    return {funcMidByte(code, 1, 2), funcMidByte(code, 3, 3), funcMidByte(code, 4, 5), funcMidByte(code, 6, 11),
            funcMidByte(code, 12, 14)};
}

QString funcTimeTaniConvert(const QString& text, bool toSexagesimal)
{
    const double value = funcStrToFloat(text);
    const double frac = funcFrac4(value);
    // A whole number of hours is the same in both notations, so the text goes back exactly as
    // typed, without being formatted.
    if (frac == 0)
        return text;
    const int whole = int(std::trunc(value));
    const double hundredths = std::fabs(frac) * 100;
    // To base 60, 7.50 becomes 50 * 60 / 100 = 30, so "7.30"; the other way 30 * 100 / 60 = 50
    // gives "7.50". Rounding to whole units makes 7.20 into "7.33", and 33 * 60 / 100 = 19.8
    // rounds back to 20.
    const int converted = toSexagesimal ? qRound(hundredths * 60 / 100) : qRound(hundredths * 100 / 60);
    // The minutes are padded to two digits: 7.05 converts to 3 minutes, which must read "7.03" and
    // not "7.3".
    return QString::asprintf("%d.%.2d", whole, converted);
}

// Takes most values from the stored row, but the year's notation and the opened number from rec,
// so rec has to be the record of this same company. Typed passwords start out unset; only flags
// tell whether one is stored.
TKaisyaInput funcKaisyaInputRead(const db::Database& company, const TKaisyaDef& rec)
{
    TKaisyaInput in;
    db::Table k(company, QStringLiteral("mKaisya.DB"));
    k.first();
    // Values are kept as the field returns them, so a column nobody edits goes back unchanged.
    for (const QString& name : boundKaisyaFields())
        in.fields.insert(name, k.field(name).value());
    in.honsitenKbn = k.field(QStringLiteral("HonsitenKbn")).asInteger();
    const int year = k.field(QStringLiteral("SyoriNen")).asInteger();
    in.gengoKubun = k.field(QStringLiteral("GengoKubun")).asInteger();
    // rec.GengoKubun decides the form, not the column just read into in.gengoKubun, because
    // funcKaisyaYearOf later reads the text by the record in memory. A stored year of 0 shows as
    // an empty text here.
    if (rec.GengoKubun == 1) {
        in.yearText = year > 0 ? QString::number(year) : QString();
    } else {
        // An era can change within a year, and the last day settles which one is shown: 2019 began
        // in Heisei 31, but its 31 December lies in Reiwa 1. The first two characters of the date
        // text are the year of the era.
        const TDateTime lastDay = encodeDate(year, 12, 31);
        in.yearText = funcGenDtToS(lastDay, kCaption).left(2);
        in.yearEra = funcGenRecDt(lastDay, kCaption);
    }
    const TDateTime koukin = dateField(k, QStringLiteral("KoukinDate"));
    if (koukin > 0) {
        // Text and era belong together; funcGenStoDt needs both to find the same date again when
        // saving.
        in.koukinDateText = funcGenDtToS(koukin, kCaption);
        in.koukinDateEra = funcGenRecDt(koukin, kCaption);
    }
    in.kaisyaKana = k.field(QStringLiteral("KaisyaKana")).asString();
    in.addressKana1 = k.field(QStringLiteral("AddressKana1")).asString();
    in.addressKana2 = k.field(QStringLiteral("AddressKana2")).asString();
    in.bShimeiKN = k.field(QStringLiteral("BShimeiKN")).asString();
    in.cShimeiKana = k.field(QStringLiteral("CShimeiKana")).asString();
    in.resiTaxNo = k.field(QStringLiteral("ResiTaxNo")).asInteger();
    in.paidZenKuri = k.field(QStringLiteral("PaidZenKuri")).asBoolean();
    in.paidMaxDays = QString::number(k.field(QStringLiteral("PaidMaxDays")).asInteger());
    in.timeTani = k.field(QStringLiteral("TimeTani")).asInteger();
    in.workDaysMonth = f2(k.field(QStringLiteral("WorkDaysMonth")).asFloat());
    in.workTimeDay = f2(k.field(QStringLiteral("WorkTimeDay")).asFloat());
    in.workTimeMonth = f3(k.field(QStringLiteral("WorkTimeMonth")).asFloat());
    in.hasuuWay = k.field(QStringLiteral("HasuuWay")).asInteger();
    for (int i = 0; i < 8; ++i)
        in.hasuu[size_t(i)] = k.field(QString::fromLatin1(kHasuuFields[i])).asInteger();
    for (int i = 0; i < 4; ++i)
        in.hasuuR[size_t(i)] = f2(k.field(QString::fromLatin1(kHasuuRFields[i])).asFloat());
    in.hokenryoKind = k.field(QStringLiteral("HokenryoKind")).asInteger();
    in.ippanWay = k.field(QStringLiteral("IppanWay")).asInteger();
    in.nourinWay = k.field(QStringLiteral("NourinWay")).asInteger();
    in.kensetuWay = k.field(QStringLiteral("KensetuWay")).asInteger();
    in.syotokuWay = k.field(QStringLiteral("SyotokuWay")).asInteger();
    in.kijyunKubun = k.field(QStringLiteral("KijyunKubun")).asInteger();
    in.kijyunDate = k.field(QStringLiteral("KijyunDate")).asString();
    const auto& fields = syahoRateFields();
    for (size_t r = 0; r < 12; ++r) {
        TRate rate;
        rate.s = fields[r].s ? k.field(QString::fromLatin1(fields[r].s)).asFloat() : 0;
        rate.b = k.field(QString::fromLatin1(fields[r].b)).asFloat();
        // Both grids start from the company's own rates. Only rows 0 to 3 of the association grid
        // are replaced below, so the other rows begin the same whichever kind of insurance is
        // chosen.
        in.association[r] = in.society[r] = rate;
    }
    // An association member's health rates are its prefecture's.
    db::Table h(company, QStringLiteral("tHoken.DB"));
    // If the prefecture has no row, the association grid keeps the company's own rates set above.
    if (h.findKey({in.fields.value(QStringLiteral("Todohuken")).toInt()})) {
        in.association[0] = {h.field(QStringLiteral("KihonKyuyoS")).asFloat(), h.field(QStringLiteral("KihonKyuyoB")).asFloat()};
        in.association[1] = {h.field(QStringLiteral("KihonSyoyoS")).asFloat(), h.field(QStringLiteral("KihonSyoyoB")).asFloat()};
        in.association[2] = {h.field(QStringLiteral("TokuteiKyuyoS")).asFloat(),
                             h.field(QStringLiteral("TokuteiKyuyoB")).asFloat()};
        in.association[3] = {h.field(QStringLiteral("TokuteiSyoyoS")).asFloat(),
                             h.field(QStringLiteral("TokuteiSyoyoB")).asFloat()};
    }
    const auto& koyou = koyouRateFields();
    for (size_t r = 0; r < 3; ++r)
        in.employment[r] = {k.field(QString::fromLatin1(koyou[r].s)).asFloat(),
                            k.field(QString::fromLatin1(koyou[r].b)).asFloat()};
    in.kisoNissu = k.field(QStringLiteral("KisoNissu")).asInteger();
    in.kisoTaisyo = k.field(QStringLiteral("KisoTaisyo")).asInteger();
    in.cyousyuTaisyo = k.field(QStringLiteral("CyousyuTaisyo")).asInteger();
    in.syukeiTaisyo = k.field(QStringLiteral("SyukeiTaisyo")).asInteger();
    in.rousaiBRitu = f3(k.field(QStringLiteral("RousaiBRitu")).asFloat());
    in.shikyuRitu = f2(k.field(QStringLiteral("ShikyuRitu")).asFloat());
    in.ikujiRitu = f2(k.field(QStringLiteral("IkujiRitu")).asFloat());
    in.shikyuRituS = f2(k.field(QStringLiteral("ShikyuRituS")).asFloat());
    in.ikujiRituS = f2(k.field(QStringLiteral("IkujiRituS")).asFloat());
    in.roudou = funcRoudouParts(k.field(QStringLiteral("RoudouCode")).asString());
    in.kurikosiCyouka = k.field(QStringLiteral("KurikosiCyouka")).asCurrency();
    in.kurikosiKanpuMM = k.field(QStringLiteral("KurikosiKanpuMM")).asInteger();
    in.kurikosiWay = k.field(QStringLiteral("KurikosiWay")).asInteger();
    in.koukinSMax = k.field(QStringLiteral("KoukinSMax")).asCurrency();
    in.myNumber.use = k.field(QStringLiteral("MNUse")).asBoolean();
    // The number comes from rec because the row holds it only in sealed form. If it could not be
    // opened it is empty here, and myNumberSealedElsewhere below tells that apart from a company
    // without a number.
    in.myNumber.number = recordText(rec.MNum);
    // The window learns only that a password is stored, not what it is. funcUpdateCheck relies on
    // this flag when no new one was typed.
    in.myNumberStored = !k.field(QStringLiteral("MNPW")).asString().isEmpty();
    in.myNumberSealedElsewhere = sealedElsewhere(k.field(QStringLiteral("MNum")).asString());
    in.password1Stored = !k.field(QStringLiteral("Password1")).asString().isEmpty();
    in.accounts = funcFuriGinkouRead(company);
    return in;
}

// Built on the first call and then shared, so the reference stays valid for the rest of the run.
// The entries decide which columns funcUpdateCheck tests; the captions are what its messages call
// them.
const FieldRules& funcKaisyaRules()
{
    static const FieldRules rules = [] {
        // The length limits come from the program's own layout of mKaisya, not from the open
        // folder, so they are the same for every company.
        const db::TableDef def = schema::layouts::mKaisya();
        FieldRules r;
        // The limit is counted in bytes of the column, not in characters, which matters for
        // Japanese text.
        const auto text = [&](const char* column, const char* caption) {
            r.add(QLatin1String(column), FieldRule::text(QString::fromUtf8(caption), funcColumnBytes(def, QLatin1String(column))));
        };
        const auto kana = [&](const char* column, const char* caption) {
            r.add(QLatin1String(column), FieldRule::halfKana(QString::fromUtf8(caption), funcColumnBytes(def, QLatin1String(column))));
        };
        text("KaisyaCode", "会社コード");
        r.add(QStringLiteral("KaisyaMei"), FieldRule::name(QStringLiteral("会社名"), funcColumnBytes(def, QStringLiteral("KaisyaMei"))));
        kana("KaisyaKana", "会社名（カナ）");
        text("Address1", "住所");
        // Two columns can carry the same caption, as both address lines do. The message alone does
        // not tell them apart, which is why a refusal also returns the column.
        text("Address2", "住所");
        kana("AddressKana1", "住所(カナ）");
        kana("AddressKana2", "住所(カナ）");
        text("Tel", "ＴＥＬ");
        text("Fax", "ＦＡＸ");
        text("OpCode", "オペレータコード");
        text("BSyumoku", "事業種目");
        text("BShimei", "事業主氏名");
        kana("BShimeiKN", "事業主氏名（カナ）");
        text("CSyozokuMei1", "連絡者部門");
        text("CSyozokuMei2", "連絡者部門");
        text("CShimei", "連絡者氏名");
        kana("CShimeiKana", "連絡者氏名（カナ）");
        text("ZeimusyoMei", "所轄税務署");
        text("ZeimusyoCode", "税務署番号");
        text("ChosyuCode", "徴収義務者番号");
        text("RoumusiMei", "社会保険労務士名");
        text("ZeirisiMei", "税理士名");
        text("ZeirisiTel", "税理士ＴＥＬ");
        text("ZeirisiCode", "税理士コード");
        text("ZeirisiCoName", "税理士事務所名");
        text("KenpoBCode", "事業所番号");
        text("KenpoBSign1", "事業所整理記号（健保）");
        text("KenpoBSign2", "事業所整理記号（健保）");
        text("KounenBSign1", "事業所整理記号（厚保）");
        text("KounenBSign2", "事業所整理記号（厚保）");
        text("KoukinCode", "基金番号");
        text("KoukinBCode", "事業所番号");
        text("KoyouBCode", "雇用保険事業所番号");
        text("MeisaiMemo", "明細メモ");
        return r;
    }();
    return rules;
}

// Tests one thing after another and returns at the first refusal, so the user sees one message at
// a time. Nothing is written. The only question, about losing history when the year changes, comes
// last, once everything else has passed.
TKaisyaCheckResult funcUpdateCheck(const db::Database& company, const TKaisyaInput& in, bool mnEditOpen,
                                   bool mnEntryEnabled)
{
    TKaisyaCheckResult r;
    // Every text as its field reads it, whatever path it came by.
    {
        const FieldRules& rules = funcKaisyaRules();
        QList<std::pair<QString, QVariant>> texts;
        for (auto it = in.fields.cbegin(); it != in.fields.cend(); ++it)
            if (rules.has(it.key()))
                texts.append({it.key(), it.value()});
        // These five are separate members of the input and not part of in.fields, so the loop
        // above does not reach them.
        texts.append({QStringLiteral("KaisyaKana"), in.kaisyaKana});
        texts.append({QStringLiteral("AddressKana1"), in.addressKana1});
        texts.append({QStringLiteral("AddressKana2"), in.addressKana2});
        texts.append({QStringLiteral("BShimeiKN"), in.bShimeiKN});
        texts.append({QStringLiteral("CShimeiKana"), in.cShimeiKana});
        for (const auto& [column, value] : texts) {
            const QString refusal = funcStoredRefusal(rules.of(column), value);
            if (!refusal.isEmpty()) {
                // The page is given as -1 because the rules do not know the window's pages;
                // r.column names the field instead.
                refuse(r, refusal, -1, KaisyaFocus::None);
                r.column = column;
                return r;
            }
        }
    }
    // When the number and password cannot be entered at the moment, the focus goes to MNEdit,
    // because a disabled field could not take it.
    const KaisyaFocus mnFocusNumber = mnEntryEnabled ? KaisyaFocus::MNum : KaisyaFocus::MNEdit;
    const KaisyaFocus mnFocusPassword = mnEntryEnabled ? KaisyaFocus::MNPW : KaisyaFocus::MNEdit;
    const TMyNumberValues& mn = in.myNumber;
    // An empty number over one sealed with another key keeps that one.
    const bool keepsSealed = mn.number.isEmpty() && in.myNumberSealedElsewhere;
    // The entries are demanded only when OpMNAdmin is set. Other operators can save the rest of
    // the company data even if the number or password has not been given.
    if (OpMNAdmin && mn.use) {
        if (funcTrim(mn.number).isEmpty() && !keepsSealed) {
            refuse(r, QStringLiteral("法人番号又は個人番号が未入力です。,「マイナンバーを使用する」にチェックを入れた場合は法人番号又は個人番号を入力して下さい。"),
                   0, mnFocusNumber);
            return r;
        }
        // A typed password outranks the stored one even when blank: typing only spaces over an
        // existing password is refused, because the save would store those spaces in its place.
        const bool passwordGiven = mn.password ? !funcTrim(*mn.password).isEmpty() : in.myNumberStored;
        if (!passwordGiven) {
            refuse(r, QStringLiteral("パスワードが未入力です。,「マイナンバーを使用する」にチェックを入れた場合はパスワードを入力して下さい。"),
                   0, mnFocusPassword);
            return r;
        }
    }
    // The check digits are tested only while the number is open for editing, so an old number does
    // not block a save that leaves it alone. The length picks the test: 13 digits for a corporate
    // number, 12 for an individual one.
    if (mn.use && mnEditOpen && !keepsSealed) {
        const QString& n = mn.number;
        const bool valid = (n.size() == 13 && funcHoujinNoCheck(n)) || (n.size() == 12 && funcKojinNoCheck(n));
        if (!valid) {
            refuse(r, QStringLiteral("法人番号又は個人番号が違います。"), 0, mnFocusNumber);
            return r;
        }
    }

    constexpr int kGeneralPage = 3;
    constexpr int kLabourPage = 5;
    constexpr int kOtherRulesPage = 6;
    const bool sexagesimal = in.timeTani == 1;
    // The limit lies a little above 59 because a value like 8.59 has no exact binary form and its
    // fraction may come out slightly over 59. 8.60 gives about 60 and is refused.
    auto minutesOver = [](double v) { return std::fabs(funcFrac4(v)) * 100 > 59.01; };
    const double days = cutText(in.workDaysMonth);
    const double perDay = cutText(in.workTimeDay);
    const double perMonth = cutText(in.workTimeMonth);
    const QString minutes = QStringLiteral("時間単位が６０進の為、５９分を超える入力はできません。");
    if (days < 0 || days > 31) {
        refuse(r, QStringLiteral("入力した値は有効ではありません。（0.00 ～ 31.00）"), kGeneralPage, KaisyaFocus::WorkDaysMonth);
        return r;
    }
    // The range is tested before the minutes, so 24.30 is reported as out of range, and 7.75 as
    // too many minutes if the unit is base 60.
    if (perDay < 0 || perDay > 24) {
        refuse(r, QStringLiteral("入力した値は有効ではありません。（0.00 ～ 24.00）"), kGeneralPage, KaisyaFocus::WorkTimeDay);
        return r;
    }
    if (sexagesimal && minutesOver(perDay)) {
        refuse(r, minutes, kGeneralPage, KaisyaFocus::WorkTimeDay);
        return r;
    }
    // 744 is 31 days of 24 hours, the longest month.
    if (perMonth < 0 || perMonth > 744) {
        refuse(r, QStringLiteral("入力した値は有効ではありません。（0.00 ～ 744.00）"), kGeneralPage,
               KaisyaFocus::WorkTimeMonth);
        return r;
    }
    if (sexagesimal && minutesOver(perMonth)) {
        refuse(r, minutes, kGeneralPage, KaisyaFocus::WorkTimeMonth);
        return r;
    }

    // A rate its field warns about is not saved: the window's warning on
    // leaving the field does not stop a save from another page.
    struct Rate {
        // Only a reference to the input's text, so the table copies no strings; it must not
        // outlive in.
        const QString& text;
        double max;
        int page;
        KaisyaFocus focus;
    };
    const Rate rates[] = {
        {in.rousaiBRitu, 999.99, kLabourPage, KaisyaFocus::RousaiBRitu},
        {in.shikyuRitu, 100, kOtherRulesPage, KaisyaFocus::ShikyuRitu},
        {in.ikujiRitu, 100, kOtherRulesPage, KaisyaFocus::IkujiRitu},
        {in.shikyuRituS, 100, kOtherRulesPage, KaisyaFocus::ShikyuRituS},
        {in.ikujiRituS, 100, kOtherRulesPage, KaisyaFocus::IkujiRituS},
    };
    for (const Rate& rate : rates) {
        const double v = cutText(rate.text);
        // Both limits are allowed values: 100 passes where the maximum is 100. The message shows
        // the same maximum with two decimals, so the text and the test cannot drift apart.
        if (v < 0 || v > rate.max) {
            refuse(r, QStringLiteral("入力した値は有効ではありません。（0.00 ～ %1）").arg(rate.max, 0, 'f', 2), rate.page,
                   rate.focus);
            return r;
        }
    }

    // The fund's founding date, by the rules of every date of the masters
    // (a year 0 of an era would be stored as the last year of the era before).
    constexpr int kSocialPage = 4;
    if (!in.koukinDateText.trimmed().isEmpty()) {
        const TDateTime d = funcGenStoDt(in.koukinDateText, in.koukinDateEra, kCaption);
        // The part before the first slash is the typed year. It is passed along with the date
        // because "00/04/01" can still convert to a real date, and only the typed 0 shows that the
        // year was wrong.
        if (!funcMasterDateValid(d, funcStrToInt(in.koukinDateText.section(u'/', 0, 0)))) {
            refuse(r, QStringLiteral("入力した日付は有効ではありません。"), kSocialPage, KaisyaFocus::KoukinDate);
            return r;
        }
    }

    const int newYear = funcKaisyaYearOf(in);
    if (!funcKaisyaYearValid(newYear)) {
        refuse(r, QStringLiteral("処理年が適正ではありません。"), kGeneralPage, KaisyaFocus::Year);
        return r;
    }
    // Saving with the year unchanged does not count rows or ask anything. KaisyaDef must therefore
    // still hold the year from before the save.
    if (newYear != KaisyaDef.SyoriNen) {
        int history = 0;
        try {
            history = rowsOf(company, QStringLiteral("tSyaho.DB")) + rowsOf(company, QStringLiteral("tBeforeMeisai.DB")) +
                      rowsOf(company, QStringLiteral("tBMFree.DB"));
        } catch (const db::DbError& e) {
            // Without the count the history the change would give up is
            // unknown: the year is not changed.
            procDBEngineError(e, kCaption, QStringLiteral("funcUpdateCheck"));
            // The result is filled by hand because the error has already been shown, and refuse
            // would open a second message.
            r.ok = false;
            r.page = kGeneralPage;
            r.focus = KaisyaFocus::Year;
            return r;
        }
        // With no rows in the three tables there is nothing to lose, and the year changes without
        // a question.
        if (history > 0 &&
            !funcMsgDlg(QStringLiteral("処理年を変更する場合、以下の情報はクリア又は参照できなくなります。,,"
                                       "・過去明細金額データ,・過去の社会保険データ（随時改定情報）,,よろしいですか？"),
                        MsgKind::Confirmation)) {
            r.ok = false;
            r.page = kGeneralPage;
            r.focus = KaisyaFocus::Year;
            // Marks that the user said no, as distinct from the failed count above, which sets the
            // same page and focus.
            r.yearRestored = true;
            return r;
        }
    }
    return r;
}

// Keeps just the year before the new one. Moving from 2024 to 2025 deletes up to 2023 and from
// 2025 on, leaving 2024; moving back from 2025 to 2024 leaves 2023.
void procBeforeDataDelete(const db::Database& company, int newYear, int oldYear)
{
    // Without this test a save that keeps its year would still delete rows, and a year of 0 would
    // match every year from 0 upwards.
    if (newYear <= 0 || newYear == oldYear)
        return;
    for (const char* table : {"tBeforeMeisai.DB", "tBMFree.DB", "tBeforeHoken.DB"}) {
        db::Query q(company, QStringLiteral("DELETE FROM \"%1\" WHERE (SyoriNen <= :Before) OR (SyoriNen >= :From)")
                                 .arg(QLatin1String(table)));
        q.bind(QStringLiteral("Before"), newYear - 2);
        q.bind(QStringLiteral("From"), newYear);
        q.execSQL();
    }
}

// Returns true only after the commit. On false the database is as it was, apart from a widened
// Password1, and in is unchanged, so the user can correct the entry and save again.
bool funcUpdateRecord(const db::Database& company, TKaisyaInput& in)
{
    const int newYear = funcKaisyaYearOf(in);
    // procFuriGinkouWrite works on this copy; in.accounts takes it over only after the commit, so
    // a failed save does not leave account data in the input that was never stored.
    std::vector<TFuriRow> keyed = in.accounts;
    try {
        if (in.password1)
            widenPassword1(company);
        // Everything from here to the commit stands or falls together. An exception destroys tx
        // while unwinding, before a handler below runs, so the handlers already see the
        // rolled-back data when they read the record again.
        db::Transaction tx(company);
        // The accounts are replaced as a whole: emptied here and written again from the list
        // further down. Because both happen in the transaction, a failure in between brings the
        // old rows back.
        db::Table(company, QStringLiteral("tFuriGinkou.db")).emptyTable();
        db::Table k(company, QStringLiteral("mKaisya.DB"));
        k.first();
        k.edit();
        writeRow(k, in, newYear);
        // Has to come before carryIntoEmployees, which opens tHoken.DB and hands it to the
        // propagation steps.
        writePrefectureRates(company, in.fields.value(QStringLiteral("Todohuken")).toInt(),
                             in.hokenryoKind == 1 ? in.society : in.association);
        // The row is posted before the propagation, which takes the new values from k.
        k.post();
        procMNLogWrite(company, in.myNumber, KaisyaDef);
        // The company's own number is cleared by writeRow; this covers the employees and their
        // families.
        if (in.myNumber.deleteAll)
            procMNDeleteAll(company);
        procFuriGinkouWrite(company, keyed);
        carryIntoEmployees(company, k);
        // Compares the new year with KaisyaDef.SyoriNen. If the record were refreshed before this
        // call the two years would be equal and the old data would stay.
        procBeforeDataDelete(company, newYear, KaisyaDef.SyoriNen);
        tx.commit();
    } catch (const ReportedError&) {
        // A ReportedError has already been shown where it arose, so this handler stays silent,
        // unlike the one for DbError.
        rereadAfterRollback();
        return false;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcUpdateRecord"));
        rereadAfterRollback();
        return false;
    }
    in.accounts = std::move(keyed);
    // Needs the typed password and the deletion flag, so it comes before both are reset. KaisyaDef
    // is still the record from before the save, which supplies the stored password when neither is
    // set.
    const QString passwordAfter = funcMNPWAfter(in.myNumber, KaisyaDef);
    in.myNumberStored = !passwordAfter.isEmpty();
    // The typed password and the deletion have been carried out. Left set, they would be applied
    // again by the next save from the same window.
    in.myNumber.password.reset();
    in.myNumber.deleteAll = false;
    if (in.password1) {
        // An empty text that was typed counts as removing the password, so the flag becomes false.
        in.password1Stored = !in.password1->isEmpty();
        in.password1.reset();
    }
    return true;
}

bool procKaisyaDefSet()
{
    // Taken as a separate text first, because KaisyaDef, which holds the folder, is itself
    // overwritten by the read.
    const QString folder = recordText(KaisyaDef.DataPas);
    // The folder just saved is open here: the record is read through this
    // connection, as corelib reads it, instead of corelib opening the folder
    // (and reading its whole layout) afresh for every save. Only once corelib
    // has read this folder's record: its counters draw from the folder of
    // the record it read last.
    if (db::isFolderOpen(folder) && funcDllReCountFolder() == folder) {
        try {
            // No value means the record could not be taken this way and the full read below
            // follows. A value of false is a final answer and is returned as it is.
            if (const std::optional<bool> read = corelib::readHeldCompanyRecord(db::Database(folder), KaisyaDef))
                return *read;
        } catch (const db::DbError&) {
            // Gone from under the program meanwhile: corelib tells why.
        }
    }
    return funcDllGlobalRead(KaisyaDef, folder);
}

// Looks for employees whose paid leave would fall below zero under the settings entered but not
// yet saved. It changes no data; ok is false both when someone is listed and when the tables could
// not be read.
TYukyuZanResult funcYukyuZanCheck(const db::Database& company, bool carryOver, int enteredMax,
                                  const TKaisyaDef& stored)
{
    TYukyuZanResult result;
    // Brings stored day counts to four decimals, so that tiny binary differences in them do not
    // decide whether leave is overdrawn.
    auto to4 = [](double v) { return std::round(v * 10000) / 10000; };
    try {
        db::Table yukyu(company, QStringLiteral("tYukyu.db"));
        db::Table syain(company, QStringLiteral("mSyain.db"));
        for (yukyu.first(); !yukyu.eof(); yukyu.next()) {
            const double carried = to4(yukyu.field(QStringLiteral("ZenZan")).asFloat());
            double granted = to4(yukyu.field(QStringLiteral("KonFuyo")).asFloat());
            const double used = to4(yukyu.field(QStringLiteral("KonSyoka")).asFloat());
            // The new maximum cuts the grant only if it differs from the stored one and is lower.
            // With 40 stored, 20 entered and 25 granted, the grant counts as 20; with 5 carried
            // over and 26 used, that leaves -1 where it was 4 before.
            if (enteredMax != stored.PaidMaxDays && enteredMax < granted)
                granted = enteredMax;
            // Without carry-over, last year's remainder does not count, so turning it off can by
            // itself put an employee on the list.
            const double remaining = carryOver ? carried + granted - used : granted - used;
            // Exactly zero is still in order; only a negative remainder is listed.
            if (remaining >= 0)
                continue;
            // The leave row holds only the employee's key. A row whose key is not found in the
            // employee table adds no line.
            if (syain.findKey({yukyu.field(QStringLiteral("Syain")).asInteger()}))
                result.lines.append(QLatin1Char(' ') + funcLeftStr(syain.field(QStringLiteral("SyainNM")).asString(), 20) +
                                    QLatin1Char('|') + syain.field(QStringLiteral("SyainCD")).asString());
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcYukyuZanCheck"));
        // Lines gathered before the error stay in the result and are still written to the list
        // below.
        result.ok = false;
    }
    if (!result.lines.isEmpty()) {
        result.ok = false;
        // The list names employees: a file of this run that only its owner
        // can read, removed once it has been shown.
        result.file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/wagedesk-errlist-XXXXXX.txt"));
        // If the file cannot be opened, the lines are still returned in the result and ok stays
        // false.
        if (result.file->open()) {
            // The permissions are set before the first name is written.
            result.file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QTextStream out(result.file.get());
            for (const QString& line : result.lines)
                out << line << '\n';
            // The stream buffers its text and the file stays open inside the result. Without the
            // flush, a viewer opening it by name could find it empty or cut short.
            out.flush();
        }
    }
    return result;
}

}  // namespace wd::masters
