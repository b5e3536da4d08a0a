// The department tree of a company (mBumon): up to four levels, each row
// holding its whole path (the codes and names of its ancestors from the
// top, then its own) so that reports can order and filter by the codes.
// The row with key 0 ("zzzz") comes with the company; it can be edited but
// never deleted. In head-office/branch operation a department also carries
// the mail settings of a branch or of the head office.
#pragma once

#include "foundation/core/FieldRules.h"

#include "masters/OrgMasters.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace wd::masters {

constexpr int kBumonLevels = 4;

struct TBumonRow {
    int key = -1;   // -1 until the row's first save
    int level = 0;  // 0 (top) to 3
    std::array<QString, kBumonLevels> codes;  // stored form; [level] is the row's own
    std::array<QString, kBumonLevels> names;
    bool kaiFlg = false;  // has a child
    QString tel, postCode, address1, address2, tanto;
    QString mailAddress1;  // the branch's
    bool mailKbn1 = false;
    bool honsyaKbn = false;
    bool syoninKbn = false;
    QString mailAddress2;  // the head office's
    bool mailKbn2 = false;
    std::array<bool, kBumonLevels> sousinFlg{}, jusinFlg{};

    QString code() const { return codes[size_t(level)]; }
    QString name() const { return names[size_t(level)]; }
    // The tree's text: the stored code, ":" and the name.
    QString nodeText() const { return code() + QLatin1Char(':') + name(); }
};

// The rules of the department window's fields, by column (the codes and
// names of every level by their first column, BumonCD1 and BumonNM1).
const FieldRules& funcBumonRules();

// Every department in tree order: each precedes its descendants, siblings
// in code order. Raises the table layer's error.
QList<TBumonRow> funcBumonRows(const db::Database& company);
// One department; false when there is none. Raises the table layer's error.
bool funcBumonRead(const db::Database& company, int key, TBumonRow& row);

// The key of the parent of rows[index] in a tree-ordered list (the last row
// above it one level up), -1 for a top-level row.
int funcBumonParentKey(const QList<TBumonRow>& rows, int index);

// The key check of a save: 1 when the row may be stored, -1 after a
// warning or a reported error. row.codes[row.level] holds the code as
// typed; parentKey names the parent's row (-1 at the top), whose codes are
// the path the code must be unique under.
int funcBumonKeyCheck(const db::Database& company, const TBumonRow& row, int parentKey, const QString& caption);

// Stores the row in one transaction. A new row (key -1) takes its key from
// the counter "BUMON" and its path from the parent's row, and marks the
// parent as having a child; in head-office/branch operation it may inherit
// the nearest mailing ancestor's send mark. An edited row carries its code
// and name into every descendant. False, with nothing stored, after a
// reported error.
bool funcBumonUpdate(const db::Database& company, TBumonRow& row, int parentKey, bool honsiten,
                     const QString& caption);

// False once the exchange with the host has begun (a mailing branch has a
// send or receive mark); true otherwise and after a reported error.
bool funcSoujuCheck(const db::Database& company, const QString& caption);

// Whether a department other than key is the head office. A database error
// is reported and counts as taken.
bool funcHonsyaTaken(const db::Database& company, int key, const QString& caption);

// The delete command: refused for a department with children or
// employees, then the question, then the row deleted in one transaction
// (the parent loses its child mark with its last child).
TDeleteResult funcBumonDelete(const db::Database& company, int key, const QString& caption);

// The postal code look-up of a department: when the typed code differs
// from the stored one, the towns of the code in the installed dictionary
// (alias KeltonKubun); one town is taken at once, among several choose
// gives the chosen town's SearchKey (0 for none) for the seven-digit key.
// A town taken sets the postal code as "NNN-NNNN" and the address split at
// byte 40 into the two address lines. True when the row was changed.
// Raises the table layer's error.
bool funcBumonYubinSet(const db::Database& kubun, const QString& typed,
                       const std::function<int(const QString& key)>& choose, TBumonRow& row);

}  // namespace wd::masters
