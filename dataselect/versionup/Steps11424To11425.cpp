// Steps 1.14-24 and 1.14-25: the company's carry-over of paid leave, the
// previous balance of the leave register, the display forms of every
// formula made again from the coded forms, the bonus base table, the
// departments' marks of having departments below them; the post of the
// payment history, the free-entry tables and a print menu of sixty
// entries.
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>

namespace wd::versionup {

using namespace db;

// Reads the coded form once from left to right: signs in square brackets become names, operators
// become full-width characters, and digits and points pass through. With the unit price KE0001
// named 時給, "[KE0001]*2>=10" becomes "｛時給｝×2≧10". Either lookup in names may be unset; the sign
// itself is then shown.
QString funcFormulaDisplay(const QString& coded, const TFormulaNames& names)
{
    QString out;
    int i = 0;
    const int n = int(coded.size());
    while (i < n) {
        const QChar c = coded.at(i);
        if (c == QLatin1Char('[')) {
            // Without a closing bracket the scan ends, and the text made so far is the result.
            const int close = int(coded.indexOf(QLatin1Char(']'), i + 1));
            if (close < 0)
                break;
            const QString sign = coded.mid(i + 1, close - i - 1);
            QString name;
            int kubun = 0;
            // The KE and SO prefixes are tested before the item lookup, so an item whose sign
            // begins with either is not looked up as an item.
            if (sign.startsWith(QLatin1String("KE"))) {
                out += QStringLiteral("｛") + (names.unitPrice && names.unitPrice(sign, name) ? name : sign)
                       + QStringLiteral("｝");
            } else if (sign.startsWith(QLatin1String("SO"))) {
                // Only these three signs have a text; any other sign beginning with SO adds
                // nothing to the result.
                if (sign == QLatin1String("SONOTA0001"))
                    out += QStringLiteral("《就業日数(１ヶ月)》");
                else if (sign == QLatin1String("SONOTA0002"))
                    out += QStringLiteral("《就業時間(１日)》");
                else if (sign == QLatin1String("SONOTA0003"))
                    out += QStringLiteral("《就業時間(１ヶ月)》");
            } else if (names.item && names.item(sign, name, kubun)) {
                // The shape of the brackets carries the item's kubun: square for 0, tortoise-shell
                // for any other value. The full sign is tried before the form with a trailing K,
                // so an item whose own sign ends in K is still found as itself.
                out += kubun == 0 ? QStringLiteral("［") + name + QStringLiteral("］")
                                  : QStringLiteral("〔") + name + QStringLiteral("〕");
            } else if (sign.endsWith(QLatin1Char('K')) && names.item && names.item(sign.chopped(1), name, kubun)) {
                // A personal unit price of an item.
                out += kubun == 0 ? QStringLiteral("「") + name + QStringLiteral("」")
                                  : QStringLiteral("『") + name + QStringLiteral("』");
            } else {
                // An unknown sign stays visible under its code, so the reader can see which part
                // of the formula has no name.
                out += QStringLiteral("［") + sign + QStringLiteral("］");
            }
            i = close + 1;
            continue;
        }
        // Pairs are tested before single characters; otherwise "<=" would come out as "＜＝" and not
        // as "≦". At the last character the pair is one character long and matches none of them.
        const QString two = coded.mid(i, 2);
        if (two == QLatin1String("<>")) {
            out += QStringLiteral("≠");
            i += 2;
        } else if (two == QLatin1String("<=")) {
            out += QStringLiteral("≦");
            i += 2;
        } else if (two == QLatin1String(">=")) {
            out += QStringLiteral("≧");
            i += 2;
        } else if (c == QLatin1Char('a')) {
            out += QStringLiteral("＆");
            // Only the first letter is looked at; the step of three passes over the whole word
            // "and", as the step of two below does for "or".
            i += 3;
        } else if (c == QLatin1Char('o')) {
            out += QStringLiteral("｜");
            i += 2;
        } else {
            static const QString from = QStringLiteral("+-*/()=<>");
            static const QString to = QStringLiteral("＋－×÷（）＝＜＞");
            // The two strings correspond by position, so a new operator must be added to both at
            // the same place.
            const int at = int(from.indexOf(c));
            if (at >= 0)
                out += to.at(at);
            else if (c.isDigit() || c == QLatin1Char('.'))
                out += c;
            // Characters that fit no case, such as spaces, are passed over: "5 + 3" becomes "5＋3".
            ++i;
        }
    }
    return out;
}

namespace {

// Names and prices are read into memory once, so the walk over the items needs no query for each
// sign. Should a sign occur twice, the row read last gives the name.
void renderDisplayForms(const Database& db)
{
    QHash<QString, std::pair<QString, int>> items;
    Query qi(db, QStringLiteral("SELECT ItemSign, ItemMei, ShikyuKubun FROM mKoumoku"));
    for (qi.open(); !qi.eof(); qi.next())
        items.insert(qi.field(0).asString(), {qi.field(1).asString(), qi.field(2).asInteger()});
    QHash<QString, QString> prices;
    Query qp(db, QStringLiteral("SELECT ItemSign, ItemMei FROM mKeisanT"));
    for (qp.open(); !qp.eof(); qp.next())
        prices.insert(qp.field(0).asString(), qp.field(1).asString());
    TFormulaNames names;
    // Both lookups refer to the local tables by reference, so names must not be used after this
    // function ends. On a miss they leave the caller's variables unchanged.
    names.item = [&](const QString& sign, QString& name, int& kubun) {
        const auto it = items.constFind(sign);
        if (it == items.cend())
            return false;
        name = it->first;
        kubun = it->second;
        return true;
    };
    names.unitPrice = [&](const QString& sign, QString& name) {
        const auto it = prices.constFind(sign);
        if (it == prices.cend())
            return false;
        name = *it;
        return true;
    };
    Table t(db, QStringLiteral("mKoumoku"));
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        for (const auto& [coded, shown] : {std::pair{"KeisanSikiTrue", "KeisanSikiTrueG"},
                                           {"KeisanSikiFalse", "KeisanSikiFalseG"}, {"JyoukenSiki", "JyoukenSikiG"}}) {
            const QString text = t[QLatin1String(coded)].asString();
            // An empty coded form is passed over, which leaves the display text already stored in
            // the row.
            if (!text.isEmpty())
                t[QLatin1String(shown)].setAsString(funcFormulaDisplay(text, names));
        }
        t.post();
    }
}

}  // namespace

