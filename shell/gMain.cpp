/*
 * Runs the main frame: menus, panels, the work area with its child windows, and the commands
 * behind them. Table entries go by name to runEntry, which calls a handler of this class or passes
 * the table row to runCommand. That tests the row's conditions, puts logoff, panels and history
 * round the work, and lets runTarget open the window, dialog or routine. Child windows are known
 * by object name. The globals SysDef and KaisyaDef carry operator and company, and
 * procCoInfoUpDate refreshes panels and menus from them. FormCreate relies on the menus the
 * constructor has built.
 */
#include "shell/gMain.h"

#include "foundation/controls/PnlBtn.h"
#include "foundation/core/AttendanceApproval.h"
#include "foundation/core/ClosingFlags.h"
#include "foundation/core/YearEndMethod.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uHistory.h"
#include "foundation/core/uMNLog.h"
#include "foundation/forms/FormSize.h"
#include "foundation/forms/gDftForm.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/WidgetPresenter.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mFBData.h"
#include "platform/core/paths.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shell/About.h"
#include "shell/FirstRun.h"
#include "shell/gMenu.h"
#include "shell/gOpInfSet.h"
#include "shell/LibraryCalls.h"
#include "shell/PrintMenu.h"
#include "shell/PrintSubMenus.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>

namespace wd {

// 1 for entry started by M_A_1Click, 2 by M_A_4Click, or the value a command row brings along.
int EntryRoute = 0;
// 0 while the salary processing dialog runs, 1 for the bonus one and 2 when neither does;
// processingSetting sets it and puts it back.
int ProcessingDialogKind = 2;
// The first frame built. A second one leaves it alone, and the destructor clears it only for the
// frame it points to.
TfmMain* fmMain = nullptr;

namespace {

const QString kMainCaption = QStringLiteral("メイン");
const QString kAppTitle = QStringLiteral("ルフェリオ１６ クライアント");

// The folder is written with backslashes; paths::resolve turns it into a path that can be opened
// here.
bool productFileExists(const QString& name)
{
    return QFileInfo::exists(paths::resolve(QStringLiteral("\\Holdra\\Kelton\\") + name));
}

// One product file stands for the installed attendance part. Without it FormCreate hides the
// attendance menus and the approval check passes unasked.
bool attendanceInstalled()
{
    return productFileExists(QStringLiteral("Syuugyo.bmp"));
}

// The communication settings exist; else the user is told.
bool commSettingsReady()
{
    if (productFileExists(QStringLiteral("tDaai.dat")))
        return true;
    funcMsgDlg(QStringLiteral("通信情報が設定されていません。"), MsgKind::Information);
    return false;
}

// kind 1 marks the start of a job and 2 its end. The main caption is noted with each entry.
void history(int jobNo, const QString& text, int kind)
{
    funcHistoryUpdata(jobNo, text, kind, kMainCaption);
}

// The era name of a date (GengoMei of its era in mGengo.DB) and its era
// year; an empty name when no era holds the date.
QString eraNameOf(TDateTime date, int* eraYear, const QString& caption)
{
    *eraYear = funcGenDtToGengo(caption, 4, date).toInt();
    // A key of 0 or less means no era holds the date. The era year has been set all the same, so
    // callers must judge by the name.
    const int key = funcGenRecDt(caption, date);
    if (key <= 0)
        return QString();
    // A failed read is reported and then gives an empty name, just as a missing row does.
    try {
        db::Table t(db::Database(QString::fromLatin1(kAliasHolder)), QStringLiteral("mGengo.DB"));
        if (t.locate(QStringLiteral("SearchKey"), {key}))
            return t[QStringLiteral("GengoMei")].asString();
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procCoInfoUpDate"));
    }
    return QString();
}

QToolButton* speedButton(QWidget* parent, const QString& name, const QString& hint, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setText(text);
    b->setAutoRaise(true);
    // A click on the tool bar must not take the focus from the work window.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* panel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

}  // namespace

// The five print sub-menus count as one group: procFormClose leaves all of them open when it is
// told to spare one.
bool isPrintSubMenuName(const QString& formName)
{
    static const QStringList names = {QStringLiteral("fmMKyuyo"), QStringLiteral("fmMSyoyo"),
                                      QStringLiteral("fmMNenCyo"), QStringLiteral("fmMSyaho"),
                                      QStringLiteral("fmMKanri")};
    return names.contains(formName);
}

// Cuts the caption at its access key and drops the spaces. In "ﾌｧｲﾙ(&F)" the "(&" is at index 4,
// which leaves "ﾌｧｲﾙ"; a caption without one gives -1 and is only freed of its spaces.
QString plainCaption(const QString& caption)
{
    QString c = caption;
    const int amp = c.indexOf(QStringLiteral("(&"));
    if (amp >= 0)
        c.truncate(amp);
    return c.remove(QLatin1Char(' ')).trimmed();
}

// Builds the widgets only. What needs the database or the installed files is left to FormCreate,
// which has to be called separately.
TfmMain::TfmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(kAppTitle);
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(128, 128, 128));
    setCentralWidget(mdiArea);
    // Qt passes a null window when no child is active any more, hence the test before the cast.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* w) {
        if (auto* menu = w ? qobject_cast<TfmMenu*>(w->widget()) : nullptr)
            menu->FormActivate();
    });
    buildPanels();
    buildMenus();
    resize(800, 600);
    if (!fmMain)
        fmMain = this;
}

TfmMain::~TfmMain()
{
    if (fmMain == this)
        fmMain = nullptr;
}

void TfmMain::buildPanels()
{
    pnlSpeedPanel = new QWidget(this);
    pnlSpeedPanel->setObjectName(QStringLiteral("pnlSpeedPanel"));
    auto* top = new QHBoxLayout(pnlSpeedPanel);
    top->setContentsMargins(2, 2, 2, 2);
    sbtnMenu = speedButton(pnlSpeedPanel, QStringLiteral("sbtnMenu"), QStringLiteral("ﾒﾆｭｰ画面に戻る"),
                           QStringLiteral("メニュー"));
    sbtnHelp = speedButton(pnlSpeedPanel, QStringLiteral("sbtnHelp"), QStringLiteral("ヘルプ"), QStringLiteral("？"));
    sbtnGamen = speedButton(pnlSpeedPanel, QStringLiteral("sbtnGamen"), QStringLiteral("フォームサイズの初期化"),
                            QStringLiteral("初期化"));
    sbtnColor = speedButton(pnlSpeedPanel, QStringLiteral("sbtnColor"), QStringLiteral("フォームパレット"),
                            QStringLiteral("色"));
    sbtnPrinter = speedButton(pnlSpeedPanel, QStringLiteral("sbtnPrinter"), QStringLiteral("プリンタ設定"),
                              QStringLiteral("印刷"));
    sbtnGamen2 = speedButton(pnlSpeedPanel, QStringLiteral("sbtnGamen2"), QStringLiteral("フォームサイズを揃える"),
                             QStringLiteral("揃える"));
    sbtnOperator = speedButton(pnlSpeedPanel, QStringLiteral("sbtnOperator"), QStringLiteral("オペレータ登録"),
                               QStringLiteral("オペレータ"));
    sbtnData = speedButton(pnlSpeedPanel, QStringLiteral("sbtnData"), QStringLiteral("データ選択"),
                           QStringLiteral("データ選択"));
    for (QToolButton* b : {sbtnMenu, sbtnHelp, sbtnGamen, sbtnColor, sbtnPrinter, sbtnGamen2, sbtnOperator, sbtnData})
        top->addWidget(b);
    pnlCoInfo1 = panel(pnlSpeedPanel, QStringLiteral("pnlCoInfo1"));
    pnlCoInfo2 = panel(pnlSpeedPanel, QStringLiteral("pnlCoInfo2"));
    pnlCoInfo3 = panel(pnlSpeedPanel, QStringLiteral("pnlCoInfo3"));
    for (QLabel* l : {pnlCoInfo1, pnlCoInfo2, pnlCoInfo3}) {
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
        top->addWidget(l, 1);
    }
    // A tool bar that cannot be moved keeps the panel above the work area; the main window does
    // the layout.
    addToolBar(Qt::TopToolBarArea, [this] {
        auto* bar = new QToolBar(this);
        bar->setObjectName(QStringLiteral("tbSpeed"));
        bar->setMovable(false);
        bar->addWidget(pnlSpeedPanel);
        return bar;
    }());

    pnlPanel1 = new QWidget(this);
    pnlPanel1->setObjectName(QStringLiteral("pnlPanel1"));
    auto* bottom = new QHBoxLayout(pnlPanel1);
    bottom->setContentsMargins(2, 2, 2, 2);
    pnlMessagePanel1 = panel(pnlPanel1, QStringLiteral("pnlMessagePanel1"));
    pnlMessagePanel2 = panel(pnlPanel1, QStringLiteral("pnlMessagePanel2"));
    pnlMessagePanel3 = panel(pnlPanel1, QStringLiteral("pnlMessagePanel3"));
    pnlMessagePanel3->setAutoFillBackground(true);
    QPalette p3 = pnlMessagePanel3->palette();
    p3.setColor(QPalette::Window, Qt::black);
    p3.setColor(QPalette::WindowText, Qt::white);
    pnlMessagePanel3->setPalette(p3);
    // The stretches 3, 3 and 1 share the width: of 700 pixels the date panel gets about 100.
    bottom->addWidget(pnlMessagePanel1, 3);
    bottom->addWidget(pnlMessagePanel2, 3);
    bottom->addWidget(pnlMessagePanel3, 1);
    statusBar()->addWidget(pnlPanel1, 1);
    statusBar()->setSizeGripEnabled(false);

    connect(sbtnMenu, &QToolButton::clicked, this, &TfmMain::M_F_MClick);
    connect(sbtnHelp, &QToolButton::clicked, this, &TfmMain::M_H_HClick);
    // The button runs the same entry as its menu item, so both follow the same conditions.
    connect(sbtnGamen, &QToolButton::clicked, this, [this] { runEntry(QStringLiteral("M_E_3")); });
    connect(sbtnColor, &QToolButton::clicked, this, [this] { runEntry(QStringLiteral("M_E_5")); });
    connect(sbtnPrinter, &QToolButton::clicked, this, &TfmMain::M_F_PClick);
    connect(sbtnGamen2, &QToolButton::clicked, this, [this] { runEntry(QStringLiteral("M_E_4")); });
    connect(sbtnOperator, &QToolButton::clicked, this, &TfmMain::M_E_1Click);
    connect(sbtnData, &QToolButton::clicked, this, &TfmMain::M_F_SClick);
}

