// The rules of the declaration input dialog that need no window: the
// premium page's calculation over what is typed (SinkokuKeisan), how a
// line's kind follows its amount and the kind keys, and the My Number
// field's text.
#pragma once

#include "foundation/core/FieldRules.h"
#include "yearend/uHokenFuyouKoujo.h"
#include "yearend/uPrintNenchoKoujo.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace wd::yearend {

// What the premium page holds that enters the calculation: kinds as typed
// ("新"/"旧", "地震"/"旧長期"; any other text counts as no kind).
struct TSinkokuInput {
    std::array<QString, 4> IpanKubun;
    std::array<Yen, 4> IpanKingaku{};
    std::array<Yen, 2> KaigoKingaku{};
    std::array<QString, 3> NenkinKubun;
    std::array<Yen, 3> NenkinKingaku{};
    std::array<QString, 2> JisinKubun;
    std::array<Yen, 2> JisinKingaku{};
    std::array<Yen, 7> HaiguSyunyu{};  // ① to ⑦
    std::array<Yen, 7> HaiguKeihi{};   // [0] unused
    Yen HaiguSyotoku6 = 0, HaiguSyotoku7 = 0;
    std::array<Yen, 2> SyahoKingaku{};
    std::array<Yen, 3> SyokiboKingaku{};
    Yen HaiguMitumori = 0;                      // the employee's own estimated income
    Yen KyuyoMitumori = 0, SonotaMitumori = 0;  // his estimated salary and other income (later law)
};

// The page's totals and deductions under the law of processing year
// syoriNen (for 2016-2017 the older tables: salary less 650,000, the spouse
// bands of the declaration). Pure: no table, no window. Raises
// engine::YearEndRuleError for a year without rules.
THokenKoujoSums SinkokuKeisan(const TSinkokuInput& in, const engine::YearEndDependants& dep, int syoriNen,
                              const QString& nendoNo);

// The kind of a line after its amount changed: empty for 0; "新" (or
// "地震" on an earthquake line) when it was empty; otherwise unchanged.
QString funcKubunAutoSet(const QString& kind, Yen amount, bool earthquake);
// The kind after a key in the kind field: "0" empties, "1" new, "2" old,
// space cycles empty -> new -> old -> empty. handled is false for any other
// key (discarded by the field, Enter passes).
QString funcKubunKey(const QString& kind, QChar key, bool earthquake, bool* handled = nullptr);

// The kind as stored (1 new/earthquake, 2 old/old long-term, 0 none) and
// back.
int funcKubunValue(const QString& kind);
QString funcKubunText(int value, bool earthquake);

// A relative the later-law page lists from 2025: a family member other
// than the spouse aged 19 to 22 at the end of the processing year, with his
// estimated income of the year (tFamily.Syotoku).
struct TTokuteiSinzoku {
    int RowID = 0;
    QString Name;
    TDateTime BirthDay = 0;
    int Age = 0;
    Yen Syotoku = 0;
};

// The years the dependants page names, through the era table: the
// declaration's year (processing year + 1, "平成28"), and the birthdays
// that part dependants of 16 and over from those under 16 ("平成14.1.1",
// "平成14.1.2"), with the page's two captions ("（平14.1.1",
// "（平14.1.2以後生）").
struct TSinkokuYears {
    QString Nen;
    QString Ijo, Igo;
    QString AgeCaption1, AgeCaption2;
};
TSinkokuYears funcSinkokuYears(int syoriNen, const TEraTable& eras);

// The guidance lines of a field of the dialog: a premium page column
// ("IpanHokenNM2"), a dependants page field ("F.SichoNM") or a grid column
// ("pgFuyouL1:6", "pgNensyoL:5", columns as the grids number them). Empty
// for a field without one.
QStringList funcSinkokuGuidance(const QString& field, const TSinkokuYears& years);

// A period as typed: empty, or a whole number of years (99 whole life).
bool funcKikanCheck(const QString& text);

// The rule of a field of the dialog by its key, as funcSinkokuGuidance
// names them: a premium page column ("IpanKingaku2"), a dependants page
// field ("F.FuyouSimei7"), the later-law amounts ("KyuyoMitumori") or a
// grid cell by its grid, column and line ("pgFuyouL1:8:1" for the second
// line of a dependant). Amounts hold the digits the page gives them, texts
// the bytes of the page's field and never more than their column stores;
// a period is 1 to 99 years. Null for a key without a rule (a field shown
// only, or the marks and kinds the page sets by keys).
std::optional<FieldRule> funcSinkokuRule(const QString& key);
// The values the save is about to store, judged by the rules of their
// fields: false after the message of the first one refused.
bool funcSinkokuFits(const THokenKoujoClass& hoken, const TFuyouKoujoClass& fuyou);

// What the later-law page says of the income-amount adjustment for the
// estimated salary: whether it applies and why; empty before 2020.
QString funcSyotokuChoseiText(Yen salary, const engine::YearEndDependants& dep, const engine::YearEndRegime& regime);

// The numbers of the declaration dialog's working copies: as they were
// when the employee was shown, and as they are now. Only a number changed
// on screen is written, so a number that could not be read here is never
// overwritten by its empty copy. Wiped when let go.
struct TSinkokuNumbers {
    TSinkokuNumbers() = default;
    ~TSinkokuNumbers();
    TSinkokuNumbers(const TSinkokuNumbers&) = delete;
    TSinkokuNumbers& operator=(const TSinkokuNumbers&) = delete;

    QString SyainOld, Syain, HaiguOld, Haigu;
    std::array<QString, kDeclarationLines> FuyouOld, Fuyou, NensyoOld, Nensyo;

    // Both copies from the declaration record just read.
    void Copy(const TFuyouKoujoRec& rec);
    void Clear();
};

// The save of the employee on screen: the numbers changed on screen (each
// change with its access-log row) and both declarations, in one
// transaction. A list line's member is found by its family row, a line
// typed by hand by its name; two members of that name are refused with a
// message rather than guessed. False, nothing written, after a reported
// error or a refusal.
bool funcSinkokuSave(const QString& database, int syainKey, THokenKoujoClass& hoken, TFuyouKoujoClass& fuyou,
                     const TSinkokuNumbers& numbers, const QString& caption,
                     const std::vector<TTokuteiSinzoku>* relatives = nullptr);

// The employee's relatives of that age, in row order; none before 2025.
// Raises the table layer's error.
std::vector<TTokuteiSinzoku> funcTokuteiSinzokuList(const db::Database& company, int syainKey, int syoriNen);
// What the page shows for one: the specific-relative deduction of the
// year, or that his income keeps him a dependant.
QString funcTokuteiSinzokuText(const TTokuteiSinzoku& relative, const engine::YearEndRegime& regime);
// The relatives' incomes as typed, written with the save.
void procTokuteiSinzokuWrite(const db::Database& company, int syainKey, const std::vector<TTokuteiSinzoku>& list);

}  // namespace wd::yearend
