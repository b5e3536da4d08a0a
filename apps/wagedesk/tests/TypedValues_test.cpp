// Every window the menus open, every enabled edit and each cell of each
// kind of row of its grids: hostile values of the field's kind typed (the
// input method committing a run at once, or one character at a time),
// pasted, committed and left composing, and the values its window's own
// checks judge (a number with a wrong check digit, separators inside a
// code). Each value is judged twice: by what the field holds after it is
// left (the value taken, or a message and the value it held), and, in a
// window that stores what it shows, by what its own save then stores for
// each way it was put, compared with the value this file's tables expect.
// In a work window each field is then left by every road the operator
// takes (Tab, F1, a click elsewhere, then a click on the window's list or
// closing it), after which the tables hold the value, or a message told why
// not. A field without a rule, a window that gets no value and is not
// listed as having no field, and a field whose value its save never stores
// are faults of their own.
#include "apps/wagedesk/ProgramWindows.h"
#include "apps/wagedesk/tests/ProgramStart.h"
#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/core/FieldRules.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/Seal.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uMNLog.h"
#include "foundation/forms/gDftForm.h"
#include "platform/core/cp932.h"
#include "platform/core/storedtext.h"
#include "platform/db/Query.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "platform/testsupport/ui/PutText.h"
#include "platform/widgets/grid.h"
#include "attendance/TimeCardMonth.h"
#include "attendance/ReportScreens.h"
#include "attendance/TimeEntry.h"
#include "attendance/dmSG.h"
#include "attendance/uSGRec.h"
#include "attendance/uTimeCard.h"
#include "attendance/uSGfunc.h"
#include "attendance/ui/SGWindow.h"
#include "attendance/ui/gSGGeppou.h"
#include "attendance/ui/gSGNippou.h"
#include "attendance/ui/gTSErr.h"
#include "attendance/ui/gTimeCard.h"
#include "attendance/ui/gYukyu.h"
#include "processing/ui/EntryListWindow.h"
#include "masters/Banks.h"
#include "masters/FixedPrices.h"
#include "masters/KaisyaRecord.h"
#include "masters/Posts.h"
#include "masters/Sichouson.h"
#include "masters/SyainRecord.h"
#include "masters/ui/gBumon.h"
#include "masters/ui/gKaisya.h"
#include "masters/ui/gKeisanSiki.h"
#include "masters/ui/gKeisanTanka.h"
#include "masters/ui/gKinyuu.h"
#include "masters/ui/gKoteiTanka.h"
#include "masters/ui/gKoumoku.h"
#include "masters/ui/gMeisaiDesign.h"
#include "masters/ui/gPost.h"
#include "masters/ui/gSichouson.h"
#include "masters/ui/gSimeSikyu.h"
#include "masters/ui/gSyain.h"
#include "processing/ProcessingRun.h"
#include "shell/CommandTable.h"
#include "socialins/ui/mSyahoFD.h"
#include "shell/gMain.h"
#include "shell/OperatorPassword.h"
#include "shell/PrintMenu.h"
#include "shell/PrintSubMenus.h"
#include "shell/WindowRegistry.h"
#include "shell/gMyNumber.h"
#include "shell/gOpInfSet.h"
#include "shell/tests/ProgramFixture.h"
#include "yearend/ui/gFuyou.h"
#include "yearend/ui/gNenchoHoken.h"
#include "yearend/ui/mNSinkokuInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

using namespace wd;

namespace {

// ------------------------------------------------------------ the windows

struct Target {
    // Routine: a window reached from another one (the entry lists from the
    // processing dialogs), opened by the routine its button calls once the
    // month or round it works on is started.
    enum Kind { Menu, Master, Print, Routine } kind;
    int code = 0;
    QString name;  // the master's or print entry's name, the command's entry
    QString window;  // the work window a command opens, if any
    // The windows with the most fields are swept in parts, each a test of
    // its own: every parts-th field, from the part-th.
    int part = 0, parts = 1;
};

std::string targetName(const Target& t)
{
    std::string s = t.kind == Target::Menu     ? "command_" + std::to_string(t.code) + "_"
                    : t.kind == Target::Master ? ""
                    : t.kind == Target::Print  ? "print_"
                                               : "routine_";
    for (QChar c : t.name)
        s += c.isLetterOrNumber() && c.unicode() < 0x80 ? char(c.unicode()) : '_';
    if (t.parts > 1)
        s += "_part" + std::to_string(t.part + 1) + "of" + std::to_string(t.parts);
    return s;
}

// The parts a target's sweep is cut into, so that no test runs long.
int partsOf(const Target& t)
{
    static const std::map<std::string, int> parts = {
        {"command_207_M_A_7", 4},  // the declarations, with their grids of dependants
        {"command_502_M_W_7", 2},  // the time card, its days and totals
        {"Master1", 2},            // the company, on eight pages
    };
    const auto it = parts.find(targetName(t));
    return it == parts.end() ? 1 : it->second;
}

std::vector<Target> targets()
{
    std::vector<Target> out;
    for (const MenuCommand& c : menuCommands()) {
        // The window-size commands only arrange what is open; the print
        // commands open the sub-menus whose entries come below.
        if (c.entry == QLatin1String("M_E_3") || c.entry == QLatin1String("M_E_4"))
            continue;
        if (c.kind == TargetKind::Own && findPrintSubMenu(c.target))
            continue;
        out.push_back({Target::Menu, c.code, c.entry, c.kind == TargetKind::Window ? c.target : QString()});
    }
    for (const MasterCommand& m : masterCommands())
        out.push_back({Target::Master, 0, m.name, m.formName});
    for (const PrintSubMenu& m : printSubMenus())
        for (const PrintEntry& e : m.entries)
            out.push_back({Target::Print, 0, e.entry, QString()});
    out.push_back({Target::Routine, 0, QStringLiteral("procKyuyoMeisaiIchiranShow"), QString()});
    out.push_back({Target::Routine, 0, QStringLiteral("procSyoyoMeisaiIchiranShow"), QString()});
    std::vector<Target> split;
    for (const Target& t : out)
        for (int part = 0, parts = partsOf(t); part < parts; ++part) {
            Target p = t;
            p.part = part;
            p.parts = parts;
            split.push_back(p);
        }
    return split;
}

// A cell read by its window's own routine, as a rule of the kinds reads it.
struct OwnCell {
    FieldRule rule;
    // A stamp: a time of day up to the day change after midnight, kept as
    // the clock shows it (25:30 as 1.30).
    bool clock = false;
    // A day's days, which the day's rules keep from 0 to 1 without a word.
    bool dayShare = false;
};

// What the sweep knows of a window beyond its fields.
struct Plan {
    const char* window;  // the class name
    // Makes its fields take typing (a row added, a record chosen, a password
    // given); run again whenever a field to sweep is not enabled.
    std::function<void(QWidget*)> open;
    // The window's own save of what its fields hold, as the operator starts
    // it; field is the one just swept. None: its fields' leaving stores.
    std::function<void(QWidget*, QWidget* field)> save;
    // Why its values are judged by what its fields hold: they go to a
    // print, or to a settings file its own tests read back. Null when it
    // stores them in the tables.
    const char* elsewhere = nullptr;
    // Why it has no field to type in; null when it has.
    const char* noField = nullptr;
    // The rules that the window's own readers of its cells stand for, where
    // no rule is tied to its grid (the attendance windows read a stamp or
    // an item by the day's rules as the cell is left). None: its grids'
    // own rules.
    std::function<std::optional<OwnCell>(QWidget* window, const Grid* grid, int row, int col)> cells;
    // Shows the columns its grids show in place of those swept (the time
    // card's days and counts after its hours); false when none is left.
    std::function<bool(QWidget*)> nextCells;
};


const std::vector<Plan>& plans();

// A plan opening its window's fields answers the dialogs that asks (a
// password); the sweep leaves them to it.
bool opening = false;

// Runs the plan's opening of a window.
void openFields(const Plan& plan, QWidget* w)
{
    opening = true;
    plan.open(w);
    opening = false;
}

// The window's own plan, else that of the nearest class it derives from
// (a class without fields has none for those derived from it).
const Plan* planOf(const QWidget* w)
{
    for (const Plan& p : plans())
        if (QLatin1String(w->metaObject()->className()) == QLatin1String(p.window) && p.noField)
            return &p;
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass())
        for (const Plan& p : plans())
            if (QLatin1String(m->className()) == QLatin1String(p.window) && !p.noField)
                return &p;
    return nullptr;
}

// Commands that open nothing a test can type in, with the reason.
const std::map<QString, const char*>& silentCommands();

// ------------------------------------------------------------ the tables

// A date as a column keeps it: text "YYYY-MM-DD" or "YYYY/MM/DD" (with a
// time or not), or a day number.
std::optional<QDate> storedDateOf(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
        const QDate d = QDate::fromString(v.toString().left(10).replace(u'/', u'-'), Qt::ISODate);
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    bool ok = false;
    const double n = v.toDouble(&ok);
    return ok && n > 0 ? std::optional<QDate>(toQDate(n)) : std::nullopt;
}

// The tables the program stores into, read behind its back through
// connections of their own.
class Tables {
public:
    // A cell of a row, found again by the row's key after a save that
    // wrote the row anew.
    struct Cell {
        QString file, table, column;
        QStringList keyColumns;  // empty: the row's rowid
        QVariantList key;
        // A code kept as a part of a text column (the parts of one number
        // typed into edits of their own): its place; -1 for the whole.
        int offset = -1, width = 0;
        // A part of a date column that a cell of its own types (1 the year,
        // 2 the month, 3 the day); 0 for the whole.
        int datePart = 0;
        // A year and month kept in two columns: the month's (column holds
        // the year).
        QString monthColumn;
        QString name() const { return table + QLatin1Char('.') + column; }
    };
    using Snapshot = std::map<QString, QVariant>;  // "file|table|rowid|column"

    explicit Tables(const QStringList& files)
    {
        for (const QString& f : files) {
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(QFile::encodeName(f).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
                sqlite3_busy_timeout(db, 2000);
                dbs_.push_back({f, db});
            } else {
                sqlite3_close(db);
            }
        }
    }
    ~Tables()
    {
        for (auto& [f, db] : dbs_)
            sqlite3_close(db);
    }
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    Snapshot take() const
    {
        Snapshot s;
        for (const auto& [file, db] : dbs_)
            for (const QString& t : tableNames(db)) {
                Statement q(db, QStringLiteral("SELECT rowid, * FROM \"%1\"").arg(t));
                while (q.step()) {
                    const QString row = file + QLatin1Char('|') + t + QLatin1Char('|') + q.value(0).toString() + QLatin1Char('|');
                    for (int c = 1; c < q.columns(); ++c)
                        s.emplace(row + q.name(c), q.value(c));
                }
            }
        return s;
    }

    // The cells of after that are not in before as they are there.
    static std::vector<QString> changed(const Snapshot& before, const Snapshot& after)
    {
        std::vector<QString> out;
        for (const auto& [key, value] : after) {
            const auto it = before.find(key);
            if (it == before.end() || it->second != value)
                out.push_back(key);
        }
        return out;
    }

    Cell cellOf(const QString& key, const Snapshot& s) const
    {
        const QStringList parts = key.split(QLatin1Char('|'));
        Cell c;
        c.file = parts[0];
        c.table = parts[1];
        c.column = parts[3];
        sqlite3* db = dbOf(c.file);
        c.keyColumns = keyColumns(db, c.table, c.column);
        const QString row = parts[0] + QLatin1Char('|') + parts[1] + QLatin1Char('|') + parts[2] + QLatin1Char('|');
        for (const QString& k : c.keyColumns)
            c.key << s.at(row + k);
        if (c.keyColumns.isEmpty())
            c.key << parts[2].toLongLong();
        return c;
    }

    // The cell's value (its part's, blanks around it dropped); invalid when
    // its row is gone.
    QVariant read(const Cell& c) const
    {
        if (c.offset >= 0 || c.datePart > 0 || !c.monthColumn.isEmpty()) {
            Cell whole = c;
            whole.offset = -1;
            whole.datePart = 0;
            whole.monthColumn.clear();
            const QVariant v = read(whole);
            if (!v.isValid())
                return v;
            if (c.offset >= 0)
                return v.toString().mid(c.offset, c.width).trimmed();
            if (!c.monthColumn.isEmpty()) {
                whole.column = c.monthColumn;
                return QStringLiteral("%1-%2-01").arg(v.toInt(), 4, 10, QLatin1Char('0')).arg(read(whole).toInt(), 2, 10, QLatin1Char('0'));
            }
            const std::optional<QDate> d = storedDateOf(v);
            return d ? QVariant(qlonglong(c.datePart == 1 ? d->year() : c.datePart == 2 ? d->month() : d->day())) : QVariant(QString());
        }
        QStringList where;
        for (const QString& k : c.keyColumns)
            where << QStringLiteral("\"%1\" IS ?").arg(k);
        Statement q(dbOf(c.file), QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE %3")
                                      .arg(c.column, c.table, where.isEmpty() ? QStringLiteral("rowid = ?") : where.join(QStringLiteral(" AND "))));
        for (int i = 0; i < c.key.size(); ++i)
            q.bind(i + 1, c.key[i]);
        return q.step() ? q.value(0) : QVariant();
    }