// The entry name serves twice: as object name, by which menuItem finds the action, and as the
// argument of runEntry. It is captured by value, since the action outlives this call.
QAction* TfmMain::addEntry(QMenu* menu, const QString& entry, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(entry);
    entries_ << a;
    connect(a, &QAction::triggered, this, [this, entry] { runEntry(entry); });
    return a;
}

// Finds only actions listed in entries_; M_F_X, M_W_1 to M_W_5 and the help items are not among
// them. The callers in this class use the result untested, so a name they pass must be listed.
QAction* TfmMain::menuItem(const QString& entry) const
{
    for (QAction* a : entries_)
        if (a->objectName() == entry)
            return a;
    return nullptr;
}

void TfmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mmAppMenu"));
    // An entry passed here must be in the command table, as the result of findCommand is used
    // without a test.
    auto caption = [](const QString& entry) { return findCommand(entry)->caption; };
    auto menu = [&](const QString& name, const QString& text) {
        QMenu* m = bar->addMenu(text);
        m->setObjectName(name);
        return m;
    };

    M_F = menu(QStringLiteral("M_F"), QStringLiteral("ﾌｧｲﾙ(&F)"));
    M_F_M = M_F->addAction(QStringLiteral("メインメニュー(&M)"));
    M_F_M->setObjectName(QStringLiteral("M_F_M"));
    // Listed so that menuItem can find it, but connected to its own slot rather than to runEntry.
    entries_ << M_F_M;
    connect(M_F_M, &QAction::triggered, this, &TfmMain::M_F_MClick);
    M_F->addSeparator();
    addEntry(M_F, QStringLiteral("M_F_D"), caption(QStringLiteral("M_F_D")));
    M_F->addSeparator();
    QAction* select = M_F->addAction(QStringLiteral("データ選択(&S)"));
    select->setObjectName(QStringLiteral("M_F_S"));
    entries_ << select;
    connect(select, &QAction::triggered, this, &TfmMain::M_F_SClick);
    M_F->addSeparator();
    for (const char* e : {"M_F_A", "M_F_B"})
        addEntry(M_F, QString::fromLatin1(e), caption(QString::fromLatin1(e)));
    M_F->addSeparator();
    for (const char* e : {"M_F_C", "M_F_K"})
        addEntry(M_F, QString::fromLatin1(e), caption(QString::fromLatin1(e)));
    M_F->addSeparator();
    addEntry(M_F, QStringLiteral("M_F_P"), caption(QStringLiteral("M_F_P")));
    M_F->addSeparator();
    // Hidden until showEvent sets it from OpMNAdmin.
    addEntry(M_F, QStringLiteral("M_F_N"), caption(QStringLiteral("M_F_N")))->setVisible(false);
    M_F->addSeparator();
    M_F_X = M_F->addAction(QStringLiteral("終了(&X)"));
    M_F_X->setObjectName(QStringLiteral("M_F_X"));
    // This way out asks nothing; the question of askQuit belongs to the Escape key.
    connect(M_F_X, &QAction::triggered, this, &QWidget::close);

    M_A = menu(QStringLiteral("M_A"), QStringLiteral("入力・送信(&A)"));
    for (const char* e : {"M_A_1", "M_A_2", "M_A_3", "M_A_7", "M_A_4", "M_A_5", "M_A_6"})
        addEntry(M_A, QString::fromLatin1(e), caption(QString::fromLatin1(e)));
    M_B = menu(QStringLiteral("M_B"), QStringLiteral("受信・印刷(&B)"));
    for (const char* e : {"M_B_1", "M_B_2", "M_B_3", "M_B_4", "M_B_5", "M_B_6", "M_B_7", "M_B_8"})
        addEntry(M_B, QString::fromLatin1(e), caption(QString::fromLatin1(e)));
    M_I = menu(QStringLiteral("M_I"), QStringLiteral("初期設定(&I)"));
    for (const char* e : {"M_I_1", "M_I_2", "M_I_3", "M_I_4"})
        addEntry(M_I, QString::fromLatin1(e), caption(QString::fromLatin1(e)));
    M_I->addSeparator();
    addEntry(M_I, QStringLiteral("Master1Click"), QStringLiteral("給与マスタ参照(&5)"));
    addEntry(M_I, QStringLiteral("Master2Click"), QStringLiteral("就業マスタ参照(&6)"));
    M_W = menu(QStringLiteral("M_W"), QStringLiteral("就業管理(&W)"));
    // 就業初期設定 is reached through the menu window only; its five windows
    // are on the menu bar.
    const QStringList setupCaptions = {QStringLiteral("会社休日設定(&1)"), QStringLiteral("事由設定(&2)"),
                                       QStringLiteral("勤務体系設定(&3)"), QStringLiteral("カレンダー設定(&4)"),
                                       QStringLiteral("社員就業設定(&5)")};
    // Item i runs master 21 + i, so M_W_1 is Master21 and M_W_5 is Master25. Captions and masters
    // must keep the same order.
    for (int i = 0; i < 5; ++i) {
        QAction* a = M_W->addAction(setupCaptions[i]);
        a->setObjectName(QStringLiteral("M_W_%1").arg(i + 1));
        const QString master = QStringLiteral("Master%1").arg(21 + i);
        connect(a, &QAction::triggered, this, [this, master] {
            const MasterCommand* m = findMaster(master);
            procFormClose(m->formName);
            openWindow(m->formName, m->caption);
        });
    }
    for (const char* e : {"M_W_6", "M_W_7", "M_W_8", "M_W_9", "M_W_A", "M_W_B", "M_W_C", "M_W_D"})
        addEntry(M_W, QString::fromLatin1(e), caption(QString::fromLatin1(e)));
    M_Env = menu(QStringLiteral("M_E"), QStringLiteral("環境(&E)"));
    for (const char* e : {"M_E_1", "M_E_2", "M_E_3", "M_E_4", "M_E_5", "M_E_6"})
        addEntry(M_Env, QString::fromLatin1(e), caption(QString::fromLatin1(e)));
    Help1 = menu(QStringLiteral("Help1"), QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    M_H_H = Help1->addAction(QStringLiteral("ルフェリオ１６ ﾍﾙﾌﾟ(&H)"));
    M_H_H->setObjectName(QStringLiteral("M_H_H"));
    connect(M_H_H, &QAction::triggered, this, &TfmMain::M_H_HClick);
    M_H_A = Help1->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    M_H_A->setObjectName(QStringLiteral("M_H_A"));
    connect(M_H_A, &QAction::triggered, this, &TfmMain::M_H_AClick);
}

