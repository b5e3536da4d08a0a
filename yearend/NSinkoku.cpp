/*
 * Computes, checks and saves an employee's two year-end declarations: the insurance premiums with
 * the spouse's income, and the dependants. SinkokuKeisan turns the typed premiums into deduction
 * sums, while the class, guidance and text functions serve the cells during entry. funcSinkokuRule
 * gives a field's limits, and funcSinkokuFits runs both declarations through them before
 * funcSinkokuSave opens the database. The save is one transaction: changed My Numbers are logged
 * and sealed, then the declarations and the relatives' incomes are written. TSinkokuNumbers holds
 * the numbers in clear, old beside new, and wipes them when it goes.
 */
#include "yearend/NSinkoku.h"

#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "masters/KaisyaMyNumber.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/CompanyLayouts.h"
#include "yearend/uPrintNenchoKoujo.h"

#include <QRegularExpression>

#include <cmath>

#include <stdexcept>

namespace wd::yearend {

namespace {

// These texts are compared as whole strings in both directions, so the spelling a cell holds must
// be exactly one of them; a variant would read as no class.
const QString kNew = QStringLiteral("新");
const QString kOld = QStringLiteral("旧");
const QString kQuake = QStringLiteral("地震");
const QString kOldLong = QStringLiteral("旧長期");

}  // namespace

// The two pairs share the numbers 1 and 2, so the number alone does not say which pair it came
// from: 旧 and 旧長期 both give 2. An empty or unknown text gives 0.
int funcKubunValue(const QString& kind)
{
    if (kind == kNew || kind == kQuake)
        return 1;
    if (kind == kOld || kind == kOldLong)
        return 2;
    return 0;
}

// The way back from funcKubunValue, where earthquake picks the pair: 2 gives 旧長期 with it and 旧
// without. A value other than 1 or 2 gives an empty text, so 0 survives the round trip.
QString funcKubunText(int value, bool earthquake)
{
    if (value == 1)
        return earthquake ? kQuake : kNew;
    if (value == 2)
        return earthquake ? kOldLong : kOld;
    return {};
}

// The class texts become numbers, the amounts are copied as they are, and funcHokenKoujoSums does
// the arithmetic under the regime of syoriNen and nendoNo. Only the spouse's special deduction is
// adjusted afterwards, and a total of exactly 0 loses it just as a negative one does.
THokenKoujoSums SinkokuKeisan(const TSinkokuInput& in, const engine::YearEndDependants& dep, int syoriNen,
                              const QString& nendoNo)
{
    // The same rules as the stored declaration, so the page and the print
    // never disagree.
    THokenAmounts a;
    for (size_t n = 0; n < 4; ++n)
        a.IpanKubun[n] = funcKubunValue(in.IpanKubun[n]);
    for (size_t n = 0; n < 3; ++n)
        a.NenkinKubun[n] = funcKubunValue(in.NenkinKubun[n]);
    for (size_t n = 0; n < 2; ++n)
        a.JisinKubun[n] = funcKubunValue(in.JisinKubun[n]);
    a.IpanKingaku = in.IpanKingaku;
    a.KaigoKingaku = in.KaigoKingaku;
    a.NenkinKingaku = in.NenkinKingaku;
    a.JisinKingaku = in.JisinKingaku;
    a.HaiguSyunyu = in.HaiguSyunyu;
    a.HaiguKeihi = in.HaiguKeihi;
    // The spouse's first income is the salary, for which no expenses are entered. This has to
    // follow the copy of the whole array above, or a value left in the input would reach the sums.
    a.HaiguKeihi[0] = 0;
    a.HaiguSyotoku6 = in.HaiguSyotoku6;
    a.HaiguSyotoku7 = in.HaiguSyotoku7;
    a.SyahoKingaku = in.SyahoKingaku;
    a.SyokiboKingaku = in.SyokiboKingaku;
    a.HaiguMitumori = in.HaiguMitumori;
    a.KyuyoMitumori = in.KyuyoMitumori;
    a.SonotaMitumori = in.SonotaMitumori;
    THokenKoujoSums s = funcHokenKoujoSums(a, dep, engine::yearEndRegime(syoriNen, nendoNo));
    // A negative total has no deduction.
    if (s.HaiguSyotokuGokei <= 0)
        s.HaiguTokuKojo = 0;
    return s;
}

// Keeps the class in step with its amount. Typing 50000 beside an empty class gives 新 (地震 for
// earthquake), a class already chosen is kept, and setting the amount back to 0 clears it. A
// negative amount counts as an amount here.
QString funcKubunAutoSet(const QString& kind, Yen amount, bool earthquake)
{
    if (amount == 0)
        return {};
    if (kind.isEmpty())
        return earthquake ? kQuake : kNew;
    return kind;
}

// The digits set a class directly, whatever was there; the space key steps from empty to the new
// class, to the old one and back to empty. The result is the text the cell should hold next, and
// it equals kind when the key means nothing here.
QString funcKubunKey(const QString& kind, QChar key, bool earthquake, bool* handled)
{
    const QString fresh = earthquake ? kQuake : kNew;
    const QString old = earthquake ? kOldLong : kOld;
    // Assumed true up front, so that each early return below reports the key as used; only the
    // last path takes it back. The pointer may be null.
    if (handled)
        *handled = true;
    if (key == QLatin1Char('0'))
        return {};
    if (key == QLatin1Char('1'))
        return fresh;
    if (key == QLatin1Char('2'))
        return old;
    if (key == QLatin1Char(' ')) {
        if (kind.isEmpty())
            return fresh;
        if (kind == fresh)
            return old;
        if (kind == old)
            return {};
        // A text of the other pair, such as 新 in an earthquake cell, has no place in the cycle. It
        // stays as it is, yet the key still counts as handled.
        return kind;
    }
    if (handled)
        *handled = false;
    return kind;
}

// ------------------------------------------------------------ save

TSinkokuNumbers::~TSinkokuNumbers()
{
    // The members hold numbers in clear until funcSinkokuSave seals them, so they are wiped
    // however the object's life ends, an exception included.
    Clear();
}

// Wipes the old copies as well as the new ones, since both are in clear. A number field added to
// the class has to be added here too.
void TSinkokuNumbers::Clear()
{
    for (QString* t : {&SyainOld, &Syain, &HaiguOld, &Haigu})
        procWipeText(*t);
    // The braces need one common pointer type, so the four lists must keep the same element type
    // and length.
    for (auto* list : {&FuyouOld, &Fuyou, &NensyoOld, &Nensyo})
        for (QString& t : *list)
            procWipeText(t);
}

// Old and new start out equal. The save compares the two, so a record copied and not edited logs
// nothing and rewrites no number.
void TSinkokuNumbers::Copy(const TFuyouKoujoRec& rec)
{
    // Wiped before the assignments, because assigning a QString only lets go of its previous
    // buffer and does not overwrite the characters in it.
    Clear();
    Syain = SyainOld = rec.MNum;
    Haigu = HaiguOld = rec.HaigusyaMNum;
    for (int i = 0; i < kDeclarationLines; ++i) {
        // The i-th number belongs to the i-th line of the declaration; funcSinkokuSave pairs them
        // again by the same index, so the lines must not be reordered in between.
        Fuyou[size_t(i)] = FuyouOld[size_t(i)] = rec.FuyouList[size_t(i)].FuyouMNum;
        Nensyo[size_t(i)] = NensyoOld[size_t(i)] = rec.NensyoList[size_t(i)].NensyoMNum;
    }
}

namespace {

// A save stopped on purpose: the message was shown, the transaction goes.
struct Refused {};

// Expects before and now to differ, which both callers test first; two equal non-empty numbers
// would be reported as changed. An empty before means registered, an empty now deleted, and two
// different numbers changed.
QString ending(const QString& before, const QString& now)
{
    if (before.isEmpty())
        return QStringLiteral("の個人番号が登録されました。");
    return now.isEmpty() ? QStringLiteral("の個人番号が削除されました。") : QStringLiteral("の個人番号が変更されました。");
}

}  // namespace

// Gives true only after the commit. A refused value, a log row that could not be written, an
// ambiguous family member and a database error all give false, and nothing is committed then. A
// null relatives leaves the incomes in tFamily as they are.
bool funcSinkokuSave(const QString& database, int syainKey, THokenKoujoClass& hoken, TFuyouKoujoClass& fuyou,
                     const TSinkokuNumbers& numbers, const QString& caption,
                     const std::vector<TTokuteiSinzoku>* relatives)
{
    // Done before the database is opened, so a value too long or too large costs no transaction.
    // The check shows its own message.
    if (!funcSinkokuFits(hoken, fuyou))
        return false;
    try {
        db::Database company(database);
        db::Transaction tx(company);
        TMNLogClass local;
        // The shared log object is used when there is one; otherwise one local to this save takes
        // its place, so the code below need not test for null.
        TMNLogClass& log = MNLogClass ? *MNLogClass : local;
        const auto logRow = [&](const QString& text, const QString& code, const QString& name,
                                const QString& member, int bumon, int rowId) {
            // Throwing here ties a number to its log row: each caller logs before it edits, so a
            // failed log entry ends the save before that number is written.
            if (!log.InsertRecord(database, caption, text, recordText(SysDef.OPCode), recordText(SysDef.OPName),
                                  recordText(SysDef.PCName), code, name, member, bumon, syainKey, rowId))
                throw Refused{};
        };
        db::Table syain(company, QStringLiteral("mSyain.DB"));
        if (!syain.locate(QStringLiteral("SearchKey"), {syainKey}))
            throw Refused{};
        const QString code = syain["SyainCD"].asString();
        const QString name = syain["SyainNM"].asString();
        const int bumon = syain["Bumon"].asInteger();
        // Only a difference between the two copies touches the employee row. The log row carries
        // an empty member and row 0, which mark the number as the employee's own.
        if (numbers.Syain != numbers.SyainOld) {
            logRow(QStringLiteral("社員[%1:%2] ").arg(code, name) + ending(numbers.SyainOld, numbers.Syain), code, name,
                   QString(), bumon, 0);
            syain.edit();
            // An emptied number is stored as an empty text and not as a sealed one, so a deleted
            // number leaves no sealed value behind.
            syain["MNum"].setAsString(numbers.Syain.isEmpty() ? QString() : masters::funcSeal(numbers.Syain));
            syain.post();
        }
        // The family member of a number: by the row a line was made from,
        // else by name when exactly one member has it.
        const auto member = [&](int group, int rowId, const QString& memberName) -> int {
            // The spouse is the employee's spouse row whatever its name.
            const bool spouse = group == 0;
            // Three searches in one: the spouse by group alone, cut to one row; a dependant by the
            // stored row when the line knows it; otherwise by exact name, the only search meant to
            // find several rows.
            db::Query q(company, spouse      ? QStringLiteral("SELECT RowID FROM \"tFamily.DB\" WHERE Syain = :K AND "
                                                              "GroupKbn = :G ORDER BY RowID LIMIT 1")
                                 : rowId > 0 ? QStringLiteral("SELECT RowID FROM \"tFamily.DB\" WHERE Syain = :K AND "
                                                              "GroupKbn = :G AND RowID = :R")
                                             : QStringLiteral("SELECT RowID FROM \"tFamily.DB\" WHERE Syain = :K AND "
                                                              "GroupKbn = :G AND Name = :N ORDER BY RowID"));
            q.bind(QStringLiteral("K"), syainKey);
            q.bind(QStringLiteral("G"), group);
            // Binds just the placeholder that the chosen statement has. The spouse's statement has
            // neither :R nor :N, and these conditions must follow those that picked the SQL text.
            if (!spouse && rowId > 0)
                q.bind(QStringLiteral("R"), rowId);
            else if (!spouse)
                q.bind(QStringLiteral("N"), memberName);
            std::vector<int> found;
            for (q.open(); !q.eof(); q.next())
                found.push_back(q.field(0).asInteger());
            // Two children entered under the same name cannot be told apart without a row number.
            // Stopping the save keeps a number from being sealed into the wrong person's row.
            if (found.size() > 1) {
                funcMsgDlg(QStringLiteral("%1：%2 の家族に「%3」が複数います。,個人番号を登録する家族を特定できないため保存できません。")
                               .arg(funcTrim(code), name, memberName),
                           MsgKind::Error);
                throw Refused{};
            }
            // 0 stands for no such member, and familyNumber then leaves the line alone.
            return found.empty() ? 0 : found.front();
        };
        const auto familyNumber = [&](int group, int rowId, const QString& memberName, const QString& before,
                                      const QString& now) {
            // Tested before the search, so two members of one name stop a save only when a number
            // on such a line was really changed.
            if (before == now)
                return;
            const int row = member(group, rowId, memberName);
            if (row == 0)
                return;
            db::Table f(company, QStringLiteral("tFamily.DB"));
            if (!f.locate(QStringLiteral("Syain;GroupKbn;RowID"), {syainKey, group, row}))
                return;
            // The log names the member as tFamily has him, which can differ from the text on the
            // declaration when the row was found by number.
            const QString stored = f["Name"].asString();
            logRow(QStringLiteral("扶養[%1:%2-%3] ").arg(code, name, stored) + ending(before, now), code, name, stored,
                   bumon, row);
            f.edit();
            f["MNum"].setAsString(now.isEmpty() ? QString() : masters::funcSeal(now));
            f.post();
        };
        const TFuyouKoujoRec& rec = fuyou.FuyouRec;
        // The spouse goes in as group 0 with row 0. The name is passed for the signature only: the
        // spouse's search ignores it and cannot find two rows.
        familyNumber(0, 0, rec.Header.s(QStringLiteral("HaigusyaSimei")), numbers.HaiguOld, numbers.Haigu);
        // Both lists are of dependants, so both search group 1. A line with a blank name is passed
        // over together with its number, since there is nobody to store it for.
        for (int i = 0; i < kDeclarationLines; ++i) {
            const TFuyouListRec1& l = rec.FuyouList[size_t(i)];
            if (!funcTrim(l.FuyouSimei).isEmpty())
                familyNumber(1, l.FamilyRowID, l.FuyouSimei, numbers.FuyouOld[size_t(i)], numbers.Fuyou[size_t(i)]);
            const TNensyoListRec& n = rec.NensyoList[size_t(i)];
            if (!funcTrim(n.NensyoSimei).isEmpty())
                familyNumber(1, n.FamilyRowID, n.NensyoSimei, numbers.NensyoOld[size_t(i)],
                             numbers.Nensyo[size_t(i)]);
        }
        // Both declarations and the relatives' incomes go through the same connection as the
        // numbers, so the one commit below covers them all. A write added here must use company
        // and stand before that commit.
        hoken.Write(company, syainKey);
        fuyou.Write(company, syainKey);
        if (relatives)
            procTokuteiSinzokuWrite(company, syainKey, *relatives);
        tx.commit();
        return true;
    } catch (const Refused&) {
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("SinkokuSave"));
    }
    // Reached from both handlers. Refused needs no report of its own here, while a database error
    // has been handed to procDBEngineError with the caption.
    return false;
}