    // The bytes a text column holds, by the table's own definition.
    static int columnBytes(const Cell& c)
    {
        try {
            const db::Database d(QFileInfo(c.file).path());
            return funcColumnBytes(d.tableDef(c.table), c.column);
        } catch (const std::exception&) {
            return 0;
        }
    }

private:
    class Statement {
    public:
        Statement(sqlite3* db, const QString& sql)
        {
            if (db)
                sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st_, nullptr);
        }
        ~Statement() { sqlite3_finalize(st_); }
        bool step() { return st_ && sqlite3_step(st_) == SQLITE_ROW; }
        int columns() const { return sqlite3_column_count(st_); }
        QString name(int c) const { return QString::fromUtf8(sqlite3_column_name(st_, c)); }
        QVariant value(int c) const
        {
            switch (sqlite3_column_type(st_, c)) {
            case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st_, c)));
            case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st_, c));
            case SQLITE_NULL: return QVariant(QMetaType(QMetaType::QString));
            case SQLITE_BLOB:
                return QByteArray(static_cast<const char*>(sqlite3_column_blob(st_, c)), sqlite3_column_bytes(st_, c));
            default: return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, c)));
            }
        }
        void bind(int i, const QVariant& v)
        {
            if (v.isNull())
                sqlite3_bind_null(st_, i);
            else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                sqlite3_bind_int64(st_, i, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(st_, i, v.toDouble());
            else
                sqlite3_bind_text(st_, i, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }

    private:
        sqlite3_stmt* st_ = nullptr;
    };

    static QStringList tableNames(sqlite3* db)
    {
        QStringList names;
        Statement q(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        while (q.step())
            names << q.value(0).toString();
        return names;
    }

    // The columns of a unique index of the table, the row's key: one that
    // the field's own column is no part of, since the field changes it.
    static QStringList keyColumns(sqlite3* db, const QString& table, const QString& column)
    {
        QStringList names;
        {
            Statement list(db, QStringLiteral("PRAGMA index_list(\"%1\")").arg(table));
            while (list.step())
                if (list.value(2).toInt() == 1)
                    names << list.value(1).toString();
        }
        for (const QString& index : names) {
            QStringList cols;
            Statement info(db, QStringLiteral("PRAGMA index_info(\"%1\")").arg(index));
            while (info.step())
                cols << info.value(2).toString();
            if (!cols.isEmpty() && !cols.contains(column, Qt::CaseInsensitive))
                return cols;
        }
        return {};
    }

    sqlite3* dbOf(const QString& file) const
    {
        for (const auto& [f, db] : dbs_)
            if (f == file)
                return db;
        return nullptr;
    }

    std::vector<std::pair<QString, sqlite3*>> dbs_;
};

// ------------------------------------------------------------ what is expected

// What this file knows of a stored column, beyond its rule: a name that is
// never blank, an amount that may fall below zero.
const std::set<QString>& nameColumns();
const std::set<QString>& signedColumns();
// The fields whose window takes no value of theirs alone, by the window's
// class and the field's name, with the reason.
const std::map<QString, const char*>& refusedAlone();
// The fields a window reads by another rule than the one tied to them, by
// the window's class and the field's name.
const std::map<QString, FieldRule>& readAs();
// The columns of numbers checked by their check digits: their digits (13
// for a corporation's or an individual's), and whether the window stores a
// wrong one, telling it only as it closes.
struct CheckedNumber {
    int digits;
    bool toldAtClose;
};
const std::map<QString, CheckedNumber>& checkedNumbers();

// A value as its column is expected to hold it, or refused.
struct Expect {
    bool refused = true;
    double number = 0;
    QDate date;
    QString text;
    // A time of day read from a clock: judged by its minutes within the day
    // (1530, 25:30, is 1:30 the next morning).
    bool clock = false;
    // A code its column may keep with the separators of its field's mask
    // ("123-4567"); none other may hold a separator.
    bool separated = false;
};

Expect refused()
{
    return {};
}

Expect number(double v)
{
    return {false, v, {}, {}};
}

Expect date(int y, int m, int d)
{
    return {false, 0, QDate(y, m, d), {}};
}

Expect text(const QString& t)
{
    return {false, 0, {}, t};
}

struct Case {
    QString text;
    Expect expect;
    int era = 0;  // the era chosen for a date (0: the one shown)
};

// What the sweep knows of the field's column.
struct Facts {
    bool name = false;
    bool negative = false;
    int bytes = 0;  // the most CP932 bytes a text may hold (0: no limit)
    // A number checked by its published check digit: 12 an individual's,
    // 13 a corporation's or an individual's; 0 none.
    int checked = 0;
    // Its window stores a number whose check digit is wrong, and tells it
    // only as it closes or prints.
    bool toldAtClose = false;
};

// Numbers worked out by hand by their published check digits: an
// individual's (weights 2 to 7 and 2 to 6 from the right, modulus 11) and a
// corporation's (its first digit 9 less the others weighted 1 and 2 from
// the right, modulus 9).
const QString kIndividual[] = {QStringLiteral("123456789018"), QStringLiteral("987654321093"),
                               QStringLiteral("567890123457")};
const QString kCorporate[] = {QStringLiteral("8700110005901"), QStringLiteral("9234567890123"),
                              QStringLiteral("3987654321098")};

// The values of a number its window checks by its check digit: the right
// ones in half and full width, a wrong check digit, the groups of its
// printed form (its digits, or refused with a message as any value may be),
// a digit short and one over.
std::vector<Case> checkedCases(const Facts& f)
{
    const Expect wrong = f.toldAtClose ? text(QStringLiteral("123456789012")) : refused();
    std::vector<Case> v = {{kIndividual[0], text(kIndividual[0])},
                           {QStringLiteral("１２３４５６７８９０１８"), text(kIndividual[0])},
                           {QStringLiteral("123456789012"), wrong},
                           {QStringLiteral("1234-5678-9018"), text(kIndividual[0])},
                           {QStringLiteral("12345678901"), refused()},
                           {QStringLiteral("1234567890180"), refused()},
                           {QStringLiteral("12345678901A"), refused()},
                           {QStringLiteral("1234 5678 9018"), refused()},
                           {QStringLiteral("123456\n789018"), refused()}};
    if (f.checked == 13) {
        v.push_back({kCorporate[0], text(kCorporate[0])});
        v.push_back({QStringLiteral("８７００１１０００５９０１"), text(kCorporate[0])});
        v.push_back({QStringLiteral("8700110005902"), f.toldAtClose ? text(QStringLiteral("8700110005902")) : refused()});
        v.push_back({QStringLiteral("8-7001-1000-5901"), text(kCorporate[0])});
        v.push_back({QStringLiteral("87001100059010"), refused()});
    } else {
        v.push_back({kCorporate[0], refused()});
    }
    return v;
}

QString numberText(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

// The hostile values of a field of the rule's kind, each with the value its
// column is to hold. The rule gives its kind and its limits; what a value
// of that kind is, is written here.
std::vector<Case> casesOf(const FieldRule& r, const Facts& f)
{
    std::vector<Case> v;
    const auto within = [&r](double x) { return x >= r.min && x <= r.max; };
    const auto num = [&](double x) { return within(x) ? number(x) : refused(); };
    switch (r.kind) {
    case FieldKind::Amount:
    case FieldKind::Count:
    case FieldKind::Days: {
        const bool decimals = r.kind == FieldKind::Days && r.decimals > 0;
        const double step = decimals ? std::pow(10.0, -r.decimals) : 1;
        v = {{QStringLiteral("0"), num(0)},
             {QStringLiteral("-1"), f.negative ? num(-1) : refused()},
             {QStringLiteral("１２"), num(12)},
             {QStringLiteral("15万"), refused()},
             {QStringLiteral("48万"), refused()},
             {QStringLiteral("1e1"), refused()},
             {QStringLiteral("12.5"), decimals ? num(12.5) : refused()},
             {QStringLiteral("1.5"), decimals ? num(1.5) : refused()},
             {QStringLiteral("1:30"), refused()},
             {QStringLiteral("1,234"), num(1234)},
             {QStringLiteral("100\n200"), refused()},
             {QStringLiteral("２４:６０"), refused()},
             {numberText(r.max, r.decimals), number(r.max)},
             {numberText(r.max + step, r.decimals), refused()}};
        if (r.min < 0)
            v.push_back({numberText(r.min - step, r.decimals), refused()});
        break;
    }
    case FieldKind::HoursMinutes:
    case FieldKind::TimeOfDay: {
        // Hours are kept as 7.30, times of day as their minutes.
        const auto time = [&r](int h, int m) {
            if (h * 60 + m > r.maxMinutes)
                return refused();
            return number(r.kind == FieldKind::TimeOfDay ? h * 60 + m : h + m / 100.0);
        };
        v = {{QStringLiteral("0:00"), time(0, 0)},
             {QStringLiteral("1:30"), time(1, 30)},
             {QStringLiteral("１：３０"), time(1, 30)},
             {QStringLiteral("24:60"), refused()},
             {QStringLiteral("9:60"), refused()},
             {QStringLiteral("9.99"), refused()},
             {QStringLiteral("1e1"), refused()},
             {QStringLiteral("-1"), refused()},
             {QStringLiteral("23:59:59"), refused()},
             {QStringLiteral("5.00"), time(5, 0)},
             {QStringLiteral("1:3"), refused()},
             {QStringLiteral("8:00\n9:00"), refused()},
             {QStringLiteral("%1:%2").arg(r.maxMinutes / 60).arg(r.maxMinutes % 60, 2, 10, QLatin1Char('0')),
              time(r.maxMinutes / 60, r.maxMinutes % 60)},
             {QStringLiteral("%1:%2").arg((r.maxMinutes + 1) / 60).arg((r.maxMinutes + 1) % 60, 2, 10, QLatin1Char('0')),
              refused()}};
        break;
    }
    case FieldKind::EraDate:
        if (KaisyaDef.GengoKubun != 0 && !r.eraForm) {
            v = {{QStringLiteral("2019/04/30"), date(2019, 4, 30)}, {QStringLiteral("1989/01/07"), date(1989, 1, 7)},
                 {QStringLiteral("2023/02/29"), refused()},         {QStringLiteral("2024/02/29"), date(2024, 2, 29)},
                 {QStringLiteral("1899/12/31"), refused()},         {QStringLiteral("2100/01/01"), refused()},
                 {QStringLiteral("２０１０／１／１"), date(2010, 1, 1)}, {QStringLiteral("２０２４／０４／０１"), date(2024, 4, 1)}};
            if (r.monthOnly)
                v = {{QStringLiteral("2024/09"), date(2024, 9, 1)}, {QStringLiteral("2024/13"), refused()},
                     {QStringLiteral("２０２４／０９"), date(2024, 9, 1)}};
            break;
        }
        if (r.monthOnly) {
            v = {{QStringLiteral("06/09"), date(2024, 9, 1), 5},
                 {QStringLiteral("06/13"), refused(), 5},
                 {QStringLiteral("00/01"), refused(), 5},
                 {QStringLiteral("１/４"), date(1989, 4, 1), 4},
                 {QStringLiteral("０６／０９"), date(2024, 9, 1), 5},
                 {QStringLiteral("令和06/09"), date(2024, 9, 1), 4}};
            break;
        }
        // Eras by their keys: 3 昭和, 4 平成, 5 令和.
        v = {{QStringLiteral("31/04/30"), date(2019, 4, 30), 4}, {QStringLiteral("31/05/01"), refused(), 4},
             {QStringLiteral("01/04/30"), refused(), 5},         {QStringLiteral("01/05/01"), date(2019, 5, 1), 5},
             {QStringLiteral("64/01/07"), date(1989, 1, 7), 3},  {QStringLiteral("64/01/08"), refused(), 3},
             {QStringLiteral("01/01/07"), refused(), 4},         {QStringLiteral("01/01/08"), date(1989, 1, 8), 4},
             {QStringLiteral("05/02/29"), refused(), 5},         {QStringLiteral("06/02/29"), date(2024, 2, 29), 5},
             {QStringLiteral("00/01/01"), refused(), 5},         {QStringLiteral("99/12/31"), refused(), 5},
             {QStringLiteral("令和01/05/01"), date(2019, 5, 1), 4}, {QStringLiteral("平成31/05/01"), refused(), 5},
             {QStringLiteral("２２／１／１"), date(2010, 1, 1), 4},
             {QStringLiteral("０６／０４／０１"), date(2024, 4, 1), 5}};
        break;
    case FieldKind::DigitCode: {
        if (f.checked) {
            v = checkedCases(f);
            break;
        }
        const int n = std::max(r.length, 1);
        const QString three = r.exact && r.length != 3 ? (r.padded ? QStringLiteral("0123").right(r.length) : QString())
                                                       : QStringLiteral("123");
        v = {{QString(n, u'1'), text(QString(n, u'1'))},
             {QString(n, QChar(0xff11)), text(QString(n, u'1'))},
             {QString(r.length + 1, u'2'), r.length > 0 ? refused() : text(QString(r.length + 1, u'2'))},
             {QStringLiteral("-001"), refused()},
             {QStringLiteral("ABC"), refused()},
             {QStringLiteral("１２３"), three.isEmpty() || (r.padded && r.length < 3) ? refused() : text(three)},
             {QStringLiteral("1 2"), refused()},
             {QStringLiteral("12\n34"), refused()}};
        // A separator between its digits: the digits, or refused with a
        // message; never kept.
        if (n >= 4)
            v.push_back({QString(n / 2, u'3') + u'-' + QString(n - n / 2, u'3'), text(QString(n, u'3'))});
        break;
    }
    case FieldKind::HalfKana: {
        const auto fits = [&](const QString& t) {
            return (f.bytes > 0 && t.size() > f.bytes) ? refused() : text(t);
        };
        v = {{QStringLiteral("ﾐﾂﾊﾞ"), fits(QStringLiteral("ﾐﾂﾊﾞ"))},
             {QStringLiteral("みつば"), fits(QStringLiteral("ﾐﾂﾊﾞ"))},
             {QStringLiteral("mitsuba"), refused()},
             {QStringLiteral("ﾐﾂ\nﾊﾞ"), refused()},
             {QStringLiteral("三葉"), refused()}};
        if (f.bytes > 0) {
            v.push_back({QString(f.bytes, QChar(0xff71)), text(QString(f.bytes, QChar(0xff71)))});
            v.push_back({QString(f.bytes + 1, QChar(0xff71)), refused()});
        }
        break;
    }
    case FieldKind::Text:
    case FieldKind::Name: {
        if (!r.choices.isEmpty()) {
            for (const QString& t : r.choices)
                v.push_back({t, text(t)});
            for (const QString& t : {QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("新\n旧")})
                v.push_back({t, refused()});
            break;
        }
        const auto fits = [&](const QString& t) {
            return (f.bytes > 0 && cp932::byteLength(t) > f.bytes) ? refused() : text(t);
        };
        v = {{QStringLiteral("   "), f.name ? refused() : text(QStringLiteral("   "))},
             {QStringLiteral("山田\n太郎"), refused()},
             {QStringLiteral("山田\t太郎"), refused()},
             {QStringLiteral("山田\U0001F600"), refused()},
             {QStringLiteral("髙橋　\U00020BB7"), refused()},
             {QStringLiteral("ﾃｱﾃ住宅手当ﾃｱﾃ"), fits(QStringLiteral("ﾃｱﾃ住宅手当ﾃｱﾃ"))},
             {QStringLiteral("１２３４"), fits(QStringLiteral("１２３４"))},
             {QString(500, QChar(0x3042)), fits(QString(500, QChar(0x3042)))}};
        if (f.bytes > 1) {
            // Exactly the bytes the column holds, and one more.
            const QString full = QString(f.bytes / 2, QChar(0x5c71)) + (f.bytes % 2 ? QStringLiteral("a") : QString());
            v.push_back({full, text(full)});
            v.push_back({full + u'a', refused()});
        }
        break;
    }
    }
    return v;
}

// First values of the field's kind, other than what it holds, which the
// sweep stores to find the column the field goes to: the next is tried when
// the window refuses one (a year its company cannot be in), or when more
// than one column took it.
std::vector<Case> probesOf(const FieldRule& r, const QString& opened, int eraKey)
{
    std::vector<Case> out;
    const auto differs = [&](const QString& t) { return t != opened && t != funcTrim(opened); };
    switch (r.kind) {
    case FieldKind::Amount:
    case FieldKind::Count:
    case FieldKind::Days: {
        const double shown = funcStrToFloat(QString(opened).remove(u','));
        for (const double x : {7.0, 8.0, shown + 1, shown - 1, r.min + 1, r.min, r.max})
            if (x >= r.min && x <= r.max && differs(numberText(x, 0)) && x == std::floor(x) &&
                std::none_of(out.cbegin(), out.cend(), [x](const Case& c) { return c.expect.number == x; }))
                out.push_back({numberText(x, 0), number(x)});
        break;
    }
    case FieldKind::HoursMinutes:
    case FieldKind::TimeOfDay:
        for (const int m : {7 * 60 + 30, 8 * 60 + 15, 30, 1})
            if (m <= r.maxMinutes && differs(QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'))))
                out.push_back({QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0')),
                               number(r.kind == FieldKind::TimeOfDay ? m : m / 60 + (m % 60) / 100.0)});
        break;
    case FieldKind::EraDate: {
        if (KaisyaDef.GengoKubun != 0 && !r.eraForm) {
            // Days of the year the company is in, and one at its end, for a
            // date its window holds to the end of the year.
            for (const QDate& d : {QDate(2024, 4, 1), QDate(2024, 4, 2), QDate(2024, 12, 28), QDate(2025, 1, 15)}) {
                const QString t = r.monthOnly ? d.toString(QStringLiteral("yyyy/MM")) : d.toString(QStringLiteral("yyyy/MM/dd"));
                if (differs(t) && std::none_of(out.cbegin(), out.cend(), [&t](const Case& c) { return c.text == t; }))
                    out.push_back({t, date(d.year(), d.month(), r.monthOnly ? 1 : d.day())});
            }
            break;
        }
        // A day of the era the field shows, in its years 1900 to 2099.
        const struct {
            int key, year, western;
        } eras[] = {{5, 6, 2024}, {4, 30, 2018}, {3, 60, 1985}, {2, 10, 1921}, {1, 40, 1907}};
        for (const auto& e : eras)
            if (e.key == eraKey || (eraKey == 0 && e.key == 5))
                for (const int month : {4, 5, 12}) {
                    QString t = QString::asprintf("%.2d/%.2d/%.2d", e.year, month, month == 12 ? 28 : 1);
                    if (r.monthOnly)
                        t.chop(3);
                    if (eraKey == 0)
                        t.prepend(QStringLiteral("令和"));
                    if (differs(t))
                        out.push_back({t, date(e.western, month, r.monthOnly || month != 12 ? 1 : 28)});
                }
        break;
    }
    case FieldKind::DigitCode:
        // A code of 12 or 13 digits may be a number its window checks: the
        // numbers tried are right by their check digits.
        if (r.length == 12 || r.length == 13) {
            for (const QString& t : r.length == 12 ? kIndividual : kCorporate)
                if (differs(t))
                    out.push_back({t, text(t)});
            break;
        }
        for (const QString& digits : {QStringLiteral("1234567890"), QStringLiteral("9876543210"), QStringLiteral("5678901234")}) {
            QString t;
            while (t.size() < std::max(r.length, 1))
                t += digits;
            t.truncate(std::max(r.length, 1));
            if (differs(t))
                out.push_back({t, text(t)});
        }
        break;
    case FieldKind::HalfKana:
        for (const QString& t : {QStringLiteral("ﾃｽﾄ"), QStringLiteral("ｼｹﾝ"), QStringLiteral("ﾐﾎﾝ")})
            if (differs(t) && (r.length == 0 || t.size() <= r.length))
                out.push_back({t, text(t)});
        break;
    case FieldKind::Text:
    case FieldKind::Name:
        if (!r.choices.isEmpty())
            break;
        for (const QString& t : {QStringLiteral("試験"), QStringLiteral("見本"), QStringLiteral("ﾃｽﾄ")})
            if (differs(t) && (r.length == 0 || cp932::byteLength(t) <= r.length))
                out.push_back({t, text(t)});
        break;
    }
    return out;
}

// Whether a stored value is the expected one, as its column keeps values of
// the kind: a number (hours as 7.30 or as minutes, a time of day as its
// minutes or "HH:MM:SS"), a date as text or day number, a code or text
// without the blanks it is padded with, a password by its protected form, a
// secret (a My Number, a password to send) sealed.
bool storedPlainAs(const FieldRule& r, const QVariant& v, const Expect& e);

// A text that looks as numseal seals: a long run of its characters.
bool looksSealed(const QVariant& v)
{
    static const QRegularExpression sealed(QStringLiteral("^[A-Za-z0-9_\\-]{24,}$"));
    return v.typeId() == QMetaType::QString && sealed.match(v.toString()).hasMatch();
}

// The same stored value: a secret sealed again at a save is the same when
// it unseals to the same text.
bool sameStored(const QVariant& before, const QVariant& after)
{
    if (before == after)
        return true;
    if (!looksSealed(before) || !looksSealed(after))
        return false;
    const std::optional<QString> b = funcUnseal(before.toString()), a = funcUnseal(after.toString());
    return a && b && *a == *b;
}

bool isPassword(const Tables::Cell& cell)
{
    return cell.column.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0;
}

bool storedAs(const Tables::Cell& cell, const FieldRule& r, const QVariant& stored, const Expect& e)
{
    if (e.refused)
        return false;
    if (isPassword(cell))
        return e.text.isEmpty() ? stored.toString().isEmpty() : passwordMatches(e.text, stored.toString());
    if (storedPlainAs(r, stored, e))
        return true;
    // A secret is stored sealed.
    if (!looksSealed(stored))
        return false;
    const std::optional<QString> plain = funcUnseal(stored.toString());
    return plain && storedPlainAs(r, *plain, e);
}

// Minutes of the day of a time kept as hours.minutes (1.30), or of a count
// of minutes, as a clock shows it.
int clockMinutes(double v, bool hoursMinutes)
{
    const long long m = hoursMinutes ? std::llround(std::floor(v + 1e-9)) * 60 + std::llround((v - std::floor(v + 1e-9)) * 100)
                                     : std::llround(v);
    return int(((m % 1440) + 1440) % 1440);
}

bool storedPlainAs(const FieldRule& r, const QVariant& v, const Expect& e)
{
    if (e.clock) {
        // A stamp is kept as the clock's hours.minutes; none is 0.
        bool ok = v.isNull() || v.toString().isEmpty();
        const double x = ok ? 0 : v.toDouble(&ok);
        return ok && clockMinutes(x, true) == clockMinutes(e.number, false);
    }
    if (r.numeric()) {
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            return e.number == 0;
        if (v.typeId() == QMetaType::QString && v.toString().contains(u':')) {
            const QStringList p = v.toString().split(u':');
            return p.value(0).toInt() * 60 + p.value(1).toInt() == e.number;
        }
        bool ok = false;
        const double x = v.toDouble(&ok);
        if (!ok)
            return false;
        if (std::fabs(x - e.number) < 1e-9)
            return true;
        const long long whole = std::llround(std::floor(e.number + 1e-9));
        return r.kind == FieldKind::HoursMinutes && std::fabs(x - double(whole * 60 + std::llround((e.number - whole) * 100))) < 1e-9;
    }
    if (r.kind == FieldKind::EraDate) {
        const std::optional<QDate> d = storedDateOf(v);
        return d ? *d == e.date : !e.date.isValid();
    }
    const auto unpadded = [](QString t) {
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    QString t = unpadded(v.toString());
    // A code may be kept with the separator of its mask ("123-4567"), and
    // right-aligned in its column with blanks before it.
    if (r.kind == FieldKind::DigitCode)
        t = (e.separated ? t.remove(u'-') : t).trimmed();
    else if (t.startsWith(u' ') && !e.text.startsWith(u' '))
        t = t.trimmed();
    return t == unpadded(e.text);
}

QString shownStored(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("(null)");
    if (looksSealed(v))
        if (const std::optional<QString> plain = funcUnseal(v.toString()))
            return QStringLiteral("%1, sealed").arg(QString(*plain).replace(u'\n', QStringLiteral("\\n")));
    return v.toString().replace(u'\n', QStringLiteral("\\n"));
}

// A date typed into a mask goes in as its digits.
QString typedForm(const QWidget* w, const QString& text)
{
    auto* line = qobject_cast<const QLineEdit*>(w);
    if (!line || line->inputMask().isEmpty())
        return text;
    QString digits = text;
    digits.remove(u'/');
    return digits;
}

// Whether a value can be typed key by key into the widget: a mask takes
// digits, full-width ones too, and the separators a date is typed with
// between them; a control character is no key.
bool typeable(const QWidget* w, const QString& text)
{
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; }))
        return false;
    // A mask takes digits into its places; a key past its last place has
    // none to go to, as the operator sees. A full-width date comes from the
    // input method, a character or the run at a time, whatever the mask.
    if (auto* line = qobject_cast<const QLineEdit*>(w); line && !line->inputMask().isEmpty()) {
        if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80; }))
            return true;
        const QString pattern = line->inputMask().section(u';', 0, 0);
        const qsizetype places = pattern.count(u'0') + pattern.count(u'9');
        QString digits = funcHalfWidthNumber(typedForm(w, text));
        // A date whose era is chosen from a list takes the era's name typed
        // before its digits, the input method committing it.
        const qsizetype named = digits.indexOf(QRegularExpression(QStringLiteral("[0-9]")));
        int key = 0;
        if (const FieldRule* rule = funcFieldRuleOf(w); rule && rule->kind == FieldKind::EraDate && funcFieldEraOf(w) &&
                                                        named > 0 && funcEraTyped(digits.left(named), key) == EraTyped::Named)
            digits.remove(0, named);
        digits.remove(u'/').remove(u'.').remove(u'-');
        return digits.size() <= places &&
               std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    }
    return true;
}