// ---------------------------------------------------------------------------
// Life of the frame

void TfmMain::FormCreate()
{
    // Older era tables lack the first and last day of each era.
    try {
        db::Database holder(QString::fromLatin1(kAliasHolder));
        // The missing StartDate column is the sign of an older table. Once the columns are added
        // this test fails, and dates already there are not written again.
        if (holder.tableExists(QStringLiteral("mGengo.DB")) &&
            !holder.tableDef(QStringLiteral("mGengo.DB")).field(QStringLiteral("StartDate"))) {
            db::Query(holder, QStringLiteral("ALTER TABLE \"mGengo.DB\" ADD StartDate TIMESTAMP, ADD EndDate TIMESTAMP"))
                .execSQL();
            struct Era {
                int key;
                TDateTime start, end;
            };
            // Each era ends the day before the next begins, so a date falls in one era only. An
            // end of 0 means no end, and EndDate is then cleared. Rows with a key not listed keep
            // both new columns empty.
            const Era eras[] = {{1, encodeDate(1900, 1, 1), encodeDate(1912, 7, 29)},
                                {2, encodeDate(1912, 7, 30), encodeDate(1926, 12, 24)},
                                {3, encodeDate(1926, 12, 25), encodeDate(1989, 1, 7)},
                                {4, encodeDate(1989, 1, 8), 0}};
            db::Table t(holder, QStringLiteral("mGengo.DB"));
            for (t.first(); !t.eof(); t.next()) {
                const int key = t[QStringLiteral("SearchKey")].asInteger();
                for (const Era& e : eras) {
                    if (e.key != key)
                        continue;
                    t.edit();
                    t[QStringLiteral("StartDate")].setAsDateTime(e.start);
                    if (e.end > 0)
                        t[QStringLiteral("EndDate")].setAsDateTime(e.end);
                    else
                        t[QStringLiteral("EndDate")].clear();
                    t.post();
                }
            }
        }
    } catch (const db::DbError& e) {
        // A failure is only reported: the frame still has to be set up with the steps below.
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
    }

    // hideEvent saves the place only in State 1, so a frame hidden before its first show saves
    // nothing.
    sizeInfo_.State = 2;
    procMsgPanelSet(pnlMessagePanel1, pnlMessagePanel2);
    procCoInfoPanelSet(pnlCoInfo1, pnlCoInfo2, pnlCoInfo3);

    PrnSetIndex = -1;
    PrnSetValue = 7;
    PrnSetCopies = 1;
    // The check value is the number of copies plus a fixed base. It must be worked out again
    // whenever PrnSetCopies changes, as procPrinterSet does.
    PrnSetCheck = PrnSetCopies + kPrnSetCheckBase;
    // These point at the variables themselves, so a later choice in procPrinterSet is seen through
    // them without setting them again.
    PrnSetCheckRef = &PrnSetCheck;
    PrnSetIndexRef = &PrnSetIndex;
    PrnSetCopiesRef = &PrnSetCopies;

    // While this is false the next FormActivate may open the menu window.
    MenuCreated = false;
    ResizeEnabled = false;
    setWindowTitle(kAppTitle);
    HelpFileName = QStringLiteral("Quilloc.chm");

    if (!attendanceInstalled()) {
        menuItem(QStringLiteral("M_A_4"))->setVisible(false);
        menuItem(QStringLiteral("Master2Click"))->setVisible(false);
        M_W->menuAction()->setVisible(false);
    }
    // Lives until closeEvent resets it.
    MNLogClass = std::make_unique<TMNLogClass>();
}

// The first show gives the frame its place and hands it to procFormResize with the limits, which
// must be filled in before that call. Later shows only clear hidden_ and set the entry that
// depends on the operator, whom hideEvent may have cleared in between.
void TfmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!shownOnce_) {
        shownOnce_ = true;
        // Until a place is remembered: large enough for the largest work
        // window with its function keys, within the screen's free area and
        // centred on it, whatever the screen's size.
        if (const QScreen* s = screen())
            setGeometry(funcMainFirstPlace(s->availableGeometry()));
        sizeInfo_.State = 0;
        sizeInfo_.Remember = 1;
        sizeInfo_.MinWidth = 640;
        sizeInfo_.MinHeight = 460;
        sizeInfo_.MaxWidth = 0;
        sizeInfo_.MaxHeight = 0;
        procFormResize(this, sizeInfo_);
    }
    hidden_ = false;
    menuItem(QStringLiteral("M_F_N"))->setVisible(OpMNAdmin);
}

// Cuts the wanted size to the free area less the frame and centres it. A free area of 1366 x 728
// leaves room for 1350 x 680, which gives 1040 x 680 at (163, 24); 1920 x 1040 gives the full 1040
// x 820 at (440, 110). The area's own top left is added, as it need not be (0, 0).
QRect funcMainFirstPlace(const QRect& available)
{
    // The employee window (1000 x 680) and the frame's menus, tool bar and
    // message line around the work area.
    const QSize wanted(1040, 820);
    const QSize room = available.size() - QSize(16, 48);  // the manager's frame
    const QSize size = wanted.boundedTo(room).expandedTo(QSize(800, 600).boundedTo(room));
    return QRect(available.topLeft() + QPoint((available.width() - size.width()) / 2,
                                              (available.height() - size.height()) / 2),
                 size);
}

// The event comes when the window loses activation as well, so the state has to be asked for.
void TfmMain::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// Runs each time the frame becomes active. The first time it opens the menu window, unless MenuCol
// is 1; after that it renews the date and, if needed, the company panels.
void TfmMain::FormActivate()
{
    procWindowsStyleGet();
    // procCoInfoUpDate counts its calls. The same number at the end means that nothing has read
    // the record during this activation.
    const quint64 readsBefore = coInfoReads_;
    if (SysDef.MenuCol == 1) {
        setFocus();
    } else if (!MenuCreated) {
        // Set before the window is built: should the frame be activated again while it opens, no
        // second menu follows.
        MenuCreated = true;
        auto* menu = new TfmMenu;
        menu->FormCreate();
        addChildForm(menu, true);
    }
    const QDate today = QDate::currentDate();
    pnlMessagePanel3->setText(today.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("（") +
                              QLocale(QLocale::Japanese).dayName(today.dayOfWeek(), QLocale::ShortFormat) +
                              QStringLiteral("）"));
    // The menu window, activated as it opened, has just read the company
    // record: once an activation is enough.
    if (coInfoReads_ == readsBefore)
        procCoInfoUpDate(windowTitle());
}

// A hide by the program ends the session: the place is saved, the operator logged out and cleared
// from SysDef. A spontaneous hide, such as minimising, comes from the window system and changes
// nothing. hidden_ stops a second hide from doing the work again until showEvent clears it.
void TfmMain::hideEvent(QHideEvent* e)
{
    QMainWindow::hideEvent(e);
    if (hidden_ || e->spontaneous())
        return;
    hidden_ = true;
    if (sizeInfo_.State == 1)
        procFormSizeSave(this, sizeInfo_);
    if (!recordText(SysDef.OPCode).isEmpty() || LogonFlag) {
        // The logout comes first, while SysDef still names the operator.
        if (LogonFlag)
            funcLogout();
        std::memset(SysDef.OPCode, 0, sizeof SysDef.OPCode);
        std::memset(SysDef.OPName, 0, sizeof SysDef.OPName);
        std::memset(SysDef.PCName, 0, sizeof SysDef.PCName);
        SysDef.Level = 0;
        SysDef.IP1 = SysDef.IP2 = SysDef.IP3 = SysDef.IP4 = 0;
        funcDllSysdefWrite(SysDef);
    }
}

