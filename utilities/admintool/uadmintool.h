// admintool: the maintenance menu. It starts lockclean and waits for it,
// grants a user group full access to the product's folder tree through
// the access-control lists of the file system (setfacl), so that users
// without write rights of their own can run the system, and writes or
// takes in the office key that seals the My Numbers, so that a second
// workstation or a reinstallation reads the numbers of the shared data.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wd {

namespace admintool {

// The folders the access-control tool is taken from, in order: it is never
// looked for along the search path.
QStringList systemFolders();
QString aclProgram(const QString& systemFolder);
// The first system folder that holds the tool (the first one when none
// does, so that starting it fails as a missing file).
QString defaultSystemFolder();

QString lockcleanProgram(const QString& programFolder);

// A name made only of letters, digits, '_', '.', '-' (not first) and an
// optional trailing '$', at most 32 characters: what group names are made
// of, and nothing the tool's entry syntax (':' ',') or a shell could read
// otherwise.
bool isValidGroupName(const QString& name);

// The group of the system's group database that the name stands for: the
// group of that name, else the only group whose name differs just in case
// (account names were typed without regard to case). Empty when the name
// is not valid or no such group exists.
QString groupNamed(const QString& name);

// The argument lists of the two runs of the tool that give the group read,
// write and folder access, for what exists now and (as the folders'
// defaults) for what is made later: the product folder itself, where the
// system keeps its network control files, then the whole \Holdra tree of
// the current drive; and a third that takes the group's entry off the
// cipher key files again.
QList<QStringList> accessArguments(const QString& group);

// The office key's file, for another workstation or a reinstallation.
// Each gives the message to show: empty never; Information on success.
struct KeyResult {
    bool ok = false;
    QString message;
    bool fileAtFault = false;  // the file name is to be mended, not the passphrase
};
KeyResult exportOfficeKey(const QString& path, const QByteArray& passphrase, const QByteArray& confirmation);
KeyResult importOfficeKey(const QString& path, const QByteArray& passphrase);
// Asked before an import replaces a key this installation already has.
QString importQuestion();

// A started program, waited for while the window's messages are handled.
class ChildProgram {
public:
    // Starts the program (an absolute path) with the arguments; false when
    // it could not be started, with errorCode() the system's code.
    bool start(const QString& program, const QStringList& arguments);
    int errorCode() const { return error_; }
    void wait();
    // Ended normally with exit code 0.
    bool succeeded() const;
    // The first line the program wrote to its error output, for a report.
    QString firstErrorLine();

private:
    QProcess process_;
    int error_ = 0;
};

}  // namespace admintool

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button1;
    QFrame* Panel2;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QPushButton* Button13;
    QPushButton* Button14;
    // The office key: Button4 writes it out, Button5 takes it in, through
    // the one panel Panel3 (its confirmation field shown for writing only).
    QPushButton* Button4;
    QPushButton* Button5;
    QFrame* Panel3;
    QLabel* Label3;
    QLineEdit* Edit2;  // the key file
    QPushButton* Button15;  // 参照
    QLineEdit* Edit3;  // the passphrase
    QLabel* Label5;
    QLineEdit* Edit4;  // the passphrase again
    QPlainTextEdit* Memo2;
    QPushButton* Button16;  // 実行
    QPushButton* Button17;  // ｷｬﾝｾﾙ
    bool KeyExporting = false;

    // Where lockclean and the access-control tool are started from: the
    // installation's folder and the system folder.
    QString ProgramFolder;
    QString SystemFolder;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button13Click();
    void Button14Click();
    void Button4Click();
    void Button5Click();
    void Button15Click();
    void Button16Click();
    void Button17Click();

private:
    void showKeyPanel(bool exporting);
    void forgetPassphrases();
};

}  // namespace wd
