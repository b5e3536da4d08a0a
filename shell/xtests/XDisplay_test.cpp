// The program on a real X display with a window manager: windows get their
// frames, places and sizes from the manager there, which the offscreen
// platform of the other tests does not show. Run through run-under-x.
#include "apps/wagedesk/ProgramWindows.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyPageControl.h"
#include "foundation/core/MsgScript.h"
#include "foundation/forms/gDftForm.h"
#include "foundation/printing/mPrint.h"
#include "foundation/printing/mPrintForm1.h"
#include "foundation/printing/mPrintSyain.h"
#include "foundation/printing/mPrintTown.h"
#include "foundation/controls/KeyDBLookupComboBox.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "masters/ui/gKaisya.h"
#include "masters/SyainRecord.h"
#include "masters/ui/gSyain.h"
#include "engine/uMeisai.h"
#include "masters/ui/mKenkoHoken.h"
#include "masters/ui/mRyogakuHyo.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/kanaedit.h"
#include "processing/ui/EntryListWindow.h"
#include "processing/ProcessingRun.h"
#include "processing/ui/mKyuyoDialog.h"
#include "schema/ui/Wizard.h"
#include "shell/AdminPasswordDialog.h"
#include "shell/CommandTable.h"
#include "shell/gMain.h"
#include "shell/gOperator.h"
#include "shell/gSubMenu.h"
#include "shell/PrintMenu.h"
#include "shell/tests/ProgramFixture.h"
#include "shell/WindowRegistry.h"
#include "yearend/ui/gFuyou.h"
#include "yearend/ui/mNSinkokuInput.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QImage>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using namespace wd;
using test::Installation;
using test::whenModal;

namespace {

const QString kAdminPassword = QStringLiteral("admin1");

// Lets the window manager map, frame and place what was shown.
void settle(int ms = 300)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(10);
    }
}


bool haveTypist()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// Keys and clicks sent through the X server, as a user's come: they reach
// whatever the server and the window manager have under the pointer or in
// focus, not a widget the test names.
void xdotool(const QString& args)
{
    QProcess typist;
    typist.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("xdotool ") + args});
    QElapsedTimer t;
    t.start();
    while (typist.state() != QProcess::NotRunning && t.elapsed() < 20000)
        settle(20);
    settle(150);
}

void clickOnScreen(QWidget* w)
{
    const QPoint at = w->mapToGlobal(w->rect().center());
    xdotool(QStringLiteral("mousemove --sync %1 %2 click 1").arg(at.x()).arg(at.y()));
}

QString nameOf(const QWidget* w)
{
    QString text = w->objectName();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        text += QLatin1Char(' ') + g->title();
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + text;
}

// The text of a caption, a check or radio button, a push button or a
// masked edit that its own control cuts, by the room the style gives its
// text (what sizeHint tells for a label and a check or radio button; the
// text's width within the frame's margins for a push button, whose hint
// holds a minimum width of its own); empty when it is whole.
QString clippedText(const QWidget* w)
{
    const QFontMetrics fm = w->fontMetrics();
    QString text;
    QSize needed;
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull())
            return {};
        text = l->text();
        needed = QSize(l->sizeHint().width(), fm.height());
    } else if (const auto* b = qobject_cast<const QPushButton*>(w)) {
        if (b->text().isEmpty())
            return {};
        text = b->text();
        const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        needed = QSize(fm.size(Qt::TextShowMnemonic, text).width() + icon + margin, fm.height());
    } else if (const auto* b = qobject_cast<const QAbstractButton*>(w);
               b && (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))) {
        if (b->text().isEmpty())
            return {};
        text = b->text();
        needed = QSize(b->sizeHint().width(), fm.height());
    } else if (const auto* e = qobject_cast<const QLineEdit*>(w); e && !e->inputMask().isEmpty()) {
        // A masked edit (a date, a code) shows a text of fixed length: all
        // of it, within the frame and the edit's own margins of two pixels.
        text = e->displayText();
        const int frame = e->hasFrame() ? w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) : 0;
        const QMargins m = e->textMargins();
        needed = QSize(fm.horizontalAdvance(text) + 2 * frame + 4 + m.left() + m.right(), fm.height());
    } else {
        return {};
    }
    if (w->width() >= needed.width() && w->height() >= needed.height())
        return {};
    return QStringLiteral("\"%1\" %2x%3 in %4x%5")
        .arg(text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(w->width())
        .arg(w->height());
}

// The part of a control that shows: a caption draws its line of text and a
// check or radio button its mark and text, centred in the height they are
// given and along the width as they are aligned.
QRect drawnRect(const QWidget* w)
{
    QRect r = w->geometry();
    int h = 0;
    Qt::Alignment align = Qt::AlignLeft;
    if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull()) {
        h = w->fontMetrics().height();
        align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        h = std::max(w->fontMetrics().height(),
                     w->style()->pixelMetric(qobject_cast<const QCheckBox*>(w) ? QStyle::PM_IndicatorHeight
                                                                               : QStyle::PM_ExclusiveIndicatorHeight,
                                             nullptr, w));
    } else {
        return r;
    }
    if (h < r.height())
        r = QRect(r.left(), r.top() + (r.height() - h) / 2, r.width(), h);
    const int width = std::min(r.width(), w->sizeHint().width());
    if (align & Qt::AlignRight)
        r.setLeft(r.right() + 1 - width);
    else if (align & Qt::AlignHCenter)
        r = QRect(r.left() + (r.width() - width) / 2, r.top(), width, r.height());
    else
        r.setWidth(width);
    return r;
}

// A control lies on a group's frame or title when what it shows reaches
// the frame's lines, which the style draws in the margins around its
// contents rectangle, or covers the title's text or check box as the style
// draws them. Under a title a mark or a text may use the lowest two rows of
// the margin, no more; a group without one draws its top line as near the
// edge as the others.
bool onFrame(const QGroupBox* g, const QWidget* w)
{
    // A panel without a border of its own draws nothing there: what it
    // holds is laid against it.
    const QByteArray cls = w->metaObject()->className();
    if (cls == "QWidget" || (cls == "QFrame" && static_cast<const QFrame*>(w)->frameShape() == QFrame::NoFrame))
        return false;
    const QRect r = drawnRect(w);
    const QRect inside = g->contentsRect();
    const int side = inside.left();
    const bool titled = !g->title().isEmpty() || g->isCheckable();
    if (r.left() < side || r.right() > g->width() - 1 - side || r.bottom() > g->height() - 1 - side
        || r.top() < (titled ? inside.top() - 2 : side))
        return true;
    if (!titled)
        return false;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!g->title().isEmpty())
        opt.subControls |= QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    const QStyle* style = g->style();
    if (g->isCheckable() && r.intersects(style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, g)))
        return true;
    if (g->title().isEmpty())
        return false;
    // The text is centred in the label's rectangle, which is a little taller.
    QRect text = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const int h = g->fontMetrics().height();
    text = QRect(text.left(), text.top() + (text.height() - h) / 2, text.width(), h);
    return r.intersects(text);
}

QString textOf(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    return {};
}

// What a control shows of itself: a caption without a frame, a check or a
// radio button the line its text (and mark) is drawn on, any other control
// all of it.
QRect shownRect(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w); l && l->frameShape() != QFrame::NoFrame)
        return w->geometry();
    if (const auto* l = qobject_cast<const QLabel*>(w); l && l->text().isEmpty() && l->pixmap().isNull())
        return {};
    return drawnRect(w);
}

bool isCaption(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->frameShape() == QFrame::NoFrame;
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

// What a user sees cut or stacked wrong in a window as it is laid now: a
// shown control reaching out of the panel or group that holds it or lying
// on a group's frame or title, a text its own control cuts, a caption's
// text lying over another control of its panel, and groups or panels of
// one parent lying over each other. The inner parts of composite controls
// (lists, boxes, tab bars) are theirs to lay.
QStringList layoutFaults(QWidget* root)
{
    const auto inner = [root](const QWidget* w) {
        if (w->objectName().startsWith(QLatin1String("qt_")))
            return true;
        for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p)
                || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p))
                return true;
        return false;
    };
    const auto container = [](const QWidget* w) {
        const QByteArray cls = w->metaObject()->className();
        return qobject_cast<const QGroupBox*>(w)
               || ((cls == "QWidget" || cls == "QFrame") && !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
    };
    QStringList faults;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(root) || inner(w) || w->geometry().isEmpty())
            continue;
        QWidget* p = w->parentWidget();
        if (!p->rect().contains(w->geometry()))
            faults << nameOf(w) + QStringLiteral(" cut by ") + nameOf(p);
        else if (const auto* g = qobject_cast<const QGroupBox*>(p); g && onFrame(g, w))
            faults << nameOf(w) + QStringLiteral(" on the frame of ") + nameOf(p);
        if (const QString clip = clippedText(w); !clip.isEmpty())
            faults << nameOf(w) + QStringLiteral(" cut: ") + clip;
        if (isCaption(w)) {
            const QRect shown = shownRect(w);
            bool after = false;
            for (QWidget* o : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                after = after || o == w;
                // Two captions are told once.
                if (o == w || (isCaption(o) && !after) || o->isWindow() || !o->isVisibleTo(root) || inner(o))
                    continue;
                if (shown.intersects(shownRect(o)))
                    faults << QStringLiteral("%1 \"%2\" over %3 \"%4\"").arg(nameOf(w), textOf(w), nameOf(o), textOf(o));
            }
        }
        if (!container(w))
            continue;
        bool after = false;
        for (QWidget* o : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            after = after || o == w;
            if (o == w || !after || o->isWindow() || !o->isVisibleTo(root) || inner(o) || !container(o))
                continue;
            if (w->geometry().intersects(o->geometry()))
                faults << nameOf(w) + QStringLiteral(" over ") + nameOf(o);
        }
    }
    return faults;
}

