/*
 * Turns short descriptions into the field and index lists of a table layout. Layouts nest repeat
 * inside join, and the order of the arguments becomes the column order. Nothing checks for
 * duplicate names.
 */
#include "schema/LayoutBuilder.h"

#include <stdexcept>

namespace wd::schema::build {

namespace {

QString numbered(const QString& pattern, int n)
{
    const int at = pattern.indexOf(QLatin1Char('#'));
    if (at < 0)
        throw std::logic_error("numbered field without '#': " + pattern.toStdString());
    // The run's length is a minimum width: 5 gives 05 for "##", while 12 for "#" still gives 12.
    // Only the first run is replaced.
    int width = 0;
    while (at + width < pattern.size() && pattern.at(at + width) == QLatin1Char('#'))
        ++width;
    return pattern.left(at) + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'))
           + pattern.mid(at + width);
}

}  // namespace

std::vector<FieldDef> repeat(int first, int last, std::initializer_list<FieldDef> group)
{
    std::vector<FieldDef> out;
    // last must not be below first - 1, as a negative count would become a huge size.
    out.reserve(size_t(last - first + 1) * group.size());
    for (int n = first; n <= last; ++n)
        for (FieldDef f : group) {
            // f is a copy, so the pattern keeps its '#' for the next n.
            f.name = numbered(f.name, n);
            out.push_back(std::move(f));
        }
    return out;
}

std::vector<FieldDef> join(std::initializer_list<std::vector<FieldDef>> parts)
{
    std::vector<FieldDef> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

FieldDef required(FieldDef field)
{
    field.required = true;
    return field;
}

IndexDef primaryIndex(const QStringList& fields, const QString& name)
{
    return {name, fields, db::IndexKind::Primary};
}

IndexDef uniqueIndex(const QString& name, const QStringList& fields)
{
    return {name, fields, db::IndexKind::Unique};
}

IndexDef caseInsensitiveIndex(const QString& name, const QStringList& fields)
{
    return {name, fields, db::IndexKind::CaseInsensitive};
}

}  // namespace wd::schema::build