// ------------------------------------------------------------ relatives

std::vector<TTokuteiSinzoku> funcTokuteiSinzokuList(const db::Database& company, int syainKey, int syoriNen)
{
    std::vector<TTokuteiSinzoku> out;
    // Processing years before 2025 have no such relatives; the empty list is returned without a
    // query.
    if (syoriNen < 2025)
        return out;
    db::Query q(company, QStringLiteral("SELECT RowID, Name, BirthDay, Syotoku FROM \"tFamily.DB\" "
                                        "WHERE Syain = :K AND GroupKbn = 1 ORDER BY RowID"));
    q.bind(QStringLiteral("K"), syainKey);
    for (q.open(); !q.eof(); q.next()) {
        // Without a birth date there is no age to test, so the member is left out and not taken
        // for age 0.
        if (q.field(2).isNull())
            continue;
        TTokuteiSinzoku r;
        r.RowID = q.field(0).asInteger();
        r.Name = q.field(1).asString();
        r.BirthDay = q.field(2).asDateTime();
        r.Age = engine::ageAtYearEndOf(toQDate(r.BirthDay), syoriNen);
        // A stored income may be null, which reads as 0, and is rounded to whole yen because Yen
        // takes no fraction.
        r.Syotoku = Yen(std::llround(q.field(3).isNull() ? 0.0 : q.field(3).asCurrency()));
        // Both ends count. For 2025 a dependant born in June 2003 is 22 at the year's end and
        // listed; one born in June 2002 is 23 and is not.
        if (r.Age >= 19 && r.Age <= 22)
            out.push_back(r);
    }
    return out;
}

