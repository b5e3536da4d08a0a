// The fee and remuneration payment record "報酬、料金、契約金及び賞金の支払調書":
// what each quarter of each landscape page shows, worked out from the
// records (tChoHou.DB) and their detail rows (tChoHouM.DB): the packing of
// the records' sheets (six detail rows a sheet, printed twice where the
// record asks), the recipient, the number cells, the rows and the remarks.
#pragma once

#include "statutory/uCHSText.h"
#include "statutory/uCHfunc.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::statutory {

constexpr int kChoHouRows = 6;
constexpr int kNumberCells = 13;

// A number in its thirteen cells from the right: a 12-digit number leaves
// the first cell empty; more than thirteen characters keep the last ones.
std::array<QString, kNumberCells> funcNumberCells(const QString& number);

struct TChoHouRow {
    QString Kubun, Saimoku, ShiharaiUchi, Shiharai, GensenUchi, Gensen;
};

// One quarter; key 0 is a blank form.
struct TChoHouQuarter {
    int key = 0;
    QString Yubin, JyusyoA, JyusyoB, Simei;
    bool longName = false;  // 31 bytes or more: the smaller face
    std::array<QString, kNumberCells> number;
    std::array<TChoHouRow, kChoHouRows> rows;
    QStringList tekiyou;  // at most three lines of 90 bytes
};

struct TChoHouPrint {
    std::vector<std::array<TChoHouQuarter, 4>> pages;
    // Records whose detail rows do not match their sheets: more rows than
    // the sheets hold, or fewer than the count says.
    QStringList unmatched;
    // Some quarter shows a recipient's number.
    bool anyNumber = false;
};

// The pages of the records (all when keys is empty). Numbers are read only
// when withNumbers; every deciphered text is cleared once placed. Raises
// the table layer's error.
TChoHouPrint funcChoHouPrint(const db::Database& company, const QList<int>& keys, bool all, bool withNumbers,
                             const TNumberReader& reader);

// "#,##0" of an amount taken to the whole yen, a minus sign before a
// negative one.
QString funcChoAmount(double amount);

}  // namespace wd::statutory
