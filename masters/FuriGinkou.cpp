/*
 * Reads and rewrites the company's own transfer accounts and builds the texts by which a bank
 * branch or an account is chosen. Accounts store only a branch key; funcKinyuuListRead supplies
 * the names, and funcKouzaList joins the two in memory. Storing replaces the whole table: it is
 * emptied and refilled within one transaction, and rows without a key draw one on the way. A
 * failure before the commit leaves the caller's rows as they were.
 */
#include "masters/FuriGinkou.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "masters/MasterSteps.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::masters {

int TKinyuuList::indexOf(int branchKey) const
{
    // The position found is valid for names, bankRyaku and sitenRyaku as well, because the four
    // lists are filled together, one entry per branch.
    for (int i = 0; i < size(); ++i)
        if (keys[size_t(i)] == branchKey)
            return i;
    return -1;
}

TKinyuuList funcKinyuuListRead(const db::Database& company)
{
    TKinyuuList list;
    // The join needs both the bank key and KinyuuSyubetu to agree. It is an inner join, so a
    // branch whose bank row is absent does not appear, and a bank without branches gives no entry.
    db::Query q(company, QStringLiteral("SELECT K.KinyuuRyaku, S.SearchKey AS SearchKey_1, S.SitenRyaku "
                                        "FROM \"mKinyuuKikan.db\" K JOIN \"mKinyuuSiten.db\" S "
                                        "ON S.KinyuuKey = K.SearchKey AND S.KinyuuSyubetu = K.KinyuuSyubetu "
                                        "ORDER BY K.KinyuuCode, S.SitenCode"));
    for (q.open(); !q.eof(); q.next()) {
        const QString bank = q.field(0).asString();
        const QString branch = q.field(2).asString();
        list.keys.push_back(q.field(1).asInteger());
        list.bankRyaku.push_back(bank);
        list.sitenRyaku.push_back(branch);
        list.names.append(funcLeftStr(bank, 10) + QStringLiteral("：") + funcLeftStr(branch, 10));
    }
    return list;
}

std::vector<TFuriRow> funcFuriGinkouRead(const db::Database& company)
{
    std::vector<TFuriRow> rows;
    db::Table t(company, QStringLiteral("tFuriGinkou.db"));
    for (t.first(); !t.eof(); t.next()) {
        TFuriRow r;
        r.key = t.field(QStringLiteral("Searchkey")).asInteger();
        r.kouzaMei = t.field(QStringLiteral("KouzaMei")).asString();
        r.kouzaMeiKana = t.field(QStringLiteral("KouzaMeiKana")).asString();
        r.kikanNo = t.field(QStringLiteral("KikanNo")).asInteger();
        r.yokinKind = t.field(QStringLiteral("YokinKind")).asInteger();
        r.kouzaCode = t.field(QStringLiteral("KouzaCode")).asString();
        r.furikomiKubun = t.field(QStringLiteral("FurikomiKubun")).asInteger();
        r.address1 = t.field(QStringLiteral("KikanAddress1")).asString();
        r.address2 = t.field(QStringLiteral("KikanAddress2")).asString();
        rows.push_back(r);
    }
    return rows;
}

void procFuriGinkouWrite(const db::Database& company, std::vector<TFuriRow>& rows)
{
    db::Table t(company, QStringLiteral("tFuriGinkou.db"));
    for (TFuriRow& r : rows) {
        // Stored rows keep their key through the rewrite, so a reference such as the resident-tax
        // account number still finds its account.
        if (r.key <= 0) {
            int key = 0;
            if (!funcDllReCount(QStringLiteral("FURIBK"), key)) {
                procErrorMsg(QStringLiteral("振込口座の登録番号が取得できませんでした。,口座情報は保存されていません。"));
                // The message has already been shown; this exception type tells the caller not to
                // report a second time.
                throw ReportedError{};
            }
            // Written into the caller's row at once, before the table row is posted. A later
            // failure does not take it back, which is why funcFuriGinkouStore passes a copy.
            r.key = key;
        }
        t.append();
        t.field(QStringLiteral("Searchkey")).setAsInteger(r.key);
        t.field(QStringLiteral("KouzaMei")).setAsString(r.kouzaMei);
        t.field(QStringLiteral("KouzaMeiKana")).setAsString(r.kouzaMeiKana);
        t.field(QStringLiteral("KikanNo")).setAsInteger(r.kikanNo);
        t.field(QStringLiteral("YokinKind")).setAsInteger(r.yokinKind);
        t.field(QStringLiteral("KouzaCode")).setAsString(r.kouzaCode);
        t.field(QStringLiteral("FurikomiKubun")).setAsInteger(r.furikomiKubun);
        t.field(QStringLiteral("KikanAddress1")).setAsString(r.address1);
        t.field(QStringLiteral("KikanAddress2")).setAsString(r.address2);
        t.post();
    }
}

bool funcFuriGinkouStore(const db::Database& company, std::vector<TFuriRow>& rows, const QString& caption)
{
    // Keys are drawn into this copy. With rows keyed 3 and 0 and a drawn key of 7, the caller sees
    // 3 and 7 after the commit, but still 3 and 0 after a failure, so the new row remains marked
    // as not stored.
    std::vector<TFuriRow> keyed = rows;
    try {
        db::Transaction tx(company);
        // Emptying belongs to the same transaction as the refill; otherwise a failed draw or post
        // would leave the accounts deleted.
        db::Table(company, QStringLiteral("tFuriGinkou.db")).emptyTable();
        procFuriGinkouWrite(company, keyed);
        tx.commit();
    } catch (const ReportedError&) {
        return false;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("pgridFurikomiExit"));
        return false;
    }
    rows = std::move(keyed);
    return true;
}

QString funcYokinKindName(int kind)
{
    return kind == 0 ? QStringLiteral("普通預金") : QStringLiteral("当座預金");
}

QString funcFurikomiKubunName(int kind)
{
    return kind == 0 ? QStringLiteral("電信扱い") : QStringLiteral("文書扱い");
}

TKouzaList funcKouzaList(const db::Database& company, const TKinyuuList& banks, int resiTaxNo)
{
    TKouzaList list;
    for (const TFuriRow& r : funcFuriGinkouRead(company)) {
        // An account whose branch is no longer listed is kept with empty bank and branch texts, so
        // it can still be chosen.
        const int i = banks.indexOf(r.kikanNo);
        const QString bank = i >= 0 ? banks.bankRyaku[size_t(i)] : QString();
        const QString branch = i >= 0 ? banks.sitenRyaku[size_t(i)] : QString();
        list.items.append(funcLeftStr(bank, 10) + QStringLiteral("：") + funcLeftStr(branch, 10) + QLatin1Char('|') +
                          funcYokinKindName(r.yokinKind) + QLatin1Char('|') + funcLeftStr(r.kouzaCode, 8));
        // The size is taken before this row's key is added, so it is the row's own index. With
        // keys 2, 5 and 9, a resiTaxNo of 5 gives 1.
        if (r.key == resiTaxNo)
            list.chosen = int(list.keys.size());
        list.keys.push_back(r.key);
    }
    // With the same keys, a resiTaxNo of 7 matches nothing and falls back to 0.
    if (list.chosen < 0 && !list.keys.empty())
        list.chosen = 0;
    return list;
}

}  // namespace wd::masters
