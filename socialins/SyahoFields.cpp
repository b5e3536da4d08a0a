/*
 * Finds the fields of a tSyaho row by their position in the catalogue's layout and carries rows
 * between a dataset and SyahoRow, the copy held in memory. syahoIndex turns a name into a position
 * once; catalogueOrder then tells whether a dataset can be addressed by that position or has to be
 * asked by name. A SyahoRow is filled by read or hold, changed through set, which marks only real
 * differences, and put back by write into a dataset that is already in edit or insert.
 */
#include "socialins/SyahoFields.h"

#include "schema/CompanySchema.h"

#include "platform/db/Table.h"


#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace wd::socialins {

namespace {

// Together with std::equal_to<> this lets find take a string_view as it is, without building a
// std::string for each look-up.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// index gives, for a name, its position in fields; both come from the same definition, so a
// position from one is valid in the other and lies below count.
struct Layout {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> index;
    std::vector<db::FieldDef> fields;
    int count = 0;
};

const Layout& layout()
{
    static const Layout l = [] {
        Layout l;
        const db::TableDef& def = schema::tableDef(QStringLiteral("tSyaho"));
        l.fields = def.fields;
        l.count = int(def.fields.size());
        for (int i = 0; i < l.count; ++i)
            l.index.emplace(def.fields[size_t(i)].name.toStdString(), i);
        return l;
    }();
    return l;
}

}  // namespace

namespace {

// Whether a dataset has the catalogue's fields in the catalogue's order,
// the names compared once per dataset and definition: a step reads and
// writes some hundred fields of a row per employee.
bool catalogueOrder(db::Dataset& rows, const Layout& l)
{
    // A step works on the table and its working copies by turns: each
    // keeps its own answer.
    struct Checked {
        const db::Dataset* rows = nullptr;
        const db::FieldDef* first = nullptr;
        QString firstName, lastName;
        bool same = false;
    };
    // Four answers are kept and replaced in turn, so the fifth dataset checked takes the place of
    // the first.
    static std::array<Checked, 4> checked;
    static size_t replaced = 0;
    const int n = rows.fieldCount();
    if (n != l.count || n == 0)
        return false;
    const db::FieldDef& first = rows.fieldDef(0);
    const db::FieldDef& last = rows.fieldDef(n - 1);
    // The address of a dataset may come back for another one, so the first field definition and
    // the outer names have to agree as well before a kept answer counts.
    for (const Checked& c : checked)
        if (c.rows == &rows && c.first == &first && c.firstName == first.name && c.lastName == last.name)
            return c.same;
    const db::TableDef& def = schema::tableDef(QStringLiteral("tSyaho"));
    bool same = true;
    for (int i = 0; i < n && same; ++i)
        same = rows.fieldDef(i).name == def.fields[size_t(i)].name;
    checked[replaced++ % checked.size()] = {&rows, &first, first.name, last.name, same};
    return same;
}

}  // namespace

int syahoIndex(std::string_view name)
{
    const Layout& l = layout();
    const auto it = l.index.find(name);
    return it == l.index.end() ? -1 : it->second;
}

db::Field syahoField(db::Dataset& rows, int catalogueIndex, std::string_view name)
{
    // A position of -1, or a dataset in another order, goes by name, where the layer raises its
    // own error for a field it lacks.
    if (catalogueIndex >= 0 && catalogueOrder(rows, layout()))
        return rows.field(catalogueIndex);
    return rows.field(QString::fromLatin1(name.data(), qsizetype(name.size())));
}

db::Field syahoField(db::Dataset& rows, std::string_view name)
{
    return syahoField(rows, syahoIndex(name), name);
}

// NULL reads as 0, so the value alone would not tell them apart: setting 0 over NULL has to be
// written.
void setIfChanged(const db::Field& f, int value)
{
    if (f.isNull() || f.asInteger() != value)
        f.setAsInteger(value);
}

void setIfChanged(const db::Field& f, bool value)
{
    if (f.isNull() || f.asBoolean() != value)
        f.setAsBoolean(value);
}

void setIfChanged(const db::Field& f, double value)
{
    if (f.isNull() || f.asFloat() != value)
        f.setAsFloat(value);
}

