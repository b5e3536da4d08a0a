#include "foundation/printing/mText.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/TextLines.h"
#include "foundation/core/uFolder.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/paths.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

namespace wd {

namespace {

bool startsWithDrive(const QString& name)
{
    return name.size() >= 2 && name.at(0).isLetter() && name.at(0).unicode() < 128 && name.at(1) == u':';
}

QString fileNamePart(const QString& name)
{
    const qsizetype cut = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    return cut < 0 ? name.mid(startsWithDrive(name) ? 2 : 0) : name.mid(cut + 1);
}

// Whether a file of that name could be written, found out without touching
// it: its folder exists and takes a new file, and the name is not a folder
// or a file that may not be written.
bool writableDestination(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.fileName().isEmpty() || fi.isDir())
        return false;
    if (fi.exists() && !fi.isWritable())
        return false;
    const QDir dir = fi.absoluteDir();
    if (!dir.exists())
        return false;
    QTemporaryFile probe(dir.filePath(QStringLiteral(".wd-probe-XXXXXX")));
    return probe.open();
}

QString documentsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() ? QDir::homePath() : docs;
}

QString exportPath(const QString& name)
{
    if (startsWithDrive(name) || name.startsWith(u'\\'))
        return paths::resolve(name);
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    QString relative = name;
    relative.replace(u'\\', u'/');
    return QDir::cleanPath(QDir(documentsFolder()).filePath(relative));
}

}  // namespace

bool funcTextFileNameCheck(QString& fileName)
{
    QString name = fileName.trimmed();
    if (name.isEmpty()) {
        funcMsgDlg(QStringLiteral("ファイル名を入力して下さい。"), MsgKind::Information);
        return false;
    }
    if (funcVistaCheck() && startsWithDrive(name) && name.at(0).toUpper() == u'C') {
        funcMsgDlg(QStringLiteral("作成先に［Ｃ：］ドライブを選択した場合は「ドキュメント」に作成されます。"),
                   MsgKind::Information);
        const QString docs = funcMyDocuments(QStringLiteral("C:"));
        if (docs.isEmpty() || docs.compare(QStringLiteral("C:"), Qt::CaseInsensitive) == 0)
            funcMsgDlg(QStringLiteral("「マイ ドキュメント」が取得できません。"), MsgKind::Error);
        else
            name = QDir(docs).filePath(fileNamePart(name));
    }
    // A control character would be cut off or taken by the file system as
    // something else: the file written would not be the one named.
    const bool controlCharacter =
        std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    // The export writes to exactly the file checked here, whatever the
    // current folder is by then. A name with a drive or beginning with a
    // backslash is in the system's form; an absolute path is one of this
    // machine; any other name lies in the user's documents folder, whichever
    // separator it uses.
    const QString native = exportPath(name);
    const bool namesAFolder = name.endsWith(u'/') || name.endsWith(u'\\');
    if (controlCharacter || namesAFolder) {
        funcMsgDlg(QStringLiteral("ファイル名が正しくありません。"), MsgKind::Information);
        return false;
    }
    // A wrong name must never replace the company's tables, their journal,
    // its backups and save archives, the settings or anything else of the
    // program's; nor is a long path cut. Told before the folder is tried.
    if (const QString refusal = funcOutputRefusal(native); !refusal.isEmpty()) {
        funcMsgDlg(refusal, MsgKind::Information);
        return false;
    }
    if (!writableDestination(native)) {
        funcMsgDlg(QStringLiteral("ファイル名が正しくありません。"), MsgKind::Information);
        return false;
    }
    if (QFileInfo(native).exists()
        && !funcMsgDlg(QStringLiteral("指定したファイルは既に存在します。,上書きしてもよろしいですか？"),
                       MsgKind::Confirmation))
        return false;
    fileName = native;
    return true;
}

