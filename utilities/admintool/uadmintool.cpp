#include "utilities/admintool/uadmintool.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/report/fonts.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include <cerrno>
#include <grp.h>
#include <vector>

namespace wd {

namespace admintool {

QStringList systemFolders()
{
    return {QStringLiteral("/usr/bin"), QStringLiteral("/bin")};
}

QString aclProgram(const QString& systemFolder)
{
    return systemFolder + QStringLiteral("/setfacl");
}

QString defaultSystemFolder()
{
    const QStringList folders = systemFolders();
    for (const QString& f : folders)
        if (QFileInfo(aclProgram(f)).isExecutable())
            return f;
    return folders.front();
}

QString lockcleanProgram(const QString& programFolder)
{
    return programFolder + QStringLiteral("/lockclean");
}

bool isValidGroupName(const QString& name)
{
    static const QRegularExpression valid(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_.][A-Za-z0-9_.-]*\\$?")));
    return !name.isEmpty() && name.size() <= 32 && valid.match(name).hasMatch();
}

QString groupNamed(const QString& name)
{
    if (!isValidGroupName(name))
        return QString();
    const QByteArray wanted = name.toLatin1();
    std::vector<char> buffer(16384);
    group entry {};
    group* found = nullptr;
    while (getgrnam_r(wanted.constData(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (found)
        return QString::fromLatin1(found->gr_name);
    QStringList matches;
    setgrent();
    while (const group* g = getgrent()) {
        const QString candidate = QString::fromLocal8Bit(g->gr_name);
        if (candidate.compare(name, Qt::CaseInsensitive) == 0 && !matches.contains(candidate))
            matches << candidate;
    }
    endgrent();
    return matches.size() == 1 ? matches.front() : QString();
}

QList<QStringList> accessArguments(const QString& group)
{
    // X: search rights on folders (and on files already executable), as
    // full control means for a folder; the defaults carry the entry to
    // files and folders made later, as inherited rights do.
    const QString entries = QStringLiteral("g:%1:rwX,d:g:%1:rwX").arg(group);
    QList<QStringList> runs = {
        {QStringLiteral("-m"), entries, QStringLiteral("--"), paths::productFolder()},
        {QStringLiteral("-R"), QStringLiteral("-m"), entries, QStringLiteral("--"),
         paths::resolve(QStringLiteral("\\HOLDRA"))},
    };
    // The cipher key (and the keys an import kept) stays its owner's: the
    // group's entry is taken off it again.
    QStringList keys;
    const QDir product(paths::productFolder());
    for (const QString& name : product.entryList({QStringLiteral("numseal.key*")}, QDir::Files | QDir::Hidden))
        keys << product.filePath(name);
    if (!keys.isEmpty())
        runs.append(QStringList{QStringLiteral("-x"), QStringLiteral("g:%1").arg(group), QStringLiteral("--")} + keys);
    return runs;
}

bool ChildProgram::start(const QString& program, const QStringList& arguments)
{
    // The reasons a start fails, told by the codes the system gives them.
    const QFileInfo file(program);
    if (!file.exists()) {
        error_ = ENOENT;
        return false;
    }
    if (!file.isFile() || !file.isExecutable()) {
        error_ = EACCES;
        return false;
    }
    process_.setProgram(program);
    process_.setArguments(arguments);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.start(QIODevice::ReadOnly);
    if (!process_.waitForStarted(-1)) {
        error_ = ENOEXEC;
        return false;
    }
    return true;
}

void ChildProgram::wait()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    QEventLoop loop;
    QObject::connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
    if (process_.state() != QProcess::NotRunning)
        loop.exec();
}

bool ChildProgram::succeeded() const
{
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

QString ChildProgram::firstErrorLine()
{
    const QString text = QString::fromLocal8Bit(process_.readAllStandardError()).trimmed();
    return text.section(QLatin1Char('\n'), 0, 0);
}

}  // namespace admintool

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), ProgramFolder(libraryFolder()), SystemFolder(admintool::defaultSystemFolder())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("給与ツールメニュー"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    QFont face(report::mapFontFamily(QStringLiteral("ＭＳ Ｐゴシック")));
    face.setPointSize(9);
    setFont(face);
    setFixedSize(418, 364);

    auto button = [this](const QString& name, const QString& caption, QWidget* parent, const QRect& at) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        b->setGeometry(at);
        return b;
    };
    Button2 = button(QStringLiteral("Button2"), QStringLiteral("ロック解除 (PARADOX.LCK/PDOXUSRS.LCK の削除)"), this,
                     QRect(39, 70, 340, 30));
    Button3 = button(QStringLiteral("Button3"), QStringLiteral("アクセス権の設定（NTFS)"), this, QRect(39, 120, 340, 30));
    Button1 = button(QStringLiteral("Button1"), QStringLiteral("終　　　　　　　　了"), this, QRect(39, 250, 340, 30));

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    Panel2->setAutoFillBackground(true);
    Panel2->setGeometry(7, 34, 405, 277);
    Label1 = new QLabel(QStringLiteral("ユーザー名"), Panel2);
    Label1->setGeometry(16, 16, 80, 24);
    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(100, 16, 200, 24);
    Label1->setBuddy(Edit1);
    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(16, 50, 373, 170);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setAttribute(Qt::WA_InputMethodEnabled, false);
    QPalette face2 = Memo1->palette();
    face2.setColor(QPalette::Base, face2.color(QPalette::Button));
    Memo1->setPalette(face2);
    Memo1->setPlainText(
        QStringLiteral("このシステム（または当社の他の給与プログラム）を使用する、変更・書き込みの権限を持たない"
                       "ユーザーが属するグループの名前を入力して下さい。\n"
                       "フォルダ \\HOLDRA とその下のすべてのフォルダ・ファイルのアクセス権にそのグループを加え、"
                       "変更・書き込みの権限を持たないユーザーでもこのシステムを使用できるようにします。\n\n"
                       " ※この処理はファイルシステムがACL（アクセス制御リスト）に対応している場合のみ実行できます。\n"
                       " ※この処理を実行するには管理者権限が必要です。　"));
    Button13 = button(QStringLiteral("Button13"), QStringLiteral("実行"), Panel2, QRect(110, 235, 90, 28));
    Button14 = button(QStringLiteral("Button14"), QStringLiteral("ｷｬﾝｾﾙ"), Panel2, QRect(210, 235, 90, 28));
    Panel2->hide();

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button13, &QPushButton::clicked, this, &TForm1::Button13Click);
    connect(Button14, &QPushButton::clicked, this, &TForm1::Button14Click);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm1::Button1Click()
{
    close();
}

void TForm1::Button2Click()
{
    admintool::ChildProgram child;
    if (!child.start(admintool::lockcleanProgram(ProgramFolder), {})) {
        funcMsgDlg(QStringLiteral("Exec Error %1").arg(child.errorCode()), MsgKind::Error);
        return;
    }
    hide();
    child.wait();
    show();
}

void TForm1::Button3Click()
{
    Panel2->setGeometry(7, 34, 405, 277);
    Panel2->show();
    Panel2->raise();
    Edit1->setFocus();
}

void TForm1::Button14Click()
{
    Panel2->hide();
}

void TForm1::Button13Click()
{
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        funcMsgDlg(QStringLiteral("ユーザー名を入力して下さい。"), MsgKind::Error);
        Edit1->setText(QStringLiteral("USERS"));
        return;
    }
    // The name becomes part of the tool's entry text, where ':' and ','
    // would add entries of their own: only a group that exists is used.
    const QString group = admintool::groupNamed(name);
    if (group.isEmpty()) {
        funcMsgDlg(QStringLiteral("グループ名が正しくないか、グループが存在しません。"), MsgKind::Error);
        Edit1->setFocus();
        return;
    }
    // A second press while the tool runs would start it over the first run.
    Panel2->setEnabled(false);
    bool failed = false;
    QString failure;
    const QList<QStringList> runs = admintool::accessArguments(group);
    for (int i = 0; i < runs.size(); ++i) {
        admintool::ChildProgram tool;
        if (!tool.start(admintool::aclProgram(SystemFolder), runs[i])) {
            Panel2->setEnabled(true);
            funcMsgDlg(QStringLiteral("Exec Error %1-%2").arg(i + 1).arg(tool.errorCode()), MsgKind::Error);
            return;
        }
        tool.wait();
        if (!tool.succeeded() && !failed) {
            failed = true;
            failure = tool.firstErrorLine();
        }
    }
    Panel2->setEnabled(true);
    // Rights that could not be given are said, and the panel stays, so that
    // the operator does not take a partial grant for a whole one.
    if (failed) {
        QString text = QStringLiteral("アクセス権を設定できませんでした。");
        if (!failure.isEmpty())
            text += QLatin1Char(',') + failure;
        funcMsgDlg(text, MsgKind::Error);
        Edit1->setFocus();
        return;
    }
    Panel2->hide();
}

}  // namespace wd
