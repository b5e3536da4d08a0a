// The sheets of the payment records other than the fee records, as the
// forms print them: each quarter of each landscape page holds one sheet,
// its values named by the form's cells ("Simei", "RNum1", "Shiharai2"),
// worked out from the records and their detail rows. What the four kinds
// share lives here: the packing of the sheets, the recipient, broker and
// payer blocks, the number cells and the remarks.
#pragma once

#include "foundation/core/uGengo.h"
#include "statutory/uCHSText.h"
#include "statutory/uCHfunc.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace wd::db {
class Database;
class Query;
}  // namespace wd::db

namespace wd::statutory {

// One sheet; key 0 is a blank form.
struct TChoSheet {
    int key = 0;
    bool recipientCopy = false;  // the retirement slip's last copy: no number, grey rows
    QHash<QString, QString> values;
    QString value(const QString& cell) const { return values.value(cell); }
};
using TChoSheetPage = std::array<TChoSheet, 4>;

struct TChoSheets {
    std::vector<TChoSheetPage> pages;
    // Records whose detail rows do not match their sheets: more rows than
    // the sheets hold, or fewer than the count says.
    QStringList unmatched;
    // A number of that kind stands on some sheet.
    bool payerPrinted = false, recipientPrinted = false, brokerPrinted = false;
};

// What a print is asked for: the records (all, or those of keys), which
// numbers print, how a stored number is read, the era table of the dates.
struct TChoRequest {
    bool all = true;
    QList<int> keys;
    bool payerNumber = false, recipientNumber = false, brokerNumber = false;
    TNumberReader reader;
    const TEraTable* eras = nullptr;
};

// A number in cells prefix1..prefixN from the right: the last character in
// the last cell, at most N characters.
void procChoNumberCells(QHash<QString, QString>& values, const QString& prefix, const QString& number, int cells);
// The stored number read and placed, the plain text wiped after; true when
// a digit was placed.
bool procChoStoredNumber(QHash<QString, QString>& values, const QString& prefix, const QString& stored, int cells,
                         const TNumberReader& reader);
// The payer block from the company record: postal code, address lines,
// name ("PayNameLong" above 30 bytes when longNames), telephone; with
// withCodes the reference codes; with number the company's number in
// PNum1..13. True when a digit of the number was placed.
bool procChoPayer(QHash<QString, QString>& values, bool longNames, bool withCodes, bool number);
// The recipient's block of a record query (postal code, address lines,
// name, "SimeiLong" above 30 bytes) with his number in RNum1..13 when asked;
// the broker's block (address, name, the date fixed, a fee above 0) with his
// number in ANum1..13. True when a digit of the number was placed.
bool procChoRecipient(db::Query& q, QHash<QString, QString>& values, const TChoRequest& request);
bool procChoBroker(db::Query& q, QHash<QString, QString>& values, const TChoRequest& request);
// A two-line cell: name + "a" the first line of at most width bytes, name +
// "b" the rest.
void procChoTwoLines(QHash<QString, QString>& values, const QString& name, const QString& text, int width);
// The remarks in Tekiyou1..3, lines of at most width bytes.
void procChoRemarks(QHash<QString, QString>& values, const QString& text, int width);
// "#,##0" of an amount taken to the whole yen.
QString funcChoYen(double amount);

// The records of a kind with detail rows: the record query's columns, its
// detail rows (key, row number order), rowsPerSheet a sheet. head fills
// the record's values once (every sheet of the record repeats them), row
// the values of a detail row under names with "#" for the row's place on
// its sheet. Raises the table layer's error.
struct TChoKind {
    QString recordTable, detailTable;
    int rowsPerSheet = 1;
    std::function<void(db::Query& record, TChoSheet& sheet)> head;
    std::function<void(db::Query& detail, QHash<QString, QString>& values)> row;
};
TChoSheets funcChoSheets(const db::Database& company, const TChoKind& kind, const TChoRequest& request);

// Which kinds of number stand on the sheets (the flags of out).
void procChoPrintedFlags(TChoSheets& out);

// The keys bound as a list, or no condition for all records.
QString funcChoKeyCondition(const TChoRequest& request, const QString& column);
void procChoBindKeys(db::Query& q, const TChoRequest& request);

}  // namespace wd::statutory