// Compared as Currency, so a stored number that gives the same amount is left alone.
void setIfChanged(const db::Field& f, Currency value)
{
    if (f.isNull() || currencyOf(f) != value)
        f.setAsCurrency(value.toDouble());
}

// Without a test for NULL: an empty text set over NULL compares equal and writes nothing.
void setIfChanged(const db::Field& f, const QString& value)
{
    if (f.asString() != value)
        f.setAsString(value);
}

Currency currencyOf(const db::Field& f)
{
    return Currency::fromDouble(f.asCurrency());
}

// ---------------------------------------------------------------- row in memory

namespace {

bool isWhole(db::FieldType t)
{
    return t == db::FieldType::Integer || t == db::FieldType::Smallint || t == db::FieldType::AutoInc;
}

// The dataset's field of a catalogue field: by place where the dataset has
// the catalogue's layout, else by name (invalid when it lacks the field).
db::Field datasetField(db::Dataset& rows, int col, bool sameOrder)
{
    if (sameOrder)
        return rows.field(col);
    return rows.findField(layout().fields[size_t(col)].name);
}

}  // namespace

double syahoNumber(const db::Field& f, int catalogueIndex, bool& null)
{
    // A field reads as 0 or false when NULL: only such a value is asked
    // whether it is NULL.
    const db::FieldType type = layout().fields[size_t(catalogueIndex)].type;
    const double num = type == db::FieldType::Boolean ? (f.asBoolean() ? 1 : 0)
                       : isWhole(type)                ? double(f.asLargeInt())
                                                      : f.asFloat();
    null = num == 0 && f.isNull();
    return num;
}

// Each field starts known and NULL. In a new row even a 0 or false that is set therefore counts as
// a change and reaches the table.
SyahoRow::SyahoRow() : values_(size_t(layout().count)) {}

void SyahoRow::read(db::Dataset& rows)
{
    const Layout& l = layout();
    const bool sameOrder = catalogueOrder(rows, l);
    texts_.clear();
    // The numbers come back by position, so the quick way is open only to a db::Table in the
    // catalogue's order.
    auto* table = sameOrder ? dynamic_cast<db::Table*>(&rows) : nullptr;
    if (!table) {
        for (int col = 0; col < l.count; ++col)
            readField(rows, col, sameOrder);
        return;
    }
    // A row of the table is read whole in one pass over its numbers; a
    // field stored otherwise than its read expects, and every text, is
    // read through the field, as readField does.
    thread_local std::vector<db::StoredNumber> numbers;
    table->readNumbers(numbers);
    for (int col = 0; col < l.count; ++col) {
        const db::StoredNumber& n = numbers[size_t(col)];
        Value& v = values_[size_t(col)];
        const db::FieldType type = l.fields[size_t(col)].type;
        bool plain = false;
        if (n.kind == db::StoredNumber::Null) {
            plain = type != db::FieldType::String && type != db::FieldType::Memo;
            if (plain)
                v = Value();
        } else if (type == db::FieldType::Boolean || isWhole(type)) {
            // A flag or whole-number column is taken directly only when it was stored as an
            // integer; a real number in it goes through readField.
            plain = n.kind == db::StoredNumber::Integer;
            if (plain)
                v = {type == db::FieldType::Boolean ? (n.i != 0 ? 1.0 : 0.0) : double(n.i), false, false, true};
        } else if (type != db::FieldType::String && type != db::FieldType::Memo) {
            plain = n.kind != db::StoredNumber::Other;
            if (plain)
                v = {n.kind == db::StoredNumber::Real ? n.d : double(n.i), false, false, true};
        }
        if (!plain)
            readField(rows, col, true);
    }
}

void SyahoRow::read(db::Dataset& rows, const std::vector<int>& only)
{
    const Layout& l = layout();
    const bool sameOrder = catalogueOrder(rows, l);
    texts_.clear();
    // Unlisted fields lose any earlier value, so that an old one can't be taken for current; a set
    // on them counts as a change.
    for (Value& v : values_)
        v = Value{0, false, false, false};
    for (const int col : only)
        readField(rows, col, sameOrder);
}

