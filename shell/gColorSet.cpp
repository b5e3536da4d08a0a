/*
 * Lets the user choose six colours, two for the menu window and four for the grids, and hands them
 * to the settings in memory. FormShow loads the stored six into colours_ and the panels. The
 * change buttons and the standard-colour button alter only that working copy, through
 * SetPanelColor. btnOKClick alone writes the six back and raises MenuColorChanged, so a cancel
 * drops them. The custom colours of the colour dialog take a path of their own, which ends in
 * ChangeButtonClick.
 */
#include "shell/gColorSet.h"

#include "foundation/core/uGlobal.h"
#include "foundation/forms/gDftForm.h"
#include "foundation/printing/mDftPrForm.h"
#include "shell/gMenu.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace wd {

// Qt keeps the custom colours in one table for the whole application, so the 16 kept entries are
// loaded before the dialog opens and read back after it. They are read back on a cancel too, when
// getColor returns an invalid colour.
std::function<QColor(const QColor&, TPalette&, QWidget*)> TfmColorSet::ColorDialog =
    [](const QColor& initial, TPalette& custom, QWidget* parent) {
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, funcIntToColor(custom[size_t(i)]));
        const QColor chosen = QColorDialog::getColor(initial, parent);
        for (int i = 0; i < 16; ++i)
            custom[size_t(i)] = funcColorToInt(QColorDialog::customColor(i));
        return chosen;
    };

TfmColorSet::TfmColorSet(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fmColorSet"));
    setWindowTitle(QStringLiteral("フォームパレット"));
    // close() deletes the window, so it must be created with new and not used once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(380, 330);
    auto* menu = new QGroupBox(QStringLiteral("メニュー"), this);
    menu->setGeometry(8, 8, 364, 84);
    auto* grids = new QGroupBox(QStringLiteral("各種グリッド"), this);
    grids->setGeometry(8, 98, 364, 150);
    const char* captions[] = {"背景色：", "パネル色：", "奇数行色：", "偶数行色：", "奇数列色：", "偶数列色："};
    // Indexes 0 and 1 go to the menu box and 2 to 5 to the grid box, whose rows count from its own
    // top: n = 3 gives y = 20 + (3 - 2) * 30 = 50. colours_ and the stored six use the same index,
    // so the captions must keep this order.
    for (int n = 0; n < 6; ++n) {
        QGroupBox* box = n < 2 ? menu : grids;
        const int y = 20 + (n < 2 ? n : n - 2) * 30;
        auto* caption = new QLabel(QString::fromUtf8(captions[n]), box);
        caption->setGeometry(12, y, 90, 24);
        pnlPanel[size_t(n)] = new QLabel(box);
        pnlPanel[size_t(n)]->setObjectName(QStringLiteral("pnlPanel%1").arg(n + 1));
        pnlPanel[size_t(n)]->setGeometry(104, y, 150, 24);
        // Without this the label would not paint its Window colour, which is how SetPanelColor
        // shows the choice.
        pnlPanel[size_t(n)]->setAutoFillBackground(true);
        bbtnBitBtn[size_t(n)] = new QPushButton(QStringLiteral("変更"), box);
        bbtnBitBtn[size_t(n)]->setObjectName(QStringLiteral("bbtnBitBtn%1").arg(n + 1));
        bbtnBitBtn[size_t(n)]->setGeometry(262, y, 80, 24);
        // n is captured by value, as the loop variable is gone when the button is clicked.
        connect(bbtnBitBtn[size_t(n)], &QPushButton::clicked, this, [this, n] { ChangeButtonClick(n); });
    }
    bbtnDefault = new QPushButton(QStringLiteral("標準色"), this);
    bbtnDefault->setObjectName(QStringLiteral("bbtnDefault"));
    bbtnDefault->setGeometry(8, 256, 90, 28);
    btnF1 = new QPushButton(QStringLiteral("F1:ヘルプ"), this);
    btnF1->setObjectName(QStringLiteral("btnF1"));
    btnF1->setGeometry(8, 294, 90, 28);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(184, 294, 90, 28);
    btnEsc = new QPushButton(QStringLiteral("キャンセル"), this);
    btnEsc->setObjectName(QStringLiteral("btnEsc"));
    btnEsc->setGeometry(282, 294, 90, 28);
    connect(bbtnDefault, &QPushButton::clicked, this, &TfmColorSet::bbtnDefaultClick);
    connect(btnOk, &QPushButton::clicked, this, &TfmColorSet::btnOKClick);
    connect(btnEsc, &QPushButton::clicked, this, &TfmColorSet::btnCancelClick);
    connect(btnF1, &QPushButton::clicked, this, [] {
        if (TfmDefaultForm::HelpViewer)
            TfmDefaultForm::HelpViewer(QStringLiteral("html\\topic4-4-5.htm"));
    });
}

// Loads the colours on the first show only; hiding and showing the window again must not overwrite
// choices not yet confirmed.
void TfmColorSet::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!shown_)
        FormShow();
    shown_ = true;
}

void TfmColorSet::FormShow()
{
    const TColorSix six = funcColorSixRead(SysDef);
    for (int n = 0; n < 6; ++n)
        SetPanelColor(n, funcIntToColor(six[size_t(n)]));
}

// Keeps colours_ and the panel in step: colours_ is what OK stores and what presets the dialog,
// the palette is only what is seen. n must be 0 to 5.
void TfmColorSet::SetPanelColor(int n, const QColor& c)
{
    colours_[size_t(n)] = c;
    QPalette p = pnlPanel[size_t(n)]->palette();
    p.setColor(QPalette::Window, c);
    pnlPanel[size_t(n)]->setPalette(p);
}

void TfmColorSet::ChangeButtonClick(int n)
{
    TPalette custom = funcPaletteRead(SysDef);
    const QColor chosen = ColorDialog(colours_[size_t(n)], custom, this);
    if (chosen.isValid())
        SetPanelColor(n, chosen);
    // The custom colours are the workstation's whatever the window's end.
    procPaletteStore(SysDef, custom);
}

// Fills the panels only; the standard colours reach the settings when OK is pressed.
void TfmColorSet::bbtnDefaultClick()
{
    const TColorSix six = funcColorSixStandard();
    for (int n = 0; n < 6; ++n)
        SetPanelColor(n, funcIntToColor(six[size_t(n)]));
}

// The six go into SysDef before the flag is raised, so code that sees the flag finds the new
// colours there.
void TfmColorSet::btnOKClick()
{
    TColorSix six{};
    for (int n = 0; n < 6; ++n)
        six[size_t(n)] = funcColorToInt(colours_[size_t(n)]);
    procColorSixStore(SysDef, six);
    MenuColorChanged = true;
    close();
}

void TfmColorSet::btnCancelClick()
{
    close();
}

// F1 acts on release and only without a modifier. It clicks the button, so key and mouse run the
// same handler.
void TfmColorSet::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        btnF1->setFocus();
        btnF1->click();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

}  // namespace wd
