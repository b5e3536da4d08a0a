/*
 * Shows a small fixed-size menu and does its jobs: running lockclean, granting a group access to
 * the \HOLDRA tree with setfacl, and moving the encryption key between workstations in a
 * passphrase-protected file. The functions in admintool touch no widgets; they check input, build
 * argument lists or return a KeyResult whose message and fileAtFault tell the window what to show
 * and where to put the focus. ChildProgram starts a tool and waits for it in a local event loop,
 * so the window goes on handling events. The grant and the key transfer each have a panel laid
 * over the menu, and opening one hides the other. KeyExporting, set when the key panel opens,
 * decides which way its buttons work.
 */
#include "utilities/admintool/uadmintool.h"

#include "foundation/core/uGfunc.h"
#include "outside/numseal/client/KeyMark.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/report/fonts.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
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

// The order is the order of preference in defaultSystemFolder().
QStringList systemFolders()
{
    return {QStringLiteral("/usr/bin"), QStringLiteral("/bin")};
}

QString aclProgram(const QString& systemFolder)
{
    return systemFolder + QStringLiteral("/setfacl");
}

// Takes the first folder with an executable setfacl. If there is none it still names the first
// folder, so that the later start fails with a proper error code instead of working on an empty
// path.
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

// Accepts 1 to 32 characters: ASCII letters, digits, '_', '.' and '-', with no '-' at the front
// and one '$' allowed at the very end. "host$" passes, "a$b" and "-users" do not. Without ':' and
// ',' a name cannot change the entry text it is put into, so accessArguments() relies on this
// check having been made.
bool isValidGroupName(const QString& name)
{
    static const QRegularExpression valid(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_.][A-Za-z0-9_.-]*\\$?")));
    return !name.isEmpty() && name.size() <= 32 && valid.match(name).hasMatch();
}

