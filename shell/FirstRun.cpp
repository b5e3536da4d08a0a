#include "shell/FirstRun.h"

#include "foundation/core/gDataModule1.h"
#include "foundation/core/uDicClass.h"
#include "foundation/core/uFolder.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/gProgressBar.h"
#include "foundation/printing/gReport.h"
#include "platform/core/paths.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shell/AdminPasswordDialog.h"
#include "shell/gOperator.h"
#include "shell/LibraryCalls.h"
#include "shell/OperatorTable.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace wd {

bool LogonFlag = false;
int NoticeHideFlag = 0;

namespace {

constexpr int kDefaultShade = 13882323;  // light grey: red = green = blue = 211

QString dataFolder()
{
    return paths::resolve(recordText(SysDef.DataPas));
}

// The company's in-use table, when the data folder has one.
bool hasOpInf()
{
    const QString folder = dataFolder();
    if (recordText(SysDef.DataPas).isEmpty() ||
        !QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(db::kTablesFileName)))
        return false;
    return db::Database(folder).tableExists(QStringLiteral("mOpInf.db"));
}

}  // namespace

void procOperatorSchemaRepair()
{
    db::Database keltonDb(QString::fromLatin1(kAliasDB));
    const QString table = QString::fromLatin1(kOperatorTable);
    const db::TableDef def = keltonDb.tableDef(table);
    const bool addMn = !def.field(QStringLiteral("MNAdmin"));
    const bool addChanged = !def.field(QStringLiteral("PwChanged"));
    if (!addMn && !addChanged)
        return;
    db::Transaction tx(keltonDb);
    if (addMn) {
        keltonDb.addField(table, db::fBoolean(QStringLiteral("MNAdmin")));
        db::Table t(keltonDb, table);
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            t[QStringLiteral("MNAdmin")].setAsBoolean(false);
            t.post();
        }
    }
    // Left empty: whether a password of before was ever changed is told by
    // comparing it with the first password.
    if (addChanged)
        keltonDb.addField(table, db::fBoolean(QStringLiteral("PwChanged")));
    tx.commit();
}

void procTownUpgrade()
{
    const QString kubun = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun"));
    if (!QFileInfo::exists(kubun + QLatin1Char('/') + QLatin1String(db::kTablesFileName)))
        return;
    db::Database d(kubun);
    if (!d.tableExists(QStringLiteral("tTown.DB")) || d.tableDef(QStringLiteral("tTown.DB")).field(QStringLiteral("CityId1")))
        return;
    const QString text = QStringLiteral("市区町村辞書を更新中です。しばらくお待ちください。");
    procProgressSetCount(1, db::Table(d, QStringLiteral("tTown.DB")).recordCount() + 2);
    db::Transaction tx(d);
    db::Query alter(d, QStringLiteral("ALTER TABLE \"tTown.DB\" ADD CityId1 INTEGER, ADD CityId2 INTEGER, "
                                      "ADD CityId3 INTEGER, ADD TownCode2 CHAR(2), ADD Address CHAR(120)"));
    alter.execSQL();
    procProgressStep(text);
    db::Table t(d, QStringLiteral("tTown.DB"));
    // Towns in table order: a new prefecture restarts the city count, a new
    // town code starts a new city and its town count.
    QString prevPref;
    QString prevCode;
    bool first = true;
    int city = 0;
    int town = 0;
    for (t.first(); !t.eof(); t.next()) {
        const QString code = t[QStringLiteral("TownCode")].asString();
        const QString pref = code.left(2);
        if (first || pref != prevPref)
            city = 0;
        if (first || code != prevCode) {
            town = 1;
            ++city;
        }
        first = false;
        prevPref = pref;
        prevCode = code;
        bool numeric = false;
        const int prefNo = pref.toInt(&numeric);
        t.edit();
        t[QStringLiteral("CityId1")].setAsInteger(numeric ? prefNo : 0);
        t[QStringLiteral("CityId2")].setAsInteger(city);
        t[QStringLiteral("CityId3")].setAsInteger(town);
        t[QStringLiteral("TownCode2")].setAsString(pref);
        t[QStringLiteral("Address")].setAsString(t[QStringLiteral("Address1")].asString() +
                                                 t[QStringLiteral("Address2")].asString() +
                                                 t[QStringLiteral("Address3")].asString());
        t.post();
        ++town;
        procProgressStep(text);
    }
    t.close();
    tx.commit();
    // The town picker reads the text copy of the dictionary.
    TCitydicClass dictionary;
    dictionary.TextOut();
    procProgressStep(text);
}

