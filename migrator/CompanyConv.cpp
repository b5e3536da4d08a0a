#include "migrator/CompanyConv.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "migrator/OlderDb.h"
#include "platform/core/datetime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::migrator {

namespace {

const QString kControl = QStringLiteral("コントロールマスター");

// A date that may not exist (31 February) becomes the last day of its month.
TDateTime clampedDate(int y, int m, int d)
{
    const int last = funcLastDay(y, m);
    return encodeDate(y, m, d > last ? last : (d < 1 ? 1 : d));
}

void firstRow(db::Table& t)
{
    t.first();
    if (t.eof())
        throw db::DbError(0, QStringLiteral("%1: no row").arg(t.tableName()));
    t.edit();
}

}  // namespace

int funcYearMonth(int year, int month)
{
    return (QString::number(year) + QString::asprintf("%02d", month)).toInt();
}

bool funcKaisyaConv(const TOlderDatabase& kyuyo, const db::Database& target, TConvertContext& ctx)
{
    // One transaction for the step: its rows and the counters it draws.
    db::Transaction tx(target);
    const TOlderRows c = kyuyo.read(
        kControl, {QStringLiteral("会社コード"), QStringLiteral("会社名"), QStringLiteral("会社名カナ"), QStringLiteral("〒"),
                   QStringLiteral("住所１"), QStringLiteral("住所２"), QStringLiteral("電話番号"), QStringLiteral("事業主名"),
                   QStringLiteral("明細メモ"), QStringLiteral("財務フォルダ"), QStringLiteral("和暦入出力"),
                   QStringLiteral("時間単位６０進"), QStringLiteral("厚生年金基金加入"), QStringLiteral("個人別振込"),
                   QStringLiteral("給与銀行振込"), QStringLiteral("賞与銀行振込"), QStringLiteral("処理年"),
                   QStringLiteral("給与処理回"), QStringLiteral("端数調整単位"), QStringLiteral("予備"),
                   QStringLiteral("就業日数１ヶ月"), QStringLiteral("就業時間１日"), QStringLiteral("就業時間１ヶ月"),
                   QStringLiteral("口座名義漢字"), QStringLiteral("口座名義カナ"), QStringLiteral("銀行コード"),
                   QStringLiteral("支店コード"), QStringLiteral("口座番号"), QStringLiteral("口座種別普通")});
    db::Table k(target, QStringLiteral("mKaisya.DB"));
    for (int r = 0; r < c.count(); ++r) {
        firstRow(k);
        auto set = [&](const char* field, const QVariant& v) { k.field(QString::fromLatin1(field)).setValue(v); };
        auto text = [&](const char* col) { return c.text(r, QString::fromUtf8(col)); };
        set("SearchKey", 2);
        set("Password1", QString());
        set("KaisyaCode", QString::number(c.integer(r, QStringLiteral("会社コード"))));
        set("Content", text("会社名"));
        set("KaisyaMei", text("会社名"));
        set("KaisyaKana", text("会社名カナ"));
        set("PostCode", text("〒"));
        set("Address1", text("住所１"));
        set("Address2", text("住所２"));
        set("Tel", text("電話番号"));
        set("BShimei", text("事業主名"));
        for (const char* f : {"AddressKana1", "AddressKana2", "Fax", "BSyumoku", "BAddress1", "BAddress2", "CSyozokuMei1",
                              "CSyozokuMei2", "CShimei", "ZeimusyoMei", "ZeimusyoCode", "ChosyuCode", "ZeirisiMei",
                              "ZeirisiTel", "RoumusiMei", "YuuseiCode", "UkeireCode", "PstOfficeCode", "PstKouzaCode",
                              "KenpoBCode", "KenpoBSign1", "KenpoBSign2", "KounenBSign1", "KounenBSign2", "KoukinCode",
                              "KoukinBCode", "KoyouBCode", "KijyunDate"})
            set(f, QString());
        for (const char* f : {"BTaikei", "BYakusyoku", "CSyozokuCode", "ResiTaxNo", "PaperKind", "HokenryoKind",
                              "KisoNissu", "IppanWay", "NourinWay", "KensetuWay", "KijyunKubun"})
            set(f, 0);
        set("PaidKubun", false);
        set("KaigoKubun", false);
        set("PaidMaxDays", 99);
        set("GengoKubun", c.boolean(r, QStringLiteral("和暦入出力")) ? 0 : 1);
        const int syoriNen = int(c.integer(r, QStringLiteral("処理年")));
        const int current = int(c.integer(r, QStringLiteral("給与処理回")));
        set("SyoriNen", ctx.yearStart ? ctx.syoriNen : syoriNen);
        set("DonyuNen", ctx.yearStart ? funcYearMonth(ctx.syoriNen, 1)
                                      : funcYearMonth(syoriNen, current == 0 ? 1 : current));
        ctx.workDaysMonth = c.money(r, QStringLiteral("就業日数１ヶ月")).toDouble();
        ctx.workTimeDay = c.money(r, QStringLiteral("就業時間１日")).toDouble();
        ctx.workTimeMonth = c.money(r, QStringLiteral("就業時間１ヶ月")).toDouble();
        set("WorkDaysMonth", ctx.workDaysMonth);
        set("WorkTimeDay", ctx.workTimeDay);
        set("WorkTimeMonth", ctx.workTimeMonth);
        // The first character of 予備 codes the base-pay rounding.
        switch (funcStrToInt(text("予備").left(1))) {
        case 1: set("KihonKyuHasuu", 2); break;
        case 2: set("KihonKyuHasuu", 0); break;
        case 3: set("KihonKyuHasuu", 1); break;
        default: break;
        }
        set("ShikyuHasuu", 0);
        set("GengakuHasuu", 2);
        set("KoujoHasuu", 2);
        const int unit = int(c.integer(r, QStringLiteral("端数調整単位")));
        ctx.hasuuAdjust = unit != 1;
        set("HasuuWay", unit == 1 ? 0 : 1);
        set("HasuuTani", unit == 1 ? 0 : unit - 2);
        set("TimeTani", c.boolean(r, QStringLiteral("時間単位６０進")) ? 1 : 0);
        for (const char* f : {"KenpoJoin", "KounenJoin", "KoyouJoin", "RousaiJoin"})
            set(f, true);
        ctx.koukinJoin = c.boolean(r, QStringLiteral("厚生年金基金加入"));
        set("KoukinJoin", ctx.koukinJoin);
        set("KoukinDate", QVariant());
        set("IppanUse", ctx.industry == 0);
        set("NourinUse", ctx.industry == 1);
        set("KensetuUse", ctx.industry == 2);
        set("SyotokuWay", 1);
        set("ShikyuRitu", 0.0);
        set("MeisaiMemo", text("明細メモ"));
        set("ZaimuRendo", text("財務フォルダ"));
        k.post();
        ctx.kojinFurikomi = c.boolean(r, QStringLiteral("個人別振込"));
        ctx.kyuyoBank = c.boolean(r, QStringLiteral("給与銀行振込"));
        ctx.syoyoBank = c.boolean(r, QStringLiteral("賞与銀行振込"));
        ctx.companyName = k.field(QStringLiteral("Content")).asString();
        ctx.gengoKubun = k.field(QStringLiteral("GengoKubun")).asInteger();
        ctx.syoriNen = k.field(QStringLiteral("SyoriNen")).asInteger();
    }

    // The company's paying accounts, each under its converted branch.
    ctx.payingBank = false;
    db::Table furi(target, QStringLiteral("tFuriGinkou.DB"));
    db::Query branch(target, QStringLiteral("SELECT MKS.SearchKey FROM \"mKinyuuKikan.DB\" MKK, \"mKinyuuSiten.DB\" MKS "
                                            "WHERE MKK.SearchKey = MKS.KinyuuKey AND MKK.KinyuuCode = :KinyuuCode "
                                            "AND MKS.SitenCode = :SitenCode"));
    for (int r = 0; r < c.count(); ++r) {
        std::int32_t key = 0;
        if (!funcReCountDraw(target, QStringLiteral("FURIBK"), key))
            continue;
        branch.bind(QStringLiteral("KinyuuCode"), c.text(r, QStringLiteral("銀行コード")));
        branch.bind(QStringLiteral("SitenCode"), c.text(r, QStringLiteral("支店コード")));
        branch.open();
        const int kikan = branch.eof() ? 0 : branch.field(0).asInteger();
        branch.close();
        furi.append();
        furi.field(QStringLiteral("Searchkey")).setAsInteger(key);
        furi.field(QStringLiteral("KouzaMei")).setAsString(c.text(r, QStringLiteral("口座名義漢字")));
        furi.field(QStringLiteral("KouzaMeiKana")).setAsString(c.text(r, QStringLiteral("口座名義カナ")));
        furi.field(QStringLiteral("KikanNo")).setAsInteger(kikan);
        furi.field(QStringLiteral("YokinKind")).setAsInteger(c.boolean(r, QStringLiteral("口座種別普通")) ? 0 : 1);
        furi.field(QStringLiteral("KouzaCode")).setAsString(c.text(r, QStringLiteral("口座番号")));
        furi.field(QStringLiteral("FurikomiKubun")).setAsInteger(0);
        furi.post();
        ctx.payingBank = true;
    }
    tx.commit();
    return true;
}

