// Where the older product keeps its data and what the conversion wizard
// reads of it before anything is converted: the product's folder (a
// setting, "holdra/kyuyo" of the current drive by default), whether it is
// installed, the companies it lists, a company's two databases, whether its
// salary and bonus data are finally confirmed, the base-pay items offered
// and the pay-day line.
#pragma once

#include "migrator/OlderDb.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace wd::migrator {

// The older product's folder: the setting when one is given (a system path
// or a native one), else "\holdra\kyuyo" of the current drive, matched
// without regard to case.
QString funcOlderRoot(const QString& setting = QString());
// Installed: its program file "brevix.exe" lies in the folder.
bool funcOlderInstalled(const QString& root);
// The environment database listing the companies.
QString funcKankyoPath(const QString& root);

// One company of the older product's list.
struct TOlderCompany {
    QString folder;  // as the list writes it
    QString name;
    QString entry() const { return folder + QStringLiteral(" : ") + name; }
};
// The companies of `給与フォルダテーブル` whose name is not blank, in table
// order. Raises OlderDbError.
std::vector<TOlderCompany> funcOlderCompanies(const TOlderDatabase& kankyo);

// A company's folder resolved under the older product's folder; nullopt when
// the written folder leads outside it ("..\..\etc"), so nothing outside is
// ever opened. A folder written with a drive letter or from the root is
// taken as a path on the same drive as the product.
std::optional<QString> funcOlderCompanyFolder(const QString& root, const QString& written);
// The company's main and year-end databases.
QString funcKyuyoPath(const QString& companyFolder);
QString funcNenchoPath(const QString& companyFolder);

// Whether every salary month and bonus round in use is finally confirmed:
// a month or round that was entered but not confirmed fails; rows not
// entered raise a mark once one of them is confirmed, and then the last
// salary row (the twelfth) or the last bonus round in use must be
// confirmed. Bonus rows of month 0 are ignored. Reads `明細登録処理済` and
// `明細確定` (and `賞与処理月`).
bool funcKakuteiCheck(const TOlderRows& kyuyo, const TOlderRows& syoyo);

// The base-pay items offered: the salary items in table order up to the
// first code above 35, each with a name: "%2d" code, three blanks, name.
QStringList funcKihonKyuList(const TOlderRows& items);
// "給与支給日は『 <day>日 』に設定されています。", or "末日" for 29 and more;
// over the rows of the control master, the last one deciding.
QString funcSikyubiLine(const TOlderRows& control);

// The processing year typed on the method page: 2000 or later.
bool funcSyoriYYValid(int year);

}  // namespace wd::migrator
