#include "engine/uNencho.h"

#include "engine/dmMeisai.h"
#include "engine/EngineData.h"
#include "engine/EngineNotice.h"
#include "engine/uMeisai.h"
#include "foundation/core/ClosingFlags.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/DbError.h"

#include <cmath>

namespace wd {

using engine::NenchoRec;
using engine::Yen;

namespace {

const QString kCaption = QStringLiteral("年末調整ユニット");

Yen yen(const db::Field& f) { return f.isNull() ? 0 : Yen(std::llround(f.asCurrency())); }

bool hasField(db::Table& t, const QString& name)
{
    return t.fieldIndex(name) >= 0;
}

// A column the older folders may lack reads as 0.
Yen yenIfPresent(db::Table& t, const QString& name) { return hasField(t, name) ? yen(t[name]) : 0; }

struct Column {
    const char* name;
    Yen NenchoRec::*member;
};

// The amounts the year-end data entry declares, read back on every
// calculation; the later-law column is absent from older folders.
const Column kDeclared[] = {
    {"HaiguSyotoku", &NenchoRec::HaiguSyotoku},   {"ISeimeiHoken", &NenchoRec::ISeimeiHoken},
    {"NenkinHoken", &NenchoRec::NenkinHoken},     {"LSongaiHoken", &NenchoRec::LSongaiHoken},
    {"SSongaiHoken", &NenchoRec::SSongaiHoken},   {"SyahoSinkoku", &NenchoRec::SyahoSinkoku},
    {"KigyouKyosai", &NenchoRec::KigyouKyosai},   {"JyutakuKoujyo", &NenchoRec::JyutakuKoujyo},
    {"KigyouKyosaiK", &NenchoRec::KigyouKyosaiK}, {"KokuminNenkin", &NenchoRec::KokuminNenkin},
    {"ISeimeiHoken2", &NenchoRec::ISeimeiHoken2}, {"KaigoHoken", &NenchoRec::KaigoHoken},
    {"NenkinHoken2", &NenchoRec::NenkinHoken2},   {"SonotaSyotoku", &NenchoRec::SonotaSyotoku},
};

// The totals a hand-entered row supplies in place of the payment sums.
const Column kTotals[] = {
    {"KazeiKyuyo", &NenchoRec::KazeiKyuyo},   {"KazeiSyoyo", &NenchoRec::KazeiSyoyo},
    {"SyahoKyuyo", &NenchoRec::SyahoKyuyo},   {"SyahoSyoyo", &NenchoRec::SyahoSyoyo},
    {"GensenKyuyo", &NenchoRec::GensenKyuyo}, {"GensenSyoyo", &NenchoRec::GensenSyoyo},
    {"GenzeiKyuyo", &NenchoRec::GenzeiKyuyo}, {"GenzeiSyoyo", &NenchoRec::GenzeiSyoyo},
};

// Every other amount the calculation writes.
const Column kResults[] = {
    {"KazeiGenbutsu", &NenchoRec::KazeiGenbutsu},     {"KazeiZensyoku", &NenchoRec::KazeiZensyoku},
    {"SyahoZensyoku", &NenchoRec::SyahoZensyoku},     {"GensenZensyoku", &NenchoRec::GensenZensyoku},
    {"HaiguTokuKoujyo", &NenchoRec::HaiguTokuKoujyo}, {"KoujyoGoKingaku", &NenchoRec::KoujyoGoKingaku},
    {"ISeimeiKoujyo", &NenchoRec::ISeimeiKoujyo},     {"NenkinKoujyo", &NenchoRec::NenkinKoujyo},
    {"SeimeiKoujyo", &NenchoRec::SeimeiKoujyo},       {"LSongaiKoujyo", &NenchoRec::LSongaiKoujyo},
    {"SSongaiKoujyo", &NenchoRec::SSongaiKoujyo},     {"SongaiKoujyo", &NenchoRec::SongaiKoujyo},
    {"KisoKoujyo", &NenchoRec::KisoKoujyo},           {"HaiguKoujyo", &NenchoRec::HaiguKoujyo},
    {"FuyouKoujyo", &NenchoRec::FuyouKoujyo},         {"SyogaiKoujyo", &NenchoRec::SyogaiKoujyo},
    {"SonotaKoujyo", &NenchoRec::SonotaKoujyo},       {"SyotokuKoujyo", &NenchoRec::SyotokuKoujyo},
    {"SabikiKazei", &NenchoRec::SabikiKazei},         {"Nenzei", &NenchoRec::Nenzei},
    {"NenchoNenzei", &NenchoRec::NenchoNenzei},       {"TeiritsuKoujyo", &NenchoRec::TeiritsuKoujyo},
    {"KakuteiNenzei", &NenchoRec::KakuteiNenzei},     {"KabusokuKin", &NenchoRec::KabusokuKin},
    {"KaigoKoujyo", &NenchoRec::KaigoKoujyo},         {"SyotokuChosei", &NenchoRec::SyotokuChosei},
    {"TokuteiSinzoku", &NenchoRec::TokuteiSinzoku},
};

void readDependants(db::Table& fuyouSet, int key, engine::YearEndDependants& d)
{
    if (!fuyouSet.locate(QStringLiteral("Syain"), {key}))
        return;
    d.HaiguKbn = fuyouSet["HaiguKbn"].asBoolean();
    d.KojoHaiguKbn = fuyouSet["KojoHaiguKbn"].asBoolean();
    d.Ippan = fuyouSet["Ippan"].asInteger();
    d.Nensyo = fuyouSet["Nensyo"].asInteger();
    d.Tokutei = fuyouSet["Tokutei"].asInteger();
    d.Rojin = fuyouSet["Rojin"].asInteger();
    d.DokyoRosin = fuyouSet["DokyoRosin"].asInteger();
    d.DoTokuSyogai = fuyouSet["DoTokuSyogai"].asInteger();
    d.TokuSyogai = fuyouSet["TokuSyogai"].asInteger();
    d.IppanSyogai = fuyouSet["IppanSyogai"].asInteger();
    d.RonenKbn = fuyouSet["RonenKbn"].asBoolean();
    d.KafuKbn = fuyouSet["KafuKbn"].asBoolean();
    d.Kafu = fuyouSet["Kafu"].asInteger();
    d.GakuseiKbn = fuyouSet["GakuseiKbn"].asBoolean();
    if (hasField(fuyouSet, QStringLiteral("IppanU23")))
        d.IppanU23 = fuyouSet["IppanU23"].asInteger();
    if (hasField(fuyouSet, QStringLiteral("HitorioyaKbn")))
        d.HitorioyaKbn = fuyouSet["HitorioyaKbn"].asBoolean();
}

std::vector<engine::YearEndFamily> readFamily(db::Table& family, int key)
{
    std::vector<engine::YearEndFamily> rows;
    family.setIndexName(QString());
    family.setRange({key}, {key});
    const bool withIncome = hasField(family, QStringLiteral("Syotoku"));
    for (family.first(); !family.eof(); family.next()) {
        engine::YearEndFamily f;
        f.GroupKbn = family["GroupKbn"].asInteger();
        f.Gensen = family["Gensen"].asInteger();
        f.FuyoKbn = family["FuyoKbn"].asInteger();
        f.DokyoKbn = family["DokyoKbn"].asInteger();
        f.SyogaiKbn = family["SyogaiKbn"].asInteger();
        if (!family["BirthDay"].isNull())
            f.BirthDay = toQDate(family["BirthDay"].asDateTime());
        if (withIncome)
            f.Syotoku = yen(family["Syotoku"]);
        rows.push_back(f);
    }
    return rows;
}

}  // namespace

void procNenchoDataInit(db::Table& nenchoData, int key, int gensenKbn)
{
    if (nenchoData.locate(QStringLiteral("Syain"), {key}))
        return;
    nenchoData.append();
    for (int i = 0; i < nenchoData.fieldCount(); ++i) {
        const db::Field f = nenchoData.field(i);
        if (f.type() == db::FieldType::Currency)
            f.setAsCurrency(0);
        else if (f.type() == db::FieldType::String)
            f.setAsString(QString());
    }
    nenchoData["Syain"].setAsInteger(key);
    nenchoData["InputFlg"].setAsBoolean(false);
    nenchoData["CalcFlg"].setAsBoolean(gensenKbn != 1);
    nenchoData["PrSyubetsuKbn"].setAsInteger(0);
    nenchoData.post();
}

void writeNenchoMeisai(db::Table& t, const TNenchoMeisaiRow& row)
{
    if (!t.filter().isEmpty())
        t.setFilter(QString());
    const QVariantList key{row.Syain, row.SikyuKbn, row.SikyuKai, 0};
    if (t.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), key)) {
        t.edit();
    } else {
        t.append();
        t["Syain"].setAsInteger(row.Syain);
        t["SikyuKbn"].setAsInteger(row.SikyuKbn);
        t["SikyuKai"].setAsInteger(row.SikyuKai);
        t["InputKbn"].setAsInteger(0);
    }
    t["FuyouSu"].setAsInteger(row.FuyouSu);
    t["KazeiSikyu"].setAsCurrency(double(row.KazeiSikyu));
    t["SyahoKoujyo"].setAsCurrency(double(row.SyahoKoujyo));
    t["CalcZeigaku"].setAsCurrency(double(row.CalcZeigaku));
    t["Genzei"].setAsCurrency(0);
    t.post();
}