void SyahoRow::hold(const std::vector<int>& only, const std::vector<double>& values, const std::vector<char>& nulls)
{
    texts_.clear();
    for (Value& v : values_)
        v = Value{0, false, false, false};
    // The three vectors run in step: entry i of values and nulls belongs to the column only[i].
    for (size_t i = 0; i < only.size(); ++i)
        values_[size_t(only[i])] = Value{values[i], nulls[i] != 0, false, true};
}

// Adds a text to texts_ without looking for an earlier one, so read clears texts_ first. A field
// the dataset lacks stays NULL and is noticed only when write has a change for it.
void SyahoRow::readField(db::Dataset& rows, int col, bool sameOrder)
{
    const Layout& l = layout();
    Value& v = values_[size_t(col)];
    v = Value();
    const db::Field f = datasetField(rows, col, sameOrder);
    if (!f.isValid())
        return;
    const db::FieldType type = l.fields[size_t(col)].type;
    if (type == db::FieldType::String || type == db::FieldType::Memo) {
        if (QString t = f.asString(); !t.isEmpty())
            texts_.emplace_back(col, std::move(t));
        v.null = f.isNull();
        return;
    }
    bool null = false;
    v.num = syahoNumber(f, col, null);
    v.null = null;
}

const SyahoRow::Value& SyahoRow::known(int col) const
{
    const Value& v = values_[size_t(col)];
    if (!v.known)
        throw std::logic_error("a field of a revision row read in part was read");
    return v;
}

void SyahoRow::write(db::Dataset& rows)
{
    const Layout& l = layout();
    const bool sameOrder = catalogueOrder(rows, l);
    for (int col = 0; col < l.count; ++col) {
        Value& v = values_[size_t(col)];
        if (!v.changed)
            continue;
        db::Field f = datasetField(rows, col, sameOrder);
        if (!f.isValid())
            f = rows.field(l.fields[size_t(col)].name);  // raises the layer's error
        const db::FieldType type = l.fields[size_t(col)].type;
        if (type == db::FieldType::String || type == db::FieldType::Memo)
            f.setAsString(text(col));
        else if (type == db::FieldType::Boolean)
            f.setAsBoolean(v.num != 0);
        else if (isWhole(type))
            f.setAsInteger(qint64(v.num));
        else
            f.setAsFloat(v.num);
        v.changed = false;
    }
}

bool SyahoRow::changed() const
{
    for (const Value& v : values_)
        if (v.changed)
            return true;
    return false;
}

// Rounds to the nearest whole number, where a plain cast would cut 2.9 to 2.
int SyahoRow::integer(int col) const
{
    return int(std::nearbyint(known(col).num));
}

Currency SyahoRow::currency(int col) const
{
    return Currency::fromDouble(known(col).num);
}

QString SyahoRow::text(int col) const
{
    known(col);
    for (const auto& [at, t] : texts_)
        if (at == col)
            return t;
    return QString();
}

// The fourth member, known, takes its default true: a field that was not read can be read once it
// has been set.
void SyahoRow::change(int col, double num)
{
    values_[size_t(col)] = {num, false, true};
}

void SyahoRow::set(int col, int value)
{
    // differs comes first: it is true for an unknown field, for which integer would raise.
    if (differs(col) || integer(col) != value)
        change(col, value);
}

void SyahoRow::set(int col, bool value)
{
    if (differs(col) || boolean(col) != value)
        change(col, value ? 1 : 0);
}

void SyahoRow::set(int col, double value)
{
    if (differs(col) || real(col) != value)
        change(col, value);
}

void SyahoRow::set(int col, Currency value)
{
    if (differs(col) || currency(col) != value)
        change(col, value.toDouble());
}

void SyahoRow::set(int col, const QString& value)
{
    if (values_[size_t(col)].known && text(col) == value)
        return;
    // The entry of a column is overwritten where there is one, so texts_ holds at most one per
    // column and text can stop at the first.
    bool found = false;
    for (auto& [at, t] : texts_)
        if (at == col) {
            t = value;
            found = true;
        }
    if (!found)
        texts_.emplace_back(col, value);
    values_[size_t(col)] = {0, value.isEmpty(), true};
}

}  // namespace wd::socialins
