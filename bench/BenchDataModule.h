// A company made table by table (the tables laid, then the initial data)
// on a drive with its product folder, and connected as the program
// connects at start: the data module on its folder, the era table, corelib
// bound and the company record read through it.
#pragma once

#include "bench/BenchCompany.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "schema/DataMake.h"
#include "schema/InitTable.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace wd::bench {

// The company's folder as the program names it.
inline const QString kBenchDataFolder = QStringLiteral("\\Holdra\\Kelton\\Db\\DAT001");

// The company of "ベンチ商事" in root's DAT001, with the work and installed
// tables' folders beside it; its folder, or an empty text when a step failed.
inline QString layBenchDataFolder(const QString& root)
{
    layBenchProductFolder(root);
    QDir d(root);
    for (const char* p : {"Holdra/Kelton/Db/DAT001", "Holdra/Kelton/Db/Temp", "Holdra/Kelton/Db/Kubun"})
        d.mkpath(QString::fromLatin1(p));
    const QString folder = root + QStringLiteral("/Holdra/Kelton/Db/DAT001");
    const QStringList params = {QStringLiteral("0"), QStringLiteral("2024"), QStringLiteral("1"), QStringLiteral("ベンチ商事"),
                                QStringLiteral("ﾍﾞﾝﾁ"), QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("25"),
                                QStringLiteral(" 1"), QStringLiteral("0"), QStringLiteral("R06")};
    if (!schema::procInitTable(folder, QStringLiteral("bench")) ||
        !schema::procDataMake(folder, QStringLiteral("bench"), {}, params))
        return QString();
    return folder;
}

// dm on the company, the company record read by corelib; false after
// saying on stderr that corelib could not be bound.
inline bool connectBenchDataModule(TdmDataModule1& dm)
{
    createGengoTable(dm.dbDatabase3);
    dm.procKeltonConnect(kBenchDataFolder);
    if (!funcDllLoad(1)) {
        std::fprintf(stderr, "corelib not bound\n");
        return false;
    }
    setRecordText(KaisyaDef.DataPas, kBenchDataFolder);
    funcDllGlobalRead(KaisyaDef, kBenchDataFolder);
    return true;
}

}  // namespace wd::bench
