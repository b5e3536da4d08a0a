// What the print dialog of the transfer lists offers: the company's
// source accounts and the employees' transfer rows of a kind, by the
// employment range and the chosen accounts, in one of six orders.
#pragma once

#include "platform/core/datetime.h"

#include <QList>
#include <QString>

namespace wd::payreports {

struct TFuriMotoLine {
    int key = 0;
    QString line;  // "<bank 10>:<branch 10> 普通 <number>"
};
// The source accounts by key. Raises db::DbError.
QList<TFuriMotoLine> funcFuriMotoLines();

struct TFuriSakiFilter {
    int mode = 0;              // 0 salary, 1 bonus, 2 year-end refund (salary rows)
    QList<int> accounts;       // chosen source accounts; empty: all
    int range = 0;             // 0 all with leavers, 1 without, 2 leavers only
    int sort = 0;              // 0-5
    bool nenchoOnly = false;   // only employees adjusted on their own
    TDateTime lastClosing = 0; // the previous year's last closing date
    // The year-end reference date, by which a leaver is adjusted on his
    // own whatever his master's method (funcNenchoHouhou).
    TDateTime nenchoKijunbi = 0;
};

struct TFuriSakiLine {
    int syain = 0;
    int rowID = 0;
    QString line;  // "<name 20> <code> <bank 10>:<branch 10> 普通 <number>"
};
// The transfer rows listed. In mode 2 an employee is listed once, with his
// first salary row paid by transfer. Raises db::DbError.
QList<TFuriSakiLine> funcFuriSakiLines(const TFuriSakiFilter& filter);

// The condition of the employment range on mSyain (alias S); the caller
// binds :TaiDay0 (the zero date), :TaiDay (the previous year's last
// closing date) and :Kind (the mode).
QString funcRangeCondition(int range, int mode);

// The ORDER BY terms of an order (0-5) over tSFuri F, mSyain S, the
// destination branch B and its bank K.
QString funcFuriSakiOrder(int sort);

// A text left-justified in a width of CP932 bytes, cut on a character
// boundary.
QString funcBytePad(const QString& text, int width);

}  // namespace wd::payreports