QString funcTokuteiSinzokuText(const TTokuteiSinzoku& relative, const engine::YearEndRegime& regime)
{
    // The limit itself still belongs to the ordinary dependant, so only an income above it gets
    // the special deduction. The income is tested first because the deduction's amount means
    // nothing for somebody who counts as a dependant.
    if (relative.Syotoku <= engine::dependantIncomeLimit(regime))
        return QStringLiteral("扶養親族（特定扶養親族）");
    const Yen d = engine::specificRelativeDeduction(relative.Syotoku, relative.Age, regime);
    return QStringLiteral("特定親族特別控除 %1円").arg(funcAmount(d, true));
}

// Writes the income column only. The group in the condition keeps the spouse's row out of reach,
// and a row deleted meanwhile is matched by nothing. There is no transaction here: funcSinkokuSave
// calls it inside its own.
void procTokuteiSinzokuWrite(const db::Database& company, int syainKey, const std::vector<TTokuteiSinzoku>& list)
{
    db::Query q(company, QStringLiteral("UPDATE \"tFamily.DB\" SET Syotoku = :S WHERE Syain = :K AND GroupKbn = 1 "
                                        "AND RowID = :R"));
    for (const TTokuteiSinzoku& r : list) {
        // One statement serves the whole list, so all three values are bound anew for each
        // relative before it runs.
        q.bind(QStringLiteral("S"), double(r.Syotoku));
        q.bind(QStringLiteral("K"), syainKey);
        q.bind(QStringLiteral("R"), r.RowID);
        q.execSQL();
    }
}