// subWindowList returns a list of its own, so windows may leave the work area during the loop.
// Help windows are closed before the help system is shut down. The frame accepts the close even if
// a child window has refused its own.
void TfmMain::closeEvent(QCloseEvent* e)
{
    for (QMdiSubWindow* w : mdiArea->subWindowList())
        w->close();
    funcHtmlHelp(HelpFileName, HH_CLOSE_ALL);
    funcHtmlHelp(HelpFileName, HH_UNINITIALIZE);
    MNLogClass.reset();
    e->accept();
}

// Cancel is the default button, so a stray Enter keeps the program running.
bool TfmMain::askQuit()
{
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    QStringLiteral("「ルフェリオ１６ クライアント」を終了しますか。"),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

// Escape asks to quit only when the work area is empty. The key counts as used even if the user
// then says no.
void TfmMain::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && mdiArea->subWindowList().isEmpty()) {
        if (askQuit())
            close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// ---------------------------------------------------------------------------
// Status panels and print-menu flags

void TfmMain::procCoInfoUpDate(const QString& caption)
{
    ++coInfoReads_;
    std::memcpy(KaisyaDef.DataPas, SysDef.DataPas, sizeof KaisyaDef.DataPas);
    // With no data path chosen the record is not read, and the panels show what KaisyaDef already
    // holds.
    if (!recordText(SysDef.DataPas).isEmpty())
        funcDllGlobalRead(KaisyaDef, recordText(SysDef.DataPas));
    pnlCoInfo1->setText(QStringLiteral(" ") + recordText(KaisyaDef.KaisyaMei));
    if (KaisyaDef.SyoriNen > 0) {
        const int month = KaisyaDef.KyuyoSyoriMM;
        if (month <= 0) {
            pnlCoInfo2->setText(QStringLiteral("　給与年月： 未処理"));
        } else if (KaisyaDef.GengoKubun != 0) {
            // A GengoKubun other than 0 shows the western year; 0 shows the era name and era year
            // instead.
            pnlCoInfo2->setText(QString::asprintf("　給与年月： %4d年 %2d月 ", int(KaisyaDef.SyoriNen), month));
        } else {
            const int year = KaisyaDef.SyoriNen;
            int eraYear = 0;
            // The month's last day decides the era. January 1989 is looked up by the 31st and so
            // belongs to the era that began on the 8th, not to the one the month started in.
            const QString era = eraNameOf(encodeDate(year, month, funcLastDay(year, month)), &eraYear, caption);
            pnlCoInfo2->setText(QStringLiteral("　給与年月： ") + era + QString::asprintf(" %2d年 %2d月 ", eraYear, month));
        }
    }
    pnlCoInfo3->setText(KaisyaDef.SyoyoSyoriKai <= 0
                            ? QStringLiteral("　賞与回： 未処理")
                            : QString::asprintf("　賞与回： %d回", int(KaisyaDef.SyoyoSyoriKai)));
    TSystemDateEra era;
    era.name = eraNameOf(today(), &era.year, caption);
    // The name is the only sign of success, because eraNameOf sets the year in any case.
    era.found = !era.name.isEmpty();
    procSystemDateText(QDate::currentDate(), KaisyaDef.GengoKubun != 0, era);
    funcPMMenteRead();
}

// Reads the print flags of the chosen company and shows or hides the menu entries by them. On
// failure it returns false and the entries stay as they were.
bool TfmMain::funcPMMenteRead()
{
    try {
        const QString data = paths::resolve(recordText(SysDef.DataPas));
        // A missing path or table file is thrown as a table error, so it ends in the same handler
        // as a failed read.
        if (recordText(SysDef.DataPas).isEmpty() ||
            !QFileInfo::exists(data + QLatin1Char('/') + QLatin1String(db::kTablesFileName)))
            throw db::DbError(db::ErrorCode::TableNotFound, QStringLiteral("tPMMente.DB"));
        readPrintMenuFlags(db::Database(data));
    } catch (const db::DbError& e) {
        // Before a company is chosen there is nothing to read and nothing to
        // report; a company without the table is reported.
        if (!recordText(SysDef.DataPas).isEmpty())
            procDBEngineError(e, kMainCaption, QStringLiteral("funcPMMenteRead"));
        return false;
    }
    menuItem(QStringLiteral("M_B_3"))->setVisible(PrnGroupFlag[GroupKyuyo] == 1);
    menuItem(QStringLiteral("M_B_4"))->setVisible(PrnGroupFlag[GroupSyoyo] == 1);
    menuItem(QStringLiteral("M_B_5"))->setVisible(PrnGroupFlag[GroupNenCyo] == 1);
    menuItem(QStringLiteral("M_B_6"))->setVisible(PrnGroupFlag[GroupSyaho] == 1);
    menuItem(QStringLiteral("M_B_7"))->setVisible(PrnGroupFlag[GroupKanri] == 1);
    // Flags 54 to 57 belong to M_I_1 to M_I_4, in that order.
    for (int i = 0; i < 4; ++i)
        menuItem(QStringLiteral("M_I_%1").arg(i + 1))->setVisible(PrnMenuFlag[54 + i] == 1);
    if (TfmMenu* menu = menuWindow())
        menu->procSubCaptions();
    return true;
}

// M_E_3Click chooses its default sizes by these two values; with 0 it takes the narrower of its
// fixed widths.
void TfmMain::procWindowsStyleGet()
{
    // One visual style here: the frames of the classic desktop.
    WinStyleKbn = 0;
    WinStyleNarrow = false;
}

// Button and menu entry lead to the same command, so they are shown and hidden together.
void TfmMain::procOperatorEntriesShow(bool show)
{
    sbtnOperator->setVisible(show);
    menuItem(QStringLiteral("M_E_1"))->setVisible(show);
}

// ---------------------------------------------------------------------------
// The menu window's panels

TfmMenu* TfmMain::menuWindow() const
{
    // Null when the menu window is not open, so callers must test the result.
    return qobject_cast<TfmMenu*>(childForm(QString::fromLatin1(kMenuFormName)));
}

void TfmMain::procMenuPanelHide()
{
    if (TfmMenu* m = menuWindow()) {
        m->pnlPanel1->hide();
        m->pnlPanel2->hide();
    }
}

// Counterpart of procMenuPanelHide, to be called on every way out of the work that hid the panels.
// A hidden widget cannot keep the focus, so it is given back once the panels are visible.
void TfmMain::procMenuPanelShow()
{
    if (TfmMenu* m = menuWindow()) {
        m->pnlPanel1->show();
        m->pnlPanel2->show();
        procMenuButtonFocus();
    }
}

// A negative index means no button is highlighted, and the focus then stays where it is.
void TfmMain::procMenuButtonFocus()
{
    if (TfmMenu* m = menuWindow()) {
        const int i = m->highlightedSubButton();
        if (i >= 0)
            m->pbtnPnlBtn[i]->setFocus();
    }
}

// ---------------------------------------------------------------------------
// Child windows

QStringList TfmMain::childFormNames() const
{
    QStringList names;
    for (QMdiSubWindow* w : mdiArea->subWindowList())
        if (w->widget())
            names << w->widget()->objectName();
    return names;
}

// Looks at the name of the window inside the frame, not at the frame's own. A frame whose window
// is already gone is passed over.
QWidget* TfmMain::childForm(const QString& name) const
{
    for (QMdiSubWindow* w : mdiArea->subWindowList())
        if (w->widget() && w->widget()->objectName() == name)
            return w->widget();
    return nullptr;
}

bool TfmMain::funcFormExists(const QString& name) const
{
    return childForm(name) != nullptr;
}

namespace {

// Keeps a frame of the work area the size its window gives itself. The
// windows size themselves as they open (their designed or remembered
// size); the frame, sized before that from a window that has no size hint,
// would otherwise squash them to nothing on a real display.
class FrameFollowsWindow : public QObject {
public:
    using QObject::QObject;

protected:
    // Only watches: every path returns false, so the window still gets its event. Maximised and
    // minimised frames are left alone, since their size does not come from the window.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Resize || busy_)
            return false;
        auto* form = static_cast<QWidget*>(watched);
        auto* frame = workAreaFrame(form);
        if (!frame || frame->isMaximized() || frame->isMinimized())
            return false;
        const QSize inner = frame->contentsRect().size();
        if (form->size() == inner)
            return false;
        // Resizing the frame resizes the window again and comes back here; busy_ stops that round.
        // The rollback clears it on leaving.
        const QScopedValueRollback<bool> once(busy_, true);
        // Frame size less inner size is the border. With a border of 8 x 30, a window of 788 x 500
        // gets a frame of 796 x 530.
        frame->resize(form->size() + (frame->size() - inner));
        return false;
    }

private:
    bool busy_ = false;
};

}  // namespace

