#include "yearend/NSinkoku.h"

#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "masters/KaisyaMyNumber.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "yearend/uPrintNenchoKoujo.h"

#include <cmath>

#include <stdexcept>

namespace wd::yearend {

namespace {

const QString kNew = QStringLiteral("新");
const QString kOld = QStringLiteral("旧");
const QString kQuake = QStringLiteral("地震");
const QString kOldLong = QStringLiteral("旧長期");

}  // namespace

int funcKubunValue(const QString& kind)
{
    if (kind == kNew || kind == kQuake)
        return 1;
    if (kind == kOld || kind == kOldLong)
        return 2;
    return 0;
}

QString funcKubunText(int value, bool earthquake)
{
    if (value == 1)
        return earthquake ? kQuake : kNew;
    if (value == 2)
        return earthquake ? kOldLong : kOld;
    return {};
}

THokenKoujoSums SinkokuKeisan(const TSinkokuInput& in, const engine::YearEndDependants& dep, int syoriNen,
                              const QString& nendoNo)
{
    // The same rules as the stored declaration, so the page and the print
    // never disagree.
    THokenAmounts a;
    for (size_t n = 0; n < 4; ++n)
        a.IpanKubun[n] = funcKubunValue(in.IpanKubun[n]);
    for (size_t n = 0; n < 3; ++n)
        a.NenkinKubun[n] = funcKubunValue(in.NenkinKubun[n]);
    for (size_t n = 0; n < 2; ++n)
        a.JisinKubun[n] = funcKubunValue(in.JisinKubun[n]);
    a.IpanKingaku = in.IpanKingaku;
    a.KaigoKingaku = in.KaigoKingaku;
    a.NenkinKingaku = in.NenkinKingaku;
    a.JisinKingaku = in.JisinKingaku;
    a.HaiguSyunyu = in.HaiguSyunyu;
    a.HaiguKeihi = in.HaiguKeihi;
    a.HaiguKeihi[0] = 0;
    a.HaiguSyotoku6 = in.HaiguSyotoku6;
    a.HaiguSyotoku7 = in.HaiguSyotoku7;
    a.SyahoKingaku = in.SyahoKingaku;
    a.SyokiboKingaku = in.SyokiboKingaku;
    a.HaiguMitumori = in.HaiguMitumori;
    a.KyuyoMitumori = in.KyuyoMitumori;
    a.SonotaMitumori = in.SonotaMitumori;
    THokenKoujoSums s = funcHokenKoujoSums(a, dep, engine::yearEndRegime(syoriNen, nendoNo));
    // A negative total has no deduction.
    if (s.HaiguSyotokuGokei <= 0)
        s.HaiguTokuKojo = 0;
    return s;
}

QString funcKubunAutoSet(const QString& kind, Yen amount, bool earthquake)
{
    if (amount == 0)
        return {};
    if (kind.isEmpty())
        return earthquake ? kQuake : kNew;
    return kind;
}

QString funcKubunKey(const QString& kind, QChar key, bool earthquake, bool* handled)
{
    const QString fresh = earthquake ? kQuake : kNew;
    const QString old = earthquake ? kOldLong : kOld;
    if (handled)
        *handled = true;
    if (key == QLatin1Char('0'))
        return {};
    if (key == QLatin1Char('1'))
        return fresh;
    if (key == QLatin1Char('2'))
        return old;
    if (key == QLatin1Char(' ')) {
        if (kind.isEmpty())
            return fresh;
        if (kind == fresh)
            return old;
        if (kind == old)
            return {};
        return kind;
    }
    if (handled)
        *handled = false;
    return kind;
}

// ------------------------------------------------------------ save

TSinkokuNumbers::~TSinkokuNumbers()
{
    Clear();
}

void TSinkokuNumbers::Clear()
{
    for (QString* t : {&SyainOld, &Syain, &HaiguOld, &Haigu})
        procWipeText(*t);
    for (auto* list : {&FuyouOld, &Fuyou, &NensyoOld, &Nensyo})
        for (QString& t : *list)
            procWipeText(t);
}

void TSinkokuNumbers::Copy(const TFuyouKoujoRec& rec)
{
    Clear();
    Syain = SyainOld = rec.MNum;
    Haigu = HaiguOld = rec.HaigusyaMNum;
    for (int i = 0; i < kDeclarationLines; ++i) {
        Fuyou[size_t(i)] = FuyouOld[size_t(i)] = rec.FuyouList[size_t(i)].FuyouMNum;
        Nensyo[size_t(i)] = NensyoOld[size_t(i)] = rec.NensyoList[size_t(i)].NensyoMNum;
    }
}

namespace {

// A save stopped on purpose: the message was shown, the transaction goes.
struct Refused {};

QString ending(const QString& before, const QString& now)
{
    if (before.isEmpty())
        return QStringLiteral("の個人番号が登録されました。");
    return now.isEmpty() ? QStringLiteral("の個人番号が削除されました。") : QStringLiteral("の個人番号が変更されました。");
}

}  // namespace

bool funcSinkokuSave(const QString& database, int syainKey, THokenKoujoClass& hoken, TFuyouKoujoClass& fuyou,
                     const TSinkokuNumbers& numbers, const QString& caption,
                     const std::vector<TTokuteiSinzoku>* relatives)
{
    try {
        db::Database company(database);
        db::Transaction tx(company);
        TMNLogClass local;
        TMNLogClass& log = MNLogClass ? *MNLogClass : local;
        const auto logRow = [&](const QString& text, const QString& code, const QString& name,
                                const QString& member, int bumon, int rowId) {
            if (!log.InsertRecord(database, caption, text, recordText(SysDef.OPCode), recordText(SysDef.OPName),
                                  recordText(SysDef.PCName), code, name, member, bumon, syainKey, rowId))
                throw Refused{};
        };
        db::Table syain(company, QStringLiteral("mSyain.DB"));
        if (!syain.locate(QStringLiteral("SearchKey"), {syainKey}))
            throw Refused{};
        const QString code = syain["SyainCD"].asString();
        const QString name = syain["SyainNM"].asString();
        const int bumon = syain["Bumon"].asInteger();
        if (numbers.Syain != numbers.SyainOld) {
            logRow(QStringLiteral("社員[%1:%2] ").arg(code, name) + ending(numbers.SyainOld, numbers.Syain), code, name,
                   QString(), bumon, 0);
            syain.edit();
            syain["MNum"].setAsString(numbers.Syain.isEmpty() ? QString() : masters::funcSeal(numbers.Syain));
            syain.post();
        }
        // The family member of a number: by the row a line was made from,
        // else by name when exactly one member has it.
        const auto member = [&](int group, int rowId, const QString& memberName) -> int {
            // The spouse is the employee's spouse row whatever its name.
            const bool spouse = group == 0;
            db::Query q(company, spouse      ? QStringLiteral("SELECT RowID FROM \"tFamily.DB\" WHERE Syain = :K AND "
                                                              "GroupKbn = :G ORDER BY RowID LIMIT 1")
                                 : rowId > 0 ? QStringLiteral("SELECT RowID FROM \"tFamily.DB\" WHERE Syain = :K AND "
                                                              "GroupKbn = :G AND RowID = :R")
                                             : QStringLiteral("SELECT RowID FROM \"tFamily.DB\" WHERE Syain = :K AND "
                                                              "GroupKbn = :G AND Name = :N ORDER BY RowID"));
            q.bind(QStringLiteral("K"), syainKey);
            q.bind(QStringLiteral("G"), group);
            if (!spouse && rowId > 0)
                q.bind(QStringLiteral("R"), rowId);
            else if (!spouse)
                q.bind(QStringLiteral("N"), memberName);
            std::vector<int> found;
            for (q.open(); !q.eof(); q.next())
                found.push_back(q.field(0).asInteger());
            if (found.size() > 1) {
                funcMsgDlg(QStringLiteral("%1：%2 の家族に「%3」が複数います。,個人番号を登録する家族を特定できないため保存できません。")
                               .arg(funcTrim(code), name, memberName),
                           MsgKind::Error);
                throw Refused{};
            }
            return found.empty() ? 0 : found.front();
        };
        const auto familyNumber = [&](int group, int rowId, const QString& memberName, const QString& before,
                                      const QString& now) {
            if (before == now)
                return;
            const int row = member(group, rowId, memberName);
            if (row == 0)
                return;
            db::Table f(company, QStringLiteral("tFamily.DB"));
            if (!f.locate(QStringLiteral("Syain;GroupKbn;RowID"), {syainKey, group, row}))
                return;
            const QString stored = f["Name"].asString();
            logRow(QStringLiteral("扶養[%1:%2-%3] ").arg(code, name, stored) + ending(before, now), code, name, stored,
                   bumon, row);
            f.edit();
            f["MNum"].setAsString(now.isEmpty() ? QString() : masters::funcSeal(now));
            f.post();
        };
        const TFuyouKoujoRec& rec = fuyou.FuyouRec;
        familyNumber(0, 0, rec.Header.s(QStringLiteral("HaigusyaSimei")), numbers.HaiguOld, numbers.Haigu);
        for (int i = 0; i < kDeclarationLines; ++i) {
            const TFuyouListRec1& l = rec.FuyouList[size_t(i)];
            if (!funcTrim(l.FuyouSimei).isEmpty())
                familyNumber(1, l.FamilyRowID, l.FuyouSimei, numbers.FuyouOld[size_t(i)], numbers.Fuyou[size_t(i)]);
            const TNensyoListRec& n = rec.NensyoList[size_t(i)];
            if (!funcTrim(n.NensyoSimei).isEmpty())
                familyNumber(1, n.FamilyRowID, n.NensyoSimei, numbers.NensyoOld[size_t(i)],
                             numbers.Nensyo[size_t(i)]);
        }
        hoken.Write(company, syainKey);
        fuyou.Write(company, syainKey);
        if (relatives)
            procTokuteiSinzokuWrite(company, syainKey, *relatives);
        tx.commit();
        return true;
    } catch (const Refused&) {
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("SinkokuSave"));
    }
    return false;
}

