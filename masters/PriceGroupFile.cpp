#include "masters/PriceGroupFile.h"

#include "engine/uMaster.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/core/safefile.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace wd::masters {

namespace {

constexpr qint64 kMaxPrice = 9999999;  // seven digits, as the price grid takes them

// Finishes a pass however it ends.
struct PassScope {
    const TSaveProgress& p;
    QString text;
    TProgressFinish finish{p};
    PassScope(const TSaveProgress& progress, int steps, QString stepText) : p(progress), text(std::move(stepText))
    {
        if (p.start)
            p.start(steps);
    }
    void step() const
    {
        if (p.step)
            p.step(text);
    }
};

// Lets go of a scratch folder's tables file, so that it can be moved or
// removed.
struct FolderRelease {
    QString folder;
    ~FolderRelease()
    {
        try {
            db::closeFolder(folder);
        } catch (const db::DbError&) {
        }
    }
};

QString priceColumns(const QString& pattern)
{
    QStringList cols;
    for (int n = 1; n <= kKoteiColumns; ++n)
        cols << pattern.arg(n);
    return cols.join(QStringLiteral(", "));
}

void writeFileRow(db::Table& t, const TKoteiFileRow& r, bool withGroup)
{
    if (withGroup) {
        t[QStringLiteral("GroupNM")].setAsString(r.group);
        t[QStringLiteral("RowID")].setAsInteger(r.rowId);
    }
    t[QStringLiteral("BunruiNM")].setAsString(r.name);
    t[QStringLiteral("ColUse")].setAsInteger(r.colUse);
    for (int n = 1; n <= kKoteiColumns; ++n)
        t[QStringLiteral("Tanka%1").arg(n)].setAsCurrency(double(r.prices[size_t(n - 1)]));
}

bool badFile(const QString& why)
{
    funcMsgDlg(QStringLiteral("固定単価ファイルの内容が正しくないため、復元できません。,") + why, MsgKind::Error);
    return false;
}

}  // namespace

bool funcKoteiBackup(const db::Database& company, const QStringList& groups, const QString& filePath,
                     const TSaveProgress& progress, const QString& caption)
{
    const QFileInfo target(filePath);
    const QString dir = target.absolutePath();
    if (target.fileName().isEmpty() || target.isDir() || !QFileInfo(dir).isDir()) {
        funcMsgDlg(QStringLiteral("保存先のフォルダがありません。,") + dir, MsgKind::Error);
        return false;
    }
    QTemporaryDir work(dir + QStringLiteral("/.koteit-XXXXXX"));
    if (!work.isValid()) {
        funcMsgDlg(QStringLiteral("保存先に書き込めません。,") + dir, MsgKind::Error);
        return false;
    }
    {
        FolderRelease release{work.path()};
        PassScope pass(progress, int(groups.size()), QStringLiteral("保存中です。しばらくお待ち下さい。"));
        try {
            db::TableDef def = company.tableDef(QStringLiteral("tKoteiT"));
            db::Database out(work.path());
            out.createTable(def);
            db::Transaction tx(out);
            db::Table t(out, QStringLiteral("tKoteiT.DB"));
            db::Query q(company, QStringLiteral("SELECT GroupNM, RowID, BunruiNM, ColUse, %1 FROM tKoteiT "
                                                "WHERE GroupNM = :Group ORDER BY RowID, SearchKey")
                                     .arg(priceColumns(QStringLiteral("Tanka%1"))));
            int key = 0;
            for (const QString& group : groups) {
                q.bind(QStringLiteral("Group"), group);
                for (q.open(); !q.eof(); q.next()) {
                    t.append();
                    t[QStringLiteral("SearchKey")].setAsInteger(++key);
                    for (int c = 0; c < q.fieldCount(); ++c)
                        t[q.fieldDef(c).name].setValue(q.field(c).value());
                    t.post();
                }
                q.close();
                pass.step();
            }
            tx.commit();
        } catch (const db::DbError& e) {
            procDBEngineError(e, caption, QStringLiteral("bbtnBackupClick"));
            return false;
        }
    }
    // The complete copy takes the old one's place in one step.
    const QString made = work.path() + QLatin1Char('/') + QString::fromLatin1(db::kTablesFileName);
    try {
        safefile::placeFile(made, target.absoluteFilePath());
    } catch (const safefile::Error&) {
        funcMsgDlg(QStringLiteral("固定単価ファイルを保存できません。,") + target.absoluteFilePath(), MsgKind::Error);
        return false;
    }
    funcMsgDlg(QStringLiteral("保存が終了しました。"), MsgKind::Information);
    return true;
}