QString procLastSikyuFilter(db::Table& syain, QVariantMap& params)
{
    const int syugyo = syain["SyugyoKbn"].asInteger();
    if (syugyo != 1 && syugyo != 2 && syugyo != 5)
        return QString();
    auto part = [&](const char* field, int kind) -> QString {
        const int last = syain[QString::fromLatin1(field)].asInteger();
        const QString param = QStringLiteral(":%1").arg(QString::fromLatin1(field));
        if (last > 0) {
            params.insert(QString::fromLatin1(field), last);
            return QStringLiteral("((SikyuKai >= 1 AND SikyuKai <= %1) AND Sikyukbn = %2)").arg(param).arg(kind);
        }
        if (last == -1)
            return QStringLiteral("(SikyuKai = -1 AND Sikyukbn = %1)").arg(kind);
        return QString();
    };
    const QString salary = part("LastKyuyo", 0);
    const QString bonus = part("LastSyoyo", 1);
    if (!salary.isEmpty() && !bonus.isEmpty())
        return QStringLiteral(" AND (%1 OR %2)").arg(salary, bonus);
    if (!salary.isEmpty() || !bonus.isEmpty())
        return QStringLiteral(" AND ") + salary + bonus;
    return QString();
}

void nenchoMeisaiSum(db::Table& t, db::Table& syain, int key, bool calcFlg, int nenchoSyori,
                     TNenchoSum& sum)
{
    for (int i = 0; i < 8; ++i)
        sum[size_t(i)] = 0;
    QVariantMap params{{QStringLiteral("Syain"), key}};
    const QString clause = procLastSikyuFilter(syain, params);
    t.setIndexName(QString());
    t.setFilter(QStringLiteral("Syain = :Syain") + clause, params);

    // The withheld tax of the payment that settles the adjustment is the
    // adjustment itself, not tax of the year.
    auto settles = [&](int kind, int kai) {
        return calcFlg && ((kind == 0 && kai == 12 && nenchoSyori == 0) ||
                           (kind == 1 && kai == nenchoSyori && nenchoSyori >= 1 && nenchoSyori <= 4));
    };
    struct Amounts {
        Yen kazei = 0, syaho = 0, zeigaku = 0, genzei = 0;
    };
    auto add = [&](int kind, int kai, const Amounts& a, int sign) {
        const size_t base = kind == 0 ? 0 : 4;
        sum[base] += sign * a.kazei;
        sum[base + 1] += sign * a.syaho;
        if (!settles(kind, kai))
            sum[base + 2] += sign * a.zeigaku;
        sum[base + 3] += sign * a.genzei;
    };
    bool remembered = false;
    int lastKind = -1, lastKai = 0;
    Amounts calculated;
    for (t.first(); !t.eof(); t.next()) {
        const int kind = t["SikyuKbn"].asInteger();
        const int kai = t["SikyuKai"].asInteger();
        const int input = t["InputKbn"].asInteger();
        if (kind != lastKind || kai != lastKai)
            remembered = false;
        lastKind = kind;
        lastKai = kai;
        if (kind != 0 && kind != 1)
            continue;
        const Amounts a{yen(t["KazeiSikyu"]), yen(t["SyahoKoujyo"]), yen(t["CalcZeigaku"]), yen(t["Genzei"])};
        if (input == 0) {
            calculated = a;
            remembered = true;
            add(kind, kai, a, 1);
        } else if (input == 1) {
            if (remembered)
                add(kind, kai, calculated, -1);
            remembered = false;
            add(kind, kai, a, 1);
        }
    }
}

