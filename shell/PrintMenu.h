// Which printed outputs a company may use: the 57 print-menu flags of the
// company's tPMMente.DB (decided by the outsourcing host), the five group
// flags they make, and the print entries of the five print sub-menus.
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace wd {

namespace db {
class Database;
}

inline constexpr int kPrintMenuFlags = 57;

// Flag i (1-57) is 1 when entry i of tPMMente.DB has a name and is allowed.
// 0 before the first read.
extern std::array<int, kPrintMenuFlags + 1> PrnMenuFlag;

// Print groups, in the order of the menu window's sub-buttons.
enum PrintGroup { GroupKyuyo = 1, GroupSyoyo, GroupNenCyo, GroupSyaho, GroupKanri };
// Group g (1-5) is 1 when any flag of the group is 1.
extern std::array<int, 6> PrnGroupFlag;

// The group of flag i; 0 for the initial-settings flags 54-57.
int printGroupOfFlag(int flag);

// Reads the first row of tPMMente.DB of the database into the flags.
// The group flags are cleared first; on an error (db::DbError is raised)
// the flags read so far keep their values.
void readPrintMenuFlags(const db::Database& kelton);

// A print entry of a sub-menu (KyuyoPrint1 ... Kanri10).
enum class PrintNeed { None, Month, Round };
enum class PrintCheck {
    None,
    StandAlone,   // some employee must have the year-end adjustment done on its own
    PremiumList,  // the current payment must be open and not finalised
};

struct PrintEntry {
    QString entry;     // "KyuyoPrint1"
    int button = 0;    // Button1 ... Button15 of the sub-menu
    QString caption;
    int flag = 0;
    bool level3 = true;
    PrintNeed need = PrintNeed::None;
    int jobNo = 0;
    QString historyText;
    QString routine;   // the report routine, by the name it is registered under
    QList<int> args;
    PrintCheck check = PrintCheck::None;
    int fbRequestMode = -1;  // FBRequestMode set first: 0 false, 1 true, -1 untouched
    int notifyMode = 0;      // the notification mode set first, when not 0
};

struct PrintSubMenu {
    QString className;  // "TfmMKyuyo"
    QString formName;   // "fmMKyuyo"
    QString caption;
    int group = 0;
    std::vector<PrintEntry> entries;
};

// The five print sub-menus, in group order.
const std::vector<PrintSubMenu>& printSubMenus();
const PrintSubMenu* findPrintSubMenu(const QString& formName);
const PrintEntry* findPrintEntry(const QString& entry);

// The name, without ".pdf", a PDF of the entry is offered under: its history
// text and the company's period it prints: the month or round it needs, the
// current payment (bonusPayment: a round) for the premium list, the bonus
// round for the bonus payment notices, the year for the year-end forms and
// the determination's notice and ledger, and the processing month for the
// rest (a print that asks for its own month names that one).
QString printEntryPdfName(const PrintEntry& e, bool bonusPayment);


}  // namespace wd