// Returns the group's name as the system spells it, or an empty string. An exact match wins;
// otherwise the name may differ in case as long as just one group fits. "USERS" finds users, but
// "staff" finds nothing if only Staff and STAFF exist, because picking one would be a guess.
QString groupNamed(const QString& name)
{
    if (!isValidGroupName(name))
        return QString();
    // Loses nothing, since a valid name is plain ASCII.
    const QByteArray wanted = name.toLatin1();
    std::vector<char> buffer(16384);
    group entry {};
    group* found = nullptr;
    // ERANGE means that the group's record, with its member list, does not fit, so the buffer
    // doubles from 16384 to 32768 and so on. With any other result the loop ends, and found stays
    // null unless the group was read.
    while (getgrnam_r(wanted.constData(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    // gr_name points into the buffer, so the name is copied into a QString before the buffer goes
    // away.
    if (found)
        return QString::fromLatin1(found->gr_name);
    QStringList matches;
    setgrent();
    // The listing can give the same group twice when it comes from several sources. Counting each
    // spelling once keeps such a repeat from looking like an ambiguous name.
    while (const group* g = getgrent()) {
        const QString candidate = QString::fromLocal8Bit(g->gr_name);
        if (candidate.compare(name, Qt::CaseInsensitive) == 0 && !matches.contains(candidate))
            matches << candidate;
    }
    endgrent();
    return matches.size() == 1 ? matches.front() : QString();
}

// Builds one setfacl argument list for each run, to be run in this order: the product folder
// alone, the whole tree, and the key files if there are any. The group must come from
// groupNamed(), as it goes into the entry text unchanged. For users the entries read
// "g:users:rwX,d:g:users:rwX".
QList<QStringList> accessArguments(const QString& group)
{
    // X: search rights on folders (and on files already executable), as
    // full control means for a folder; the defaults carry the entry to
    // files and folders made later, as inherited rights do.
    const QString entries = QStringLiteral("g:%1:rwX,d:g:%1:rwX").arg(group);
    // "--" ends the options, so what follows is taken as a path whatever it begins with.
    QList<QStringList> runs = {
        {QStringLiteral("-m"), entries, QStringLiteral("--"), paths::productFolder()},
        {QStringLiteral("-R"), QStringLiteral("-m"), entries, QStringLiteral("--"),
         paths::resolve(QStringLiteral("\\HOLDRA"))},
    };
    // The cipher key (and the keys an import kept) stays its owner's: the
    // group's entry is taken off it again.
    QStringList keys;
    // The pattern covers numseal.key and the older keys named numseal.key. plus a fingerprint. The
    // folder is read at the time of the call, so a key that appears later is not in the list.
    const QDir product(paths::productFolder());
    for (const QString& name : product.entryList({QStringLiteral("numseal.key*")}, QDir::Files | QDir::Hidden))
        keys << product.filePath(name);
    // With no key file the run is left out, as setfacl would have nothing to work on. An entry for
    // -x names the group without rights, and the run has to follow the recursive one, which grants
    // on these files too.
    if (!keys.isEmpty())
        runs.append(QStringList{QStringLiteral("-x"), QStringLiteral("g:%1").arg(group), QStringLiteral("--")} + keys);
    return runs;
}

// Checks in a fixed order and returns the first reason to refuse, so nothing is written until all
// checks have passed. The third value, fileAtFault, is set where another file name is the cure and
// left out where the passphrase or the missing key is the cause. A comma in a message becomes a
// line break in the box. The test for a symbolic link is needed because exists() follows links and
// says no for one whose target is gone.
KeyResult exportOfficeKey(const QString& path, const QByteArray& passphrase, const QByteArray& confirmation)
{
    if (path.trimmed().isEmpty())
        return {false, QStringLiteral("ファイル名を入力して下さい。"), true};
    if (passphrase.isEmpty())
        return {false, QStringLiteral("パスフレーズを入力して下さい。")};
    if (passphrase != confirmation)
        return {false, QStringLiteral("パスフレーズが一致しません。")};
    // An empty fingerprint means that this workstation has no key. Otherwise it goes into the
    // success message, so that the operator can compare it after the import.
    const QString fingerprint = keymark::installationFingerprint();
    if (fingerprint.isEmpty())
        return {false, QStringLiteral("この端末には暗号化キーがありません。,"
                                      "wagedesk-setup を実行してから書き出して下さい。")};
    // The key file is never written over: an older copy may be the only
    // one of another key.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return {false, QStringLiteral("ファイル %1 は既に存在します。,別のファイル名を指定して下さい。").arg(path), true};
    if (!keymark::exportKey(path, passphrase))
        return {false, QStringLiteral("暗号化キーをファイル %1 に書き出せませんでした。").arg(path), true};
    return {true, QStringLiteral("暗号化キー（%1）を書き出しました。,"
                                 "ファイルとパスフレーズは別々に保管して下さい。")
                      .arg(fingerprint)};
}

// Replaces this workstation's key without asking; the caller puts importQuestion() first. A wrong
// passphrase and a file that holds no key share one message, and fileAtFault stays unset, so the
// window has the passphrase typed again.
KeyResult importOfficeKey(const QString& path, const QByteArray& passphrase)
{
    if (path.trimmed().isEmpty())
        return {false, QStringLiteral("ファイル名を入力して下さい。"), true};
    if (passphrase.isEmpty())
        return {false, QStringLiteral("パスフレーズを入力して下さい。")};
    if (!keymark::importKey(path, passphrase))
        return {false, QStringLiteral("暗号化キーを取り込めませんでした。,"
                                      "パスフレーズが正しくないか、暗号化キーのファイルではありません。")};
    // The fingerprint is read after the import, so the message names the key that is now in use.
    return {true, QStringLiteral("暗号化キー（%1）を取り込みました。").arg(keymark::installationFingerprint())};
}

QString importQuestion()
{
    return QStringLiteral("この端末の暗号化キーを、ファイルのキーに置き換えます。,"
                          "今までのキーは別の名前で残ります。よろしいですか？");
}

// Returns true once the program runs; otherwise errorCode() tells why: on Linux 2 for a missing
// file, 13 for one that is no executable file, 8 if the system could not start it. The first two
// are tested beforehand because QProcess reports them all as one failure to start.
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
    // Normal output is thrown away. Error output stays connected for firstErrorLine().
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.start(QIODevice::ReadOnly);
    // -1 waits without a time limit. No window events are handled here, so a handler cannot be
    // entered again during the start.
    if (!process_.waitForStarted(-1)) {
        error_ = ENOEXEC;
        return false;
    }
    return true;
}

// Returns when the child has ended, at once if it already has. The local loop keeps timers and
// painting alive, which also means that buttons can be pressed meanwhile: callers hide the window
// or disable the panel first.
void ChildProgram::wait()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    QEventLoop loop;
    QObject::connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
    // finished() is sent once. The state is asked again after connecting, so that the loop is
    // entered only while the signal that ends it is still to come.
    if (process_.state() != QProcess::NotRunning)
        loop.exec();
}

// Meaningful after wait(). Both parts are needed, since the exit code says nothing about a program
// that crashed.
bool ChildProgram::succeeded() const
{
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

// Reading empties the channel, so a second call finds nothing. Only the first line is kept, to fit
// the message box; without error output the result is empty.
QString ChildProgram::firstErrorLine()
{
    const QString text = QString::fromLocal8Bit(process_.readAllStandardError()).trimmed();
    return text.section(QLatin1Char('\n'), 0, 0);
}

}  // namespace admintool

// Builds all widgets at fixed pixel positions; Qt's parent links own and delete them. Both folders
// get their defaults here but are read only at a button press, so they can be changed after
// construction.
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
    Button4 = button(QStringLiteral("Button4"), QStringLiteral("マイナンバー暗号化キーの書き出し"), this,
                     QRect(39, 160, 340, 30));
    Button5 = button(QStringLiteral("Button5"), QStringLiteral("マイナンバー暗号化キーの取り込み"), this,
                     QRect(39, 200, 340, 30));
    Button1 = button(QStringLiteral("Button1"), QStringLiteral("終　　　　　　　　了"), this, QRect(39, 250, 340, 30));

    // The panel spans x 7 to 412 and y 34 to 311 and so covers all five menu buttons, which lie
    // within x 39 to 379 and y 70 to 280. The filled background keeps them from showing through.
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
    // Painting the text area in the button colour makes the read-only note look like part of the
    // panel. Memo2 uses the same palette.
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

    // Same place and size as Panel2, so only one of the two may be shown at a time; the methods
    // that open them see to that.
    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::StyledPanel);
    Panel3->setAutoFillBackground(true);
    Panel3->setGeometry(7, 34, 405, 277);
    Label3 = new QLabel(QStringLiteral("ファイル名"), Panel3);
    Label3->setGeometry(16, 16, 120, 24);
    Edit2 = new QLineEdit(Panel3);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(140, 16, 180, 24);
    Label3->setBuddy(Edit2);
    Button15 = button(QStringLiteral("Button15"), QStringLiteral("参照..."), Panel3, QRect(325, 15, 64, 26));
    auto* label4 = new QLabel(QStringLiteral("パスフレーズ"), Panel3);
    label4->setGeometry(16, 48, 120, 24);
    Edit3 = new QLineEdit(Panel3);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setGeometry(140, 48, 180, 24);
    Edit3->setEchoMode(QLineEdit::Password);
    label4->setBuddy(Edit3);
    Label5 = new QLabel(QStringLiteral("パスフレーズ（確認）"), Panel3);
    Label5->setGeometry(16, 80, 120, 24);
    Edit4 = new QLineEdit(Panel3);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->setGeometry(140, 80, 180, 24);
    Edit4->setEchoMode(QLineEdit::Password);
    Label5->setBuddy(Edit4);
    Memo2 = new QPlainTextEdit(Panel3);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setGeometry(16, 114, 373, 110);
    Memo2->setReadOnly(true);
    Memo2->setFrameShape(QFrame::NoFrame);
    Memo2->setFocusPolicy(Qt::NoFocus);
    Memo2->setPalette(face2);
    Button16 = button(QStringLiteral("Button16"), QStringLiteral("実行"), Panel3, QRect(110, 235, 90, 28));
    Button17 = button(QStringLiteral("Button17"), QStringLiteral("ｷｬﾝｾﾙ"), Panel3, QRect(210, 235, 90, 28));
    Panel3->hide();

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button13, &QPushButton::clicked, this, &TForm1::Button13Click);
    connect(Button14, &QPushButton::clicked, this, &TForm1::Button14Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button15, &QPushButton::clicked, this, &TForm1::Button15Click);
    connect(Button16, &QPushButton::clicked, this, &TForm1::Button16Click);
    connect(Button17, &QPushButton::clicked, this, &TForm1::Button17Click);

    // Centres the window in the usable screen area. For 1920 x 1080 the centre is (959, 539), the
    // window's own is (208, 181), so it moves to (751, 358). Without a screen the position is left
    // to the system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm1::Button1Click()
{
    close();
}

