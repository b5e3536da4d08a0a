/*
 * Runs the menu window: six main buttons on the left panel choose a group, and the buttons on the
 * right panel show that group's commands and hand their codes to the main window's dispatcher. The
 * chosen group, the active side and the highlighted command are kept only in the widgets' own
 * colours and bold type, so painting a widget changes state and the query methods read it back.
 * The constructor builds the widgets; FormCreate then fits them to the Windows style and selects
 * the first group, which fills the captions. Mouse clicks arrive through the clicked signals,
 * while arrows, Enter and Escape arrive through the event filter.
 */
#include "shell/gMenu.h"

#include "foundation/controls/PnlBtn.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "shell/gMain.h"
#include "shell/MenuWindowSize.h"
#include "shell/PrintMenu.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>

namespace wd {

// While true, the next FormActivate repaints the window from the colours in SysDef and sets it
// back to false.
bool MenuColorChanged = false;

namespace {

// These two colours are compared as well as painted: silver on a panel marks the side not in use,
// aqua marks the highlighted sub button. Painting either state in another colour would break
// mainSideActive, highlightedSubButton and the repaint in FormActivate.
const QColor kSilver(192, 192, 192);
const QColor kAqua(0, 255, 255);

// Sets the Window and Button roles alike, and both text roles, because panels are later read back
// by Window while main buttons are read back by ButtonText and bold.
void paint(QWidget* w, const QColor& back, const QColor& text, bool bold)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Button, back);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    w->setPalette(p);
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
    w->update();
}

// The orders in which the arrow keys walk the main buttons.
const MenuGroup kDownOrder[kMenuGroups] = {MenuGroup::Input,    MenuGroup::Settings,    MenuGroup::File,
                                           MenuGroup::Receive,  MenuGroup::Environment, MenuGroup::Attendance};
// Goes row by row across the two columns: Right from Input reaches Receive beside it, and from
// there Settings, at the left of the next row.
const MenuGroup kRightOrder[kMenuGroups] = {MenuGroup::Input,       MenuGroup::Receive, MenuGroup::Settings,
                                            MenuGroup::Environment, MenuGroup::File,    MenuGroup::Attendance};

// The search has no end test, so from must be in order. Adding kMenuGroups keeps the dividend from
// going negative: from the first place with by = -1, (0 - 1 + 6) % 6 = 5, the last place.
MenuGroup step(const MenuGroup (&order)[kMenuGroups], MenuGroup from, int by)
{
    int i = 0;
    while (order[i] != from)
        ++i;
    return order[(i + by + kMenuGroups) % kMenuGroups];
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// The lowest byte is red, the next green, the third blue, and higher bits are dropped: 0x00FF8000
// gives red 0, green 128, blue 255.
QColor funcWinColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Leaves the sixth main button and the sub buttons without captions, which FormCreate supplies.
// Every button gets this window as its event filter, so that the keys can be handled in one place.
TfmMenu::TfmMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(kMenuFormName));
    setWindowTitle(QStringLiteral("メニュー"));
    setFixedSize(780, 450);
    setFont(QFont(QStringLiteral("IPAPGothic"), 9));

    pnlPanel1 = new QFrame(this);
    pnlPanel1->setObjectName(QStringLiteral("pnlPanel1"));
    pnlPanel1->setFrameShape(QFrame::Panel);
    pnlPanel1->setFrameShadow(QFrame::Raised);
    pnlPanel1->setGeometry(33, 20, 339, 409);
    pnlPanel2 = new QFrame(this);
    pnlPanel2->setObjectName(QStringLiteral("pnlPanel2"));
    pnlPanel2->setFrameShape(QFrame::Panel);
    pnlPanel2->setFrameShadow(QFrame::Raised);
    pnlPanel2->setGeometry(409, 20, 339, 409);

    auto makeMain = [this](const QString& name, const QString& caption, int left, int top) {
        auto* b = new QPushButton(caption, pnlPanel1);
        b->setObjectName(name);
        b->setGeometry(left, top, 132, 103);
        b->setFont(QFont(QStringLiteral("IPAGothic"), 9));
        b->setAutoDefault(false);
        b->installEventFilter(this);
        return b;
    };
    bbtnBitBtn1 = makeMain(QStringLiteral("bbtnBitBtn1"), QStringLiteral("入力・送信"), 25, 25);
    bbtnBitBtn2 = makeMain(QStringLiteral("bbtnBitBtn2"), QStringLiteral("初期設定"), 25, 153);
    bbtnBitBtn3 = makeMain(QStringLiteral("bbtnBitBtn3"), QStringLiteral("ファイル"), 25, 281);
    bbtnBitBtn4 = makeMain(QStringLiteral("bbtnBitBtn4"), QStringLiteral("受信・印刷"), 182, 25);
    bbtnBitBtn5 = makeMain(QStringLiteral("bbtnBitBtn5"), QStringLiteral("環　　境"), 182, 152);
    bbtnBitBtn6 = makeMain(QStringLiteral("bbtnBitBtn6"), QString(), 182, 281);
    // Needs all six buttons made, since mainButton returns the stored pointers. The lambda copies
    // group, so each button keeps its own.
    for (int g = 0; g < kMenuGroups; ++g) {
        const auto group = MenuGroup(g);
        connect(mainButton(group), &QPushButton::clicked, this, [this, group] { MainButtonClick(group, true); });
    }
    for (int i = 0; i < kSubButtons; ++i) {
        auto* b = new TPnlBtn(pnlPanel2);
        b->setObjectName(QStringLiteral("pbtnPnlBtn%1").arg(i + 1));
        b->setGeometry(24, 21 + 42 * i, 289, 32);
        b->setFont(QFont(QStringLiteral("IPAGothic"), 9));
        b->setFocusPolicy(Qt::StrongFocus);
        b->installEventFilter(this);
        connect(b, &TPnlBtn::clicked, this, [this, i] { SubButtonClick(i); });
        pbtnPnlBtn[i] = b;
    }
}