// The ways a value goes in: typing one character at a time differs from
// typing the run only where the run is not ASCII.
std::vector<test::Put> waysOf(const QString& text)
{
    using test::Put;
    const bool wide = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80; });
    if (wide && text.size() > 1)
        return {Put::Typed, Put::TypedOneByOne, Put::Pasted, Put::Committed, Put::Composing};
    return {Put::Typed, Put::Pasted, Put::Committed, Put::Composing};
}

// The value a field's text stands for, read as the field reads it.
Expect shownValue(const FieldRule& rule, const QString& shown, int eraKey)
{
    FieldValue v;
    QString message;
    const QString text = rule.kind == FieldKind::DigitCode ? QString(shown).remove(u'-') : shown;
    if (funcReadField(rule, text, v, message, eraKey) == FieldRead::Refused)
        return refused();
    return {false, v.number, v.date > 0 ? toQDate(v.date) : QDate(), v.text};
}

// Whether the text a field shows stands for the expected value, read as
// its field reads what it shows.
bool showsAs(const FieldRule& rule, const Expect& e, const QString& shown, int eraKey)
{
    FieldValue s;
    QString message;
    // A code may show with its separators ("1234-5678-9012").
    const QString text = rule.kind == FieldKind::DigitCode ? QString(shown).remove(u'-') : shown;
    if (funcReadField(rule, text, s, message, eraKey) == FieldRead::Refused)
        return false;
    if (e.clock)
        return clockMinutes(s.number, false) == clockMinutes(e.number, false);
    if (rule.numeric())
        return std::fabs(s.number - e.number) < 1e-9;
    if (rule.kind == FieldKind::EraDate)
        return toQDate(s.date) == e.date;
    const auto unpadded = [](QString t) {
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    return unpadded(s.text) == unpadded(e.text);
}

// The cases of a cell its window reads by a routine of its own: a stamp is
// a clock's time, and a day's days are kept from 0 to 1.
std::vector<Case> ownCases(std::vector<Case> cases, const OwnCell* own)
{
    if (own)
        for (Case& c : cases) {
            c.expect.clock = own->clock;
            if (own->dayShare && !c.expect.refused)
                c.expect.number = std::clamp(c.expect.number, 0.0, 1.0);
        }
    return cases;
}

// The cases of a code whose column may keep the separators of its mask.
std::vector<Case> separatedCases(std::vector<Case> cases, bool separated)
{
    for (Case& c : cases)
        c.expect.separated = separated;
    return cases;
}

// The first case refused in the era shown (era, 0 for none), whichever it is.
std::optional<Case> firstRefused(const std::vector<Case>& cases, int era)
{
    for (const Case& c : cases)
        if (c.expect.refused && (c.era == 0 || c.era == era))
            return c;
    return std::nullopt;
}

// ------------------------------------------------------------ the sweep

// The events a way of putting a text gives the field: a run of full-width
// characters typed comes as the input method commits it, whole.
test::Put eventsOf(test::Put how, const QString& text)
{
    if (how == test::Put::Typed && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80; }))
        return test::Put::Committed;
    return how;
}

// The window's save of a value a field shows, run once for each value and
// each way that gives the field other events: a window may keep what the
// events gave it apart from what the field shows (digits typed one by one
// kept as none while the field shows them all).
struct ShownSave {
    ShownSave(std::map<QString, QString>& saved, int index, test::Put how, const QString& text, const QString& shown,
              bool can, std::function<QString()> save)
        : saved(saved),
          key(QStringLiteral("%1|%2|%3").arg(index).arg(int(eventsOf(how, text))).arg(shown)),
          can(can),
          save(std::move(save))
    {
    }
    std::map<QString, QString>& saved;  // what each save told
    QString key;
    bool can;
    std::function<QString()> save;
    QString box;  // what this value's save told
    bool ran = false;

    void run()
    {
        if (ran || !can || saved.count(key))
            return;
        box = save();
        saved[key] = box;
        ran = true;
    }
    // An earlier save of the same value refused it with its own message,
    // the column still holding what it held.
    bool toldEarlier(const std::function<bool()>& stillStored)
    {
        const auto it = saved.find(key);
        if (it == saved.end() || it->second.isEmpty() || !stillStored())
            return false;
        box = it->second;
        return true;
    }
};

class Sweep {
public:
    Sweep(QWidget* window, MsgScript& script, const Tables& tables)
        : window_(window), script_(script), tables_(tables), plan_(planOf(window))
    {
    }

    QStringList faults;
    int puts = 0;
    int fields = 0;
    int stored = 0;  // values whose stored column was compared
    // Opens the window again as its menu does, after a road closed it; null
    // where it cannot be (a dialog, a window another one opened).
    std::function<QWidget*()> reopen;
    // The part of the fields swept: every parts-th, from the part-th.
    int part = 0, parts = 1;
    int offered = 0;  // the fields of the window, in every part
    QWidget* window() const { return window_; }

    void run()
    {
        if (plan_ && plan_->noField) {
            // Listed as having none: nothing in it takes typing.
            for (QLineEdit* e : window_->findChildren<QLineEdit*>())
                if (candidate(e))
                    faults << nameOf(e) + QStringLiteral(" takes typing, yet the window is listed as having no field: ") +
                                  QString::fromUtf8(plan_->noField);
            for (QPlainTextEdit* m : window_->findChildren<QPlainTextEdit*>())
                if (showPage(m) && m->isVisible() && m->isEnabled() && !m->isReadOnly())
                    faults << nameOf(m) + QStringLiteral(" takes typing, yet the window is listed as having no field: ") +
                                  QString::fromUtf8(plan_->noField);
            for (Grid* g : window_->findChildren<Grid*>())
                for (int col = 0; col < g->Cols() && g->isVisible() && g->isEnabled() && !g->ReadOnly() && !g->ViewMode(); ++col)
                    if (g->Items() > 0 && g->ColWidth(col) > 0 && g->ColStyle(col) == Grid::Text && g->ColEnabled(col)) {
                        faults << nameOf(g) + QStringLiteral(" takes typing in its column %1, yet the window is listed as having no field: %2")
                                                  .arg(col)
                                                  .arg(QString::fromUtf8(plan_->noField));
                        break;
                    }
            return;
        }
        if (plan_ && plan_->open)
            openFields(*plan_, window_);
        QApplication::processEvents();
        if (!window_)
            return;
        makeSink();
        // The fields by their places, which a window opened anew after a
        // road closed it has too.
        QStringList edits;
        for (QLineEdit* e : window_->findChildren<QLineEdit*>())
            if (e != sink_)
                edits << keyOf(e);
        for (const QString& key : edits) {
            if (!window_)
                return;
            QLineEdit* e = findByKey<QLineEdit>(key);
            if (!e || e == sink_ || !candidate(e) || !ours())
                continue;
            sweepEdit(e);
        }
        if (!window_)
            return;
        if (auto* formulas = qobject_cast<masters::TfmKeisanSiki*>(window_.data()); formulas && ours())
            sweepFormulas(formulas);
        if (!window_)
            return;
        QStringList grids;
        for (Grid* g : window_->findChildren<Grid*>())
            grids << keyOf(g);
        do {
            for (const QString& key : grids) {
                Grid* g = findByKey<Grid>(key);
                if (!g || !showPage(g) || !g->isVisible() || !g->isEnabled() || g->ReadOnly() || g->ViewMode())
                    continue;
                sweepGrid(key);
                if (!window_)
                    return;
            }
        } while (plan_ && plan_->nextCells && plan_->nextCells(window_) && ++passes_);
        delete sink_.data();
    }