// The window is hidden only after the start has succeeded, so a failure is reported over the
// visible menu. It comes back when lockclean ends, whatever its result.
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

// The name typed last time is still in Edit1, since Button14Click() only hides the panel.
void TForm1::Button3Click()
{
    Panel3->hide();
    Panel2->setGeometry(7, 34, 405, 277);
    Panel2->show();
    Panel2->raise();
    Edit1->setFocus();
}

void TForm1::Button14Click()
{
    Panel2->hide();
}

// Turns the typed name into an existing group, then runs setfacl once for each argument list. One
// press shows at most one message, and the panel closes only if every run succeeded.
void TForm1::Button13Click()
{
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        funcMsgDlg(QStringLiteral("ユーザー名を入力して下さい。"), MsgKind::Error);
        // Offers a common group name and leaves the panel open, so the next press can use it.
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
        // A tool that cannot be started ends the job at once. The message gives the run, counted
        // from one, and the error code: "1-2" means that the first run found no setfacl. The panel
        // must be enabled again on this way out too.
        if (!tool.start(admintool::aclProgram(SystemFolder), runs[i])) {
            Panel2->setEnabled(true);
            funcMsgDlg(QStringLiteral("Exec Error %1-%2").arg(i + 1).arg(tool.errorCode()), MsgKind::Error);
            return;
        }
        tool.wait();
        // A run that ends in an error does not stop the loop. The recursive run may have reached
        // the key files before it failed, so the run that takes the group off them still has to
        // follow. The first failure is the one reported.
        if (!tool.succeeded() && !failed) {
            failed = true;
            failure = tool.firstErrorLine();
        }
    }
    // Has to come before setFocus() below, as a disabled widget cannot take the focus.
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