QString funcTextFileBrowse(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the destination check asks
    dialog.setNameFilters({QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

TmdlText::TmdlText(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlText"));
    setWindowTitle(QStringLiteral("出力設定"));
    resize(410, 185);

    gboxSyuturyoku = new QGroupBox(this);
    gboxSyuturyoku->setObjectName(QStringLiteral("gboxSyuturyoku"));
    gboxSyuturyoku->setGeometry(8, 4, 394, 70);
    lblLabel3 = new QLabel(QStringLiteral("ファイル名"), gboxSyuturyoku);
    lblLabel3->setGeometry(10, 26, 60, 20);
    kedtFileName = new TKeyEdit(gboxSyuturyoku);
    kedtFileName->setObjectName(QStringLiteral("kedtFileName"));
    kedtFileName->setGeometry(72, 24, 240, 22);
    procFieldRule(kedtFileName, FieldRule::text(QStringLiteral("ファイル名"), 0));
    kedtFileName->setMaxLength(paths::kPathMax);
    kedtFileName->setAttribute(Qt::WA_InputMethodEnabled, false);
    btnSansyo = new QPushButton(QStringLiteral("参照"), gboxSyuturyoku);
    btnSansyo->setObjectName(QStringLiteral("btnSansyo"));
    btnSansyo->setGeometry(318, 23, 66, 24);
    dcboxDriveComboBox1 = new QComboBox(gboxSyuturyoku);
    dcboxDriveComboBox1->setObjectName(QStringLiteral("dcboxDriveComboBox1"));
    dcboxDriveComboBox1->setGeometry(318, 23, 66, 24);
    dcboxDriveComboBox1->hide();

    gboxSort = new QGroupBox(QStringLiteral("区切り文字選択"), this);
    gboxSort->setObjectName(QStringLiteral("gboxSort"));
    gboxSort->setGeometry(8, 80, 394, 62);
    kcboxCut = new TKeyComboBox(gboxSort);
    kcboxCut->setObjectName(QStringLiteral("kcboxCut"));
    kcboxCut->setGeometry(72, 24, 140, 22);
    kcboxCut->addItems({QStringLiteral("タブ"), QStringLiteral("カンマ"), QStringLiteral("セミコロン")});
    kcboxCut->setCurrentIndex(0);

    SetModalResult(btnOk, mrNone);
    connect(btnSansyo, &QPushButton::clicked, this, &TmdlText::btnSansyoClick);
}

void TmdlText::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    btnSansyo->show();
    dcboxDriveComboBox1->hide();
    dcboxDriveComboBox1->view()->setMinimumWidth(300);
}

void TmdlText::FormShow()
{
    TmdlDefaultForm::FormShow();
}

void TmdlText::btnSansyoClick()
{
    const QString saved = QDir::currentPath();
    const QString chosen = funcTextFileBrowse(this);
    if (!chosen.isEmpty())
        kedtFileName->setText(chosen);
    if (!QDir::setCurrent(saved))
        funcMsgDlg(QStringLiteral("カレントディレクトリの変更に失敗しました。"), MsgKind::Error);
}

void TmdlText::btnOkClick()
{
    QString name = kedtFileName->text();
    if (funcTextFileNameCheck(name)) {
        kedtFileName->setText(name);
        done(mrOk);
        return;
    }
    kedtFileName->setFocus();
}

void TmdlText::buttonClicked(QPushButton* button)
{
    if (button == btnOk)
        btnOkClick();
}

std::optional<TTextTarget> funcTextTargetAsk()
{
    TmdlText text(QApplication::activeWindow());
    text.FormCreate();
    text.kcboxCut->setCurrentIndex(0);
    if (text.exec() != mrOk)
        return std::nullopt;
    return TTextTarget{text.kedtFileName->text(), funcSeparatorChar(text.kcboxCut->currentIndex())};
}

bool funcTextTargetFor(int result, TTextTarget& target)
{
    if (result != mrAbort)
        return true;
    const std::optional<TTextTarget> asked = funcTextTargetAsk();
    if (asked)
        target = *asked;
    return asked.has_value();
}

}  // namespace wd