std::string faultText(QWidget* root)
{
    return layoutFaults(root).join(QLatin1Char('\n')).toStdString();
}

// What the pointer finds at a place of the screen.
std::string nameAt(QPoint global)
{
    const QWidget* w = QApplication::widgetAt(global);
    return w ? nameOf(w).toStdString() : std::string("nothing");
}

// Every page of the window's page controls in turn, laid whole.
void expectWholeOnEveryPage(QWidget* form)
{
    const QList<QTabWidget*> books = form->findChildren<QTabWidget*>();
    if (books.isEmpty())
        EXPECT_EQ(faultText(form), "") << form->objectName().toStdString();
    for (QTabWidget* book : books) {
        for (int i = 0; i < book->count(); ++i) {
            if (!book->isTabEnabled(i) || !book->isTabVisible(i))
                continue;
            book->setCurrentIndex(i);
            settle(100);
            EXPECT_EQ(faultText(form), "") << form->objectName().toStdString() << " page "
                                           << book->tabText(i).toStdString();
        }
        book->setCurrentIndex(0);
    }
}

// A window of its own, frame and all on the screen; framed by the manager
// when asked (a dialog's frame may be told late, and later still while the
// other tests keep every processor busy: the manager was once seen to take
// over five seconds).
void expectPlacedOnScreen(QWidget* w, bool framed = true)
{
    QElapsedTimer waited;
    waited.start();
    while (w->frameGeometry() == w->geometry() && waited.elapsed() < (framed ? 20000 : 500))
        settle(50);
    if (framed)
        EXPECT_NE(w->frameGeometry(), w->geometry()) << nameOf(w).toStdString() << ": no frame";
    const QRect avail = w->screen()->availableGeometry();
    EXPECT_TRUE(avail.contains(w->frameGeometry())) << nameOf(w).toStdString() << " at "
                                                    << w->frameGeometry().x() << "," << w->frameGeometry().y();
}

class XDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Everything the program registers, so that every work window of
        // the menu is seen on the desktop.
        registerProgramWindows();
    }

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under run-under-x";
        company = inst.makeCompany();
        storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), kAdminPassword);
    }

    // Starts the program as funcRunProgram does, the administrator logging on.
    void startProgram()
    {
        whenModal<TfmOperator>([](TfmOperator* d) {
            d->kedtOpCode->setText(QStringLiteral("5903"));
            d->kedtPassword->setText(kAdminPassword);
            d->btnOkClick();
        });
        ASSERT_EQ(inst.start(), StartState::Ready);
        ASSERT_NE(fmMain, nullptr);
        fmMain->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fmMain));
        fmMain->activateWindow();
        settle();
    }

    // The employee window as its menu command opens it into the work area.
    masters::TfmSyain* openEmployeeWindow(int wait = 600)
    {
        fmMain->procMenuCommand(402);
        settle(wait);
        return qobject_cast<masters::TfmSyain*>(fmMain->childForm(QStringLiteral("fmSyain")));
    }

    QMdiArea* area() const { return fmMain->findChild<QMdiArea*>(); }

    // The frame of a work-area window is up, shown and at least its
    // designed size, and lies on the work area.
    static void expectShownWhole(QWidget* form, QSize designed)
    {
        ASSERT_NE(form, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_NE(frame, nullptr) << form->objectName().toStdString();
        EXPECT_TRUE(frame->isVisible()) << form->objectName().toStdString();
        EXPECT_TRUE(form->isVisible()) << form->objectName().toStdString();
        EXPECT_FALSE(form->visibleRegion().isEmpty()) << form->objectName().toStdString();
        EXPECT_GE(form->width(), designed.width()) << form->objectName().toStdString();
        EXPECT_GE(form->height(), designed.height()) << form->objectName().toStdString();
    }

    // Only the menu window is left: the data selection is allowed.
    void expectOnlyTheMenu()
    {
        QStringList open = fmMain->childFormNames();
        open.removeAll(QString::fromLatin1(kMenuFormName));
        EXPECT_EQ(open, QStringList());
        for (QMdiSubWindow* w : area()->subWindowList())
            EXPECT_TRUE(w->widget() && w->widget()->objectName() == QLatin1String(kMenuFormName))
                << "an empty frame stays behind";
    }

    Installation inst;
    QString company;
};

}  // namespace

TEST_F(XDisplay, EachPrintSubMenuOpensAtItsSizeAndClosesWhole)
{
    startProgram();
    MsgScript script;
    for (const PrintSubMenu& m : printSubMenus()) {
        SCOPED_TRACE(m.formName.toStdString());
        PrnGroupFlag.fill(1);
        int code = 0;
        for (const MenuCommand& c : menuCommands())
            if (c.target == m.formName)
                code = c.code;
        ASSERT_NE(code, 0);
        fmMain->procMenuCommand(code);
        settle();
        auto* menu = qobject_cast<TfmSubMenu*>(fmMain->childForm(m.formName));
        ASSERT_NE(menu, nullptr);
        expectShownWhole(menu, funcDefaultFormSize(WinStyleKbn, WinStyleNarrow, QSize(780, 450)) * 65 / 100);
        EXPECT_TRUE(menu->Button[16]->isVisible());
        QTest::mouseClick(menu->Button[16], Qt::LeftButton);
        settle();
        expectOnlyTheMenu();
    }
    EXPECT_EQ(script.count(), 0);
}

TEST_F(XDisplay, EveryWorkWindowOfTheMenuOpensShownAndClosesWhole)
{
    startProgram();
    int opened = 0;
    for (const MenuCommand& c : menuCommands()) {
        if (c.kind != TargetKind::Window || !registeredWindow(c.target))
            continue;
        SCOPED_TRACE(c.code);
        MsgScript script;
        fmMain->procMenuCommand(c.code);
        settle(150);
        QWidget* form = fmMain->childForm(c.target);
        if (!form)
            continue;  // refused with a message of its own
        ++opened;
        expectShownWhole(form, QSize(100, 100));
        expectWholeOnEveryPage(form);
        if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
            frame->close();
        settle(150);
        expectOnlyTheMenu();
    }
    EXPECT_GT(opened, 0);
}

// The masters from the initial settings menu of the main window: the
// payroll and attendance master menus open by their menu items, and every
// button of theirs brings its master up shown whole; each closes whole.
TEST_F(XDisplay, EveryMasterOpensFromTheMenuShownAndClosesWhole)
{
    startProgram();
    MsgScript script;
    int opened = 0;
    const struct {
        const char* entry;
        const char* menu;
        int firstMaster;  // the master of the menu's first button
    } menus[] = {{"Master1Click", "fmMMaster1", 1}, {"Master2Click", "fmMMaster2", 21}};
    for (const auto& m : menus) {
        QAction* item = fmMain->menuItem(QString::fromLatin1(m.entry));
        ASSERT_NE(item, nullptr) << m.entry;
        if (!item->isVisible())
            continue;  // the attendance module is not installed
        for (int button = 1; button <= 15; ++button) {
            item->trigger();
            settle(150);
            auto* menu = qobject_cast<TfmSubMenu*>(fmMain->childForm(QString::fromLatin1(m.menu)));
            ASSERT_NE(menu, nullptr) << m.menu;
            if (!menu->Button[button]->isVisible())
                break;
            const MasterCommand* master = findMaster(QStringLiteral("Master%1").arg(m.firstMaster + button - 1));
            ASSERT_NE(master, nullptr) << m.menu << " " << button;
            SCOPED_TRACE(master->formName.toStdString());
            QTest::mouseClick(menu->Button[button], Qt::LeftButton);
            settle(150);
            QWidget* form = fmMain->childForm(master->formName);
            expectShownWhole(form, QSize(100, 100));
            if (!form)
                continue;
            ++opened;
            expectWholeOnEveryPage(form);
            qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
            settle(150);
            EXPECT_EQ(fmMain->childForm(master->formName), nullptr);
        }
    }
    EXPECT_GE(opened, 14);
    EXPECT_EQ(script.count(), 0) << script.shown().value(0).text.toStdString();
}

TEST_F(XDisplay, AWorkWindowComesBackWhereItsFrameWas)
{
    startProgram();
    MsgScript script;
    for (const MenuCommand& c : menuCommands()) {
        if (c.kind != TargetKind::Window || !registeredWindow(c.target))
            continue;
        fmMain->procMenuCommand(c.code);
        settle(150);
        QWidget* form = fmMain->childForm(c.target);
        if (!form)
            continue;
        SCOPED_TRACE(c.code);
        auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->pos(), QPoint(0, 0)) << "the first time at the top left";
        frame->move(23, 17);
        const QSize size = form->size();
        frame->close();
        settle(150);
        fmMain->procMenuCommand(c.code);
        settle(150);
        form = fmMain->childForm(c.target);
        ASSERT_NE(form, nullptr);
        frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->pos(), QPoint(23, 17));
        EXPECT_EQ(form->size(), size);
        frame->close();
        settle(150);
        return;
    }
    FAIL() << "no work window opened";
}

TEST_F(XDisplay, TheMainWindowComesBackWhereItWas)
{
    QList<QRect> places;
    for (int run = 0; run < 4; ++run) {
        startProgram();
        // The frame is known once the manager has framed the window.
        QElapsedTimer framed;
        framed.start();
        while (fmMain->frameGeometry() == fmMain->geometry() && framed.elapsed() < 10000)
            settle(50);
        // The window's own area is what is remembered: under load the
        // manager may frame the window later than this looks.
        places << fmMain->geometry();
        EXPECT_GE(fmMain->frameGeometry().top(), 0) << "the title bar is on the screen";
        procShutdown();
        settle(100);
    }
    // Every restart brings the window back to the remembered place. (The
    // very first start, with nothing remembered, may stand off by the frame
    // when the manager frames the window before or after the default place.)
    for (int run = 2; run < places.size(); ++run)
        EXPECT_EQ(places[run].topLeft(), places[1].topLeft()) << "restart " << run;
    EXPECT_LE((places[1].topLeft() - places[0].topLeft()).manhattanLength(), 40);
}