// ------------------------------------------------------------ texts

TSinkokuYears funcSinkokuYears(int syoriNen, const TEraTable& eras)
{
    TSinkokuYears y;
    // The dependants' declaration is for the year after the processing year: 2024 asks for the era
    // on 1 January 2025, which is 令和7. A date that no era in the table covers has key 0 and is
    // shown by its Western year.
    const TEraOf nen = funcEraOf(eras, encodeDate(syoriNen + 1, 1, 1));
    y.Nen = nen.key ? nen.name + QString::number(nen.year) : QString::number(syoriNen + 1);
    // Sixteen at the end of the declaration's year: born on 1 January of
    // the processing year less 14 or before.
    const TEraOf ijo = funcEraOf(eras, encodeDate(syoriNen - 14, 1, 1));
    // The day after the date above, so the two groups meet with no birthday between them. For 2024
    // they are 1 and 2 January 2010: a person is held to reach an age the day before the birthday,
    // so the first turns 16 on 31 December 2025 and the second a day too late.
    const TEraOf igo = funcEraOf(eras, encodeDate(syoriNen - 14, 1, 2));
    const auto full = [&](const TEraOf& e, const char* day) {
        return (e.key ? e.name + QString::number(e.year) : QString::number(syoriNen - 14)) + QString::fromLatin1(day);
    };
    y.Ijo = full(ijo, ".1.1");
    y.Igo = full(igo, ".1.2");
    // The era's first character and the year padded to two places, so that captions keep one
    // width: 平成22 becomes 平22, and a year 5 gets a blank before the digit.
    const auto shortForm = [&](const TEraOf& e) {
        return e.key ? e.name.left(1) + QString::asprintf("%2d", e.year) : QString::number(syoriNen - 14);
    };
    y.AgeCaption1 = QStringLiteral("（") + shortForm(ijo) + QStringLiteral(".1.1");
    y.AgeCaption2 = QStringLiteral("（") + shortForm(igo) + QStringLiteral(".1.2以後生）");
    return y;
}

