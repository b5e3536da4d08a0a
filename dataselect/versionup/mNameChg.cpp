#include "dataselect/versionup/mNameChg.h"

#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/VersionUpUi.h"
#include "engine/uMaster.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::versionup {

using namespace db;

namespace {

const QString kSameName = QStringLiteral("同一名では登録できません。");
const QString kNoName = QStringLiteral("名称が入力されていません。");
const QString kTaken = QStringLiteral("入力した名称は既に存在します。,別の名称を入力して下さい。");

QString slotList()
{
    QStringList names;
    for (const auto& [prefix, count] : {std::pair{"Kintai", 20}, {"Sikyu", 35}, {"Koujo", 28}, {"Gokei", 7}})
        for (int n = 1; n <= count; ++n)
            names << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n);
    return names.join(QStringLiteral(", "));
}

void check(Propagation p)
{
    if (p == Propagation::Failed || p == Propagation::Cancelled)
        throw ToldError();
}

}  // namespace

QString TNameChangeDialog::showModal(const TNameClash& clash)
{
    QString existing = clash.name, added = clash.name;
    // The name the existing row bears now: the clash's name until the
    // dialog renames it.
    QString opening = clash.name;
    int focus = 0;
    for (;;) {
        if (!askItemNames(clash.message, existing, added, clash.maxOldBytes, clash.maxNewBytes, focus))
            throw StepError(QStringLiteral("明細項目名の変更ができませんでした。"));
        const auto refuse = [&](const QString& text, int on) {
            funcMsgDlg(text, MsgKind::Warning);
            focus = on;
        };
        if (existing == added) {
            refuse(kSameName, 0);
            continue;
        }
        if (existing.isEmpty()) {
            refuse(kNoName, 0);
            continue;
        }
        if (existing != opening) {
            if (existingNameTaken(clash, existing)) {
                refuse(kTaken, 0);
                continue;
            }
            if (renamesAtOnce()) {
                funcDbUpdate(clash, existing, opening);
                // Written now: the same name asked again is no clash with itself.
                opening = existing;
            }
        }
        if (added.isEmpty()) {
            refuse(kNoName, 1);
            continue;
        }
        if (added != clash.name && newNameTaken(clash, added)) {
            refuse(kTaken, 1);
            continue;
        }
        if (!renamesAtOnce())
            funcDbUpdate(clash, existing, clash.name);
        return added;
    }
}

bool TNameChangeDialog::keisanTHas(const QString& name, bool anyCase)
{
    Query q(db_, anyCase ? QStringLiteral("SELECT 1 FROM mKeisanT WHERE ItemMei = :N COLLATE NOCASE LIMIT 1")
                         : QStringLiteral("SELECT 1 FROM mKeisanT WHERE ItemMei = :N LIMIT 1"));
    q.bind(QStringLiteral("N"), name);
    q.open();
    return !q.isEmpty();
}

bool TNameChangeDialog::koumokuHas(const QString& name, int shikyuKubun)
{
    Query q(db_, shikyuKubun < 0
                     ? QStringLiteral("SELECT 1 FROM mKoumoku WHERE ItemMei = :N LIMIT 1")
                     : QStringLiteral("SELECT 1 FROM mKoumoku WHERE ItemMei = :N AND ShikyuKubun = :K LIMIT 1"));
    q.bind(QStringLiteral("N"), name);
    if (shikyuKubun >= 0)
        q.bind(QStringLiteral("K"), shikyuKubun);
    q.open();
    return !q.isEmpty();
}