// Puts a window in a frame of its own and ties the two together. The object name is copied to the
// frame here, so the window must have its name before this call.
QMdiSubWindow* TfmMain::addChildForm(QWidget* form, bool frameless)
{
    QMdiSubWindow* sub = mdiArea->addSubWindow(form, frameless ? Qt::FramelessWindowHint : Qt::WindowFlags());
    // The window becomes a child of the frame, so closing the frame deletes both.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(form->objectName());
    // The frame owns the filter, which therefore goes when the frame does.
    form->installEventFilter(new FrameFollowsWindow(sub));
    // Its size so far, before the window's own sizing as it shows.
    if (!form->size().isEmpty())
        sub->resize(form->size() + (sub->size() - sub->contentsRect().size()));
    // The frame goes with its window, however the window was closed.
    connect(form, &QObject::destroyed, sub, [sub] { sub->close(); });
    sub->show();
    form->show();
    return sub;
}

// name is the window to spare, not the one to close. The menu window stays too, and naming a print
// sub-menu spares all five. With the menu, fmMKyuyo and a list window open, the name fmMSyoyo
// closes the list only. An empty name closes everything but the menu.
void TfmMain::procFormClose(const QString& name)
{
    const QList<QMdiSubWindow*> subs = mdiArea->subWindowList();
    if (subs.isEmpty())
        return;
    const QString menu = QString::fromLatin1(kMenuFormName);
    if (subs.size() == 1 && subs[0]->widget() && subs[0]->widget()->objectName() == menu)
        return;
    const bool keepPrintMenus = isPrintSubMenuName(name);
    // The frames are collected first and held by QPointer, since closing one may destroy another
    // that is still to come.
    QList<QPointer<QMdiSubWindow>> closing;
    for (QMdiSubWindow* w : subs) {
        const QString n = w->widget() ? w->widget()->objectName() : QString();
        if (n == menu || (keepPrintMenus && isPrintSubMenuName(n)))
            continue;
        if (!name.isEmpty() && n == name)
            continue;
        closing << w;
    }
    for (const QPointer<QMdiSubWindow>& w : closing)
        if (w)
            w->close();
}

// Brings the window forward if it is open, else builds it from the registry. Null means that
// nothing is registered, which the user is told, or that the factory gave nothing, which passes in
// silence.
QWidget* TfmMain::openWindow(const QString& formName, const QString& caption)
{
    if (QWidget* open = childForm(formName)) {
        if (auto* sub = workAreaFrame(open))
            mdiArea->setActiveSubWindow(sub);
        open->raise();
        return open;
    }
    const WindowFactory create = registeredWindow(formName);
    if (!create) {
        notAvailable(caption);
        return nullptr;
    }
    QWidget* form = create(nullptr);
    if (!form)
        return nullptr;
    // Without a name childForm could not find the window, and the next call would open a second
    // one. A name the window has set itself is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(formName);
    addChildForm(form);
    return form;
}

// ---------------------------------------------------------------------------
// Dispatcher and commands

void TfmMain::procMenuCommand(int code)
{
    // The number is turned into an entry name, so commands by number and by name meet in runEntry.
    // An unknown number is ignored.
    const MenuCommand* c = findCommand(code);
    if (!c)
        return;
    WaitCursor wait;
    runEntry(c->entry);
}

// The entries named here go to methods of their own and never reach runCommand, so conditions in
// their table rows are not applied. A test they need belongs in the method. The others run by
// their table row, and a name without one does nothing.
void TfmMain::runEntry(const QString& entry)
{
    if (entry == QLatin1String("M_A_1"))
        return M_A_1Click();
    if (entry == QLatin1String("M_A_2"))
        return M_A_2Click();
    if (entry == QLatin1String("M_A_4"))
        return M_A_4Click();
    if (entry == QLatin1String("M_A_5"))
        return M_A_5Click();
    if (entry == QLatin1String("M_B_1"))
        return M_B_1Click();
    if (entry == QLatin1String("M_B_8"))
        return M_B_8Click();
    if (entry == QLatin1String("M_E_3"))
        return M_E_3Click();
    if (entry == QLatin1String("M_E_4"))
        return M_E_4Click();
    if (const MenuCommand* c = findCommand(entry))
        runCommand(*c);
}

// An empty employee table and a read error both give false, the first with advice to the user, the
// second through the error report, where routine names the caller.
bool TfmMain::funcSyainExists(const QString& routine)
{
    try {
        db::Table t(db::Database(QString::fromLatin1(kAliasKelton)), QStringLiteral("mSyain.db"));
        if (!t.isEmpty())
            return true;
        funcMsgDlg(QStringLiteral("社員が１人も登録されていません。,まず社員情報設定にて社員を登録して下さい。"),
                   MsgKind::Information);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), routine);
    }
    return false;
}

// Without the attendance part there is nothing to approve and the check passes; a database error
// fails it.
bool TfmMain::funcSyouninCheck(const QString& routine)
{
    if (!attendanceInstalled())
        return true;
    try {
        // The wd:: is needed: the bare name would find this method instead of the free function.
        return wd::funcSyouninCheck(db::Database(QString::fromLatin1(kAliasKelton)), windowTitle(), routine);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), routine);
    }
    return false;
}

// Carries out one table row. The first four conditions refuse in silence, the next ones can tell
// the user why, and only then are windows closed. The test for employees comes after the closing,
// so a refusal there leaves the other windows closed. From the wait cursor on nothing returns
// early, so what is hidden or released is put back.
void TfmMain::runCommand(const MenuCommand& c)
{
    if (c.needsMNAdmin && !OpMNAdmin)
        return;
    // A 0 in flag, level or group means that the row has no such condition.
    if (c.flag && PrnMenuFlag[c.flag] != 1)
        return;
    if (c.level && SysDef.Level < c.level)
        return;
    if (c.group && PrnGroupFlag[c.group] != 1)
        return;
    if (c.needsMyNumberUse && !KaisyaDef.MNUse) {
        funcMsgDlg(QStringLiteral("この処理を行うには代行会社（ルフェリオホスト版）にて、マイナンバーの使用設定を行う必要があります。"),
                   MsgKind::Information);
        return;
    }
    if (c.needsApproval && !funcSyouninCheck(c.entry + QStringLiteral("Click")))
        return;
    if (c.needsCommSettings && !commSettingsReady())
        return;
    if (c.closes)
        procFormClose(c.closeName);
    if (c.needsEmployees && !funcSyainExists(c.entry + QStringLiteral("Click")))
        return;
    // A row with 0 leaves the route of the last entry in place.
    if (c.entryRoute)
        EntryRoute = c.entryRoute;

    WaitCursor wait;
    // Around writes the start before the work and the end after it; BothAfter writes both when the
    // work is done. A rule other than these and None would write the end alone.
    if (c.history == HistoryRule::Around)
        history(c.jobNo, c.historyText, 1);
    if (c.hidesPanels)
        procMenuPanelHide();
    // The logout must come right before the target and the logon right after it. A row with relogs
    // alone logs on afterwards without having logged out here.
    if (c.releasesInUse)
        funcLogout();
    runTarget(c);
    if (c.releasesInUse || c.relogs)
        funcLogon();
    if (c.hidesPanels)
        procMenuPanelShow();
    if (c.history == HistoryRule::BothAfter)
        history(c.jobNo, c.historyText, 1);
    if (c.history != HistoryRule::None)
        history(c.jobNo, c.historyText, 2);
    // The work may have changed the company record, so such rows have the panels and the print
    // flags read again.
    if (c.refreshes)
        procCoInfoUpDate(windowTitle());
}