namespace {

struct Guidance {
    const char* field;  // a prefix of the field's name, or the name
    const char* lines;  // "|" between lines; {N} the year, {I}/{G} the birthdays
};

// Each line of a section shows the text of its section: the prefixes end
// before the line's number.
constexpr Guidance kGuidance[] = {
    {"JisinHokenNM", "保険会社等の名称を入力します。（地震保険料）"},
    {"JisinKind", "保険等の種類（目的）を入力します。（地震保険料）"},
    {"JisinKikan", "保険期間を入力します。（地震保険料）|終身以外.1～98　終身.99"},
    {"JisinKeiyakuNM", "保険等の契約者の氏名を入力します。（地震保険料）"},
    {"JisinUketoriNM",
     "保険等の対象となった家屋等に居住又は家財を利用している者等の氏名を入力します。（地震保険料）"},
    {"JisinZokugara",
     "保険等の対象となった家屋等に居住又は家財を利用している者等の続柄を入力します。（地震保険料）"},
    {"JisinKubun",
     "地震保険料又は旧長期損害保険料の区分を設定します。（地震保険料）|0.空白　1.地震　2.旧長期　又は [SPACE] で切り替え"},
    {"JisinKingaku", "本年中に支払った保険料等のうち、左欄の区分に係る金額（分配を受けた剰余金等の控除後の金額）を入力します。"
                     "（地震保険料）"},
    {"HaiguMitumori", "本人の本年中の合計所得金額の見積額を入力します。"},
    {"HaiguSokin", "配偶者に送金等をした合計額を入力します。"},
    {"HaigusyaAddress1", "配偶者の住所又は居所を入力します。"},
    {"HaigusyaAddress2", "配偶者の住所又は居所を入力します。"},
    {"HaiguKeihi6", "配偶者の本年中の退職所得の必要経費等（退職所得控除額）を入力します。"},
    {"HaiguSyotoku6", "配偶者の本年中の退職所得の所得金額 (a-b)×1/2又は(a-b) を入力します。"},
    {"HaiguSyotoku7", "配偶者の本年中の①～⑥以外の所得金額（一時所得又は長期譲渡所得は1/2）を入力します。"},
    {"SyahoKind", "社会保険の種類を入力します。（社会保険料）"},
    {"SyahoHokenNM", "保険料支払先の名称を入力します。（社会保険料）"},
    {"SyahoSimei", "保険料を負担することになっている人の氏名を入力します。（社会保険料）"},
    {"SyahoZokugara", "保険料を負担することになっている人の続柄を入力します。（社会保険料）"},
    {"SyahoKingaku", "本年中に支払った保険料の金額を入力します。（社会保険料）"},
    {"SyokiboKingaku1", "独立行政法人中小企業基盤整備機構の共済契約の掛金を入力します。（小規模企業共済等掛金控除）"},
    {"SyokiboKingaku2", "個人型又は企業型年金加入者掛金を入力します。（小規模企業共済等掛金控除）"},
    {"SyokiboKingaku3", "心身障害者扶養共済制度に関する契約の掛金を入力します。（小規模企業共済等掛金控除）"},
    {"KyuyoMitumori", "あなたの本年中の給与の収入金額の見積額を入力します。"},
    {"SonotaMitumori", "あなたの本年中の給与所得以外の所得の合計額の見積額を入力します。"},
    {"F.SichoNM", "市区町村長名を入力します。"},
    {"F.SichoKbn", "市区町村を設定します。|0.市　1.区　2.町　3.村　又は [SPACE] で切り替え"},
    {"F.SetaiSimei", "世帯主の氏名を入力します。"},
    {"F.Zokugara", "世帯主の続柄を入力します。"},
    {"F.TeisyutuKbn", "従たる給与についての扶養控除申告書の提出有無を選択します。|0.空白　1.○　又は [SPACE] で切り替え"},
    {"F.HaigusyaAddress", "配偶者の住所又は居所を入力します。"},
    {"F.HaigusyaKingaku", "配偶者の{N}年中の所得の見積額を入力します。"},
    {"F.HaigusyaJigyo", "配偶者に送金等をした金額の合計額を入力します。"},
    {"F.HaigusyaJiyu", "配偶者が{N}年中に異動があった場合の異動月日及び事由を入力します。"},
    {"F.SyogaiNaiyo", "障害者、寡婦・寡夫、勤労学生等についての詳細な情報を入力します。"},
    {"F.SyogaiJiyu", "障害者、寡婦・寡夫、勤労学生等が{N}年中に異動があった場合の異動月日及び事由を入力します。"},
    {"F.FuyouKana", "他の所得者が控除を受ける扶養親族等の氏名のﾌﾘｶﾞﾅを入力します。"},
    {"F.FuyouSimei7B", "控除を受ける他の所得者の氏名を入力します。"},
    {"F.FuyouSimei8B", "控除を受ける他の所得者の氏名を入力します。"},
    {"F.FuyouZokugara7B", "控除を受ける他の所得者の続柄を入力します。"},
    {"F.FuyouZokugara8B", "控除を受ける他の所得者の続柄を入力します。"},
    {"F.FuyouAddress7B", "控除を受ける他の所得者の住所又は居所を入力します。"},
    {"F.FuyouAddress8B", "控除を受ける他の所得者の住所又は居所を入力します。"},
    {"F.FuyouSimei", "他の所得者が控除を受ける扶養親族等の氏名を入力します。"},
    {"F.FuyouZokugara", "他の所得者が控除を受ける扶養親族等の続柄を入力します。"},
    {"F.FuyouEra", "他の所得者が控除を受ける扶養親族等の生年月日の元号を選択します。"},
    {"F.FuyouBirthDay", "他の所得者が控除を受ける扶養親族等の生年月日を入力します。"},
    {"F.FuyouAddress", "他の所得者が控除を受ける扶養親族等の住所又は居所を入力します。"},
    {"F.FuyouJiyu", "他の所得者が控除を受ける扶養親族等に異動があった場合の異動月日を入力します。"},
    {"pgFuyouL1:6", "扶養親族の住所又は居所を入力します。（16歳以上：{I}以前生）"},
    {"pgFuyouL1:8", "扶養親族の{N}年中の所得の見積額を入力します。（16歳以上：{I}以前生）"},
    {"pgFuyouL1:9", "扶養親族が{N}年中に異動があった場合の異動月日と事由を入力します。（16歳以上：{I}以前生）"},
    {"pgFuyouL1:18", "扶養親族に送金等をした金額の合計額を入力します。"},
    {"pgNensyoL:5", "扶養親族の住所又は居所を入力します。（16歳未満：{G}以後生）"},
    {"pgNensyoL:7", "扶養親族の{N}年中の所得の見積額を入力します。（16歳未満：{G}以後生）"},
    {"pgNensyoL:8", "扶養親族が{N}年中に異動があった場合の異動月日と事由を入力します。（16歳未満：{G}以後生）"},
};

// The three sections whose lines share one phrase and a suffix.
struct Section {
    // The prefix is cut from the column's name to find the phrase, and the suffix is appended to
    // that phrase. A section with the same columns needs only a new row in the table below.
    const char* prefix;
    const char* suffix;
};
constexpr Section kSections[] = {
    {"Ipan", "（一般の生命保険料）"}, {"Kaigo", "（介護医療保険料）"}, {"Nenkin", "（個人年金保険料）"}};

// IpanKind2 loses Ipan, and the rest, Kind2, selects the phrase for the kind with the life
// insurance suffix. An empty list means the field is in none of the three sections, or is a column
// without a phrase, and the caller goes on searching.
QStringList sectionGuidance(const QString& field)
{
    for (const Section& sec : kSections) {
        const QString prefix = QString::fromLatin1(sec.prefix);
        if (!field.startsWith(prefix))
            continue;
        const QString rest = field.mid(prefix.size());
        const QString suffix = QString::fromUtf8(sec.suffix);
        // Compares only the beginning, so the line number that ends a column's name need not be
        // known.
        const auto is = [&](const char* column) { return rest.startsWith(QLatin1String(column)); };
        if (is("HokenNM"))
            return {QStringLiteral("保険会社等の名称を入力します。") + suffix};
        if (is("Kind"))
            return {QStringLiteral("保険等の種類を入力します。") + suffix};
        if (is("Kikan"))
            return {QStringLiteral("保険期間又は年金支払期間を入力します。") + suffix, QStringLiteral("終身以外.1～98　終身.99")};
        if (is("KeiyakuNM"))
            return {QStringLiteral("保険等の契約者の氏名を入力します。") + suffix};
        // Has to come before the plain UketoriNM test, which would match NenkinUketoriNM1d as well
        // and show the recipient's name phrase for a start date.
        if (is("UketoriNM") && rest.endsWith(QLatin1Char('d')))
            return {QStringLiteral("保険金等の支払開始日を入力します。（個人年金保険料）")};
        if (is("UketoriNM"))
            return {QStringLiteral("保険金等の受取人の氏名を入力します。") + suffix};
        if (is("Zokugara"))
            return {QStringLiteral("保険金等の受取人の続柄を入力します。") + suffix};
        if (is("Kubun"))
            return {QStringLiteral("新・旧の区分を設定します。") + suffix,
                    QStringLiteral("0.空白　1.新　2.旧　又は [SPACE] で切り替え")};
        // The general life insurance amount has a shorter suffix of its own; the other two
        // sections use the one from the table.
        if (is("Kingaku"))
            return {QStringLiteral("本年中に支払った保険料等の金額（分配を受けた剰余金等の控除後の金額）を入力します。") +
                    (prefix == QLatin1String("Ipan") ? QStringLiteral("（生命保険）") : suffix)};
    }
    return {};
}

}  // namespace

