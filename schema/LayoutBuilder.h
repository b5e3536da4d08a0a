// Small helpers that keep the long table layouts close to the way they are
// read: runs of numbered fields and repeated groups are generated, never
// typed out, so a layout of two hundred fields stays a page long.
#pragma once

#include "platform/db/TableDef.h"

#include <initializer_list>
#include <vector>

namespace wd::schema::build {

using db::FieldDef;
using db::IndexDef;

// The group of fields for n = first, then n = first + 1, ... up to last, each
// time in the order given. A run of '#' in a name stands for n, zero-padded
// to as many digits as there are '#' ("KyuyoSikyu##" gives KyuyoSikyu01).
// A single-field group is a plain numbered range.
std::vector<FieldDef> repeat(int first, int last, std::initializer_list<FieldDef> group);

// The parts one after another, as one record.
std::vector<FieldDef> join(std::initializer_list<std::vector<FieldDef>> parts);

FieldDef required(FieldDef field);

IndexDef primaryIndex(const QStringList& fields, const QString& name = QStringLiteral("PrimaryIndex"));
IndexDef uniqueIndex(const QString& name, const QStringList& fields);
IndexDef caseInsensitiveIndex(const QString& name, const QStringList& fields);

}  // namespace wd::schema::build
