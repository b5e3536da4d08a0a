// The four remark lines of the withholding slip (Tekiyo1-4 of tNenHkn and
// of the engine's year-end row), built from the masters: the previous
// employer of an employee who joined during the year, the dependants the
// slip's own boxes cannot hold (the fifth and later under 16, the fifth and
// later of 16 and over), and the spouse who receives the spouse special
// deduction. One rule serves the entry window (its current employee) and
// the remarks dialog "摘要欄の作成" (the employees checked there).
#pragma once

#include "engine/YearEndTax.h"
#include "platform/core/datetime.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::yearend {

using engine::Yen;

inline constexpr char kTekiyoSetCaption[] = "摘要欄の作成";

struct TTekiyoMember {
    int GroupKbn = 1;  // 0 the spouse
    int Gensen = 0;    // 0 counted among the dependants
    TDateTime BirthDay = 0;
    QString Name;
    int KyojuKbn = 1;  // 0 a non-resident
};

// What the rule reads of one employee.
struct TTekiyoInput {
    bool ZensyokuFlg = false;
    QString ZenKaisyaNM, ZenAddress;
    TDateTime ZenTaisyoku = 0;
    Yen ZenSyunyu = 0, ZenSyaho = 0, ZenSyotoku = 0;
    std::vector<TTekiyoMember> Family;  // in GroupKbn, RowID order
    int SyoriNen = 0;
    Yen HaiguTokuKoujyo = 0;  // the spouse special deduction
};

struct TTekiyoResult {
    std::array<QString, 4> Tekiyo;
    // True when part of the dependants text found no line: it was longer
    // than four lines can hold, or the lines were full before it.
    bool Cut = false;
};

// The rule (procTekiyoCreate). Byte lengths are CP932 bytes.
TTekiyoResult procTekiyoCreate(const TTekiyoInput& in);

// The inputs of employee key from mSyain.DB and tFamily.DB, with the given
// spouse special deduction and the processing year of KaisyaDef. Raises
// the table layer's error; an unknown key gives an empty input.
TTekiyoInput funcTekiyoInputRead(const db::Database& company, int key, Yen haiguTokuKoujyo);

// ------------------------------------------------ the remarks dialog's rows

inline constexpr int kSyugyoKbnCount = 7;
// "在職", "退職(年調なし)", "退職(年調あり)", "休職(給与なし)", "休職(給与あり)",
// "死亡退職", "育児休職"; empty for a code out of range.
QString funcSyugyoText(int syugyoKbn);

struct TTekiyoSetRow {
    int Key = 0;
    QString SyainCD, SyainNM;  // code trimmed
    int SyugyoKbn = 0;
};

// Every employee with a department, in the order of the entry window's
// order index. Raises the table layer's error.
QList<TTekiyoSetRow> funcTekiyoSetRows(const db::Database& company, int sort);

// The remarks of each employee of keys written into his tNenHkn row (a new
// row with every amount 0) and into his engine row (made when missing), in
// one transaction (procTekiyoWrite). progress is called after each key.
// Gives the employees whose dependants text was cut, as "code：name".
// Raises the table layer's error; nothing is written then.
QStringList procTekiyoWrite(const db::Database& company, const QList<int>& keys,
                            const std::function<void()>& progress = {});

}  // namespace wd::yearend