// Goes from the special to the general: the three premium sections, the spouse's numbered incomes,
// then the table. A field found nowhere gives an empty list, and years fills the places left open
// in the table's texts.
QStringList funcSinkokuGuidance(const QString& field, const TSinkokuYears& years)
{
    QStringList out = sectionGuidance(field);
    if (!out.isEmpty())
        return out;
    static const char* const kinds[7] = {"給与所得", "事業所得", "雑所得", "配当所得", "不動産所得", "退職所得", "①～⑥以外"};
    for (int n = 1; n <= 7; ++n) {
        if (field == QStringLiteral("HaiguSyunyu%1").arg(n))
            return {QStringLiteral("配偶者の本年中の") + QString::fromUtf8(kinds[n - 1]) +
                    QStringLiteral("の収入金額等を入力します。")};
        if (n != 6 && n > 1 && field == QStringLiteral("HaiguKeihi%1").arg(n))
            return {QStringLiteral("配偶者の本年中の") + QString::fromUtf8(kinds[n - 1]) +
                    QStringLiteral("の必要経費等を入力します。")};
    }
    // The longest matching name wins ("F.FuyouSimei7B" before "F.FuyouSimei").
    const Guidance* best = nullptr;
    int bestLength = 0;
    for (const Guidance& g : kGuidance) {
        const QString name = QString::fromUtf8(g.field);
        // A name with a colon is a grid cell and must match whole; as a prefix, pgNensyoL:5 would
        // also answer for a column 50. Other names are prefixes, so one entry serves all the
        // numbered lines of a column.
        const bool exact = name.contains(QLatin1Char(':')) ? field == name : field.startsWith(name);
        // The length decides and not the order of the table, so entries may be added anywhere. Of
        // two equally long matches the earlier one stays.
        if (exact && name.size() > bestLength) {
            best = &g;
            bestLength = int(name.size());
        }
    }
    if (!best)
        return {};
    // The bar parts the lines of the hint; a text without one gives a list of one line.
    QString text = QString::fromUtf8(best->lines);
    text.replace(QStringLiteral("{N}"), years.Nen);
    text.replace(QStringLiteral("{I}"), years.Ijo);
    text.replace(QStringLiteral("{G}"), years.Igo);
    return text.split(QLatin1Char('|'));
}