TDateTime funcNenchoKijunbi(const TKaisyaDef& kaisya)
{
    const TDateTime december = kyuyoSimebi(kaisya, 12);
    if (kaisya.SyoyoKaisuu <= 0)
        return december;
    return std::max(december, syoyoSikyu(kaisya, kaisya.SyoyoKaisuu));
}

TDateTime funcNenchoLastDay()
{
    return funcNenchoKijunbi(KaisyaDef);
}

void procNenchoDateSet(const TKaisyaDef& kaisya, TNenchoDateRec& dates)
{
    dates.KyuyoSimebi12 = kyuyoSimebi(kaisya, 12);
    for (int i = 1; i <= 4; ++i)
        dates.SyoyoSikyu[size_t(i - 1)] = syoyoSikyu(kaisya, i);
    dates.NenchoSikyubi = kaisya.NenchoSikyubi;
}

bool funcMikakuteiCheck(const db::Database& company, int kind, int number)
{
    const int limit = kind == 0 ? 12 : kind == 1 ? 4 : 0;
    if (number < 1 || number > limit)
        return false;
    const auto closed = closingFlag(company, kind == 0 ? ClosingKind::Salary : ClosingKind::Bonus, number);
    return !closed.value_or(false);
}

TNenchoInputs funcNenchoInputsRead(TNenchoTables& t, const TKaisyaDef& kaisya, int key, const TNenchoSum& sum)
{
    TNenchoInputs in;
    NenchoRec& rec = in.rec;
    rec.Syain = key;
    rec.CalcFlg = true;
    rec.NenchoSyori = 6;
    rec.KazeiKyuyo = sum[0] - sum[9];
    rec.KazeiSyoyo = sum[4];
    rec.SyahoKyuyo = sum[1];
    rec.SyahoSyoyo = sum[5];
    rec.GensenKyuyo = sum[2];
    rec.GensenSyoyo = sum[6];
    rec.GenzeiKyuyo = sum[3];
    rec.GenzeiSyoyo = sum[7];

    db::Table& syain = t.syain;
    if (t.nenchoData.locate(QStringLiteral("Syain"), {key})) {
        rec.CalcFlg = t.nenchoData["CalcFlg"].asBoolean();
        if (t.nenchoData["InputFlg"].asBoolean())
            for (const auto& c : kTotals)
                rec.*c.member = yen(t.nenchoData[QString::fromLatin1(c.name)]);
        for (const auto& c : kDeclared)
            rec.*c.member = yenIfPresent(t.nenchoData, QString::fromLatin1(c.name));
    } else {
        rec.CalcFlg = syain["GensenKbn"].asInteger() != 1;
    }

    rec.NenchoSyori = syain["NenchoSyori"].asInteger();
    rec.Sex = syain["Sex"].asInteger();
    const TDateTime leaving = syain["TaisyokuDay"].isNull() ? 0 : syain["TaisyokuDay"].asDateTime();
    if (funcNenchoKijunbi(kaisya) >= leaving) {
        const int syugyo = syain["SyugyoKbn"].asInteger();
        if (syugyo == 1) {
            rec.NenchoSyori = 6;
            rec.CalcFlg = false;
        } else if (syugyo == 2 || syugyo == 5) {
            rec.NenchoSyori = 5;
        }
    }
    rec.KazeiZensyoku = yen(syain["ZenSyunyu"]);
    rec.SyahoZensyoku = yen(syain["ZenSyaho"]);
    rec.GensenZensyoku = yen(syain["ZenSyotoku"]);
    rec.KazeiGenbutsu = 0;

    readDependants(t.fuyouSet, key, in.dep);
    in.family = readFamily(t.family, key);
    return in;
}