TEST_F(XDisplay, TheWindowSizeCommandsLeaveTheMenuFillingTheWorkArea)
{
    startProgram();
    for (const int code : {604, 603}) {
        SCOPED_TRACE(code);
        MsgScript script;
        fmMain->procMenuCommand(code);
        settle();
        QWidget* menu = fmMain->childForm(QString::fromLatin1(kMenuFormName));
        ASSERT_NE(menu, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(menu->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->geometry(), area()->viewport()->rect());
        EXPECT_EQ(menu->size(), area()->viewport()->size());
    }
}

TEST_F(XDisplay, ThePrintDialogsOpenAtTheirDesignedSize)
{
    startProgram();
    using Make = std::function<std::unique_ptr<TmdlDefaultPrintForm1>(QWidget*)>;
    const Make makes[] = {
        [](QWidget* p) { return std::make_unique<TmdlDefaultPrintForm1>(p); },
        [](QWidget* p) { return std::make_unique<TmdlPrint>(p); },
        [](QWidget* p) { return std::make_unique<TmdlPrintSyain>(p); },
        [](QWidget* p) { return std::make_unique<TmdlPrintForm1>(p); },
        [](QWidget* p) { return std::make_unique<TmdlPrintTown>(p); },
    };
    for (const Make& make : makes) {
        auto dialog = make(fmMain);
        const QSize designed = dialog->size();
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        settle();
        EXPECT_EQ(dialog->size(), designed);
        EXPECT_EQ(dialog->pnlFunction->geometry().bottom(), dialog->height() - 1) << "the buttons stand at the foot";
        EXPECT_TRUE(dialog->btnOk->isVisible());
        dialog->close();
        settle(100);
    }
}

TEST_F(XDisplay, ThePrinterDialogOpensAtItsDesignedHeight)
{
    startProgram();
    bool seen = false;
    whenModal<TmdlDefaultPrintForm1>([&](TmdlDefaultPrintForm1* d) {
        settle();
        seen = true;
        // The printer choice over the button row, nothing else.
        EXPECT_EQ(d->height(), 69 + TmdlDefaultForm::kFunctionHeight);
        EXPECT_EQ(d->pnlClient->geometry(), QRect(0, 0, d->width(), 69));
        EXPECT_EQ(d->pnlFunction->geometry().top(), 69);
        EXPECT_TRUE(d->gboxPrint->isVisible());
        EXPECT_FALSE(d->visibleRegion().isEmpty());
        d->reject();
    });
    fmMain->procPrinterSet();
    EXPECT_TRUE(seen);
}

// The data-initialisation wizard as the desktop shows it: every text whole
// on the screen, Enter on to the next page, the focus of its radio groups
// and era box seen in the screen's own pixels.
TEST_F(XDisplay, TheDataWizardShowsItsTextsAndItsFocus)
{
    TfmWizard w(inst.drive.product() + QStringLiteral("/DB/DAT009"));
    w.HideHonsiten();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    settle();
    EXPECT_GE(w.width(), 630);
    EXPECT_GE(w.height(), 403);
    const auto expectTextsShown = [&](const char* page) {
        for (QLabel* l : w.findChildren<QLabel*>()) {
            if (!l->isVisible())
                continue;
            EXPECT_EQ(l->visibleRegion(), QRegion(l->rect())) << page << ": " << l->text().toStdString();
            if (!l->wordWrap())
                EXPECT_GE(l->width(), l->sizeHint().width()) << page << ": " << l->text().toStdString();
        }
    };
    // Pixels of the highlight colour in w's part of the screen.
    const auto highlightOnScreen = [&](QWidget* control) {
        settle(100);
        const QRect r(control->mapTo(&w, QPoint(0, 0)), control->size());
        const QImage shot = w.screen()->grabWindow(w.winId(), r.x(), r.y(), r.width(), r.height()).toImage();
        const QColor highlight = control->palette().color(QPalette::Highlight);
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += shot.pixelColor(x, y) == highlight;
        return n;
    };
    const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };

    expectTextsShown("page 1");
    enter();
    ASSERT_EQ(w.CurrentPage(), TfmWizard::PageSettings);
    expectTextsShown("page 2");
    w.kdedtJimusyoNM->setText(QStringLiteral("株式会社ホルドラ"));
    // A radio group is reached at its chosen button.
    const auto chosen = [](TKeyRadioGroup* g) -> QWidget* { return g->Buttons()[size_t(std::max(0, g->ItemIndex()))]; };
    for (QWidget* control : {chosen(w.krgrpYear), static_cast<QWidget*>(w.kdlcbDonyu), chosen(w.krgrpSyahoKaisiMM)}) {
        while (QApplication::focusWidget() != control && w.CurrentPage() == TfmWizard::PageSettings)
            enter();
        ASSERT_EQ(QApplication::focusWidget(), control);
        const int focused = highlightOnScreen(control);
        control == w.kdlcbDonyu ? w.kmedtDonyu->setFocus() : w.kdedtJimusyoNM->setFocus();
        const int left = highlightOnScreen(control);
        EXPECT_GE(focused - left, 60) << control->objectName().toStdString();
        control->setFocus();
    }
    // The last field goes on to the confirmation.
    enter();
    ASSERT_EQ(w.CurrentPage(), TfmWizard::PageConfirm);
    expectTextsShown("page 3");
    w.reject();
}

// A work window inside the main window takes its function keys and Esc as a
// window of its own does, Esc from its function keys' buttons too.
TEST_F(XDisplay, FunctionKeysAndEscActInAWorkAreaWindow)
{
    startProgram();
    MsgScript script{MsgScript::Cancel};
    fmMain->procMenuCommand(401);
    settle(400);
    auto* form = qobject_cast<TfmDefaultForm*>(fmMain->childForm(QStringLiteral("fmSimeSikyu")));
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->EditPanel, nullptr);
    QWidget* field = nullptr;
    for (QWidget* w : form->EditPanel->findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !field)
            field = w;
    ASSERT_NE(field, nullptr);
    field->setFocus();
    settle(100);
    ASSERT_TRUE(form->EditPanel->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle(100);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("編集前のデータに戻してもよろしいですか？"));
    // From a function key's button as well.
    script.cancel();
    form->btnF3->setFocus();
    settle(100);
    ASSERT_EQ(QApplication::focusWidget(), form->btnF3);
    QTest::keyClick(form->btnF3, Qt::Key_Escape);
    settle(100);
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown().at(1).text, QStringLiteral("編集前のデータに戻してもよろしいですか？"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    settle(300);
    EXPECT_EQ(fmMain->childForm(QStringLiteral("fmSimeSikyu")), nullptr);
    expectOnlyTheMenu();
}

// The employee window opens whole in the first-opened main window, with its
// function keys in sight, and maximising and restoring it leaves every
// caption beside its field and the font as it was.
TEST_F(XDisplay, TheEmployeeWindowKeepsItsLayoutThroughMaximiseAndRestore)
{
    startProgram();
    MsgScript script;
    auto* form = openEmployeeWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->pnlFunction->visibleRegion().isEmpty()) << "the function keys are in sight";
    EXPECT_TRUE(form->btnF5->isVisible());
    const QFont font = form->font();
    const auto pairs = [&] {
        // Each caption and the field to its right on the same line.
        QList<QPair<QLabel*, QWidget*>> found;
        for (QLabel* l : form->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty() || l->parentWidget() == form)
                continue;
            for (QWidget* f : l->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (f != l && qobject_cast<TKeyEdit*>(f) && qAbs(f->y() - l->y()) <= 4 && f->x() > l->x())
                    found.append({l, f});
        }
        return found;
    };
    const auto before = pairs();
    ASSERT_GE(before.size(), 3);
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    // A work area smaller than the window: maximising shrinks it.
    fmMain->resize(820, 620);
    settle(300);
    for (int round = 0; round < 3; ++round) {
        frame->showMaximized();
        settle(300);
        frame->showNormal();
        settle(300);
    }
    for (const auto& [label, field] : before) {
        EXPECT_LE(qAbs(field->y() - label->y()), 4) << label->text().toStdString();
        EXPECT_LT(label->x(), field->x()) << label->text().toStdString();
    }
    EXPECT_EQ(QFontInfo(form->font()).pixelSize(), QFontInfo(font).pixelSize());
}

// Opening and closing the employee window again and again, each opening
// writing its history row through the counter of the settings library (a
// connection of its own to the company's file), never meets a database
// locked by the program itself, and no history row is lost.
TEST_F(XDisplay, TheEmployeeWindowOpensTenTimesWithEveryHistoryRow)
{
    {
        db::Table t(db::Database(company), QStringLiteral("mSyain.DB"));
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(1);
        t[QStringLiteral("SyainCD")].setAsString(QStringLiteral("      0001"));
        t[QStringLiteral("SyainNM")].setAsString(QStringLiteral("山田太郎"));
        t.post();
    }
    startProgram();
    MsgScript script;
    const auto rows = [&] {
        db::Query q(db::Database(company), QStringLiteral("SELECT count(*) FROM mOpHist WHERE JobNo = 70112 AND DataFlg = 0"));
        q.open();
        return q.field(0).asInteger();
    };
    const int before = rows();
    for (int i = 0; i < 10; ++i) {
        fmMain->procMenuCommand(402);
        settle(150);
        QWidget* form = fmMain->childForm(QStringLiteral("fmSyain"));
        ASSERT_NE(form, nullptr) << i;
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
        settle(150);
        ASSERT_EQ(fmMain->childForm(QStringLiteral("fmSyain")), nullptr) << i;
    }
    EXPECT_EQ(script.count(), 0) << script.shown().value(0).text.toStdString();
    EXPECT_EQ(rows() - before, 10);
}

