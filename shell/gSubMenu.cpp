/*
 * Lays out sixteen buttons in two columns and sends clicks on the first fifteen to the virtual
 * buttonClick, while the last one closes the window together with its frame. The show, resize and
 * close events each pass sizeInfo_ to the shared menu window functions, so that one record follows
 * the window through its life.
 */
#include "shell/gSubMenu.h"

#include "foundation/core/uGlobal.h"
#include "foundation/forms/FormSize.h"
#include "foundation/forms/gDftForm.h"
#include "shell/MenuWindowSize.h"

#include <QMdiSubWindow>

namespace wd {

TfmSubMenu::TfmSubMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fmSubMenu"));
    setWindowTitle(QStringLiteral("社員印刷メニュー"));
    resize(780, 450);
    setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    // Button 1 takes leftTops[0] and button 9 rightTops[0]. Button 13, for example, lands at x 424
    // and y 232, from rightTops[4].
    static const int leftTops[8] = {40, 88, 136, 183, 231, 279, 328, 376};
    static const int rightTops[8] = {40, 87, 135, 183, 232, 280, 328, 376};
    for (int i = 1; i <= 16; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Button%1").arg(i));
        b->setAutoDefault(false);
        if (i <= 8)
            b->setGeometry(i >= 7 ? 71 : 70, leftTops[i - 1], 289, 33);
        else
            b->setGeometry(i >= 13 ? 424 : 423, rightTops[i - 9], 289, 34);
        Button[i] = b;
        // Button 16 is left out, so a derived menu never gets its click through buttonClick.
        if (i < 16)
            connect(b, &QPushButton::clicked, this, [this, i] { buttonClick(i); });
    }
    Button[16]->setText(QStringLiteral("閉じる"));
    connect(Button[16], &QPushButton::clicked, this, &TfmSubMenu::Button16Click);
}

// The constructor does not call this, as a virtual call there would not reach a derived override;
// whoever creates the menu has to.
void TfmSubMenu::FormCreate()
{
    sizeInfo_.State = 2;
    resize(funcDefaultFormSize(WinStyleKbn, WinStyleNarrow, size()));
}

void TfmSubMenu::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    menuWindowShown(this, sizeInfo_);
}

void TfmSubMenu::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    menuWindowResized(this, sizeInfo_);
}

void TfmSubMenu::closeEvent(QCloseEvent* e)
{
    menuWindowClosed(this, sizeInfo_);
    QWidget::closeEvent(e);
}

void TfmSubMenu::Button16Click()
{
    // The frame in the main window's work area goes too: closed alone the
    // menu would leave it behind, empty, and still counted as open.
    if (auto* frame = workAreaFrame(this))
        frame->close();
    else
        close();
}

}  // namespace wd