    // The formula editor's memos: digits and a point typed into an
    // expression are stored as typed; an operator, a bracket, a letter or a
    // paste is told (the operators come from the buttons and the operands
    // from the list, which keep the formula's coded form beside it) and the
    // formula is left as it was, on screen and stored. The condition takes
    // no number alone.
    void sweepFormulas(masters::TfmKeisanSiki* w)
    {
        struct FormulaCase {
            const char* text;
            test::Put how;
            bool taken;
        };
        static const FormulaCase cases[] = {
            {"12", test::Put::Typed, true},   {"0.5", test::Put::Typed, true}, {"-", test::Put::Typed, false},
            {"/", test::Put::Typed, false},   {"(", test::Put::Typed, false},  {"+", test::Put::Typed, false},
            {"a", test::Put::Typed, false},   {"7", test::Put::Pasted, false}, {"1/0", test::Put::Pasted, false},
            {"300", test::Put::Typed, true},
        };
        if (w->dbgrdItemMei->Items() == 0) {
            faults << nameOf(w->dbgrdItemMei) + QStringLiteral(": no formula item to type in");
            return;
        }
        QPointer<masters::TfmKeisanSiki> window = w;
        const auto leave = [&] {
            w->dbgrdItemMei->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        };
        for (QPlainTextEdit* memo : {w->memoKeisanTrue, w->memoKeisanFalse, w->memoJyouken}) {
            ++fields;
            const bool condition = memo == w->memoJyouken;
            const QString name = nameOf(memo);
            const QString opened = memo->toPlainText();
            std::optional<Tables::Cell> cell;
            // The formula it was opened with goes back, as the operator
            // would build it again.
            const auto restore = qScopeGuard([&] {
                if (!window || memo->toPlainText() == opened)
                    return;
                memo->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                memo->setPlainText(opened);
                answerYes();
                leave();
            });
            for (const FormulaCase& c : cases) {
                if (!window || (condition && c.taken))
                    continue;
                if (QApplication::activeWindow() != w->window())
                    w->window()->activateWindow();
                memo->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                if (QApplication::focusWidget() != memo) {
                    faults << name + QStringLiteral(": takes no focus");
                    return;
                }
                const QString text = QString::fromLatin1(c.text);
                const QString before = memo->toPlainText();
                const Tables::Snapshot stored = tables_.take();
                const QVariant storedBefore = cell ? tables_.read(*cell) : QVariant();
                const int boxes = answerNo();
                if (c.taken)
                    memo->selectAll();
                else
                    memo->moveCursor(QTextCursor::End);
                test::putText(memo, text, c.how);
                ++puts;
                const QString what = name + QStringLiteral(" %1 \"%2\": ").arg(QLatin1String(test::putName(c.how)), text);
                const QString box = told(boxes);
                const QString shown = memo->toPlainText();
                answerYes();
                leave();
                if (!window)
                    return;
                if (!c.taken) {
                    if (box.isEmpty())
                        faults << what + QStringLiteral("dropped without a message (\"%1\" -> \"%2\")").arg(before, shown);
                    else if (shown != before)
                        faults << what + QStringLiteral("told, yet \"%1\" became \"%2\"").arg(before, shown);
                } else if (!box.isEmpty() || shown != text) {
                    faults << what + QStringLiteral("holds \"%1\"%2").arg(shown, box.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(box));
                }
                if (c.taken && !cell) {
                    // The column that took the first number is the memo's.
                    const Tables::Snapshot after = tables_.take();
                    for (const QString& key : Tables::changed(stored, after))
                        if (after.at(key).toString() == text && !cell)
                            cell = tables_.cellOf(key, after);
                    if (!cell) {
                        faults << what + QStringLiteral("stored nowhere");
                        continue;
                    }
                }
                if (cell) {
                    ++this->stored;
                    const QVariant now = tables_.read(*cell);
                    if (c.taken ? now.toString() != text : now != storedBefore)
                        faults << what + QStringLiteral("after the save %1 holds \"%2\"").arg(cell->name(), shownStored(now));
                } else if (!c.taken && !Tables::changed(stored, tables_.take()).empty()) {
                    faults << what + QStringLiteral("told, yet the save changed the tables");
                }
            }
        }
    }

    // The window's inputs as a fault names them when it got no value.
    static QString inputsOf(QWidget* w)
    {
        QStringList out;
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (e->objectName() != QLatin1String("sweepSink"))
                out << QStringLiteral("%1[%2%3%4]")
                           .arg(e->objectName().isEmpty() ? QString::fromLatin1(e->metaObject()->className()) : e->objectName(),
                                e->isVisible() ? QString() : QStringLiteral(" hidden"),
                                e->isEnabled() ? QString() : QStringLiteral(" disabled"),
                                e->isReadOnly() ? QStringLiteral(" read-only") : QString());
        for (Grid* g : w->findChildren<Grid*>())
            out << QStringLiteral("%1[grid %2x%3%4%5]")
                       .arg(g->objectName())
                       .arg(g->Items())
                       .arg(g->Cols())
                       .arg(g->isVisible() ? QString() : QStringLiteral(" hidden"),
                            g->ReadOnly() || g->ViewMode() ? QStringLiteral(" read-only") : QString());
        return out.join(u' ');
    }

private:
    // The first box shown since boxes were counted; empty for none.
    QString told(int boxes) const
    {
        const QList<MsgScript::Shown> shown = script_.shown();
        for (int i = boxes; i < shown.size(); ++i)
            if (shown.at(i).text != QLatin1String(kSpent))
                return QString(shown.at(i).text).replace(u'\n', u' ');
        return {};
    }

    // Every question a field asks is answered No; the boxes shown so far.
    int answerNo()
    {
        while (script_.pending() < 5)
            script_.cancel();
        return script_.count();
    }

    // The answers left over are spent, so that the save's questions are
    // answered Yes.
    static constexpr char kSpent[] = "(sweep: answer spent)";
    void answerYes()
    {
        while (script_.pending() > 0)
            funcMsgDlg(QString::fromLatin1(kSpent), MsgKind::Information);
    }

    QString nameOf(const QWidget* w) const
    {
        return QString::fromLatin1(window_->metaObject()->className()) + QLatin1Char('.') +
               (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }

    // Shows the page of every tab widget that holds w.
    bool showPage(QWidget* w)
    {
        for (QWidget* p = w; p && p != window_; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr)) {
                const int page = tabs->indexOf(p);
                if (page >= 0) {
                    if (!tabs->isTabEnabled(page))
                        return false;
                    tabs->setCurrentIndex(page);
                }
            }
        QApplication::processEvents();
        return true;
    }

    bool candidate(QLineEdit* e)
    {
        for (QWidget* p = e->parentWidget(); p && p != window_; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<Grid*>(p))
                return false;
        // The platform's own file dialog is no window of the program.
        if (window_->inherits("QFileDialog"))
            return false;
        // A window that closes its fields after a save opens them again.
        if (!e->isEnabledTo(window_) && plan_ && plan_->open) {
            openFields(*plan_, window_);
            QApplication::processEvents();
        }
        if (e->isReadOnly() || !e->isEnabledTo(window_))
            return false;
        return showPage(e) && e->isVisible() && e->isEnabled() && e->focusPolicy() != Qt::NoFocus;
    }

    bool stores() const { return !plan_ || !plan_->elsewhere; }

    // The window's own save, the questions it asks answered Yes; what it
    // told, if anything.
    QString save(QWidget* field)
    {
        answerYes();
        const int boxes = script_.count();
        if (plan_ && plan_->save)
            plan_->save(window_, field);
        QApplication::processEvents();
        return told(boxes);
    }

    // Opens the field again for typing where the window closed it (a save
    // that ends the row's editing); its window is the active one, as after
    // a dialog it opened has gone.
    bool ready(QWidget* w)
    {
        if (!w || !window_)
            return false;
        if (QApplication::activeWindow() != window_->window()) {
            window_->window()->activateWindow();
            QApplication::processEvents();
        }
        if ((!w->isEnabled() || !w->isVisible()) && plan_ && plan_->open) {
            openFields(*plan_, window_);
            QApplication::processEvents();
        }
        return w && window_ && w->isVisible() && w->isEnabled();
    }

    // The texts of the window's other edits, which a refused value leaves.
    std::map<QLineEdit*, QString> othersOf(const QWidget* field) const
    {
        std::map<QLineEdit*, QString> out;
        for (QLineEdit* e : window_->findChildren<QLineEdit*>())
            if (e != field && e != sink_ && e->isVisible())
                out.emplace(e, e->text());
        return out;
    }

    // Whether the next field falls to the part swept.
    bool ours() { return offered++ % parts == part; }

    void makeSink()
    {
        sink_ = new QLineEdit(window_);
        sink_->setObjectName(QStringLiteral("sweepSink"));
        // Out of the order Tab goes by: the window's own next control takes it.
        sink_->setFocusPolicy(Qt::ClickFocus);
        sink_->setGeometry(0, 0, 4, 4);
        sink_->show();
    }

    // A control's place in its window: the names of it and its parents, and
    // which of the controls of its class at that place it is.
    QString placeOf(const QWidget* c) const
    {
        QStringList names;
        for (; c && c != window_; c = c->parentWidget())
            names.prepend(c->objectName());
        return names.join(u'/');
    }

    template <class T>
    QString keyOf(const T* w) const
    {
        const QString place = placeOf(w);
        int nth = 0;
        for (const T* c : window_->findChildren<T*>()) {
            if (c == w)
                break;
            if (static_cast<const QObject*>(c) != sink_.data() && placeOf(c) == place)
                ++nth;
        }
        return place + u'#' + QString::number(nth);
    }

    template <class T>
    T* findByKey(const QString& key) const
    {
        if (!window_)
            return nullptr;
        const QString place = key.section(u'#', 0, -2);
        int nth = key.section(u'#', -1).toInt();
        for (T* c : window_->findChildren<T*>())
            if (static_cast<const QObject*>(c) != sink_.data() && placeOf(c) == place && nth-- == 0)
                return c;
        return nullptr;
    }

    // ---------------------------------------------------------------- the roads

    // The roads by which the operator leaves a value typed: a first move
    // (Tab, F1, a click on another field or row, or none), then one that
    // changes the record or leaves the window: a click on the window's list
    // of records where it has one, closing it with F5. After it the value
    // is stored, or refused or asked about with a message; never dropped
    // without a word.
    enum class First { None, Tab, Key, Click };
    struct Road {
        First first;
        bool close;
    };

    // The window's list of records, outside the panel the field is in: the
    // employees, the departments, the items. Null for none.
    QAbstractItemView* recordList(const QWidget* field) const
    {
        auto* form = qobject_cast<TfmDefaultForm*>(window_.data());
        if (!form || !form->EditPanel || !field || !form->EditPanel->isAncestorOf(field))
            return nullptr;
        for (QAbstractItemView* v : window_->findChildren<QAbstractItemView*>())
            if (v->isVisible() && v->isEnabled() && form->ownsWidget(v) && !form->EditPanel->isAncestorOf(v) && v->model() &&
                v->model()->rowCount() > 0 && (v->focusPolicy() & Qt::ClickFocus))
                return v;
        return nullptr;
    }

    // A click on the first shown cell of the list's current row.
    static void clickCurrent(QAbstractItemView* v)
    {
        QModelIndex at = v->currentIndex();
        if (!at.isValid())
            at = v->model()->index(0, 0);
        for (int c = 0; c < v->model()->columnCount(at.parent()); ++c) {
            const QModelIndex i = v->model()->index(at.row(), c, at.parent());
            v->scrollTo(i);
            const QRect r = v->visualRect(i);
            if (r.width() > 2 && r.height() > 2) {
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
                break;
            }
        }
        QApplication::processEvents();
    }

    std::vector<Road> roadsOf(const QWidget* field) const
    {
        if (!qobject_cast<TfmDefaultForm*>(window_.data()))
            return {};
        std::vector<Road> roads;
        if (recordList(field))
            roads = {{First::Tab, false}, {First::Key, false}, {First::Click, false}, {First::None, false}, {First::None, true}};
        else
            roads = {{First::Tab, true}, {First::Key, true}, {First::Click, true}};
        if (!reopen)
            roads.erase(std::remove_if(roads.begin(), roads.end(), [](const Road& r) { return r.close; }), roads.end());
        return roads;
    }

    static QString roadName(const Road& road, const char* click)
    {
        const QString first = road.first == First::Tab    ? QStringLiteral("Tab, then ")
                              : road.first == First::Key  ? QStringLiteral("F1, then ")
                              : road.first == First::Click ? QString::fromLatin1(click) + QStringLiteral(", then ")
                                                           : QString();
        return first + (road.close ? QStringLiteral("F5 closing the window") : QStringLiteral("a click on the list"));
    }

    // F5 closes the window; it is opened again as its menu opens it, its
    // fields open for typing as before. False when it could not be.
    bool closeAndOpen(const QString& what)
    {
        if (QWidget* f = QApplication::focusWidget())
            QTest::keyClick(f, Qt::Key_F5);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        if (window_)
            return true;  // it stays, having told why
        const int boxes = script_.count();
        window_ = reopen();
        if (!window_) {
            const QString box = told(boxes);
            faults << what + QStringLiteral("the window did not open again") +
                          (box.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(box));
            return false;
        }
        if (plan_ && plan_->open)
            openFields(*plan_, window_);
        for (int i = 0; i < passes_ && plan_ && plan_->nextCells; ++i)
            plan_->nextCells(window_);
        QApplication::processEvents();
        makeSink();
        return window_ != nullptr;
    }

    // What puts a value into a field, and finds it again.
    struct FieldHandle {
        std::function<QWidget*()> widget;
        // Puts the text in, as the input method commits it; the field keeps
        // the focus.
        std::function<bool(const QString&)> put;
        // A click on another field of its panel, or another row of its grid.
        std::function<void()> clickOther;
        const char* clickName;
        // Finds the field in the window opened anew: false when it is not.
        std::function<bool()> refind;
        std::function<QString()> shown;
    };

    // Leaves values put into the field by each road, judging what the
    // tables hold after each: values that it takes, and one it refuses.
    void sweepRoads(const QString& name, const FieldRule& r, const Tables::Cell& cell, const FieldHandle& f,
                    const std::vector<Case>& values, const std::optional<Case>& refusal)
    {
        const std::vector<Road> roads = roadsOf(f.widget());
        if (roads.empty() || values.empty())
            return;
        std::vector<std::pair<Road, Case>> runs;
        for (size_t i = 0; i < roads.size(); ++i)
            runs.push_back({roads[i], values[i % values.size()]});
        if (refusal)
            runs.insert(runs.begin() + 1, {roads.front(), *refusal});
        for (const auto& [road, value] : runs) {
            if (!window_ || !f.widget())
                return;
            const QVariant before = tables_.read(cell);
            answerYes();
            const int boxes = script_.count();
            if (!f.put(value.text))
                return;
            ++puts;
            const QString shown = f.shown();
            const QString what =
                name + QStringLiteral(" \"%1\" left by %2: ").arg(QString(value.text).replace(u'\n', QStringLiteral("\\n")), roadName(road, f.clickName));
            switch (road.first) {
            case First::None:
                break;
            case First::Tab:
            case First::Key:
                if (QWidget* focus = QApplication::focusWidget())
                    QTest::keyClick(focus, road.first == First::Tab ? Qt::Key_Tab : Qt::Key_F1);
                break;
            case First::Click:
                f.clickOther();
                break;
            }
            QApplication::processEvents();
            if (!window_)
                return;
            if (road.close) {
                if (!closeAndOpen(what) || !f.refind()) {
                    if (window_)
                        faults << what + QStringLiteral("the field is not in the window opened again");
                    return;
                }
            } else if (QAbstractItemView* list = recordList(f.widget())) {
                clickCurrent(list);
            }
            judgeRoad(what, r, cell, value, before, boxes, shown);
        }
    }

