// A drive of its own for each test: the product folder with mSysdef.db,
// InitDat\Version.ini and the cipher key, company folders made on demand
// from the company table catalogue, and corelib.so bound from the test
// program's folder the way every program binds it. Every message box of the
// test is answered by a script, whichever copy of the foundation shows it.
#pragma once

#include "corelib/SettingsRecord.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uFunction.h"
#include "outside/numseal/numseal.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "schema/CompanySchema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace wd::corelib::test {

// The exports of corelib.so.
struct Corelib {
    DynLib lib{QStringLiteral("corelib")};
    SysdefReadFn sysdefRead = lib.function<SysdefReadFn>("funcDllSysdefRead");
    SysdefWriteFn sysdefWrite = lib.function<SysdefWriteFn>("funcDllSysdefWrite");
    GlobalReadFn globalRead = lib.function<GlobalReadFn>("funcDllGlobalRead");
    ReCountFn reCount = lib.function<ReCountFn>("funcDllReCount");
    FontKindTextFn fontKindText = lib.function<FontKindTextFn>("funcDllFontKindText");
    FontKindHandleFn fontKindHandle = lib.function<FontKindHandleFn>("funcDllFontKindHandle");
    bool (*sysdefCreate)() = lib.function<bool (*)()>("funcDllSysdefCreate");
};

// corelib.so keeps the address of the company record it read last for as
// long as the process runs, so the records the tests hand it live as long.
inline TKaisyaDef& sharedCompany()
{
    static TKaisyaDef rec{};
    return rec;
}

inline const char* kDat001 = "\\Holdra\\Kelton\\DB\\DAT001";
inline const char* kDat002 = "\\Holdra\\Kelton\\DB\\DAT002";

class CorelibTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        QDir root(drive.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("Holdra/Kelton/DB")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("Holdra/Kelton/InitDat")));
        writeVersionIni(7, 0, 5);
        ASSERT_TRUE(corelib.lib.isLoaded()) << corelib.lib.errorText().toStdString();
        ASSERT_TRUE(corelib.sysdefCreate());
        DynLib numseal{QString::fromLatin1(numseal::kLibraryName)};
        const auto createKey = numseal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol);
        ASSERT_TRUE(createKey && createKey());
    }

    void TearDown() override
    {
        for (const QString& f : made_)
            db::closeFolder(f);
        db::closeFolder(paths::productFolder());
    }

    QString product() const { return drive.path() + QStringLiteral("/Holdra/Kelton"); }
    static QString native(const char* systemPath) { return paths::resolve(QString::fromLatin1(systemPath)); }

    void writeVersionIni(int major, int minor, int revision)
    {
        QFile f(product() + QStringLiteral("/InitDat/Version.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[VERSION]\r\nMAJOR=%1\r\nMINOR=%2\r\nREVISION=%3\r\n").arg(major).arg(minor).arg(revision).toLatin1());
    }

    // Enciphers a plain text the way the registers store it.
    static QByteArray seal(const QByteArray& plain)
    {
        DynLib lib{QString::fromLatin1(numseal::kLibraryName)};
        const auto check = lib.function<P_Check1_fn>(numseal::kCheckSymbol);
        char out[numseal::kOutputSize] = {};
        char buffer2[numseal::kBuffer2Size] = {};
        if (check)
            check(plain.constData(), numseal::kEncipher, out, buffer2);
        return QByteArray(out);
    }

    // A company folder with the company, calendar and counter tables of the
    // catalogue (a company table without Version when version is negative),
    // each with one row unless empty is set; fill may set further fields of
    // the company and calendar rows.
    void makeCompany(const char* folder, int version = 700005, bool empty = false,
                     const std::function<void(db::Table& kaisya, db::Table& calendar)>& fill = {})
    {
        const QString dir = native(folder);
        ASSERT_TRUE(QDir().mkpath(dir));
        made_.append(dir);
        db::Database d(dir);
        db::TableDef kaisya = schema::tableDef(QStringLiteral("mKaisya"));
        if (version < 0)
            kaisya.fields.erase(kaisya.fields.begin() + kaisya.fieldIndex(QStringLiteral("Version")));
        d.createTable(kaisya, true);
        d.createTable(schema::tableDef(QStringLiteral("mSimeSikyu")), true);
        d.createTable(schema::tableDef(QStringLiteral("mReCount")), true);
        if (empty)
            return;
        db::Table k(d, QStringLiteral("mKaisya"));
        db::Table s(d, QStringLiteral("mSimeSikyu"));
        k.append();
        k[QStringLiteral("Searchkey")].setAsInteger(1);
        if (version >= 0)
            k[QStringLiteral("Version")].setAsInteger(version);
        s.append();
        s[QStringLiteral("SearchKey")].setAsInteger(1);
        if (fill)
            fill(k, s);
        k.post();
        s.post();
        db::Table r(d, QStringLiteral("mReCount"));
        r.append();
        r[QStringLiteral("SearchKey")].setAsInteger(1);
        for (const QString& name : {QStringLiteral("OPHST"), QStringLiteral("SYAIN"), QStringLiteral("MEISAI")})
            r[name].setAsInteger(0);
        r.post();
    }

    // Reads a company through corelib.so into the record the library keeps,
    // with DataPas set as callers do.
    bool readCompany(const char* folder)
    {
        TKaisyaDef& rec = sharedCompany();
        setRecordText(rec.DataPas, QString::fromLatin1(folder));
        return corelib.globalRead(&rec, folder);
    }

    int counterValue(const char* folder, const QString& name)
    {
        db::Database d(native(folder));
        db::Table t(d, QStringLiteral("mReCount"));
        t.first();
        return t.field(name).asInteger();
    }

    QTemporaryDir drive;
    MsgScript script;
    Corelib corelib;

private:
    QStringList made_;
};

}  // namespace wd::corelib::test
