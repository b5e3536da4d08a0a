/*
 * Builds the catalogue of company tables and answers look-ups by name. The two make functions call
 * the layout functions in creation order, and payrollTables() and attendanceTables() keep the
 * results in function-local statics. index() maps normalised names to addresses inside those two
 * vectors; findTable() reads that map, and tableDef() turns its nullptr into an exception. Each
 * static is built on its first call, so callers need no set-up step.
 */
#include "schema/CompanySchema.h"

#include "platform/db/DbError.h"
#include "schema/CompanyLayouts.h"

#include <QHash>

namespace wd::schema {

namespace {

using namespace layouts;

std::vector<PayrollTable> makePayrollTables()
{
    // An entry with keep leaves the progress where the entry before it stood: mOpHist stays at 0
    // with mOpInf, and tHokenKoujo to tFKNensyoList stay at 42 after tNenchoMeisai. A repeated
    // block number, such as 48 for tChoHou and tChoHouM, puts both tables into one block. The last
    // position is 64; procDataMake goes on from 66.
    constexpr std::nullopt_t keep = std::nullopt;
    return {
        {1, 0, mReCount()},
        {2, 0, mOpInf()},
        {2, keep, mOpHist()},
        {3, 2, mKaisya()},
        {4, 2, tFuriGinkou()},
        {5, 4, mKoumoku()},
        {6, 4, mKeisanT()},
        {7, 6, tKeiTObj()},
        {8, 6, tGinkouTesuu()},
        {9, 8, mKinyuuKikan()},
        {10, 8, mKinyuuSiten()},
        {11, 10, mSichou()},
        {12, 12, mSimeSikyu()},
        {13, 14, mBumon()},
        {14, 16, mPost()},
        {15, 18, tFuyouSet()},
        {16, 20, tFamily()},
        {17, 22, tYukyu()},
        {18, 24, mSyain()},
        {19, 26, tSFuri()},
        {20, 28, tSTukin()},
        {21, 30, tSKoteiT()},
        {22, 32, tKoteiT()},
        {23, 34, tMeisaiDesign()},
        {24, 36, tMeisai()},
        {25, 38, tMeisaiInput()},
        {26, 38, tMeisaiB()},
        {27, 40, tNenchoData()},
        {28, 42, tNenchoMeisai()},
        {29, keep, tHokenKoujo()},
        {30, keep, tFuyouKoujo()},
        {31, keep, tFKFuyouList1()},
        {32, keep, tFKNensyoList()},
        {33, 44, tKakutei()},
        {34, 46, tSyaho()},
        {35, 48, tFBData()},
        {36, 50, tMeisaiKmkPoint()},
        {37, 52, tSYainSort()},
        {38, 54, tKmkLink()},
        {39, 56, tPMMente()},
        {40, 58, tNenHkn()},
        {41, 60, tSyoriNo()},
        {42, 62, tBeforeMeisai()},
        {43, 62, tBMFree()},
        {44, 62, tBMFreeItem()},
        {45, 64, tSyahoFD()},
        {46, 64, tChoReCnt()},
        {47, 64, tChoTai()},
        {48, 64, tChoHou()},
        {48, keep, tChoHouM()},
        {49, 64, tChoShi()},
        {49, keep, tChoShiM()},
        {50, 64, tChoJyo()},
        {50, keep, tChoJyoM()},
        {51, 64, tChoAss()},
        {51, keep, tChoAssM()},
        {52, 64, tHouCho()},
        {53, 64, tTaihiKbn()},
        {54, 64, tSyoyoCalcu()},
        {55, 64, tSyoSoka()},
        {56, 64, tBeforeHoken()},
        {57, 64, tHoken()},
        {58, 64, tWMSyain()},
        {59, 64, tWebMeisai()},
        {60, 64, tZRCtrl()},
        {61, 64, tZRSyokumu()},
        {62, 64, tZRSiwake()},
        {63, 64, tZRSiwakeKmk()},
        {64, 64, tZRSyain()},
        {65, 64, tMNLog()},
    };
}

std::vector<db::TableDef> makeAttendanceTables()
{
    return {tSGReCnt(), tSGBuSel(), tSGSySor(), tSGKLink(), tSGCont(), mSGSyain(),
            mKyuuji(),  mJiyuu(),   tJiyuSum(), mKinmu(),   tKinTod(), mCalend(),
            tCalTod(),  tCalDay(),  tTCHead(),  tTCStamp(), tTCValDD(), tTCValMM()};
}

QString lookupKey(const QString& name)
{
    // Lower-casing comes before the extension test, so ".DB" and ".db" are both cut: " TMEISAI.DB
    // " becomes "tmeisai".
    QString key = name.trimmed().toLower();
    if (key.endsWith(QLatin1String(".db")))
        key.chop(3);
    return key;
}

// Built once, on first use, and never changed: the pointers handed out stay
// valid for the life of the program.
const QHash<QString, const db::TableDef*>& index()
{
    static const QHash<QString, const db::TableDef*> byName = [] {
        QHash<QString, const db::TableDef*> h;
        // The loops must bind by reference, because the map keeps the addresses of the vectors'
        // own elements. A name found in both lists would keep only the later, attendance entry, so
        // names must differ even without case and extension.
        for (const PayrollTable& t : payrollTables())
            h.insert(lookupKey(t.def.name), &t.def);
        for (const db::TableDef& t : attendanceTables())
            h.insert(lookupKey(t.name), &t);
        return h;
    }();
    return byName;
}

}  // namespace

const std::vector<PayrollTable>& payrollTables()
{
    static const std::vector<PayrollTable> tables = makePayrollTables();
    return tables;
}

const std::vector<db::TableDef>& attendanceTables()
{
    static const std::vector<db::TableDef> tables = makeAttendanceTables();
    return tables;
}

const db::TableDef* findTable(const QString& name)
{
    return index().value(lookupKey(name), nullptr);
}

const db::TableDef& tableDef(const QString& name)
{
    if (const db::TableDef* def = findTable(name))
        return *def;
    throw db::DbError(db::ErrorCode::TableNotFound,
                      QStringLiteral("Table does not exist: %1").arg(name));
}

}  // namespace wd::schema