// The salary entry list of a fresh installation, opened ten times from the
// menu: no box, one history row for each opening, and what is typed into
// its grid drawn in a colour its cells' background is not.
TEST_F(XDisplay, TheEntryListOpensTenTimesAndShowsWhatIsTyped)
{
    {
        db::Table t(db::Database(company), QStringLiteral("mSyain.DB"));
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(1);
        t[QStringLiteral("SyainCD")].setAsString(QStringLiteral("      0001"));
        t[QStringLiteral("SyainNM")].setAsString(QStringLiteral("山田太郎"));
        db::Query layout(db::Database(company),
                         QStringLiteral("SELECT SearchKey FROM tMeisaiDesign WHERE Sikyukbn = 0 ORDER BY SearchKey LIMIT 1"));
        layout.open();
        ASSERT_FALSE(layout.eof());
        t[QStringLiteral("KyuyoMeisai")].setAsInteger(layout.field(0).asInteger());
        t[QStringLiteral("Bumon")].setAsInteger(0);
        t[QStringLiteral("SyugyoKbn")].setAsInteger(0);
        t.post();
    }
    startProgram();
    MsgScript script;
    const auto rows = [&](const QString& text) {
        db::Query q(db::Database(company), QStringLiteral("SELECT count(*) FROM mOpHist WHERE JobNo = 201 AND \"Text\" = :T"));
        q.bind(QStringLiteral("T"), text);
        q.open();
        return q.field(0).asInteger();
    };
    const QString entry = QStringLiteral("勤怠データ入力");
    const QString setting = QStringLiteral("給与処理設定");
    const int entryRows = rows(entry);
    const int settingRows = rows(setting);
    QImage before, after;
    QColor background;
    for (int i = 0; i < 10; ++i) {
        bool shown = false;
        whenModal<processing::TmdlKyuyoDialog>([&](processing::TmdlKyuyoDialog* d) {
            settle(100);
            whenModal<processing::TfmKyuyoMeisaiIchiran>([&](processing::TfmKyuyoMeisaiIchiran* w) {
                shown = true;
                settle(100);
                if (i == 0) {
                    Grid* g = w->pgridIchiran;
                    const int row = w->firstEnabledRow(processing::TEntryListWindow::kFirstEmployeeColumn);
                    ASSERT_GE(row, 0);
                    g->setFocus();
                    g->setCurrentCell(row, processing::TEntryListWindow::kFirstEmployeeColumn);
                    settle(100);
                    const QRect cell = g->visualRect(g->model()->index(row, processing::TEntryListWindow::kFirstEmployeeColumn));
                    background = g->CellBackColor(row, processing::TEntryListWindow::kFirstEmployeeColumn);
                    before = g->viewport()->grab(cell).toImage();
                    // A value the cell's rule takes (a count of days): a
                    // refused one would bring its message instead.
                    for (const char c : {'1', '2'})
                        QTest::keyClick(QApplication::focusWidget(), c);
                    settle(100);
                    after = g->viewport()->grab(cell).toImage();
                }
                w->btnFinish->click();
            });
            if (i == 0) {  // the month is started once
                script.ok();
                d->bbtnKousin->click();
            } else {
                d->btnOk->click();
            }
        });
        fmMain->procMenuCommand(201);
        settle(100);
        ASSERT_TRUE(shown) << i << " " << script.shown().value(0).text.toStdString();
    }
    // One box: the question before the month starts.
    ASSERT_EQ(script.count(), 1) << script.shown().value(1).text.toStdString();
    EXPECT_EQ(script.shown()[0].kind, int(MsgKind::Confirmation));
    // Each opening: the entry's start and end rows and the setting's row.
    EXPECT_EQ(rows(entry) - entryRows, 20);
    EXPECT_EQ(rows(setting) - settingRows, 10);

    // The typed digits are drawn in pixels far from the cell's background.
    ASSERT_FALSE(after.isNull());
    EXPECT_NE(before, after);
    const auto far = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 200;
    };
    int textPixels = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (far(after.pixelColor(x, y), background.isValid() ? background : after.pixelColor(0, 0)))
                ++textPixels;
    EXPECT_GE(textPixels, 10) << "text " << textPixels << " of " << after.width() * after.height();
}

// Typed through the X server at 20 ms a key, as a quick typist types: every
// character lands in its field (the reading in the letters a kana field
// keeps besides half-width kana), Enter goes on from the kana edit, and
// Alt+A presses the window's 追加 rather than the main window's menu of
// that letter.
TEST_F(XDisplay, QuickTypingArrivesWholeInTheRightFields)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    startProgram();
    MsgScript script;
    auto* form = openEmployeeWindow();
    ASSERT_NE(form, nullptr);
    form->kedtSyainCD->setFocus();
    settle(200);
    const auto typeOut = [](const QString& keys) {
        QProcess typist;
        typist.start(QStringLiteral("sh"), {QStringLiteral("-c"), keys});
        QElapsedTimer t;
        t.start();
        while (typist.state() != QProcess::NotRunning && t.elapsed() < 20000)
            settle(20);
        settle(500);
    };
    const auto fields = [&] {
        return QStringList{form->kedtSyainCD->text(), form->kdedtSyainNM->text(), form->xKanaSyainKN->text()};
    };
    typeOut(QStringLiteral("xdotool type --delay 20 1001; xdotool key Return; xdotool type --delay 20 YamadaTaro;"
                           "xdotool key Return; xdotool type --delay 20 YAMADA; xdotool key Return"));
    EXPECT_EQ(fields(), (QStringList{QStringLiteral("1001"), QStringLiteral("YamadaTaro"), QStringLiteral("YAMADA")}));
    EXPECT_FALSE(form->xKanaSyainKN->hasFocus()) << "Enter goes on from the kana edit";

    typeOut(QStringLiteral("xdotool key alt+a; xdotool type --delay 20 1002; xdotool key Return;"
                           "xdotool type --delay 20 SuzukiJiro; xdotool key Return; xdotool type --delay 20 SUZUKI"));
    EXPECT_EQ(fields(), (QStringList{QStringLiteral("1002"), QStringLiteral("SuzukiJiro"), QStringLiteral("SUZUKI")}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(fmMain->childForm(QStringLiteral("fmKyuyoMeisaiIchiran")), nullptr);
    db::Query saved(db::Database(QStringLiteral("Kelton")), QStringLiteral("SELECT SyainNM FROM mSyain WHERE trim(SyainCD) = '1001'"));
    saved.open();
    ASSERT_FALSE(saved.eof());
    EXPECT_EQ(saved.field(0).asString(), QStringLiteral("YamadaTaro"));
    EXPECT_EQ(script.count(), 0) << script.shown().value(0).text.toStdString();
}


namespace {

// One employee with the first salary and bonus payslip layouts, adjusted
// on his own at the year end (so that every print of the menus has whom to
// offer).
void addEmployee(const QString& company, int key, const QString& name)
{
    const auto layout = [&](int kind) {
        db::Query q(db::Database(company),
                    QStringLiteral("SELECT SearchKey FROM tMeisaiDesign WHERE Sikyukbn = :K ORDER BY SearchKey LIMIT 1"));
        q.bind(QStringLiteral("K"), kind);
        q.open();
        return q.eof() ? 0 : q.field(0).asInteger();
    };
    db::Table t(db::Database(company), QStringLiteral("mSyain.DB"));
    t.append();
    t[QStringLiteral("SearchKey")].setAsInteger(key);
    t[QStringLiteral("SyainCD")].setAsString(QStringLiteral("%1").arg(key, 10));
    t[QStringLiteral("SyainNM")].setAsString(name);
    t[QStringLiteral("KyuyoMeisai")].setAsInteger(layout(0));
    t[QStringLiteral("SyoyoMeisai")].setAsInteger(layout(1));
    t[QStringLiteral("Bumon")].setAsInteger(0);
    t[QStringLiteral("SyugyoKbn")].setAsInteger(0);
    t[QStringLiteral("NenchoSyori")].setAsInteger(5);
    t[QStringLiteral("Todohuken")].setAsInteger(13);  // a prefecture with its premium rates
    t.post();
}

// One employee saved as the employee window saves him, with the rows of his
// that the print dialogs and the family window list him by; the program
// runs, and a message script of the caller answers what the save asks.
void saveEmployee(const QString& company)
{
    const QString caption = QStringLiteral("社員情報設定");
    ASSERT_TRUE(funcTableOpen(caption));
    const db::Database d(company);
    masters::TSyainEdit e = masters::funcSyainNew(d, KaisyaDef);
    e.row.set(QStringLiteral("SyainCD"), masters::funcSyainCodePad(QStringLiteral("1")));
    e.row.set(QStringLiteral("SyainNM"), QStringLiteral("山田太郎"));
    e.row.set(QStringLiteral("Bumon"), 0);
    masters::procRowDateSet(e.row, QStringLiteral("NyusyaDay"), encodeDate(2010, 4, 1));
    const masters::SyainSave saved = masters::funcUpdateRecord(d, e, masters::funcSyainPeriodRead(d), caption);
    funcTableClose(caption);
    ASSERT_EQ(saved, masters::SyainSave::Saved);
}

// The buttons of a print dialog's row that are shown and can be used.
QList<QPushButton*> outputButtons(TmdlDefaultPrintForm1* d)
{
    QList<QPushButton*> row;
    for (QPushButton* b : {d->btnPreview, d->btnTest, d->btnText, d->btnCopy, d->btnOk, d->btnEsc})
        if (b->isVisible() && b->isEnabled())
            row << b;
    return row;
}

// A print dialog as the desktop shows it: framed and whole on the screen,
// nothing cut or stacked wrong, each button of its row the one the pointer
// finds at its place, and Tab from the settings going on to the buttons in
// their order, left to right.
void expectUsablePrintDialog(TmdlDefaultPrintForm1* d, const std::string& what)
{
    d->activateWindow();
    QTest::qWaitForWindowActive(d, 3000);
    settle(200);
    expectPlacedOnScreen(d, false);
    EXPECT_EQ(faultText(d), "") << "in " << what;
    const QList<QPushButton*> row = outputButtons(d);
    // (OK may wait for a choice the dialog asks for first.)
    ASSERT_TRUE(row.contains(d->btnEsc)) << what;
    for (QPushButton* b : row)
        EXPECT_EQ(nameAt(b->mapToGlobal(b->rect().center())), nameOf(b).toStdString()) << what;
    // From the control just before the row, Tab by Tab through the row.
    QWidget* before = row.first()->previousInFocusChain();
    while (before != row.first() && !(before->isVisible() && before->isEnabled() && (before->focusPolicy() & Qt::TabFocus)
                                      && !row.contains(before) && !before->focusProxy()))
        before = before->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    settle(50);
    for (QPushButton* b : row) {
        xdotool(QStringLiteral("key Tab"));
        EXPECT_EQ(QApplication::focusWidget(), b) << what << " Tab to " << b->text().toStdString() << ", at "
                                                  << (QApplication::focusWidget() ? nameOf(QApplication::focusWidget()).toStdString() : "none");
    }
}

}  // namespace

// Every print dialog the print menus open, on the desktop: each one whole
// and usable by mouse and keyboard, closed in turn by a click on
// "キャンセル", by Return on it and by Esc; the pay and deduction list is
// confirmed by a click on OK.
TEST_F(XDisplay, EveryPrintDialogOfTheMenusIsWholeAndTakesClicksReturnAndEsc)
{
    if (!haveTypist())
        GTEST_SKIP() << "xdotool is not installed";
    addEmployee(company, 1, QStringLiteral("山田太郎"));
    startProgram();
    PrnMenuFlag.fill(1);
    PrnGroupFlag.fill(1);
    OpMNAdmin = true;
    QStringList seen, others;
    QString entry;
    int closing = 0;
    bool busy = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (busy || !w || !w->isVisible())
            return;
        busy = true;
        auto* d = qobject_cast<TmdlDefaultPrintForm1*>(w);
        if (!d) {
            others << entry + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
            test::closeUnexpected(w);
            busy = false;
            return;
        }
        const std::string what = (entry + QLatin1Char(' ') + d->objectName()).toStdString();
        seen << entry;
        int result = -1;
        QObject::connect(d, &QDialog::finished, d, [&result](int r) { result = r; });
        expectUsablePrintDialog(d, what);
        int wanted = mrCancel;
        if (entry == QLatin1String("KyuyoPrint2")) {
            clickOnScreen(d->btnOk);
            wanted = mrOk;
        } else if (closing % 3 == 0) {
            clickOnScreen(d->btnEsc);
        } else if (closing % 3 == 1) {
            xdotool(QStringLiteral("key Return"));  // on キャンセル, the last of the row
        } else {
            d->kcmbPrint->setFocus();
            xdotool(QStringLiteral("key Escape"));
        }
        ++closing;
        settle(100);
        EXPECT_EQ(result, wanted) << what << " closing " << closing;
        if (result == -1)
            test::closeUnexpected(d);
        busy = false;
    });
    watcher.start(50);
    for (const PrintSubMenu& m : printSubMenus())
        for (const PrintEntry& e : m.entries) {
            entry = e.entry;
            MsgScript script;
            for (int i = 0; i < 20; ++i)
                script.cancel();
            KaisyaDef.KyuyoSyoriMM = 4;
            KaisyaDef.SyoyoSyoriKai = 1;
            fmMain->runPrintEntry(e.entry);
            settle(50);
            fmMain->procFormClose(QString());
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != fmMain && w->isVisible() && !w->inherits("QMenu"))
                    w->close();
        }
    watcher.stop();
    EXPECT_GE(seen.size(), 30) << others.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("KyuyoPrint2")));
}