// The first three kinds look the target up in a registry, and a name not registered is reported by
// notAvailable. Own covers what this class does itself: the printer choice, the operator window,
// and the print sub-menus under codes 303 to 307.
void TfmMain::runTarget(const MenuCommand& c)
{
    const QString caption = plainCaption(c.caption);
    switch (c.kind) {
    case TargetKind::Window:
        openWindow(c.target, caption);
        return;
    case TargetKind::Dialog: {
        const DialogFactory create = registeredDialog(c.target);
        if (!create) {
            notAvailable(caption);
            return;
        }
        // The frame is the dialog's parent, but the pointer deletes the dialog as soon as it is
        // done; otherwise each call would leave one more child with the frame.
        std::unique_ptr<QDialog> dialog(create(this));
        if (dialog)
            dialog->exec();
        return;
    }
    case TargetKind::Routine: {
        const Routine run = registeredRoutine(c.target);
        if (!run) {
            notAvailable(caption);
            return;
        }
        run(c.args);
        return;
    }
    case TargetKind::Own:
        if (c.entry == QLatin1String("M_F_P"))
            procPrinterSet();
        else if (c.entry == QLatin1String("M_E_1"))
            procOpInfSetShow();
        else if (c.code >= 303 && c.code <= 307)
            openPrintSubMenu(c.target);
        return;
    }
}

// Returns to the menu window: naming it to procFormClose closes everything else. A new one is
// built only if none was open, be it that the work area was empty or held other windows only.
void TfmMain::M_F_MClick()
{
    const QString menu = QString::fromLatin1(kMenuFormName);
    const QStringList open = childFormNames();
    if (!open.isEmpty()) {
        procFormClose(menu);
        if (open.contains(menu))
            return;
    }
    auto* m = new TfmMenu;
    m->FormCreate();
    addChildForm(m, true);
    // Keeps FormActivate from adding a second menu window.
    MenuCreated = true;
}

// Runs only when the work area is empty or holds the menu window alone. The logout comes before
// the choice of data, so when procDBSelect returns false there is no session to go back to and the
// frame closes.
void TfmMain::M_F_SClick()
{
    const QStringList open = childFormNames();
    if (!open.isEmpty() && open != QStringList{QString::fromLatin1(kMenuFormName)}) {
        funcMsgDlg(QStringLiteral("メニュー以外の画面が開かれている為、「データ選択」処理を実行できません。,"
                                  "一度メニューに戻り、再度「データ選択」処理を実行して下さい。"),
                   MsgKind::Information);
        return;
    }
    if (LogonFlag)
        funcLogout();
    if (!procDBSelect()) {
        close();
        return;
    }
    procCoInfoUpDate(windowTitle());
}

void TfmMain::M_F_PClick()
{
    runEntry(QStringLiteral("M_F_P"));
}

// Turns the general print dialog into a plain printer choice by hiding its other parts. OK takes
// over printer and paper source and sets the copies back to 1; a cancel keeps the earlier choice.
void TfmMain::procPrinterSet()
{
    TmdlDefaultPrintForm1 dialog(this);
    dialog.FormCreate();
    dialog.pnlLeft->hide();
    dialog.gboxPrintHani->hide();
    dialog.gboxPrintBusuu->hide();
    for (QPushButton* b : {dialog.btnPreview, dialog.btnText, dialog.btnTest, dialog.btnCopy})
        b->hide();
    // Only the printer choice is left: the dialog shrinks to it and the
    // button row, as designed, rather than keep the empty print-settings area.
    constexpr int kClientHeight = 69;
    dialog.pnlClient->setGeometry(0, 0, dialog.width(), kClientHeight);
    dialog.resize(dialog.width(), kClientHeight + TmdlDefaultForm::kFunctionHeight);
    if (dialog.exec() == mrOk) {
        PrnSetIndex = dialog.kcmbPrint->currentIndex();
        PrnSetValue = PrnSourceBin;
        PrnSetCopies = 1;
    }
    PrnSetCheck = PrnSetCopies + kPrnSetCheckBase;
}

void TfmMain::M_E_1Click()
{
    runEntry(QStringLiteral("M_E_1"));
}

void TfmMain::procOpInfSetShow()
{
    TfmOpInfSet window(this);
    window.FormShow();
    window.exec();
}

void TfmMain::M_H_HClick()
{
    funcHtmlHelp(HelpFileName, HH_DISPLAY_TOPIC, QStringLiteral("html\\top.htm"));
}

void TfmMain::M_H_AClick()
{
    TAboutBox box(this);
    box.exec();
}

// ---------------------------------------------------------------------------
// Entry wizards

bool TfmMain::wizardStep(const QString& routine, int mode, int& result)
{
    // The return value says whether the step could run, result how it ended. result is not touched
    // when the routine is missing, so callers must look at the return value first.
    const Routine run = registeredRoutine(routine);
    if (!run) {
        notAvailable(routine);
        return false;
    }
    WaitCursor wait;
    result = run({mode});
    return true;
}

// True only for a period that has been started and not closed. A number of 0 or less means not
// started, and a closing flag that cannot be found counts as not open.
bool funcProcessingOpen(const db::Database& company, ClosingKind kind, int number)
{
    const std::optional<bool> closed = closingFlag(company, kind, number);
    return number > 0 && closed && !*closed;
}

// Kind 0 is salary and 1 is bonus: the index into the table of processingSetting.
bool TfmMain::KintaiSyori()
{
    return processingSetting(0);
}

bool TfmMain::SyoyoSyori()
{
    return processingSetting(1);
}

// Shows the processing dialog for kind 0 or 1 and tells whether entry may go on. Other windows are
// closed and the user is logged out while it is open; logon, history and a fresh company record
// follow whichever button was pressed. Both OK and Cancel go on, provided the period is then open.
// The stop button, a missing dialog or an empty employee table give false.
bool TfmMain::processingSetting(int kind)
{
    struct Setting {
        const char* routine;
        const char* caption;
        int jobNo;
        ClosingKind closing;
    };
    static const Setting settings[] = {
        {"KintaiSyori", "給与処理設定", 201, ClosingKind::Salary},
        {"SyoyoSyori", "賞与処理設定", 202, ClosingKind::Bonus},
    };
    const Setting& s = settings[kind];
    const QString routine = QString::fromLatin1(s.routine);
    const QString caption = QString::fromUtf8(s.caption);
    // The bonus dialog is shown with the menu window's panels hidden.
    const bool hidesPanels = kind == 1;

    ProcessingDialogKind = kind;
    bool result = false;
    procFormClose(QString());
    if (funcSyainExists(routine)) {
        funcLogout();
        int modal = mrCancel;
        const DialogFactory create =
            registeredDialog(kind == 0 ? QStringLiteral("TmdlKyuyoDialog") : QStringLiteral("TmdlSyoyoDialog"));
        if (hidesPanels)
            procMenuPanelHide();
        if (create) {
            std::unique_ptr<QDialog> dialog(create(this));
            // Cancel means going on with the settings as they are, so leaving the wizard needs a
            // third button with a result of its own, mrRetry. The button belongs to pnlFunction
            // and is deleted with the dialog.
            if (auto* base = qobject_cast<TmdlDefaultForm*>(dialog.get())) {
                auto* stop = new QPushButton(QStringLiteral("中止(&C)"), base->pnlFunction);
                stop->setGeometry(368, 4, 81, 24);
                stop->setFocusPolicy(Qt::NoFocus);
                stop->setAutoDefault(false);
                base->SetModalResult(stop, mrRetry);
                base->btnOk->setText(QStringLiteral("次へ(&N) >"));
                base->btnOk->setGeometry(276, 4, 81, 24);
            }
            modal = dialog->exec();
        } else {
            notAvailable(caption);
            modal = mrRetry;
        }
        if (hidesPanels)
            procMenuPanelShow();
        funcLogon();
        history(s.jobNo, caption, 1);
        history(s.jobNo, caption, 2);
        procCoInfoUpDate(windowTitle());
        result = modal == mrOk || modal == mrCancel;
    }
    ProcessingDialogKind = 2;
    if (result) {
        // Taken only now: the dialog may have moved to another month or round, and
        // procCoInfoUpDate above has read the record again.
        const int number = s.closing == ClosingKind::Salary ? KaisyaDef.KyuyoSyoriMM : KaisyaDef.SyoyoSyoriKai;
        try {
            result = funcProcessingOpen(db::Database(QString::fromLatin1(kAliasKelton)), s.closing, number);
        } catch (const db::DbError& e) {
            procDBEngineError(e, windowTitle(), routine);
            result = false;
        }
    }
    return result;
}