bool funcSimeConv(const TOlderDatabase& kyuyo, const TOlderDatabase& nencho, const db::Database& target,
                  TConvertContext& ctx)
{
    // One transaction for the step: its rows and the counters it draws.
    db::Transaction tx(target);
    const TOlderRows control = kyuyo.read(kControl, {QStringLiteral("給与支給日"), QStringLiteral("給与処理回"),
                                                     QStringLiteral("賞与処理回")});
    const TOlderRows salary = kyuyo.read(QStringLiteral("給与支給テーブル"),
                                         {QStringLiteral("給与処理月"), QStringLiteral("明細用支給年"),
                                          QStringLiteral("明細用支給月"), QStringLiteral("明細確定")});
    const TOlderRows bonus = kyuyo.read(QStringLiteral("賞与支給テーブル"),
                                        {QStringLiteral("賞与処理月"), QStringLiteral("明細用支給月"), QStringLiteral("明細用支給日"),
                                         QStringLiteral("明細用賞与名"), QStringLiteral("明細確定")});
    const TOlderRows nenchoInfo = nencho.read(QStringLiteral("年末調整情報テーブル"), {QStringLiteral("年調計上期")});
    db::Table sime(target, QStringLiteral("mSimeSikyu.db"));
    db::Table kakutei(target, QStringLiteral("tKakutei.db"));
    firstRow(sime);
    firstRow(kakutei);
    auto field = [](db::Table& t, const QString& name) { return t.field(name); };
    for (int r = 0; r < control.count(); ++r) {
        field(sime, QStringLiteral("GroupeCode")).setAsString(QString());
        field(sime, QStringLiteral("GroupeMei")).setAsString(QString());
        const int simebi = ctx.simebi;
        const int payDay = int(control.integer(r, QStringLiteral("給与支給日")));
        const int sikyubi = payDay < 29 ? payDay : 99;
        field(sime, QStringLiteral("Simebi")).setAsInteger(simebi);
        field(sime, QStringLiteral("Sikyubi")).setAsInteger(sikyubi);
        for (int n = 1; n <= salary.count(); ++n) {
            const int i = n - 1;
            const int month = int(salary.integer(i, QStringLiteral("給与処理月")));
            if (n == 1)
                field(sime, QStringLiteral("KyuyoTaisyoMM")).setAsInteger(month == 12 ? 0 : month == 2 ? 2 : 1);
            const int shownYear = int(salary.integer(i, QStringLiteral("明細用支給年")));
            const int shownMonth = int(salary.integer(i, QStringLiteral("明細用支給月")));
            int y = ctx.syoriNen;
            if (shownYear != 0 && shownMonth == 12 && n == 1)
                y -= 1;
            else if (shownYear != 0 && shownMonth == 1 && n == 12)
                y += 1;
            const int m = shownMonth != 0 ? shownMonth : month;
            const int d = sikyubi == 99 ? funcLastDay(y, m) : sikyubi;
            // A thirteenth month names a column the calendar lacks: the
            // table layer refuses it and the step ends.
            field(sime, QString::asprintf("KyuyoSikyu%02d", n)).setAsDateTime(clampedDate(y, m, d));
            TDateTime closing;
            if (simebi < sikyubi) {
                closing = clampedDate(y, m, simebi);
            } else {
                const int pm = m == 1 ? 12 : m - 1;
                const int py = m == 1 ? y - 1 : y;
                closing = clampedDate(py, pm, simebi == 99 ? funcLastDay(py, pm) : simebi);
            }
            field(sime, QString::asprintf("KyuyoSimebi%02d", n)).setAsDateTime(closing);
            field(kakutei, QStringLiteral("KyuyoStart%1").arg(n)).setAsBoolean(false);
            field(kakutei, QStringLiteral("KyuyoKakutei%1").arg(n))
                .setAsBoolean(!ctx.yearStart && salary.boolean(i, QStringLiteral("明細確定")));
        }
        int rounds = 0;
        field(sime, QStringLiteral("SyoyoKaisuu")).setAsInteger(0);
        for (int n = 1; n <= bonus.count(); ++n) {
            const int i = n - 1;
            const int month = int(bonus.integer(i, QStringLiteral("賞与処理月")));
            if (month > 0) {
                const int shownMonth = int(bonus.integer(i, QStringLiteral("明細用支給月")));
                const int shownDay = int(bonus.integer(i, QStringLiteral("明細用支給日")));
                const int m = shownMonth != 0 ? shownMonth : month;
                field(sime, QString::asprintf("SyoyoSikyu%02d", n))
                    .setAsDateTime(clampedDate(ctx.syoriNen, m, shownDay != 0 ? shownDay : 1));
                field(sime, QString::asprintf("SyoyoMei%02d", n)).setAsString(bonus.text(i, QStringLiteral("明細用賞与名")));
                ++rounds;
            }
            field(kakutei, QStringLiteral("SyoyoStart%1").arg(n)).setAsBoolean(false);
            field(kakutei, QStringLiteral("SyoyoKakutei%1").arg(n))
                .setAsBoolean(!ctx.yearStart && bonus.boolean(i, QStringLiteral("明細確定")));
        }
        field(sime, QStringLiteral("SyoyoKaisuu")).setAsInteger(rounds);
        field(sime, QStringLiteral("KyuyoKaisiMM")).setAsInteger(1);
        field(sime, QStringLiteral("KyuyoSyoriMM")).setAsInteger(0);
        field(sime, QStringLiteral("SyoyoKaisiKai")).setAsInteger(1);
        field(sime, QStringLiteral("SyoyoSyoriKai")).setAsInteger(0);
        if (!ctx.yearStart) {
            const int kyuyoKai = int(control.integer(r, QStringLiteral("給与処理回")));
            const int syoyoKai = int(control.integer(r, QStringLiteral("賞与処理回")));
            if (kyuyoKai >= 1 && kyuyoKai <= 12)
                field(sime, QStringLiteral("KyuyoKaisiMM")).setAsInteger(kyuyoKai);
            if (syoyoKai >= 1 && syoyoKai <= 4)
                field(sime, QStringLiteral("SyoyoKaisiKai")).setAsInteger(syoyoKai);
        }
        field(sime, QStringLiteral("SyoukyuMM")).setAsInteger(4);
        for (int n = 0; n < nenchoInfo.count(); ++n) {
            field(sime, QStringLiteral("NenchoSyori")).setAsInteger(int(nenchoInfo.integer(n, QStringLiteral("年調計上期"))));
            field(sime, QStringLiteral("NenchoSikyubi")).clear();
        }
    }
    sime.post();
    kakutei.post();
    ctx.kyuyoSyoriMM = sime.field(QStringLiteral("KyuyoSyoriMM")).asInteger();
    tx.commit();
    return true;
}