bool funcTo11424cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.14-24", "funcTo11424cnv", 11424};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        if (!hasField(ctx.db, QStringLiteral("mKaisya"), QStringLiteral("PaidZenKuri")))
            conformTable(ctx, QStringLiteral("mKaisya"), {{QStringLiteral("PaidZenKuri"), QStringLiteral("0")}});
        // The balance before this period's grant and use.
        if (!hasField(ctx.db, QStringLiteral("tYukyu"), QStringLiteral("ZenZan")))
            conformTable(ctx, QStringLiteral("tYukyu"),
                         {{QStringLiteral("ZenZan"), QStringLiteral("COALESCE(YukyuZan, 0) - (COALESCE(KonFuyo, 0) - "
                                                                    "COALESCE(KonSyoka, 0))")}});
        renderDisplayForms(ctx.db);
        createTableAt(ctx, QStringLiteral("tSyoyoCalcu"));
        // A department is matched on as many codes as its level gives it: one at level 0, two at
        // level 1, three at level 2. The rows sought must lie on a deeper level, so no row counts
        // itself. EXISTS yields 1 or 0, which also clears marks that no longer hold. Level 3 has
        // nothing below it and is left out.
        ctx.db.execSQL(QStringLiteral(
            "UPDATE mBumon SET KaiFlg = (CASE BumonLevel "
            "WHEN 0 THEN EXISTS (SELECT 1 FROM mBumon b WHERE b.BumonCD1 = mBumon.BumonCD1 AND b.BumonLevel >= 1) "
            "WHEN 1 THEN EXISTS (SELECT 1 FROM mBumon b WHERE b.BumonCD1 = mBumon.BumonCD1 AND b.BumonCD2 = mBumon.BumonCD2 "
            "AND b.BumonLevel >= 2) "
            "ELSE EXISTS (SELECT 1 FROM mBumon b WHERE b.BumonCD1 = mBumon.BumonCD1 AND b.BumonCD2 = mBumon.BumonCD2 "
            "AND b.BumonCD3 = mBumon.BumonCD3 AND b.BumonLevel = 3) END) WHERE BumonLevel <= 2"));
    });
}

bool funcTo11425cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.14-25", "funcTo11425cnv", 11425};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // Old payments get the post the employee holds now. An employee who is gone or has no post
        // gives 0.
        if (!hasField(ctx.db, QStringLiteral("tBeforeMeisai"), QStringLiteral("PostKey")))
            conformTable(ctx, QStringLiteral("tBeforeMeisai"),
                         {{QStringLiteral("PostKey"), QStringLiteral("COALESCE((SELECT s.Post FROM mSyain s "
                                                                     "WHERE s.SearchKey = tBeforeMeisai.SyainKey), 0)")}});
        createTableAt(ctx, QStringLiteral("tBMFree"));
        createTableAt(ctx, QStringLiteral("tBMFreeItem"));
        // ItemMei51 shows whether the menu is already the long one. The test keeps a second run
        // from moving the entries by two again.
        if (!hasField(ctx.db, QStringLiteral("tPMMente"), QStringLiteral("ItemMei51"))) {
            // Two entries come in at 20 and 21; the rest move up by two.
            QMap<QString, QString> v{{QStringLiteral("ItemMei20"), QStringLiteral("'明細項目推移表'")},
                                     {QStringLiteral("Koumoku20"), QStringLiteral("0")},
                                     {QStringLiteral("ItemMei21"), QStringLiteral("'役職別明細項目集計表'")},
                                     {QStringLiteral("Koumoku21"), QStringLiteral("0")}};
            for (int n = 22; n <= 51; ++n) {
                // The expressions name the old columns: the new 22 takes the old 20, and the new
                // 51 the old 49. They must see the row before the change, because 20 and 21 are
                // overwritten in the same rebuild.
                v.insert(QStringLiteral("ItemMei%1").arg(n), QStringLiteral("ItemMei%1").arg(n - 2));
                v.insert(QStringLiteral("Koumoku%1").arg(n), QStringLiteral("COALESCE(Koumoku%1, 0)").arg(n - 2));
            }
            for (int n = 52; n <= 60; ++n) {
                // Entries 52 to 60 have no older entry to take over and start empty, without a
                // name and with number 0.
                v.insert(QStringLiteral("ItemMei%1").arg(n), QStringLiteral("NULL"));
                v.insert(QStringLiteral("Koumoku%1").arg(n), QStringLiteral("0"));
            }
            conformTable(ctx, QStringLiteral("tPMMente"), v);
        }
        // The table comes from step 1.14-24, so that step must have run first. The delete stands
        // outside the field tests and is repeated whenever this step runs.
        ctx.db.execSQL(QStringLiteral("DELETE FROM tSyoyoCalcu WHERE SyainKey NOT IN (SELECT SearchKey FROM mSyain)"));
    });
}

}  // namespace wd::versionup
