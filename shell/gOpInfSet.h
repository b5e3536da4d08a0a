// Operator registration "オペレータ登録": the system administrator adds
// operators and changes them (after giving the operator's current
// password), grants My Number administration, and saves or restores the
// operator table.
#pragma once

#include "foundation/core/FieldRules.h"
#include "platform/db/Database.h"

#include <QCheckBox>
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace wd {

class Grid;
class TKeyEdit;

// What the registration window holds for one row being added or changed.
struct OperatorEntry {
    bool adding = false;
    QString gridCode;  // the code of the row being changed (empty when adding)
    QString opCode;
    QString opName;
    int jobLevel = 0;
    QString password;      // typed; empty with an empty confirmation keeps the stored one
    QString confirmation;
    bool mnAdmin = false;
};

enum class OperatorField { None, Code, Name, Level, Password, MNAdmin };

// The rules of the operator table's columns that the window's edits fill;
// "Confirmation" is the rule of the password typed again.
const FieldRules& funcOperatorRules();

// Checks the row and stores it; the field to correct after a refusal that
// was told to the user, or None when stored. Raises db::DbError.
OperatorField funcOperatorSave(const db::Database& keltonDb, const OperatorEntry& entry);

// Why My Number administration cannot be given (or the administrator row
// cannot be left this way): the message, or empty. ticked: the check box;
// for the administrator's own row the typed password counts.
QString funcMNAdminRefusal(const db::Database& keltonDb, const OperatorEntry& entry);

class TfmOpInfSet : public QDialog {
    Q_OBJECT
public:
    explicit TfmOpInfSet(QWidget* parent = nullptr);

    Grid* pgridPerfectGrid1;
    TKeyEdit* kdedtOpCode;
    TKeyEdit* kdedtOpName;
    TKeyEdit* kdedtJobLevel;
    TKeyEdit* kdedtPassword;
    TKeyEdit* kedtPasswordCheck;
    QWidget* pnlMNAdmin;
    QCheckBox* kdbcbMNAdmin;
    QPushButton* bbtnF1;
    QPushButton* bbtnF2;
    QPushButton* bbtnF3;
    QPushButton* bbtnF4;
    QPushButton* bbtnEsc;
    QPushButton* bbtnOk;
    QLabel* pnlMessage;

    void FormShow();
    // Refills the grid from the table.
    void procGridFill();
    // Starts changing the operator of the grid's current row (after its
    // password); true when editing started.
    bool procEditStart();
    // The password check of procEditStart, replaceable in tests.
    std::function<bool(const QString& stored)> PasswordCheck;
    void bbtnF2Click();
    void bbtnF3Click();
    void bbtnF4Click();
    void bbtnEscClick();
    void kdbcbMNAdminClick();
    // Leaving the edit group: checks and saves; true when saved.
    bool ExitCheck();

    bool editing() const { return editing_; }
    bool adding() const { return adding_; }

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    OperatorEntry currentEntry() const;
    void enableEdits(bool code, bool rest);
    void focusField(OperatorField f);
    void endEdit();
    void focusChanged(QWidget* old, QWidget* now);

    bool editing_ = false;
    bool adding_ = false;
    QString gridCode_;
};

}  // namespace wd
