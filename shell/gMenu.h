// The menu window "メニュー": the keyboard-driven start screen in the main
// window's work area. Six main buttons choose a group; nine sub-buttons show
// the group's commands and send their codes to the main window.
#pragma once

#include "foundation/core/uHistory.h"
#include "foundation/forms/FormSize.h"
#include "shell/CommandTable.h"

#include <QColor>
#include <QFrame>
#include <QWidget>

class QPushButton;

namespace wd {

class TPnlBtn;

// Set by the colour window's OK: the menu window recolours itself when it
// is next activated.
extern bool MenuColorChanged;

// A colour of the settings record (0x00BBGGRR) as a colour.
QColor funcWinColor(int value);

class TfmMenu : public QWidget {
    Q_OBJECT
public:
    explicit TfmMenu(QWidget* parent = nullptr);
    ~TfmMenu() override;

    QFrame* pnlPanel1;
    QPushButton* bbtnBitBtn2;  // 初期設定
    QPushButton* bbtnBitBtn5;  // 環境
    QPushButton* bbtnBitBtn1;  // 入力・送信
    QFrame* pnlPanel2;
    QPushButton* bbtnBitBtn3;  // ファイル
    QPushButton* bbtnBitBtn4;  // 受信・印刷
    QPushButton* bbtnBitBtn6;  // 就業管理
    TPnlBtn* pbtnPnlBtn[kSubButtons];

    void FormCreate();
    void FormActivate();

    // The main button of a group, and the group of the selected (blue) one.
    QPushButton* mainButton(MenuGroup group) const;
    MenuGroup selectedGroup() const;
    // Selects a main button: its group's captions go onto the sub-buttons.
    // A click also makes the main side active.
    void MainButtonClick(MenuGroup group, bool click = true);
    // Captions of the sub-buttons for the selected group and the flags now.
    void procSubCaptions();
    // The code a sub-button (0-8) sends now; 0 for none.
    int subButtonCode(int index) const;
    // Sends the code of a sub-button to the main window.
    void procSubButtonClick(int index);
    // A click on a sub-button: the sub side becomes active, the button is
    // highlighted, then its code is sent.
    void SubButtonClick(int index);
    // The highlighted sub-button, -1 for none.
    int highlightedSubButton() const;
    void highlightSubButton(int index);
    bool mainSideActive() const;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void activateMainSide();
    void activateSubSide();
    void resetSubButtons();
    bool dialogKey(QWidget* focus, int key);
    bool attendanceInstalled_ = false;
    TResizeInfo sizeInfo_;
};

}  // namespace wd