bool funcKoteiFileRead(const QString& filePath, std::vector<TKoteiFileRow>& rows, const QString& caption)
{
    Q_UNUSED(caption);
    rows.clear();
    const QFileInfo source(filePath);
    if (!source.isFile()) {
        funcMsgDlg(QStringLiteral("固定単価ファイルがありません。"), MsgKind::Error);
        return false;
    }
    // The copy is read from a scratch copy of its own: nothing here ever
    // writes to the user's file.
    QTemporaryDir work;
    const QString scratch = work.path() + QLatin1Char('/') + QString::fromLatin1(db::kTablesFileName);
    bool copied = work.isValid();
    try {
        if (copied)
            safefile::copyFile(source.absoluteFilePath(), scratch, safefile::AtReadLink::Follow);
    } catch (const safefile::Error&) {
        copied = false;
    }
    if (!copied) {
        funcMsgDlg(QStringLiteral("固定単価ファイルが読めません。,") + source.absoluteFilePath(), MsgKind::Error);
        return false;
    }
    QFile::setPermissions(scratch, QFile::ReadOwner | QFile::WriteOwner);
    FolderRelease release{work.path()};
    std::vector<TKoteiFileRow> read;
    try {
        db::Database in(work.path());
        if (!in.checkIntegrity().isEmpty())
            return badFile(QStringLiteral("ファイルが壊れています。"));
        if (!in.tableExists(QStringLiteral("tKoteiT")))
            return badFile(QStringLiteral("固定単価のテーブルがありません。"));
        // Computed columns carry the stored values as they are; typeof()
        // tells what they are, whatever the file declares.
        db::Query q(in, QStringLiteral("SELECT typeof(SearchKey), typeof(GroupNM), typeof(RowID), typeof(BunruiNM), "
                                       "typeof(ColUse), %1, GroupNM || '', RowID + 0, BunruiNM || '', ColUse + 0, %2 "
                                       "FROM tKoteiT ORDER BY SearchKey")
                                .arg(priceColumns(QStringLiteral("typeof(Tanka%1)")),
                                     priceColumns(QStringLiteral("Tanka%1 + 0"))));
        QSet<QPair<QString, int>> seen;
        int line = 0;
        for (q.open(); !q.eof(); q.next()) {
            ++line;
            const QString at = QStringLiteral("%1 行目の").arg(line);
            auto type = [&](int c) { return q.field(c).asString(); };
            auto isText = [&](int c) { return type(c) == QLatin1String("text") || type(c) == QLatin1String("null"); };
            if (type(0) != QLatin1String("integer"))
                return badFile(at + QStringLiteral("SearchKey が整数ではありません。"));
            if (!isText(1) || !isText(3))
                return badFile(at + QStringLiteral("名称が文字ではありません。"));
            if (type(2) != QLatin1String("integer") || type(4) != QLatin1String("integer"))
                return badFile(at + QStringLiteral("RowID または ColUse が整数ではありません。"));
            TKoteiFileRow r;
            const int base = 5 + kKoteiColumns;
            r.group = q.field(base).asString();
            r.rowId = q.field(base + 1).asInteger();
            r.name = q.field(base + 2).asString();
            r.colUse = q.field(base + 3).asInteger();
            if (funcTrim(r.group).isEmpty() || cp932::byteLength(r.group) > 20)
                return badFile(at + QStringLiteral("GroupNM が正しくありません。"));
            if (cp932::byteLength(r.name) > 20)
                return badFile(at + QStringLiteral("BunruiNM が長すぎます。"));
            if (r.rowId < 1 || q.field(base + 1).asLargeInt() != r.rowId)
                return badFile(at + QStringLiteral("RowID が正しくありません。"));
            if (r.colUse < 1 || r.colUse > kKoteiColumns)
                return badFile(at + QStringLiteral("ColUse が 1～10 ではありません。"));
            if (seen.contains({r.group, r.rowId}))
                return badFile(at + QStringLiteral("GroupNM と RowID が重複しています。"));
            seen.insert({r.group, r.rowId});
            for (int n = 0; n < kKoteiColumns; ++n) {
                const QString t = type(5 + n);
                const double v = q.field(base + 4 + n).asFloat();
                if ((t != QLatin1String("integer") && t != QLatin1String("real") && t != QLatin1String("null")) ||
                    !std::isfinite(v) || v != std::floor(v) || v < 0 || v > double(kMaxPrice))
                    return badFile(at + QStringLiteral("Tanka%1 が正しくありません。").arg(n + 1));
                r.prices[size_t(n)] = qint64(v);
            }
            read.push_back(r);
        }
    } catch (const db::DbError& e) {
        return badFile(e.message());
    }
    if (read.empty())
        return badFile(QStringLiteral("固定単価がありません。"));
    rows = std::move(read);
    return true;
}