bool funcSikyubiCheck(const db::Database& target)
{
    db::Table sime(target, QStringLiteral("mSimeSikyu.db"));
    sime.first();
    if (sime.eof())
        return true;
    const QString tail = QStringLiteral("の設定が正当ではありません。,『Tarnavel』 で修正後、データ変換を行って下さい。");
    for (int i = 1; i <= 12; ++i)
        for (int j = i + 1; j <= 12; ++j)
            if (sime.field(QString::asprintf("KyuyoSikyu%02d", i)).asDateTime() >
                sime.field(QString::asprintf("KyuyoSikyu%02d", j)).asDateTime()) {
                funcMsgDlg(QString::number(j) + QStringLiteral("月度の給与支給日") + tail, MsgKind::Error);
                return false;
            }
    const int rounds = sime.field(QStringLiteral("SyoyoKaisuu")).asInteger();
    for (int i = 1; i <= rounds && i <= 4; ++i)
        for (int j = i + 1; j <= rounds && j <= 4; ++j)
            if (sime.field(QString::asprintf("SyoyoSikyu%02d", i)).asDateTime() >
                sime.field(QString::asprintf("SyoyoSikyu%02d", j)).asDateTime()) {
                funcMsgDlg(QString::number(j) + QStringLiteral("回目の賞与支給日") + tail, MsgKind::Error);
                return false;
            }
    return true;
}

}  // namespace wd::migrator