// The masters and the year-end entry whose groups stood over one another or
// were cut: every page whole as it opens in the work area.
TEST_F(XDisplay, TheMastersAndTheYearEndEntryAreWholeOnEveryPage)
{
    addEmployee(company, 1, QStringLiteral("山田太郎"));
    startProgram();
    MsgScript script;
    for (int i = 0; i < 5; ++i)
        script.ok();
    const struct {
        const char* master;  // or empty: the menu command
        int command;
        const char* form;
    } windows[] = {{"Master1", 0, "fmKaisya"},
                   {"Master12", 0, "fmSyain"},
                   {"Master13", 0, "fmFuyou"},
                   {"", 203, "fmNenchoHoken"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.form);
        if (*w.master)
            fmMain->runMaster(QString::fromLatin1(w.master));
        else
            fmMain->procMenuCommand(w.command);
        settle(500);
        QWidget* form = fmMain->childForm(QString::fromLatin1(w.form));
        ASSERT_NE(form, nullptr);
        expectShownWhole(form, QSize(100, 100));
        expectWholeOnEveryPage(form);
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
        settle(150);
    }
}

// The windows shown on their own from the work area: the family of one
// employee (from the employee window) and the entry list come up framed,
// centred and whole on the screen, the second time too.
TEST_F(XDisplay, TheFamilyWindowAndTheEntryListComeUpCentredAndFramed)
{
    addEmployee(company, 1, QStringLiteral("山田太郎"));
    startProgram();
    MsgScript script;
    const auto expectCentred = [](QWidget* w) {
        expectPlacedOnScreen(w);
        // The manager may place the window a moment after framing it.
        const auto off = [w] { return w->frameGeometry().center() - w->screen()->availableGeometry().center(); };
        QElapsedTimer waited;
        waited.start();
        while (off().manhattanLength() > 60 && waited.elapsed() < 2000)
            settle(50);
        EXPECT_LE(off().manhattanLength(), 60) << nameOf(w).toStdString();
        EXPECT_EQ(faultText(w), "");
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto* syain = openEmployeeWindow(500);
        ASSERT_NE(syain, nullptr);
        bool seen = false;
        whenModal<yearend::TfmFuyou>([&](yearend::TfmFuyou* f) {
            settle(300);
            seen = true;
            expectCentred(f);
            f->close();
        });
        syain->bbtnFuyou->click();
        settle(200);
        EXPECT_TRUE(seen);
        qobject_cast<QMdiSubWindow*>(syain->parentWidget())->close();
        settle(200);

        seen = false;
        whenModal<processing::TmdlKyuyoDialog>([&](processing::TmdlKyuyoDialog* d) {
            settle(100);
            whenModal<processing::TfmKyuyoMeisaiIchiran>([&](processing::TfmKyuyoMeisaiIchiran* w) {
                settle(300);
                seen = true;
                expectCentred(w);
                w->btnFinish->click();
            });
            if (round == 0) {
                script.ok();
                d->bbtnKousin->click();
            } else {
                d->btnOk->click();
            }
        });
        fmMain->procMenuCommand(201);
        settle(200);
        EXPECT_TRUE(seen);
    }
}

// The declaration input, whose pages hold more than a screen does, opens
// on the desktop at its designed size, framed and whole on the screen, its
// function keys the buttons the pointer finds at their places.
TEST_F(XDisplay, TheDeclarationInputFitsTheScreenWithItsFunctionKeys)
{
    addEmployee(company, 1, QStringLiteral("山田太郎"));
    startProgram();
    MsgScript script;
    bool seen = false;
    whenModal<yearend::TmdlNSinkokuInput>([&](yearend::TmdlNSinkokuInput* d) {
        settle(300);
        seen = true;
        expectPlacedOnScreen(d);
        EXPECT_EQ(d->size(), QSize(1002, 650 + TmdlDefaultForm::kFunctionHeight));
        for (QPushButton* b : {d->btnF1, d->btnF5, d->btnEscape, d->btnOk})
            EXPECT_EQ(nameAt(b->mapToGlobal(b->rect().center())), nameOf(b).toStdString());
        test::closeUnexpected(d);
    });
    fmMain->procMenuCommand(207);
    settle(200);
    EXPECT_TRUE(seen);
}

// F6 let go in a field of the declaration input's page, through the server,
// reaches the dialog, which closes.
TEST_F(XDisplay, F6LetGoInAFieldOfTheDeclarationInputClosesIt)
{
    if (!haveTypist())
        GTEST_SKIP() << "xdotool is not installed";
    addEmployee(company, 1, QStringLiteral("山田太郎"));
    startProgram();
    MsgScript script;
    bool seen = false, closed = false;
    whenModal<yearend::TmdlNSinkokuInput>([&](yearend::TmdlNSinkokuInput* d) {
        settle(300);
        seen = true;
        QLineEdit* field = nullptr;
        for (QLineEdit* e : d->findChildren<QLineEdit*>())
            if (!field && e->isVisible() && e->isEnabled() && !e->isReadOnly() && !e->visibleRegion().isEmpty())
                field = e;
        ASSERT_NE(field, nullptr);
        clickOnScreen(field);
        ASSERT_EQ(QApplication::focusWidget(), field) << nameOf(QApplication::focusWidget()).toStdString();
        xdotool(QStringLiteral("key F6"));
        closed = !d->isVisible();
        if (!closed)
            test::closeUnexpected(d);
    });
    fmMain->procMenuCommand(207);
    settle(200);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(closed) << script.shown().value(0).text.toStdString();
}

