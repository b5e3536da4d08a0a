/*
 * Serves the year-end reports with what they share: choosing the employees to print, recalculating
 * them, and formatting amounts, years and dates. A run opens the tables when it is constructed;
 * Pick then creates missing year-end rows and splits the keys into those to print and those left
 * out with a reason, and Recalc works through the keys it is given in one transaction. Dates are
 * numbers in which 0 means "not set", and the hire-date checks rely on that. The company settings
 * come from the global KaisyaDef, which the era scope changes for as long as it lives.
 */
#include "yearend/NenchoPrintKit.h"

#include "engine/dmMeisai.h"
#include "engine/uMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/YearEndMethod.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "masters/RowValues.h"
#include "payreports/MaskedAmount.h"
#include "platform/core/NumberMask.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "engine/NenchoFollow.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace wd::yearend {

namespace {

// Turns a null date into 0, the value the timing checks treat as not set.
TDateTime dateOf(const db::Field& f)
{
    return f.isNull() ? 0 : f.asDateTime();
}

QString dateText(TDateTime d)
{
    int y = 0, m = 0, day = 0;
    decodeDate(d, y, m, day);
    return QStringLiteral("%1/%2/%3").arg(y).arg(m, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

// The date an employee of method m must have been hired by; 0 when the
// method has none (6) or the date is not set.
TDateTime timingDay(int m, const TNenchoDateRec& d)
{
    if (m == 0)
        return d.KyuyoSimebi12;
    // Methods 1 to 4 stand for the four entries of SyoyoSikyu, so method 2 reads SyoyoSikyu[1].
    if (m >= 1 && m <= 4)
        return d.SyoyoSikyu[size_t(m - 1)];
    if (m == 5)
        return d.NenchoSikyubi;
    return 0;
}

// Meant for an employee who has already failed the date check: nothing here compares the two
// dates, and the last text is simply what remains once a bad method, an unset reference date and a
// missing hire date are ruled out. A missing reference date is reported before a missing hire
// date.
QString timingReason(int m, TDateTime hired, const TNenchoDateRec& d)
{
    if (m < 0 || m > 6)
        return QStringLiteral("年調処理方法（%1）が正しくありません").arg(m);
    const TDateTime day = timingDay(m, d);
    if (m == 5 && day == 0)
        return QStringLiteral("単独年調の支給日が設定されていません");
    if (day == 0)
        return QStringLiteral("年調処理方法の支給日（締日）が設定されていません");
    if (hired <= 0)
        return QStringLiteral("入社年月日が登録されていません");
    return QStringLiteral("入社年月日が年末調整の基準日（%1）より後です").arg(dateText(day));
}

}  // namespace

// ------------------------------------------------------------ selection

bool funcNenchoTaisyo(int nenchoSyori, TDateTime nyusyaDay, const TNenchoDateRec& dates)
{
    // Method 6 is included whatever the hire date, even when none is registered.
    if (nenchoSyori == 6)
        return true;
    if (nenchoSyori < 0 || nenchoSyori > 5)
        return false;
    const TDateTime day = timingDay(nenchoSyori, dates);
    if (nenchoSyori == 5 && day == 0)
        return false;
    // The reference day itself still counts. An unset day (0) lets nobody through, since a hire
    // date above 0 can't be at or below it.
    return nyusyaDay > 0 && nyusyaDay <= day;
}

// Differs from funcNenchoTaisyo for method 5: while NenchoSikyubi is unset everyone passes here,
// whereas there nobody does. Once the date is set, both apply the same hire-date test. The
// settlement kind must be 0 or 3 for every method.
bool funcKanpuTaisyo(int nenchoSyori, int kabusokuOverKbn, TDateTime nyusyaDay, const TNenchoDateRec& dates,
                     qint64 outstanding)
{
    if (!funcNenchoRefundAlone(nenchoSyori, outstanding) || (kabusokuOverKbn != 0 && kabusokuOverKbn != 3))
        return false;
    if (nenchoSyori != 5)
        return funcNenchoTaisyo(nenchoSyori, nyusyaDay, dates);
    return dates.NenchoSikyubi == 0 || (nyusyaDay > 0 && nyusyaDay <= dates.NenchoSikyubi);
}

// Parts that are empty or not a number are dropped without notice, while order and duplicates are
// kept: "12, 7,,x,12" gives 12, 7, 12.
QList<int> funcKeyList(const QString& commaList)
{
    QList<int> keys;
    for (const QString& part : commaList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int k = part.trimmed().toInt(&ok);
        if (ok)
            keys << k;
    }
    return keys;
}

// Each distinct key ends up either in Keys, in the order of the query, or in LeftOut with the
// first reason that applies. Keys without an employee come last in LeftOut, in the order the
// caller gave them.
TNenchoPick funcNenchoPick(const db::Database& company, const QList<int>& keys, unsigned joins, int order,
                           const TNenchoDateRec& dates, bool refund)
{
    TNenchoPick pick;
    if (keys.isEmpty())
        return pick;
    struct Join {
        unsigned flag;
        const char* column;
        const char* clause;
        const char* reason;
    };
    // These are left joins so that an employee with a missing row still comes back, with a null in
    // the join's column, and can be named with the reason. The array order matters twice: it is
    // the order in which reasons are tried, and R has to follow N because its join condition reads
    // N.PrSyubetsuKbn.
    static const Join kJoins[] = {
        {jnFuyouSet, "F.Syain", " LEFT JOIN \"tFuyouSet.DB\" F ON F.Syain = S.SearchKey",
         "家族構成／扶養人数設定がありません"},
        {jnSichou, "C.SearchKey", " LEFT JOIN \"mSichou.db\" C ON C.SearchKey = S.Town",
         "市区町村が登録されていません"},
        {jnBumon, "B.SearchKey", " LEFT JOIN \"mBumon.DB\" B ON B.SearchKey = S.Bumon", "部門が登録されていません"},
        {jnPost, "P.SearchKey", " LEFT JOIN \"mPost.DB\" P ON P.SearchKey = S.Post", "役職が登録されていません"},
        {jnNenchoData, "N.Syain", " LEFT JOIN \"tNenchoData.DB\" N ON N.Syain = S.SearchKey",
         "年末調整データがありません"},
        {jnSyubetu, "R.ID", " LEFT JOIN \"KeltonKubun\".rSyubetu R ON R.ID = N.PrSyubetsuKbn",
         "年末調整データの印刷用種別が登録されていません"},
    };
    // The kinds' join needs the year-end row's kind.
    if (joins & jnSyubetu)
        joins |= jnNenchoData;
    // The orders read the tables they order by, whether the report needs
    // their rows or not.
    unsigned tables = joins;
    if (order == orBumon)
        tables |= jnBumon;
    if (order == orSichou)
        tables |= jnSichou;

    // Fields are read by position below. These eight take 0 to 7, so a column added here also
    // moves the start of the joined columns.
    QString columns = QStringLiteral(
        "S.SearchKey, S.SyainCD, S.SyainNM, S.NenchoSyori, S.NyusyaDay, S.KabusokuOverKbn, S.SyugyoKbn, S.TaisyokuDay");
    QString from = QStringLiteral(" FROM \"mSyain.DB\" S");
    for (const Join& j : kJoins) {
        if (!(tables & j.flag))
            continue;
        columns += QStringLiteral(", ") + QLatin1String(j.column);
        from += QLatin1String(j.clause);
    }
    QString orderBy;
    switch (order) {
    case orBumon:
        orderBy = QStringLiteral(" ORDER BY B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, S.SyainCD");
        break;
    case orSichou:
        orderBy = QStringLiteral(" ORDER BY C.SichousonCode, S.SyainCD");
        break;
    default:
        orderBy = QStringLiteral(" ORDER BY S.SyainCD");
        break;
    }
    db::Query q(company, QStringLiteral("SELECT ") + columns + from + QStringLiteral(" WHERE S.SearchKey IN (:Keys)") +
                             orderBy);
    QVariantList list;
    for (int k : keys)
        list << k;
    q.bindList(QStringLiteral("Keys"), list);
    QSet<int> found;
    const TDateTime kijunbi = funcNenchoKijunbi(KaisyaDef);
    std::map<int, qint64> outstanding;
    // What is left to settle is looked up only for refund reports; otherwise the map stays empty
    // and is not read.
    if (refund)
        outstanding = funcNenchoOutstanding(company, kijunbi, std::vector<int>(keys.begin(), keys.end()));
    for (q.open(); !q.eof(); q.next()) {
        const int key = q.field(0).asInteger();
        // A join that matches several rows would repeat the employee; only his first row counts.
        if (found.contains(key))
            continue;
        found.insert(key);
        const QString who = funcTrim(q.field(1).asString()) + QLatin1Char(' ') + funcTrim(q.field(2).asString());
        QString why;
        // The joined columns start after the eight fixed ones and follow kJoins, skipping tables
        // not joined. With joins = jnPost and the order orBumon, field 8 is the department's key,
        // present but not checked, and field 9 is the post's.
        int column = 8;
        for (const Join& j : kJoins) {
            if (!(tables & j.flag))
                continue;
            if ((joins & j.flag) && why.isEmpty() && q.field(column).isNull())
                why = QString::fromUtf8(j.reason);
            // Has to advance for each joined table, also when its null is no reason to leave him
            // out, or the later reasons would test the wrong column.
            ++column;
        }
        if (why.isEmpty()) {
            // An employee without a method is treated as method 0, which is measured against
            // KyuyoSimebi12.
            const int method = q.field(3).isNull() ? 0 : q.field(3).asInteger();
            const TDateTime hired = dateOf(q.field(4));
            if (refund) {
                // Refunded on his own by the method his adjustment takes (a
                // leaver's, whatever his master says), or by what his
                // finalised settlement left.
                const int alone = funcNenchoHouhou(q, kijunbi);
                // The method and the settlement kind are tested separately before funcKanpuTaisyo,
                // which tests them again, so that each gets its own message. When that call is the
                // one to fail, only the hire-date rule is left, and timingReason fits.
                const int settle = q.field(5).isNull() ? 0 : q.field(5).asInteger();
                const qint64 left = funcNenchoOutstandingOf(outstanding, key);
                if (!funcNenchoRefundAlone(alone, left))
                    why = QStringLiteral("年調処理方法が単独年調ではありません");
                else if (settle != 0 && settle != 3)
                    why = QStringLiteral("過不足税額の精算方法が還付・徴収の対象ではありません");
                else if (!funcKanpuTaisyo(alone, settle, hired, dates, left))
                    why = timingReason(alone, hired, dates);
            } else if (!funcNenchoTaisyo(method, hired, dates)) {
                why = timingReason(method, hired, dates);
            }
        }
        if (why.isEmpty())
            pick.Keys.push_back(key);
        else
            pick.LeftOut << who + QStringLiteral("：") + why;
    }
    for (int k : keys)
        if (!found.contains(k)) {
            // Marking the key as found keeps one that appears twice in keys from being reported
            // twice.
            found.insert(k);
            pick.LeftOut << QStringLiteral("社員（キー %1）：社員情報が見つかりません").arg(k);
        }
    return pick;
}

// Adds a year-end row only where there is none, so existing rows are left as they are and calling
// it again with the same keys adds nothing. Keys without an employee are ignored.
void procNenchoDataMake(const db::Database& company, const QList<int>& keys)
{
    if (keys.isEmpty())
        return;
    db::Query q(company, QStringLiteral("SELECT S.SearchKey, S.GensenKbn FROM \"mSyain.DB\" S"
                                        " LEFT JOIN \"tNenchoData.DB\" N ON N.Syain = S.SearchKey"
                                        " WHERE N.Syain IS NULL AND S.SearchKey IN (:Keys)"));
    QVariantList list;
    for (int k : keys)
        list << k;
    q.bindList(QStringLiteral("Keys"), list);
    // The missing keys are collected and the query closed before the first insert, so the table is
    // not written while it is still being read.
    std::vector<std::pair<int, int>> missing;
    for (q.open(); !q.eof(); q.next())
        missing.emplace_back(q.field(0).asInteger(), q.field(1).isNull() ? 0 : q.field(1).asInteger());
    q.close();
    if (missing.empty())
        return;
    // Within the caller's transaction when one is running.
    std::optional<db::Transaction> tx;
    // An own transaction is started, and later committed, only when the caller has none; otherwise
    // the new rows stand or fall with the caller's work.
    if (!company.inTransaction())
        tx.emplace(company);
    db::Table rows(company, QStringLiteral("tNenchoData.DB"));
    for (const auto& [key, gensenKbn] : missing)
        procNenchoDataInit(rows, key, gensenKbn);
    if (tx)
        tx->commit();
}

void procNenchoLeftOutShow(const QStringList& leftOut)
{
    if (leftOut.isEmpty())
        return;
    // The box holds a limited number of lines: the rest are counted.
    constexpr int kShown = 40;
    QStringList lines{QStringLiteral("次の社員は印刷の対象外のため印刷されませんでした。")};
    // The message is passed as one string with a comma between lines, so a comma inside a name
    // would break its line; the full-width one takes its place. With 45 employees left out, 40 are
    // listed and the last line counts the other 5.
    for (int i = 0; i < leftOut.size() && i < kShown; ++i)
        lines << QString(leftOut.at(i)).replace(QLatin1Char(','), QStringLiteral("，"));
    if (leftOut.size() > kShown)
        lines << QStringLiteral("ほか %1 名").arg(leftOut.size() - kShown);
    funcMsgDlg(lines.join(QLatin1Char(',')), MsgKind::Warning);
}

// ------------------------------------------------------------ a run

TNenchoRun::TNenchoRun(QString caption) : caption_(std::move(caption))
{
    procNenchoDateSet(KaisyaDef, dates_);
    ready_ = funcTableOpen(caption_);
    // Whether the current salary and bonus are still open is read once here, and Recalc passes
    // both answers on for every employee. They are looked up only when the tables could be opened,
    // and Recalc refuses to run otherwise.
    if (ready_) {
        const db::Database company(QStringLiteral("Kelton"));
        salaryOpen_ = funcMikakuteiCheck(company, 0, KaisyaDef.KyuyoSyoriMM);
        bonusOpen_ = funcMikakuteiCheck(company, 1, KaisyaDef.SyoyoSyoriKai);
    }
}

TNenchoRun::~TNenchoRun()
{
    funcTableClose(caption_);
}

// The year-end rows are made before the selection, because a report that asks for jnNenchoData
// would otherwise leave out employees who merely have no row yet.
TNenchoPick TNenchoRun::Pick(const QList<int>& keys, unsigned joins, int order, bool refund)
{
    const db::Database company(QStringLiteral("Kelton"));
    procNenchoDataMake(company, keys);
    return funcNenchoPick(company, keys, joins, order, dates_, refund);
}

// All or nothing: the commit comes only after every employee has gone through, so one failure
// discards the results of those before him. step runs after each employee who succeeded, inside
// the transaction. A return of true means the new figures are stored.
bool TNenchoRun::Recalc(const std::vector<int>& keys, const std::function<void()>& step)
{
    if (!ready_)
        return false;
    const db::Database company(QStringLiteral("Kelton"));
    // Remembers the employee being worked on, so that the error message can name him after the
    // loop has been left by a return or an exception.
    int current = 0;
    bool failed = false;
    std::vector<TOutstandingChange> changed;
    try {
        db::Transaction tx(company);
        // The recalculation runs inside funcNenchoFollow, which hands back the changes in what is
        // left to settle. Returning false from the lambda makes f.Ok false, and the commit is
        // skipped.
        const TNenchoFollow f = funcNenchoFollow(company, keys, [&] {
            for (int key : keys) {
                current = key;
                procNenchoReCalc(key, salaryOpen_, bonusOpen_, caption_);
                // The engine has reported what went wrong and cleared its flag.
                if (!EngineReady)
                    return false;
                if (step)
                    step();
            }
            return true;
        });
        failed = !f.Ok;
        if (!failed) {
            // The changes are taken over only after the commit, so the user is not told of any
            // that did not last. The dialog itself opens outside the try block, when the
            // transaction has already ended, and so does not hold it open while waiting for an
            // answer.
            tx.commit();
            changed = f.Changed;
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption_, QStringLiteral("procNenchoReCalc"));
        failed = true;
    }
    if (!failed) {
        // A change that reached the year-end data by a road of its own, told
        // before the report shows the new figures.
        if (!changed.empty())
            funcMsgDlg(funcOutstandingMessage(changed), MsgKind::Information);
        return true;
    }
    QString who = QStringLiteral("キー %1").arg(current);
    // The lookup of the name has its own handler, because the database may be the very thing that
    // failed; the key prepared above is shown in that case.
    try {
        db::Query q(company, QStringLiteral("SELECT SyainCD, SyainNM FROM \"mSyain.DB\" WHERE SearchKey = :K"));
        q.bind(QStringLiteral("K"), current);
        q.open();
        if (!q.eof())
            who = funcTrim(q.field(0).asString()) + QLatin1Char(' ') + funcTrim(q.field(1).asString());
    } catch (const db::DbError&) {
        // The key names him then.
    }
    funcMsgDlg(QStringLiteral("社員「%1」の年末調整の再計算ができませんでした。,"
                              "再計算した社員の明細データと年末調整データはすべて元に戻しました。")
                   .arg(who.replace(QLatin1Char(','), QStringLiteral("，"))),
               MsgKind::Error);
    return false;
}

// ------------------------------------------------------------ texts

TGengoKubunScope::TGengoKubunScope() : saved_(KaisyaDef.GengoKubun)
{
    // The setting is global, so all code that reads GengoKubun sees 0 while the object lives. The
    // destructor puts the saved value back even when an exception ends the block, and nested
    // scopes restore in the right order.
    KaisyaDef.GengoKubun = 0;
}

TGengoKubunScope::~TGengoKubunScope()
{
    KaisyaDef.GengoKubun = saved_;
}

QString funcYen(Yen value, const char* pattern)
{
    // The patterns of the forms, made directly: a report formats thousands
    // of amounts.
    const bool grouped = qstrcmp(pattern, "#,##0") == 0 || qstrcmp(pattern, "#,###") == 0;
    const bool plain = qstrcmp(pattern, "#") == 0 || qstrcmp(pattern, "##") == 0;
    // Patterns other than the four above go through the general mask formatter, which then also
    // decides how zero looks.
    if (!grouped && !plain)
        return formatMask(QVariant::fromValue<qint64>(value), QString::fromLatin1(pattern));
    // Zero prints as "0" only with "#,##0"; the other three patterns give an empty text.
    if (value == 0)
        return qstrcmp(pattern, "#,##0") == 0 ? QStringLiteral("0") : QString();
    return grouped ? payreports::funcGroupedDigits(value) : QString::number(value);
}

QString funcYenSigned(Yen value)
{
    return funcKingakuToStr(double(value));
}

// Expects an amount grouped with commas, since it cuts by position. "1,234,567" gives Yen "567",
// Rest "1,234", Thousand "234" and Lead "1"; for "45", Yen is " 45" and the others stay empty. The
// limits 4 and 8 are the lengths of the last one and the last two groups with their commas.
TAmountBoxes funcBoxSplit(const QString& formatted)
{
    TAmountBoxes b;
    const qsizetype n = formatted.size();
    b.Yen = formatted.right(3).rightJustified(3, QLatin1Char(' '));
    if (n > 4) {
        b.Rest = formatted.left(n - 4);
        b.Thousand = b.Rest.right(3);
    }
    if (n > 8)
        b.Lead = formatted.left(n - 8);
    return b;
}

// The era is that of 1 January, whereas funcNendoText takes 31 December. The two differ in a year
// when the era changes: 2019 begins as Heisei 31 and ends as Reiwa 1. Without a matching era the
// year is left blank.
QString funcNenbunTitle(int syoriNen, const TEraTable& eras, const QString& title)
{
    QString era;
    if (const TEra* e = eras.ofDate(encodeDate(syoriNen, 1, 1)))
        era = e->name + QLatin1Char(' ') + QString::number(syoriNen - e->hosei);
    return QStringLiteral("%1 年分　%2").arg(era, title);
}

QString funcNendoText(int syoriNen, bool western, const TEraTable& eras)
{
    if (western)
        return QString::number(syoriNen) + QStringLiteral("年度");
    QString era;
    if (const TEra* e = eras.ofDate(encodeDate(syoriNen, 12, 31)))
        era = e->name + QString::number(syoriNen - e->hosei);
    return era + QStringLiteral("年度");
}

QString funcCreationDateText(TDateTime makeDay, bool printIt, bool western, const TEraTable& eras)
{
    if (!printIt || makeDay <= 0)
        return {};
    int y = 0, m = 0, d = 0;
    decodeDate(makeDay, y, m, d);
    // Month and day are padded with a space instead of a zero, so the text keeps its width. The
    // Japanese form below picks the era by the day itself, which is exact within a year of change.
    if (western)
        return QString::asprintf("%4d 年 %2d 月 %2d 日", y, m, d);
    QString era;
    if (const TEra* e = eras.ofDate(makeDay))
        era = e->name + QLatin1Char(' ') + QString::number(y - e->hosei);
    return era + QString::asprintf(" 年 %2d 月 %2d 日", m, d);
}

// ------------------------------------------------------------ work tables

TWorkTables::TWorkTables(std::vector<db::TableDef> defs)
{
    // The tables belong to this object: the names noted here are what the destructor drops, so it
    // has to outlive everything that reads them.
    db::Database temp(QStringLiteral("KeltonTemp"));
    // One transaction for all of them (unless the caller's is running):
    // they are there together or not at all.
    std::optional<db::Transaction> tx;
    if (!temp.inTransaction())
        tx.emplace(temp);
    for (const db::TableDef& def : defs) {
        temp.createTable(def, true);
        names_.push_back(def.name);
    }
    if (tx)
        tx->commit();
}

TWorkTables::~TWorkTables()
{
    // An exception leaving a destructor would end the program, so a failed drop is only logged. A
    // table that is already gone is skipped.
    try {
        db::Database temp(QStringLiteral("KeltonTemp"));
        for (const QString& name : names_)
            if (temp.tableExists(name))
                temp.deleteTable(name);
    } catch (const db::DbError& e) {
        // A destructor cannot report through the run any more; the next run
        // replaces the tables, and the work folder goes with the process.
        qWarning() << "work tables not dropped:" << e.what();
    }
}

// A null amount counts as 0, and fractions are rounded half away from zero: 1234.5 becomes 1235
// and -1234.5 becomes -1235.
Yen funcRowYen(const masters::RowValues& row, const char* name)
{
    const QVariant v = row.value(QString::fromLatin1(name));
    return v.isNull() ? 0 : Yen(std::llround(v.toDouble()));
}

TDateTime funcRowDay(const masters::RowValues& row, const char* name)
{
    const QVariant v = row.value(QString::fromLatin1(name));
    if (v.isNull())
        return 0;
    const QDate d = v.toDate();
    // Only the calendar day is kept, without a time. Null and invalid dates both become 0, which
    // funcCreationDateText, for one, prints as nothing.
    return d.isValid() ? encodeDate(d.year(), d.month(), d.day()) : 0;
}

}  // namespace wd::yearend