NenchoRec makeNenchoData(TNenchoTables& t, const TKaisyaDef& kaisya, int key, const TNenchoSum& sum)
{
    // Refuse a year without rules before touching anything.
    const auto regime =
        engine::yearEndRegime(kaisya.SyoriNen, recordText(kaisya.NendoNo));
    TNenchoInputs in = funcNenchoInputsRead(t, kaisya, key, sum);
    engine::computeNencho(in.rec, in.dep, in.family, regime);
    procNenchoDataWrite(t.nenchoData, in.rec);
    return in.rec;
}

void procNenchoDataWrite(db::Table& t, const NenchoRec& rec)
{
    if (t.locate(QStringLiteral("Syain"), {rec.Syain})) {
        t.edit();
    } else {
        t.append();
        t["Syain"].setAsInteger(rec.Syain);
        t["InputFlg"].setAsBoolean(false);
        for (int i = 1; i <= 4; ++i)
            t[QStringLiteral("Tekiyo%1").arg(i)].setAsString(QString());
        t["PrSyubetsuKbn"].setAsInteger(0);
    }
    t["CalcFlg"].setAsBoolean(rec.CalcFlg);
    auto write = [&](const Column& c) {
        const QString name = QString::fromLatin1(c.name);
        if (hasField(t, name))
            t[name].setAsCurrency(double(rec.*c.member));
    };
    for (const auto& c : kDeclared)
        write(c);
    for (const auto& c : kTotals)
        write(c);
    for (const auto& c : kResults)
        write(c);
    t["Kanpu"].setAsCurrency(double(rec.kanpu()));
    t.post();
}

