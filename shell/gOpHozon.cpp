/*
 * Copies the operator table to a file on a chosen drive and brings it back, with a small dialog to
 * pick the drive. The dialog turns the chosen letter into a folder, has funcDriveRefusal test it,
 * then calls the save or the restore. Both directions go through a temporary folder holding a
 * table file of its own, so neither the drive's file nor the live table is touched until the data
 * has been read. Failures are told to the user and come back as false, which keeps the dialog
 * open.
 */
#include "shell/gOpHozon.h"

#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Table.h"
#include "shell/OperatorTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>

namespace wd {

namespace {

// The operator file of a folder, when its path stays inside the folder;
// empty otherwise, with refusal naming the link in its place.
QString operatorFileIn(const QString& folder, QString& refusal)
{
    const QString dir = paths::canonical(folder);
    const QString file = dir + QLatin1Char('/') + QLatin1String(kOperatorFileName);
    // Two tests are needed: the file name itself may be a link, and the resolved path may still
    // lead out of the folder. Either one leaves the caller with an empty path and a filled
    // refusal.
    if (QFileInfo(file).isSymLink() || !paths::isInside(paths::canonical(file), dir)) {
        refusal = safefile::linkRefusal(file);
        return QString();
    }
    return file;
}

// The copy failed: why names the file and the cause.
bool fail(const QString& why)
{
    funcMsgDlg(QStringLiteral("コピー失敗。,") + why, MsgKind::Error);
    return false;
}

}  // namespace

// The tests run from the most basic to the most specific and the first that fails gives the
// message. Both modes use it, so optical and memory drives are refused for restoring as well as
// for saving.
QString funcDriveRefusal(const QString& root)
{
    if (!QFileInfo(root).isDir())
        return QStringLiteral("ルートディレクトリが存在しません。");
    QStorageInfo info(root);
    if (!info.isValid())
        return QStringLiteral("ドライブの種類が判断できません。");
    const QByteArray fs = info.fileSystemType().toLower();
    if (fs == "iso9660" || fs == "udf")
        return QStringLiteral("ドライブはＣＤ－ＲＯＭドライブです。");
    if (fs == "tmpfs" || fs == "ramfs")
        return QStringLiteral("ドライブはＲＡＭディスクです。");
    // Cleared first so that an old error number is not reported as the cause of this failure.
    errno = 0;
    if (info.bytesAvailable() < 0)
        return QStringLiteral("ディスク容量が確認できません。エラーコード = ") + QString::number(errno);
    return QString();
}

// A letter whose folder equals the current drive's root is left out, as it would offer the same
// place twice. C is always kept and stands for that root.
QStringList funcDriveLetters()
{
    QStringList letters;
    const QString current = paths::driveRoot();
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QChar letter = QLatin1Char(c);
        if (c == 'C' || paths::driveDirectory(letter) != current)
            letters << QString(letter);
    }
    return letters;
}

bool funcOperatorFileSave(const QString& folder)
{
    QString refusal;
    const QString target = operatorFileIn(folder, refusal);
    if (target.isEmpty())
        return fail(refusal);
    try {
        db::Database keltonDb(QString::fromLatin1(kOperatorFolder));
        if (!keltonDb.tableExists(QString::fromLatin1(kOperatorTable))) {
            funcMsgDlg(QStringLiteral("オペレータファイルがありません。"), MsgKind::Error);
            return false;
        }
        // Made inside the target folder, so the new file is built on the same drive. QTemporaryDir
        // fills in the X characters with a unique name and removes the folder when the function
        // ends, on failure too.
        QTemporaryDir work(paths::canonical(folder) + QStringLiteral("/.mOperator-XXXXXX"));
        if (!work.isValid())
            return fail(work.errorString() + QStringLiteral("<") + QDir::toNativeSeparators(paths::canonical(folder))
                        + QLatin1Char('>'));
        {
            // The new table takes its definition from the live one, so the columns match for the
            // append. The inner block ends the life of out before closeFolder and the copy.
            db::Database out(work.path());
            out.createTable(keltonDb.tableDef(QString::fromLatin1(kOperatorTable)));
            db::batchMove(keltonDb, QString::fromLatin1(kOperatorTable), out, QString::fromLatin1(kOperatorTable),
                          db::BatchMode::Append);
        }
        db::closeFolder(work.path());
        safefile::copyFile(work.path() + QLatin1Char('/') + QLatin1String(db::kTablesFileName), target);
    } catch (const db::DbError& e) {
        return fail(e.message());
    } catch (const safefile::Error& e) {
        return fail(e.message());
    }
    funcMsgDlg(QStringLiteral("保存が終了しました。"), MsgKind::Information);
    return true;
}