// Esc closes the prefecture rates and the printer settings, Enter picks a
// row of the premium grade table: keys sent through the X server.
TEST_F(XDisplay, EscAndEnterReachTheMastersDialogs)
{
    if (!haveTypist())
        GTEST_SKIP() << "xdotool is not installed";
    addEmployee(company, 1, QStringLiteral("山田太郎"));
    startProgram();
    MsgScript script;
    const auto pressIn = [](QDialog* d, const QString& keys, int& result) {
        QObject::connect(d, &QDialog::finished, d, [&result](int r) { result = r; });
        d->activateWindow();
        QTest::qWaitForWindowActive(d, 3000);
        settle(200);
        xdotool(QStringLiteral("key ") + keys);
        if (d->isVisible())
            test::closeUnexpected(d);
    };
    int rates = -1, printer = -1, grades = -1;
    fmMain->runMaster(QStringLiteral("Master1"));
    settle(400);
    auto* kaisya = qobject_cast<masters::TfmKaisya*>(fmMain->childForm(QStringLiteral("fmKaisya")));
    ASSERT_NE(kaisya, nullptr);
    whenModal<masters::TmdlKenkoHoken>([&](masters::TmdlKenkoHoken* d) { pressIn(d, QStringLiteral("Escape"), rates); });
    kaisya->btnHokenClick();
    EXPECT_EQ(rates, mrCancel) << "都道府県別健康保険料率設定";
    qobject_cast<QMdiSubWindow*>(kaisya->parentWidget())->close();
    settle(200);

    whenModal<TmdlDefaultPrintForm1>([&](TmdlDefaultPrintForm1* d) { pressIn(d, QStringLiteral("Escape"), printer); });
    fmMain->procPrinterSet();
    EXPECT_EQ(printer, mrCancel) << "印刷設定";

    auto* syain = openEmployeeWindow(500);
    ASSERT_NE(syain, nullptr);
    whenModal<masters::TmdlRyogakuHyo>([&](masters::TmdlRyogakuHyo* d) {
        d->dbgrdRyogakuHyo->setFocus();
        pressIn(d, QStringLiteral("Down Return"), grades);
    });
    syain->btnHousyu->click();
    EXPECT_EQ(grades, mrOk) << "社会保険料額表 " << script.shown().value(0).text.toStdString();
}

// At start the administrator chooses a password and logs on: what is typed
// reaches the dialogs without a click into them first.
TEST_F(XDisplay, KeysTypedAtStartReachThePasswordAndLogonDialogs)
{
    if (!haveTypist())
        GTEST_SKIP() << "xdotool is not installed";
    storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), QString::fromLatin1(Installation::kFirstPassword));
    QStringList typed;
    whenModal<AdminPasswordDialog>([&](AdminPasswordDialog* d) {
        settle(500);
        xdotool(QStringLiteral("type --delay 20 Secret123"));
        typed << d->kedtPassword->text();
        d->kedtPasswordCheck->setText(QStringLiteral("Secret123"));
        d->btnOkClick();
    });
    ASSERT_EQ(inst.start(), StartState::Ready);
    EXPECT_EQ(typed, QStringList{QStringLiteral("Secret123")});
    procShutdown();
    settle(100);

    typed.clear();
    whenModal<TfmOperator>([&](TfmOperator* d) {
        settle(500);
        xdotool(QStringLiteral("type --delay 20 5903"));
        typed << d->kedtOpCode->text();
        d->kedtPassword->setText(QStringLiteral("Secret123"));
        d->btnOkClick();
    });
    ASSERT_EQ(inst.start(), StartState::Ready);
    EXPECT_EQ(typed, QStringList{QStringLiteral("5903")});
}

// In the employee window of the work area: a click into a field and quick
// typing keep the first key; Esc on an open drop-down list closes the list
// and asks nothing; in the commuting grid the first key starts the cell and
// Tab goes on to the next cell.
TEST_F(XDisplay, ClicksAndKeysInTheEmployeeWindowKeepTheFirstKey)
{
    if (!haveTypist())
        GTEST_SKIP() << "xdotool is not installed";
    addEmployee(company, 1, QStringLiteral("山田太郎"));
    startProgram();
    MsgScript script;
    auto* form = openEmployeeWindow();
    ASSERT_NE(form, nullptr);
    form->kdedtSyainNM->clear();
    form->kedtSyainCD->setFocus();
    settle(100);
    clickOnScreen(form->kdedtSyainNM);
    xdotool(QStringLiteral("type --delay 20 Yamada"));
    EXPECT_EQ(form->kdedtSyainNM->text(), QStringLiteral("Yamada"));

    QComboBox* list = nullptr;
    for (int page = 0; page < form->pgctlSyain->count() && !list; ++page) {
        form->pgctlSyain->setCurrentIndex(page);
        settle(100);
        for (QComboBox* c : form->EditPanel->findChildren<QComboBox*>())
            if (!list && c->isVisible() && c->isEnabled() && c->count() > 1)
                list = c;
    }
    ASSERT_NE(list, nullptr);
    clickOnScreen(list);
    if (!list->view()->isVisible())
        xdotool(QStringLiteral("key F4"));
    settle(200);
    EXPECT_TRUE(list->view()->isVisible()) << "the list is open";
    xdotool(QStringLiteral("key Escape"));
    settle(200);
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_EQ(script.count(), 0) << script.shown().value(0).text.toStdString();

    Grid* grid = form->pgridTukin;
    for (QTabWidget* book : form->findChildren<QTabWidget*>())
        for (int i = 0; i < book->count(); ++i)
            if (book->widget(i)->isAncestorOf(grid))
                book->setCurrentIndex(i);
    settle(200);
    ASSERT_TRUE(grid->isVisible());
    grid->setItems(1);  // a commuting row, as an employee's record brings it
    grid->setFocus();
    grid->SelectCell(0, 0);
    settle(100);
    xdotool(QStringLiteral("type --delay 20 Bus"));
    xdotool(QStringLiteral("key Tab"));
    EXPECT_EQ(grid->CellText(0, 0), QStringLiteral("Bus"));
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_GT(grid->Col(), 0) << "Tab goes on along the row";
    EXPECT_TRUE(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
}

// The pay and deduction list printed to the PDF printer from the salary
// print menu: the save dialog, framed on the desktop, offers the form and
// the month as the file's name in the documents folder, writes where the
// operator chose, and the next print offers the folder chosen.
TEST_F(XDisplay, ThePdfSaveDialogOffersTheFormAndMonthInTheFolderLastUsed)
{
    if (!haveTypist())
        GTEST_SKIP() << "xdotool is not installed";
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    startProgram();
    MsgScript script{MsgScript::Ok};
    ASSERT_NO_FATAL_FAILURE(saveEmployee(company)) << script.shown().value(0).text.toStdString();
    ASSERT_EQ(processing::funcKyuyoSyoriRun(QStringLiteral("給与処理設定")).result, processing::RunResult::Committed);
    fmMain->procCoInfoUpDate(fmMain->windowTitle());
    ASSERT_GT(KaisyaDef.KyuyoSyoriMM, 0);
    const QString name =
        QStringLiteral("給与支給控除一覧表_%1年%2月.pdf").arg(KaisyaDef.SyoriNen).arg(KaisyaDef.KyuyoSyoriMM);
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        documents = QDir::homePath();
    QTemporaryDir chosen;
    const QString target = chosen.filePath(QStringLiteral("november.pdf"));

    struct Offer {
        QString folder, name;
    };
    QList<Offer> offers;
    bool busy = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (busy || !w || !w->isVisible())
            return;
        busy = true;
        if (auto* d = qobject_cast<TmdlDefaultPrintForm1*>(w)) {
            settle(300);
            d->btnOk->click();
        } else if (auto* f = qobject_cast<QFileDialog*>(w)) {
            settle(300);
            expectPlacedOnScreen(f, false);
            auto* edit = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            offers << Offer{QDir(f->directory()).absolutePath(), edit ? edit->text() : QString()};
            if (offers.size() == 1) {
                // Typed over the offered name, as an operator types a path.
                f->activateWindow();
                QTest::qWaitForWindowActive(f, 3000);
                if (edit)
                    edit->setFocus();
                xdotool(QStringLiteral("key ctrl+a"));
                xdotool(QStringLiteral("type --delay 10 '%1'").arg(target));
                xdotool(QStringLiteral("key Return"));
            } else {
                f->reject();
            }
            settle(100);
            if (f->isVisible())
                test::closeUnexpected(f);
        } else {
            test::closeUnexpected(w);
        }
        busy = false;
    });
    watcher.start(50);
    fmMain->runPrintEntry(QStringLiteral("KyuyoPrint2"));
    settle(200);
    fmMain->runPrintEntry(QStringLiteral("KyuyoPrint2"));
    settle(200);
    watcher.stop();

    ASSERT_EQ(offers.size(), 2) << script.shown().value(0).text.toStdString();
    EXPECT_EQ(offers[0].folder, QDir(documents).absolutePath());
    EXPECT_EQ(offers[0].name, name);
    EXPECT_TRUE(QFileInfo(target).size() > 0) << "the PDF is where the operator chose";
    EXPECT_EQ(offers[1].folder, QDir(chosen.path()).absolutePath());
    EXPECT_EQ(offers[1].name, name);
}