    void judgeRoad(const QString& what, const FieldRule& r, const Tables::Cell& cell, const Case& value, const QVariant& before,
                   int boxes, const QString& shown)
    {
        ++stored;
        const QVariant now = tables_.read(cell);
        const QString box = told(boxes);
        if (value.expect.refused) {
            if (box.isEmpty())
                faults << what + QStringLiteral("refused without a message; %1 holds \"%2\"").arg(cell.name(), shownStored(now));
            else if (!sameStored(before, now))
                faults << what + QStringLiteral("told (%1), yet %2 holds \"%3\", it held \"%4\"")
                                     .arg(box, cell.name(), shownStored(now), shownStored(before));
            return;
        }
        if (storedAs(cell, r, now, value.expect))
            return;
        // Refused, or asked about, with a message: what was stored stays.
        if (!box.isEmpty() && sameStored(before, now))
            return;
        faults << what + QStringLiteral("dropped without a word: the field took \"%1\", %2 holds \"%3\"%4")
                             .arg(shown, cell.name(), shownStored(now), box.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(box));
    }

    void othersKept(const QString& what, const std::map<QLineEdit*, QString>& before)
    {
        for (const auto& [e, text] : othersOf(nullptr))
            if (const auto it = before.find(e); it != before.end() && it->second != text)
                faults << what + QStringLiteral("refused, yet %1 changed \"%2\" to \"%3\"").arg(nameOf(e), it->second, text);
    }

    // Values of the field other than what it shows, which it takes.
    static std::vector<Case> probesNear(const FieldRule& r, const QString& shown, int eraKey, const OwnCell* own)
    {
        // A day's days are probed by parts of the day, which it keeps.
        if (own && own->dayShare)
            return {{QStringLiteral("0.5"), number(0.5)}, {QStringLiteral("0.25"), number(0.25)}};
        return ownCases(probesOf(r, shown, eraKey), own);
    }

    // The facts of a field's column that the sweep holds in its tables;
    // signed: the field takes a sign its column does not keep.
    static void factsOfColumn(Facts& facts, const Tables::Cell& cell, bool signedField = false)
    {
        facts.name = facts.name || nameColumns().count(cell.name());
        facts.negative = signedColumns().count(cell.name()) > 0 || signedField;
        if (const int bytes = Tables::columnBytes(cell); bytes > 0 && (facts.bytes == 0 || bytes < facts.bytes))
            facts.bytes = bytes;
        if (const auto it = checkedNumbers().find(cell.name()); it != checkedNumbers().end()) {
            facts.checked = it->second.digits;
            facts.toldAtClose = it->second.toldAtClose;
        }
    }

    // Stores first values of the field and finds the column that holds
    // them; the field holds the last of them then.
    std::optional<Tables::Cell> learn(QWidget* field, const FieldRule& r, const QString& name,
                                      const std::function<bool(const QString&)>& put, int eraKey,
                                      const QString& opened, const OwnCell* own = nullptr, bool separated = false)
    {
        std::vector<Tables::Cell> candidates;
        QStringList tried;
        const std::vector<Case> probes = separatedCases(probesNear(r, opened, eraKey, own), separated);
        for (const Case& probe : probes) {
            const Tables::Snapshot before = tables_.take();
            // A first value is meant: what the window asks about it is
            // answered Yes (a pay date changed, a row to add).
            answerYes();
            const int boxes = script_.count();
            if (!put(probe.text))
                return std::nullopt;
            const QString box = told(boxes);
            const QString saveBox = save(field);
            const Tables::Snapshot after = tables_.take();
            std::vector<Tables::Cell> matches, parts;
            QStringList changedText;
            for (const QString& key : Tables::changed(before, after)) {
                Tables::Cell c = tables_.cellOf(key, after);
                changedText << key.section(u'|', 1, 1) + u'.' + key.section(u'|', 3) + u'=' + shownStored(after.at(key));
                if (storedAs(c, r, after.at(key), probe.expect)) {
                    matches.push_back(c);
                    continue;
                }
                // A year, month or day typed into a cell of its own may be a
                // part of a date column.
                if (r.kind == FieldKind::Count) {
                    const std::optional<QDate> now = storedDateOf(after.at(key));
                    const auto b = before.find(key);
                    const std::optional<QDate> was = b == before.end() ? std::nullopt : storedDateOf(b->second);
                    if (now)
                        for (const int part : {1, 2, 3}) {
                            const auto of = [part](const QDate& d) { return part == 1 ? d.year() : part == 2 ? d.month() : d.day(); };
                            if (of(*now) == probe.expect.number && (!was || of(*was) != of(*now))) {
                                Tables::Cell partCell = c;
                                partCell.datePart = part;
                                parts.push_back(partCell);
                            }
                        }
                    continue;
                }
                // A year and month may be kept in two columns of the row.
                if (r.kind == FieldKind::EraDate && r.monthOnly && after.at(key).toInt() == probe.expect.date.year()) {
                    const QString row = key.section(u'|', 0, 2) + u'|';
                    for (const QString& other : Tables::changed(before, after))
                        if (other.startsWith(row) && other != key && after.at(other).toInt() == probe.expect.date.month()) {
                            Tables::Cell split = c;
                            split.monthColumn = other.section(u'|', 3);
                            parts.push_back(split);
                        }
                    continue;
                }
                // A code may be one part of a column.
                if (r.kind != FieldKind::DigitCode || after.at(key).typeId() != QMetaType::QString)
                    continue;
                const QString a = after.at(key).toString();
                const auto b = before.find(key);
                const QString was = b == before.end() ? QString() : b->second.toString();
                for (qsizetype at = a.indexOf(probe.text); at >= 0; at = a.indexOf(probe.text, at + 1))
                    if (a.mid(at, probe.text.size()) != was.mid(at, probe.text.size())) {
                        c.offset = int(at);
                        c.width = std::max(int(probe.text.size()), r.length);
                        parts.push_back(c);
                        break;
                    }
            }
            // A column that holds the value whole is the field's, before one
            // that holds it as a part.
            if (matches.empty())
                matches = parts;
            if (!candidates.empty()) {
                // Of the columns the first value went to, the one that took
                // this one too.
                std::vector<Tables::Cell> kept;
                for (const Tables::Cell& c : candidates)
                    if (storedAs(c, r, tables_.read(c), probe.expect))
                        kept.push_back(c);
                if (!kept.empty())
                    return kept.front();
                return candidates.front();
            }
            if (matches.size() == 1)
                return matches.front();
            if (matches.size() > 1) {
                candidates = matches;
                continue;
            }
            tried << QStringLiteral("\"%1\"%2%3")
                         .arg(probe.text,
                              (box + saveBox).isEmpty() ? QString() : QStringLiteral(" (%1)").arg(box.isEmpty() ? saveBox : box),
                              changedText.isEmpty() ? QString()
                                                    : QStringLiteral(" changed ") + changedText.mid(0, 6).join(QStringLiteral(", ")));
            // Refused by the window's own check: another value may be taken.
            if (box.isEmpty() && saveBox.isEmpty())
                break;
        }
        if (!candidates.empty())
            return candidates.front();
        // A field its window checks against others refuses a value of its
        // own: it is judged by what it holds.
        if (!tried.isEmpty() && !refusedAlone().count(name.section(u'[', 0, 0)))
            faults << name + QStringLiteral(": stored nowhere: ") + tried.join(QStringLiteral("; "));
        return std::nullopt;
    }

