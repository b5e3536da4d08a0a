// The municipalities that collect the employees' resident tax
// (mSichou.DB): the code as stored (right-aligned in twelve characters), the
// check against a repeated code, the save and the deletion, which an
// employee's use of the municipality refuses, and the address a row takes
// from the town dictionary.
#pragma once

#include "foundation/core/FieldRules.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace wd::db {
class Database;
}

namespace wd {
class TCitydicClass;
}

namespace wd::masters {

inline constexpr char kSichousonCaption[] = "市町村設定";

// The rules of the municipality window's fields, by mSichou column.
const FieldRules& funcSichouRules();

struct TSichouRow {
    int key = 0;  // SearchKey; 0 for a row not stored yet
    QString code;  // as typed or stored; stored padded
    QString mei;
    QString kana;
    QString kouzaBangou;
    QString kanyusyaMei;
    QString yuubinBangou;
    QString juusyo1;
    QString juusyo2;
    QString yakusyoMei;
    QString shiteiNo;
};

// The stored form of a code: left-padded with blanks to twelve characters.
QString funcSichousonCodePad(const QString& code);

// The rows the window lists (not the hidden row of key 0), in code order.
// Raises the table layer's error.
std::vector<TSichouRow> funcSichousonRead(const db::Database& company);

// The check before a save: an empty code, or a code another row already
// has, is refused with its message. True when the row may be saved; a
// database error is reported ("funcDataCheck") and refuses.
enum class SichouCheck { Ok, EmptyCode, Repeated, Failed };
SichouCheck funcDataCheck(const db::Database& company, const TSichouRow& row);

// The save in one transaction: a new row draws its key from the counter
// "SICHOU" and takes it. False after a reported error ("DbUpdate").
bool funcSichousonSave(const db::Database& company, TSichouRow& row);

// Whether an employee names the municipality; a failed check counts as in
// use (reported, "funcDeleteCheck").
bool funcDeleteCheck(const db::Database& company, int key);
// Deletes the row in one transaction; false after a reported error.
bool funcSichousonDelete(const db::Database& company, int key);

// The address of a dictionary row: prefecture, city and town (without a
// town part that says "以下に掲載がない場合"), split at byte 40 and 80.
void procTownAddress(const QString& address1, const QString& address2, const QString& address3, QString& line1,
                     QString& line2);
// A municipality's name, kana, postal code and address from the
// dictionary's current row.
void procSichouFill(const TCitydicClass& dic, TSichouRow& row);

// The seven digits of a postal code typed "NNN-NNNN" (characters 1-3 and
// 5-8) or given as digits, trimmed, padded on the right with "0".
QString funcYubinKey(const QString& typed);

// A row of the town dictionary tTown.DB.
struct TTownRow {
    int searchKey = 0;
    QString townCode, yubinTop, yubin;
    QString addressKana1, addressKana2, addressKana3;
    QString address1, address2, address3;
};
// The towns of a postal code (mode 1, seven digits) or a town code (mode 0),
// read with the value bound. Raises the table layer's error.
std::vector<TTownRow> funcTownRows(const db::Database& kubun, int mode, const QString& value);
std::vector<TTownRow> funcTownRowByKey(const db::Database& kubun, int searchKey);

}  // namespace wd::masters