TfmMenu::~TfmMenu() = default;

QPushButton* TfmMenu::mainButton(MenuGroup group) const
{
    switch (group) {
    case MenuGroup::Input: return bbtnBitBtn1;
    case MenuGroup::Settings: return bbtnBitBtn2;
    case MenuGroup::File: return bbtnBitBtn3;
    case MenuGroup::Receive: return bbtnBitBtn4;
    case MenuGroup::Environment: return bbtnBitBtn5;
    case MenuGroup::Attendance: return bbtnBitBtn6;
    }
    return bbtnBitBtn1;
}

// Geometry, colours and attendanceInstalled_ are settled before the closing MainButtonClick, which
// shows the first group by them.
void TfmMenu::FormCreate()
{
    sizeInfo_.State = 2;
    struct Layout {
        int height, panels, top1, top2, top3, subTop, subStep;
    };
    static const Layout layouts[] = {{497, 431, 27, 163, 299, 23, 44},
                                     {489, 417, 26, 156, 286, 20, 43},
                                     {485, 408, 23, 153, 283, 17, 43},
                                     {484, 408, 23, 153, 283, 17, 43}};
    // A style outside 0 to 3 keeps the constructor's geometry; the test also guards the index into
    // layouts.
    if (WinStyleKbn >= 0 && WinStyleKbn <= 3) {
        const Layout& l = layouts[WinStyleKbn];
        int height = l.height;
        if (WinStyleKbn == 2 && WinStyleNarrow)
            height = 484;
        setFixedSize(780, height);
        pnlPanel1->resize(pnlPanel1->width(), l.panels);
        pnlPanel2->resize(pnlPanel2->width(), l.panels);
        if (WinStyleKbn >= 2) {
            pnlPanel1->move(29, pnlPanel1->y());
            pnlPanel2->move(396, pnlPanel2->y());
        }
        const int tops[3] = {l.top1, l.top2, l.top3};
        QPushButton* left[3] = {bbtnBitBtn1, bbtnBitBtn2, bbtnBitBtn3};
        QPushButton* right[3] = {bbtnBitBtn4, bbtnBitBtn5, bbtnBitBtn6};
        for (int i = 0; i < 3; ++i) {
            left[i]->move(left[i]->x(), tops[i]);
            right[i]->move(right[i]->x(), tops[i]);
        }
        // For style 0 the third sub button (i = 2) lands at 23 + 44 * 2 = 111.
        for (int i = 0; i < kSubButtons; ++i)
            pbtnPnlBtn[i]->move(pbtnPnlBtn[i]->x(), l.subTop + l.subStep * i);
    }

    paint(this, funcWinColor(SysDef.Yobi1), Qt::black, false);
    const QString glyph = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Syuugyo.bmp"));
    // The file's presence alone decides whether attendance is offered. If the picture cannot be
    // loaded, the button still gets its caption, only without an icon.
    attendanceInstalled_ = QFileInfo::exists(glyph);
    if (attendanceInstalled_) {
        // Read as a file of ours: an icon opens its file by name, and
        // would wait for good on a FIFO someone put in its place.
        QFile file(glyph);
        QPixmap picture;
        if (safefile::openForReading(file))
            picture.loadFromData(file.readAll());
        bbtnBitBtn6->setIcon(QIcon(picture));
        bbtnBitBtn6->setText(QStringLiteral("就業管理"));
    }
    MainButtonClick(MenuGroup::Input, true);
}

