// The data-folder lists of a workstation: mDataList.db, one row for each of
// the 200 local slots DAT001-DAT200 (a slot may point at a server folder
// instead), and mRADARAR.DB, the folders of a server drive's RADARAR
// folder. Both live in the product folder's DB folder and are made and
// rebuilt only here.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/Table.h"

#include <QString>
#include <array>

namespace wd::dataselect {

// The product folder's DB folder, where both lists and mOperator.db live.
inline const QString kDbFolder = QStringLiteral("\\Holdra\\Kelton\\DB");
inline const QString kDataListTable = QStringLiteral("mDataList.db");
inline const QString kServerListTable = QStringLiteral("mRADARAR.DB");
inline const QString kCompanyTable = QStringLiteral("mKaisya.DB");
constexpr int kSlotCount = 200;
// Holder and DataPas hold a folder path of at most this many CP932 bytes.
constexpr int kFolderPathBytes = 32;

// Data name of a free row. The leading character sorts after every text a
// company can be given, so that free rows come last when the list is
// ordered by data name; it is U+FFFF rather than a raw 0xFF byte because
// the tables hold UTF-8 text, which has no such byte.
inline const QString kFreeWord = QStringLiteral("未使用");
inline const QString kFreeContent = QChar(0xFFFF) + kFreeWord;

// A data name as stored: "未使用" (blanks around it allowed) takes the
// marker in front, so that such a company sorts and reads like a free slot.
QString storedContent(const QString& content);
// A stored data name as shown: without the marker.
QString shownContent(const QString& content);

// One row of either list, carried between the tables, the grids and the
// commands.
struct DataListRow {
    int searchKey = 0;
    QString kaisyaCode;
    QString opCode;
    QString content;  // as shown (no marker)
    QString password1;
    int gengoKubun = 0;
    int syoriNen = 0;
    int syoriTuki = 0;
    int syoriKai = 0;
    int datKbn = -1;
    bool mailKbn = false;
    bool syoninKbn = false;
    std::array<int, 4> soujyu {0, 0, 0, 0};
    QString holder;
    int holderNo = 0;

    bool operator==(const DataListRow&) const = default;
};

// "\Holdra\Kelton\DB\DAT001" for slot 1.
QString localSlotFolder(int slot);
// The free row of a slot: no company, the slot's local folder.
DataListRow freeRow(int slot);
// Clears the company fields of a row (a free row), keeping SearchKey,
// Holder and HolderNo.
void clearCompany(DataListRow& row);

// Folder texts compare as the platform compared them: blanks around them,
// the case of letters and the kind of slash do not matter.
bool sameFolder(const QString& a, const QString& b);

// True when a folder text is one of the RADARAR server folders.
bool isServerFolder(const QString& folder);

// The native folder of a list folder text.
QString nativeFolder(const QString& folder);
// True when the folder holds a company (the table mKaisya.DB). A folder
// without a tables file is never given one by asking.
bool hasCompany(const QString& folder);
// True when the folder's tables file holds the table.
bool folderHasTable(const QString& folder, const QString& table);

// Branch exchange state from the counts of departments exchanging data by
// mail (all), and of those, sending, receiving and sending year-end data.
std::array<int, 4> branchState(int all, int sending, int receiving, int yearEnd);

// Reads the company fields of a row from the folder's own tables
// (mKaisya.DB, mSimeSikyu.DB and, with head and branch kinds, mBumon.DB).
// datKbnWithoutKind is the kind given to a folder whose company table has
// no HonsitenKbn: -1 in the slot list, 0 in the server list. Raises
// db::DbError.
void readCompany(const QString& folder, DataListRow& row, int datKbnWithoutKind = -1);

// Table definitions of the two lists.
db::TableDef dataListDef();
db::TableDef serverListDef();

// Rows of a list table.
DataListRow readRow(db::Dataset& list);
// Writes the company fields (KaisyaCode through Soujyu4) into the list's
// current record, which must be in edit or insert.
void writeCompanyFields(db::Table& list, const DataListRow& row);
// Appends a whole row and posts it.
void appendRow(db::Table& list, const DataListRow& row, bool withHolderNo = true);

// The database of the DB folder.
db::Database dbFolderDatabase();

// Makes mDataList.db anew, in one transaction: one row per slot, read from
// the slot's folder when it holds a company, else free. A failure raises
// db::DbError and leaves the list as it was. Server links are dropped.
void rebuildDataList();

// For the set-up of a new product folder: makes the list when it does not
// exist yet; an existing list is left alone. False after a reported error.
bool createDataList();

// True when the list exists in the layout this program writes (older
// lists lack SyoriKai).
bool dataListIsCurrent();

}  // namespace wd::dataselect
