// A company with departments, employees and dependants for the My Number
// register, its list print and its access log.
#pragma once

#include "masters/KaisyaMyNumber.h"
#include "shell/core/tests/AdminFixture.h"

namespace wd::admintest {

// Valid numbers by their check digit.
inline const QString kNumberA = QStringLiteral("123456789018");
inline const QString kNumberB = QStringLiteral("111111111118");
inline const QString kNumberC = QStringLiteral("987654321093");
// This one covers a check digit of 0: the leading 2 has weight 6, giving 12, which leaves 1 when
// divided by 11, and a remainder of 0 or 1 yields 0.
inline const QString kNumberD = QStringLiteral("200000000000");

// Tests fill the tables with the add helpers, run a routine, then read the database back through
// storedNumber and logRows, so they check what was really written and not just what the routine
// returned.
class MyNumberFixture : public CompanyFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the deletes and inserts below go through the
        // inherited company. Emptying the tables lets tests compare exact row counts.
        CompanyFixture::SetUp();
        for (const char* t : {"mSyain.DB", "tFamily.DB", "tYukyu.DB", "mBumon.DB", "tMNLog.DB"})
            db::Query(company, QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(t))).execSQL();
        // Codes run against keys: key 1 has code 0002 and key 2 has 0001. Sorting by key instead
        // of by code would therefore give a different order.
        addBumon(1, QStringLiteral("0002"));
        addBumon(2, QStringLiteral("0001"));
    }

    void addBumon(int key, const QString& code)
    {
        addRow(QStringLiteral("mBumon.DB"), {{"SearchKey", key}, {"BumonCD1", code}, {"BumonLevel", 1},
                                             {"BumonNM1", QStringLiteral("部門") + code}});
    }

    // An employee with the paid-leave row the register asks for.
    void addEmployee(int key, const QString& code, const QString& name, int bumon, const QString& number = {},
                     bool withYukyu = true)
    {
        // The number is sealed even when it is left empty. Passing withYukyu as false makes an
        // employee that funcMyNumberList leaves out.
        addRow(QStringLiteral("mSyain.DB"), {{"SearchKey", key}, {"SyainCD", code}, {"SyainNM", name},
                                             {"Bumon", bumon}, {"Town", 0}, {"SyugyoKbn", 0},
                                             {"MNum", masters::funcSeal(number)}});
        if (withYukyu)
            addRow(QStringLiteral("tYukyu.DB"), {{"Syain", key}});
    }

    // Group and row are given by the caller, so dependants can be added in another order than the
    // one the lists must produce.
    void addDependant(int employee, int group, int row, const QString& name, const QString& zokugara,
                      const QString& number = {})
    {
        addRow(QStringLiteral("tFamily.DB"), {{"Syain", employee}, {"GroupKbn", group}, {"RowID", row},
                                              {"Name", name}, {"Zokugara", zokugara},
                                              {"MNum", masters::funcSeal(number)}});
    }

    // A negative row reads the employee's own number, otherwise the dependant's with that RowID.
    // The group is not part of the condition, so the RowID must be unique within the employee.
    QString storedNumber(int employee, int row = -1)
    {
        const QString sealed =
            row < 0 ? value(QStringLiteral("SELECT MNum FROM \"mSyain.DB\" WHERE SearchKey = :K"), {{"K", employee}})
                          .toString()
                    : value(QStringLiteral("SELECT MNum FROM \"tFamily.DB\" WHERE Syain = :K AND RowID = :R"),
                            {{"K", employee}, {"R", row}})
                          .toString();
        // A value that cannot be unsealed comes back as "?", which equals none of the test
        // numbers, so the comparison fails visibly.
        return masters::funcUnseal(sealed).value_or(QStringLiteral("?"));
    }

    // logRows fills this by position, so the order of the fields must match its list. Two swapped
    // strings would still compile.
    struct LogRow {
        QString ProcessName, ProcessSub, SyainCode, SyainName, FuyouName;
        int BumonKey, SyainKey, FRowID, AppKbn;
        QString OpCode;
    };

    // The log in the order written.
    std::vector<LogRow> logRows()
    {
        std::vector<LogRow> rows;
        db::Query q(company, QStringLiteral("SELECT * FROM \"tMNLog.DB\" ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next())
            rows.push_back({q.field(QStringLiteral("ProcessName")).asString(),
                            q.field(QStringLiteral("ProcessSub")).asString(),
                            q.field(QStringLiteral("SyainCode")).asString(),
                            q.field(QStringLiteral("SyainName")).asString(),
                            q.field(QStringLiteral("FuyouName")).asString(),
                            q.field(QStringLiteral("BumonKey")).asInteger(),
                            q.field(QStringLiteral("SyainKey")).asInteger(),
                            q.field(QStringLiteral("FRowID")).asInteger(),
                            q.field(QStringLiteral("AppKbn")).asInteger(),
                            q.field(QStringLiteral("OpCode")).asString()});
        return rows;
    }
};

}  // namespace wd::admintest
