/*
 * Builds the rows of the two folder lists and moves them between the tables and DataListRow.
 * Company fields come from a folder's own tables through readCompany, or are blanked by
 * clearCompany, and reach a list through writeCompanyFields. The free-row marker is put on when a
 * data name is written and taken off when it is read, so code that works with rows sees the shown
 * form. The folder tests look for the tables file on disk before they open a Database.
 * rebuildDataList joins these parts: it collects all slots first and then replaces the list in one
 * transaction.
 */
#include "dataselect/DataList.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/paths.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFileInfo>

namespace wd::dataselect {

using namespace db;

// The marker is taken off first so that it is not doubled. A free word with blanks around it
// becomes exactly kFreeContent; other names come back without a marker and with their blanks kept.
QString storedContent(const QString& content)
{
    const QString s = shownContent(content);
    return funcTrim(s) == kFreeWord ? kFreeContent : s;
}

// Takes off one marker at most; a name without it, or an empty one, comes back unchanged.
QString shownContent(const QString& content)
{
    return content.startsWith(QChar(0xFFFF)) ? content.mid(1) : content;
}

QString localSlotFolder(int slot)
{
    return kDbFolder + QStringLiteral("\\DAT%1").arg(slot, 3, 10, QLatin1Char('0'));
}

void clearCompany(DataListRow& row)
{
    row.kaisyaCode.clear();
    row.opCode.clear();
    // The shown word, without the marker: storedContent adds that when the row is written.
    row.content = kFreeWord;
    row.password1.clear();
    row.gengoKubun = row.syoriNen = row.syoriTuki = row.syoriKai = 0;
    row.datKbn = -1;
    row.mailKbn = row.syoninKbn = false;
    row.soujyu = {0, 0, 0, 0};
}

// Key, folder and HolderNo all come from the slot number: slot 5 gives SearchKey 5, a folder
// ending in DAT005 and HolderNo 5.
DataListRow freeRow(int slot)
{
    DataListRow r;
    clearCompany(r);
    r.searchKey = slot;
    r.holder = localSlotFolder(slot);
    r.holderNo = slot;
    return r;
}

namespace {

// Slashes are unified before the trailing ones are cut, so "DB/DAT001/" and "db\dat001" both end
// up as "db\dat001". A text that is a single backslash is kept, as it would otherwise equal an
// empty folder.
QString folderKey(const QString& folder)
{
    QString s = funcTrim(folder);
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (s.size() > 1 && s.endsWith(QLatin1Char('\\')))
        s.chop(1);
    return s.toCaseFolded();
}

// The tables file of a native folder, whatever the case of its name.
QString tablesFileIn(const QString& native)
{
    // The exact name is tried first, which saves listing the folder in the usual case. The listing
    // is for file systems that tell upper and lower case apart.
    const QString exact = native + QLatin1Char('/') + QLatin1String(kTablesFileName);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = QDir(native).entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(QLatin1String(kTablesFileName), Qt::CaseInsensitive) == 0)
            return native + QLatin1Char('/') + e;
    return QString();
}

// The condition becomes part of the SQL text, so it must be a fixed expression such as those
// readCompany passes, not a value taken from data.
int countDepartments(const Database& db, const QString& condition)
{
    Query q(db, QStringLiteral("SELECT COUNT(*) AS N FROM mBumon WHERE ") + condition);
    q.open();
    return q.field(0).asInteger();
}

}  // namespace

// Compares the texts alone, without resolving them or looking at the disk; two different paths to
// one folder are not the same here.
bool sameFolder(const QString& a, const QString& b)
{
    return folderKey(a) == folderKey(b);
}

bool isServerFolder(const QString& folder)
{
    return folder.contains(QLatin1String("RADARAR"), Qt::CaseInsensitive);
}

QString nativeFolder(const QString& folder)
{
    return paths::resolve(funcTrim(folder));
}