// Finds the group by the bold blue text that MainButtonClick gives to one button. Before the first
// selection no button matches, and Input is the answer.
MenuGroup TfmMenu::selectedGroup() const
{
    for (MenuGroup g : kDownOrder) {
        const QPushButton* b = mainButton(g);
        if (b->font().bold() && b->palette().color(QPalette::ButtonText) == QColor(Qt::blue))
            return g;
    }
    return MenuGroup::Input;
}

// Both panels are tested, so the answer is false before either side has been activated.
bool TfmMenu::mainSideActive() const
{
    return pnlPanel2->palette().color(QPalette::Window) == kSilver &&
           pnlPanel1->palette().color(QPalette::Window) != kSilver;
}

// Also clears the highlight on the sub buttons, so that no command looks chosen while the main
// buttons are in use. activateSubSide leaves the highlight to its caller.
void TfmMenu::activateMainSide()
{
    paint(pnlPanel1, funcWinColor(SysDef.Yobi2), Qt::black, false);
    paint(pnlPanel2, kSilver, Qt::black, false);
    resetSubButtons();
}

void TfmMenu::activateSubSide()
{
    paint(pnlPanel1, kSilver, Qt::black, false);
    paint(pnlPanel2, funcWinColor(SysDef.Yobi2), Qt::black, false);
}

void TfmMenu::resetSubButtons()
{
    for (TPnlBtn* b : pbtnPnlBtn)
        paint(b, kSilver, Qt::black, false);
}

// Returns -1 when no button is aqua, as after activateMainSide.
int TfmMenu::highlightedSubButton() const
{
    for (int i = 0; i < kSubButtons; ++i)
        if (pbtnPnlBtn[i]->palette().color(QPalette::Window) == kAqua)
            return i;
    return -1;
}

// Clearing the others first keeps at most one button aqua. The index is not checked and must lie
// in 0 to kSubButtons - 1.
void TfmMenu::highlightSubButton(int index)
{
    resetSubButtons();
    paint(pbtnPnlBtn[index], kAqua, Qt::blue, false);
    pbtnPnlBtn[index]->setFocus();
}

// With click false, as the arrow keys call it, the selection and captions change but the panels
// keep their colours; with click true the main side becomes active too.
void TfmMenu::MainButtonClick(MenuGroup group, bool click)
{
    QPushButton* chosen = mainButton(group);
    chosen->setFocus();
    for (MenuGroup g : kDownOrder)
        paint(mainButton(g), mainButton(g)->palette().color(QPalette::Button), Qt::black, false);
    // Must come before procSubCaptions, which learns the group from this paint. The background is
    // passed back unchanged, so only the text differs.
    paint(chosen, chosen->palette().color(QPalette::Button), Qt::blue, true);
    procSubCaptions();
    if (click) {
        activateMainSide();
        chosen->setFocus();
    }
}

// A command that is not offered gets an empty caption and keeps its place, so positions always
// match the indexes of menuGroup, which must hold at least kSubButtons entries.
void TfmMenu::procSubCaptions()
{
    const MenuGroup group = selectedGroup();
    const std::vector<SubButton>& buttons = menuGroup(group);
    for (int i = 0; i < kSubButtons; ++i) {
        const SubButton& b = buttons[i];
        bool shown = !b.caption.isEmpty();
        switch (b.mark) {
        case ButtonMark::Plain: break;
        case ButtonMark::Attendance: shown = shown && attendanceInstalled_; break;
        case ButtonMark::Flag: shown = shown && PrnMenuFlag[b.flag] == 1; break;
        case ButtonMark::MyNumber: shown = shown && OpMNAdmin && PrnMenuFlag[b.flag] == 1; break;
        case ButtonMark::Group: shown = shown && PrnGroupFlag[b.flag] == 1; break;
        case ButtonMark::Level4: shown = shown && SysDef.Level >= 4; break;
        }
        pbtnPnlBtn[i]->SetCaption(shown ? b.caption : QString());
    }
}

// 0 means there is nothing to run, and procSubButtonClick then does nothing. An index out of range
// gives 0, and so does an attendance command while attendance is not installed.
int TfmMenu::subButtonCode(int index) const
{
    if (index < 0 || index >= kSubButtons)
        return 0;
    const SubButton& b = menuGroup(selectedGroup())[index];
    switch (b.mark) {
    case ButtonMark::Plain:
    case ButtonMark::Group:
    case ButtonMark::Level4: return b.code;
    case ButtonMark::Attendance: return attendanceInstalled_ ? b.code : 0;
    case ButtonMark::Flag:
    case ButtonMark::MyNumber: return PrnMenuFlag[b.flag] == 1 ? b.code : 0;
    }
    return 0;
}