    void sweepEdit(QLineEdit* e)
    {
        ++fields;
        const FieldRule* rule = funcFieldRuleOf(e);
        if (!rule) {
            faults << nameOf(e) + QStringLiteral(": no rule");
            return;
        }
        const auto other = readAs().find(nameOf(e));
        const FieldRule r = other != readAs().end() ? other->second : *rule;
        // A code's column may keep the separators of its mask.
        const bool separated = r.kind == FieldKind::DigitCode && e->inputMask().section(u';', 0, 0).contains(u'-');
        QPointer<QLineEdit> edit = e;
        QComboBox* era = funcFieldEraOf(e);
        const QString name = nameOf(e);
        // Left for a field beside it: the window's own panel keeps the
        // focus, and nothing but the field is read.
        const auto leave = [this, &edit] {
            if (!edit)
                return;
            sink_->setParent(edit->parentWidget());
            sink_->setGeometry(0, 0, 4, 4);
            sink_->show();
            sink_->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        };
        const auto focus = [&]() {
            if (!ready(edit) || edit->isReadOnly())
                return false;
            edit->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            return edit && QApplication::focusWidget() == edit;
        };
        const QString opened = funcFieldText(e);
        const int eraKey = era && era->currentIndex() >= 0 ? era->currentData().toInt() : 0;
        const int eraOpened = era ? era->currentIndex() : -1;
        // A value put in whole, as the input method commits it.
        const auto putWhole = [&](const QString& t) {
            if (!focus())
                return false;
            edit->selectAll();
            test::putText(edit, t, test::Put::Committed);
            leave();
            return edit != nullptr;
        };
        std::optional<Tables::Cell> cell;
        if (stores() && r.choices.isEmpty()) {
            cell = learn(e, r, name, [&](const QString& t) { return putWhole(t); }, eraKey, opened, nullptr, separated);
        }
        Facts facts{r.kind == FieldKind::Name && !r.optional, r.min < 0, r.length};
        if (cell)
            factsOfColumn(facts, *cell);
        const std::vector<Case> cases = separatedCases(casesOf(r, facts), separated);
        // What the save of a value, left in the field as a way left it, told.
        std::map<QString, QString> saved;
        int index = -1;
        for (const Case& c : cases) {
            ++index;
            if (r.kind == FieldKind::EraDate && c.era > 0 && (!era || era->findData(c.era) < 0))
                continue;  // no such era to choose
            for (test::Put how : waysOf(c.text)) {
                if (!edit || !window_)
                    return;
                if ((how == test::Put::Typed || how == test::Put::TypedOneByOne) && !typeable(edit, c.text))
                    continue;
                if (!focus())
                    return;  // the window keeps the focus elsewhere
                if (era && c.era > 0)
                    era->setCurrentIndex(era->findData(c.era));
                const QString before = funcFieldText(edit);
                const int eraBefore = era ? era->currentIndex() : -1;
                const int key = era && era->currentIndex() >= 0 ? era->currentData().toInt() : 0;
                const QVariant storedBefore = cell ? tables_.read(*cell) : QVariant();
                const auto others = othersOf(edit);
                const int boxes = answerNo();
                edit->selectAll();
                test::putText(edit, how == test::Put::Typed || how == test::Put::TypedOneByOne ? typedForm(edit, c.text) : c.text,
                              how);
                leave();
                if (!edit)
                    return;
                ++puts;
                const QString what = name + QStringLiteral(" %1 \"%2\": ")
                                                .arg(QLatin1String(test::putName(how)), QString(c.text).replace(u'\n', QStringLiteral("\\n")));
                const QString box = told(boxes);
                const QString shown = funcFieldText(edit);
                // A date pasted or committed with its era's name chooses that era.
                const int keyAfter = era && era->currentIndex() >= 0 ? era->currentData().toInt() : 0;
                // Ways that leave the field as another way of the value did
                // store what that one stored. A value the save refuses with
                // its own message, storing nothing, is refused there.
                ShownSave once{saved, index, how, c.text, shown, cell && window_, [&] { return save(edit); }};
                if (box.isEmpty() && c.expect.refused && how != test::Put::Composing)
                    once.run();
                const bool toldAtSave =
                    cell && once.toldEarlier([&] { return sameStored(storedBefore, tables_.read(*cell)); });
                const bool kept = judge(what, r, c, how, before, opened, shown, keyAfter, toldAtSave ? once.box : box,
                                        !era || era->currentIndex() == eraBefore || how != test::Put::Composing, toldAtSave);
                if (kept && !toldAtSave)
                    othersKept(what, others);
                once.run();
                if (once.ran && edit)
                    judgeStored(what, r, *cell, c, how, storedBefore, tables_.read(*cell), kept, once.box, shown, before, key);
            }
        }
        if (cell && edit && window_) {
            const QString key = keyOf<QLineEdit>(edit);
            const int keyNow = era && era->currentIndex() >= 0 ? era->currentData().toInt() : 0;
            const std::vector<Case> values = separatedCases(probesNear(r, funcFieldText(edit), keyNow, nullptr), separated);
            const std::optional<Case> refusal = firstRefused(cases, keyNow);
            const FieldHandle handle{
                [&] { return static_cast<QWidget*>(edit.data()); },
                [&](const QString& t) {
                    if (!focus())
                        return false;
                    edit->selectAll();
                    test::putText(edit, t, test::Put::Committed);
                    return edit != nullptr;
                },
                [&] { leave(); },
                "a click on another field",
                [&] {
                    edit = findByKey<QLineEdit>(key);
                    era = edit ? funcFieldEraOf(edit) : nullptr;
                    return edit != nullptr;
                },
                [&] { return edit ? funcFieldText(edit) : QString(); }};
            sweepRoads(name, r, *cell, handle, values, refusal);
        }
        // The value it was opened with goes back, so that the last value
        // tried stands in the way of no other field's save.
        if (!edit || !window_ || !focus())
            return;
        if (era && eraOpened >= 0)
            era->setCurrentIndex(eraOpened);
        edit->selectAll();
        if (opened.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            test::putText(edit, opened, test::Put::Committed);
        answerNo();
        leave();
        if (cell && window_)
            save(edit);
    }

    // The rule of a cell, the grid's or the one its window reads it by.
    std::optional<FieldRule> cellRule(const Grid* g, int row, int col, std::optional<OwnCell>* own = nullptr) const
    {
        std::optional<FieldRule> rule = funcCellRuleOf(g, row, col);
        if (!rule && plan_ && plan_->cells)
            if (std::optional<OwnCell> o = plan_->cells(window_, g, row, col)) {
                rule = o->rule;
                if (own)
                    *own = o;
            }
        return rule;
    }

    // What tells the kind of a row from the others of its grid, beyond the
    // values typed in it: which of its cells take typing and by which rule,
    // and which of the others show something (a dependant's row shows a
    // name where an employee's shows a code, an item's price a table it
    // refers to).
    QString rowKind(const Grid* g, int row) const
    {
        QString kind;
        for (int col = 0; col < g->Cols(); ++col) {
            if (g->ColWidth(col) == 0)
                continue;
            if (g->ColStyle(col) == Grid::Text && g->ColEnabled(col) && g->CellEnabled(row, col)) {
                const std::optional<FieldRule> rule = cellRule(g, row, col);
                kind += rule ? rule->caption + QString::number(int(rule->kind)) : QStringLiteral("?");
            } else {
                kind += g->ColStyle(col) == Grid::CheckBox ? (g->CellChecked(row, col) ? u'x' : u'o')
                                                           : (g->CellText(row, col).trimmed().isEmpty() ? u'-' : u'+');
            }
            kind += u'|';
        }
        return kind;
    }

    void sweepGrid(const QString& gridKey)
    {
        std::set<QString> seen;
        Grid* g = findByKey<Grid>(gridKey);
        const int rows = std::min(g->Items(), 60);
        // The kinds as the window shows them, before any is typed in.
        QStringList kinds;
        for (int row = 0; row < rows; ++row)
            kinds << rowKind(g, row);
        const int cols = g->Cols();
        for (int col = 0; col < cols; ++col) {
            if (!window_ || !(g = findByKey<Grid>(gridKey)))
                return;
            if (g->ColWidth(col) == 0 || g->ColStyle(col) != Grid::Text || !g->ColEnabled(col))
                continue;
            for (int row = 0; row < rows; ++row) {
                // A road may have closed the window and opened it anew.
                if (!window_ || !(g = findByKey<Grid>(gridKey)))
                    return;
                if (row >= g->Items() || g->RowHeight(row) == 0 || !g->RowEnabled(row) || !g->CellEnabled(row, col))
                    continue;
                std::optional<OwnCell> own;
                const std::optional<FieldRule> rule = cellRule(g, row, col, &own);
                const QString heading = g->CellText(-1, col).isEmpty() ? g->CellText(row, -1) : g->CellText(-1, col);
                const QString cell = nameOf(g) + QStringLiteral("[%1,%2 %3]").arg(row).arg(col).arg(heading);
                // Each cell of each kind of row.
                const QString key = QString::number(col) + u'|' + kinds.value(row);
                if (!seen.insert(key).second || !ours())
                    continue;
                ++fields;
                if (!rule) {
                    faults << cell + QStringLiteral(": no rule");
                    continue;
                }
                sweepCell(gridKey, row, col, *rule, cell, own ? &*own : nullptr);
            }
        }
    }

    // A cell the operator may go to from the one at row and col: another
    // one of the row that takes typing, else the column's in another row;
    // -1 for none.
    static std::pair<int, int> otherCell(const Grid* g, int row, int col)
    {
        for (int c = 0; c < g->Cols(); ++c)
            if (c != col && g->ColWidth(c) > 0 && g->ColEnabled(c) && g->CellEnabled(row, c) && g->ColStyle(c) == Grid::Text)
                return {row, c};
        for (int r = 0; r < g->Items(); ++r)
            if (r != row && g->RowEnabled(r) && g->RowHeight(r) > 0 && g->CellEnabled(r, col))
                return {r, col};
        for (int c = 0; c < g->Cols(); ++c)
            if (c != col && g->ColWidth(c) > 0 && g->ColEnabled(c) && g->CellEnabled(row, c))
                return {row, c};
        return {-1, -1};
    }

    // A click on the cell of the column in another row, or on another cell
    // of the row where it has none.
    static void clickOtherRow(Grid* g, int row, int col)
    {
        int other = -1, at = col;
        for (int r = 0; r < g->Items() && other < 0; ++r)
            if (r != row && g->RowHeight(r) > 0 && g->RowEnabled(r))
                other = r;
        if (other < 0)
            std::tie(other, at) = otherCell(g, row, col);
        if (other < 0)
            return;
        const QModelIndex i = g->model()->index(other, at);
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        QApplication::processEvents();
    }

    void sweepCell(const QString& gridKey, int row, int col, const FieldRule& r, const QString& name, const OwnCell* own)
    {
        if (r.kind == FieldKind::EraDate)
            return;  // a grid's dates are cells of years, months and days
        Grid* g = findByKey<Grid>(gridKey);
        QPointer<Grid> grid = g;
        const auto select = [&]() {
            if (!ready(grid))
                return false;
            if (grid->isEditing())
                grid->EndEdit(false);
            // A field refused before takes its focus back once events run.
            for (int i = 0; i < 3 && grid && (i == 0 || QApplication::focusWidget() != grid); ++i) {
                grid->setFocus(Qt::TabFocusReason);
                grid->SelectCell(row, col);
                QApplication::processEvents();
            }
            return grid && grid->Row() == row && grid->Col() == col && QApplication::focusWidget() == grid;
        };
        // The operator goes on to another cell, where a window that tells a
        // cell's refusal at the next focus tells it.
        const auto leave = [&]() {
            if (QWidget* f = QApplication::focusWidget())
                QTest::keyClick(f, Qt::Key_Return);
            QApplication::processEvents();
            if (!grid)
                return;
            if (grid->isEditing())
                grid->EndEdit(true);
            if (const auto [r, c] = otherCell(grid, row, col); r >= 0) {
                grid->SelectCell(r, c);
                QApplication::processEvents();
            }
        };
        const auto put = [&](const QString& t, test::Put how) {
            if (how == test::Put::Pasted) {
                if (!grid->StartEdit())
                    return false;
                if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                    line->selectAll();
            }
            test::putText(QApplication::focusWidget() ? QApplication::focusWidget() : grid.data(), t, how);
            leave();
            return grid != nullptr;
        };
        const QString opened = g->CellText(row, col);
        std::optional<Tables::Cell> cell;
        if (stores() && r.choices.isEmpty())
            cell = learn(g, r, name, [&](const QString& t) { return select() && put(t, test::Put::Committed); }, 0, opened, own);
        Facts facts{r.kind == FieldKind::Name && !r.optional, r.min < 0, r.length};
        // A day's days take a sign, which the day's rules drop.
        if (cell)
            factsOfColumn(facts, *cell, own && own->dayShare);
        // What the save of a value, left in the field as a way left it, told.
        std::map<QString, QString> saved;
        int index = -1;
        const std::vector<Case> cases = ownCases(casesOf(r, facts), own);
        for (const Case& c : cases) {
            ++index;
            for (test::Put how : waysOf(c.text)) {
                if (!grid || !window_ || !grid->isVisible())
                    return;
                if ((how == test::Put::Typed || how == test::Put::TypedOneByOne) && !typeable(grid, c.text))
                    continue;
                if (!select())
                    return;
                const QString before = grid->CellText(row, col);
                const QVariant storedBefore = cell ? tables_.read(*cell) : QVariant();
                const int boxes = answerNo();
                if (!put(c.text, how))
                    return;
                ++puts;
                const QString what =
                    name + QStringLiteral(" %1 \"%2\": ").arg(QLatin1String(test::putName(how)), QString(c.text).replace(u'\n', QStringLiteral("\\n")));
                const QString box = told(boxes);
                const QString shown = grid->CellText(row, col);
                ShownSave once{saved, index, how, c.text, shown, cell && window_ && grid, [&] { return save(grid); }};
                if (box.isEmpty() && c.expect.refused && how != test::Put::Composing)
                    once.run();
                const bool toldAtSave =
                    cell && once.toldEarlier([&] { return sameStored(storedBefore, tables_.read(*cell)); });
                const bool kept = judge(what, r, c, how, before, opened, shown, 0, toldAtSave ? once.box : box, true, toldAtSave);
                once.run();
                if (once.ran && grid)
                    judgeStored(what, r, *cell, c, how, storedBefore, tables_.read(*cell), kept, once.box, shown, before, 0);
            }
        }
        if (cell && grid && window_) {
            // A grid's cells hold no era dates: any refused.
            const std::optional<Case> refusal = firstRefused(cases, 0);
            const FieldHandle handle{
                [&] { return static_cast<QWidget*>(grid.data()); },
                [&](const QString& t) {
                    if (!select())
                        return false;
                    test::putText(QApplication::focusWidget() ? QApplication::focusWidget() : grid.data(), t, test::Put::Committed);
                    return grid != nullptr;
                },
                [&] { clickOtherRow(grid, row, col); },
                "a click on another row",
                [&] {
                    grid = findByKey<Grid>(gridKey);
                    return grid && grid->Items() > row;
                },
                [&] {
                    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    return line && grid && grid->isAncestorOf(line) ? line->text() : grid ? grid->CellText(row, col) : QString();
                }};
            sweepRoads(name, r, *cell, handle, probesNear(r, grid->CellText(row, col), 0, own), refusal);
        }
        if (!window_ || !select())
            return;
        answerNo();
        if (opened.isEmpty()) {
            if (grid->StartEdit()) {
                if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                    line->clear();
                leave();
            }
        } else {
            put(opened, test::Put::Committed);
        }
        if (cell && window_ && grid)
            save(grid);
    }

    // before: what the field held when the value was put; opened: what it
    // held when the window showed it, the stored value, which a window may
    // bring back when it refuses. True when the field kept its value (a
    // refusal, a composition).
    // toldAtSave: the message came from the save, which stored nothing; the
    // field may show the value it refused until it is left again.
    bool judge(const QString& what, const FieldRule& r, const Case& c, test::Put how, const QString& beforeShown,
               const QString& openedShown, const QString& afterShown, int eraKey, const QString& box, bool eraKept,
               bool toldAtSave = false)
    {
        const bool told = !box.isEmpty();
        // A code shows with its separators once it is left ("1234-5678-9012").
        // A number may show padded ("07") or grouped once it is left.
        const auto plain = [&r, eraKey](const QString& t) {
            if (r.kind == FieldKind::DigitCode)
                return QString(t).remove(u'-');
            if (r.numeric()) {
                const Expect v = shownValue(r, t, eraKey);
                return v.refused ? t : QString::number(v.number, 'f', 6);
            }
            return t;
        };
        const QString before = plain(beforeShown), opened = plain(openedShown), after = plain(afterShown);
        // A message about the value the field already held (its window's own
        // check on leaving) is no fault of the composition.
        if (how == test::Put::Composing) {
            if (after != before)
                faults << what + QStringLiteral("an uncommitted composition changed \"%1\" to \"%2\" (%3)").arg(beforeShown, afterShown, box);
            return true;
        }
        // A mark or kind the field sets by its own keys: whatever comes, it
        // holds one of its choices or what it held.
        if (!r.choices.isEmpty()) {
            if (after != before && !after.isEmpty() && !r.choices.contains(after))
                faults << what + QStringLiteral("holds \"%1\", none of its choices").arg(after);
            return after == before;
        }
        if (c.expect.refused) {
            if (!told)
                faults << what + QStringLiteral("refused without a message (\"%1\" -> \"%2\")").arg(beforeShown, afterShown);
            else if (!toldAtSave && ((after != before && after != opened) || !eraKept))
                faults << what + QStringLiteral("refused, yet \"%1\" became \"%2\" (%3)").arg(beforeShown, afterShown, box);
            return true;
        }
        // A message of the window's own (a limit its Part states) with the
        // value kept, or the stored one brought back, is a refusal too.
        if (told && (after == before || after == opened))
            return true;
        if (!showsAs(r, c.expect, afterShown, eraKey))
            faults << what + QStringLiteral("holds \"%1\"%2").arg(afterShown, told ? QStringLiteral(" (%1)").arg(box) : QString());
        return false;
    }

    // saveBox: what the save told, if anything; a save that refuses with a
    // message and stores nothing refuses the value too.
    // shown: what the field holds; a password is stored in a new protected
    // form at every save, and judged by what it is the form of.
    // shownBefore: what the field held before the value was put, which a
    // save refused earlier (for another field) may store only now.
    void judgeStored(const QString& what, const FieldRule& r, const Tables::Cell& cell, const Case& c, test::Put how,
                     const QVariant& before, const QVariant& after, bool kept, const QString& saveBox, const QString& shown,
                     const QString& shownBefore, int eraKey)
    {
        ++stored;
        const QString where = QStringLiteral("%1 holds \"%2\"").arg(cell.name(), shownStored(after));
        if (isPassword(cell) && (kept || how == test::Put::Composing || c.expect.refused)) {
            if (shown.isEmpty() ? after != before : !passwordMatches(shown, after.toString()))
                faults << what + QStringLiteral("the save stored another password than the field holds");
            return;
        }
        if (kept || how == test::Put::Composing || c.expect.refused) {
            Expect held = shownValue(r, shownBefore, eraKey);
            held.clock = c.expect.clock;
            if (!sameStored(before, after) && !storedAs(cell, r, after, held))
                faults << what + QStringLiteral("the save stored it: %1, it held \"%2\"").arg(where, shownStored(before));
            return;
        }
        if (!saveBox.isEmpty() && after == before)
            return;
        if (!storedAs(cell, r, after, c.expect))
            faults << what + QStringLiteral("taken, but after the save %1").arg(where) +
                          (saveBox.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(saveBox));
    }

    QPointer<QWidget> window_;
    QPointer<QLineEdit> sink_;
    int passes_ = 0;  // the columns shown in place of those swept, so far
    MsgScript& script_;
    const Tables& tables_;
    const Plan* plan_;
};

// ------------------------------------------------------------ what the sweep knows

const std::set<QString>& nameColumns()
{
    // What the lists, the payslips and the printed forms show a thing by.
    static const std::set<QString> names = {
        QStringLiteral("mKoumoku.ItemMei"),
        QStringLiteral("mKeisanT.ItemMei"),     QStringLiteral("tKoteiT.BunruiNM"),
        QStringLiteral("mSimeSikyu.SyoyoMei01"), QStringLiteral("mSimeSikyu.SyoyoMei02"),
        QStringLiteral("mSimeSikyu.SyoyoMei03"), QStringLiteral("mSimeSikyu.SyoyoMei04"),
        QStringLiteral("mKinyuuKikan.KinyuuMei"), QStringLiteral("mKinyuuSiten.SitenMei"),
        QStringLiteral("mSichou.SichousonMei"), QStringLiteral("mSyain.SyainNM"),
        QStringLiteral("mOperator.OpName"),     QStringLiteral("mKaisya.KaisyaMei"),
        QStringLiteral("tFamily.Name"),         QStringLiteral("mKinmu.KinmuNM"),
    };
    return names;
}

const std::set<QString>& signedColumns()
{
    static const std::set<QString> columns = {
        // The carried-over tax of last year and what remains of it, and the
        // remainder of the last payment: refunds are negative.
        QStringLiteral("mSyain.KabusokuOverKinPrn"),
        QStringLiteral("mSyain.KabusokuOverKin"),
        QStringLiteral("mSyain.ZenkaiHasuu"),
        // A personal unit price deducts as well as pays.
        QStringLiteral("tSKoteiT.Tanka"),
        // The year-end entry: the three amounts that take a minus sign.
        QStringLiteral("tNenHkn.KigyouKyosaiK"),
        QStringLiteral("tNenHkn.KokuminNenkin"),
        QStringLiteral("tNenHkn.TukinSeisanKin"),
        // The days carried from the last grant year, which the register
        // takes below zero.
        QStringLiteral("tYukyu.ZenZan"),
    };
    return columns;
}

// The save that leaving the edit area starts: the focus goes to the named
// control (a list, a tree) outside it.
std::function<void(QWidget*, QWidget*)> leaveTo(const char* name)
{
    return [name](QWidget* w, QWidget*) {
        if (auto* to = w->findChild<QWidget*>(QLatin1String(name))) {
            to->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
    };
}

// The window's save routine, which its leaving or its key starts.
template <class W, class F>
std::function<void(QWidget*, QWidget*)> saveBy(F f)
{
    return [f](QWidget* w, QWidget*) {
        if (auto* window = qobject_cast<W*>(w))
            f(window);
    };
}

// Answers the modal dialog named name, which the next step opens, by
// steps.
void answering(const char* name, std::function<void(QWidget*)> steps)
{
    test::whenModalNamed(QLatin1String(name), std::move(steps), 5000);
}

// The operator window edits the row of an operator of the test's own,
// added once with a password.
void openOperator(QWidget* w)
{
    auto* o = qobject_cast<TfmOpInfSet*>(w);
    if (!o || o->editing())
        return;
    Grid* g = o->pgridPerfectGrid1;
    // The code changes as the sweep types it: the test's operator is the one
    // that is not the administrator.
    const auto rowOf = [g] {
        for (int r = 0; r < g->Items(); ++r)
            if (g->CellText(r, 0).trimmed() != QLatin1String("5903"))
                return r;
        return -1;
    };
    if (rowOf() < 0) {
        o->bbtnF2Click();
        for (const auto& [edit, text] : {std::pair{o->kdedtOpCode, "0100"}, {o->kdedtOpName, "試験"}, {o->kdedtJobLevel, "1"},
                                         {o->kdedtPassword, "pass1"}, {o->kedtPasswordCheck, "pass1"}}) {
            edit->setFocus();
            edit->selectAll();
            test::putText(edit, QString::fromUtf8(text), test::Put::Committed);
        }
        o->ExitCheck();
    }
    if (rowOf() < 0)
        return;
    g->setFocus();
    g->SelectCell(rowOf(), 0);
    // The operator's password is given: its dialog compares through the
    // slow hash, which every reopening would pay again.
    o->PasswordCheck = [](const QString&) { return true; };
    o->procEditStart();
}

// The operator confirms the password he typed; the row is saved as the
// edit group is left.
void saveOperator(QWidget* w, QWidget* field)
{
    auto* o = qobject_cast<TfmOpInfSet*>(w);
    if (!o || !o->editing())
        return;
    if (field == o->kdedtPassword || field == o->kedtPasswordCheck) {
        QLineEdit* other = field == o->kdedtPassword ? o->kedtPasswordCheck : o->kdedtPassword;
        other->setText(static_cast<QLineEdit*>(field)->text());
    }
    o->ExitCheck();
}

// The numbers are registered, so their column opens after the password;
// they show in full, as the clerk who types them sees them.
void openMyNumbers(QWidget* w)
{
    auto* m = qobject_cast<TfmMyNumber*>(w);
    if (!m || m->NumbersEditable())
        return;
    const auto full = qScopeGuard([m] {
        if (m->NumbersEditable() && !m->kcboxHuseji->isChecked())
            m->kcboxHuseji->click();
    });
    answering("mdlMNPWCheck", [](QWidget* d) {
        d->findChild<QLineEdit*>(QStringLiteral("kedtMNPWCheck"))->setText(recordText(KaisyaDef.MNPW));
        if (auto* ok = d->findChild<QAbstractButton*>(QStringLiteral("btnOk")))
            ok->click();
    });
    m->bbtnMNEditClick();
}

const std::map<QString, const char*>& refusedAlone()
{
    static const std::map<QString, const char*> fields = {
        {QStringLiteral("wd::masters::TfmSyain.kedtdtKabusokuOverKin"),
         "0 or the carried-over tax itself, which the fixture's employee has none of"},
        {QStringLiteral("wd::masters::TfmSimeSikyu.pgridKyuyo"), "a pay date in order with the months before and after it"},
        {QStringLiteral("wd::attendance::TfmKinmu.kedtTKyuukeiStart"), "a break inside the working hours, with its end"},
        {QStringLiteral("wd::attendance::TfmKinmu.kedtTKyuukeiEnd"), "a break inside the working hours, after its start"},
    };
    return fields;
}

const std::map<QString, FieldRule>& readAs()
{
    static const std::map<QString, FieldRule> fields = {
        // Tied as a text, for its placeholder and its groups; read by the
        // window as a number of 12 or 13 digits.
        {QStringLiteral("wd::masters::TfmKaisya.kedtMNum"), FieldRule::digitCode(QStringLiteral("法人番号又は個人番号"), 13)},
    };
    return fields;
}

const std::map<QString, CheckedNumber>& checkedNumbers()
{
    static const std::map<QString, CheckedNumber> columns = {
        // The company's save refuses a wrong one.
        {QStringLiteral("mKaisya.MNum"), {13, false}},
        // The register stores the number its cell took, and refuses to
        // close or print while one is wrong.
        {QStringLiteral("mSyain.MNum"), {12, true}},
        {QStringLiteral("tFamily.MNum"), {12, true}},
    };
    return columns;
}

// The company's number and password, stored, open for typing after the
// password; the number shows in full.
void openCompanyNumber(QWidget* w)
{
    auto* k = qobject_cast<masters::TfmKaisya*>(w);
    if (!k || k->kedtMNum->isEnabled())
        return;
    if (k->btnMNEdit->isVisible()) {
        answering("mdlMNPWCheck", [](QWidget* d) {
            d->findChild<QLineEdit*>(QStringLiteral("kedtMNPWCheck"))->setText(recordText(KaisyaDef.MNPW));
            if (auto* ok = d->findChild<QAbstractButton*>(QStringLiteral("btnOk")))
                ok->click();
        });
        k->btnMNEditClick();
    }
    if (k->kedtMNum->isEnabled() && !k->kcboxNoMask->isChecked())
        k->kcboxNoMask->click();
}

// The fixture's one work pattern changes the day at 5:00: a stamp may be
// typed up to 29:00.
constexpr int kFixtureDayChange = 5 * 60;

OwnCell stampCell(int stamp)
{
    return {FieldRule::timeOfDay(attendance::funcStampName(stamp), 24 * 60 + kFixtureDayChange), true, false};
}

// An item of a day or of a month's total by its unit: hours and minutes,
// days to two decimals, or a count.
OwnCell itemCell(int unit, const QString& name, bool monthTotal)
{
    constexpr int kWide = 999'999;
    if (unit == attendance::ItemUnit::Time)
        return {FieldRule::hours(name, monthTotal ? attendance::kMonthItemMinutes : attendance::kDayItemMinutes, true)};
    if (unit == attendance::ItemUnit::Days)
        return monthTotal ? OwnCell{FieldRule::days(name, 0, 31, 2)} : OwnCell{FieldRule::days(name, -kWide, kWide, 2), false, true};
    return {FieldRule::count(name, 0, kWide)};
}

std::optional<OwnCell> timeCardCells(QWidget* w, const Grid* g, int row, int col)
{
    using attendance::TfmTimeCard;
    auto* t = qobject_cast<TfmTimeCard*>(w);
    if (g == t->pgridTimeC && col >= TfmTimeCard::kColIn && col < TfmTimeCard::kColIn + 4)
        return stampCell(col - TfmTimeCard::kColIn);
    const int slot = g == t->pgridTimeC ? col - TfmTimeCard::kColItem : col - 1;
    if (row < 0 || slot < 0 || slot >= 20 || t->Month.Items.Key[size_t(slot)] == 0 || (g != t->pgridTimeC && g != t->pgridTCSum))
        return std::nullopt;
    return itemCell(t->Month.Items.Unit[size_t(slot)], t->Month.Items.Name[size_t(slot)], g == t->pgridTCSum);
}

std::optional<OwnCell> nippouCells(QWidget* w, const Grid*, int row, int col)
{
    using attendance::TfmSGNippou;
    auto* n = qobject_cast<TfmSGNippou*>(w);
    if (row < 0 || row >= int(n->Day.Lines.size()))
        return std::nullopt;
    if (col >= TfmSGNippou::kColIn && col < TfmSGNippou::kColIn + 4)
        return stampCell(col - TfmSGNippou::kColIn);
    const attendance::TNippouLine& l = n->Day.Lines[size_t(row)];
    const int c = col - TfmSGNippou::kColItem;
    if (c < 0 || c >= int(l.ColSlot.size()) || l.ColSlot[size_t(c)] < 0)
        return std::nullopt;
    const size_t slot = size_t(l.ColSlot[size_t(c)]);
    return itemCell(l.Month.Items.Unit[slot], l.Month.Items.Name[slot], false);
}

std::optional<OwnCell> geppouCells(QWidget* w, const Grid*, int row, int col)
{
    using attendance::TfmSGGeppou;
    auto* m = qobject_cast<TfmSGGeppou*>(w);
    const int c = col - TfmSGGeppou::kColItem;
    if (row < 0 || row >= int(m->Month.Lines.size()) || c < 0)
        return std::nullopt;
    const attendance::TGeppouLine& l = m->Month.Lines[size_t(row)];
    if (c >= int(l.ColSlot.size()) || l.ColSlot[size_t(c)] < 0)
        return std::nullopt;
    return itemCell(l.Buf.ItemTani[size_t(l.ColSlot[size_t(c)])], m->Month.Items[size_t(c)].name, true);
}

// The employee's month of the open period as his time card opens and saves
// it: its header and days made, and each working day marked as needing
// stamps, of which he has none. The daily report then shows his day, and
// the list of missing stamps his working days, to type in.
void saveTimeCardMonth()
{
    const db::Database company = attendance::dmSG->database();
    {
        db::Transaction tx(company);
        attendance::procTCHeadMake(0, 0);
        tx.commit();
    }
    attendance::procTSDataAppend(QStringLiteral("就業データ入力"));
    const attendance::TJiyuuList reasons = attendance::funcTCJiyuuList(company);
    attendance::TTCMonth month;
    attendance::procTimeCardLoad(month, 1, false, reasons, attendance::SGKLink);
    db::Transaction tx(company);
    attendance::procTimeCardSave(month, reasons);
    tx.commit();
}

void openStampErrors(QWidget* w)
{
    auto* e = qobject_cast<attendance::TfmTSErr*>(w);
    if (!e || e->pgridTimeC->Items() > 0)
        return;
    saveTimeCardMonth();
    e->sbtnMon1Click(e->ShownMonth);
}

std::optional<OwnCell> stampErrorCells(QWidget*, const Grid*, int, int col)
{
    using attendance::TfmTSErr;
    if (col >= TfmTSErr::kColIn && col < TfmTSErr::kColIn + 4)
        return stampCell(col - TfmTSErr::kColIn);
    return std::nullopt;
}

const std::vector<Plan>& plans()
{
    using namespace masters;
    const char* menu = "a menu of buttons, each opening a window swept on its own";
    static const std::vector<Plan> p = {
        // Print dialogs: what is typed chooses what is printed.
        {"wd::TmdlDefaultPrintForm1", {}, {}, "the choices of a print, which go to the print"},
        {"wd::TmdlFBData", {}, {}, "the settings of one transfer file, which its writer takes when OK closes it"},
        {"wd::TmdlKankyo", {}, {}, "the workstation's settings, written to its settings file when OK closes it (read back by its own tests)"},
        {"wd::TfmDAccount", {}, {}, "the communication settings, written to their file when OK closes it (read back by its own tests)"},
        {"wd::TfmOpInfSet", openOperator, saveOperator},
        // The filing file's settings, on the last page of the wizard.
        {"wd::socialins::TmdlSyahoFD",
         [](QWidget* w) {
             auto* fd = qobject_cast<socialins::TmdlSyahoFD*>(w);
             if (fd->CurrentPage() == 1)
                 fd->btnNextClick();
         },
         {}, "the settings of one filing file, which go into the file it writes"},
        {"wd::archiver::TfmHozon", {}, {}, nullptr, "the drive or folder to save to, chosen from a list"},
        {"wd::masters::TfmKeisanSiki"},
        {"wd::TfmMyNumber", openMyNumbers, {}},
        {"wd::TmdlDefaultPrintForm1", {}, {}, nullptr, "the printer's choice, with its copy count hidden"},
        {"wd::TmdlAutoBackup", {}, {}, nullptr, "a list of the automatic backups, one chosen to restore"},
        {"wd::TmdlDBRecover", {}, {}, nullptr, "check boxes of what to repair"},
        {"wd::TmdlNenjiUp", {}, {}, nullptr, "the steps of the yearly rollover, started by a button"},
        {"wd::TmdlMNLog", {}, {}, nullptr, "the access log, only read"},
        {"wd::processing::TmdlKyuyoDialog", {}, {}, nullptr, "a list of the months, one chosen; its buttons open the entry lists"},
        {"wd::processing::TmdlSyoyoDialog", {}, {}, nullptr, "a list of the rounds, one chosen; its buttons open the entry lists"},
        {"wd::TfmColorSet", {}, {}, nullptr, "colours chosen by their buttons"},
        {"wd::masters::TfmMMaster1", {}, {}, nullptr, menu},
        {"wd::masters::TfmMMaster2", {}, {}, nullptr, menu},
        {"wd::attendance::TfmMSyuugyo", {}, {}, nullptr, menu},
        {"wd::attendance::TmdlMeisaiPush", {}, {}, nullptr, "the months to carry over, chosen by check boxes"},
        {"wd::attendance::TmdlSGNendoUp", {}, {}, nullptr, "the yearly rollover of attendance, started by a button"},
        {"wd::attendance::TmdlSGSyounin", {}, {}, nullptr, "the approval choice, by radio buttons"},
        {"wd::attendance::TmdlTSGet2", {}, {}, nullptr, "the stamp file, chosen through the file dialog"},
        {"wd::masters::TfmBumon", {}, leaveTo("tviwBumon")},
        {"wd::masters::TfmKaisya", openCompanyNumber, saveBy<TfmKaisya>([](TfmKaisya* w) { w->funcCheckAndSave(true); })},
        {"wd::masters::TfmSyain", {}, saveBy<TfmSyain>([](TfmSyain* w) { w->DbUpdate(); })},
        {"wd::masters::TfmSimeSikyu", {}, saveBy<TfmSimeSikyu>([](TfmSimeSikyu* w) { w->DbUpdate(); })},
        {"wd::masters::TfmKinyuu", {}, saveBy<TfmKinyuu>([](TfmKinyuu* w) { w->DbUpdate(); })},
        {"wd::masters::TfmSichouson", {}, saveBy<TfmSichouson>([](TfmSichouson* w) { w->DbUpdate(); })},
        // Leaving the item's settings for the list saves them; coming back
        // starts the next edit.
        {"wd::masters::TfmKoumoku", {}, leaveTo("dbgrdItemMei")},
        {"wd::masters::TfmKeisanTanka", {}, leaveTo("dbgrdKeisanTanka")},
        {"wd::masters::TfmMeisaidesign", {}, saveBy<TfmMeisaidesign>([](TfmMeisaidesign* w) { w->DbUpdate(); })},
        {"wd::masters::TfmPost", {}, saveBy<TfmPost>([](TfmPost* w) { w->DbUpdate(); })},
        {"wd::masters::TfmKoteiTanka", {}, saveBy<TfmKoteiTanka>([](TfmKoteiTanka* w) { w->DbUpdate(); })},
        {"wd::yearend::TfmNenchoHoken", {}, saveBy<yearend::TfmNenchoHoken>([](yearend::TfmNenchoHoken* w) { w->funcUpdateRecord(); })},
        {"wd::yearend::TfmFuyou", {}, saveBy<yearend::TfmFuyou>([](yearend::TfmFuyou* w) { w->procUpdateRecord(); })},
        {"wd::yearend::TmdlNSinkokuInput", {}, saveBy<yearend::TmdlNSinkokuInput>([](yearend::TmdlNSinkokuInput* w) { w->SinkokuSave(); })},
        // The attendance windows show a month once an employee or a day is
        // chosen; leaving their entry panel saves it.
        {"wd::attendance::TfmTimeCard", [](QWidget* w) { qobject_cast<attendance::TfmTimeCard*>(w)->selectEmployee(0); },
         saveBy<attendance::TfmSGWindow>([](attendance::TfmSGWindow* w) { w->DbUpdate(); }), nullptr, nullptr, timeCardCells,
         [](QWidget* w) {
             // The days and counts, after the hours.
             auto* t = qobject_cast<attendance::TfmTimeCard*>(w);
             if (t->rbtnDayKai->isChecked())
                 return false;
             t->rbtnDayKai->click();
             return true;
         }},
        {"wd::attendance::TfmSGNippou", [](QWidget* w) {
             auto* n = qobject_cast<attendance::TfmSGNippou*>(w);
             if (std::any_of(n->Day.Lines.cbegin(), n->Day.Lines.cend(), [](const auto& l) { return !l.Grey; }))
                 return;
             saveTimeCardMonth();
             n->bbtnDispClick();
         },
         saveBy<attendance::TfmSGWindow>([](attendance::TfmSGWindow* w) { w->DbUpdate(); }), nullptr, nullptr, nippouCells},
        {"wd::attendance::TfmSGGeppou", [](QWidget* w) { qobject_cast<attendance::TfmSGGeppou*>(w)->bbtnDispClick(); },
         saveBy<attendance::TfmSGWindow>([](attendance::TfmSGWindow* w) { w->DbUpdate(); }), nullptr, nullptr, geppouCells},
        {"wd::attendance::TfmTSErr", openStampErrors,
         saveBy<attendance::TfmSGWindow>([](attendance::TfmSGWindow* w) { w->DbUpdate(); }), nullptr, nullptr, stampErrorCells},
        {"wd::attendance::TfmSGWindow", {}, saveBy<attendance::TfmSGWindow>([](attendance::TfmSGWindow* w) { w->DbUpdate(); })},
        // The entry lists keep the payslips they edit and write them back
        // for their print, as on closing.
        {"wd::processing::TEntryListWindow", {}, saveBy<processing::TEntryListWindow>([](processing::TEntryListWindow* w) { w->DataSave(); })},
        {"wd::attendance::TfmYukyu", {}, saveBy<attendance::TfmYukyu>([](attendance::TfmYukyu* w) { w->DbUpdate(); })},
    };
    return p;
}

const std::map<QString, const char*>& silentCommands()
{
    const char* library = "sends or fetches through the communication library, which has no window";
    static const std::map<QString, const char*> m = {
        {QStringLiteral("M_A_5"), library},
        {QStringLiteral("M_B_1"), library},
        {QStringLiteral("M_B_8"), library},
        // Refused with "通信情報が設定されていません。" before any window: the
        // fixture has no host to exchange with.
        {QStringLiteral("M_A_6"), "the export to the host, which needs its communication settings first"},
        {QStringLiteral("M_B_2"), "the import from the host, which needs its communication settings first"},
    };
    return m;
}

// ------------------------------------------------------------ the program

class TypedValues : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(test::startProgram(inst, company));
        {
            // A department, which the lists of employees go by.
            db::Table b(db::Database(company), QStringLiteral("mBumon.DB"));
            if (b.recordCount() == 0) {
                b.append();
                b[QStringLiteral("SearchKey")].setAsInteger(1);
                b[QStringLiteral("BumonCD1")].setAsString(QStringLiteral("   1"));
                b[QStringLiteral("BumonNM1")].setAsString(QStringLiteral("本社"));
                b[QStringLiteral("BumonLevel")].setAsInteger(0);
                b.post();
            }
        }
        {
            // One employee, stored by the employee window's own save (with
            // the rows the other windows list him by).
            ASSERT_TRUE(masters::procKaisyaDefSet());
            const db::Database db(company);
            db::Query bumon(db, QStringLiteral("SELECT MIN(SearchKey) FROM \"mBumon.DB\""));
            bumon.open();
            db::Query layout(db, QStringLiteral("SELECT MIN(SearchKey) FROM tMeisaiDesign WHERE Sikyukbn = 0"));
            layout.open();
            masters::TSyainEdit e = masters::funcSyainNew(db, KaisyaDef);
            // A password, which his mail address needs.
            e.password = QStringLiteral("pass");
            e.row.set(QStringLiteral("SyainCD"), masters::funcSyainCodePad(QStringLiteral("0001")))
                .set(QStringLiteral("SyainNM"), QStringLiteral("山田太郎"))
                .set(QStringLiteral("Bumon"), bumon.field(0).asInteger())
                .set(QStringLiteral("KyuyoMeisai"), layout.field(0).asInteger())
                .set(QStringLiteral("NenchoSyori"), 5);
            MsgScript script;
            ASSERT_EQ(masters::funcUpdateRecord(db, e, masters::funcSyainPeriodRead(db), QStringLiteral("社員情報設定")),
                      masters::SyainSave::Saved)
                << (script.count() ? script.shown().last().text.toStdString() : std::string());
        }
        {
            // A dependant, so that the family window has a row to type in.
            db::Table t(db::Database(company), QStringLiteral("tFamily.DB"));
            t.append();
            t[QStringLiteral("Syain")].setAsInteger(1);
            t[QStringLiteral("GroupKbn")].setAsInteger(1);
            t[QStringLiteral("RowID")].setAsInteger(1);
            t[QStringLiteral("Name")].setAsString(QStringLiteral("山田一郎"));
            t[QStringLiteral("Zokugara")].setAsString(QStringLiteral("長男"));
            t[QStringLiteral("BirthDay")].setAsDateTime(encodeDate(2010, 4, 1));
            t[QStringLiteral("FuyoKbn")].setAsInteger(1);
            t[QStringLiteral("SyogaiKbn")].setAsInteger(2);
            t.post();
        }
        {
            // A row in each master whose window shows one to type in: a
            // municipality, a bank, a post, a fixed-price group; stored by
            // their own routines.
            const db::Database db(company);
            MsgScript script;
            masters::TSichouRow town;
            town.code = QStringLiteral("131016");
            town.mei = QStringLiteral("千代田区");
            town.kana = QStringLiteral("ﾁﾖﾀﾞｸ");
            ASSERT_TRUE(masters::funcSichousonSave(db, town));
            masters::TKinyuuRow bank;
            bank.code = QStringLiteral("0001");
            bank.name = QStringLiteral("第一銀行");
            bank.kana = QStringLiteral("ﾀﾞｲｲﾁ");
            bank.ryaku = QStringLiteral("第一");
            ASSERT_TRUE(masters::funcKinyuuUpdate(db, bank, QStringLiteral("金融機関設定")));
            masters::TPostRow post;
            post.code = QStringLiteral("1");
            post.name = QStringLiteral("部長");
            ASSERT_TRUE(masters::procPostUpdate(db, post, QStringLiteral("役職設定")));
            QList<masters::TKoteiLine> lines{{0, QStringLiteral("一級"), masters::kKoteiColumns, {}}};
            lines[0].prices.fill(1000);
            ASSERT_TRUE(masters::procKoteiUpdate(db, QString(), true, QStringLiteral("基本給表"), lines,
                                                 QStringLiteral("固定単価設定")));
            // Days of paid leave he may take.
            db::Query leave(db, QStringLiteral("UPDATE \"tYukyu.DB\" SET ZenFuyo = 10, ZenZan = 10, KonFuyo = 10, YukyuZan = 20 "
                                               "WHERE Syain = 1"));
            leave.execSQL();
        }
        ASSERT_NO_FATAL_FAILURE(enrolForAttendance());
        PrnMenuFlag.fill(1);
        PrnGroupFlag.fill(1);
        OpMNAdmin = true;
        // The archiver, which the data save and restore load by name.
        QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/archiver.so"),
                    QFile::decodeName(qgetenv("WAGEDESK_LIBDIR")) + QStringLiteral("/archiver.so"));
        {
            // The company uses My Numbers, stored by the company's own save
            // (the record in memory is read again as windows close), and
            // the employee has one: the register opens its numbers after the
            // password.
            const db::Database db(company);
            masters::TKaisyaInput in = masters::funcKaisyaInputRead(db, KaisyaDef);
            in.myNumber.use = true;
            in.myNumber.number = kCorporate[0];
            in.myNumber.password = QStringLiteral("mn-pass");
            ASSERT_TRUE(masters::funcUpdateRecord(db, in));
            ASSERT_TRUE(masters::procKaisyaDefSet());
            QString number;
            for (int d = 0; d <= 9 && number.isEmpty(); ++d)
                if (funcKojinNoCheck(QStringLiteral("12345678901") + QString::number(d)))
                    number = QStringLiteral("12345678901") + QString::number(d);
            db::Query q(db::Database(company), QStringLiteral("UPDATE \"mSyain\" SET MNum = :N WHERE SearchKey = 1"));
            q.bind(QStringLiteral("N"), funcSeal(number));
            q.execSQL();
        }
    }

    void TearDown() override { clearRegistry(); }

    // The attendance year from the company's first month, a work pattern, a
    // calendar with the days of that month, and the employee on it: the
    // time card, the reports and the calendar then show rows to type in.
    void enrolForAttendance()
    {
        const db::Database db(company);
        const auto exec = [&db](const QString& sql, const QVariantMap& params = {}) {
            db::Query q(db, sql);
            for (auto it = params.begin(); it != params.end(); ++it)
                q.bind(it.key(), it.value());
            q.execSQL();
        };
        // The year's first month closes on January 20; the month open is the
        // company's first, from the 21st of the month before to its 20th.
        const int year = KaisyaDef.SyoriNen, month = std::max(KaisyaDef.KyuyoKaisiMM, 1);
        const TDateTime first = encodeDate(year, 1, 20);
        exec(QStringLiteral("UPDATE tSGCont SET SyoriYY = :Y, FirstSimebi = :S, FirstSikyuu = :P, SimebiDD = 20"),
             {{QStringLiteral("Y"), year}, {QStringLiteral("S"), toIsoDateTime(first)}, {QStringLiteral("P"), toIsoDateTime(first + 5)}});
        const QDate closing(year, month, 20);
        const TDateTime from = fromQDate(closing.addMonths(-1).addDays(1)), to = fromQDate(closing);
        // On the payslip layout the employee has.
        db::Query layout(db, QStringLiteral("SELECT MIN(SearchKey) FROM tMeisaiDesign WHERE Sikyukbn = 0"));
        layout.open();
        const QVariantMap design{{QStringLiteral("D"), layout.field(0).asInteger()}};
        exec(QStringLiteral("INSERT OR REPLACE INTO mKinmu (Searchkey, KinmuNM, MDesign, Syubetsu, Higawari, Tyokkou, Tyokki, "
                            "TiSouKbn, KyukeiStart1, KyukeiEnd1) VALUES (1, '日勤', :D, 0, 5, 9, 18, 1, 12, 13)"),
             design);
        exec(QStringLiteral("INSERT OR REPLACE INTO mCalend (Searchkey, CalenderNM, MDesign, KinmuSetKbn, KinmuCnt, Kinmu1) "
                            "VALUES (1, '本社', :D, 0, 1, 1)"),
             design);
        for (TDateTime d = from; d <= to; d += 1)
            exec(QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Youbi, Kyuujitu, Kinmu) VALUES (1, :G, :H, :W, :K, 1)"),
                 {{QStringLiteral("G"), year * 100 + month},
                  {QStringLiteral("H"), attendance::funcDateToYMD(d)},
                  {QStringLiteral("W"), attendance::funcYoubi(d)},
                  {QStringLiteral("K"), attendance::funcYoubi(d) == 1 ? 2 : 0}});
        exec(QStringLiteral("INSERT OR REPLACE INTO mSGSyain (SearchKey, Calender) VALUES (1, 1)"));
    }

    // Sweeps each window that comes up while run runs: a modal one while it
    // is shown, a work window after.
    void sweepWhile(const std::function<void()>& run, const QString& workWindow, const QString& command)
    {
        const Target target = GetParam();
        const Tables tables({company + QStringLiteral("/tables.sqlite3"), inst.drive.product() + QStringLiteral("/DB/tables.sqlite3")});
        QStringList faults, windows;
        int puts = 0, stored = 0;
        std::set<QWidget*> swept;
        bool busy = false;
        MsgScript script;
        const auto sweep = [&](QWidget* w, std::function<QWidget*()> reopen) {
            const QString name = QString::fromLatin1(w->metaObject()->className());
            const Plan* plan = planOf(w);
            Sweep s(w, script, tables);
            s.reopen = std::move(reopen);
            s.part = target.part;
            s.parts = target.parts;
            s.run();
            faults << s.faults;
            puts += s.puts;
            stored += s.stored;
            windows << QStringLiteral("%1 (%2 fields, %3 values, %4 stored)").arg(name).arg(s.fields).arg(s.puts).arg(s.stored);
            // A window whose fields all fell to other parts is swept there.
            if (s.puts == 0 && (s.offered == 0 || s.parts == 1) && !(plan && plan->noField) &&
                !name.startsWith(QLatin1String("QFileDialog")))
                faults << name + QStringLiteral(" got no value, and is not listed as having no field: ") +
                              (s.window() ? Sweep::inputsOf(s.window()) : QString());
        };
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || opening)
                return;
            if (busy || swept.count(w)) {
                // A window one of the fields opened, or one swept already.
                test::closeUnexpected(w);
                return;
            }
            busy = true;
            swept.insert(w);
            sweep(w, {});
            busy = false;
            if (QApplication::activeModalWidget() == w)
                test::closeUnexpected(w);
        });
        watch.start(20);
        for (int i = 0; i < 20; ++i)
            script.cancel();
        run();
        QApplication::processEvents();
        if (QWidget* w = workWindow.isEmpty() ? nullptr : fmMain->childForm(workWindow)) {
            busy = true;
            sweep(w, [&] {
                run();
                QApplication::processEvents();
                return fmMain->childForm(workWindow);
            });
            busy = false;
        }
        watch.stop();
        if (windows.isEmpty() && !silentCommands().count(command))
            faults << QStringLiteral("no window came up, and the command is not listed as opening none");
        {
            for (int i = 0; i < 20; ++i)
                script.cancel();
            test::closeAllButMain();
        }
        RecordProperty("swept", windows.join(QStringLiteral(", ")).toStdString());
        RecordProperty("values", puts);
        RecordProperty("stored", stored);
        RecordProperty("faults", int(faults.size()));
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults in " << puts << " values put into "
                                      << windows.join(QStringLiteral(", ")).toStdString() << ":\n  "
                                      << faults.join(QStringLiteral("\n  ")).toStdString();
    }

    test::Installation inst;
    QString company;
};