// Accepts a blank period and half-width digits, and refuses full-width digits, signs and inner
// blanks. It looks at the characters only; the range comes from the Period rule in ruleOf.
bool funcKikanCheck(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

namespace {

struct SinkokuField {
    const char* base;     // the column without its line number
    const char* caption;
    int limit;            // bytes of a text, digits of an amount; 0 a period
    // Last and with a default, so that table rows for plain texts can leave it out.
    enum Kind { Text, Amount, Signed, Period, Date } kind = Text;
};

// The premium page, by column.
const SinkokuField kHokenFields[] = {
    {"HokenNM", "保険会社等の名称", 20},
    {"Kind", "保険等の種類", 12},
    {"Kikan", "期間", 0, SinkokuField::Period},
    {"KeiyakuNM", "契約者の氏名", 20},
    {"UketoriNM", "受取人", 20},
    {"NenkinUketoriNMd", "支払開始日", 20},
    {"Zokugara", "続柄", 6},
    {"Kingaku", "金額", 7, SinkokuField::Amount},
    {"HaiguMitumori", "所得金額の見積額", 8, SinkokuField::Amount},
    {"HaiguSokin", "送金額", 8, SinkokuField::Amount},
    {"HaigusyaAddress", "配偶者住所/居所", 80},
    {"HaiguSyunyu", "収入金額", 8, SinkokuField::Amount},
    {"HaiguKeihi", "必要経費", 8, SinkokuField::Amount},
    {"HaiguSyotoku", "所得金額", 8, SinkokuField::Signed},
    {"SyahoKind", "社会保険の種類", 12},
    {"SyahoHokenNM", "保険料支払先の名称", 20},
    {"SyahoSimei", "保険料を負担することになっている人の氏名", 20},
    {"SyahoZokugara", "続柄", 6},
    {"SyahoKingaku", "社会保険料", 7, SinkokuField::Amount},
    {"SyokiboKingaku", "小規模企業共済掛金", 7, SinkokuField::Amount},
    {"KyuyoMitumori", "給与の収入金額の見積額", 9, SinkokuField::Amount},
    {"SonotaMitumori", "給与所得以外の所得の合計額の見積額", 9, SinkokuField::Amount},
};

// The dependants page, by column.
const SinkokuField kFuyouFields[] = {
    {"SichoNM", "市区町村長", 16},
    {"SetaiSimei", "世帯主の氏名", 20},
    {"Zokugara", "あなたとの続柄", 6},
    {"HaigusyaAddress", "配偶者の住所又は居所", 80},
    {"HaigusyaKingaku", "配偶者の所得の見積額", 8, SinkokuField::Amount},
    {"HaigusyaJigyo", "配偶者の送金額", 8, SinkokuField::Amount},
    {"HaigusyaJiyu", "配偶者の異動月日及び事由", 40},
    {"SyogaiNaiyo", "障害者等の内容", 66},
    {"SyogaiJiyu", "障害者等の異動月日及び事由", 26},
    {"FuyouKana", "扶養親族等のフリガナ", 20},
    {"FuyouSimei", "扶養親族等の氏名", 20},
    {"FuyouZokugara", "扶養親族等の続柄", 6},
    {"FuyouBirthDay", "扶養親族等の生年月日", 0, SinkokuField::Date},
    {"FuyouAddress", "扶養親族等の住所又は居所", 80},
    {"FuyouJiyu", "扶養親族等の異動月日及び事由", 56},
    {"FuyouSimeiB", "控除を受ける他の所得者の氏名", 20},
    {"FuyouZokugaraB", "控除を受ける他の所得者の続柄", 6},
    {"FuyouAddressB", "控除を受ける他の所得者の住所又は居所", 64},
};

// The grids' cells by grid, column and line (0 the first of a dependant,
// 1 the second).
struct SinkokuCell {
    const char* grid;
    int col, line;
    // The base stays empty in the cell table, because a cell is found by grid, column and line and
    // never by a column name.
    SinkokuField field;
    const char* column;  // the list table's column, for its size
};
// Column 8 of pgFuyouL1 appears twice: its first line is the estimated income, its second the
// money sent. A cell not listed here has no rule and is not checked.
const SinkokuCell kCells[] = {
    {"pgFuyouL1", 6, 0, {"", "控除対象扶養親族の住所又は居所", 80}, "FuyouAddress"},
    {"pgFuyouL1", 8, 0, {"", "控除対象扶養親族の所得の見積額", 8, SinkokuField::Amount}, "FuyouKingaku"},
    {"pgFuyouL1", 9, 0, {"", "控除対象扶養親族の異動月日及び事由", 60}, "FuyouJiyu"},
    {"pgFuyouL1", 8, 1, {"", "控除対象扶養親族の送金額", 8, SinkokuField::Amount}, "FuyouJigyo"},
    {"pgNensyoL", 5, 0, {"", "16歳未満の扶養親族の住所又は居所", 80}, "NensyoAddress"},
    {"pgNensyoL", 7, 0, {"", "16歳未満の扶養親族の所得の見積額", 8, SinkokuField::Amount}, "NensyoKingaku"},
    {"pgNensyoL", 8, 0, {"", "16歳未満の扶養親族の異動月日及び事由", 56}, "NensyoJiyu"},
};

// The caption goes into the rule to name the field. For a text, stored narrows the limit: a limit
// of 20 over a column of 16 bytes gives 16, while a size of 0 or less leaves the 20.
FieldRule ruleOf(const SinkokuField& f, int stored)
{
    const QString caption = QString::fromUtf8(f.caption);
    // The largest number of limit digits: 7 gives 9,999,999. Only the two amount kinds use it; for
    // a text the limit is a byte count and this value is ignored.
    const double most = std::pow(10.0, f.limit) - 1;
    switch (f.kind) {
    case SinkokuField::Amount:
        return FieldRule::amount(caption, 0, most);
    case SinkokuField::Signed:
        // Allows a loss: with 8 digits the range runs from -99,999,999 to 99,999,999.
        return FieldRule::amount(caption, -most, most);
    case SinkokuField::Period:
        return FieldRule::count(caption, 0, 99).withMessage(QStringLiteral("期間は数字で入力して下さい。,終身以外は1～98、終身は99です。"));
    case SinkokuField::Date:
        return FieldRule::eraDate(caption);
    case SinkokuField::Text:
        break;
    }
    // The page's width, never past what the column stores.
    return FieldRule::text(caption, stored > 0 ? std::min(f.limit, stored) : f.limit);
}

// The column's base: its line number (and the "d" or "B" of a second
// field of the line) taken off.
QString baseOf(const QString& column, QString& suffix)
{
    // The first group is lazy so that the digits are taken off as a whole: a name ending in 12
    // loses both, where a greedy group would keep the 1. FuyouSimei7B gives FuyouSimei and B; a
    // name without a number, such as KyuyoMitumori, comes back unchanged with an empty suffix.
    static const QRegularExpression tail(QStringLiteral("^(.*?)[0-9]+([dB]?)$"));
    const QRegularExpressionMatch m = tail.match(column);
    suffix = m.hasMatch() ? m.captured(2) : QString();
    return m.hasMatch() ? m.captured(1) : column;
}

}  // namespace

// Takes three forms of key: a grid cell as grid:column:line, a field of the dependants page as F.
// and its column, and a bare column of the premium page. No value means the field is known to no
// table, and callers then leave it unchecked.
std::optional<FieldRule> funcSinkokuRule(const QString& key)
{
    const QStringList cell = key.split(u':');
    if (cell.size() >= 2 && cell[0].startsWith(QLatin1String("pg"))) {
        const int col = cell[1].toInt();
        const int line = cell.value(2).toInt();
        for (const SinkokuCell& c : kCells)
            if (key.startsWith(QLatin1String(c.grid)) && c.col == col && c.line == line) {
                // Each grid is stored in a list table of its own, and the width of the text has to
                // come from that one.
                const db::TableDef def = c.grid == QLatin1String("pgFuyouL1") ? schema::layouts::tFKFuyouList1()
                                                                               : schema::layouts::tFKNensyoList();
                return ruleOf(c.field, funcColumnBytes(def, QLatin1String(c.column)));
            }
        return std::nullopt;
    }
    const bool fuyou = key.startsWith(QLatin1String("F."));
    const QString column = fuyou ? key.mid(2) : key;
    QString suffix;
    // On the premium page the group is stripped next, so IpanKingaku2 becomes IpanKingaku and then
    // Kingaku, one row for all four groups. NenkinUketoriNM1d is the exception: without its d it
    // would be taken for a recipient's name, so it is mapped to the row of the start date.
    QString base = baseOf(column, suffix);
    // The premium lines' columns are named by their group first.
    if (!fuyou)
        for (const char* group : {"Ipan", "Kaigo", "Nenkin", "Jisin"})
            if (base.startsWith(QLatin1String(group)) && base.size() > int(qstrlen(group)) &&
                !base.startsWith(QLatin1String("Haigu")))
                base = base.mid(int(qstrlen(group))) == QLatin1String("UketoriNM") && suffix == QLatin1String("d")
                           ? QStringLiteral("NenkinUketoriNMd")
                           : base.mid(int(qstrlen(group)));
    // Puts the B back, because FuyouSimeiB is a row of its own: the other taxpayer's name, not the
    // dependant's.
    if (suffix == QLatin1String("B"))
        base += suffix;
    const db::TableDef def = fuyou ? schema::layouts::tFuyouKoujo() : schema::layouts::tHokenKoujo();
    // Asked with the full column name, number included, since that is the column being stored; the
    // shortened base serves only to find the row of limits.
    const int stored = funcColumnBytes(def, column);
    // Generic because the two tables are arrays of different lengths and therefore of different
    // types.
    const auto find = [&](const auto& fields) -> std::optional<FieldRule> {
        for (const SinkokuField& f : fields)
            if (base == QLatin1String(f.base))
                return ruleOf(f, stored);
        return std::nullopt;
    };
    return fuyou ? find(kFuyouFields) : find(kHokenFields);
}

// Collects the values of both declarations with their rules, then checks them in that order. The
// first value refused is shown as a warning and ends the check, so the user meets one message at a
// time.
bool funcSinkokuFits(const THokenKoujoClass& hoken, const TFuyouKoujoClass& fuyou)
{
    FieldRules rules;
    // A list of pairs and not a map: the grid keys repeat for every declaration line, and a map
    // would keep just one line's value.
    std::vector<std::pair<QString, QVariant>> values;
    const auto take = [&](const QString& key, const QVariant& v) {
        // A column without a rule, such as one that is not typed as text or amount, is passed over
        // and cannot stop a save.
        if (const std::optional<FieldRule> r = funcSinkokuRule(key)) {
            rules.add(key, *r);
            values.emplace_back(key, v);
        }
    };
    for (const QString& column : hoken.HokenRec.names())
        take(column, hoken.HokenRec.value(column));
    for (const QString& column : fuyou.FuyouRec.Header.names())
        take(QStringLiteral("F.") + column, fuyou.FuyouRec.Header.value(column));
    for (int r = 0; r < kDeclarationLines; ++r) {
        const TFuyouListRec1& l = fuyou.FuyouRec.FuyouList[size_t(r)];
        const TNensyoListRec& n = fuyou.FuyouRec.NensyoList[size_t(r)];
        // The keys name the cell's column and line within a dependant, not the dependant himself,
        // so they are the same on each turn of the loop.
        take(QStringLiteral("pgFuyouL1:6:0"), l.FuyouAddress);
        take(QStringLiteral("pgFuyouL1:8:0"), double(l.FuyouKingaku));
        take(QStringLiteral("pgFuyouL1:9:0"), l.FuyouJiyu);
        take(QStringLiteral("pgFuyouL1:8:1"), double(l.FuyouJigyo));
        take(QStringLiteral("pgNensyoL:5:0"), n.NensyoAddress);
        take(QStringLiteral("pgNensyoL:7:0"), double(n.NensyoKingaku));
        take(QStringLiteral("pgNensyoL:8:0"), n.NensyoJiyu);
    }
    for (const auto& [key, value] : values) {
        try {
            rules.check(key, value);
        } catch (const FieldRefused& e) {
            funcMsgDlg(e.message(), MsgKind::Warning);
            return false;
        }
    }
    return true;
}

// Explains the income adjustment in the order in which it can fail: the year, the salary, then the
// family. The engine decides and gives the amount; the tests here only choose the words.
QString funcSyotokuChoseiText(Yen salary, const engine::YearEndDependants& dep, const engine::YearEndRegime& regime)
{
    // The adjustment begins with 2020, so an earlier year shows no text at all, not even that it
    // does not apply.
    if (regime.year < 2020)
        return {};
    // Exactly 8,500,000 is still too little; 8,500,001 goes on to the family test. Tested apart
    // from the engine's answer so that the text can name the salary as the reason.
    if (salary <= 8'500'000)
        return QStringLiteral("所得金額調整控除：適用なし（給与の収入金額の見積額が850万円以下）");
    if (!engine::incomeAdjustmentApplies(salary, dep, regime))
        return QStringLiteral("所得金額調整控除：適用なし（23歳未満の扶養親族も特別障害者もいない）");
    // The disability is named only when nobody under 23 is counted. One specially disabled and one
    // 特定 dependant together give the under-23 reason; the disabled one alone gives the other.
    const QString why = dep.TokuSyogai + dep.DoTokuSyogai > 0 && !(dep.Nensyo + dep.Tokutei + dep.IppanU23 > 0)
                            ? QStringLiteral("特別障害者がいる")
                            : QStringLiteral("23歳未満の扶養親族がいる");
    return QStringLiteral("所得金額調整控除：適用あり（給与の収入金額の見積額が850万円超、%1） %2円")
        .arg(why, funcAmount(engine::incomeAdjustment(salary, dep, regime), true));
}

}  // namespace wd::yearend
