/*
 * Turns employees' stored year-end rows into the cell texts of the withholding slip, one half
 * sheet at a time. One step pairs employees and copies into sheets, another gathers each
 * employee's rows in a few bulk queries, and a third takes the company's details from the global
 * KaisyaDef, which therefore has to be filled beforehand. The page builder then works on that data
 * without touching the database: it writes captions, amounts, family and status marks, and
 * afterwards overwrites or blanks cells for an employee who was not adjusted. Because later steps
 * replace earlier cells, the order inside the page builder matters. Personal numbers stay sealed
 * in the data and are unsealed while a half is being filled.
 */
#include "yearend/uGensenHyo2016.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "masters/KaisyaMyNumber.h"
#include "masters/MasterSteps.h"
#include "payreports/PayslipSlots.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "yearend/NenchoPrintKit.h"

#include <cmath>

namespace wd::yearend {

namespace {

const QString kMark = QStringLiteral("○");

// These three shorten reads by column name. The name passes through Latin-1, so only plain column
// names work here; the names built with a running number call the row directly instead.
int num(const masters::RowValues& r, const char* name) { return r.i(QString::fromLatin1(name)); }
bool flag(const masters::RowValues& r, const char* name) { return r.b(QString::fromLatin1(name)); }
QString text(const masters::RowValues& r, const char* name) { return r.s(QString::fromLatin1(name)); }

// Three boxes of a money text.
void set3(TFormPage& p, const QString& cell, const QString& formatted)
{
    // The suffixes .L, .T and .Y are part of the cell names the form looks up. An empty text
    // forces the yen box empty too, whatever the split returns for it.
    const TAmountBoxes b = funcBoxSplit(formatted);
    p.set(cell + QStringLiteral(".L"), b.Lead);
    p.set(cell + QStringLiteral(".T"), b.Thousand);
    p.set(cell + QStringLiteral(".Y"), formatted.isEmpty() ? QString() : b.Yen);
}
// Two boxes: the rest and the yen.
void set2(TFormPage& p, const QString& cell, const QString& formatted)
{
    // Same split as set3, but everything above the yen goes into one box, so these cells have the
    // suffixes .R and .Y only.
    const TAmountBoxes b = funcBoxSplit(formatted);
    p.set(cell + QStringLiteral(".R"), b.Rest);
    p.set(cell + QStringLiteral(".Y"), formatted.isEmpty() ? QString() : b.Yen);
}
// Has to name the same two boxes as set2, otherwise an amount written earlier would stay on the
// half.
void clear2(TFormPage& p, const QString& cell)
{
    p.set(cell + QStringLiteral(".R"), QString());
    p.set(cell + QStringLiteral(".Y"), QString());
}

// A number one character a box, from the right-most box leftwards.
void setNumber(TFormPage& p, const QString& prefix, const QString& plain, int boxes)
{
    // Blanks every box first, so a short or empty number leaves nothing behind from an earlier
    // call. Calling this with an empty text is how the code clears a number.
    for (int i = 1; i <= boxes; ++i)
        p.set(prefix + QString::number(i), QString());
    // Box numbers run from left to right while the text is read from its end: "1234" in 12 boxes
    // puts 4 in box 12, 3 in box 11 and 1 in box 9. A text longer than the boxes loses its leading
    // characters, not its last ones.
    const qsizetype n = plain.size();
    for (qsizetype i = 0; i < n && i < boxes; ++i)
        p.set(prefix + QString::number(boxes - int(i)), plain.mid(n - 1 - i, 1));
}

QString count(int value) { return funcYen(value, "#"); }

// Writes month and day without leading zeros. It does not test for a missing date, so callers
// check that the date is above 0 first.
void monthDay(TFormPage& p, const QString& m, const QString& d, TDateTime date)
{
    int y = 0, mm = 0, dd = 0;
    decodeDate(date, y, mm, dd);
    p.set(m, QString::number(mm));
    p.set(d, QString::number(dd));
}

// Under 16 at the end of the tax year, by the birth date, or by the kind
// when none is stored.
bool under16(const TGensenFamily& f, int year)
{
    // A birth date of 0 stands for none stored. With a date, an age of 15 at the end of the year
    // gives true and 16 gives false. This answer decides which of the two lists a dependant goes
    // to, and both passes over the family must get the same one.
    if (f.BirthDay > 0) {
        int y = 0, m = 0, d = 0;
        decodeDate(f.BirthDay, y, m, d);
        return engine::ageAtYearEndOf(QDate(y, m, d), year) < 16;
    }
    return f.FuyoKbn == 1;
}

// The copy's captions of a half.
void copyCaptions(TFormPage& p, int copy, const TGensenRun& run, const TEraTable& eras)
{
    // The captions differ by copy, and each branch sets the cells it does not use to empty text,
    // so every copy ends up with the same set of caption cells.
    const bool tax = copy == ctZeimusyo, recipient = copy == ctJyukyusya, town = copy == ctSichoson;
    p.set(QStringLiteral("Cap.Title"), town ? QString() : funcNenbunTitle(run.SyoriNen, eras, QString::fromUtf8(kGensenCaption)));
    p.set(QStringLiteral("Cap.FormName"), town ? QStringLiteral("給与支払報告書　個人別明細書") : QString());
    // Only the municipal copy carries a year here, and it is the era year of the following 1
    // January: a tax year of 2023 looks up 2024-01-01, which is Reiwa 6, and prints 6. It stays
    // empty when the era table has no era for that date.
    QString nextYear;
    if (town)
        if (const TEraOf e = funcEraOf(eras, encodeDate(run.SyoriNen + 1, 1, 1)); e.key != 0)
            nextYear = QString::number(e.year);
    p.set(QStringLiteral("Cap.Year"), nextYear);
    p.set(QStringLiteral("Cap.Maru"), town ? kMark : QString());
    // The recipient's copy has no captions for numbers, matching the page builder, which writes
    // neither personal nor payer numbers on it.
    const QString number = recipient ? QString() : QStringLiteral("個人番号");
    p.set(QStringLiteral("Cap.KojinNo"), recipient ? QString() : QStringLiteral("(個人番号)"));
    p.set(QStringLiteral("Cap.HNum"), number);
    for (int r = 1; r <= 4; ++r) {
        p.set(QStringLiteral("Cap.FNum%1").arg(r), number);
        p.set(QStringLiteral("Cap.NNum%1").arg(r), town ? QStringLiteral("個人番号") : QString());
    }
    p.set(QStringLiteral("Cap.PNum1"), recipient ? QString() : QStringLiteral("個人番号又は"));
    p.set(QStringLiteral("Cap.PNum2"), recipient ? QString() : QStringLiteral("法人番号"));
    p.set(QStringLiteral("Cap.PNum3"), recipient ? QString() : QStringLiteral("(右詰で記載してください)"));
    // The same two cells hold either a one-line remark caption or a two-line heading for the
    // numbers of the fifth and later dependants. The sizes entry goes with the text chosen, so a
    // changed caption may need its size changed too.
    if (tax) {
        p.set(QStringLiteral("Cap.Upper1"), QStringLiteral("(備考)"));
        p.sizes.insert(QStringLiteral("Cap.Upper1"), 6);
        p.set(QStringLiteral("Cap.Upper2"), QString());
    } else if (town) {
        p.set(QStringLiteral("Cap.Upper1"), QStringLiteral("5人目以降の控除対象"));
        p.sizes.insert(QStringLiteral("Cap.Upper1"), 4);
        p.set(QStringLiteral("Cap.Upper2"), QStringLiteral("扶養親族の個人番号"));
    } else {
        p.set(QStringLiteral("Cap.Upper1"), QString());
        p.set(QStringLiteral("Cap.Upper2"), QString());
    }
    p.set(QStringLiteral("Cap.Lower1"), town ? QStringLiteral("5人目以降の16歳未満") : QString());
    p.set(QStringLiteral("Cap.Lower2"), town ? QStringLiteral("の扶養親族の個人番号") : QString());
    p.set(QStringLiteral("Cap.Seiri"), tax ? QStringLiteral("整理欄") : QString());
    // Indexed by the copy's value, so the order of these texts must follow the order of the copy
    // constants. The clamp keeps an out-of-range value inside the array and shows the nearest
    // copy's caption.
    static const char* const kCopies[] = {"税務署提出用", "受給者交付用", "市町村提出用"};
    p.set(QStringLiteral("Cap.Copy"), QString::fromUtf8(kCopies[std::clamp(copy, 0, 2)]));
    static const char* const kStrip[] = {"※", "※種　別", "※整　理　番　号", "※", "※区分"};
    for (int i = 0; i < 5; ++i)
        p.set(QStringLiteral("Cap.Strip%1").arg(i + 1), town ? QString::fromUtf8(kStrip[i]) : QString());

    // The captions of the year's form.
    const bool since2018 = run.SyoriNen >= 2018;
    p.set(QStringLiteral("Cap.Haigu1"), since2018 ? QStringLiteral("(源泉・特別)控除対象配偶者") : QStringLiteral("控除対象配偶者"));
    p.set(QStringLiteral("Cap.Haigu1b"), QStringLiteral("の有無等"));
    p.set(QStringLiteral("Cap.Haigu2"), since2018 ? QStringLiteral("配偶者(特別)") : QStringLiteral("配 偶 者 特 別"));
    p.set(QStringLiteral("Cap.Haigu2b"), since2018 ? QStringLiteral("控除の額") : QStringLiteral("控 除 の 額"));
    p.set(QStringLiteral("Cap.Kafu"), run.SyoriNen >= 2020 ? QStringLiteral("ひとり親") : QStringLiteral("寡夫"));
}

}  // namespace

// ------------------------------------------------------------ sheets

std::vector<TGensenSheet> funcGensenSheets(int employees, bool onePerTwo, int format)
{
    std::vector<TGensenSheet> sheets;
    // No employees gives no sheets, so the caller has nothing to print.
    if (employees <= 0)
        return sheets;
    // Two sheets an employee: the tax office and recipient copies side by side, then the municipal
    // copy twice. Three employees make six sheets, and the format argument is not used.
    if (onePerTwo) {
        for (int e = 0; e < employees; ++e) {
            sheets.push_back({{{e, ctZeimusyo}, {e, ctJyukyusya}}});
            sheets.push_back({{{e, ctSichoson}, {e, ctSichoson}}});
        }
        return sheets;
    }
    // One copy kind for all, two employees a sheet. Three employees give the pairs 0 and 1, then 2
    // and -1; the index -1 marks a half without an employee and must not be used to look one up.
    for (int e = 0; e < employees; e += 2)
        sheets.push_back({{{e, format}, {e + 1 < employees ? e + 1 : -1, format}}});
    return sheets;
}

// ------------------------------------------------------------ data

QHash<int, TGensenData> funcGensenDataRead(const db::Database& company, const std::vector<int>& keys)
{
    QHash<int, TGensenData> out;
    if (keys.empty())
        return out;
    const QVariantList list = payreports::funcBoundList(QList<int>(keys.begin(), keys.end()));
    // Every requested key gets an entry before the queries run, so an employee with no row in some
    // table is still in the result, with that part left at its initial value. A key given twice
    // ends in one entry.
    for (int k : keys)
        out[k].Key = k;
    // Runs one query for all employees and hands each row to the entry it belongs to. The first
    // selected column must be the employee's key, which is why the queries name it ahead of the
    // star; the callbacks read their own values from column 1 on. If a query returns several rows
    // for one employee, a callback that assigns keeps the last.
    auto rows = [&](const QString& sql, const std::function<void(db::Query&, TGensenData&)>& take) {
        db::Query q(company, sql);
        q.bindList(QStringLiteral("K"), list);
        for (q.open(); !q.eof(); q.next()) {
            auto it = out.find(q.field(0).asInteger());
            if (it != out.end())
                take(q, *it);
        }
    };
    rows(QStringLiteral("SELECT SearchKey, * FROM \"mSyain.DB\" WHERE SearchKey IN (:K)"),
         [](db::Query& q, TGensenData& d) { d.Syain = masters::RowValues::read(q); });
    rows(QStringLiteral("SELECT Syain, * FROM \"tFuyouSet.DB\" WHERE Syain IN (:K)"),
         [](db::Query& q, TGensenData& d) { d.FuyouSet = masters::RowValues::read(q); });
    rows(QStringLiteral("SELECT Syain, * FROM \"tNenchoData.DB\" WHERE Syain IN (:K)"),
         [](db::Query& q, TGensenData& d) { d.Nencho = masters::RowValues::read(q); });
    // Inner joins: an employee whose post, or whose kind in the next query, has no matching row is
    // simply not returned, and the text stays empty.
    rows(QStringLiteral("SELECT S.SearchKey, P.PostNM FROM \"mSyain.DB\" S"
                        " JOIN \"mPost.DB\" P ON P.SearchKey = S.Post WHERE S.SearchKey IN (:K)"),
         [](db::Query& q, TGensenData& d) { d.PostNM = q.field(1).asString(); });
    rows(QStringLiteral("SELECT N.Syain, R.Name2 FROM \"tNenchoData.DB\" N"
                        " JOIN \"KeltonKubun\".rSyubetu R ON R.ID = N.PrSyubetsuKbn WHERE N.Syain IN (:K)"),
         [](db::Query& q, TGensenData& d) { d.Name2 = q.field(1).asString(); });
    // The order is relied on later: the first row of group 0 is taken as the spouse, the first
    // four dependants of each list fill the named rows, and the item numbers of the rest count in
    // this order.
    rows(QStringLiteral("SELECT Syain, GroupKbn, RowID, Gensen, FuyoKbn, KyojuKbn, Name, Kana, BirthDay, MNum"
                        " FROM \"tFamily.DB\" WHERE Syain IN (:K) ORDER BY Syain, GroupKbn, RowID"),
         [](db::Query& q, TGensenData& d) {
             TGensenFamily f;
             f.GroupKbn = q.field(1).asInteger();
             f.RowID = q.field(2).asInteger();
             f.Gensen = q.field(3).asInteger();
             f.FuyoKbn = q.field(4).asInteger();
             // A null becomes 1 because 0 is the value that puts a mark on the slip; an unset
             // field must not produce one. The count query below agrees, since its comparison with
             // 0 does not match a null.
             f.KyojuKbn = q.field(5).isNull() ? 1 : q.field(5).asInteger();
             f.Name = q.field(6).asString();
             f.Kana = q.field(7).asString();
             // A null date becomes 0, which sends under16 to the dependant's kind instead.
             f.BirthDay = q.field(8).isNull() ? 0 : q.field(8).asDateTime();
             // Still sealed here; the page builder unseals it for a copy that shows it.
             f.SealedMNum = q.field(9).asString();
             d.Family.push_back(std::move(f));
         });
    // Counts rows of every group, the spouse's included. Grouping returns no row for an employee
    // with no match, so his HikyoCnt keeps its initial value rather than becoming 0.
    rows(QStringLiteral("SELECT Syain, COUNT(*) FROM \"tFamily.DB\" WHERE KyojuKbn = 0 AND Gensen = 0"
                        " AND Syain IN (:K) GROUP BY Syain"),
         [](db::Query& q, TGensenData& d) { d.HikyoCnt = q.field(1).asInteger(); });
    return out;
}

// Copies the company's texts out of the global record once, so all halves of a run are built from
// the same values.
TGensenRun funcGensenRunOf(const TGensenChoice& choice)
{
    TGensenRun r;
    r.SyoriNen = KaisyaDef.SyoriNen;
    r.NendoNo = recordText(KaisyaDef.NendoNo);
    r.PostCode = recordText(KaisyaDef.PostCode);
    r.Address1 = recordText(KaisyaDef.Address1);
    r.Address2 = recordText(KaisyaDef.Address2);
    r.KaisyaMei = recordText(KaisyaDef.KaisyaMei);
    r.Tel = recordText(KaisyaDef.Tel);
    r.ZeimusyoCode = recordText(KaisyaDef.ZeimusyoCode);
    r.ChosyuCode = recordText(KaisyaDef.ChosyuCode);
    r.KaisyaMNum = recordText(KaisyaDef.MNum);
    r.Choice = choice;
    // A number that is empty, cannot be unsealed or raises a ReportedError becomes an empty text,
    // so its boxes stay blank and the run goes on. Other exceptions still reach the caller.
    r.Unseal = [](const QString& sealed) -> QString {
        if (sealed.isEmpty())
            return {};
        try {
            return masters::funcUnseal(sealed).value_or(QString());
        } catch (const masters::ReportedError&) {
            return {};
        }
    };
    return r;
}

// Rebuilds the engine's dependants from the stored summary row, so that the slip's spouse test,
// fifth remark line and status marks use the engine's own rules instead of repeating them.
engine::YearEndDependants funcGensenDependants(const masters::RowValues& f)
{
    engine::YearEndDependants d;
    d.HaiguKbn = flag(f, "HaiguKbn");
    d.KojoHaiguKbn = flag(f, "KojoHaiguKbn");
    d.Ippan = num(f, "Ippan");
    d.Nensyo = num(f, "Nensyo");
    d.Tokutei = num(f, "Tokutei");
    d.Rojin = num(f, "Rojin");
    d.DokyoRosin = num(f, "DokyoRosin");
    d.DoTokuSyogai = num(f, "DoTokuSyogai");
    d.TokuSyogai = num(f, "TokuSyogai");
    d.IppanSyogai = num(f, "IppanSyogai");
    d.RonenKbn = flag(f, "RonenKbn");
    d.KafuKbn = flag(f, "KafuKbn");
    d.Kafu = num(f, "Kafu");
    d.GakuseiKbn = flag(f, "GakuseiKbn");
    d.IppanU23 = num(f, "IppanU23");
    d.HitorioyaKbn = flag(f, "HitorioyaKbn");
    return d;
}

// Collects the amounts that the year's law wants in the remarks and joins them with a full-width
// space. Years before 2020 give an empty line. The caller uses it for adjusted employees only.
QString funcGensenFifthLine(const masters::RowValues& n, const engine::YearEndDependants& dep,
                            const engine::YearEndRegime& regime)
{
    QStringList parts;
    const auto amount = [](Yen v) { return funcYen(v, "#,##0") + QStringLiteral("円"); };
    if (regime.year >= 2020) {
        // The basic deduction is printed even at 0, while the amounts in the two tests that follow
        // appear only when they are not 0.
        parts << QStringLiteral("基礎控除の額 ") + amount(funcRowYen(n, "KisoKoujyo"));
        if (const Yen c = funcRowYen(n, "SyotokuChosei"))
            parts << QStringLiteral("所得金額調整控除額 ") + amount(c);
    }
    if (regime.year >= 2025)
        if (const Yen t = funcRowYen(n, "TokuteiSinzoku"))
            parts << QStringLiteral("特定親族特別控除の額 ") + amount(t);
    if (regime.law == engine::YearEndLaw::Y2024) {
        // The engine's head count is asked for with a record holding only the spouse's income, the
        // one field this code supplies from the year-end row.
        engine::NenchoRec rec;
        rec.HaiguSyotoku = funcRowYen(n, "HaiguSyotoku");
        const int persons = engine::flatReductionPersons(rec, dep);
        const Yen used = funcRowYen(n, "TeiritsuKoujyo");
        // The reduction allowed is 30,000 yen a person. With 3 persons and 70,000 used, 90,000 -
        // 70,000 leaves 20,000 to report; a used amount above the total reports 0, not a negative
        // figure.
        const Yen unused = std::max<Yen>(30'000 * persons - used, 0);
        parts << QStringLiteral("源泉徴収時所得税減税控除済額") + amount(used) + QStringLiteral("、控除外額") + amount(unused);
        // A spouse the reduction counted who is no deduction's spouse.
        if (dep.HaiguKbn && rec.HaiguSyotoku <= 480'000 && funcRowYen(n, "HaiguKoujyo") == 0)
            parts << QStringLiteral("非控除対象配偶者減税有");
    }
    return parts.join(QStringLiteral("　"));
}

// ------------------------------------------------------------ one half

TFormPage funcGensenPage(const TGensenData* data, int copy, const TGensenRun& run, const TEraTable& eras)
{
    const engine::YearEndRegime regime = engine::yearEndRegime(run.SyoriNen, run.NendoNo);
    TFormPage p;
    copyCaptions(p, copy, run, eras);
    // Without an employee the half has its captions and nothing else; none of the cells below are
    // set.
    if (!data)
        return p;

    const masters::RowValues& s = data->Syain;
    const masters::RowValues& f = data->FuyouSet;
    const masters::RowValues& n = data->Nencho;
    const TGensenChoice& c = run.Choice;
    // The recipient's copy never gets numbers, whatever the choice says. On the other copies the
    // personal numbers and the payer's number are switched separately.
    const bool numbers = copy != ctJyukyusya;
    const bool personal = numbers && c.PersonalNumbers;
    const bool payer = numbers && c.PayerNumber;
    // A run without an unseal function yields empty texts, which leaves the number boxes blank
    // instead of calling an empty function.
    const auto unseal = [&](const QString& sealed) { return run.Unseal ? run.Unseal(sealed) : QString(); };

    // Recipient.
    p.set(QStringLiteral("Yubin"), text(s, "Yubin"));
    p.set(QStringLiteral("Addr1"), text(s, "Addr1"));
    p.set(QStringLiteral("Addr2"), text(s, "Addr2"));
    p.set(QStringLiteral("KojinNo"), text(s, "KojinNo"));
    {
        // The unsealed text lives only in this block and is wiped after its characters are in the
        // boxes. The same pattern is repeated wherever a number is unsealed.
        QString plain = personal ? unseal(text(s, "MNum")) : QString();
        setNumber(p, QStringLiteral("MNum"), plain, 12);
        procWipeText(plain);
    }
    p.set(QStringLiteral("PostNM"), data->PostNM);
    p.set(QStringLiteral("SyainKN"), text(s, "SyainKN"));
    p.set(QStringLiteral("SyainNM"), text(s, "SyainNM"));

    const int nenchoSyori = num(s, "NenchoSyori");
    const int syugyo = num(s, "SyugyoKbn");
    // Decides most of the half: not adjusted when NenchoSyori is 6, when the year-end row was not
    // calculated, or when SyugyoKbn is 1. An employee with no year-end row also depends on what
    // the flag reads as there.
    const bool adjusted = !(nenchoSyori == 6 || !flag(n, "CalcFlg") || syugyo == 1);

    // First row.
    p.set(QStringLiteral("Syubetu"), data->Name2);
    set3(p, QStringLiteral("Pay"),
         funcYen(funcRowYen(n, "KazeiKyuyo") + funcRowYen(n, "KazeiSyoyo") + funcRowYen(n, "KazeiGenbutsu") + funcRowYen(n, "KazeiZensyoku"),
                 "#,##0"));
    set3(p, QStringLiteral("PayUchi"), funcYen(funcRowYen(n, "Miharaikin"), "#,###"));
    set3(p, QStringLiteral("Kyuyo"), funcYen(funcRowYen(n, "KoujyoGoKingaku"), "#,##0"));
    set3(p, QStringLiteral("Koujo"), funcYen(funcRowYen(n, "SyotokuKoujyo"), "#,##0"));
    // An adjusted employee shows the final tax of the year. For the others there is no such
    // result, so the three withheld amounts are added up instead.
    set3(p, QStringLiteral("Gensen"),
         funcYen(adjusted ? funcRowYen(n, "KakuteiNenzei")
                          : funcRowYen(n, "GensenKyuyo") + funcRowYen(n, "GensenSyoyo") + funcRowYen(n, "GensenZensyoku"),
                 "#,##0"));
    set3(p, QStringLiteral("GensenUchi"), funcYen(funcRowYen(n, "Michosyukin"), "#,###"));

    // The spouse: marked and named by the deduction the year's law gave him;
    // an employee not adjusted, whom the engine gives none, by his
    // declaration against the year's income limit.
    const engine::YearEndDependants dep = funcGensenDependants(f);
    const TGensenFamily* spouse = nullptr;
    // Stops at the first row of group 0, which by the query's order is the one with the lowest
    // RowID. The pointer stays null when there is none, so later uses must sit behind spouseShown.
    for (const TGensenFamily& m : data->Family)
        if (m.GroupKbn == 0) {
            spouse = &m;
            break;
        }
    const Yen haiguKoujyo = funcRowYen(n, "HaiguKoujyo");
    const Yen haiguToku = funcRowYen(n, "HaiguTokuKoujyo");
    const bool since2018 = regime.year >= 2018;
    // Both branches require a spouse row whose Gensen is 0. When adjusted, the special deduction
    // alone is enough from 2018 on, but not before; otherwise the declaration and the income limit
    // of the year decide.
    bool spouseShown = false;
    if (adjusted)
        spouseShown = spouse && spouse->Gensen == 0 && (haiguKoujyo > 0 || (since2018 && haiguToku > 0));
    else
        spouseShown = dep.KojoHaiguKbn && spouse && spouse->Gensen == 0 &&
                      funcRowYen(n, "HaiguSyotoku") <= engine::dependantIncomeLimit(regime);
    // A spouse shown only for the special deduction is not a deducted one and so cannot get the
    // mark for kind 3 below.
    const bool spouseDeducted = adjusted ? haiguKoujyo > 0 : spouseShown;
    p.set(QStringLiteral("Umu"), spouseShown ? kMark : QString());
    p.set(QStringLiteral("Rojin"), spouseShown && spouseDeducted && spouse->FuyoKbn == 3 ? kMark : QString());
    {
        // From 2018 one cell serves both deductions, the ordinary one first: 380,000 and 0 print
        // 380,000, while 0 and 160,000 print 160,000. Before 2018 only the special deduction
        // belongs here.
        const Yen amount = since2018 && haiguKoujyo > 0 ? haiguKoujyo : haiguToku;
        const TAmountBoxes b = funcBoxSplit(funcYen(adjusted ? amount : 0, "#,###"));
        p.set(QStringLiteral("HToku.T"), b.Thousand);
        // Tests the trimmed text because the split may give blanks for an empty amount; the box
        // then gets a truly empty text.
        p.set(QStringLiteral("HToku.Y"), b.Yen.trimmed().isEmpty() ? QString() : b.Yen);
    }

    // Counts; the employee himself is taken out of the disabled, never below none.
    const bool disabled = flag(f, "SyogaiKbn");
    const int syogai = num(f, "Syogai");
    const int doToku = num(f, "DoTokuSyogai"), toku = num(f, "TokuSyogai"), ippan = num(f, "IppanSyogai");
    p.set(QStringLiteral("Cnt1"), count(num(f, "Tokutei")));
    p.set(QStringLiteral("Cnt2"), count(num(f, "DokyoRosin")));
    p.set(QStringLiteral("Cnt3"), count(num(f, "DokyoRosin") + num(f, "Rojin")));
    p.set(QStringLiteral("Cnt4"), count(num(f, "Ippan")));
    p.set(QStringLiteral("Cnt5"), count(num(f, "Nensyo")));
    p.set(QStringLiteral("Cnt6"), count(doToku));
    p.set(QStringLiteral("Cnt7"), count(std::max(0, doToku + toku - (disabled && syogai == 1 ? 1 : 0))));
    p.set(QStringLiteral("Cnt8"), count(std::max(0, ippan - (disabled && syogai == 0 ? 1 : 0))));
    // A negative count means that none was read, and leaves the cell empty.
    p.set(QStringLiteral("Cnt9"), data->HikyoCnt >= 0 ? count(data->HikyoCnt) : QString());

    // Second row.
    set2(p, QStringLiteral("Syaho"),
         funcYen(funcRowYen(n, "SyahoKyuyo") + funcRowYen(n, "SyahoSyoyo") + funcRowYen(n, "SyahoZensyoku") + funcRowYen(n, "KigyouKyosai") +
                     funcRowYen(n, "SyahoSinkoku"),
                 "#,##0"));
    set2(p, QStringLiteral("SyahoUchi"), funcYen(funcRowYen(n, "KigyouKyosai"), "#,###"));
    set2(p, QStringLiteral("Seimei"), funcYen(funcRowYen(n, "SeimeiKoujyo"), "#,###"));
    set2(p, QStringLiteral("Jisin"), funcYen(funcRowYen(n, "SongaiKoujyo"), "#,###"));
    // The credit shown cannot exceed the tax it is taken from. With a credit of 200,000 and a tax
    // of 150,000, this cell shows 150,000 and JKanou further down shows the full 200,000; when the
    // tax covers the credit, JKanou stays empty.
    const Yen jyutaku = funcRowYen(n, "JyutakuKoujyo"), nenzei = funcRowYen(n, "Nenzei");
    set2(p, QStringLiteral("Jyutaku"), funcYen(std::min(jyutaku, nenzei), "#,###"));

    // Remarks.
    for (int i = 1; i <= 4; ++i)
        p.set(QStringLiteral("Tekiyo%1").arg(i), n.s(QStringLiteral("Tekiyo%1").arg(i)));
    // The stored remarks fill four lines; the fifth is worked out here from the year's results, so
    // it makes sense only after an adjustment.
    p.set(QStringLiteral("Tekiyo5"), adjusted ? funcGensenFifthLine(n, dep, regime) : QString());
    p.set(QStringLiteral("Jumin"), !c.JuminTax ? QString()
                                   : num(s, "ChosyuKbn") != 0 ? QStringLiteral("普通徴収")
                                                              : QStringLiteral("特別徴収"));
    // Cleared here and filled at the end of the step for employees not adjusted, if the choice
    // asks for the note.
    p.set(QStringLiteral("Mizumi"), QString());

    // Insurance breakdown.
    const char* const ins[] = {"ISeimeiHoken", "ISeimeiHoken2", "KaigoHoken", "NenkinHoken", "NenkinHoken2"};
    for (int i = 0; i < 5; ++i)
        p.set(QStringLiteral("Ins%1").arg(i + 1), funcYen(funcRowYen(n, ins[i]), "#,###"));

    // Housing loans.
    for (const char* cell : {"JCnt", "J1Y", "J1M", "J1D", "J1Kbn", "J1Zan", "J2Y", "J2M", "J2D", "J2Kbn", "J2Zan"})
        p.set(QString::fromLatin1(cell), QString());
    if (jyutaku != 0) {
        p.set(QStringLiteral("JCnt"), count(num(s, "JyutakuKoujyoCnt")));
        for (int k = 1; k <= 2; ++k) {
            const QString c0 = QStringLiteral("J%1").arg(k);
            // The two loans use differently formed column names: the first has no number in its
            // start date, the second ends in 2. A loan without a start date is skipped completely,
            // its balance included.
            const TDateTime start = funcRowDay(s, k == 1 ? "RSDate" : "RSDate2");
            if (start <= 0)
                continue;
            p.set(c0 + QStringLiteral("Y"), QString::number(funcEraOf(eras, start).year));
            monthDay(p, c0 + QStringLiteral("M"), c0 + QStringLiteral("D"), start);
            const int kind = s.i(QStringLiteral("JyutakuKariireKbn%1").arg(k));
            static const char* const special[] = {"住（特）", "認（特）", "増（特）", "震（特）"};
            static const char* const plain[] = {"住", "認", "増", "震"};
            // Guards the two arrays, which are indexed by kind - 1. The flag JyutakuTokutei picks
            // the variant with the added sign, so kind 2 gives the second text of either array.
            if (kind >= 1 && kind <= 4)
                p.set(c0 + QStringLiteral("Kbn"),
                      QString::fromUtf8(s.b(QStringLiteral("JyutakuTokutei%1").arg(k)) ? special[kind - 1]
                                                                                       : plain[kind - 1]));
            // The balance depends on the loan's own amount being above 0, not on the balance, so a
            // loan paid down to nothing can still print 0.
            if (funcRowYen(s, k == 1 ? "JyutakuKariire1" : "JyutakuKariire2") > 0)
                p.set(c0 + QStringLiteral("Zan"),
                      funcYen(funcRowYen(s, k == 1 ? "JyutakuKariireZan1" : "JyutakuKariireZan2"), "#,##0"));
        }
    }
    p.set(QStringLiteral("JKanou"), nenzei < jyutaku ? funcYen(jyutaku, "#,###") : QString());

    // The spouse block.
    p.set(QStringLiteral("HKana"), spouseShown ? spouse->Kana : QString());
    p.set(QStringLiteral("HName"), spouseShown ? spouse->Name : QString());
    p.set(QStringLiteral("HKbn"), spouseShown && spouse->KyojuKbn == 0 ? kMark : QString());
    {
        QString plain = spouseShown && personal ? unseal(spouse->SealedMNum) : QString();
        setNumber(p, QStringLiteral("HNum"), plain, 12);
        procWipeText(plain);
    }
    p.set(QStringLiteral("HSyotoku"), funcYen(funcRowYen(n, "HaiguSyotoku"), "#,###"));
    p.set(QStringLiteral("Kokumin"), funcYen(funcRowYen(n, "KokuminNenkin"), "#,###"));
    p.set(QStringLiteral("LSongai"), funcYen(funcRowYen(n, "LSongaiHoken"), "#,###"));

    // Dependants, first pass: four of each list by name.
    for (const QString& list : {QStringLiteral("F"), QStringLiteral("N")})
        for (int r = 1; r <= 4; ++r) {
            const QString c0 = list + QString::number(r) + QLatin1Char('.');
            p.set(c0 + QStringLiteral("Kana"), QString());
            p.set(c0 + QStringLiteral("Name"), QString());
            p.set(c0 + QStringLiteral("Kbn"), QString());
            setNumber(p, c0 + QStringLiteral("Num"), QString(), 12);
        }
    for (int i = 1; i <= 10; ++i)
        p.set(QStringLiteral("X%1").arg(i), QString());
    for (int i = 1; i <= 6; ++i)
        p.set(QStringLiteral("Y%1").arg(i), QString());
    // Two counters, one a list. The reference below picks the counter of the dependant's own list,
    // so a child under 16 does not use up a row of the other list.
    int deductible = 0, young = 0;
    for (const TGensenFamily& m : data->Family) {
        if (m.GroupKbn == 0 || m.Gensen != 0)
            continue;
        const bool u16 = under16(m, run.SyoriNen);
        int& row = u16 ? young : deductible;
        // Goes on counting past four but writes nothing; the second pass takes up those persons by
        // number only.
        if (++row > 4)
            continue;
        const QString c0 = (u16 ? QStringLiteral("N") : QStringLiteral("F")) + QString::number(row) + QLatin1Char('.');
        p.set(c0 + QStringLiteral("Kana"), m.Kana);
        p.set(c0 + QStringLiteral("Name"), m.Name);
        p.set(c0 + QStringLiteral("Kbn"), m.KyojuKbn == 0 ? kMark : QString());
        // Numbers of dependants under 16 appear only on the municipal copy, while the others also
        // appear on the tax office copy.
        if (personal && (!u16 || copy == ctSichoson)) {
            QString plain = unseal(m.SealedMNum);
            setNumber(p, c0 + QStringLiteral("Num"), plain, 12);
            procWipeText(plain);
        }
    }
    // Second pass: the fifth and later numbers.
    if (personal) {
        // item numbers the extra persons across both lists in family order, and the spouse takes
        // the first number when there is a special deduction. With such a spouse and six
        // dependants of 16 or over, the fifth is written as (2) in X1 and X2, and the sixth as (3)
        // in X3 and X4.
        int item = 0, seenF = 0, seenN = 0, writtenF = 0, writtenN = 0;
        for (const TGensenFamily& m : data->Family) {
            if (m.GroupKbn == 0) {
                if (haiguToku > 0)
                    ++item;
                continue;
            }
            if (m.Gensen != 0)
                continue;
            if (!under16(m, run.SyoriNen)) {
                if (++seenF <= 4)
                    continue;
                // Five pairs of cells are available, X1 to X10. Further persons are not written
                // but still advance item.
                if (writtenF < 5) {
                    QString plain = unseal(m.SealedMNum);
                    p.set(QStringLiteral("X%1").arg(2 * writtenF + 1), QStringLiteral("(%1)").arg(item + 1));
                    p.set(QStringLiteral("X%1").arg(2 * writtenF + 2), plain);
                    procWipeText(plain);
                    ++writtenF;
                }
                ++item;
            } else {
                if (++seenN <= 4)
                    continue;
                // Three pairs, Y1 to Y6, on the municipal copy only. item advances on the other
                // copy as well, so a person has the same item number on both.
                if (copy == ctSichoson && writtenN < 3) {
                    QString plain = unseal(m.SealedMNum);
                    p.set(QStringLiteral("Y%1").arg(2 * writtenN + 1), QStringLiteral("(%1)").arg(item + 1));
                    p.set(QStringLiteral("Y%1").arg(2 * writtenN + 2), plain);
                    procWipeText(plain);
                    ++writtenN;
                }
                ++item;
            }
        }
    }

    // Status marks, by the year's law.
    const engine::YearEndStatus status = engine::yearEndStatus(
        num(s, "Sex"), dep, engine::yearEndIncome(funcRowYen(n, "KoujyoGoKingaku"), funcRowYen(n, "SonotaSyotoku"), adjusted),
        regime);
    // The position gives the cell, M1 to M11. M6 and M7 split the employee's own disability by
    // Syogai and cannot both be set; M10 serves two statuses, as its caption changes in 2020.
    const bool marks[11] = {flag(f, "MiseinenKbn"),
                            flag(f, "GaijinKbn"),
                            syugyo == 5,
                            flag(f, "SaigaiKbn"),
                            flag(f, "OtuRanKbn"),
                            disabled && syogai == 1,
                            disabled && syogai == 0,
                            status.widow,
                            status.specialWidow,
                            status.widower || status.singleParent,
                            status.workingStudent};
    for (int i = 0; i < 11; ++i)
        p.set(QStringLiteral("M%1").arg(i + 1), marks[i] ? kMark : QString());

    // Not adjusted.
    if (!adjusted) {
        p.set(QStringLiteral("HToku.T"), QString());
        p.set(QStringLiteral("HToku.Y"), QString());
        // Replaces the earlier sum by the three amounts without KigyouKyosai and SyahoSinkoku.
        set2(p, QStringLiteral("Syaho"),
             funcYen(funcRowYen(n, "SyahoKyuyo") + funcRowYen(n, "SyahoSyoyo") + funcRowYen(n, "SyahoZensyoku"), "#,##0"));
        for (const char* cell : {"SyahoUchi", "Seimei", "Jisin", "Jyutaku"})
            clear2(p, QString::fromLatin1(cell));
        for (int i = 1; i <= 5; ++i)
            p.set(QStringLiteral("Ins%1").arg(i), QString());
        for (const char* cell : {"HSyotoku", "Kokumin", "LSongai"})
            p.set(QString::fromLatin1(cell), QString());
        // TekiyoPrnType combines two choices: 0 prints the note only, 1 does neither, 2 blanks the
        // cells and prints the note, and 3 only blanks them. A new cell for family, remarks or
        // loans must be added to this list to be blanked as well.
        if (c.TekiyoPrnType == 2 || c.TekiyoPrnType == 3) {
            QStringList cells = {QStringLiteral("Umu"), QStringLiteral("Rojin"), QStringLiteral("HKana"),
                                 QStringLiteral("HName"), QStringLiteral("HKbn"), QStringLiteral("JKanou")};
            for (int i = 1; i <= 9; ++i)
                cells << QStringLiteral("Cnt%1").arg(i);
            for (int i = 1; i <= 4; ++i)
                cells << QStringLiteral("Tekiyo%1").arg(i);
            for (const char* cell : {"JCnt", "J1Y", "J1M", "J1D", "J1Kbn", "J1Zan", "J2Y", "J2M", "J2D", "J2Kbn", "J2Zan"})
                cells << QString::fromLatin1(cell);
            for (int i = 1; i <= 12; ++i)
                cells << QStringLiteral("HNum%1").arg(i);
            for (const QString& list : {QStringLiteral("F"), QStringLiteral("N")})
                for (int r = 1; r <= 4; ++r) {
                    const QString c0 = list + QString::number(r) + QLatin1Char('.');
                    cells << c0 + QStringLiteral("Kana") << c0 + QStringLiteral("Name") << c0 + QStringLiteral("Kbn");
                    for (int i = 1; i <= 12; ++i)
                        cells << c0 + QStringLiteral("Num") + QString::number(i);
                }
            for (int i = 1; i <= 10; ++i)
                cells << QStringLiteral("X%1").arg(i);
            for (int i = 1; i <= 6; ++i)
                cells << QStringLiteral("Y%1").arg(i);
            for (const QString& cell : cells)
                p.set(cell, QString());
        }
        if (c.TekiyoPrnType == 0 || c.TekiyoPrnType == 2)
            p.set(QStringLiteral("Mizumi"), QStringLiteral("年調未済"));
    }

    // Joined and left within the year.
    for (const char* cell : {"Syu", "Tai", "JY", "JM", "JD", "JMU", "JDU", "JML", "JDL"})
        p.set(QString::fromLatin1(cell), QString());
    // Being hired is shown only with ZensyokuFlg set, and leaving only for these three values of
    // SyugyoKbn; each also needs its date.
    const bool leaver = syugyo == 1 || syugyo == 2 || syugyo == 5;
    const TDateTime hired = funcRowDay(s, "NyusyaDay"), left = funcRowDay(s, "TaisyokuDay");
    const bool zensyoku = flag(s, "ZensyokuFlg");
    // With both events in the half, the single month and day cells give way to two pairs, hiring
    // in JMU and JDU and leaving in JML and JDL. The one year cell then holds the era year of
    // leaving.
    if (zensyoku && hired > 0 && leaver && left > 0) {
        p.set(QStringLiteral("Syu"), kMark);
        p.set(QStringLiteral("Tai"), kMark);
        p.set(QStringLiteral("JY"), QString::number(funcEraOf(eras, left).year));
        monthDay(p, QStringLiteral("JMU"), QStringLiteral("JDU"), hired);
        monthDay(p, QStringLiteral("JML"), QStringLiteral("JDL"), left);
    } else {
        // At most one of the two blocks here can run, as both together would have taken the branch
        // above, so neither overwrites the other's year and date.
        if (zensyoku && hired > 0) {
            p.set(QStringLiteral("Syu"), kMark);
            p.set(QStringLiteral("JY"), QString::number(funcEraOf(eras, hired).year));
            monthDay(p, QStringLiteral("JM"), QStringLiteral("JD"), hired);
        }
        if (leaver && left > 0) {
            p.set(QStringLiteral("Tai"), kMark);
            p.set(QStringLiteral("JY"), QString::number(funcEraOf(eras, left).year));
            monthDay(p, QStringLiteral("JM"), QStringLiteral("JD"), left);
        }
    }

    // Birth date.
    for (const char* cell : {"E1", "E2", "E3", "E4", "BY", "BM", "BD"})
        p.set(QString::fromLatin1(cell), QString());
    if (const TDateTime birth = funcRowDay(s, "BirthDay"); birth > 0) {
        const TEraOf era = funcEraOf(eras, birth);
        // Only four eras have a box to mark. A later key still gets its era year but no mark, and
        // a date with no era gets month and day alone.
        if (era.key >= 1 && era.key <= 4)
            p.set(QStringLiteral("E%1").arg(era.key), kMark);
        if (era.key != 0)
            p.set(QStringLiteral("BY"), QString::number(era.year));
        monthDay(p, QStringLiteral("BM"), QStringLiteral("BD"), birth);
    }

    // Payer.
    setNumber(p, QStringLiteral("PNum"), payer ? run.KaisyaMNum : QString(), 13);
    p.set(QStringLiteral("PYubin"), run.PostCode);
    p.set(QStringLiteral("PAddr1"), run.Address1);
    p.set(QStringLiteral("PAddr2"), run.Address2);
    p.set(QStringLiteral("PName"), run.KaisyaMei);
    p.set(QStringLiteral("PTel"), run.Tel);
    // The office code and the reference code appear on the tax office copy only; the others get
    // empty cells rather than a label without a value.
    p.set(QStringLiteral("Zeimu"), copy == ctZeimusyo ? QStringLiteral("署番号 : ") + run.ZeimusyoCode : QString());
    p.set(QStringLiteral("Seiri"), copy == ctZeimusyo ? QStringLiteral("整理番号 : ") + run.ChosyuCode : QString());
    return p;
}

}  // namespace wd::yearend