void TForm1::Button4Click()
{
    showKeyPanel(true);
}

void TForm1::Button5Click()
{
    showKeyPanel(false);
}

// Opens the one key panel for either direction. The file name from last time stays in Edit2, but
// both passphrase fields start empty.
void TForm1::showKeyPanel(bool exporting)
{
    KeyExporting = exporting;
    Panel2->hide();
    forgetPassphrases();
    // The passphrase is asked for twice only when exporting. A slip there would leave a file
    // nobody can open, while a slip when importing just makes the import fail.
    Label5->setVisible(exporting);
    Edit4->setVisible(exporting);
    Memo2->setPlainText(
        exporting ? QStringLiteral("マイナンバーとパスワードを保護している暗号化キーを、パスフレーズで保護したファイルに"
                                   "書き出します。\n同じデータを使う他の端末や、再インストールした端末では、"
                                   "このファイルから暗号化キーを取り込んで下さい。\n\n"
                                   " ※ファイルとパスフレーズは別々に保管して下さい。")
                  : QStringLiteral("他の端末で書き出した暗号化キーのファイルを取り込み、この端末のキーにします。\n"
                                   "同じデータを使うすべての端末が同じキーを持つと、マイナンバーを読むことができます。\n\n"
                                   " ※この端末の今までのキーは別の名前で残ります。"));
    Panel3->setGeometry(7, 34, 405, 277);
    Panel3->show();
    Panel3->raise();
    Edit2->setFocus();
}

// Runs when the key panel opens, on cancel, after a success and after a failure that the file name
// did not cause.
void TForm1::forgetPassphrases()
{
    // The passphrase is no longer kept than it is needed.
    Edit3->clear();
    Edit4->clear();
}

void TForm1::Button15Click()
{
    // The dialog does not ask about overwriting, because exportOfficeKey() refuses an existing
    // file anyway.
    const QString path = KeyExporting
        ? QFileDialog::getSaveFileName(this, QStringLiteral("暗号化キーの書き出し"), Edit2->text(), QString(), nullptr,
                                       QFileDialog::DontConfirmOverwrite)
        : QFileDialog::getOpenFileName(this, QStringLiteral("暗号化キーの取り込み"), Edit2->text());
    // An empty path means that the dialog was cancelled; the name already typed is then kept.
    if (!path.isEmpty())
        Edit2->setText(path);
}

// Runs the export or the import, as KeyExporting says. On failure the panel stays open with the
// focus on the field to mend; on success it closes before the message appears.
void TForm1::Button16Click()
{
    const QString path = Edit2->text().trimmed();
    admintool::KeyResult r;
    if (KeyExporting) {
        // Passphrases are passed as typed, without trimming, and as UTF-8, so the same text gives
        // the same bytes on every workstation.
        r = admintool::exportOfficeKey(path, Edit3->text().toUtf8(), Edit4->text().toUtf8());
    } else {
        // The question is asked only if a file and a passphrase are given and there is a key to
        // replace. With a field empty the call goes on to importOfficeKey(), which names what is
        // missing. Declining returns with the panel and all fields untouched.
        if (!path.isEmpty() && !Edit3->text().isEmpty() && !keymark::installationFingerprint().isEmpty()
            && !funcMsgDlg(admintool::importQuestion(), MsgKind::Confirmation)) {
            return;
        }
        r = admintool::importOfficeKey(path, Edit3->text().toUtf8());
    }
    if (!r.ok) {
        funcMsgDlg(r.message, MsgKind::Error);
        // A mismatch or a wrong passphrase is typed again; a bad file name
        // is mended where it stands.
        if (r.fileAtFault) {
            Edit2->setFocus();
        } else {
            forgetPassphrases();
            Edit3->setFocus();
        }
        return;
    }
    forgetPassphrases();
    Panel3->hide();
    funcMsgDlg(r.message, MsgKind::Information);
}

void TForm1::Button17Click()
{
    forgetPassphrases();
    Panel3->hide();
}

}  // namespace wd
