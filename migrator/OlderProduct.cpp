/*
 * Finds the older product's files and works on the rows read from them. The setting becomes a root
 * folder, the root gives the database that lists the companies, and a company's written folder is
 * resolved against the same root to reach its two databases. File names are matched without regard
 * to case. Only funcOlderCompanies reads a database itself; the functions after it that take rows
 * expect the caller to have read them.
 */
#include "migrator/OlderProduct.h"

#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>

namespace wd::migrator {

namespace {

// A file of a folder found without regard to case; empty when none.
QString findFile(const QString& folder, const QString& name)
{
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(f);
    return QString();
}

}  // namespace

QString funcOlderRoot(const QString& setting)
{
    const QString s = setting.trimmed();
    if (s.isEmpty())
        return paths::resolve(QStringLiteral("\\holdra\\kyuyo"));
    return paths::resolve(s);
}

bool funcOlderInstalled(const QString& root)
{
    return !findFile(root, QStringLiteral("brevix.exe")).isEmpty();
}

QString funcKankyoPath(const QString& root)
{
    const QString found = findFile(root, QStringLiteral("Kankyo.ovd"));
    // A path comes back even when nothing matched, in the plain spelling, so an absent file shows
    // only when the path is used.
    return found.isEmpty() ? QDir(root).filePath(QStringLiteral("Kankyo.ovd")) : found;
}

std::vector<TOlderCompany> funcOlderCompanies(const TOlderDatabase& kankyo)
{
    const TOlderRows rows = kankyo.read(QStringLiteral("給与フォルダテーブル"), {QStringLiteral("フォルダ"), QStringLiteral("会社名")});
    std::vector<TOlderCompany> out;
    for (int r = 0; r < rows.count(); ++r) {
        const QString name = rows.text(r, QStringLiteral("会社名")).trimmed();
        if (!name.isEmpty())
            out.push_back({rows.text(r, QStringLiteral("フォルダ")).trimmed(), name});
    }
    return out;
}

std::optional<QString> funcOlderCompanyFolder(const QString& root, const QString& written)
{
    QString w = written.trimmed();
    w.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "C:\holdra\kyuyo\DATA01" becomes "/holdra/kyuyo/DATA01" and counts as rooted, while
    // "C:DATA01" becomes "DATA01" and is taken below root. For a rooted path w only decides the
    // branch; the written text is what gets resolved.
    if (w.size() >= 2 && w[1] == QLatin1Char(':'))
        w = w.mid(2);
    // "\holdra\kyuyo\DATA01" names the folder from the drive's root; anything
    // else lies below the product's folder.
    const QString candidate = w.startsWith(QLatin1Char('/')) ? paths::resolve(written.trimmed())
                                                             : paths::resolve(QDir(root).filePath(w));
    // Both sides are compared in canonical form, so ".." steps are judged by where they lead; the
    // caller still gets candidate as it was resolved.
    if (!paths::isInside(paths::canonical(candidate), paths::canonical(root)))
        return std::nullopt;
    return candidate;
}

QString funcKyuyoPath(const QString& companyFolder)
{
    const QString found = findFile(companyFolder, QStringLiteral("kyuyo.ovd"));
    return found.isEmpty() ? QDir(companyFolder).filePath(QStringLiteral("kyuyo.ovd")) : found;
}

QString funcNenchoPath(const QString& companyFolder)
{
    const QString found = findFile(companyFolder, QStringLiteral("nencho.ovd"));
    return found.isEmpty() ? QDir(companyFolder).filePath(QStringLiteral("nencho.ovd")) : found;
}

bool funcKakuteiCheck(const TOlderRows& kyuyo, const TOlderRows& syoyo)
{
    const QString entered = QStringLiteral("明細登録処理済");
    const QString confirmed = QStringLiteral("明細確定");
    bool flag = false;
    for (int r = 0; r < kyuyo.count(); ++r) {
        const bool e = kyuyo.boolean(r, entered), c = kyuyo.boolean(r, confirmed);
        if (e && !c)
            return false;
        if (!e && c)
            flag = true;
        // An entered month without confirmation has already returned, so this catches a twelfth
        // row that is neither entered nor confirmed. If row 3 was confirmed without being entered,
        // flag is set and such a twelfth row fails; without flag it passes.
        if (flag && r + 1 == 12 && !c)
            return false;
    }
    int used = 0;
    for (int r = 0; r < syoyo.count(); ++r)
        if (syoyo.integer(r, QStringLiteral("賞与処理月")) != 0)
            ++used;
    bool flag2 = false;
    for (int r = 0; r < syoyo.count(); ++r) {
        if (syoyo.integer(r, QStringLiteral("賞与処理月")) == 0)
            continue;
        const bool e = syoyo.boolean(r, entered), c = syoyo.boolean(r, confirmed);
        if (e && !c)
            return false;
        if (!e && c)
            flag2 = true;
        if (r + 1 == used && flag2 && !c)
            return false;
    }
    return true;
}

QStringList funcKihonKyuList(const TOlderRows& items)
{
    QStringList out;
    for (int r = 0; r < items.count(); ++r) {
        const qint64 code = items.integer(r, QStringLiteral("項目コード"));
        // Ends the list rather than skipping the row, so a lower code further down the table is
        // not offered either.
        if (code > 35)
            break;
        const QString name = items.text(r, QStringLiteral("項目名"));
        // Code 5 gives " 5", three blanks and the name; the name is trimmed for the test only and
        // goes out as stored.
        if (!name.trimmed().isEmpty())
            out << QString::asprintf("%2d", int(code)) + QStringLiteral("   ") + name;
    }
    return out;
}

QString funcSikyubiLine(const TOlderRows& control)
{
    QString day;
    for (int r = 0; r < control.count(); ++r) {
        const qint64 d = control.integer(r, QStringLiteral("給与支給日"));
        // 28 gives "28日" and 29 gives "末日". Without rows day stays empty and only blanks stand
        // between the brackets.
        day = d < 29 ? QString::number(d) + QStringLiteral("日") : QStringLiteral("末日");
    }
    return QStringLiteral("給与支給日は『 ") + day + QStringLiteral(" 』に設定されています。");
}

bool funcSyoriYYValid(int year)
{
    return year >= 2000;
}

}  // namespace wd::migrator
