// The company's own list of financial institutions (mKinyuuKikan) and
// their branches (mKinyuuSiten): the branches its employees are paid into
// (tSFuri.FuriSakiCD) and those of its own source accounts
// (tFuriGinkou.KikanNo). New entries can be filled from the installed bank
// code table tBank.DB (alias KeltonKubun).
#pragma once

#include "masters/OrgMasters.h"

#include "foundation/core/FieldRules.h"
#include "foundation/core/uDicClass.h"

#include <QList>
#include <QString>

namespace wd::masters {

struct TKinyuuRow {
    int key = -1;     // -1 until the row's first save
    int syubetu = 0;  // 0 bank, 1 post office
    QString code;     // four characters, unique among institutions
    QString name;
    QString kana;     // half-width katakana
    QString ryaku;    // short name, at most 10 bytes
    int tesuuSyu = 0;  // fee group; kept as it is
    QString itakuCode;  // the company's consignor code at this institution
};

struct TSitenRow {
    int key = -1;
    int syubetu = 0;    // the institution's, when the branch was made
    int kinyuuKey = 0;  // the owning institution
    QString code;       // three characters, unique within the institution
    QString name;
    QString kana;
    QString ryaku;
};

struct TKinyuuNode {
    TKinyuuRow bank;
    QList<TSitenRow> branches;
};

// The rules of the fields the bank window keeps, by column; the updates
// below store nothing they refuse.
const FieldRules& funcKinyuuRules();
const FieldRules& funcSitenRules();

// Institutions by code, each with its branches by code. Raises the table
// layer's error.
QList<TKinyuuNode> funcKinyuuTree(const db::Database& company);
bool funcKinyuuRead(const db::Database& company, int key, TKinyuuRow& row);
bool funcSitenRead(const db::Database& company, int key, TSitenRow& row);

// The tree's texts: code, "：" and name.
QString funcKinyuuNodeText(const TKinyuuRow& row);
QString funcSitenNodeText(const TSitenRow& row);

// The first ten bytes of a name, never splitting a character: the short
// name a picked or renamed institution gets.
QString funcRyakusyo(const QString& name);

// The code check of a save (funcDataCheck).
enum class TDataCheck {
    Passed,
    EmptyCode,  // "…ｺｰﾄﾞが未入力です。"; the window may not close
    Duplicate,  // "このコードは登録されています。"
    Failed,     // a reported database error
};
TDataCheck funcKinyuuDataCheck(const db::Database& company, const TKinyuuRow& row, const QString& caption);
TDataCheck funcSitenDataCheck(const db::Database& company, const TSitenRow& row, const QString& caption);

// Store the row in one transaction, a new one with its key from the
// counter "KINYUU" or "KSITEN". False, nothing stored, after a reported
// error or a value its field's rule refuses (told).
bool funcKinyuuUpdate(const db::Database& company, TKinyuuRow& row, const QString& caption);
bool funcSitenUpdate(const db::Database& company, TSitenRow& row, const QString& caption);

// Who uses a branch: 1 the company's source accounts and employees' transfer
// rows, 2 the company alone, 3 employees alone, 0 nobody; -1 after a
// reported error.
int funcDeleteCheck(const db::Database& company, int sitenKey, const QString& caption);

// The delete commands: an institution only without branches, a branch only
// when nobody uses it; then the question and the delete.
TDeleteResult funcKinyuuDelete(const db::Database& company, int key, const QString& caption);
TDeleteResult funcSitenDelete(const db::Database& company, int key, const QString& caption);

// The code-table entries of a typed code: the bank whose code is the typed
// number as four digits, the branch of (bank code as four digits, typed
// number as three digits). False when the table has none. Raise the table
// layer's error.
bool funcBankCodeFind(const db::Database& kubun, const QString& typed, TKinyudicRec& found);
bool funcBranchCodeFind(const db::Database& kubun, const QString& bankCode, const QString& typed,
                        TSitendicRec& found);

}  // namespace wd::masters
