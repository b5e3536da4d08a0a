#include "socialins/SyahoFields.h"

#include "schema/CompanySchema.h"

#include <array>
#include <string>
#include <unordered_map>

namespace wd::socialins {

namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Layout {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> index;
    int count = 0;
};

const Layout& layout()
{
    static const Layout l = [] {
        Layout l;
        const db::TableDef& def = schema::tableDef(QStringLiteral("tSyaho"));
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
    static std::array<Checked, 4> checked;
    static size_t replaced = 0;
    const int n = rows.fieldCount();
    if (n != l.count || n == 0)
        return false;
    const db::FieldDef& first = rows.fieldDef(0);
    const db::FieldDef& last = rows.fieldDef(n - 1);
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
    if (catalogueIndex >= 0 && catalogueOrder(rows, layout()))
        return rows.field(catalogueIndex);
    return rows.field(QString::fromLatin1(name.data(), qsizetype(name.size())));
}

db::Field syahoField(db::Dataset& rows, std::string_view name)
{
    return syahoField(rows, syahoIndex(name), name);
}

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

void setIfChanged(const db::Field& f, Currency value)
{
    if (f.isNull() || currencyOf(f) != value)
        f.setAsCurrency(value.toDouble());
}

void setIfChanged(const db::Field& f, const QString& value)
{
    if (f.asString() != value)
        f.setAsString(value);
}

Currency currencyOf(const db::Field& f)
{
    return Currency::fromDouble(f.asCurrency());
}

}  // namespace wd::socialins