bool funcKoteiRestore(const db::Database& company, const std::vector<TKoteiFileRow>& rows, bool overwrite,
                      const TSaveProgress& progress, const QString& caption)
{
    {
        PassScope pass(progress, int(rows.size()), QStringLiteral("復元中です。しばらくお待ち下さい。"));
        try {
            db::Transaction tx(company);
            db::Table t(company, QStringLiteral("tKoteiT.DB"));
            const QStringList before = funcKoteiGroupNames(company);
            const QSet<QString> existing(before.begin(), before.end());
            QHash<QString, QSet<int>> copied;
            db::Query find(company, QStringLiteral("SELECT SearchKey FROM tKoteiT WHERE GroupNM = :Group AND RowID = :Row "
                                                   "ORDER BY SearchKey"));
            for (const TKoteiFileRow& r : rows) {
                copied[r.group].insert(r.rowId);
                bool edit = false;
                if (existing.contains(r.group)) {
                    if (!overwrite) {
                        pass.step();
                        continue;
                    }
                    find.bind(QStringLiteral("Group"), r.group);
                    find.bind(QStringLiteral("Row"), r.rowId);
                    find.open();
                    edit = !find.eof() && t.findKey({find.field(0).asInteger()});
                    find.close();
                }
                if (edit) {
                    t.edit();
                } else {
                    int key = 0;
                    if (!funcReCountDraw(company, QStringLiteral("KOTEITANKA"), key))
                        return false;
                    t.append();
                    t[QStringLiteral("SearchKey")].setAsInteger(key);
                }
                writeFileRow(t, r, !edit);
                t.post();
                pass.step();
            }
            if (overwrite) {
                // A same-named group ends with exactly the copy's rows.
                db::Query q(company, QStringLiteral("SELECT SearchKey, RowID FROM tKoteiT WHERE GroupNM = :Group"));
                for (auto it = copied.begin(); it != copied.end(); ++it) {
                    q.bind(QStringLiteral("Group"), it.key());
                    QList<int> gone;
                    for (q.open(); !q.eof(); q.next())
                        if (!it.value().contains(q.field(1).asInteger()))
                            gone << q.field(0).asInteger();
                    q.close();
                    for (int key : gone) {
                        funcKoteiClearReferences(company, key);
                        if (t.findKey({key}))
                            t.deleteRecord();
                    }
                }
            }
            db::Table syain(company, QStringLiteral("mSyain.DB"));
            db::Table sKoteiT(company, QStringLiteral("tSKoteiT.DB"));
            if (funcSKoteiUpDate2(syain, sKoteiT, t, caption) == Propagation::Failed)
                return false;
            tx.commit();
        } catch (const db::DbError& e) {
            procDBEngineError(e, caption, QStringLiteral("bbtnRestoreClick"));
            return false;
        }
    }
    funcMsgDlg(QStringLiteral("復元が終了しました。"), MsgKind::Information);
    return true;
}

}  // namespace wd::masters
