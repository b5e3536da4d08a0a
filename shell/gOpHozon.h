// Saving the operator table to a drive and restoring it from one. The file
// on the drive is "mOperator.db", a table file of its own holding the
// operators as the table has them (passwords in their protected form).
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

namespace wd {

inline constexpr char kOperatorFileName[] = "mOperator.db";

// Why a drive's root folder cannot take a save or give a restore: the
// message, or empty when it can.
QString funcDriveRefusal(const QString& root);

// The drives offered: the current drive "C" and every other drive letter
// mapped to a folder of its own.
QStringList funcDriveLetters();

// Writes the operator table into folder\mOperator.db (beside it first,
// renamed into place). Tells the user the outcome; false on failure.
bool funcOperatorFileSave(const QString& folder);
// Replaces the operators by those of folder\mOperator.db in one
// transaction; a missing or unreadable file changes nothing. Tells the
// user the outcome; false on failure.
bool funcOperatorFileRestore(const QString& folder);

class TfmOpHozon : public QDialog {
    Q_OBJECT
public:
    enum Mode { Save, Restore };
    explicit TfmOpHozon(Mode mode, QWidget* parent = nullptr);

    QComboBox* dcboxDriveComboBox1;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancel;
    QLabel* lblLabel1;
    QLabel* lblLabel2;

    void FormShow();
    void bbtnOkClick();

private:
    Mode mode_;
};

}  // namespace wd
