#include "masters/PayItemPrint.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace wd::masters {

namespace {

const QString kDash = QStringLiteral("－");
const QString kMark = QStringLiteral("○");

QString pick(const QStringList& captions, int code)
{
    return code >= 0 && code < captions.size() ? captions[code] : QString();
}

}  // namespace

std::vector<RowValues> payItemPrintRows(const db::Database& company, int companyKey)
{
    const bool hideReserved = companyKey == 1 || companyKey == 3;
    db::Query q(company, QStringLiteral("SELECT * FROM mKoumoku") +
                             (hideReserved ? QStringLiteral(" WHERE NOT (SortKey BETWEEN 81 AND 84) "
                                                            "AND NOT (SortKey BETWEEN 121 AND 124)")
                                           : QString()) +
                             QStringLiteral(" ORDER BY ShikyuKubun, ItemGroup, SortKey"));
    std::vector<RowValues> rows;
    for (q.open(); !q.eof(); q.next())
        rows.push_back(RowValues::read(q));
    return rows;
}

PayItemPrintCells payItemPrintCells(const RowValues& item, const ItemLink& link, const QHash<int, QString>& names)
{
    PayItemPrintCells c;
    const int key = item.i(QStringLiteral("SearchKey"));
    const int kind = item.i(QStringLiteral("ShikyuKubun"));
    const int group = item.i(QStringLiteral("ItemGroup"));
    const int attr = item.i(QStringLiteral("ItemAttr"));
    const bool payOrDeduction = group == kPayment || group == kDeduction;

    c.name = item.s(QStringLiteral("ItemMei"));
    c.shortName = item.s(QStringLiteral("ItemRyaku"));
    c.system = item.b(QStringLiteral("SystemKubun")) ? QStringLiteral("システム固定") : kDash;
    for (int n = 1; n <= 4; ++n)
        c.taikei[size_t(n - 1)] = item.b(QStringLiteral("ShikyuTaikei%1").arg(n)) ? kMark : QString();

    c.unit = group == kAttendance ? pick({QStringLiteral("日"), QStringLiteral("回"), QStringLiteral("時間")},
                                         item.i(QStringLiteral("ItemTani")))
                                  : kDash;

    if (group == kAttendance) {
        if (link.isKintai(key, {9, 13, 17, 18, 19, 20}) || (key >= 1 && key <= 4))
            c.attribute = QStringLiteral("特別変動");
        else if (link.isKintai(key, {14}) || key == 5)
            c.attribute = QStringLiteral("特別計算");
        else
            c.attribute = QStringLiteral("変動");
    } else if (group == kTotals) {
        c.attribute = (key == 52 || key == 53 || key == 59 || key == 60) ? QStringLiteral("特別計算")
                                                                         : QStringLiteral("特別集計");
    } else if (link.isSikyu(key, {11, 12, 13, 14}) || link.isKoujo(key, {1, 2})) {
        c.attribute = QStringLiteral("特別変動");
    } else {
        c.attribute = attrCaption(attr);
    }

    c.printRule = group == kTotals ? kDash
                                   : pick({QStringLiteral("印字する"), QStringLiteral("印字しない"),
                                           QStringLiteral("ともに印字しない"), QStringLiteral("無条件で印字しない")},
                                          item.i(QStringLiteral("PrnKubun")));
    c.baseDays = group == kAttendance && item.i(QStringLiteral("ItemTani")) == 0
                     ? pick({QStringLiteral("出勤日"), QStringLiteral("欠勤日"), QStringLiteral("対象外")},
                            item.i(QStringLiteral("KisoKubun")))
                     : kDash;
    c.tally = payOrDeduction ? (item.i(QStringLiteral("SyukeiKubun")) == 0 ? QStringLiteral("＋項目") : QStringLiteral("－項目"))
                             : kDash;

    if (group == kDeduction) {
        c.insurance = pick({QStringLiteral("社保扱い"), QStringLiteral("労保扱い"), QStringLiteral("対象外")},
                           item.i(QStringLiteral("SyahoKubun")));
    } else if (kind == kSalary && group == kAttendance &&
               (item.b(QStringLiteral("UseKubun1")) || item.b(QStringLiteral("UseKubun2")))) {
        const bool taxable = item.b(QStringLiteral("KazeiKubun"));
        const bool remuneration = item.b(QStringLiteral("HousyuGetugaku"));
        c.insurance = taxable && remuneration ? QStringLiteral("深夜残業")
                      : taxable              ? QStringLiteral("普通残業")
                                             : QStringLiteral("対象外");
    } else {
        c.insurance = kDash;
    }

    c.priceKind = c.itemKind = c.rounding = kDash;
    if (payOrDeduction && attr == Attr::Formula && key != 15 && key != 16 && key != 20 && !link.isSikyu(key, {1})) {
        if (item.i(QStringLiteral("KeisanKubun")) != 0) {
            c.priceKind = QStringLiteral("計算単価");
        } else {
            c.priceKind = QStringLiteral("個人単価");
            c.itemKind = names.value(item.i(QStringLiteral("ItemKind")));
            c.rounding = pick({QStringLiteral("既定値"), QStringLiteral("切り上げ"), QStringLiteral("四捨五入"),
                               QStringLiteral("切り捨て")},
                              item.i(QStringLiteral("HasuuKubun")));
        }
    }

    // A guarded attribute: its mark, or "－" where it may not be changed.
    const auto guarded = [&](const char* guard, const char* field) {
        if (!item.b(QString::fromLatin1(guard)))
            return kDash;
        return item.b(QString::fromLatin1(field)) ? kMark : QString();
    };
    c.flags.fill(kDash);
    enum { Kazei, Housyu, Getuhen, Koyou, Syouyo, Hiwari, KyuSikyu, KyuKoujo, Insatu, Yakuin, Sokyu };
    if (group == kPayment) {
        c.flags[Kazei] = guarded("UseKubun1", "KazeiKubun");
        c.flags[Koyou] = guarded("UseKubun4", "KoyouHoken");
        c.flags[KyuSikyu] = guarded("UseKubun8", "KyuShikyuObj");
        c.flags[Yakuin] = guarded("UseKubun13", "YakuinHosyu");
        c.flags[Sokyu] = guarded("UseKubun14", "SokyuObj");
        if (kind == kSalary) {
            c.flags[Housyu] = guarded("UseKubun2", "HousyuGetugaku");
            c.flags[Getuhen] = guarded("UseKubun3", "GetugakuHenkou");
            c.flags[Syouyo] = guarded("UseKubun6", "SyouyoKeisan");
            c.flags[Hiwari] = guarded("UseKubun7", "HiwariKeisan");
        }
    } else if (group == kDeduction) {
        c.flags[KyuKoujo] = guarded("UseKubun9", "KyuKoujoObj");
        c.flags[Sokyu] = guarded("UseKubun14", "SokyuObj");
    }
    // "印刷" marks the items that are printed.
    c.flags[Insatu] = !item.b(QStringLiteral("UseKubun11")) ? kDash
                      : item.b(QStringLiteral("PrintFlg"))  ? QString()
                                                            : kMark;

    c.lag = kind == kSalary && payOrDeduction && item.b(QStringLiteral("SokyuObj"))
                ? QString::number(item.i(QStringLiteral("SyoukyuLag")))
                : kDash;
    return c;
}

QString printPayKindLine(int payKind)
{
    return QStringLiteral("支給区分：") + payKindCaption(payKind);
}

QString printGroupLine(int group)
{
    return QStringLiteral("項目グループ：") + groupCaption(group);
}

QString printInsuranceHeading(int payKind, int group)
{
    return payKind == kSalary && group == kAttendance ? QStringLiteral("残業区分") : QStringLiteral("社保労保");
}

}  // namespace wd::masters
