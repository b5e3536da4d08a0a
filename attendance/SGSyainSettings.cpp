/*
 * Keeps each employee's calendar and time-card number and builds the lists and texts shown around
 * them. The reading functions run their own queries and hold no state, while funcSGSyainSave works
 * on the process-wide period SGPeriod. It posts the setting first, because the tally is told the
 * employee but not his calendar, then moves the period through his unapproved months and puts it
 * back. Setting, tallies and deletion share one transaction, so they stand or fall together.
 */
#include "attendance/SGSyainSettings.h"

#include "attendance/TimeCardMonth.h"
#include "attendance/dmSG.h"
#include "attendance/uTimeCard.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>

namespace wd::attendance {

namespace {

// The period made the month open for input again when it goes.
class OpenMonthRestore {
public:
    // Acts only while moved is set, which after the save's own switch back it no longer is. An
    // exception leaving a destructor would end the program, so whatever the two calls throw is
    // swallowed.
    ~OpenMonthRestore()
    {
        if (!moved)
            return;
        try {
            procKintaiGetudoSet();
            procSyoriYMSet(SGPeriod.SGOpenYear, SGPeriod.SGOpenMonth);
        } catch (...) {
            // Already unwinding from the error the caller reports.
        }
    }
    // Set before the first month switch, not after it, so that a switch failing halfway is undone
    // too.
    bool moved = false;
};

// For a condition IN (:K). Both callers deal with an empty list beforehand, one by leaving the
// condition out, the other by returning no rows.
void bindKeys(db::Query& q, const QList<int>& keys)
{
    QVariantList bound;
    for (int k : keys)
        bound << k;
    q.bindList(QStringLiteral("K"), bound);
}

}  // namespace

std::vector<TSGSyainEntry> funcSGSyainList(const db::Database& company, int order)
{
    QString sql = QLatin1String(kSyainSQLBase);
    QList<int> departments;
    if (SGBumonKey != -1)
        departments = funcBumonSubtree(company, SGBumonKey);
    // The condition and its binding hang on the same test; :K bound without being in the text, or
    // the reverse, would not match the statement.
    if (!departments.isEmpty())
        sql += QStringLiteral("\nWHERE ") + QLatin1String(kBumonIn) + QStringLiteral("(:K)");
    sql += QLatin1Char('\n') + funcSyainSQLOrder(order >= 0 && order <= 7 ? order : 0);
    db::Query q(company, sql);
    if (!departments.isEmpty())
        bindKeys(q, departments);
    std::vector<TSGSyainEntry> out;
    for (q.open(); !q.eof(); q.next()) {
        TSGSyainEntry e;
        e.key = q.field(QStringLiteral("SearchKey")).asInteger();
        e.code = q.field(QStringLiteral("SyainCD")).asString();
        e.name = q.field(QStringLiteral("SyainNM")).asString();
        e.kyuyoMeisai = q.field(QStringLiteral("KyuyoMeisai")).asInteger();
        e.syugyoKbn = q.field(QStringLiteral("SyugyoKbn")).asInteger();
        // NULL becomes 0, which funcSGSyainStatus takes as no leaving date set.
        e.taisyokuDay = q.field(QStringLiteral("TaisyokuDay")).isNull() ? 0 : q.field(QStringLiteral("TaisyokuDay")).asDateTime();
        out.push_back(e);
    }
    return out;
}

int funcSGSyainSortRead(const db::Database& company)
{
    // Checked on reading because the write below stores the number as it is given.
    const int order = funcSGOneRowRead(company, "tSGSySor", "Syain", 0);
    return order >= 0 && order <= 7 ? order : 0;
}

void procSGSyainSortWrite(const db::Database& company, int order)
{
    procSGOneRowWrite(company, "tSGSySor.db", "Syain", order);
}

std::vector<TComb> funcSGCalenderChoices(const db::Database& company, int kyuyoMeisai)
{
    // Put in front by hand, so the choices are never empty, even for a layout group without
    // calendars.
    std::vector<TComb> out = {{kNoCalender, QStringLiteral("--- 使用しない ---")}};
    db::Query q(company, QStringLiteral("SELECT Searchkey, CalenderNM FROM mCalend WHERE MDesign = :D ORDER BY SortKey, Searchkey"));
    q.bind(QStringLiteral("D"), kyuyoMeisai);
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asString()});
    return out;
}

