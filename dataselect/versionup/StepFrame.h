// The frame every version-up step runs in: its label shown, the index
// repair first (the later steps but 1.15-26), then one transaction on the
// folder holding the step's work and the write of its data version, the
// commit, the closing rebuild for the steps that order it, and the report
// of what went wrong. And the means the steps change tables by: fields
// added, tables brought to their layout of the step's data version (see
// LayoutRecord.h), rebuilt through a copy under another name whose rows
// pass through their typed values.
#pragma once

#include "platform/db/Database.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace wd::versionup {

// A step that cannot go on for a reason of its own: the text is shown as an
// error box (commas start new lines) and the step yields False.
class StepError : public std::runtime_error {
public:
    explicit StepError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// A failure already told to the user (by a dialog or an engine routine):
// the step rolls back and yields False without a report of its own.
class ToldError : public std::runtime_error {
public:
    ToldError() : std::runtime_error("told") {}
};

struct StepDef {
    const char* label;      // "1.16-29"
    const char* routine;    // "funcTo11629cnv"
    int version = 0;        // the data version the step writes; 0 for none
    bool indexRepair = false;
    const char* nendoNo = nullptr;  // the year number written with the version
    bool closingRebuild = false;
    int layoutVersion = 0;  // the layouts the step's tables are brought to; version when 0
    int layouts() const { return layoutVersion ? layoutVersion : version; }
};

// What a step's work has at hand.
struct StepContext {
    QString dataPath;
    QString caption;
    const StepDef* blueprint = nullptr;
    db::Database db;
    bool writeVersion = true;  // the work may leave the version unwritten
};

// Runs one step in the frame. guard, when given, runs first: true makes
// the step yield True at once, before anything is repaired or opened.
bool runStep(const QString& dataPath, const QString& caption, const StepDef& blueprint,
             const std::function<void(StepContext&)>& work, const std::function<bool(StepContext&)>& guard = {});

// The data version the folder had when the version-up began (0 when it
// had none), which one early step reads. Set by the driver.
int startingDataVersion();
void setStartingDataVersion(int version);

// A step that could not put back what it changed outside its transaction
// marks the folder it works on as not to be kept.
void markStagedCopyDamaged();
bool stagedCopyDamaged();
void clearStagedCopyDamaged();

// ---------------------------------------------------------------- tables

// True when the table of the folder has the field (any case).
bool hasField(const db::Database& db, const QString& table, const QString& field);
db::FieldType fieldType(const db::Database& db, const QString& table, const QString& field);

enum class Conformed { Unchanged, Altered, Rebuilt };

// Brings a table to its layout at the step's data version (with any field
// the record does not know kept at the end). Fields added at the end are
// added in place; anything else rebuilds the table under another name,
// every field the old layout also has passing through its typed value
// (an empty number 0, an empty flag False, an empty date the zero date,
// an empty text empty), and renames it into place. values gives, by field
// name, the SQL expression over the old row of a field the step fills; a
// new field without one stays empty (a rebuilt number 0). A table missing
// from the folder is created empty. Carry::Typed gives the old rows their
// typed values also when the table is only altered, as a step that rebuilds
// the table through a copy would.
enum class Carry { AsStored, Typed };
Conformed conformTable(StepContext& ctx, const QString& table, const QMap<QString, QString>& values = {},
                       Carry carry = Carry::AsStored);

// The SQL expression that carries a field of an old row into a field of
// the new layout through its typed value (see conformTable).
QString typedValueExpr(const db::FieldDef& from, const db::FieldDef& to);
QString quotedName(const QString& name);

// The same to an explicit layout.
Conformed conformTable(StepContext& ctx, const db::TableDef& target, const QMap<QString, QString>& values = {},
                       Carry carry = Carry::AsStored);

// Creates a table in its layout at the step's data version, replacing a
// table of that name.
void createTableAt(StepContext& ctx, const QString& table);

// Refuses a unique index that the rows of the table would break: the
// error names the table, the index and the first repeated key.
void checkUniqueKeys(const db::Database& db, const QString& table, const db::IndexDef& index);

// Writes Version (and the year number) into the first row of mKaisya.
void writeDataVersion(const db::Database& db, int version, const char* nendoNo);

// ---------------------------------------------------------------- for tests

// Called at named points of the steps ("begin:funcTo11629cnv" before a
// step's transaction, "item:<name>" before an item is added,
// "work:funcTo11629cnv" after its
// work, "index:tKakutei.DB" before the repair of a table, "pack:<routine>"
// before a closing rebuild, "swap" before the driver puts the upgraded
// folder in place); true makes that point fail as a database error would.
using FaultHook = std::function<bool(const QString& point)>;
void setFaultHook(FaultHook hook);
void faultPoint(const QString& point);
// The same asked without raising: true where a test wants that point to fail.
bool faultAt(const QString& point);

}  // namespace wd::versionup
