/*
 * Writes the exchange set first and opens the folder dialog only when that succeeded. After the
 * dialog, closed by OK or by Cancel, the system and company records are read again and the main
 * window is brought up to date.
 */
#include "exchange/ui/mDExport.h"

#include "exchange/uDMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "shell/gMain.h"

#include <QDir>
#include <QStandardPaths>

namespace wd::exchange {

TmdlDaikouExport::TmdlDaikouExport(const QString& startFolder, QWidget* parent)
    : ExchangeFolderDialog(35, startFolder, parent)
{
    setObjectName(QStringLiteral("mdlDaikouExport"));
    setWindowTitle(QStringLiteral("データ作成"));
    gbox->setObjectName(QStringLiteral("gboxExport"));
}

QString TmdlDaikouExport::folderForLibrary(const QString& folder)
{
    // The root of C: is the documents folder; every system counts as one
    // that has it.
    if (currentDrive() != QLatin1Char('C') || QDir(folder) != QDir(driveRoot(QLatin1Char('C'))))
        return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder the root of C: itself goes to the library, after the error
    // message.
    if (documents.isEmpty()) {
        funcMsgDlg(QStringLiteral("「マイ ドキュメント」が取得できません。"), MsgKind::Error);
        return folder;
    }
    funcMsgDlg(QStringLiteral("作成先に［Ｃ：］ドライブを選択した場合は「ドキュメント」に作成されます。"),
               MsgKind::Information);
    return documents;
}

void procDaikouExportShow(int, int, QWidget* parent)
{
    // Taken before the export, so that the dialog and the last line both use the folder the
    // command began in.
    const QString start = QDir::currentPath();
    if (!funcMeisaiExport(recordText(KaisyaDef.DataPas), QStringLiteral("勤怠データ書き出し"))) {
        funcMsgDlg(QStringLiteral("勤怠データの書き出しが出来ません。"), MsgKind::Information);
    } else {
        {
            TmdlDaikouExport dialog(start, parent);
            dialog.exec();
        }
        // The system record comes first: its DataPas says where the company record is read from.
        funcDllSysdefRead(SysDef);
        funcDllGlobalRead(KaisyaDef, recordText(SysDef.DataPas));
        if (fmMain)
            fmMain->procCoInfoUpDate(QStringLiteral("データ作成"));
    }
    QDir::setCurrent(start);
}

}  // namespace wd::exchange