bool folderHasTable(const QString& folder, const QString& table)
{
    // An empty text is turned away before it is resolved to some folder that the row does not
    // mean.
    if (funcTrim(folder).isEmpty())
        return false;
    const QString native = nativeFolder(folder);
    if (!QFileInfo(native).isDir() || tablesFileIn(native).isEmpty())
        return false;
    return Database(native).tableExists(table);
}

bool hasCompany(const QString& folder)
{
    return folderHasTable(folder, kCompanyTable);
}

// Each state is 0 for none, 1 for some and 2 for all departments: [0] is the overall state, [1]
// receiving, [2] year-end data, and [3] stays 0. With all 5, sending 2, receiving 3 and yearEnd 0
// the result is {2, 1, 0, 0}, because 2 + 3 covers all five.
std::array<int, 4> branchState(int all, int sending, int receiving, int yearEnd)
{
    std::array<int, 4> s {0, 0, 0, 0};
    // Without this, a company with no departments exchanging data would get 2 in [0], since
    // sending == all holds for 0 == 0.
    if (all <= 0)
        return s;
    s[2] = yearEnd == 0 ? 0 : yearEnd == all ? 2 : 1;
    // Complete year-end data counts as complete receiving too, and through [1] and [2] it also
    // sets [0]: all 4, sending 1, receiving 0 and yearEnd 4 give {2, 2, 2, 0}.
    s[1] = s[2] == 2 ? 2 : receiving == 0 ? 0 : receiving == all ? 2 : 1;
    if (s[1] == 2 || s[2] == 2 || sending == all || sending + receiving == all)
        s[0] = 2;
    else
        s[0] = sending + receiving == 0 ? 0 : 1;
    return s;
}

// Fills the company fields from the first record of each table and leaves searchKey, holder and
// holderNo alone, so the caller may set those before or after.
void readCompany(const QString& folder, DataListRow& row, int datKbnWithoutKind)
{
    const Database db(nativeFolder(folder));
    Table kaisya(db, kCompanyTable);
    kaisya.first();
    Table sime(db, QStringLiteral("mSimeSikyu.DB"));
    sime.first();

    row.kaisyaCode = kaisya[QStringLiteral("KaisyaCode")].asString();
    row.opCode = kaisya[QStringLiteral("OpCode")].asString();
    row.content = shownContent(kaisya[QStringLiteral("Content")].asString());
    row.password1 = kaisya[QStringLiteral("Password1")].asString();
    row.gengoKubun = kaisya[QStringLiteral("GengoKubun")].asInteger();
    row.syoriNen = kaisya[QStringLiteral("SyoriNen")].asInteger();
    row.syoriTuki = sime[QStringLiteral("KyuyoSyoriMM")].asInteger();
    row.syoriKai = sime[QStringLiteral("SyoyoSyoriKai")].asInteger();
    // Reset before the early return below, so that a row used before does not keep the flags and
    // states of another reading.
    row.mailKbn = row.syoninKbn = false;
    row.soujyu = {0, 0, 0, 0};

    // A company table without this field ends the reading here; mBumon.DB is then not queried at
    // all.
    const Field kind = kaisya.findField(QStringLiteral("HonsitenKbn"));
    if (!kind.isValid()) {
        row.datKbn = datKbnWithoutKind;
        return;
    }
    row.datKbn = kind.asInteger();

    // The other three counts extend this condition, so none of them can exceed all, as branchState
    // expects.
    const QString mail = QStringLiteral("BMailKbn1 = 1");
    const int all = countDepartments(db, mail);
    const int sending = countDepartments(db, mail + QStringLiteral(" AND BSousinFlg1 = 1"));
    const int receiving = countDepartments(db, mail + QStringLiteral(" AND BJusinFlg1 = 1"));
    const int yearEnd = countDepartments(db, mail + QStringLiteral(" AND BSousinFlg4 = 1"));
    row.soujyu = branchState(all, sending, receiving, yearEnd);

    Query head(db, QStringLiteral("SELECT BMailKbn2, SyoninKbn FROM mBumon WHERE HonsyaKbn = 1"));
    head.open();
    // The head office flags are taken only when exactly one department is marked as head office;
    // with none or several both stay false.
    if (head.recordCount() == 1) {
        row.mailKbn = head.field(0).asBoolean();
        row.syoninKbn = head.field(1).asBoolean();
    }
}

