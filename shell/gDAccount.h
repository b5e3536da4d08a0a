// The communication settings window "通信情報設定" and its details dialog
// "詳細設定" (how the SMTP server is logged on to, and the port). The record
// and its checks are the routines of CommSettings; the windows only move
// the values between the edits and the record.
#pragma once

#include "shell/core/CommSettings.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace wd {

class TKeyEdit;
class TKeyMaskEdit;

class TfmDSyousai : public QDialog {
    Q_OBJECT
public:
    // held: the details as the settings window holds them; changed only by OK.
    TfmDSyousai(TCommSettings& held, QWidget* parent = nullptr);

    QRadioButton* RadioButton3;  // POP before SMTP
    QRadioButton* RadioButton4;  // SMTP AUTH
    QRadioButton* RadioButton1;  // the POP3 account
    QRadioButton* RadioButton2;  // an account of its own
    QLabel* Label1;
    QLabel* Label2;
    TKeyMaskEdit* KeyMaskEdit1;  // account
    TKeyMaskEdit* KeyMaskEdit2;  // password
    TKeyMaskEdit* KeyMaskEdit3;  // port
    QPushButton* Button1;        // ＯＫ
    QPushButton* Button2;        // キャンセル

    void Button1Click();

private:
    void enableLogon();
    TCommSettings& held_;
};

class TfmDAccount : public QDialog {
    Q_OBJECT
public:
    explicit TfmDAccount(QWidget* parent = nullptr);

    TKeyEdit* KeyMaskEdit1;  // account name
    TKeyEdit* KeyEdit2;      // account password
    TKeyEdit* KeyEdit3;      // company name
    TKeyEdit* KeyEdit4;      // POP3 server
    TKeyEdit* KeyEdit5;      // SMTP server
    TKeyEdit* KeyEdit6;      // decryption password
    TKeyEdit* KeyEdit7;      // host address
    TKeyEdit* KeyEdit1;      // own address
    QCheckBox* CheckBox1;    // leave a copy on the server
    QCheckBox* CheckBox2;    // Base64 (hidden)
    QCheckBox* CheckBox3;    // authenticate on sending
    QPushButton* Button5;    // OK
    QPushButton* BitBtnOK;   // キャンセル
    QPushButton* Button1;    // 詳細

    void FormShow();
    // The checks, the file and the closing; false when the window stays.
    bool Button5Click();
    void Button1Click();

    const TCommSettings& held() const { return held_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    TCommSettings fromWindow() const;
    TKeyEdit* editOf(const QString& field) const;
    TCommSettings held_;
};

}  // namespace wd
