// What the data-creation and the data-import dialogs share: the drive list
// over the folder tree of the chosen drive, the floppy rule, the drive
// checks and the call of the communication library with the chosen folder.
#pragma once

#include "exchange/DriveList.h"
#include "foundation/forms/mDftForm.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QTreeView>

namespace wd::exchange {

class ExchangeFolderDialog : public TmdlDefaultForm {
    Q_OBJECT
public:
    // kind: the library's operation (35 creation, 36 import); startFolder:
    // the program's folder when the command began, made current again
    // before the library or the help is called and on Cancel.
    ExchangeFolderDialog(int kind, const QString& startFolder, QWidget* parent = nullptr);

    QGroupBox* gbox;
    QComboBox* DriveComboBox1;
    QTreeView* DirectoryListBox1;

    QString reply() const { return reply_; }
    // The folder of the highlighted entry (native path).
    QString highlightedFolder() const;
    void selectDrive(QChar letter);
    void highlight(const QString& folder);

    // OK: false keeps the dialog open (the floppy rule).
    bool btnOkClick();

protected:
    void buttonClicked(QPushButton* button) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    // The folder handed to the library; the creation dialog redirects the
    // root of C: (false to stay open is not possible here).
    virtual QString folderForLibrary(const QString& folder) { return folder; }
    virtual void folderChanged(const QString&) {}
    virtual QString helpTopic() const = 0;

    QChar currentDrive() const;

private:
    void DriveComboBox1Click();
    void btnF1Click();

    int kind_;
    QString start_;
    QString reply_;
    QFileSystemModel* model_;
};

}  // namespace wd::exchange
