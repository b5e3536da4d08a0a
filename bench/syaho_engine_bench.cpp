// The share of the social-insurance step in the payroll engine's run of a
// finalised salary month: a company made by the new-company set-up with
// 1,000 monthly-paid employees, April and May already finalised, and June
// (the heaviest month: the July row of the annual determination is filled
// and decided) calculated for every employee in one transaction, as the
// finalisation of the salary processing does. The same run over the open
// month, where the step does not run, is the engine's own part.
//
//   syaho_engine_bench [employees]
#include "socialins/SyahoEngineStep.h"
#include "socialins/uSyaho.h"

#include "engine/dmMeisai.h"
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "kubun/KubunInstall.h"
#include "platform/db/Query.h"
#include "bench/BenchCompany.h"
#include "schema/NewCompany.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

using namespace wd;

namespace {

const QString kCaption = QStringLiteral("bench");
// Key of the pay item that makePayslips looks for in the payslip layout and then stores beside
// each amount.
constexpr int kBasePay = 14;

void setCompany()
{
    // Clears the shared record first, so a member not assigned below is zero whatever the company
    // set-up left in it.
    std::memset(static_cast<void*>(&KaisyaDef), 0, sizeof KaisyaDef);
    TKaisyaDef& k = KaisyaDef;
    setRecordText(k.NendoNo, QStringLiteral("R06"));
    k.KihonKyuHasuu = 1;
    k.SyoriNen = 2024;
    k.Simebi = 20;
    k.Sikyubi = 25;
    k.KyuyoKaisiMM = 1;
    k.SyahoKaisiMM = 1;
    k.KisoTaisyo = 1;
    k.KenpoJoin = k.KounenJoin = true;
    k.KounenSKRitu = k.KounenBKRitu = 91.5;
    // The record has a separately named member for each month, so three pointer tables let one
    // loop fill them. Entry m - 1 belongs to month m: for June, SyahoMM06 becomes 6, KyuyoSikyu06
    // 25 June 2024 and KyuyoSimebi06 20 June 2024, in step with Sikyubi and Simebi above.
    std::int32_t* months[12] = {&k.SyahoMM01, &k.SyahoMM02, &k.SyahoMM03, &k.SyahoMM04, &k.SyahoMM05, &k.SyahoMM06,
                                &k.SyahoMM07, &k.SyahoMM08, &k.SyahoMM09, &k.SyahoMM10, &k.SyahoMM11, &k.SyahoMM12};
    double* paid[12] = {&k.KyuyoSikyu01, &k.KyuyoSikyu02, &k.KyuyoSikyu03, &k.KyuyoSikyu04,
                        &k.KyuyoSikyu05, &k.KyuyoSikyu06, &k.KyuyoSikyu07, &k.KyuyoSikyu08,
                        &k.KyuyoSikyu09, &k.KyuyoSikyu10, &k.KyuyoSikyu11, &k.KyuyoSikyu12};
    double* closed[12] = {&k.KyuyoSimebi01, &k.KyuyoSimebi02, &k.KyuyoSimebi03, &k.KyuyoSimebi04,
                          &k.KyuyoSimebi05, &k.KyuyoSimebi06, &k.KyuyoSimebi07, &k.KyuyoSimebi08,
                          &k.KyuyoSimebi09, &k.KyuyoSimebi10, &k.KyuyoSimebi11, &k.KyuyoSimebi12};
    for (int m = 1; m <= 12; ++m) {
        *months[m - 1] = m;
        *paid[m - 1] = encodeDate(2024, m, 25);
        *closed[m - 1] = encodeDate(2024, m, 20);
    }
}

// Keys run from 1 to employees without gaps; makePayslips and calculateAll count through the same
// range instead of querying for it.
void addEmployees(const db::Database& company, int employees)
{
    db::Database db = company;
    db::Transaction tr(db);
    db::Table t(company, QStringLiteral("mSyain.DB"));
    for (int key = 1; key <= employees; ++key) {
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(key);
        t.field(QStringLiteral("SyainCD")).setAsString(QString::number(key));
        t.field(QStringLiteral("SyainNM")).setAsString(QStringLiteral("社員%1").arg(key));
        t.field(QStringLiteral("KyuyoMeisai")).setAsInteger(1);
        t.field(QStringLiteral("SyoyoMeisai")).setAsInteger(5);
        t.field(QStringLiteral("WorkDaysMonth")).setAsFloat(21);
        t.field(QStringLiteral("Todohuken")).setAsInteger(13);
        t.field(QStringLiteral("KenkoFlg")).setAsBoolean(true);
        t.field(QStringLiteral("KonenFlg")).setAsBoolean(true);
        t.field(QStringLiteral("KenkoGetDay")).setAsDateTime(encodeDate(2020, 4, 1));
        t.field(QStringLiteral("KonenGetDay")).setAsDateTime(encodeDate(2020, 4, 1));
        // Birth years cycle through 1960 to 1999 (key 1 gives 1961, key 39 gives 1999, key 40
        // gives 1960), so the employees are of mixed ages.
        t.field(QStringLiteral("BirthDay")).setAsDateTime(encodeDate(1960 + key % 40, 5, 1));
        for (const char* f : {"KenkoHoken_A", "KonenHoken_A", "Housyu"})
            t.field(QLatin1String(f)).setAsCurrency(300000);
        t.post();
    }
    tr.commit();
}

// The month's payslips, with the base pay as the host's data brings it.
bool makePayslips(const db::Database& company, int month, int employees)
{
    // The month is entered in the company record and marked open before its payslips are made;
    // main marks it finalised after timing the open run.
    KaisyaDef.KyuyoSyoriMM = month;
    bench::setBenchSalaryMonth(company, month, false);
    db::Database db = company;
    db::Transaction tr(db);
    CurShikyuKai = month;
    for (int key = 1; key <= employees; ++key) {
        if (!funcSyainChange(key, 0, false, kCaption))
            return false;
        procMeisaiDataRead(0);
        if (!funcMeisaiDataKeisan(0, 0, kCaption) || !funcMeisaiDataWrite(0, 0, kCaption))
            return false;
    }
    int slot = 0;
    // Layout slots count from 1, so 0 can mean that the item has not been found yet, and the first
    // match ends the loop.
    for (int s = 1; s <= kSikyuSlots && !slot; ++s)
        if (dmMeisai->Layout.Sikyu[s] == kBasePay)
            slot = s;
    // A column name cannot be bound as a parameter, so the slot number goes into the text while
    // key and month are bound. The amount varies by employee: key 1 gets 260000, key 39 gets
    // 640000 and key 40 is back at 250000. The update needs the rows that the loop above has
    // written.
    db::Query q(company, QStringLiteral("UPDATE tMeisai SET SikyuKey%1 = :Key, SikyuKin%1 = 250000 + (SyainKey % 40) * "
                                        "10000 WHERE ShikyuKubun = 0 AND ShikyuKai = :Month")
                             .arg(slot));
    q.bind(QStringLiteral("Key"), kBasePay);
    q.bind(QStringLiteral("Month"), month);
    q.execSQL();
    tr.commit();
    return true;
}

// Every employee's payslip calculated again, in one transaction.
double calculateAll(const db::Database& company, int month, int employees)
{
    QElapsedTimer timer;
    // The clock runs from before the transaction opens until after its commit, so the cost of the
    // commit is part of the figure.
    timer.start();
    db::Database db = company;
    db::Transaction tr(db);
    CurShikyuKai = month;
    for (int key = 1; key <= employees; ++key) {
        // An employee who cannot be selected is passed over, whereas a failed calculation ends the
        // run with -1, a value no measured time can have.
        if (!funcSyainChange(key, 0, true, kCaption))
            continue;
        procMeisaiDataRead(1);
        if (!funcMeisaiDataKeisan(1, 0, kCaption)) {
            std::fprintf(stderr, "employee %d failed\n", key);
            return -1;
        }
    }
    tr.commit();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Milliseconds summed over all calls of the step by the lambda in main. At namespace scope it can
// be reached by a lambda without captures.
double stepMs = 0;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;

    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), kCaption, true);
    if (folder.isEmpty())
        return 1;
    const db::Database company(QStringLiteral("Kelton"));
    setCompany();
    addEmployees(company, employees);
    // The step as the program installs it, timed around each call.
    procSyahoStepInstall({socialins::procSyahoYMSet, [] {
                              QElapsedTimer t;
                              t.start();
                              const bool ok = socialins::funcSyahoKeisan();
                              stepMs += double(t.nsecsElapsed()) / 1e6;
                              return ok;
                          }});
    if (!funcTableOpen(kCaption))
        return 1;

    // Order matters: each month is finalised before the next one's payslips are made, so June is
    // calculated with April and May already closed.
    for (int month = 4; month <= 6; ++month) {
        if (!makePayslips(company, month, employees))
            return 1;
        const double open = calculateAll(company, month, employees);
        bench::setBenchSalaryMonth(company, month, true);
        // Cleared here so that the sum belongs to the finalised run alone and can be set against
        // its time as a percentage.
        stepMs = 0;
        const double finalised = calculateAll(company, month, employees);
        if (month == 6)
            std::printf("finalised June, %d employees: engine run %.1f ms (open month %.1f ms), of which the "
                        "social-insurance step %.1f ms, %.0f %%\n",
                        employees, finalised, open, stepMs, 100.0 * stepMs / finalised);
    }
    funcTableClose(kCaption);
    procMeisaiModuleFree();
    return 0;
}