TEST_P(TypedValues, EveryFieldStoresAValueAsItsKindReadsItOrRefusesIt)
{
    const Target t = GetParam();
    const QString command = t.kind == Target::Menu ? t.name : QString();
    switch (t.kind) {
    case Target::Menu:
        sweepWhile([&] { fmMain->procMenuCommand(t.code); }, t.window, command);
        break;
    case Target::Master:
        sweepWhile([&] { fmMain->runMaster(t.name); }, t.window, command);
        break;
    case Target::Print:
        // A month and a round in process, so that no entry stays silent for
        // want of one.
        KaisyaDef.KyuyoSyoriMM = 4;
        KaisyaDef.SyoyoSyoriKai = 1;
        sweepWhile([&] { fmMain->runPrintEntry(t.name); }, QString(), command);
        break;
    case Target::Routine: {
        // The month or round the entry list works on, started as its dialog
        // starts it, on the pay dates of the company's year.
        ASSERT_TRUE(masters::procKaisyaDefSet());
        for (int m = 1; m <= 12; ++m) {
            setKyuyoSikyu(KaisyaDef, m, encodeDate(KaisyaDef.SyoriNen, m, 25));
            setKyuyoSimebi(KaisyaDef, m, encodeDate(KaisyaDef.SyoriNen, m, 20));
            setSyahoMM(KaisyaDef, m, m);
        }
        const bool bonus = t.name.startsWith(QLatin1String("procSyoyo"));
        if (bonus) {
            // The first round, on a day before the months in process.
            const TDateTime paid = encodeDate(KaisyaDef.SyoriNen, 1, 10);
            setSyoyoSikyu(KaisyaDef, 1, paid);
            KaisyaDef.SyoyoKaisuu = 1;
            db::Query q(db::Database(company), QStringLiteral("UPDATE \"mSimeSikyu.db\" SET SyoyoSikyu01 = :D, SyoyoMei01 = '冬季賞与'"));
            q.bind(QStringLiteral("D"), toIsoDateTime(paid));
            q.execSQL();
        }
        {
            MsgScript yes;
            for (int i = 0; i < 10; ++i)
                yes.ok();
            const processing::TRunOutcome run = bonus ? processing::funcSyoyoSyoriRun(QStringLiteral("賞与処理設定"))
                                                      : processing::funcKyuyoSyoriRun(QStringLiteral("給与処理設定"));
            ASSERT_EQ(run.result, processing::RunResult::Committed)
                << (yes.count() ? yes.shown().last().text.toStdString() : std::string());
        }
        const Routine open = registeredRoutine(t.name);
        ASSERT_TRUE(open) << t.name.toStdString();
        sweepWhile([&] { open({1}); }, QString(), command);
        break;
    }
    }
}

void PrintTo(const Target& t, std::ostream* os)
{
    *os << targetName(t);
}

INSTANTIATE_TEST_SUITE_P(Windows, TypedValues, ::testing::ValuesIn(targets()),
                         [](const ::testing::TestParamInfo<Target>& info) { return targetName(info.param); });

}  // namespace
