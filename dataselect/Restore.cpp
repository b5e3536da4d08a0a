#include "dataselect/Restore.h"

#include "dataselect/DataList.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uMNLog.h"
#include "foundation/forms/gProgressBar.h"
#include "platform/core/dynlib.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QFile>

namespace wd::dataselect {

using namespace db;

namespace {

using AHozonFn = bool (*)(const char* dataPath, const char* otherPath, char* mode);

// The figures of the insurance declaration that the year-end adjustment of
// a branch takes over.
const char* const kDeclarationFields[] = {
    "ISeimeiHoken", "NenkinHoken",   "LSongaiHoken",  "SSongaiHoken", "SyahoSinkoku", "KigyouKyosai",
    "HaiguSyotoku", "JyutakuKoujyo", "KigyouKyosaiK", "KokuminNenkin", "Tekiyo1",     "Tekiyo2",
    "Tekiyo3",      "Tekiyo4",       "ISeimeiHoken2", "KaigoHoken",    "NenkinHoken2", "Miharaikin",
    "Michosyukin",  "TukinSeisanKin", "TukinSeisan",
};

}  // namespace

bool funcDataRestore(const QString& target, QString& mode)
{
    DynLib lib(QStringLiteral("archiver"));
    const auto hozon = lib.function<AHozonFn>("funcDllA_Hozon");
    if (!hozon) {
        funcMsgDlg(libraryLoadFailureMessage(lib.fileName()), MsgKind::Error);
        return false;
    }
    // The paths go whole, as the system names its files.
    char modeBuffer[8] = "2";
    const bool restored = hozon(QFile::encodeName(kWorkFolder).constData(),
                                QFile::encodeName(funcTrim(target)).constData(), modeBuffer);
    modeBuffer[sizeof modeBuffer - 1] = '\0';
    mode = QString::fromLatin1(modeBuffer);
    return restored;
}

void updateYearEndFigures(const QString& workFolder)
{
    Database db(nativeFolder(workFolder));
    const TableDef data = db.tableDef(QStringLiteral("tNenchoData"));
    const TableDef declarations = db.tableDef(QStringLiteral("tNenHkn"));
    QStringList fields;
    for (const char* f : kDeclarationFields)
        if (data.field(QString::fromLatin1(f)) && declarations.field(QString::fromLatin1(f)))
            fields.append(QString::fromLatin1(f));

    QString set;
    for (const QString& f : fields)
        set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + f + QStringLiteral(" = (SELECT ") + f
            + QStringLiteral(" FROM tNenHkn WHERE SearchKey = :Syain)");

    Transaction tx(db);
    std::vector<int> employees;
    {
        Query q(db, QStringLiteral("SELECT DISTINCT Syain FROM tNenchoData ORDER BY Syain"));
        for (q.open(); !q.eof(); q.next())
            employees.push_back(q.field(0).asInteger());
    }
    Query known(db, QStringLiteral("SELECT COUNT(*) FROM mSyain WHERE SearchKey = :Syain"));
    Query declared(db, QStringLiteral("SELECT COUNT(*) FROM tNenHkn WHERE SearchKey = :Syain"));
    Query update(db, QStringLiteral("UPDATE tNenchoData SET ") + set + QStringLiteral(" WHERE Syain = :Syain"));
    Query drop(db, QStringLiteral("DELETE FROM tNenchoMeisai WHERE Syain = :Syain; DELETE FROM tNenchoData WHERE Syain = :Syain"));
    procProgressSetCount(1, int(employees.size()));
    const QString step = QStringLiteral("データを更新中です。しばらくお待ち下さい。");
    for (const int syain : employees) {
        procProgressStep(step);
        known.bind(QStringLiteral("Syain"), syain);
        known.open();
        const bool employed = known.field(0).asInteger() > 0;
        known.close();
        if (!employed) {
            drop.bind(QStringLiteral("Syain"), syain);
            drop.execSQL();
            continue;
        }
        declared.bind(QStringLiteral("Syain"), syain);
        declared.open();
        const bool hasDeclaration = declared.field(0).asInteger() > 0;
        declared.close();
        if (hasDeclaration && !fields.isEmpty()) {
            update.bind(QStringLiteral("Syain"), syain);
            update.execSQL();
        }
    }
    procProgressSetCount(1, 0);
    tx.commit();
}

void mergeAccessLog(const QString& target, const QString& workFolder)
{
    if (!folderHasTable(target, QStringLiteral("tMNLog.DB")) || !folderHasTable(workFolder, QStringLiteral("tMNLog.DB")))
        return;
    funcMNLogMerge(nativeFolder(target), nativeFolder(workFolder));
}

}  // namespace wd::dataselect
