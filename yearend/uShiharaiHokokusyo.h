// The salary payment report summary ("給与支払報告書（総括表）"), the cover
// sheet sent to each municipality with the individual payment reports of
// the employees living there, and its materials ("…資料"), the list of
// those employees with their work status. Both choose the employees alike:
// who is reported to a municipality for the year, with or without the
// leavers of the year.
#pragma once

#include "engine/uNencho.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::yearend {

inline constexpr char kShiryoCaption[] = "給与支払報告書（総括表）資料";
inline constexpr char kHokokusyoCaption[] = "給与支払報告書";

// The municipality row that stands for "not set" (key 0, code "zzzz").
inline constexpr char kTownUnsetCode[] = "zzzz";

struct THokokuSyain {
    int SearchKey = 0;
    QString SyainCD, SyainNM;
    int SyugyoKbn = 0;
    TDateTime TaisyokuDay = 0;
    int Town = 0;
    QString SichousonCode, SichousonMei, ShiteiNo;
};

// The employees reported, by municipality code and employee code, who pass
// the year-end selection. towns: the municipalities to take, or null for
// every one; the placeholder only with unset. withLeavers: with the
// leavers of the year (and leavers of earlier years who still have
// payslips); without: the employees still there at the end of the year.
// Raises db::DbError.
std::vector<THokokuSyain> funcHokokuSyain(const db::Database& company, const QList<int>* towns, bool unset,
                                          bool withLeavers, int syoriNen, const TNenchoDateRec& dates);

// A leaver (SyugyoKbn 1, 2, 5) gone by 31 December of the year; an empty
// leaving date counts.
bool funcHokokuLeft(int syugyoKbn, TDateTime taisyokuDay, int syoriNen);
// The work status of the materials: "死亡退職", "退職", "育児休暇", "休職",
// "在職".
QString funcSyugyoStatus(int syugyoKbn, TDateTime taisyokuDay, int syoriNen);
// A municipality code as the materials print it ("　　 未設定" for the
// placeholder).
QString funcTownCodeText(const QString& code);

// The materials' groups: one a municipality code, with its name and how
// many employees it lists, in the rows' order.
struct TShiryoGroup {
    QString Code, Name;
    int Count = 0;
};
std::vector<TShiryoGroup> funcShiryoGroups(const std::vector<THokokuSyain>& rows);

// ------------------------------------------------------------ the summary sheet

// The era year of a date from the era table: digits (style not 0) or the
// era name and the digits (style 0); empty when no era holds it.
QString funcSeirekiToWareki(const TEraTable& eras, int style, TDateTime date);

// What the dialog chose.
struct TSoukatsuChoice {
    bool PrintMakeDay = true;
    TDateTime MakeDay = 0;
    bool PrintBank = true;
    int TeisyutuKbn = 0;      // 0 "年間分", 1 "退職者分"
    bool AllRecipients = false;  // "今年退職者を含める"
    bool Unset = true;        // "市町村未設定者"
    int DataKbn = 0;          // 0 "法人", 1 "個人"
    QString PayKbn, Kijitu;   // the pay method and its date
    bool PrintNumber = false; // "印字する"
};

// The bank the resident tax is paid through.
struct TSoukatsuBank {
    bool Found = false;
    QString KinyuuMei, SitenMei, Address1, Address2;
};

// One sheet: a municipality with reported employees.
struct TSoukatsuTown {
    int Town = 0;
    QString SichousonCode, SichousonMei, ShiteiNo;
    int Count = 0;    // the employees reported to it
    int Leavers = 0;  // of them, gone by the end of the year
};

struct TSoukatsuData {
    std::vector<TSoukatsuTown> Towns;  // by municipality code
    int Total = 0;                     // the company's recipients
    TSoukatsuBank Bank;
};
// The sheets of the chosen municipalities. Raises db::DbError.
TSoukatsuData funcSoukatsuData(const db::Database& company, const QList<int>& towns, const TSoukatsuChoice& choice,
                               const TKaisyaDef& kaisya, const TNenchoDateRec& dates);

// The 41 slots of a sheet (the same on both copies).
inline constexpr int kSoukatsuSlots = 41;
std::array<QString, kSoukatsuSlots> funcSoukatsuSlots(const TKaisyaDef& kaisya, const TSoukatsuTown& town, int total,
                                                      const TSoukatsuChoice& choice, const TSoukatsuBank& bank,
                                                      const TEraTable& eras);

// The company's number in the thirteen boxes, right-aligned, one character
// a box.
std::array<QString, 13> funcNumberBoxes(const QString& number);

// The pay date text of the dialog: "毎月末日" for pay day 99, else "毎月<d>日".
QString funcKijituText(int sikyubi);

}  // namespace wd::yearend
