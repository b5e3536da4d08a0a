#include "socialins/SyahoFields.h"

#include "schema/CompanySchema.h"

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

db::Field syahoField(db::Dataset& rows, std::string_view name)
{
    const Layout& l = layout();
    const auto it = l.index.find(name);
    if (it != l.index.end() && rows.fieldCount() == l.count
        && rows.fieldDef(it->second).name == QLatin1String(name.data(), qsizetype(name.size())))
        return rows.field(it->second);
    return rows.field(QString::fromLatin1(name.data(), qsizetype(name.size())));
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