namespace {

// One layout for both lists, so that readRow and writeCompanyFields work on either. They differ in
// the table name, the name of the password index and whether SortIdx exists.
TableDef listDef(const QString& name, const QString& passwordIndex, bool sortIndex)
{
    TableDef d;
    d.name = name;
    d.fields = {fInteger(QStringLiteral("SearchKey")),  fString(QStringLiteral("KaisyaCode"), 4),
                fString(QStringLiteral("OPcode"), 4),   fString(QStringLiteral("Content"), 40),
                fString(QStringLiteral("Password1"), 10), fInteger(QStringLiteral("GengoKubun")),
                fInteger(QStringLiteral("SyoriNen")),   fInteger(QStringLiteral("SyoriTuki")),
                fInteger(QStringLiteral("SyoriKai")),   fInteger(QStringLiteral("DatKbn")),
                fBoolean(QStringLiteral("MailKbn")),    fBoolean(QStringLiteral("SyoninKbn")),
                fInteger(QStringLiteral("Soujyu1")),    fInteger(QStringLiteral("Soujyu2")),
                fInteger(QStringLiteral("Soujyu3")),    fInteger(QStringLiteral("Soujyu4")),
                fString(QStringLiteral("Holder"), kFolderPathBytes), fInteger(QStringLiteral("HolderNo"))};
    const auto ci = IndexKind::CaseInsensitive;
    d.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, IndexKind::Primary},
                 {QStringLiteral("CoCodeIdx"), {QStringLiteral("KaisyaCode")}, ci},
                 {QStringLiteral("ShameiIdx"), {QStringLiteral("Content")}, ci},
                 {passwordIndex, {QStringLiteral("Password1")}, ci},
                 {QStringLiteral("DatKbnIdx"), {QStringLiteral("DatKbn")}, ci},
                 {QStringLiteral("HolderIdx"), {QStringLiteral("Holder")}, ci}};
    // SearchKey as second column puts rows with equal data names, such as all the free ones, in
    // key order.
    if (sortIndex)
        d.indexes.push_back({QStringLiteral("SortIdx"), {QStringLiteral("Content"), QStringLiteral("SearchKey")}, ci});
    return d;
}

}  // namespace

TableDef dataListDef()
{
    return listDef(kDataListTable, QStringLiteral("Password1Idx"), true);
}

TableDef serverListDef()
{
    return listDef(kServerListTable, QStringLiteral("Pasward1Idx"), false);
}

// Reads the record the dataset stands on and does not move it.
DataListRow readRow(Dataset& list)
{
    DataListRow r;
    r.searchKey = list[QStringLiteral("SearchKey")].asInteger();
    r.kaisyaCode = list[QStringLiteral("KaisyaCode")].asString();
    r.opCode = list[QStringLiteral("OPcode")].asString();
    r.content = shownContent(list[QStringLiteral("Content")].asString());
    r.password1 = list[QStringLiteral("Password1")].asString();
    r.gengoKubun = list[QStringLiteral("GengoKubun")].asInteger();
    r.syoriNen = list[QStringLiteral("SyoriNen")].asInteger();
    r.syoriTuki = list[QStringLiteral("SyoriTuki")].asInteger();
    r.syoriKai = list[QStringLiteral("SyoriKai")].asInteger();
    r.datKbn = list[QStringLiteral("DatKbn")].asInteger();
    r.mailKbn = list[QStringLiteral("MailKbn")].asBoolean();
    r.syoninKbn = list[QStringLiteral("SyoninKbn")].asBoolean();
    // Array index 0 to 3 goes with the fields Soujyu1 to Soujyu4, here and in writeCompanyFields.
    for (int i = 0; i < 4; ++i)
        r.soujyu[size_t(i)] = list[QStringLiteral("Soujyu%1").arg(i + 1)].asInteger();
    r.holder = list[QStringLiteral("Holder")].asString();
    r.holderNo = list[QStringLiteral("HolderNo")].asInteger();
    return r;
}

