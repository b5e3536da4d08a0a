/*
 * Moves the single settings row between its table and a TSystemDef, field by field. Three ordered
 * column lists carry name, kind, offset and width, so one loop serves each list; ServerDrv and
 * FontKind need a conversion and are moved by hand between the lists. Each public routine opens
 * the product folder itself, reports any std::exception under its own name and answers false.
 * Creating and writing run in a transaction of their own unless the connection already has one,
 * which is then left for its owner to commit.
 */
#include "corelib/SettingsRecord.h"

#include "corelib/FontKindTable.h"

#include "corelib/RecordColumns.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <cstring>
#include <exception>
#include <optional>

namespace wd::corelib {

namespace {

const QString kTable = QStringLiteral("mSysdef.db");

using Kind = ColumnKind;
using Column = RecordColumn;

// The field's name also becomes the column's name, so renaming a field of TSystemDef breaks the
// lookup in the table.
#define WD_SYS_COLUMN(kind, field) WD_RECORD_COLUMN(TSystemDef, kind, field)

// The plain columns in the order of the record. ServerDrv and FontKind are
// not plain data and are handled on their own, in their place.
const std::vector<Column>& columnsBeforeServerDrv()
{
    // Built on the first call and shared by every later one.
    static const std::vector<Column> c = {
        WD_SYS_COLUMN(Text, UserNam), WD_SYS_COLUMN(Text, UBIN),      WD_SYS_COLUMN(Text, ADD1),
        WD_SYS_COLUMN(Text, ADD2),    WD_SYS_COLUMN(Text, TEL),       WD_SYS_COLUMN(Text, OPCode),
        WD_SYS_COLUMN(Text, OPName),  WD_SYS_COLUMN(Integer, Level),  WD_SYS_COLUMN(Text, PCName),
        WD_SYS_COLUMN(Integer, IP1),  WD_SYS_COLUMN(Integer, IP2),    WD_SYS_COLUMN(Integer, IP3),
        WD_SYS_COLUMN(Integer, IP4),
    };
    return c;
}

const std::vector<Column>& columnsBeforeFontKind()
{
    static const std::vector<Column> c = {
        WD_SYS_COLUMN(Text, ServerNam),    WD_SYS_COLUMN(Integer, Ibase),  WD_SYS_COLUMN(Text, DataPas),
        WD_SYS_COLUMN(Integer, PrnScale),  WD_SYS_COLUMN(Integer, XHosei), WD_SYS_COLUMN(Integer, YHosei),
        WD_SYS_COLUMN(Integer, FontSize),
    };
    return c;
}

// MenuCol, GResizeFG, Palette1-16 and Yobi1-20: integers one after the
// other.
const std::vector<Column>& columnsAfterFontKind()
{
    // Built by a lambda that runs once, because the numbered fields are added in loops.
    static const std::vector<Column> c = [] {
        std::vector<Column> v = {WD_SYS_COLUMN(Integer, MenuCol), WD_SYS_COLUMN(Integer, GResizeFG)};
        // The sixteen fields must lie side by side at four bytes each: Palette3 is found at the
        // offset of Palette1 plus 2 * 4 = 8. A field put between them would shift all that follow
        // it.
        for (int i = 1; i <= 16; ++i)
            v.push_back({QStringLiteral("Palette%1").arg(i), Kind::Integer,
                         offsetof(TSystemDef, Palette1) + std::size_t(i - 1) * 4, 4});
        // The spare integers are written to YOBI1-YOBI20; column names do
        // not depend on case.
        for (int i = 1; i <= 20; ++i)
            v.push_back({QStringLiteral("Yobi%1").arg(i), Kind::Integer,
                         offsetof(TSystemDef, Yobi1) + std::size_t(i - 1) * 4, 4});
        return v;
    }();
    return c;
}

#undef WD_SYS_COLUMN

// Gives the raw bytes at an offset; the column's kind decides how they are read.
const char* at(const TSystemDef& rec, std::size_t offset)
{
    return reinterpret_cast<const char*>(&rec) + offset;
}

// The settings record holds texts and integers only.
void writeColumn(db::Table& t, const Column& c, const TSystemDef& rec)
{
    const db::Field f = t.field(c.name);
    // The width bounds the text within its field. Every other kind takes the integer branch, which
    // copies exactly four bytes, so a column of a wider or narrower kind must not be put into the
    // lists without a branch of its own.
    if (c.kind == Kind::Text) {
        f.setAsString(recordText(at(rec, c.offset), c.width));
    } else {
        std::int32_t v = 0;
        // Copied rather than cast, as the address is only a pointer to bytes with no promise of
        // type or alignment.
        std::memcpy(&v, at(rec, c.offset), sizeof v);
        f.setAsInteger(v);
    }
}

QString productFolderOr(const QString& folder)
{
    return folder.isEmpty() ? paths::productFolder() : paths::resolve(folder);
}

}  // namespace

// Every column named in the three lists, and ServerDrv and FontKind besides, must be defined here,
// since reading and writing look the fields up by name.
db::TableDef sysdefTableDef()
{
    using namespace db;
    TableDef def{kTable, {}, {}};
    auto add = [&](FieldDef f) { def.fields.push_back(std::move(f)); };
    add(fString(QStringLiteral("UserNam"), 40));
    add(fString(QStringLiteral("UBIN"), 8));
    add(fString(QStringLiteral("ADD1"), 30));
    add(fString(QStringLiteral("ADD2"), 30));
    add(fString(QStringLiteral("TEL"), 15));
    add(fString(QStringLiteral("OPCode"), 4));
    add(fString(QStringLiteral("OPName"), 16));
    add(fInteger(QStringLiteral("Level")));
    add(fString(QStringLiteral("PCName"), 20));
    for (int i = 1; i <= 4; ++i)
        add(fInteger(QStringLiteral("IP%1").arg(i)));
    add(fString(QStringLiteral("ServerDrv"), 1));
    add(fString(QStringLiteral("ServerNam"), 32));
    add(fInteger(QStringLiteral("Ibase")));
    add(fString(QStringLiteral("DataPas"), 32));
    add(fInteger(QStringLiteral("PrnScale")));
    add(fInteger(QStringLiteral("XHosei")));
    add(fInteger(QStringLiteral("YHosei")));
    add(fInteger(QStringLiteral("FontSize")));
    // A face name of any reasonable length: the record keeps only a handle.
    add(fString(QStringLiteral("FontKind"), 64));
    add(fInteger(QStringLiteral("MenuCol")));
    add(fInteger(QStringLiteral("GResizeFG")));
    for (int i = 1; i <= 16; ++i)
        add(fInteger(QStringLiteral("Palette%1").arg(i)));
    for (int i = 1; i <= 20; ++i)
        add(fInteger(QStringLiteral("Yobi%1").arg(i)));
    return def;
}

bool createSysdefTable(const QString& productFolder)
{
    try {
        db::Database db(productFolderOr(productFolder));
        // The table and its row come together or not at all.
        std::optional<db::Transaction> tx;
        // A second transaction is not begun on a connection that already runs one; the row then
        // stands or falls with the outer one.
        if (!db.inTransaction())
            tx.emplace(db);
        // The row is added only together with a new table, so calling this again never makes a
        // second row.
        if (!db.tableExists(kTable)) {
            db.createTable(sysdefTableDef());
            db::Table t(db, kTable);
            // Posted with no field set, which gives the empty row that later reads and writes work
            // on.
            t.append();
            t.post();
        }
        if (tx)
            tx->commit();
        return true;
    } catch (const std::exception& e) {
        reportError(e, QStringLiteral("funcSysdefCreate"));
        return false;
    }
}

bool funcSysdefRead(TSystemDef& rec)
{
    try {
        db::Database db(paths::productFolder());
        db::Table t(db, kTable);
        t.first();

        // Done once the table is open and positioned, so a failure before this point leaves rec
        // untouched. The third list holds integers only and needs no clearing.
        clearTexts(&rec, columnsBeforeServerDrv());
        clearTexts(&rec, columnsBeforeFontKind());

        for (const Column& c : columnsBeforeServerDrv())
            readColumn(t, c, &rec);
        const QByteArray drive = cp932::encode(t.field(QStringLiteral("ServerDrv")).asString());
        // The record has room for one byte: an empty column gives NUL, a longer text only its
        // first byte.
        rec.ServerDrv = drive.isEmpty() ? '\0' : drive.at(0);
        for (const Column& c : columnsBeforeFontKind())
            readColumn(t, c, &rec);
        // The table holds the face name and the record a handle, so the text is exchanged for one
        // here.
        rec.FontKind = fontKindHandle(cp932::encode(t.field(QStringLiteral("FontKind")).asString()));
        for (const Column& c : columnsAfterFontKind())
            readColumn(t, c, &rec);
        return true;
    } catch (const std::exception& e) {
        reportError(e, QStringLiteral("funcSysdefRead"));
        return false;
    }
}

bool funcSysdefWrite(const TSystemDef& rec)
{
    try {
        db::Database db(paths::productFolder());
        // The write lock first, waiting as long as any writer does: reading
        // first and writing after would fail at once when another program
        // writes in between.
        std::optional<db::Transaction> tx;
        if (!db.inTransaction())
            tx.emplace(db);
        db::Table t(db, kTable);
        t.first();
        // On an empty table this adds the row.
        t.edit();
        for (const Column& c : columnsBeforeServerDrv())
            writeColumn(t, c, rec);
        // The reverse of the read: NUL goes back to an empty text, and any other byte to a text of
        // one character.
        t.field(QStringLiteral("ServerDrv"))
            .setAsString(rec.ServerDrv == '\0' ? QString() : cp932::decode(QByteArray(1, rec.ServerDrv)));
        for (const Column& c : columnsBeforeFontKind())
            writeColumn(t, c, rec);
        // The handle is turned back into its face name, the only form the table stores.
        t.field(QStringLiteral("FontKind")).setAsString(cp932::decode(QByteArray(fontKindText(rec.FontKind))));
        for (const Column& c : columnsAfterFontKind())
            writeColumn(t, c, rec);
        // A failing post throws past the commit, so none of the fields set above are kept.
        t.post();
        if (tx)
            tx->commit();
        return true;
    } catch (const std::exception& e) {
        reportError(e, QStringLiteral("funcSysdefWrite"));
        return false;
    }
}

}  // namespace wd::corelib
