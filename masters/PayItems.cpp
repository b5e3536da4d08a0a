#include "masters/PayItems.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace wd::masters {

int groupLimit(int group)
{
    switch (group) {
    case kAttendance: return 80;
    case kPayment: return 120;
    case kDeduction: return 80;
    case kTotals: return 20;
    }
    return 0;
}

bool isReservedPlace(int group, int sortKey)
{
    if (group == kAttendance)
        return sortKey >= 81 && sortKey <= 84;
    if (group == kPayment)
        return sortKey >= 121 && sortKey <= 124;
    return false;
}

bool isHiddenRow(int payKind, int group, int sortKey)
{
    return payKind == kSalary && isReservedPlace(group, sortKey);
}

QString itemSignFor(int group, int key)
{
    static const char* const prefix[] = {"KINTAI", "SHIKYU", "KOUJO", "GOUKEI"};
    if (group < 0 || group > 3)
        return QString();
    return QString::fromLatin1(prefix[group]) + QStringLiteral("%1").arg(key, 4, 10, QLatin1Char('0'));
}

QString payKindCaption(int payKind)
{
    return payKind == kSalary ? QStringLiteral("給与") : QStringLiteral("賞与");
}

QString groupCaption(int group)
{
    switch (group) {
    case kAttendance: return QStringLiteral("勤怠");
    case kPayment: return QStringLiteral("支給");
    case kDeduction: return QStringLiteral("控除");
    case kTotals: return QStringLiteral("合計");
    }
    return QString();
}

QString attrCaption(int attr)
{
    static const char* const captions[] = {"固定", "変動", "現物固定", "現物変動",
                                           "計算", "未使用", "特別計算", "特別集計"};
    return attr >= 0 && attr <= 7 ? QString::fromUtf8(captions[attr]) : QString();
}

int ItemLink::position(int key) const
{
    if (key == 0)
        return 0;
    for (int p = 1; p <= 60; ++p)
        if (at(p) == key)
            return p;
    return 0;
}

int ItemLink::at(int position) const
{
    if (position >= 1 && position <= 20)
        return kintai[size_t(position)];
    if (position >= 21 && position <= 40)
        return sikyu[size_t(position - 20)];
    if (position >= 41 && position <= 60)
        return koujo[size_t(position - 40)];
    return 0;
}

namespace {

bool plays(const std::array<int, 21>& roles, int key, std::initializer_list<int> which)
{
    if (key == 0)
        return false;
    for (int n : which)
        if (n >= 1 && n <= 20 && roles[size_t(n)] == key)
            return true;
    return false;
}

// The natural attributes of the installed items 0-125 (the table the link
// positions also point into).
int installedAttribute(int key)
{
    struct Run {
        int from, to, attr;
    };
    static const Run runs[] = {
        {0, 0, 0},     {14, 14, 0},   {17, 19, 0},
        {1, 4, 1},     {6, 12, 1},    {66, 69, 1},   {71, 71, 1},   {79, 89, 1},   {100, 105, 1},
        {112, 113, 1}, {115, 120, 1},
        {15, 16, 4},   {20, 25, 4},   {72, 73, 4},   {75, 77, 4},   {90, 99, 4},   {121, 125, 4},
        {13, 13, 5},   {26, 26, 5},   {70, 70, 5},   {74, 74, 5},
        {5, 5, 6},     {27, 27, 6},   {29, 29, 6},   {32, 32, 6},   {35, 38, 6},   {41, 42, 6},
        {44, 47, 6},   {50, 50, 6},   {52, 53, 6},   {59, 60, 6},   {106, 111, 6}, {114, 114, 6},
        {28, 28, 7},   {30, 31, 7},   {33, 34, 7},   {39, 40, 7},   {43, 43, 7},   {48, 49, 7},
        {51, 51, 7},   {54, 58, 7},   {61, 65, 7},   {78, 78, 7},
    };
    for (const Run& r : runs)
        if (key >= r.from && key <= r.to)
            return r.attr;
    return -1;
}

}  // namespace

bool ItemLink::isKintai(int key, std::initializer_list<int> roles) const
{
    return plays(kintai, key, roles);
}

bool ItemLink::isSikyu(int key, std::initializer_list<int> roles) const
{
    return plays(sikyu, key, roles);
}

bool ItemLink::isKoujo(int key, std::initializer_list<int> roles) const
{
    return plays(koujo, key, roles);
}

ItemLink readItemLink(const db::Database& company)
{
    ItemLink link;
    db::Table t(company, QStringLiteral("tKmkLink.db"));
    if (!t.findKey({1})) {
        t.first();
        if (t.eof())
            return link;
    }
    for (int n = 1; n <= 20; ++n) {
        link.kintai[size_t(n)] = t.field(QStringLiteral("Kintai%1").arg(n)).asInteger();
        link.sikyu[size_t(n)] = t.field(QStringLiteral("Sikyu%1").arg(n)).asInteger();
        link.koujo[size_t(n)] = t.field(QStringLiteral("Koujo%1").arg(n)).asInteger();
    }
    return link;
}

int readCompanyKey(const db::Database& company)
{
    db::Table t(company, QStringLiteral("mKaisya.db"));
    t.first();
    return t.eof() ? 0 : t.field(QStringLiteral("SearchKey")).asInteger();
}

int naturalAttribute(int key, const ItemLink& link, int companyKey)
{
    const int p = link.position(key);
    if (p > 0) {
        int entry = -1;
        if (p <= 11)
            entry = p + 78;
        else if (p <= 20)
            entry = p + 100;
        else if (p <= 34)
            entry = p + 69;
        else if (p <= 39)
            entry = p + 86;
        else if (p >= 41 && p <= 48)
            entry = p + 63;
        return entry < 0 ? -1 : installedAttribute(entry);
    }
    if (key < 0 || key > 125)
        return -1;
    if ((key == 26 || key == 74) && companyKey != 1 && companyKey != 3)
        return Attr::Formula;
    return installedAttribute(key);
}

}  // namespace wd::masters