void TNameChangeDialog::renameKoumoku(int rec, const QString& name, const QString& openingName)
{
    Table items(db_, QStringLiteral("mKoumoku.DB"));
    if (!items.locate(QStringLiteral("SearchKey"), {rec}))
        return;
    items.edit();
    items[QStringLiteral("ItemMei")].setAsString(name);
    items[QStringLiteral("ItemRyaku")].setAsString(cp932::leftBytes(name, 8));
    items.post();
    const QString sign = items[QStringLiteral("ItemSign")].asString();
    const int group = items[QStringLiteral("ItemGroup")].asInteger();
    const int attr = items[QStringLiteral("ItemAttr")].asInteger();
    const int keisanKubun = items[QStringLiteral("KeisanKubun")].asInteger();

    Table formulas(db_, QStringLiteral("mKoumoku.DB"));
    check(funcKeisanSikiNameChange(sign, name, openingName, formulas, caption_));

    Query layouts(db_, QStringLiteral("SELECT SearchKey FROM tMeisaiDesign WHERE :K IN (%1)").arg(slotList()));
    layouts.bind(QStringLiteral("K"), rec);
    layouts.open();
    if (!layouts.isEmpty()) {
        Table layout(db_, QStringLiteral("tMeisaiDesign.DB"));
        Table pointItems(db_, QStringLiteral("mKoumoku.DB"));
        Table points(db_, QStringLiteral("tMeisaiKmkPoint.DB"));
        for (; !layouts.eof(); layouts.next()) {
            if (!layout.locate(QStringLiteral("SearchKey"), {layouts.field(0).asInteger()}))
                continue;
            check(funcMeisaiKmkPointUpDate(layout, pointItems, points, caption_));
        }
    }
    // An item that takes no fixed amount keeps none.
    const bool payOrDeduction = group == 1 || group == 2;
    const bool noFixedAmount = (attr == 4 && keisanKubun == 1) || attr == 1 || attr == 3 || attr == 5 || attr == 6
                               || attr == 7;
    if (payOrDeduction && noFixedAmount) {
        Query del(db_, QStringLiteral("DELETE FROM tSKoteiT WHERE Komoku = :K"));
        del.bind(QStringLiteral("K"), rec);
        del.execSQL();
    }
}

void TNameChangeDialog::renameKeisanT(int rec, const QString& name, const QString& openingName)
{
    Table prices(db_, QStringLiteral("mKeisanT.DB"));
    if (!prices.locate(QStringLiteral("SearchKey"), {rec}))
        return;
    prices.edit();
    prices[QStringLiteral("ItemMei")].setAsString(name);
    prices.post();
    // The formulas that name the unit price show its new name.
    Table formulas(db_, QStringLiteral("mKoumoku.DB"));
    check(funcKeisanSikiNameChange(prices[QStringLiteral("ItemSign")].asString(), name, openingName, formulas, caption_));
}

bool TmdlNameChange::existingNameTaken(const TNameClash&, const QString& name)
{
    return keisanTHas(name, true) || koumokuHas(name);
}

bool TmdlNameChange::newNameTaken(const TNameClash&, const QString& name)
{
    return keisanTHas(name, false) || koumokuHas(name);
}

QString TmdlNameChange::settleName(const QString& head, const QString& name, int maxNewBytes,
                                   const std::function<ItemWording(int group)>& itemWording)
{
    TNameClash clash;
    clash.name = name;
    clash.maxNewBytes = maxNewBytes;
    Query price(db_, QStringLiteral("SELECT SearchKey FROM mKeisanT WHERE ItemMei = :N LIMIT 1"));
    price.bind(QStringLiteral("N"), name);
    price.open();
    if (!price.isEmpty()) {
        clash.message = head + QStringLiteral("既に同一名の計算単価項目が存在します。どちらかの項目名を変更する必要があります。");
        clash.tblName = QStringLiteral("tblKeisanT");
        clash.rec = price.field(0).asInteger();
        return showModal(clash);
    }
    Query item(db_, QStringLiteral("SELECT SearchKey, ItemGroup FROM mKoumoku WHERE ItemMei = :N LIMIT 1"));
    item.bind(QStringLiteral("N"), name);
    item.open();
    if (item.isEmpty())
        return name;
    const ItemWording wording = itemWording(item.field(1).asInteger());
    clash.message = head + QStringLiteral("既に同一名の") + wording.word
                    + QStringLiteral("項目が存在します。どちらかの項目名を変更する必要があります。");
    clash.tblName = QStringLiteral("tblKoumoku");
    clash.rec = item.field(0).asInteger();
    clash.maxOldBytes = wording.maxOldBytes;
    return showModal(clash);
}

void TmdlNameChange::funcDbUpdate(const TNameClash& clash, const QString& name, const QString& openingName)
{
    if (clash.tblName == QLatin1String("tblKeisanT"))
        renameKeisanT(clash.rec, name, openingName);
    else if (clash.tblName == QLatin1String("tblKoumoku"))
        renameKoumoku(clash.rec, name, openingName);
}

}  // namespace wd::versionup
