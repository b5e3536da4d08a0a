/*
 * Copies master data of the older product into the target, one function per step, each in its own
 * transaction. A step reads a source table whole, draws a key from a named record counter for each
 * row to be added, and appends the row with its fields bound by name. Read and write errors leave
 * as exceptions before the commit, so a step that returns at all returns true. Banks are tied to
 * branches, and repeated job titles recognised, by querying rows already in the target.
 */
#include "migrator/OrgConv.h"

#include "foundation/core/uFunction.h"
#include "migrator/OlderDb.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QVariantMap>

namespace wd::migrator {

namespace {

// key changes only on success; on false the callers pass over the row and go on with the step.
bool draw(const db::Database& target, const char* counter, int& key)
{
    std::int32_t n = 0;
    if (!funcReCountDraw(target, QString::fromLatin1(counter), n))
        return false;
    key = n;
    return true;
}

void append(const db::Database& target, const QString& table, const QVariantMap& values)
{
    db::Table t(target, table);
    t.append();
    // The map walks its keys in sorted order, not in the order the caller lists them, so no field
    // may rely on another being set before it.
    for (auto it = values.begin(); it != values.end(); ++it)
        t.field(it.key()).setValue(it.value());
    t.post();
}

}  // namespace

QString funcRightCode(const QString& code, int width)
{
    // Width is counted in CP932 bytes, where a kanji takes two: in width 4, "12" gets two blanks
    // and "営1", three bytes long, gets one. A code that fills or exceeds the width is returned
    // uncut.
    const int bytes = cp932::byteLength(code);
    return bytes >= width ? code : QString(width - bytes, QLatin1Char(' ')) + code;
}

bool funcBankConv(const TOlderDatabase& kyuyo, const db::Database& target)
{
    // One transaction for the step: its rows and the counters it draws.
    db::Transaction tx(target);
    const TOlderRows banks = kyuyo.read(QStringLiteral("銀行テーブル"),
                                        {QStringLiteral("銀行コード"), QStringLiteral("銀行名漢字"), QStringLiteral("銀行名カナ")});
    for (int r = 0; r < banks.count(); ++r) {
        int key = 0;
        if (!draw(target, "KINYUU", key))
            continue;
        const QString name = banks.text(r, QStringLiteral("銀行名漢字"));
        append(target, QStringLiteral("mKinyuuKikan.DB"),
               {{QStringLiteral("SearchKey"), key},
                {QStringLiteral("KinyuuSyubetu"), 0},
                {QStringLiteral("KinyuuCode"), banks.text(r, QStringLiteral("銀行コード"))},
                {QStringLiteral("KinyuuMei"), name},
                {QStringLiteral("KinyuuKana"), banks.text(r, QStringLiteral("銀行名カナ"))},
                {QStringLiteral("KinyuuRyaku"), name}});
    }
    const TOlderRows branches =
        kyuyo.read(QStringLiteral("銀行支店テーブル"), {QStringLiteral("銀行コード"), QStringLiteral("支店コード"),
                                                        QStringLiteral("支店名漢字"), QStringLiteral("支店名カナ")});
    // The banks must be in place before this loop, as it looks up each branch's bank among the
    // target's rows, including those just appended. One query serves all branches: it is bound and
    // opened for a branch and closed again before the next.
    db::Query bank(target, QStringLiteral("SELECT SearchKey FROM \"mKinyuuKikan.DB\" WHERE KinyuuCode = :KinyuuCode"));
    for (int r = 0; r < branches.count(); ++r) {
        int key = 0;
        if (!draw(target, "KSITEN", key))
            continue;
        int bankKey = 0;
        // Bank codes were stored as read, without funcRightCode, so the branch's code is bound as
        // read too. Padding one side alone would leave shorter codes unmatched.
        bank.bind(QStringLiteral("KinyuuCode"), branches.text(r, QStringLiteral("銀行コード")));
        bank.open();
        // When several banks share the code, the first row returned is taken; with none, bankKey
        // stays 0 and the branch is still added.
        if (!bank.eof())
            bankKey = bank.field(0).asInteger();
        bank.close();
        const QString name = branches.text(r, QStringLiteral("支店名漢字"));
        append(target, QStringLiteral("mKinyuuSiten.DB"),
               {{QStringLiteral("SearchKey"), key},
                {QStringLiteral("KinyuuSyubetu"), 0},
                {QStringLiteral("KinyuuKey"), bankKey},
                {QStringLiteral("SitenCode"), branches.text(r, QStringLiteral("支店コード"))},
                {QStringLiteral("SitenMei"), name},
                {QStringLiteral("SitenKana"), branches.text(r, QStringLiteral("支店名カナ"))},
                {QStringLiteral("SitenRyaku"), name}});
    }
    tx.commit();
    return true;
}

bool funcTownConv(const TOlderDatabase& kyuyo, const db::Database& target)
{
    // One transaction for the step: its rows and the counters it draws.
    db::Transaction tx(target);
    const TOlderRows towns = kyuyo.read(QStringLiteral("市町村テーブル"), {QStringLiteral("市町村コード"),
                                                                        QStringLiteral("市町村名漢字"),
                                                                        QStringLiteral("市町村名カナ")});
    for (int r = 0; r < towns.count(); ++r) {
        int key = 0;
        if (!draw(target, "SICHOU", key))
            continue;
        // A code "13101" is stored with seven blanks before it, so a lookup in mSichou has to pad
        // its code the same way.
        append(target, QStringLiteral("mSichou.DB"),
               {{QStringLiteral("SearchKey"), key},
                {QStringLiteral("SichousonCode"), funcRightCode(towns.text(r, QStringLiteral("市町村コード")), 12)},
                {QStringLiteral("SichousonMei"), towns.text(r, QStringLiteral("市町村名漢字"))},
                {QStringLiteral("SichousonKana"), towns.text(r, QStringLiteral("市町村名カナ"))}});
    }
    tx.commit();
    return true;
}

bool funcBumonConv(const TOlderDatabase& kyuyo, const db::Database& target)
{
    // One transaction for the step: its rows and the counters it draws.
    db::Transaction tx(target);
    const TOlderRows depts = kyuyo.read(QStringLiteral("部門テーブル"), {QStringLiteral("部門コード"), QStringLiteral("部門名")});
    for (int r = 0; r < depts.count(); ++r) {
        int key = 0;
        if (!draw(target, "BUMON", key))
            continue;
        // Only code and name are read from the source, so BumonLevel and KaiFlg get the same fixed
        // values in every row.
        append(target, QStringLiteral("mBumon.DB"),
               {{QStringLiteral("SearchKey"), key},
                {QStringLiteral("BumonCD1"), funcRightCode(depts.text(r, QStringLiteral("部門コード")), 4)},
                {QStringLiteral("BumonLevel"), 0},
                {QStringLiteral("BumonNM1"), depts.text(r, QStringLiteral("部門名"))},
                {QStringLiteral("KaiFlg"), false}});
    }
    tx.commit();
    return true;
}

bool funcPostConv(const TOlderDatabase& kyuyo, const db::Database& target)
{
    // One transaction for the step: its rows and the counters it draws.
    db::Transaction tx(target);
    const TOlderRows staff = kyuyo.read(QStringLiteral("社員マスターテーブル"), {QStringLiteral("役職名")});
    // COALESCE lets an empty title match a row whose PostNM is stored as null.
    db::Query taken(target, QStringLiteral("SELECT COUNT(*) FROM \"mPost.DB\" WHERE COALESCE(PostNM, '') = :N"));
    // Numbers the titles new to this run and ignores how many rows mPost already holds. The staff
    // titles 部長, 課長, 部長 give "   1", "   2" and no third row, because the query finds the row
    // appended for the first. A title already there uses up no number.
    int number = 1;
    for (int r = 0; r < staff.count(); ++r) {
        const QString title = staff.text(r, QStringLiteral("役職名"));
        taken.bind(QStringLiteral("N"), title);
        taken.open();
        const bool exists = taken.field(0).asInteger() > 0;
        taken.close();
        if (exists)
            continue;
        int key = 0;
        if (draw(target, "POST", key))
            append(target, QStringLiteral("mPost.DB"),
                   {{QStringLiteral("SearchKey"), key},
                    {QStringLiteral("PostCD"), funcRightCode(QString::number(number), 4)},
                    {QStringLiteral("PostNM"), title}});
        ++number;
    }
    tx.commit();
    return true;
}

}  // namespace wd::migrator