// ------------------------------------------------------------ relatives

std::vector<TTokuteiSinzoku> funcTokuteiSinzokuList(const db::Database& company, int syainKey, int syoriNen)
{
    std::vector<TTokuteiSinzoku> out;
    if (syoriNen < 2025)
        return out;
    db::Query q(company, QStringLiteral("SELECT RowID, Name, BirthDay, Syotoku FROM \"tFamily.DB\" "
                                        "WHERE Syain = :K AND GroupKbn = 1 ORDER BY RowID"));
    q.bind(QStringLiteral("K"), syainKey);
    for (q.open(); !q.eof(); q.next()) {
        if (q.field(2).isNull())
            continue;
        TTokuteiSinzoku r;
        r.RowID = q.field(0).asInteger();
        r.Name = q.field(1).asString();
        r.BirthDay = q.field(2).asDateTime();
        r.Age = engine::ageAtYearEndOf(toQDate(r.BirthDay), syoriNen);
        r.Syotoku = Yen(std::llround(q.field(3).isNull() ? 0.0 : q.field(3).asCurrency()));
        if (r.Age >= 19 && r.Age <= 22)
            out.push_back(r);
    }
    return out;
}

QString funcTokuteiSinzokuText(const TTokuteiSinzoku& relative, const engine::YearEndRegime& regime)
{
    if (relative.Syotoku <= engine::dependantIncomeLimit(regime))
        return QStringLiteral("扶養親族（特定扶養親族）");
    const Yen d = engine::specificRelativeDeduction(relative.Syotoku, relative.Age, regime);
    return QStringLiteral("特定親族特別控除 %1円").arg(funcAmount(d, true));
}

void procTokuteiSinzokuWrite(const db::Database& company, int syainKey, const std::vector<TTokuteiSinzoku>& list)
{
    db::Query q(company, QStringLiteral("UPDATE \"tFamily.DB\" SET Syotoku = :S WHERE Syain = :K AND RowID = :R"));
    for (const TTokuteiSinzoku& r : list) {
        q.bind(QStringLiteral("S"), double(r.Syotoku));
        q.bind(QStringLiteral("K"), syainKey);
        q.bind(QStringLiteral("R"), r.RowID);
        q.execSQL();
    }
}

}  // namespace wd::yearend