void TfmMenu::procSubButtonClick(int index)
{
    const int code = subButtonCode(index);
    if (code != 0 && fmMain)
        fmMain->procMenuCommand(code);
}

// The command runs last, so the highlight's setFocus cannot take the focus back from a window the
// command has opened.
void TfmMenu::SubButtonClick(int index)
{
    activateSubSide();
    highlightSubButton(index);
    procSubButtonClick(index);
}

void TfmMenu::FormActivate()
{
    procMsgPanelText(0, QString());
    procMsgPanelText(1, QString());
    if (MenuColorChanged) {
        paint(this, funcWinColor(SysDef.Yobi1), Qt::black, false);
        // A silver left panel means the sub side is active. Only colours are renewed here, so the
        // active side and the highlighted command survive; activateMainSide would clear the
        // highlight.
        if (pnlPanel1->palette().color(QPalette::Window) == kSilver)
            paint(pnlPanel2, funcWinColor(SysDef.Yobi2), Qt::black, false);
        else {
            paint(pnlPanel1, funcWinColor(SysDef.Yobi2), Qt::black, false);
            paint(pnlPanel2, kSilver, Qt::black, false);
        }
        MenuColorChanged = false;
    }
    if (fmMain)
        fmMain->procCoInfoUpDate(windowTitle());
}

void TfmMenu::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    menuWindowShown(this, sizeInfo_);
}

void TfmMenu::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    menuWindowResized(this, sizeInfo_);
}

void TfmMenu::closeEvent(QCloseEvent* e)
{
    menuWindowClosed(this, sizeInfo_);
    QWidget::closeEvent(e);
}

// Returns true when the key has been dealt with, even if nothing changed, and false for a widget
// or key it does not handle.
bool TfmMenu::dialogKey(QWidget* focus, int key)
{
    if (key == Qt::Key_Escape) {
        // Escape asks about quitting only when the menu is the sole child window; the tests run
        // left to right, so with other windows open no question appears.
        if (fmMain && fmMain->childFormNames() == QStringList{QString::fromLatin1(kMenuFormName)} &&
            funcMsgDlg(QStringLiteral("「ルフェリオ１６ クライアント」を終了しますか。"), MsgKind::Confirmation))
            fmMain->close();
        return true;
    }
    for (MenuGroup g : kDownOrder) {
        if (focus != mainButton(g))
            continue;
        // Enter on a main button runs no command; it moves to the first sub button, where a second
        // Enter runs one.
        if (isEnter(key)) {
            if (mainSideActive()) {
                activateSubSide();
                highlightSubButton(0);
            }
        } else if (key == Qt::Key_Down || key == Qt::Key_Up) {
            // Down from File, at the foot of the left column, goes to Receive at the top of the
            // right one, and Down from Attendance wraps to Input.
            MainButtonClick(step(kDownOrder, selectedGroup(), key == Qt::Key_Down ? 1 : -1), false);
        } else if (key == Qt::Key_Right || key == Qt::Key_Left) {
            MainButtonClick(step(kRightOrder, selectedGroup(), key == Qt::Key_Right ? 1 : -1), false);
        } else {
            return false;
        }
        return true;
    }
    for (int i = 0; i < kSubButtons; ++i) {
        if (focus != pbtnPnlBtn[i])
            continue;
        if (isEnter(key)) {
            procSubButtonClick(i);
        } else if (key == Qt::Key_Left) {
            activateMainSide();
            mainButton(selectedGroup())->setFocus();
        } else if (key == Qt::Key_Down) {
            // Wraps at both ends and also stops on buttons with empty captions; Up from button 0
            // gives kSubButtons - 1.
            highlightSubButton((i + 1) % kSubButtons);
        } else if (key == Qt::Key_Up) {
            highlightSubButton((i + kSubButtons - 1) % kSubButtons);
        } else if (key != Qt::Key_Right) {
            return false;
        }
        return true;
    }
    return false;
}

bool TfmMenu::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        static const int keys[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left,
                                   Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down};
        // These keys stop here whatever dialogKey answers, otherwise a button's own arrow-key
        // handling would move the focus a second time. Other keys, such as Tab and Space, still
        // reach the button.
        if (std::find(std::begin(keys), std::end(keys), k->key()) != std::end(keys))
            return dialogKey(qobject_cast<QWidget*>(watched), k->key()) || true;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace wd