QString funcSGMDesignName(const db::Database& company, int kyuyoMeisai)
{
    db::Query q(company, QStringLiteral("SELECT GroupNM FROM tMeisaiDesign WHERE SikyuKbn = 0 AND SearchKey = :K"));
    q.bind(QStringLiteral("K"), kyuyoMeisai);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

TSGSyainSetting funcSGSyainRead(const db::Database& company, int syain)
{
    TSGSyainSetting s;
    db::Query q(company, QStringLiteral("SELECT Calender, TimeCardNo FROM mSGSyain WHERE SearchKey = :K"));
    q.bind(QStringLiteral("K"), syain);
    q.open();
    // Without a row the defaults stand, and calendar −1 can go straight into shownCalender of a
    // later save.
    if (q.eof())
        return s;
    s.exists = true;
    s.calender = q.field(0).asInteger();
    s.timeCardNo = q.field(1).asString();
    return s;
}

// A work state in neither group leaves both texts empty. The year is not shown: a leaving date of
// 31 March 2024 gives "退職日: 3月 31日".
TSGSyainStatus funcSGSyainStatus(int syugyoKbn, TDateTime taisyokuDay)
{
    TSGSyainStatus s;
    if (syugyoKbn == 1 || syugyoKbn == 2 || syugyoKbn == 5) {
        s.keijyo = QStringLiteral("退職者");
        if (taisyokuDay != 0) {
            int y = 0, m = 0, d = 0;
            decodeDate(taisyokuDay, y, m, d);
            s.taisyokuDay = QStringLiteral("退職日: %1月 %2日").arg(m).arg(d);
        } else {
            s.taisyokuDay = QStringLiteral("退職日: 設定なし");
        }
    } else if (syugyoKbn == 3 || syugyoKbn == 4 || syugyoKbn == 6) {
        s.keijyo = QStringLiteral("休職者");
    }
    return s;
}

TSGSyainSaveResult funcSGSyainSave(const db::Database& company, const TSGSyainSave& save,
                                   const std::function<void(int done, int total, const QString& text)>& progress)
{
    TSGSyainSaveResult result;
    OpenMonthRestore restore;
    // Declared after restore and so ended before it: on an error the writes are undone first and
    // the period is set back afterwards.
    db::Transaction tx(company);
    db::Table t(company, QStringLiteral("mSGSyain.db"));
    const bool exists = t.findKey({save.syain});
    // A box without a choice keeps what is stored: only the operator's own
    // choice of "--- 使用しない ---" drops the employee's attendance rows.
    result.calender = save.calender.value_or(exists ? t.field(QStringLiteral("Calender")).asInteger() : kNoCalender);
    if (exists) {
        t.edit();
    } else {
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(save.syain);
    }
    t.field(QStringLiteral("Calender")).setAsInteger(result.calender);
    t.field(QStringLiteral("TimeCardNo")).setAsString(save.timeCardNo);
    t.post();

    // Compared with what the operator was shown, not with the row. Shown 4 and saved 4 with a new
    // card number tallies nothing; shown −1 and saved 4 tallies his months.
    if (result.calender != save.shownCalender) {
        // Gathered first, so that the query is closed before the tally writes. Hizuke is year ×
        // 100 + month here: 202405 splits into 2024 and 5.
        QList<int> months;
        {
            db::Query h(company, QStringLiteral("SELECT Hizuke FROM tTCHead WHERE Syain = :Syain AND Hizuke >= :Hizuke "
                                                "AND COALESCE(SyouninFlg, 0) = 0 ORDER BY Hizuke"));
            h.bind(QStringLiteral("Syain"), save.syain);
            h.bind(QStringLiteral("Hizuke"), SGPeriod.SGGetudo);
            for (h.open(); !h.eof(); h.next())
                months << h.field(0).asInteger();
        }
        for (int i = 0; i < months.size(); ++i) {
            const int year = months[i] / 100, month = months[i] % 100;
            // In ascending order the month already set can only come first, and it needs no
            // switch.
            if (months[i] != SGPeriod.SGGetudo) {
                restore.moved = true;
                procSyoriYMSet(year, month);
            }
            funcKintaiSyukei(save.syain, false, false, result.messages);
            if (progress)
                progress(i + 1, int(months.size()),
                         QStringLiteral("%1年 %2月度の").arg(year).arg(month) + QStringLiteral("打刻データ更新中です。しばらくお待ちください。"));
        }
        if (restore.moved) {
            procKintaiGetudoSet();
            procSyoriYMSet(SGPeriod.SGOpenYear, SGPeriod.SGOpenMonth);
            restore.moved = false;
        }
    }
    // Asks for the calendar stored, not for a change, so saving −1 once more deletes again.
    if (result.calender == kNoCalender)
        procTCDataDelete(company, save.syain);
    tx.commit();
    return result;
}

std::vector<TSGSyainListRow> funcSGSyainListRows(const db::Database& company, const QList<int>& keys, int sortKind)
{
    std::vector<TSGSyainListRow> rows;
    if (keys.isEmpty())
        return rows;
    // Names are looked up instead of joined, since value() gives an empty text for an unknown key
    // and the employee's line stays in the list.
    QHash<int, QString> designs, calendars;
    {
        db::Query q(company, QStringLiteral("SELECT SearchKey, GroupNM FROM tMeisaiDesign WHERE SikyuKbn = 0"));
        for (q.open(); !q.eof(); q.next())
            designs.insert(q.field(0).asInteger(), q.field(1).asString());
        db::Query c(company, QStringLiteral("SELECT Searchkey, CalenderNM FROM mCalend"));
        for (c.open(); !c.eof(); c.next())
            calendars.insert(c.field(0).asInteger(), c.field(1).asString());
    }
    // The outer join keeps employees without a setting; the inner one drops those without a
    // department row.
    db::Query q(company, QStringLiteral("SELECT S.SearchKey, SyainCD, SyainNM, B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, "
                                        "KyuyoMeisai, SG.Calender, SG.TimeCardNo "
                                        "FROM \"mSyain.DB\" S LEFT OUTER JOIN \"mSGSyain.DB\" SG ON (S.SearchKey = SG.SearchKey) "
                                        "INNER JOIN \"mBumon.DB\" B ON (S.Bumon = B.SearchKey) "
                                        "WHERE S.SearchKey IN (:K) ")
                             + funcSyainSQLOrder(sortKind == 5 || sortKind == 7 ? sortKind : 0));
    bindKeys(q, keys);
    for (q.open(); !q.eof(); q.next()) {
        TSGSyainListRow r;
        r.key = q.field(0).asInteger();
        r.code = q.field(1).asString();
        r.name = q.field(2).asString();
        r.design = designs.value(q.field(7).asInteger());
        // Calender is NULL for an employee without a setting row; his calendar text then stays
        // empty.
        if (!q.field(8).isNull())
            r.calender = calendars.value(q.field(8).asInteger());
        r.timeCardNo = q.field(9).asString();
        rows.push_back(r);
    }
    return rows;
}

}  // namespace wd::attendance