bool nenchoKeisan(TNenchoTables& t, const TKaisyaDef& kaisya, int key)
{
    QString step = QStringLiteral("funcMakeNenchoData");
    try {
        procNenchoDataInit(t.nenchoData, key, t.syain["GensenKbn"].asInteger());
        TNenchoSum sum{};
        const bool calcFlg = t.nenchoData["CalcFlg"].asBoolean();
        const int nenchoSyori = t.syain["NenchoSyori"].asInteger();
        step = QStringLiteral("funcMeisaiSumCalc");
        nenchoMeisaiSum(t.nenchoMeisai, t.syain, key, calcFlg, nenchoSyori, sum);
        sum[9] = yen(t.nenchoData["TukinSeisanKin"]);
        step = QStringLiteral("funcMakeNenchoData");
        makeNenchoData(t, kaisya, key, sum);
        return true;
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, kCaption, step);
    } catch (const engine::YearEndRuleError& e) {
        engineNotice().message(e.message(), MsgKind::Error);
    }
    return false;
}

bool funcMakeNenchoMeisai(db::Table& nenchoMeisai)
{
    if (CurShikyuKai == 0)
        return true;
    const TMeisai& p = CurMeisai;
    auto whole = [](Currency c) { return Yen(std::llround(c.toDouble())); };
    try {
        writeNenchoMeisai(nenchoMeisai, {p.SyainKey, p.ShikyuKubun, p.ShikyuKai, p.FuyouNinzu,
                                         whole(p.KazeiSikyu), whole(p.SyahoKoujyo), whole(p.CalcZeigaku)});
        return true;
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, kCaption, QStringLiteral("funcMakeNenchoMeisai"));
        return false;
    }
}

bool funcNenchoKeisan()
{
    procMeisaiModuleCreate();
    TdmMeisai& m = *dmMeisai;
    const int key = CurMeisai.SyainKey;
    bool ok = funcMakeNenchoMeisai(m.tblNenchoMeisai);
    if (ok) {
        try {
            // The employee the caller positioned, never whatever row the
            // cursor stood on.
            if (!m.SyainFound || m.tblSyain["SearchKey"].asInteger() != key) {
                m.SyainFound = m.tblSyain.locate(QStringLiteral("SearchKey"), {key});
                if (!m.SyainFound)
                    throw db::DbError(db::ErrorCode::RecordNotFound,
                                      QStringLiteral("社員（%1）が見つかりません。").arg(key));
            }
            TNenchoTables t{m.tblSyain, m.tblFuyouSet, m.qryFamily, m.tblNenchoData, m.tblNenchoMeisai};
            ok = nenchoKeisan(t, KaisyaDef, key);
        } catch (const db::DbError& e) {
            engineNotice().databaseError(e, kCaption, QStringLiteral("funcNenchoKeisan"));
            ok = false;
        }
    }
    if (!ok)
        EngineReady = false;
    return ok;
}

void procNenchoReCalc(int key, bool salary, bool bonus, const QString& caption)
{
    procMeisaiModuleCreate();
    TdmMeisai& m = *dmMeisai;
    for (int kind = 0; kind <= 1; ++kind) {
        const bool wanted = kind == 0 ? salary : bonus;
        CurShikyuKai = kind == 0 ? KaisyaDef.KyuyoSyoriMM : KaisyaDef.SyoyoSyoriKai;
        if (wanted && funcSyainChange(key, kind, true, caption)) {
            procMeisaiDataRead(1);
            if (funcMeisaiDataKeisan(1, kind, caption))
                funcMeisaiDataWrite(1, kind, caption);
            continue;
        }
        // Database errors of this part reach the caller, as the reports
        // that call it expect.
        if (wanted && CurShikyuKai != 0) {
            db::Table& rows = m.tblNenchoMeisai;
            if (!rows.filter().isEmpty())
                rows.setFilter(QString());
            if (rows.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {key, kind, CurShikyuKai, 0}))
                rows.deleteRecord();
        }
        CurShikyuKai = 0;
        CurDesignKey = 0;
        funcSyainChange(key, kind, false, caption);
        m.tblFuyouSet.locate(QStringLiteral("Syain"), {key});
        CurMeisai.SyainKey = key;
        engine::runNenchoKeisan();
    }
}

}  // namespace wd