bool funcOperatorFileRestore(const QString& folder)
{
    QString refusal;
    const QString source = operatorFileIn(folder, refusal);
    if (!refusal.isEmpty())
        return fail(refusal);
    if (!QFileInfo(source).isFile()) {
        funcMsgDlg(QStringLiteral("オペレータファイルがありません。"), MsgKind::Error);
        return false;
    }
    // The restore works on a private copy, because the database opens a folder and expects its
    // file under kTablesFileName, not under the name used on the drive.
    QTemporaryDir work;
    if (!work.isValid())
        return fail(work.errorString());
    try {
        safefile::copyFile(source, work.path() + QLatin1Char('/') + QLatin1String(db::kTablesFileName),
                           safefile::AtReadLink::Follow);
    } catch (const safefile::Error& e) {
        return fail(e.message());
    }
    const QString table = QString::fromLatin1(kOperatorTable);
    const QString notOperators =
        QStringLiteral("オペレータファイルとして読めません。<%1>").arg(QDir::toNativeSeparators(source));
    try {
        {
            db::Database in(work.path());
            // Integrity, table and columns are tested before the live table is opened, so a file
            // that is not an operator file changes nothing.
            if (!in.checkIntegrity().isEmpty() || !in.tableExists(table))
                return fail(notOperators);
            const db::TableDef def = in.tableDef(table);
            // Only these four columns are required; MNAdmin is not tested here.
            for (const char* f : {"OpCode", "OpName", "JobLevel", "Password"})
                if (!def.field(QString::fromLatin1(f)))
                    return fail(notOperators);
            db::Database keltonDb(QString::fromLatin1(kOperatorFolder));
            // Emptying and refilling belong to one transaction. If batchMove throws, commit is not
            // reached and the emptying is not made final.
            db::Transaction tx(keltonDb);
            keltonDb.emptyTable(table);
            db::batchMove(in, table, keltonDb, table, db::BatchMode::Append);
            tx.commit();
        }
        db::closeFolder(work.path());
    } catch (const db::DbError& e) {
        // The database objects are already destroyed here by the throw; the folder is closed
        // before QTemporaryDir removes it.
        db::closeFolder(work.path());
        // The copy is a file of this run's: the file chosen is what failed.
        return fail(e.code() == db::ErrorCode::Corrupt ? notOperators : e.message());
    }
    funcMsgDlg(QStringLiteral("復元が終了しました。"), MsgKind::Information);
    return true;
}

TfmOpHozon::TfmOpHozon(Mode mode, QWidget* parent) : QDialog(parent), mode_(mode)
{
    setObjectName(QStringLiteral("fmOpHozon"));
    setModal(true);
    lblLabel1 = new QLabel(this);
    lblLabel2 = new QLabel(this);
    dcboxDriveComboBox1 = new QComboBox(this);
    dcboxDriveComboBox1->setObjectName(QStringLiteral("dcboxDriveComboBox1"));
    // The visible text carries the folder as well, so the bare letter is stored as item data for
    // bbtnOkClick.
    for (const QString& letter : funcDriveLetters())
        dcboxDriveComboBox1->addItem(letter + QStringLiteral(": ") + paths::driveDirectory(letter.at(0)), letter);
    bbtnOk = new QPushButton(QStringLiteral("OK"), this);
    bbtnCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnOk);
    buttons->addWidget(bbtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblLabel1);
    layout->addWidget(dcboxDriveComboBox1);
    layout->addWidget(lblLabel2);
    layout->addLayout(buttons);
    connect(bbtnOk, &QPushButton::clicked, this, &TfmOpHozon::bbtnOkClick);
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Called last because it writes into the labels created above.
    FormShow();
}

void TfmOpHozon::FormShow()
{
    if (mode_ == Save) {
        setWindowTitle(QStringLiteral("オペレータファイル保存"));
        lblLabel1->setText(QStringLiteral("保存先のドライブを選択して下さい。"));
        lblLabel2->setText(QStringLiteral("フロッピーに保存する場合はフロッピーをセットしてからＯＫボタンを押して下さい。"));
    } else {
        setWindowTitle(QStringLiteral("オペレータファイル復元"));
        lblLabel1->setText(QStringLiteral("復元元のデータがあるドライブを選択して下さい。"));
        lblLabel2->setText(QStringLiteral("フロッピーから復元する場合はフロッピーをセットしてからＯＫボタンを押して下さい。"));
    }
}

// The drive is tested at each click, so a disk inserted after the dialog opened is seen. The
// dialog closes only on success; after a failure another drive can be tried.
void TfmOpHozon::bbtnOkClick()
{
    const QString letter = dcboxDriveComboBox1->currentData().toString();
    if (letter.isEmpty())
        return;
    const QString root = paths::driveDirectory(letter.at(0));
    const QString why = funcDriveRefusal(root);
    if (!why.isEmpty()) {
        funcMsgDlg(why, MsgKind::Error);
        return;
    }
    const bool done = mode_ == Save ? funcOperatorFileSave(root) : funcOperatorFileRestore(root);
    if (done)
        accept();
}

}  // namespace wd
