#include "shell/DataSaveCommands.h"

#include "foundation/core/gDataModule1.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/mMNPWCheck.h"
#include "platform/core/paths.h"
#include "shell/LibraryCalls.h"
#include "shell/core/DataSave.h"

namespace wd {

namespace {

admin::Operator currentOperator()
{
    return {recordText(SysDef.OPCode), recordText(SysDef.OPName), recordText(SysDef.PCName)};
}

void reconnect(const QString& dataPas, const QString& routine)
{
    try {
        if (dmDataModule1)
            dmDataModule1->procKeltonConnect(dataPas);
    } catch (const db::DbError& e) {
        procDBEngineError(e, admin::kMainCaption, routine);
    }
}

}  // namespace

void M_F_AClick()
{
    const QString dataPas = recordText(SysDef.DataPas);
    QString password;
    const bool hasNumbers = funcMNCheck(dataPas, password, admin::kMainCaption);
    const admin::SaveKind kind =
        admin::decideSave(hasNumbers, OpMNAdmin, [&password] { return funcMNPWCheck(1, password); });
    admin::saveData(paths::resolve(dataPas), kind, currentOperator(),
                    [](const QString& folder) { return funcDataHozonFolder(folder); });
    reconnect(dataPas, QStringLiteral("M_F_AClick"));
    funcDllGlobalRead(KaisyaDef, dataPas);
}

void M_F_BClick()
{
    const QString dataPas = recordText(SysDef.DataPas);
    admin::restoreData(paths::resolve(dataPas), paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp")),
                       currentOperator(), [](QString& mode) {
                           const bool restored = funcTempFukugen();
                           mode = QString::fromLatin1(ArchiverMode);
                           return restored;
                       });
    reconnect(dataPas, QStringLiteral("M_F_BClick"));
    funcDllGlobalRead(KaisyaDef, dataPas);
}

}  // namespace wd
