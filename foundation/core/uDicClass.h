// The dictionaries of the shared code tables (alias KeltonKubun): banks and
// their branches from tBank.DB, municipalities and towns from tTown.DB and
// its text copy Citydic.txt, which the town picker loads as a tree.
//
// Every search value reaches its query as a bound parameter; LIKE patterns
// are made so that a typed "%" or "_" is found as typed.
#pragma once

#include "platform/db/TableDef.h"

#include <QString>

#include <memory>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd {

// ---------------------------------------------------------------- banks

struct TKinyudicRec {
    QString BankCode;
    QString BankKanji;
    QString BankKana;
};
using TKinyudicArray = std::vector<TKinyudicRec>;

class TKinyudicClass {
public:
    TKinyudicClass() = default;
    TKinyudicClass(const TKinyudicClass&) = delete;
    TKinyudicClass& operator=(const TKinyudicClass&) = delete;

    // Every bank, by code. False, with the list and both counts emptied,
    // when the table has none.
    bool GetRecord();
    // The banks whose code, name and reading contain the given trimmed texts
    // (an empty text sets no condition). False, with the list and Count
    // untouched, when no text is given or nothing matches.
    bool GetRecord(const QString& ACode, const QString& AKanji, const QString& AKana);

    int Count = 0;
    TKinyudicArray Items;
    // Entries of the last complete load: the list is narrowed while Count
    // differs from it.
    int AllCount = 0;
    // The entry the pick dialog chose.
    QString BankCode;
    QString BankKanji;
    QString BankKana;

    // The same members under the names the pick dialogs use.
    int& TotalCount = AllCount;
    QString& SelectCode = BankCode;
    QString& SelectKanji = BankKanji;
    QString& SelectKana = BankKana;
};

// ---------------------------------------------------------------- branches

struct TSitendicRec {
    QString SitenCode;
    QString SitenKanji;
    QString SitenKana;
};
using TSitendicArray = std::vector<TSitendicRec>;

class TSitendicClass {
public:
    TSitendicClass() = default;
    TSitendicClass(const TSitendicClass&) = delete;
    TSitendicClass& operator=(const TSitendicClass&) = delete;

    // Every branch of the bank ACode, in the table's order. False, with the
    // list and both counts emptied, when the bank has none.
    bool GetRecord(const QString& ACode);
    // The branches of bank AKCode whose code, name and reading contain the
    // given trimmed texts; as the bank search otherwise.
    bool GetRecord(const QString& AKCode, const QString& ACode, const QString& AKanji, const QString& AKana);

    int Count = 0;
    TSitendicArray Items;
    int AllCount = 0;
    QString SitenCode;
    QString SitenKanji;
    QString SitenKana;

    int& TotalCount = AllCount;
    QString& SelectCode = SitenCode;
    QString& SelectKanji = SitenKanji;
    QString& SelectKana = SitenKana;
};

// ---------------------------------------------------------------- towns

struct TCitydicRClass3 {  // a town
    int SearchKey = 0;
    QString Name;
};
using TCitydicArray3 = std::vector<TCitydicRClass3>;

struct TCitydicRClass2 {  // a city
    QString Code;
    QString Name;
    int Count = 0;
    TCitydicArray3 Items;
};
using TCitydicArray2 = std::vector<TCitydicRClass2>;

struct TCitydicRClass1 {  // a prefecture
    QString Code;
    QString Name;
    int Count = 0;
    TCitydicArray2 Items;
};
using TCitydicArray1 = std::vector<TCitydicRClass1>;

class TCitydicClass {
public:
    TCitydicClass() = default;
    TCitydicClass(const TCitydicClass&) = delete;
    TCitydicClass& operator=(const TCitydicClass&) = delete;

    // Writes Citydic.txt (CP932, CR LF) from every tTown.DB row in
    // CityId order: "SearchKey,TownCode2,TownCode,Address1,Address2,Address3".
    // The file is written beside and renamed into place. False for an empty
    // table, and when the file cannot be written.
    bool TextOut();
    // Rebuilds the tree from Citydic.txt, replacing an earlier one. False
    // when the file cannot be read.
    bool TextIn();

    // The first tTown.DB row, in CityId order, whose TownCode, Yubin and
    // Address begin with the given trimmed texts (an empty text sets no
    // condition): fills the current row, I1-I3 with its zero-based place in
    // the tree and More with whether a second row matched. False, changing
    // nothing, when no text is given or nothing matches.
    bool GetRecord(const QString& ACode, const QString& AYubin, const QString& AAddress, int& I1, int& I2, int& I3,
                   bool& More);
    // The row whose SearchKey is ARec.
    bool GetRecord(int ARec);

    int PrefCount = 0;
    TCitydicArray1 Prefs;

    // The current row. Yubin has "-" after its third character.
    int SearchKey = 0;
    int CityId1 = 0;
    int CityId2 = 0;
    int CityId3 = 0;
    QString TownCode2;
    QString TownCode;
    QString YubinTop;
    QString Yubin;
    QString Address;
    QString Address1;
    QString Address2;
    QString Address3;
    QString AddressKana1;
    QString AddressKana2;
    QString AddressKana3;
};

// The program's town dictionary, made by the window that first needs it.
extern std::unique_ptr<TCitydicClass> Citydic;

// \Holdra\Kelton\Db\Kubun\Citydic.txt on the current drive.
QString citydicFilePath();

// Definitions of the two installed dictionary tables, and their creation in
// the code-table folder (raises the table layer's error).
db::TableDef tBankTableDef();
db::TableDef tTownTableDef();
void createDicTables(const db::Database& kubun);

}  // namespace wd