void TfmMain::M_A_1Click()
{
    EntryRoute = 1;
    entryWizard(0);
}

// Level 2 gets as far as the processing dialog; the list behind it asks for level 3 in
// entryWizard.
void TfmMain::M_A_2Click()
{
    if (SysDef.Level < 2)
        return;
    entryWizard(1);
}

// Alternates between processing dialog and list, for salary (0) or bonus (1). Only mrAbort from
// the list starts another round; any other result, a missing routine or a false from
// processingSetting leaves the loop. The panels and the closing history entry follow the loop, so
// every way out passes them.
void TfmMain::entryWizard(int kind)
{
    const int jobNo = kind == 0 ? 201 : 202;
    const QString text = kind == 0 ? QStringLiteral("勤怠データ入力") : QStringLiteral("賞与データ入力");
    history(jobNo, text, 1);
    procMenuPanelHide();
    // Back from the list is back to the processing dialog. Bonus entry
    // itself needs level 3.
    for (;;) {
        if (!processingSetting(kind) || (kind == 1 && SysDef.Level < 3))
            break;
        int result = 0;
        if (!wizardStep(kind == 0 ? QStringLiteral("procKyuyoMeisaiIchiranShow")
                                  : QStringLiteral("procSyoyoMeisaiIchiranShow"),
                        1, result)
            || result != mrAbort)
            break;
    }
    procMenuPanelShow();
    history(jobNo, text, 2);
}

// Walks through the attendance entry one step at a time, each step naming the next. In the time
// card and missing-stamp windows mrAbort goes one step back, mrRetry ends the walk and anything
// else goes forward. A step whose routine is missing also ends it. The panels and the closing
// history entry come after the loop.
void TfmMain::M_A_4Click()
{
    EntryRoute = 2;
    history(204, QStringLiteral("就業データ入力"), 1);
    procMenuPanelHide();
    enum Step { Salary, TimeCard, Missing, Transfer, List, Done };
    Step step = Salary;
    while (step != Done) {
        int result = 0;
        switch (step) {
        case Salary:
            step = KintaiSyori() ? TimeCard : Done;
            break;
        case TimeCard:
            if (!wizardStep(QStringLiteral("procTimeCardShow"), 1, result))
                step = Done;
            else
                step = result == mrAbort ? Salary : result == mrRetry ? Done : Missing;
            break;
        case Missing:
            if (!wizardStep(QStringLiteral("procTSErrShow"), 1, result))
                step = Done;
            else
                step = result == mrAbort ? TimeCard : result == mrRetry ? Done : Transfer;
            break;
        // The result here is no button but a flag: 0 goes back to the missing-stamp step, anything
        // else goes on to the list. The walk may therefore run Missing, Transfer, Missing,
        // Transfer, List.
        case Transfer:
            if (!wizardStep(QStringLiteral("funcMeisaiPush"), 0, result))
                step = Done;
            else
                step = result != 0 ? List : Missing;
            break;
        case List:
            // Back from the list is back to the missing-stamp check.
            if (!wizardStep(QStringLiteral("procKyuyoMeisaiIchiranShow"), 1, result))
                step = Done;
            else
                step = result == mrAbort ? Missing : Done;
            break;
        // The loop ends before this value gets here; the case only completes the switch.
        case Done:
            break;
        }
    }
    procMenuPanelShow();
    history(204, QStringLiteral("就業データ入力"), 2);
}

// ---------------------------------------------------------------------------
// Sending and receiving

bool TfmMain::exchangeWithHost(int kind)
{
    // The result tells only whether the exchange was begun, not how it went. False means the user
    // said there is no connection, and nothing has been closed yet. kind is 6 from M_A_5Click, 7
    // from M_B_1Click and 8 from M_B_8Click.
    if (!funcMsgDlg(QStringLiteral("インターネットに接続していますか？"), MsgKind::Confirmation))
        return false;
    procFormClose(QString());
    procMenuPanelHide();
    QString reply;
    procDataSoujyu(kind, reply);
    procMenuPanelShow();
    return true;
}

void TfmMain::M_A_5Click()
{
    // The approval is tested before the settings, and a refusal by either leaves no history entry.
    if (!funcSyouninCheck(QStringLiteral("M_A_5Click")) || !commSettingsReady())
        return;
    // The sending is noted in the history even when the user says no.
    exchangeWithHost(6);
    history(205, QStringLiteral("データ送信クライアント"), 1);
    history(205, QStringLiteral("データ送信クライアント"), 2);
}

void TfmMain::M_B_1Click()
{
    // Unlike the sending, a no to the connection question leaves no history entry; M_B_8Click does
    // the same.
    if (!commSettingsReady() || !exchangeWithHost(7))
        return;
    funcLogon();
    history(301, QStringLiteral("データ受信クライアント"), 1);
    history(301, QStringLiteral("データ受信クライアント"), 2);
}

void TfmMain::M_B_8Click()
{
    if (!commSettingsReady() || !exchangeWithHost(8))
        return;
    history(308, QStringLiteral("印刷承認メール送信"), 1);
    history(308, QStringLiteral("印刷承認メール送信"), 2);
}

// ---------------------------------------------------------------------------
// Print sub-menus, print entries and master commands

void TfmMain::openPrintSubMenu(const QString& formName)
{
    // An open sub-menu is brought forward, not opened twice. If none can be made for the name,
    // nothing opens.
    if (QWidget* open = childForm(formName)) {
        if (auto* sub = workAreaFrame(open))
            mdiArea->setActiveSubWindow(sub);
        return;
    }
    if (TfmSubMenu* menu = funcPrintSubMenuCreate(formName))
        addChildForm(menu, true);
}

// Runs one print entry. A level too low, or a month or round still at 0 where one is needed,
// refuses in silence. The entry's own check comes next and tells the user why it refuses. Only
// then does the report routine run, between its two history entries.
void TfmMain::runPrintEntry(const QString& entry)
{
    const PrintEntry* e = findPrintEntry(entry);
    if (!e)
        return;
    if (e->level3 && SysDef.Level < 3)
        return;
    if (e->need == PrintNeed::Month && KaisyaDef.KyuyoSyoriMM == 0)
        return;
    if (e->need == PrintNeed::Round && KaisyaDef.SyoyoSyoriKai == 0)
        return;
    if (e->check == PrintCheck::StandAlone) {
        try {
            // A leaver adjusted on his own counts, whatever his master says.
            if (funcNenchoAloneKeys(db::Database(QString::fromLatin1(kAliasKelton)), KaisyaDef).empty()) {
                funcMsgDlg(QStringLiteral("年調処理方法が単独年調の社員が１人もいません。,"
                                          "初期設定－社員情報設定にて各社員の年調処理方法を確認して下さい。"),
                           MsgKind::Information);
                return;
            }
        } catch (const db::DbError& err) {
            procDBEngineError(err, windowTitle(), entry);
            return;
        }
    }
    bool bonusPayment = false;
    if (e->check == PrintCheck::PremiumList) {
        const Routine sikyuKbn = registeredRoutine(QStringLiteral("funcGetSikyuKbn"));
        // A result other than 0 means the list is for the bonus. If the routine is not registered,
        // it is taken as the salary list.
        const bool bonus = sikyuKbn && sikyuKbn({}) != 0;
        bonusPayment = bonus;
        try {
            const db::Database kelton(QString::fromLatin1(kAliasKelton));
            QString why;
            if (!bonus) {
                const int m = KaisyaDef.KyuyoSyoriMM;
                // An absent flag is read as not closed, so only a flag that is set refuses the
                // list; funcProcessingOpen takes an absent flag the other way. A month of 0 or
                // less is tested first: with a starting month of 4 the message names month 4 as
                // not started.
                const bool closed = closingFlag(kelton, ClosingKind::Salary, m).value_or(false);
                if (m <= 0)
                    why = QString::number(KaisyaDef.KyuyoKaisiMM) + QStringLiteral("月度給与が開始されていません。");
                else if (closed)
                    why = QString::number(m) + QStringLiteral("月度給与は確定されています。");
            } else {
                const int r = KaisyaDef.SyoyoSyoriKai;
                const bool closed = closingFlag(kelton, ClosingKind::Bonus, r).value_or(false);
                if (r <= 0)
                    why = QString::number(KaisyaDef.SyoyoKaisiKai) + QStringLiteral("回目賞与が開始されていません。");
                else if (closed)
                    why = QString::number(r) + QStringLiteral("回目賞与は確定されています。");
            }
            if (!why.isEmpty()) {
                funcMsgDlg(why, MsgKind::Warning);
                return;
            }
        } catch (const db::DbError& err) {
            procDBEngineError(err, windowTitle(), entry);
            return;
        }
    }
    WaitCursor wait;
    // Has a name so that it lives to the end of the method; a temporary would be gone before the
    // report runs.
    const TPdfFormName pdfName(printEntryPdfName(*e, bonusPayment));
    history(e->jobNo, e->historyText, 1);
    // A negative mode leaves FBRequestMode as it is, 1 sets it and any other clears it. In the
    // same way a notifyMode of 0 leaves SyahoRepKind alone.
    if (e->fbRequestMode >= 0)
        FBRequestMode = e->fbRequestMode == 1;
    if (e->notifyMode)
        SyahoRepKind = e->notifyMode;
    if (const Routine run = registeredRoutine(e->routine))
        run(e->args);
    else
        notAvailable(e->caption);
    history(e->jobNo, e->historyText, 2);
}