bool funcStartLogon()
{
    try {
        db::Database keltonDb(QString::fromLatin1(kAliasDB));
        if (adminHasDefaultPassword(keltonDb)) {
            // Nobody logs on with a password the installation printed; the
            // administrator chooses one first.
            AdminPasswordDialog dialog(QApplication::activeWindow());
            if (dialog.exec() != QDialog::Accepted)
                return false;
            const QString password = dialog.password();
            if (!storeOperatorPassword(keltonDb, QString::fromLatin1(kAdminOpCode), password))
                return false;
            return funcSetOpInf(QString::fromLatin1(kAdminOpCode), password) == 0;
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("起動"), QStringLiteral("funcFirstRun"));
        return false;
    } catch (const std::exception& e) {
        procDatabaseError(QString::fromLocal8Bit(e.what()), QStringLiteral("起動"), QStringLiteral("funcFirstRun"));
        return false;
    }
    LogonOpCode.clear();
    while (LogonOpCode.isEmpty()) {
        TfmOperator dialog(QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    return true;
}

bool funcFirstRun()
{
    // The start-up notice belongs to desktops this program does not run on;
    // only the switch is carried.
    NoticeHideFlag = SysDef.Yobi16;
    SysDef.Yobi16 = NoticeHideFlag;

    if (SysDef.Yobi10 == 0)
        SysDef.Yobi10 = kDefaultShade;
    const int shade = SysDef.Yobi10;
    ShadeColor = QColor(shade & 0xFF, (shade >> 8) & 0xFF, (shade >> 16) & 0xFF);

    try {
        procOperatorSchemaRepair();
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("起動"), QStringLiteral("funcFirstRun"));
        return false;
    }

    funcFolderDelete(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"));
    const QString temp = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"));
    if (!QFileInfo(temp).isDir())
        QDir().mkpath(temp);

    if (!funcStartLogon())
        return false;
    if (!procDBSelect())
        return false;

    try {
        procTownUpgrade();
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("起動"), QStringLiteral("funcFirstRun"));
    }
    if (fmProgressBar && fmProgressBar->isVisible())
        fmProgressBar->hide();
    return true;
}

bool funcLogon()
{
    try {
        if (!hasOpInf())
            return true;
        db::Table t(db::Database(dataFolder()), QStringLiteral("mOpInf.db"));
        if (t.locate(QStringLiteral("OpCode"), {LogonOpCode})) {
            LogonFlag = true;
            return true;
        }
        t.append();
        t[QStringLiteral("Searchkey")].setAsInteger(1);
        t[QStringLiteral("OpCode")].setAsString(recordText(SysDef.OPCode));
        t[QStringLiteral("OpName")].setAsString(recordText(SysDef.OPName));
        t[QStringLiteral("LogonTime")].setAsDateTime(now());
        t[QStringLiteral("JobNo")].setAsInteger(0);
        t[QStringLiteral("Text")].clear();
        t[QStringLiteral("PcName")].setAsString(recordText(SysDef.PCName));
        t[QStringLiteral("Ip1")].setAsInteger(SysDef.IP1);
        t[QStringLiteral("Ip2")].setAsInteger(SysDef.IP2);
        t[QStringLiteral("Ip3")].setAsInteger(SysDef.IP3);
        t[QStringLiteral("Ip4")].setAsInteger(SysDef.IP4);
        t.post();
        LogonFlag = true;
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("メイン"), QStringLiteral("funcLogon"));
    }
    return false;
}

bool funcLogout()
{
    try {
        if (!hasOpInf())
            return true;
        db::Table t(db::Database(dataFolder()), QStringLiteral("mOpInf.db"));
        if (t.locate(QStringLiteral("OpCode"), {LogonOpCode})) {
            t.deleteRecord();
            LogonFlag = false;
        }
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("メイン"), QStringLiteral("funcLogout"));
    }
    return false;
}

}  // namespace wd