// SearchKey, Holder and HolderNo are not touched, so a row being edited keeps its slot and folder.
// The caller posts the record.
void writeCompanyFields(Table& list, const DataListRow& row)
{
    list[QStringLiteral("KaisyaCode")].setAsString(row.kaisyaCode);
    list[QStringLiteral("OPcode")].setAsString(row.opCode);
    list[QStringLiteral("Content")].setAsString(storedContent(row.content));
    list[QStringLiteral("Password1")].setAsString(row.password1);
    list[QStringLiteral("GengoKubun")].setAsInteger(row.gengoKubun);
    list[QStringLiteral("SyoriNen")].setAsInteger(row.syoriNen);
    list[QStringLiteral("SyoriTuki")].setAsInteger(row.syoriTuki);
    list[QStringLiteral("SyoriKai")].setAsInteger(row.syoriKai);
    list[QStringLiteral("DatKbn")].setAsInteger(row.datKbn);
    list[QStringLiteral("MailKbn")].setAsBoolean(row.mailKbn);
    list[QStringLiteral("SyoninKbn")].setAsBoolean(row.syoninKbn);
    for (int i = 0; i < 4; ++i)
        list[QStringLiteral("Soujyu%1").arg(i + 1)].setAsInteger(row.soujyu[size_t(i)]);
}

void appendRow(Table& list, const DataListRow& row, bool withHolderNo)
{
    list.append();
    list[QStringLiteral("SearchKey")].setAsInteger(row.searchKey);
    writeCompanyFields(list, row);
    list[QStringLiteral("Holder")].setAsString(row.holder);
    // When left out, HolderNo is not assigned, and row.holderNo is ignored.
    if (withHolderNo)
        list[QStringLiteral("HolderNo")].setAsInteger(row.holderNo);
    list.post();
}

Database dbFolderDatabase()
{
    return Database(kDbFolder);
}

void rebuildDataList()
{
    // The slots are read before the write transaction starts, so that the
    // list's file is not held while 200 folders are opened.
    std::vector<DataListRow> rows;
    rows.reserve(kSlotCount);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        // Starting from the free row means that the slot's local folder is the one looked at,
        // whatever the old list pointed to.
        DataListRow row = freeRow(slot);
        if (hasCompany(row.holder))
            readCompany(row.holder, row);
        // Equals the slot number, as every pass adds one row: at slot 7 six rows are in, which
        // gives 7.
        row.searchKey = int(rows.size()) + 1;
        rows.push_back(row);
    }

    Database db = dbFolderDatabase();
    Transaction tx(db);
    // The table is made inside the transaction as well, so a failing append does not cost the user
    // the old list.
    db.createTable(dataListDef(), true);
    Table list(db, kDataListTable);
    for (const DataListRow& row : rows)
        appendRow(list, row);
    list.close();
    tx.commit();
}

bool createDataList()
{
    try {
        QDir().mkpath(paths::resolve(kDbFolder));
        // Tests for existence, not for layout: an older list stays as it is here, and
        // dataListIsCurrent is what tells it apart.
        if (dbFolderDatabase().tableExists(kDataListTable))
            return true;
        rebuildDataList();
        return true;
    } catch (const DbError& e) {
        procDBEngineError(e, QStringLiteral("データ選択"), QStringLiteral("procRestoration"));
        return false;
    }
}

bool dataListIsCurrent()
{
    const Database db = dbFolderDatabase();
    // The existence test must come first, since the definition is asked only of a table that is
    // there.
    return db.tableExists(kDataListTable) && db.tableDef(kDataListTable).field(QStringLiteral("SyoriKai")) != nullptr;
}

}  // namespace wd::dataselect