// An unknown name or a level too low is ignored without a message. The name given to procFormClose
// spares the window if it is already open, and openWindow then only brings it forward.
void TfmMain::runMaster(const QString& name)
{
    const MasterCommand* m = findMaster(name);
    if (!m || SysDef.Level < m->level)
        return;
    WaitCursor wait;
    procFormClose(m->formName);
    openWindow(m->formName, m->caption);
}

// ---------------------------------------------------------------------------
// Window sizes

void TfmMain::M_E_3Click()
{
    // Puts the sizes in mRsizeini.db back first and the open windows after that. A database error
    // ends it before a window is moved.
    const bool wide = WinStyleKbn == 2 || WinStyleKbn == 3;
    // A work window's size of the visual style; no height for an unknown style.
    const QSize designed = funcDefaultFormSize(WinStyleKbn, WinStyleNarrow, QSize(788, -1));
    const int height = designed.height();
    const int width = designed.width();
    try {
        db::Table t(db::Database(QString::fromLatin1(kAliasHolder)), QStringLiteral("mRsizeini.db"));
        for (t.first(); !t.eof(); t.next()) {
            const QString name = t.field(0).asString();
            if (name == QLatin1String("fmMain"))
                continue;
            if (name == QLatin1String(kMenuFormName)) {
                storeWorkAreaPlace(t);
                continue;
            }
            struct Fixed {
                const char* name;
                int top, left, height, wide, other;
            };
            // These three have places of their own and do not take the common size. wide picks the
            // width: fmCompany gets 743 or 735.
            static const Fixed fixed[] = {{"fmCompany", 287, 355, 410, 743, 735},
                                          {"fmServer", 287, 355, 400, 743, 735},
                                          {"fmOpInfSet", 328, 395, 356, 615, 607}};
            t.edit();
            bool done = false;
            for (const Fixed& f : fixed) {
                if (name != QLatin1String(f.name))
                    continue;
                t[QStringLiteral("Top")].setAsInteger(f.top);
                t[QStringLiteral("Left")].setAsInteger(f.left);
                t[QStringLiteral("Height")].setAsInteger(f.height);
                t[QStringLiteral("Width")].setAsInteger(wide ? f.wide : f.other);
                done = true;
            }
            if (!done) {
                t[QStringLiteral("Top")].setAsInteger(0);
                t[QStringLiteral("Left")].setAsInteger(0);
                // Without a known height only the position is reset and the stored size stays, as
                // it does for the open windows below.
                if (height > 0) {
                    t[QStringLiteral("Height")].setAsInteger(height);
                    t[QStringLiteral("Width")].setAsInteger(width);
                }
            }
            t.post();
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("M_E_3Click"));
        return;
    }
    const QList<QMdiSubWindow*> subs = mdiArea->subWindowList();
    // The table has been reset by now; a maximised or minimised active window only keeps the open
    // windows from being changed.
    if (!subs.isEmpty() && mdiArea->activeSubWindow() &&
        (mdiArea->activeSubWindow()->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
        funcMsgDlg(QStringLiteral("処理画面が最大表示の場合はフォームサイズの初期化は出来ません。"), MsgKind::Information);
        return;
    }
    // A maximised frame goes back to 800 x 600 in the middle of the screen: at (560, 240) on 1920
    // x 1080.
    if (isMaximized()) {
        showNormal();
        resize(800, 600);
        if (const QScreen* s = screen()) {
            move(int(std::nearbyint((s->size().width() - 800) / 2.0)),
                 int(std::nearbyint((s->size().height() - 600) / 2.0)));
        }
    }
    // The menu window takes the work area as it is now, so this must follow the change of the
    // frame's own size.
    for (QMdiSubWindow* w : subs) {
        w->move(0, 0);
        if (isMenuWindow(w))
            w->resize(mdiArea->viewport()->size());
        else if (height > 0)
            w->resize(width, height);
    }
}

bool TfmMain::isMenuWindow(const QMdiSubWindow* w) const
{
    return w->widget() && w->widget()->objectName() == QLatin1String(kMenuFormName);
}

// t must stand on the menu window's row. The row is posted but the table is not moved, so the
// caller's loop goes on from there.
void TfmMain::storeWorkAreaPlace(db::Table& t)
{
    // The menu window fills the main window's work area: the area itself,
    // not the main window less the borders of another system's frames.
    const QSize area = mdiArea->viewport()->size();
    t.edit();
    t[QStringLiteral("Top")].setAsInteger(0);
    t[QStringLiteral("Left")].setAsInteger(0);
    t[QStringLiteral("Height")].setAsInteger(area.height());
    t[QStringLiteral("Width")].setAsInteger(area.width());
    t.post();
}

void TfmMain::M_E_4Click()
{
    // Every window takes the whole work area between the tool bar and the
    // status bar.
    const QSize area = mdiArea->viewport()->size();
    const int height = area.height();
    const int width = area.width();
    try {
        db::Table t(db::Database(QString::fromLatin1(kAliasHolder)), QStringLiteral("mRsizeini.db"));
        for (t.first(); !t.eof(); t.next()) {
            const QString name = t.field(0).asString();
            // The main window and the three windows with fixed places in M_E_3Click keep what is
            // stored for them.
            if (name == QLatin1String("fmMain") || name == QLatin1String("fmCompany") ||
                name == QLatin1String("fmServer") || name == QLatin1String("fmOpInfSet"))
                continue;
            t.edit();
            t[QStringLiteral("Top")].setAsInteger(0);
            t[QStringLiteral("Left")].setAsInteger(0);
            t[QStringLiteral("Height")].setAsInteger(height);
            t[QStringLiteral("Width")].setAsInteger(width);
            t.post();
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("M_E_4Click"));
        return;
    }
    const QList<QMdiSubWindow*> subs = mdiArea->subWindowList();
    if (subs.isEmpty())
        return;
    // As in M_E_3Click, the stored sizes are changed already and only the open windows are left
    // alone.
    if (mdiArea->activeSubWindow() &&
        (mdiArea->activeSubWindow()->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
        funcMsgDlg(QStringLiteral("処理画面が最大表示の場合はフォームサイズを揃えることは出来ません。"),
                   MsgKind::Information);
        return;
    }
    for (QMdiSubWindow* w : subs) {
        w->move(0, 0);
        w->resize(width, height);
    }
}

}  // namespace wd
