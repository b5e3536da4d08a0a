/*
 * Supplies the texts of a payslip print: the choices its dialog offers, the page header, and the
 * filled texts of one payslip at a time. TPayslipPrintData::open must run first; it selects the
 * payslips of the payment in state and loads what the filling looks up, namely the items, the
 * deductions that may go into parentheses and the column positions. funcBandTexts then works on
 * the row where qryMeisaisyo stands, so the caller moves the query between calls. While the
 * payment is still in process, it has the engine recalculate and store the payslip first, through
 * globals such as CurShikyuKai and CurMeisai, and reads the slots from the engine's table instead
 * of the query.
 */
#include "payreports/PayslipPrint.h"

#include "payreports/TaihiSet.h"

#include "engine/EngineData.h"
#include "engine/dmMeisai.h"
#include "engine/uMeisai.h"
#include "foundation/core/YearEndMethod.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/NumberMask.h"

namespace wd::payreports {

namespace {

// Deduction items whose presence puts the insurance deductions of the item
// links into parentheses: the salary and the bonus deduction of the
// contributions the company pays on the employee's behalf.
constexpr int kKakkoSalary = 35;
constexpr int kKakkoBonus = 44;

db::Database company()
{
    return db::Database(QString::fromLatin1(kAliasKelton));
}

QString slotText(const QString& mask, const QVariant& value)
{
    return formatMask(value, mask);
}

}  // namespace

QString meisaisyoCaption()
{
    return QStringLiteral("給与／賞与明細書");
}

QStringList payslipPaperNames()
{
    return {QStringLiteral("白紙（１人用）"), QStringLiteral("白紙（２人用/破線あり）"),
            QStringLiteral("白紙（２人用/破線なし）"), QStringLiteral("専用紙（Ａ４）"),
            QStringLiteral("専用紙（連続用紙）")};
}

// Offers the payments up to the one in process and preselects that one. The selected index is
// taken before the entry is appended, so it is the entry's own position: with a first month of 4
// and month 6 in process the list holds months 4, 5 and 6, and selected is 2. If the first month
// lies after the one in process, no entry is added and selected keeps its default. The number is
// padded to two characters because funcPaymentOfEntry cuts it back out by width.
TPaymentList funcPaymentList(int kind)
{
    TPaymentList list;
    if (kind == 0) {
        list.caption = QStringLiteral("月選択");
        list.syoriKai = KaisyaDef.KyuyoSyoriMM;
        list.kakuteiField = QStringLiteral("KyuyoKakutei");
        for (int m = KaisyaDef.KyuyoKaisiMM; m <= KaisyaDef.KyuyoSyoriMM; ++m) {
            if (m == KaisyaDef.KyuyoSyoriMM)
                list.selected = int(list.entries.size());
            list.entries << QString::asprintf("%2d", m) + QStringLiteral("月");
        }
    } else {
        list.caption = QStringLiteral("回数");
        list.syoriKai = KaisyaDef.SyoyoSyoriKai;
        list.kakuteiField = QStringLiteral("SyoyoKakutei");
        for (int r = 1; r <= KaisyaDef.SyoyoSyoriKai; ++r) {
            if (r == KaisyaDef.SyoyoSyoriKai)
                list.selected = int(list.entries.size());
            list.entries << QString::asprintf("%2d", r) + QStringLiteral("回");
        }
    }
    return list;
}

// Relies on the two-character number funcPaymentList puts first: "12月" gives 12, and " 4月" hands "
// 4" to the conversion. An entry built without the padding would pass its unit character along.
int funcPaymentOfEntry(const QString& entry)
{
    return funcStrToInt(entry.left(2));
}

// Reads the lower memo choice that procMemoGedanWrite keeps under the same number, 14. A stored
// value other than GedanRuikei or GedanHoken falls back to GedanMemo, so callers get one of the
// three kinds.
int funcMemoGedanRead()
{
    const int v = funcStrToInt(engine::readTaihiSet(14));
    return v == GedanRuikei || v == GedanHoken ? v : GedanMemo;
}

void procMemoGedanWrite(int kind)
{
    procTaihiSetWrite(14, QString::number(kind));
}

// Salaries and bonuses share one order: a salary is coded by its month and a bonus by its round
// plus 12, so bonus round 2 is looked up as 14. Positions count from 1 and element 0 is not
// examined, which leaves 0 free to mean that the payment is not in the order.
int funcJyuniPos(const TSikyuOrder& order, bool bonus, int number)
{
    const int code = bonus ? number + 12 : number;
    for (int p = 1; p <= 16; ++p) {
        if (order[std::size_t(p)] == code)
            return p;
    }
    return 0;
}

// For a salary the period names the month worked, not the month paid. KyuyoTaisyoMM 0 takes the
// month before, 1 the same month and other values the month after, wrapping at the year's end:
// payment 1 becomes 12 under 0, and payment 12 becomes 1 under 2.
TPayslipHeader funcPayslipHeader(int kind, int sikyuKai, const QString& caption)
{
    TPayslipHeader h;
    h.company = recordText(KaisyaDef.KaisyaMei);
    TDateTime payDay = 0;
    if (kind == 0) {
        h.title = QStringLiteral("給与明細書");
        int month = sikyuKai;
        if (KaisyaDef.KyuyoTaisyoMM == 0)
            month = sikyuKai == 1 ? 12 : sikyuKai - 1;
        else if (KaisyaDef.KyuyoTaisyoMM != 1)
            month = sikyuKai == 12 ? 1 : sikyuKai + 1;
        h.period = QString::number(month) + QStringLiteral("月分給与");
        // Set only when the period is the month before within the same year; the January payment,
        // whose period wraps to 12, leaves it false.
        h.periodShifted = KaisyaDef.KyuyoTaisyoMM == 0 && sikyuKai != 1;
        payDay = engine::kyuyoSikyu(sikyuKai);
    } else {
        h.title = QStringLiteral("賞与明細書");
        h.period = engine::syoyoMei(sikyuKai);
        payDay = engine::syoyoSikyu(sikyuKai);
    }
    // A pay day of 0 means none is known, and payDate then stays empty.
    if (payDay > 0) {
        int y = 0, m = 0, d = 0;
        decodeDate(payDay, y, m, d);
        // A nonzero GengoKubun prints the western year, 0 the Japanese era year. The month and day
        // are put into the literal before the year is joined on, so the year's text is not
        // searched for place markers.
        const QString year = KaisyaDef.GengoKubun != 0 ? QString::number(y)
                                                       : funcGenDtToGengo(caption, 1, payDay);
        h.payDate = year + QStringLiteral("年 %1月 %2日 支給").arg(m).arg(d);
    }
    return h;
}

QString funcKintaiText(double value)
{
    return slotText(QStringLiteral("##0.00"), value);
}

QString funcKingakuText(Currency amount)
{
    return slotText(QStringLiteral("###,###,##0"), amount.toDouble());
}

QString funcKakkoText(Currency amount)
{
    return slotText(QStringLiteral("(###,###,##0)"), amount.toDouble());
}

// ------------------------------------------------------------- print data

TPayslipPrintData::TPayslipPrintData(const TPrnState& s) : state(s) {}

// Needs state filled in beforehand, since the payment, its kind and the layout order come from
// there. The inner joins drop an employee who has no payslip for the payment or whose department
// is missing from mBumon, so fewer rows than chosen keys can come back.
void TPayslipPrintData::open(const QString& selectKeys, int sortKind)
{
    const db::Database db = company();
    QStringList cols = {QStringLiteral("S.SearchKey AS SearchKey1"), QStringLiteral("S.SyainCD"),
                        QStringLiteral("S.SyainNM"),     QStringLiteral("S.Bumon"),
                        QStringLiteral("S.KyuyoMeisai"), QStringLiteral("S.SyoyoMeisai"),
                        QStringLiteral("S.SyugyoKbn"),   QStringLiteral("S.ZensyokuFlg"),
                        QStringLiteral("S.ZenSyunyu"),   QStringLiteral("S.ZenSyaho"),
                        QStringLiteral("S.ZenSyotoku"),  QStringLiteral("S.KenkoFlg"),
                        QStringLiteral("S.KaigoFlg"),    QStringLiteral("S.NenchoSyori"),
                        QStringLiteral("S.TaisyokuDay")};
    for (int n = 1; n <= 4; ++n)
        cols << QStringLiteral("B.BumonCD%1").arg(n);
    for (int n = 1; n <= 4; ++n)
        cols << QStringLiteral("B.BumonNM%1").arg(n);
    // Adds the numbered slots as key and value side by side, for example KintaiKey1, KintaiJikan1,
    // KintaiKey2. The later reading goes by looked-up positions, so it does not depend on this
    // order.
    const auto columns = [&cols](const char* key, const char* value, int count) {
        for (int n = 1; n <= count; ++n)
            cols << QStringLiteral("M.%1%2").arg(QLatin1String(key)).arg(n)
                 << QStringLiteral("M.%1%2").arg(QLatin1String(value)).arg(n);
    };
    columns("KintaiKey", "KintaiJikan", kKintaiSlots);
    columns("SikyuKey", "SikyuKin", kSikyuSlots);
    columns("KoujoKey", "KoujoKin", kKoujoSlots);
    columns("GokeiKey", "GokeiKin", kGokeiSlots);
    cols << QStringLiteral("M.Memo") << QStringLiteral("M.MemoKojin");
    columns("RangaiMei", "RangaiKin", 3);

    // Employee code is the order for sort kinds other than 1 and 2, and the last criterion within
    // departments or layouts. The layout field must match the payment's kind, because an employee
    // has separate salary and bonus layouts.
    QString order = QStringLiteral("S.SyainCD");
    if (sortKind == 1)
        order = QStringLiteral("B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, S.SyainCD");
    else if (sortKind == 2)
        order = (state.PrnKind == 0 ? QStringLiteral("S.KyuyoMeisai") : QStringLiteral("S.SyoyoMeisai"))
                + QStringLiteral(", S.SyainCD");

    // Parts that are not whole numbers are dropped, so only integers are bound to the key list:
    // "12, 15,x" gives 12 and 15.
    QVariantList keys;
    for (const QString& part : selectKeys.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int k = part.trimmed().toInt(&ok);
        if (ok)
            keys << k;
    }

    qryMeisaisyo.close();
    qryMeisaisyo.setDatabase(db);
    qryMeisaisyo.setSQL(QStringLiteral("SELECT DISTINCT ") + cols.join(QStringLiteral(", "))
                        + QStringLiteral(" FROM \"mSyain.DB\" S"
                                         " INNER JOIN \"mBumon.DB\" B ON S.Bumon = B.SearchKey"
                                         " INNER JOIN \"tMeisai.DB\" M ON S.SearchKey = M.SyainKey"
                                         " WHERE M.ShikyuKubun = :Kind AND M.ShikyuKai = :xShikyuKai"
                                         " AND S.SearchKey IN (:Keys) ORDER BY ")
                        + order);
    qryMeisaisyo.bind(QStringLiteral("Kind"), state.PrnKind);
    qryMeisaisyo.bind(QStringLiteral("xShikyuKai"), state.PrnSikyuKai);
    qryMeisaisyo.bindList(QStringLiteral("Keys"), keys);
    qryMeisaisyo.open();

    // The items as the band filling looks them up, read once: a print
    // changes no item.
    items_.clear();
    db::Table koumoku(db, QStringLiteral("mKoumoku.DB"));
    for (koumoku.first(); !koumoku.eof(); koumoku.next()) {
        Item& it = items_[koumoku.field(QStringLiteral("SearchKey")).asInteger()];
        it.ItemMei = koumoku.field(QStringLiteral("ItemMei")).asString();
        it.PrnKubun = koumoku.field(QStringLiteral("PrnKubun")).asInteger();
        it.KyuKoujoObj = koumoku.field(QStringLiteral("KyuKoujoObj")).asBoolean();
    }
    // The deductions in Koujo3 to Koujo8 of the first link row are the ones that may print in
    // parentheses. A 0 is not kept, and with no link row the set stays empty, so no amount gets
    // them.
    kakkoKeys_.clear();
    db::Table link(db, QStringLiteral("tKmkLink.DB"));
    link.first();
    if (!link.eof()) {
        for (int n = 3; n <= 8; ++n) {
            if (const int k = link.field(QStringLiteral("Koujo%1").arg(n)).asInteger())
                kakkoKeys_.insert(k);
        }
    }
    tblKakutei_.open(db, QStringLiteral("tKakutei.DB"));
    // Column positions are looked up once here, after the query is open, so that filling a payslip
    // needs no search by name for each slot. They hold for this query only.
    queryColumns_ = slotColumns(qryMeisaisyo);
    for (int n = 0; n < 4; ++n)
        bumonColumns_[std::size_t(n)] = qryMeisaisyo.field(QStringLiteral("BumonNM%1").arg(n + 1)).index();

    // The recalculations work on the chosen payment.
    CurShikyuKai = state.PrnSikyuKai;
    CurDesignKey = 0;
}

// Positions belong to the dataset passed in. The query and the engine's table lay out their
// columns differently, so funcBandTexts calls this again when it switches to the table; using one
// dataset's positions on the other would read wrong fields.
TPayslipPrintData::SlotColumns TPayslipPrintData::slotColumns(db::Dataset& row)
{
    SlotColumns c;
    const auto find = [&row](const char* name, int n) {
        return row.field(QLatin1String(name) + QString::number(n)).index();
    };
    const auto pairs = [&find](auto& keys, auto& values, const char* key, const char* value) {
        for (std::size_t n = 0; n < keys.size(); ++n) {
            keys[n] = find(key, int(n) + 1);
            values[n] = find(value, int(n) + 1);
        }
    };
    pairs(c.kintaiKey, c.kintaiJikan, "KintaiKey", "KintaiJikan");
    pairs(c.sikyuKey, c.sikyuKin, "SikyuKey", "SikyuKin");
    pairs(c.koujoKey, c.koujoKin, "KoujoKey", "KoujoKin");
    pairs(c.gokeiKey, c.gokeiKin, "GokeiKey", "GokeiKin");
    pairs(c.rangaiMei, c.rangaiKin, "RangaiMei", "RangaiKin");
    c.memo = row.field(QStringLiteral("Memo")).index();
    c.memoKojin = row.field(QStringLiteral("MemoKojin")).index();
    return c;
}

// Returns nullptr for a key without an item. The pointer leads into items_, so it must not be kept
// across another open, which clears that table.
const TPayslipPrintData::Item* TPayslipPrintData::item(int key) const
{
    const auto it = items_.constFind(key);
    return it == items_.constEnd() ? nullptr : &*it;
}

// The field name is the kind's prefix plus the payment number, such as KyuyoKakutei6. A table
// without a row, or without that field, counts as not finalised, which lets funcBandTexts
// recalculate and write.
bool TPayslipPrintData::finalised()
{
    tblKakutei_.first();
    if (tblKakutei_.eof())
        return false;
    const db::Field f = tblKakutei_.findField(state.PrnKakuteiField + QString::number(state.PrnSikyuKai));
    return f.isValid() && f.asBoolean();
}

// Slots and memos come from src, which is either the query's row or the payslip just stored by the
// engine; the employee's code, name, departments and flags come from the query in both cases.
// KakkoFlg is set afresh for each payslip and serves both the deduction amounts and the lower
// memo.
TPayslipTexts TPayslipPrintData::funcBandTexts()
{
    db::Query& row = qryMeisaisyo;
    db::Dataset* source = &qryMeisaisyo;
    const SlotColumns* columns = &queryColumns_;
    SlotColumns written;
    const QString caption = meisaisyoCaption();

    // The payment in process is printed as it calculates now, and written
    // back so that the print and the data agree. A payslip removed since
    // the print started, or one the engine could not calculate, prints as
    // it was stored and is not written.
    if (state.PrnSikyuKai == state.PrnSyoriKai && !finalised()) {
        CurShikyuKai = state.PrnSikyuKai;
        CurDesignKey = 0;
        const int key = row.field(QStringLiteral("SearchKey1")).asInteger();
        if (funcSyainChange(key, state.PrnKind, true, caption)) {
            procMeisaiDataRead(1);
            CurMeisai.Memo = state.MemoJodan;
            // The calculation must succeed before the write is tried, and the source changes only
            // when both did. Otherwise source and columns still point at the query together, and
            // the stored values print.
            if (funcMeisaiDataKeisan(1, state.PrnKind, caption) && funcMeisaiDataWrite(1, state.PrnKind, caption)) {
                source = &dmMeisai->tblMeisai;
                written = slotColumns(*source);
                columns = &written;
            }
        }
        // Checked whether or not the employee could be selected: an engine that is no longer ready
        // ends the print, whereas a single failed payslip only falls back to its stored values.
        if (!EngineReady)
            throw TPrintAborted();
    }
    db::Dataset& src = *source;
    const SlotColumns& c = *columns;
    const auto integer = [&src](int column) { return src.field(column).asInteger(); };
    const auto amount = [&src](int column) { return Currency::fromDouble(src.field(column).asCurrency()); };

    TRuikei ruikei;
    if (state.MemoGedanKind == GedanRuikei)
        ruikei = funcRuikeiGet();

    TPayslipTexts t;
    t.SyainCD = row.field(QStringLiteral("SyainCD")).asString();
    const QString name = row.field(QStringLiteral("SyainNM")).asString();
    t.SyainNM = name + QStringLiteral("  様");
    for (int n = 0; n < 4; ++n)
        t.BumonNM[std::size_t(n)] = row.field(bumonColumns_[std::size_t(n)]).asString();
    t.Atena = funcTrim(t.SyainCD) + u' ' + name + QStringLiteral("  様");

    // The print rule of an item: 1 the name always and the value when not
    // 0, 2 both only when the value is not 0, 3 neither, otherwise both.
    const auto fill = [this](int key, bool nonZero, const QString& value, QString& nameOut, QString& valueOut) {
        nameOut.clear();
        valueOut.clear();
        // Both outputs are already cleared, so a slot whose key has no item prints blank. With
        // PrnKubun 1 and an amount of 0, the name prints beside an empty value.
        const Item* it = item(key);
        if (!it)
            return;
        switch (it->PrnKubun) {
        case 1:
            nameOut = it->ItemMei;
            if (nonZero)
                valueOut = value;
            break;
        case 2:
            if (nonZero) {
                nameOut = it->ItemMei;
                valueOut = value;
            }
            break;
        case 3: break;
        default:
            nameOut = it->ItemMei;
            valueOut = value;
            break;
        }
    };
    for (std::size_t n = 0; n < kKintaiSlots; ++n) {
        const double v = src.field(c.kintaiJikan[n]).asFloat();
        fill(integer(c.kintaiKey[n]), v != 0, funcKintaiText(v), t.KintaiMei[n], t.KintaiJikan[n]);
    }
    for (std::size_t n = 0; n < kSikyuSlots; ++n) {
        const Currency v = amount(c.sikyuKin[n]);
        fill(integer(c.sikyuKey[n]), v != Currency(), funcKingakuText(v), t.SikyuMei[n], t.SikyuKin[n]);
    }
    // The deductions are walked twice because the item that switches the parentheses on may sit in
    // a later slot than the amounts it affects. If slot 1 holds a linked deduction and slot 9
    // holds key 35, a single pass would print slot 1 without parentheses.
    std::array<int, kKoujoSlots> koujoKeys{};
    KakkoFlg = false;
    for (std::size_t n = 0; n < kKoujoSlots; ++n) {
        const int k = integer(c.koujoKey[n]);
        koujoKeys[n] = k;
        if (k == kKakkoSalary || k == kKakkoBonus)
            KakkoFlg = true;
    }
    for (std::size_t n = 0; n < kKoujoSlots; ++n) {
        const int k = koujoKeys[n];
        const Currency v = amount(c.koujoKin[n]);
        const bool kakko = KakkoFlg && kakkoKeys_.contains(k);
        fill(k, v != Currency(), kakko ? funcKakkoText(v) : funcKingakuText(v), t.KoujoMei[n], t.KoujoKin[n]);
    }
    for (std::size_t n = 0; n < kGokeiSlots; ++n) {
        // Totals do not follow PrnKubun: where the item exists, its name and amount both print,
        // even when the amount is 0.
        if (const Item* it = item(integer(c.gokeiKey[n]))) {
            t.GokeiMei[n] = it->ItemMei;
            t.GokeiKin[n] = funcKingakuText(amount(c.gokeiKin[n]));
        }
    }

    // A memo entered for the print takes precedence over the payslip's own; one that is blank
    // after trimming lets the payslip's memo through.
    t.Memo = funcTrim(state.MemoJodan).isEmpty() ? src.field(c.memo).asString() : state.MemoJodan;

    switch (state.MemoGedanKind) {
    case GedanRuikei: {
        const QString mask = QStringLiteral("#,###,###,##0");
        t.MemoKojin = QStringLiteral("課税支給累計：") + formatMask(ruikei.Kazei.toDouble(), mask) + u'　'
                      + QStringLiteral("社会保険料累計：") + formatMask(ruikei.Syaho.toDouble(), mask) + u'　'
                      + QStringLiteral("源泉税額累計：") + formatMask(ruikei.Zei.toDouble(), mask);
        break;
    }
    case GedanHoken: {
        // The premiums the company bears, shown only where they are charged.
        const Item* own = item(state.PrnKind == 1 ? kKakkoBonus : kKakkoSalary);
        const int syugyo = row.field(QStringLiteral("SyugyoKbn")).asInteger();
        const bool onLeave = syugyo == 3 || syugyo == 4;
        // The premiums need the parenthesised deductions on this payslip, a SyugyoKbn other than 6
        // and KenkoFlg set. For SyugyoKbn 3 and 4, the item of this payment's kind must also have
        // KyuKoujoObj; if that item does not exist, nothing is shown. When the test fails,
        // MemoKojin stays empty and the payslip's own lower memo is not used in its place.
        if (KakkoFlg && syugyo != 6 && (!onLeave || (own && own->KyuKoujoObj))
            && row.field(QStringLiteral("KenkoFlg")).asBoolean()) {
            const auto rangai = [&src, &c](int n) {
                return std::pair{src.field(c.rangaiMei[std::size_t(n - 1)]).asString(),
                                 formatMask(src.field(c.rangaiKin[std::size_t(n - 1)]).asCurrency(),
                                            QStringLiteral("#,###,##0"))};
            };
            QString line;
            // Entries 2 and 3 come first and entry 1 last, since entry 1 also depends on KaigoFlg.
            // An entry with a blank name is left out along with its amount.
            for (int n : {2, 3}) {
                const auto [mei, kin] = rangai(n);
                if (!funcTrim(mei).isEmpty())
                    line += mei + u'：' + kin + u'　';
            }
            const auto [mei1, kin1] = rangai(1);
            if (row.field(QStringLiteral("KaigoFlg")).asBoolean() && !funcTrim(mei1).isEmpty())
                line += mei1 + u'：' + kin1;
            t.MemoKojin = line;
        }
        break;
    }
    default: t.MemoKojin = src.field(c.memoKojin).asString(); break;
    }
    return t;
}

// Adds up taxable pay, social insurance and tax over the employee's payments of the year, up to
// and including the chosen one. The calculated rows drive the loop, so a payment counts once even
// when a hand-entered row exists for it too.
TRuikei TPayslipPrintData::funcRuikeiGet()
{
    TRuikei sum;
    db::Query& row = qryMeisaisyo;
    const int syain = row.field(QStringLiteral("SearchKey1")).asInteger();
    // The method his adjustment takes: a leaver adjusted on his own has no
    // payment that carries it.
    const int nencho = funcNenchoHouhou(row, funcNenchoKijunbi(KaisyaDef));
    const db::Database db = company();

    db::Query calculated(db, QStringLiteral("SELECT * FROM \"tNenchoMeisai.DB\" WHERE Syain = :Syain AND InputKbn = 0"
                                            " ORDER BY SikyuKai"));
    calculated.bind(QStringLiteral("Syain"), syain);
    calculated.open();
    // A second access to the same table: locating the hand-entered row moves this one's position
    // and leaves the loop over calculated where it is.
    db::Table meisai(db, QStringLiteral("tNenchoMeisai.DB"));
    const auto amount = [](db::Dataset& ds, const char* field) {
        return Currency::fromDouble(ds.field(QLatin1String(field)).asCurrency());
    };

    for (; !calculated.eof(); calculated.next()) {
        const int kbn = calculated.field(QStringLiteral("SikyuKbn")).asInteger();
        const int kai = calculated.field(QStringLiteral("SikyuKai")).asInteger();
        // A row entered by hand stands in for the calculated one.
        db::Dataset* s = &calculated;
        if (meisai.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {syain, kbn, kai, 1}))
            s = &meisai;
        // Payments after the chosen one in the year's pay-date order do
        // not count.
        if (funcJyuniPos(state.PrnJyuni, kbn != 0, kai) > state.PrnJyuniPos)
            continue;
        // Picks the payment that carries the adjustment: salary 12 for method 0, the last bonus
        // round (SyoyoKaisuu) for methods 1 to 4, and none for 5 and 6. The figures from a former
        // employer join the totals with that payment, so a payslip earlier in the order does not
        // show them. For method 0, the totals on the November payslip leave them out unless salary
        // 12 comes before it in the order.
        const bool yearEnd = nencho != 5 && nencho != 6
                             && ((nencho == 0 && kbn == 0 && kai == 12)
                                 || (nencho >= 1 && nencho <= 4 && kbn == 1 && kai == KaisyaDef.SyoyoKaisuu));
        if (yearEnd && row.field(QStringLiteral("ZensyokuFlg")).asBoolean()) {
            sum.Kazei += amount(row, "ZenSyunyu");
            sum.Syaho += amount(row, "ZenSyaho");
            sum.Zei += amount(row, "ZenSyotoku");
        }
        sum.Kazei += amount(*s, "KazeiSikyu");
        sum.Syaho += amount(*s, "SyahoKoujyo");
        // What the payment withheld: on the payment that carries the
        // adjustment, the settlement its payslip made (a tax the host
        // brought included), whatever the adjustment came to after.
        sum.Zei += amount(*s, "CalcZeigaku");
    }
    return sum;
}

}  // namespace wd::payreports
