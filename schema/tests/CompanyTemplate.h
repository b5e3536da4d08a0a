// Companies of the tests made as the program makes them: the test company
// by the new-company set-up, and a company made by the new-company
// routines (the tables laid, then the initial data from the installation)
// on a drive of its own, for the tests of a program to copy rather than
// each making it again.
#pragma once

#include "foundation/core/MsgScript.h"
#include "platform/db/Database.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "schema/DataMake.h"
#include "schema/InitTable.h"
#include "schema/NewCompany.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace wd::schema::test {

// "株式会社テスト" of 2024, closing on the 20th and paying on the 25th,
// made in folder by the new-company set-up with the current drive's initial
// data; false when it was not, the messages it showed counted in *shown.
inline bool makeTestCompany(const QString& folder, const QString& caption, int* shown = nullptr)
{
    MsgScript script;
    const QStringList params = {QStringLiteral("0"), QStringLiteral("2024"), QStringLiteral("1"),
                                QStringLiteral("株式会社テスト"), QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬﾃｽﾄ"),
                                QStringLiteral("0"), QStringLiteral("20"), QStringLiteral("25"),
                                QStringLiteral(" 1"), QStringLiteral("0"), QStringLiteral("R06")};
    const bool ok = funcNewCompanyMake(folder, params, caption);
    if (shown)
        *shown = script.count();
    return ok;
}

// The company of the new-company dialog's values params made in DAT001 of
// the product folder laid below root; its tables file, or an empty text
// when a step failed.
inline QString makeCompanyTemplate(const QString& root, const QStringList& params)
{
    const QByteArray old = qgetenv("WAGEDESK_DRIVE");
    qputenv("WAGEDESK_DRIVE", root.toLocal8Bit());
    wd::test::layProductFolder(root);
    const QString folder = root + QStringLiteral("/Holdra/Kelton/Db/DAT001");
    MsgScript script;
    const bool ok = procInitTable(folder, QStringLiteral("test")) && procDataMake(folder, QStringLiteral("test"), {}, params);
    db::closeFolder(folder);
    qputenv("WAGEDESK_DRIVE", old);
    return ok ? folder + QStringLiteral("/tables.sqlite3") : QString();
}

}  // namespace wd::schema::test