// Tab and Shift+Tab in every entry grid of the masters, the cell being
// typed in or not: Tab walks the cells one can type or tick in along the
// rows and leaves the grid past the last one, whatever the characters a
// column takes.
TEST_F(XDisplay, TabWalksTheCellsOfEveryEntryGridOfTheMastersAndLeavesIt)
{
    startProgram();
    MsgScript script{MsgScript::Ok};
    ASSERT_NO_FATAL_FAILURE(saveEmployee(company));
    const struct {
        const char* master;
        const char* form;
        const char* grid;
        const char* addRow;  // the button that gives an empty grid a row
    } grids[] = {
        {"Master1", "fmKaisya", "pgridKyoukai", ""},     {"Master1", "fmKaisya", "pgridKoyou", ""},
        {"Master1", "fmKaisya", "pgridFurikomi", "btnLineAdd"},
        {"Master2", "fmSimeSikyu", "pgridKyuyo", ""},    {"Master2", "fmSimeSikyu", "pgridSyoyo", "bbtnLineAdd"},
        {"Master6", "fmKeisanTanka", "pgridKeisanTankaObj", ""},
        {"Master11", "fmKoteiTanka", "pgridTanka", "bbtnLineAdd"},
        {"Master12", "fmSyain", "pgridTukin", "bbtn5"},  {"Master12", "fmSyain", "pgridKSTanka", ""},
        {"Master12", "fmSyain", "pgridFurikomiK", "bbtn3"},
        {"Master13", "fmFuyou", "pgridFuyou", "bbtnAdd"},
        {"Master14", "fmYukyu", "pgridYukyu", ""},
        {"Master21", "fmKyuujitu", "pgridUser", "bbtnRowAdd"},
        {"Master22", "fmJiyuu", "pgridUser", "bbtnRowAdd"},
    };
    int walked = 0;
    for (const auto& t : grids) {
        const std::string what = std::string(t.form) + " " + t.grid;
        SCOPED_TRACE(what);
        fmMain->runMaster(QString::fromLatin1(t.master));
        settle(300);
        QWidget* form = fmMain->childForm(QString::fromLatin1(t.form));
        if (!form && QString::fromLatin1(t.master) >= QLatin1String("Master21"))
            continue;  // the attendance module is not installed
        ASSERT_NE(form, nullptr);
        auto* grid = form->findChild<Grid*>(QString::fromLatin1(t.grid));
        ASSERT_NE(grid, nullptr);
        // The page that holds the grid.
        for (QWidget* w = grid; w && w != form; w = w->parentWidget())
            if (auto* book = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                book->setCurrentWidget(w);
        settle(100);
        if (grid->Items() == 0 && *t.addRow) {
            auto* add = form->findChild<QPushButton*>(QString::fromLatin1(t.addRow));
            ASSERT_NE(add, nullptr);
            add->click();
            settle(100);
        }
        ASSERT_TRUE(grid->isVisible() && grid->isEnabled() && !grid->ReadOnly());
        ASSERT_GT(grid->Items(), 0);
        QList<QPoint> cells;  // (column, row) of each cell Tab stops on
        for (int r = 0; r < grid->Items(); ++r)
            for (int c = 0; c < grid->Cols(); ++c)
                if (!grid->isRowHidden(r) && !grid->isColumnHidden(c) && grid->columnWidth(c) > 0 && grid->ColEnabled(c)
                    && grid->RowEnabled(r) && grid->CellEnabled(r, c))
                    cells << QPoint(c, r);
        ASSERT_FALSE(cells.isEmpty());
        grid->setFocus(Qt::OtherFocusReason);
        grid->SelectCell(cells[0].y(), cells[0].x());
        settle(50);
        const auto inGrid = [grid] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == grid || grid->isAncestorOf(f));
        };
        for (qsizetype i = 0; i < cells.size(); ++i) {
            ASSERT_TRUE(inGrid()) << "left at step " << i;
            EXPECT_EQ(QPoint(grid->Col(), grid->Row()), cells[i]) << "step " << i;
            // Every other cell is being typed in when Tab comes.
            if (i % 2 == 1)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle(20);
        }
        EXPECT_FALSE(inGrid()) << "Tab past the last cell stays in the grid";
        // Back into the last cell, and on to the one before it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        settle(20);
        if (inGrid() && cells.size() > 1) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            settle(20);
            EXPECT_EQ(QPoint(grid->Col(), grid->Row()), cells[cells.size() - 2]);
        }
        ++walked;
        if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
            frame->close();
        else
            form->close();
        settle(150);
    }
    EXPECT_GE(walked, 12);
}

// The bank window from the payroll reference menu, left in the first
// company further out or larger than the work area: opened again in a
// second company it comes up within the work area, its function keys in
// sight and under the pointer.
TEST_F(XDisplay, AWindowLeftOutOfTheWorkAreaOpensWithinItInASecondCompany)
{
    startProgram();
    MsgScript script;
    const auto openBank = [&]() -> QWidget* {
        fmMain->menuItem(QStringLiteral("Master1Click"))->trigger();
        settle(200);
        auto* menu = qobject_cast<TfmSubMenu*>(fmMain->childForm(QStringLiteral("fmMMaster1")));
        if (!menu)
            return nullptr;
        QTest::mouseClick(menu->Button[3], Qt::LeftButton);
        settle(300);
        return fmMain->childForm(QStringLiteral("fmKinyuu"));
    };
    const QRect room = area()->viewport()->rect();
    const struct {
        const char* what;
        QRect left;  // where the frame was left in the first company
    } cases[] = {
        {"moved to the bottom right", QRect(room.width() - 240, room.height() - 160, 788, 525)},
        {"larger than the work area", QRect(30, 20, room.width() + 200, room.height() + 120)},
    };
    int slot = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* form = openBank();
        ASSERT_NE(form, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(room.contains(frame->geometry()));
        frame->setGeometry(c.left);
        settle(150);
        frame->close();
        settle(150);
        ASSERT_EQ(fmMain->childForm(QStringLiteral("fmKinyuu")), nullptr);
        fmMain->procFormClose(QString());

        inst.makeCompany(++slot, QStringLiteral("第%1商事").arg(slot));
        fmMain->M_F_SClick();
        settle(400);
        ASSERT_TRUE(recordText(SysDef.DataPas).endsWith(QStringLiteral("DAT00%1").arg(slot), Qt::CaseInsensitive))
            << recordText(SysDef.DataPas).toStdString();

        form = openBank();
        ASSERT_NE(form, nullptr);
        frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(room.contains(frame->geometry()))
            << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height() << " in "
            << room.width() << "x" << room.height();
        auto* form5 = qobject_cast<TfmDefaultForm*>(form);
        ASSERT_NE(form5, nullptr);
        for (QPushButton* key : {form5->btnESC, form5->btnF1, form5->btnF5}) {
            const QRect at(key->mapTo(area()->viewport(), QPoint()), key->size());
            EXPECT_TRUE(room.contains(at)) << key->objectName().toStdString();
            EXPECT_EQ(nameAt(key->mapToGlobal(key->rect().center())), nameOf(key).toStdString());
        }
        frame->close();
        settle(150);
        fmMain->procFormClose(QString());
    }
    EXPECT_EQ(script.count(), 0) << script.shown().value(0).text.toStdString();
}

// The data selection itself (not the stand-in of the other tests), with two
// companies: the second chosen, and the selection opened again shows it
// with the first company's row above it, in sight at the list's top.
TEST_F(XDisplay, TheDataSelectionOpenedAgainShowsTheFirstCompanyAboveTheSecond)
{
    startProgram();
    inst.makeCompany(2, QStringLiteral("第二商事"));
    const QString libs = qEnvironmentVariable("WAGEDESK_LIBDIR");
    QFile::remove(libs + QStringLiteral("/dbpicker.so"));
    ASSERT_TRUE(QFile::link(test::binFolder() + QStringLiteral("/dbpicker.so"), libs + QStringLiteral("/dbpicker.so")));
    MsgScript script{MsgScript::Ok};
    for (const int round : {1, 2}) {
        SCOPED_TRACE(round);
        bool seen = false;
        test::whenModalNamed(QStringLiteral("fmCompany"), [&](QWidget* w) {
            seen = true;
            settle(400);
            auto* list = w->findChild<QTableWidget*>(QStringLiteral("grdList"));
            ASSERT_NE(list, nullptr);
            if (round == 1) {
                ASSERT_EQ(list->currentRow(), 0);
                QTest::keyClick(list, Qt::Key_Down);
            } else {
                EXPECT_EQ(list->currentRow(), 1) << "the second company, chosen last time";
                EXPECT_EQ(list->rowAt(0), 0) << "the list starts at its top";
                const QRect first = list->visualRect(list->model()->index(0, 2));
                EXPECT_TRUE(list->viewport()->rect().contains(first)) << "the first company's row is in sight";
                EXPECT_EQ(list->item(0, 5) ? list->item(0, 5)->text() : QString(),
                          QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
            }
            QTest::keyClick(list, Qt::Key_Return);
        });
        fmMain->M_F_SClick();
        settle(400);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(recordText(SysDef.DataPas).endsWith(QStringLiteral("DAT002"), Qt::CaseInsensitive))
            << recordText(SysDef.DataPas).toStdString();
    }
}

namespace {

// Kanji as the input method gives them, committed to what has the focus
// (through the X server a typist's tool sends kanji unreliably).
void commitText(const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &commit);
    settle(100);
}

// The page control's page that holds w shown.
void showPageOf(QWidget* form, QWidget* w)
{
    for (QTabWidget* book : form->findChildren<QTabWidget*>())
        for (int i = 0; i < book->count(); ++i)
            if (book->widget(i)->isAncestorOf(w))
                book->setCurrentIndex(i);
    settle(150);
}

// A master opened from the main window with the page of one of its grids
// shown and, when the grid is empty, a row added by its button.
void openGridOfMaster(const char* master, const char* formName, const char* gridName, const char* addRow,
                      QWidget*& form, Grid*& grid)
{
    fmMain->runMaster(QString::fromLatin1(master));
    settle(300);
    form = fmMain->childForm(QString::fromLatin1(formName));
    ASSERT_NE(form, nullptr);
    grid = form->findChild<Grid*>(QString::fromLatin1(gridName));
    ASSERT_NE(grid, nullptr);
    showPageOf(form, grid);
    if (grid->Items() == 0)
        form->findChild<QPushButton*>(QString::fromLatin1(addRow))->click();
    settle(100);
    ASSERT_GT(grid->Items(), 0);
}

}  // namespace

