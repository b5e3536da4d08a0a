// The company's own transfer accounts (tFuriGinkou.db): the accounts the
// salaries are paid from and the one the resident tax is paid from. The
// company window edits them in a grid whose bank column chooses among the
// bank-branch pairs of the bank master; the table is rewritten from the
// grid whenever the grid is left and on every company save.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace wd::db {
class Database;
}

namespace wd::masters {

// The bank-branch pairs of the bank master, ordered by bank code and branch
// code: the branch keys and their display texts, side by side. A short name
// may hold any character, so the two are never joined into one text.
struct TKinyuuList {
    std::vector<int> keys;  // the branch's SearchKey
    QStringList names;      // "%-10s：%-10s" of the bank's and the branch's short names
    std::vector<QString> bankRyaku;
    std::vector<QString> sitenRyaku;

    int indexOf(int branchKey) const;  // -1 when the branch is not listed
    int size() const { return int(keys.size()); }
};
// Raises the table layer's error.
TKinyuuList funcKinyuuListRead(const db::Database& company);

// One account as the grid holds it.
struct TFuriRow {
    int key = 0;  // Searchkey; 0 for a row not stored yet
    QString kouzaMei;
    QString kouzaMeiKana;
    int kikanNo = 0;  // the branch key; 0 for none
    int yokinKind = 0;      // 0 普通預金, 1 当座預金
    QString kouzaCode;
    int furikomiKubun = 0;  // 0 電信扱い, 1 文書扱い
    QString address1;
    QString address2;
};

// The stored accounts in key order. Raises the table layer's error.
std::vector<TFuriRow> funcFuriGinkouRead(const db::Database& company);

// Appends one table row per grid row, into a table the caller emptied,
// inside the caller's transaction. A row without a key draws one from the
// counter "FURIBK" and takes it; a draw that fails raises ReportedError
// (after a message), so that the caller rolls back and keeps the edit.
void procFuriGinkouWrite(const db::Database& company, std::vector<TFuriRow>& rows);

// Rewrites the table from the grid in one transaction of its own (leaving
// the grid). The rows take their new keys only when it is committed. False
// after a reported error (caption, "pgridFurikomiExit").
bool funcFuriGinkouStore(const db::Database& company, std::vector<TFuriRow>& rows, const QString& caption);

// The choice "住民税徴収用口座": one item per stored account in key order
// with its key, and the item of the resident-tax account (the first when
// that account is gone, -1 with no account).
struct TKouzaList {
    std::vector<int> keys;
    QStringList items;  // "%-10s：%-10s|%s|%-8s": bank, branch, deposit kind, account number
    int chosen = -1;
};
TKouzaList funcKouzaList(const db::Database& company, const TKinyuuList& banks, int resiTaxNo);

QString funcYokinKindName(int kind);     // "普通預金" for 0, else "当座預金"
QString funcFurikomiKubunName(int kind);  // "電信扱い" for 0, else "文書扱い"

}  // namespace wd::masters