// What the operator typed through the X server as a quick typist types:
// a bonus round of the closing and pay dates cell by cell with Tab and the
// name in kanji; a list cell of the company's bank accounts opened by F4
// and Alt+Down and picked by typing; from the sex on, the birth date's era
// by its letter and the date.
TEST_F(XDisplay, TheOperatorsKeysReachTheGridsAndTheEraDates)
{
    if (!haveTypist())
        GTEST_SKIP() << "xdotool is not installed";
    {
        // Dates in the era form, as the company chose.
        db::Table t(db::Database(company), QStringLiteral("mKaisya.DB"));
        t.first();
        t.edit();
        t.field(QStringLiteral("GengoKubun")).setAsInteger(0);
        t.post();
    }
    startProgram();
    MsgScript script{MsgScript::Ok};

    QWidget* calendar = nullptr;
    Grid* bonus = nullptr;
    ASSERT_NO_FATAL_FAILURE(openGridOfMaster("Master2", "fmSimeSikyu", "pgridSyoyo", "bbtnLineAdd", calendar, bonus));
    const int row = bonus->Items() - 1;
    bonus->setFocus();
    bonus->SelectCell(row, 2);
    settle(100);
    xdotool(QStringLiteral("type --delay 20 12"));
    xdotool(QStringLiteral("key Tab"));
    xdotool(QStringLiteral("type --delay 20 10"));
    xdotool(QStringLiteral("key Tab"));
    commitText(QStringLiteral("冬季賞与"));
    xdotool(QStringLiteral("key Return"));
    EXPECT_EQ((QStringList{bonus->CellText(row, 2), bonus->CellText(row, 3), bonus->CellText(row, 4)}),
              (QStringList{QStringLiteral("12"), QStringLiteral("10"), QStringLiteral("冬季賞与")}));
    EXPECT_FALSE(bonus->hasFocus()) << "Enter on the last cell goes on";
    qobject_cast<QMdiSubWindow*>(calendar->parentWidget())->close();
    settle(200);

    QWidget* kaisya = nullptr;
    Grid* accounts = nullptr;
    ASSERT_NO_FATAL_FAILURE(openGridOfMaster("Master1", "fmKaisya", "pgridFurikomi", "btnLineAdd", kaisya, accounts));
    constexpr int kYokin = 5;  // 預金種別: 普通預金, 当座預金
    for (const char* open : {"F4", "alt+Down"}) {
        SCOPED_TRACE(open);
        accounts->setFocus();
        accounts->SelectCell(0, kYokin);
        settle(100);
        xdotool(QStringLiteral("key ") + QString::fromLatin1(open));
        auto* box = accounts->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr) << "the cell's list";
        EXPECT_TRUE(box->view()->isVisible()) << "open";
        xdotool(QStringLiteral("key Escape Escape"));
        EXPECT_FALSE(accounts->isEditing());
    }
    accounts->setCellIndex(0, kYokin, 0);
    accounts->SelectCell(0, kYokin);
    accounts->setFocus();
    settle(50);
    commitText(QStringLiteral("当"));
    EXPECT_EQ(accounts->CellIndex(0, kYokin), 1);
    qobject_cast<QMdiSubWindow*>(kaisya->parentWidget())->close();
    settle(200);

    auto* syain = openEmployeeWindow();
    ASSERT_NE(syain, nullptr);
    auto* era = syain->findChild<TKeyDBLookupComboBox*>(QStringLiteral("kdlcbBirth"));
    auto* date = syain->findChild<TKeyMaskEdit*>(QStringLiteral("kmedtBirth"));
    ASSERT_TRUE(era && date);
    showPageOf(syain, era);
    // A new employee: his code, then on to the birth date.
    syain->kedtSyainCD->setFocus();
    settle(100);
    xdotool(QStringLiteral("type --delay 20 1001"));
    xdotool(QStringLiteral("key Return"));
    showPageOf(syain, era);
    // From the sex, one stop whichever button is chosen, Tab reaches the
    // blank era and leaves it blank.
    syain->krgrpSex->Buttons()[size_t(std::max(0, syain->krgrpSex->ItemIndex()))]->setFocus();
    settle(100);
    xdotool(QStringLiteral("key Tab"));
    ASSERT_TRUE(era->hasFocus()) << nameOf(QApplication::focusWidget()).toStdString();
    EXPECT_EQ(era->currentText(), QString());
    xdotool(QStringLiteral("type --delay 20 S"));
    xdotool(QStringLiteral("key Tab"));
    xdotool(QStringLiteral("type --delay 20 560510"));
    xdotool(QStringLiteral("key Return"));
    EXPECT_EQ(era->currentText(), QStringLiteral("昭和"));
    EXPECT_EQ(date->text(), QStringLiteral("56/05/10"));
    for (const MsgScript::Shown& m : script.shown())
        EXPECT_NE(m.text, QStringLiteral("入力した日付は有効ではありません。"));
}

// In the employee window of the work area, keys and clicks through the
// server: Tab from the window's last control goes round to its first, and
// Shift+Tab back, in one move each, never through the frame or the main
// window; a cell being typed in its grid is in the cell, the edit over and
// the grid's exit told, as the control a click takes the focus to is entered.
TEST_F(XDisplay, AWorkAreaWindowKeepsItsTabRoundAndItsGridCellLeftByAClick)
{
    if (!haveTypist())
        GTEST_SKIP() << "xdotool is not installed";
    addEmployee(company, 1, QStringLiteral("山田太郎"));
    startProgram();
    MsgScript script;
    auto* form = openEmployeeWindow();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->isWindow()) << "in the work area";
    QList<std::pair<QWidget*, QWidget*>> moves;
    const QMetaObject::Connection watch = QObject::connect(
        qApp, &QApplication::focusChanged, [&moves](QWidget* old, QWidget* now) { moves.append(std::pair{old, now}); });
    // The window's own controls in the order Tab takes them.
    QList<QWidget*> round;
    for (QWidget* w = form->nextInFocusChain(); w != form && form->isAncestorOf(w); w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isVisibleTo(form) && w->isEnabled())
            round << w;
    ASSERT_GE(round.size(), 2);
    round.last()->setFocus();
    settle(100);
    moves.clear();
    xdotool(QStringLiteral("key Tab"));
    EXPECT_EQ(QApplication::focusWidget(), round.first()) << nameOf(QApplication::focusWidget()).toStdString();
    EXPECT_EQ(moves, (QList<std::pair<QWidget*, QWidget*>>{{round.last(), round.first()}}));
    moves.clear();
    xdotool(QStringLiteral("key shift+Tab"));
    EXPECT_EQ(QApplication::focusWidget(), round.last()) << nameOf(QApplication::focusWidget()).toStdString();
    EXPECT_EQ(moves, (QList<std::pair<QWidget*, QWidget*>>{{round.first(), round.last()}}));
    QObject::disconnect(watch);

    Grid* grid = form->pgridTukin;
    for (QTabWidget* book : form->findChildren<QTabWidget*>())
        for (int i = 0; i < book->count(); ++i)
            if (book->widget(i)->isAncestorOf(grid))
                book->setCurrentIndex(i);
    settle(200);
    ASSERT_TRUE(grid->isVisible());
    // The other control of the grid's page a click can take the focus to
    // without acting: the list beside it.
    QComboBox* field = nullptr;
    for (QComboBox* c : form->EditPanel->findChildren<QComboBox*>())
        if (!field && c->isVisible() && c->isEnabled() && !c->visibleRegion().isEmpty())
            field = c;
    ASSERT_NE(field, nullptr);
    grid->setItems(1);
    grid->setFocus();
    grid->SelectCell(0, 0);
    settle(100);
    xdotool(QStringLiteral("type --delay 20 Bus"));
    ASSERT_TRUE(grid->isEditing());
    // As the window's handlers of the move see it, the first of them as
    // early as the new control's entry: the cell, the edit, the grid's exit.
    struct Seen {
        QString text;
        bool editing = true;
        int exits = 0;
    };
    std::optional<Seen> atMove;
    int exits = 0;
    const QMetaObject::Connection exit = QObject::connect(grid, &Grid::Exit, [&exits] { ++exits; });
    struct Entry : QObject {
        std::function<void(QObject*)> seen;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::FocusIn)
                seen(o);
            return false;
        }
    } entry;
    entry.seen = [&](QObject* o) {
        auto* now = qobject_cast<QWidget*>(o);
        if (!atMove && now && now != grid && !grid->isAncestorOf(now))
            atMove = Seen{grid->CellText(0, 0), grid->isEditing(), exits};
    };
    qApp->installEventFilter(&entry);
    clickOnScreen(field);
    qApp->removeEventFilter(&entry);
    QObject::disconnect(exit);
    EXPECT_TRUE(field->hasFocus() || field->view()->isVisible()) << nameOf(QApplication::focusWidget()).toStdString();
    ASSERT_TRUE(atMove.has_value());
    EXPECT_EQ(atMove->text, QStringLiteral("Bus"));
    EXPECT_FALSE(atMove->editing);
    EXPECT_EQ(atMove->exits, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(grid->CellText(0, 0), QStringLiteral("Bus"));
    EXPECT_FALSE(grid->isEditing());
    if (field->view()->isVisible())
        xdotool(QStringLiteral("key Escape"));
    EXPECT_EQ(script.count(), 0) << script.shown().value(0).text.toStdString();
}
