/*
 * Runs the screen on which pay items are chosen by pay kind and group, edited, added, deleted,
 * reordered and printed. Data goes round in a circle: refreshList reads the list, showCurrent
 * reads one item into item_, showItem copies it to the controls, procScreenSet decides from item_
 * what is shown and enabled, and readControls copies the controls back. An edit opens when the
 * focus enters the details panel and is checked and saved when the focus leaves it, through
 * onFocusChanged, pnlClientEnter and pnlClientExit. Actions that need a stored record first call
 * pnlClientExit and stop if it returns false. The flags loading_, saving_ and editing_ keep
 * handlers from reacting to changes the code itself makes, so they must be set and cleared around
 * the same steps.
 */
#include "masters/ui/gKoumoku.h"

#include "masters/ui/mItemRestore.h"
#include "masters/ui/PayRuleLists.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>

namespace wd::masters {

namespace {

// Serves as the window title and also as the caption handed to the message, database error, save
// and print functions.
const QString kCaption = QStringLiteral("明細項目設定");

// The position in this list is the ItemAttr code, so 0 is 固定, 5 is 未使用 and 7 is 特別集計.
// procScreenSet compares the same numbers; reordering the captions would mislabel stored items.
const QStringList& attrCaptions()
{
    static const QStringList c = {QStringLiteral("固定"),     QStringLiteral("変動"), QStringLiteral("現物固定"),
                                  QStringLiteral("現物変動"), QStringLiteral("計算"), QStringLiteral("未使用"),
                                  QStringLiteral("特別計算"), QStringLiteral("特別集計")};
    return c;
}

// Gives the codes 0 to count - 1 for drop-downs whose captions are listed in code order: codes(3)
// is 0, 1, 2. A count of 0 gives an empty list.
QList<int> codes(int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out << i;
    return out;
}

}  // namespace

// Returns a form that is already loaded, since FormCreate has run. In mode 1 it gets no Qt parent,
// so nothing else deletes it; in the other modes the parent passed in owns it.
QWidget* procKoumokuShow(int mode, QWidget* parent)
{
    // Mode 1: a window of its own, with a fixed border, that the caller
    // shows modally and frees.
    auto* form = new TfmKoumoku(mode == 1 ? nullptr : parent);
    // Done before the window is shown, because Qt hides a visible widget when its window flags
    // change.
    if (mode == 1)
        form->setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
    form->FormCreate();
    return form;
}

TfmKoumoku::TfmKoumoku(QWidget* parent) : TfmDefaultForm(parent)
{
    setObjectName(QStringLiteral("fmKoumoku"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-3-5.htm");
    build();
    // This signal reports focus changes in the whole application, so onFocusChanged must first
    // sort out those that concern this form.
    connect(qApp, &QApplication::focusChanged, this, &TfmKoumoku::onFocusChanged);
}

// Creates the controls, fills the fixed drop-downs and then connects the handlers. The pay kind
// and group boxes are filled before they are connected, so adding their entries does not start
// kcmbChange on a form with no data yet.
void TfmKoumoku::build()
{
    resize(788, 560);
    auto* top = new QLabel(QStringLiteral("支給区分"), pnlTop);
    top->setGeometry(8, 6, 60, 20);
    kcmbShikyuKubun = new TKeyComboBox(pnlTop);
    kcmbShikyuKubun->setObjectName(QStringLiteral("kcmbShikyuKubun"));
    // The entries are in code order: payKind() returns the index as it stands, and kcmbChange sets
    // it back from ShikyuKubun.
    kcmbShikyuKubun->addItems({QStringLiteral("給与"), QStringLiteral("賞与")});
    kcmbShikyuKubun->setGeometry(70, 4, 70, 22);
    auto* groupCaptionLabel = new QLabel(QStringLiteral("項目グループ"), pnlTop);
    groupCaptionLabel->setGeometry(150, 6, 80, 20);
    kcmbItemGroup = new TKeyComboBox(pnlTop);
    kcmbItemGroup->setObjectName(QStringLiteral("kcmbItemGroup"));
    // Here too the index is the stored code. group() returns it and it is compared with
    // kAttendance, kPayment, kDeduction and kTotals, so the order must not change.
    kcmbItemGroup->addItems({QStringLiteral("勤怠"), QStringLiteral("支給"), QStringLiteral("控除"), QStringLiteral("合計")});
    kcmbItemGroup->setGeometry(232, 4, 70, 22);
    bbtnAppend = new QPushButton(QStringLiteral("追加(&A)"), pnlTop);
    bbtnAppend->setObjectName(QStringLiteral("bbtnAppend"));
    bbtnAppend->setGeometry(330, 2, 80, 26);
    bbtnDelete = new QPushButton(QStringLiteral("削除(&D)"), pnlTop);
    bbtnDelete->setObjectName(QStringLiteral("bbtnDelete"));
    bbtnDelete->setGeometry(414, 2, 80, 26);
    BitBtn1 = new QPushButton(QStringLiteral("復活(&R)"), pnlTop);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(498, 2, 80, 26);
    // A click on these buttons leaves the focus where it is, so it does not by itself end an edit
    // through onFocusChanged. bbtnAppendClick therefore calls pnlClientExit, and bbtnDeleteClick
    // does nothing during an edit.
    for (QPushButton* b : {bbtnAppend, bbtnDelete, BitBtn1})
        b->setFocusPolicy(Qt::NoFocus);

    dbgrdItemMei = new Grid(this);
    dbgrdItemMei->setObjectName(QStringLiteral("dbgrdItemMei"));
    dbgrdItemMei->setGeometry(4, 40, 170, 440);
    dbgrdItemMei->setCols(1);
    dbgrdItemMei->setFixedTops(1);
    // Row -1 is the heading; the items start at row 0, so a grid row is also an index into list_.
    dbgrdItemMei->setCellText(-1, 0, QStringLiteral("項目名"));
    dbgrdItemMei->setColWidth(0, 140);
    dbgrdItemMei->setViewMode(true);
    // The move message has to follow the pointer after the right button is released. Qt sends
    // mouse moves without a pressed button only when tracking is on, and they arrive at the
    // viewport, not at the grid itself.
    dbgrdItemMei->viewport()->installEventFilter(this);
    dbgrdItemMei->viewport()->setMouseTracking(true);
    // A new row reloads the details, except while refreshList is filling the grid, while an edit
    // is open, whose typed values would be overwritten, or while a row is being picked as the
    // target of a move.
    connect(dbgrdItemMei, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (!loading_ && !editing_ && !moving_)
            showCurrent();
    });
    connect(dbgrdItemMei, &Grid::DblClick, this, [this](int, int) { kdedtItemMei->setFocus(); });
    // Enter starts an edit: the key is cleared through the reference, and putting the focus on the
    // name makes onFocusChanged call pnlClientEnter.
    connect(dbgrdItemMei, &Grid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            kdedtItemMei->setFocus();
        }
    });
    // Moving an item takes two clicks. Releasing the right button on a row remembers that row and
    // shows the message; the next release of another button names the target row. A right click
    // below the items changes nothing.
    connect(dbgrdItemMei, &Grid::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int row, int) {
        if (button == Qt::RightButton) {
            if (row < 0 || row >= int(list_.size()))
                return;
            moving_ = true;
            moveFrom_ = row;
            // The offset of 5 pixels keeps the label from lying under the pointer, where it would
            // take the mouse from the grid, cause a Leave event and so cancel the move in
            // eventFilter.
            stxtMoveMsg->move(mapFromGlobal(QCursor::pos()) + QPoint(5, 5));
            stxtMoveMsg->show();
            stxtMoveMsg->raise();
        } else if (moving_) {
            // Cleared before moveItem runs, so that row changes during the refresh are no longer
            // taken as part of a pending move. A release outside the rows ends the move with the
            // order unchanged.
            moving_ = false;
            stxtMoveMsg->hide();
            if (row >= 0)
                moveItem(moveFrom_, row);
        }
    });
    stxtMoveMsg = new QLabel(QStringLiteral(" 移動先を指定して下さい "), this);
    stxtMoveMsg->setObjectName(QStringLiteral("stxtMoveMsg"));
    stxtMoveMsg->setFrameShape(QFrame::Box);
    stxtMoveMsg->setAutoFillBackground(true);
    stxtMoveMsg->adjustSize();
    stxtMoveMsg->hide();

    pnlClient = new QWidget(this);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    pnlClient->setGeometry(180, 40, 600, 440);
    EditPanel = pnlClient;
    auto* nameCaption = new QLabel(QStringLiteral("項目名"), pnlClient);
    nameCaption->setGeometry(8, 6, 90, 20);
    kdedtItemMei = new TKeyEdit(pnlClient);
    kdedtItemMei->setObjectName(QStringLiteral("kdedtItemMei"));
    kdedtItemMei->setGeometry(100, 4, 140, 22);
    // Runs at the end of typing, not at each key. A full-width character takes two bytes in cp932,
    // so a name of six of them gives a short name made of the first four.
    connect(kdedtItemMei, &QLineEdit::editingFinished, this, [this] {
        // The short name follows the name, within its 8 bytes.
        if (editing_)
            kdedtItemRyaku->setText(cp932::leftBytes(kdedtItemMei->text(), 8));
    });
    auto* shortCaption = new QLabel(QStringLiteral("項目名略称"), pnlClient);
    shortCaption->setGeometry(8, 32, 90, 20);
    kdedtItemRyaku = new TKeyEdit(pnlClient);
    kdedtItemRyaku->setObjectName(QStringLiteral("kdedtItemRyaku"));
    kdedtItemRyaku->setGeometry(100, 30, 100, 22);
    // A starting rule only: procScreenSet replaces it with the rule of the item's own group each
    // time an item is shown.
    procFieldRule(kdedtItemMei, funcItemNameRule(kPayment));
    procFieldRule(kdedtItemRyaku, funcItemRyakuRule());
    lblSystem = new QLabel(QStringLiteral("システム固定"), pnlClient);
    lblSystem->setGeometry(260, 6, 100, 20);
    auto* taikeiBox = new QGroupBox(QStringLiteral("支給形態"), pnlClient);
    taikeiBox->setGeometry(370, 0, 220, 60);
    const char* const systems[] = {"月給制", "日給月給制", "日給制", "時間給制"};
    for (int i = 0; i < 4; ++i) {
        // Two boxes to a row: i = 3 gives x = 8 + 105 = 113 and y = 16 + 20 = 36. Index i stands
        // for the field ShikyuTaikei(i + 1).
        kdcboxTaikei[i] = new TKeyCheckBox(taikeiBox);
        kdcboxTaikei[i]->setText(QString::fromUtf8(systems[i]));
        kdcboxTaikei[i]->setGeometry(8 + (i % 2) * 105, 16 + (i / 2) * 20, 100, 20);
    }

    const auto combo = [](QWidget* parent, const char* name, int x, int y) {
        auto* c = new TKeyComboBox(parent);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(x, y, 140, 22);
        return c;
    };
    const auto caption = [](QWidget* parent, const QString& text, int x, int y) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(x, y, 100, 20);
        return l;
    };
    const auto check = [](QWidget* parent, const QString& text, int x, int y) {
        auto* c = new TKeyCheckBox(parent);
        c->setText(text);
        c->setGeometry(x, y, 140, 20);
        return c;
    };

    // Attendance.
    gboxKintai = new QGroupBox(QStringLiteral("勤怠情報"), pnlClient);
    // The boxes of the four groups lie on the same rectangle. procScreenSet shows the one that
    // fits the item's group and hides the others.
    gboxKintai->setGeometry(0, 66, 596, 370);
    caption(gboxKintai, QStringLiteral("項目属性"), 10, 24);
    kdlcbItemAttrKintai = combo(gboxKintai, "kdlcbItemAttrKintai", 110, 22);
    // Label and drop-down share one place. For an item whose attribute may not be changed,
    // procScreenSet hides the drop-down and shows the label; the same pairing is used for the
    // other labels of this kind below.
    lblItemAttrKintai = caption(gboxKintai, QString(), 110, 24);
    caption(gboxKintai, QStringLiteral("項目単位"), 10, 50);
    kdlcbItemTani = combo(gboxKintai, "kdlcbItemTani", 110, 48);
    lblItemTani = caption(gboxKintai, QString(), 110, 50);
    caption(gboxKintai, QStringLiteral("印字区分"), 10, 76);
    kdlcbPrnKubunKintai = combo(gboxKintai, "kdlcbPrnKubunKintai", 110, 74);
    lblKisoKubun = caption(gboxKintai, QStringLiteral("基礎日数扱"), 10, 102);
    kdlcbKisoKubun = combo(gboxKintai, "kdlcbKisoKubun", 110, 100);
    printFlgKintai = check(gboxKintai, QStringLiteral("印刷しない"), 10, 130);
    gboxOvertime = new QGroupBox(QStringLiteral("改正法定割増賃金率判定"), gboxKintai);
    gboxOvertime->setGeometry(300, 20, 200, 90);
    const char* const overtime[] = {"普通残業項目", "深夜残業項目", "対象外項目"};
    // The order must agree with overtimeClassOf, whose result showItem uses as an index here, and
    // with the mapping back to a class in pnlClientExit.
    for (int i = 0; i < 3; ++i) {
        krbtnOvertime[i] = new TKeyRadioButton(gboxOvertime);
        krbtnOvertime[i]->setText(QString::fromUtf8(overtime[i]));
        krbtnOvertime[i]->setGeometry(10, 18 + i * 22, 180, 20);
    }

    // Payment (0) and deduction (1).
    for (int k = 0; k < 2; ++k) {
        // A reference to the member pointer, so the assignment on the next line sets gboxSikyu or
        // gboxKoujo itself. Index k, 0 for payment and 1 for deduction, is used the same way in
        // the control arrays elsewhere.
        QGroupBox*& box = k == 0 ? gboxSikyu : gboxKoujo;
        box = new QGroupBox(k == 0 ? QStringLiteral("支給情報") : QStringLiteral("控除情報"), pnlClient);
        box->setGeometry(0, 66, 596, 370);
        caption(box, QStringLiteral("印字区分"), 10, 24);
        kdlcbPrnKubun[k] = combo(box, k == 0 ? "kdlcbPrnKubunSikyu" : "kdlcbPrnKubunKoujo", 110, 22);
        caption(box, QStringLiteral("項目属性"), 10, 50);
        kdlcbItemAttr[k] = combo(box, k == 0 ? "kdlcbItemAttrSikyu" : "kdlcbItemAttrKoujo", 110, 48);
        lblItemAttr[k] = caption(box, QString(), 110, 50);
        caption(box, QStringLiteral("集計区分"), 10, 76);
        kdlcbSyukeiKubun[k] = combo(box, k == 0 ? "kdlcbSyukeiKubunSikyu" : "kdlcbSyukeiKubunKoujo", 110, 74);
        lblSyukeiKubun[k] = caption(box, QString(), 110, 76);
        caption(box, QStringLiteral("単価種類"), 10, 102);
        kdlcbKeisanKubun[k] = combo(box, k == 0 ? "kdlcbKeisanKubunSikyu" : "kdlcbKeisanKubunKoujo", 110, 100);
        lblKeisanKubun[k] = caption(box, QStringLiteral("個人単価"), 110, 102);
        caption(box, QStringLiteral("項目種類"), 10, 128);
        kdlcbItemKind[k] = combo(box, k == 0 ? "kdlcbItemKindSikyu" : "kdlcbItemKindKoujo", 110, 126);
        caption(box, QStringLiteral("端数処理"), 10, 154);
        kdlcbHasuuKubun[k] = combo(box, k == 0 ? "kdlcbHasuuKubunSikyu" : "kdlcbHasuuKubunKoujo", 110, 152);
        printFlg[k] = check(box, QStringLiteral("印刷しない"), 300, 300);
        kdcboxSokyuObj[k] = check(box, QStringLiteral("遡及対象"), 10, 300);
        lblSyoukyuLag[k] = caption(box, QStringLiteral("昇給遅数"), 10, 326);
        kdedtSyoukyuLag[k] = new TKeyEdit(box);
        kdedtSyoukyuLag[k]->setObjectName(k == 0 ? QStringLiteral("kdedtSyoukyuLagSikyu") : QStringLiteral("kdedtSyoukyuLagKoujo"));
        kdedtSyoukyuLag[k]->setGeometry(110, 324, 30, 22);
        kdedtSyoukyuLag[k]->setMaxLength(2);
        procFieldRule(kdedtSyoukyuLag[k], funcSyoukyuLagRule());
        caption(box, QStringLiteral("ヶ月"), 144, 326);
    }
    // Ties a check box to two item fields: the one it shows and stores, and the one that says
    // whether it may be changed.
    struct Flag {
        const char* field;
        const char* guard;
        const char* caption;
    };
    const Flag payFlags[] = {{"GetugakuHenkou", "UseKubun3", "月額変更"}, {"SyouyoKeisan", "UseKubun6", "賞与計算"},
                             {"HousyuGetugaku", "UseKubun2", "報酬月額"}, {"JireiKubun", "UseKubun5", "辞令区分"},
                             {"HiwariKeisan", "UseKubun7", "日割計算"},   {"KyuShikyuObj", "UseKubun8", "休職時支給対象"},
                             {"KazeiKubun", "UseKubun1", "課税"},         {"KoyouHoken", "UseKubun4", "雇用保険"},
                             {"YakuinHosyu", "UseKubun13", "役員報酬"}};
    int n = 0;
    for (const Flag& f : payFlags) {
        // Two columns filled row by row: n = 3 gives x = 300 + 145 = 445 and y = 24 + 24 = 48.
        TKeyCheckBox* box = check(gboxSikyu, QString::fromUtf8(f.caption), 300 + (n % 2) * 145, 24 + (n / 2) * 24);
        flagBoxes[0].push_back({f.field, f.guard, box});
        ++n;
    }
    caption(gboxKoujo, QStringLiteral("社保労保"), 10, 180);
    kdlcbSyahoKubun = combo(gboxKoujo, "kdlcbSyahoKubun", 110, 178);
    lblSyahoKubun = caption(gboxKoujo, QString(), 110, 180);
    // Deductions have a single flag box, but it goes through the same list, so showItem,
    // readControls and procScreenSet need no special case for it.
    flagBoxes[1].push_back({"KyuKoujoObj", "UseKubun9", check(gboxKoujo, QStringLiteral("休職時控除対象"), 300, 24)});

    gboxGokei = new QGroupBox(QStringLiteral("合計情報"), pnlClient);
    gboxGokei->setGeometry(0, 66, 596, 370);
    printFlgGokei = check(gboxGokei, QStringLiteral("印刷しない"), 10, 24);

    // The choices of the drop-downs.
    setCombo(kdlcbItemTani, codes(3), {QStringLiteral("日"), QStringLiteral("回"), QStringLiteral("時間")}, 0);
    // Shared by the attendance, payment and deduction boxes; a caption's position is the PrnKubun
    // code.
    const QStringList prn = {QStringLiteral("印字する"), QStringLiteral("印字しない"), QStringLiteral("ともに印字しない"),
                             QStringLiteral("無条件で印字しない")};
    setCombo(kdlcbPrnKubunKintai, codes(4), prn, 0);
    setCombo(kdlcbKisoKubun, codes(3), {QStringLiteral("出勤日"), QStringLiteral("欠勤日"), QStringLiteral("対象外")}, 0);
    for (int k = 0; k < 2; ++k) {
        setCombo(kdlcbPrnKubun[k], codes(4), prn, 0);
        setCombo(kdlcbSyukeiKubun[k], codes(2), {QStringLiteral("＋項目"), QStringLiteral("－項目")}, 0);
        setCombo(kdlcbKeisanKubun[k], codes(2), {QStringLiteral("個人単価"), QStringLiteral("計算単価")}, 0);
        setCombo(kdlcbHasuuKubun[k], codes(4),
                 {QStringLiteral("既定値"), QStringLiteral("切り上げ"), QStringLiteral("四捨五入"), QStringLiteral("切り捨て")}, 0);
    }
    setCombo(kdlcbSyahoKubun, codes(3), {QStringLiteral("社保扱い"), QStringLiteral("労保扱い"), QStringLiteral("対象外")}, 0);

    connect(kcmbShikyuKubun, &QComboBox::currentIndexChanged, this, [this] { kcmbChange(); });
    connect(kcmbItemGroup, &QComboBox::currentIndexChanged, this, [this] { kcmbChange(); });
    connect(bbtnAppend, &QPushButton::clicked, this, &TfmKoumoku::bbtnAppendClick);
    connect(bbtnDelete, &QPushButton::clicked, this, &TfmKoumoku::bbtnDeleteClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfmKoumoku::BitBtn1Click);
    // The activated signal comes only from a choice made by the user, not from setCurrentIndex.
    // Filling the boxes therefore does not start the use check in itemAttrClick.
    const auto attrChosen = [this](TKeyComboBox* box) {
        connect(box, &QComboBox::activated, this, [this, box](int index) { itemAttrClick(box->itemData(index).toInt()); });
    };
    attrChosen(kdlcbItemAttrKintai);
    attrChosen(kdlcbItemAttr[0]);
    attrChosen(kdlcbItemAttr[1]);
    // These choices decide which other controls are shown. procScreenSet looks at item_ and not at
    // the boxes, so readControls has to run first.
    for (TKeyComboBox* box : {kdlcbItemTani, kdlcbKeisanKubun[0], kdlcbKeisanKubun[1]})
        connect(box, &QComboBox::activated, this, [this] {
            readControls();
            procScreenSet();
        });
    // Uses clicked, which setChecked does not emit, so loading an item does not start a use check.
    for (TKeyCheckBox* box : {printFlgKintai, printFlg[0], printFlg[1], printFlgGokei})
        connect(box, &QCheckBox::clicked, this, [this, box] { printFlgClick(box); });
    // Ticking this box shows or hides the 昇給遅数 field, again by way of item_.
    for (int k = 0; k < 2; ++k)
        connect(kdcboxSokyuObj[k], &QCheckBox::clicked, this, [this] {
            readControls();
            procScreenSet();
        });
}

// Refills a drop-down with codes as item data. A code picks its own caption, so {0, 4} with
// attrCaptions() gives 固定 and 計算; a code outside the captions takes the one at its position in the
// list. If value is not among the codes, the first entry is selected. Signals are blocked, so no
// handler sees the refill.
void TfmKoumoku::setCombo(TKeyComboBox* box, const QList<int>& values, const QStringList& captions, int value)
{
    const QSignalBlocker block(box);
    box->clear();
    for (int i = 0; i < values.size(); ++i)
        box->addItem(values[i] < captions.size() && values[i] >= 0 ? captions[values[i]] : captions.value(i), values[i]);
    box->setCurrentIndex(std::max(0, box->findData(value)));
}

// Opens the database and reads the link and company key before the first refreshList, because
// procScreenSet and fillAttributeBox need both to judge an item.
void TfmKoumoku::FormCreate()
{
    TfmDefaultForm::FormCreate();
    try {
        company_ = db::Database(QStringLiteral("Kelton"));
        link_ = readItemLink(company_);
        companyKey_ = readCompanyKey(company_);
        // Keeps kcmbChange from loading the list while the two boxes are set one after the other;
        // refreshList then loads it once.
        loading_ = true;
        kcmbShikyuKubun->setCurrentIndex(0);
        kcmbItemGroup->setCurrentIndex(0);
        loading_ = false;
        refreshList();
    } catch (const db::DbError& e) {
        // The exception may have skipped the reset above. Left on, loading_ would block
        // procScreenSet and the focus handling.
        loading_ = false;
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
}

// The limit counts cp932 bytes, not characters: 10 bytes are five full-width characters, 12 are
// six. It goes by the item's group, not by the group box.
int TfmKoumoku::nameBytes() const
{
    return item_.i(QStringLiteral("ItemGroup")) == kAttendance ? 10 : 12;
}

int TfmKoumoku::payKind() const
{
    return kcmbShikyuKubun->currentIndex();
}

int TfmKoumoku::group() const
{
    return kcmbItemGroup->currentIndex();
}

// Returns 0 when no item is selected, for example with an empty list. Callers take a key of 0 or
// less as "no item".
int TfmKoumoku::currentKey() const
{
    const int row = dbgrdItemMei->Row();
    return row >= 0 && row < int(list_.size()) ? list_[size_t(row)].key : 0;
}

// Reloads the list for the chosen kind and group and selects the item with selectKey, or the first
// row if that key is not found. After a database error the list is left empty and a blank item is
// shown.
void TfmKoumoku::refreshList(int selectKey)
{
    loading_ = true;
    try {
        list_ = payItemList(company_, payKind(), group());
        if (group() == kPayment || group() == kDeduction)
            kinds_ = itemKindList(company_, payKind());
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
        list_.clear();
    }
    dbgrdItemMei->setItems(int(list_.size()));
    int row = 0;
    for (size_t i = 0; i < list_.size(); ++i) {
        dbgrdItemMei->setCellText(int(i), 0, list_[i].name);
        if (list_[i].key == selectKey)
            row = int(i);
    }
    // The selection is made while loading_ is still on, so the grid's own signal does nothing and
    // showCurrent below loads the item just once, even when the row number is unchanged.
    if (!list_.empty())
        dbgrdItemMei->SelectCell(row, 0);
    loading_ = false;
    showCurrent();
}

// Loads item_ from the selected row. With no row, or when reading fails, item_ becomes a blank
// item of the current kind and group, so the code after it has a record to work on.
void TfmKoumoku::showCurrent()
{
    // A use check made for the item shown before must not count for the next one.
    unusedFoundKey_ = 0;
    const int key = currentKey();
    if (key > 0) {
        try {
            item_ = readPayItem(company_, key);
        } catch (const db::DbError& e) {
            procDBEngineError(e, kCaption, QStringLiteral("tblKoumokuAfterScroll"));
            item_ = newPayItem(payKind(), group(), 0);
        }
    } else {
        item_ = newPayItem(payKind(), group(), 0);
    }
    showItem();
}

// Copies item_ to the controls of both payment and deduction and of the other groups, whichever is
// visible. Anything typed but not yet read by readControls is lost, so callers within an edit read
// first.
void TfmKoumoku::showItem()
{
    loading_ = true;
    // The item kinds of a personal-unit-price item.
    for (int k = 0; k < 2; ++k) {
        const QSignalBlocker block(kdlcbItemKind[k]);
        kdlcbItemKind[k]->clear();
        // The blank first entry carries 0 and stands for no kind. It is also the entry selected
        // when the stored kind is not in kinds_.
        kdlcbItemKind[k]->addItem(QString(), 0);
        for (const ItemKindChoice& c : kinds_)
            kdlcbItemKind[k]->addItem(c.name, c.itemKind);
        kdlcbItemKind[k]->setCurrentIndex(std::max(0, kdlcbItemKind[k]->findData(item_.i(QStringLiteral("ItemKind")))));
    }
    kdedtItemMei->setText(item_.s(QStringLiteral("ItemMei")));
    kdedtItemRyaku->setText(item_.s(QStringLiteral("ItemRyaku")));
    for (int i = 0; i < 4; ++i)
        kdcboxTaikei[i]->setChecked(item_.b(QStringLiteral("ShikyuTaikei%1").arg(i + 1)));
    // Unlike setCombo, this leaves the box without a selection when the value is not listed, since
    // findData then returns -1.
    const auto select = [](TKeyComboBox* box, int value) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(box->findData(value));
    };
    select(kdlcbItemTani, item_.i(QStringLiteral("ItemTani")));
    select(kdlcbPrnKubunKintai, item_.i(QStringLiteral("PrnKubun")));
    select(kdlcbKisoKubun, item_.i(QStringLiteral("KisoKubun")));
    printFlgKintai->setChecked(item_.b(QStringLiteral("PrintFlg")));
    krbtnOvertime[overtimeClassOf(item_)]->setChecked(true);
    for (int k = 0; k < 2; ++k) {
        select(kdlcbPrnKubun[k], item_.i(QStringLiteral("PrnKubun")));
        select(kdlcbSyukeiKubun[k], item_.i(QStringLiteral("SyukeiKubun")));
        select(kdlcbKeisanKubun[k], item_.i(QStringLiteral("KeisanKubun")));
        select(kdlcbHasuuKubun[k], item_.i(QStringLiteral("HasuuKubun")));
        printFlg[k]->setChecked(item_.b(QStringLiteral("PrintFlg")));
        kdcboxSokyuObj[k]->setChecked(item_.b(QStringLiteral("SokyuObj")));
        kdedtSyoukyuLag[k]->setText(QString::number(item_.i(QStringLiteral("SyoukyuLag"))));
        for (const FlagBox& f : flagBoxes[k])
            f.box->setChecked(item_.b(QString::fromLatin1(f.field)));
    }
    select(kdlcbSyahoKubun, item_.i(QStringLiteral("SyahoKubun")));
    printFlgGokei->setChecked(item_.b(QStringLiteral("PrintFlg")));
    // Must be off before the next call, because procScreenSet returns at once while loading_ is
    // set. That call also fills the attribute boxes, which are not set above.
    loading_ = false;
    procScreenSet();
}

// Copies the controls of the item's own group into item_. The increase lag and the overtime class
// are not copied here; pnlClientExit takes them straight from their controls.
void TfmKoumoku::readControls()
{
    item_.set(QStringLiteral("ItemMei"), kdedtItemMei->text()).set(QStringLiteral("ItemRyaku"), kdedtItemRyaku->text());
    for (int i = 0; i < 4; ++i)
        item_.set(QStringLiteral("ShikyuTaikei%1").arg(i + 1), kdcboxTaikei[i]->isChecked());
    // The group comes from item_, not from kcmbItemGroup: when kcmbChange saves an edit, that box
    // already shows the new group.
    const int g = item_.i(QStringLiteral("ItemGroup"));
    if (g == kAttendance) {
        if (kdlcbItemAttrKintai->isVisible())
            item_.set(QStringLiteral("ItemAttr"), kdlcbItemAttrKintai->currentData().toInt());
        if (kdlcbItemTani->isVisible())
            item_.set(QStringLiteral("ItemTani"), kdlcbItemTani->currentData().toInt());
        item_.set(QStringLiteral("PrnKubun"), kdlcbPrnKubunKintai->currentData().toInt())
            .set(QStringLiteral("KisoKubun"), kdlcbKisoKubun->currentData().toInt())
            .set(QStringLiteral("PrintFlg"), printFlgKintai->isChecked());
    } else if (g == kPayment || g == kDeduction) {
        const int k = g == kPayment ? 0 : 1;
        // A hidden drop-down means the value may not be chosen, so the stored one stays. An
        // attribute of 7, for instance, is not among the codes 0 to 5; the box then stands on its
        // first entry, and reading it would change the item.
        if (kdlcbItemAttr[k]->isVisible())
            item_.set(QStringLiteral("ItemAttr"), kdlcbItemAttr[k]->currentData().toInt());
        if (kdlcbSyukeiKubun[k]->isVisible())
            item_.set(QStringLiteral("SyukeiKubun"), kdlcbSyukeiKubun[k]->currentData().toInt());
        if (kdlcbKeisanKubun[k]->isVisible())
            item_.set(QStringLiteral("KeisanKubun"), kdlcbKeisanKubun[k]->currentData().toInt());
        if (kdlcbItemKind[k]->isVisible())
            item_.set(QStringLiteral("ItemKind"), kdlcbItemKind[k]->currentData().toInt());
        if (kdlcbHasuuKubun[k]->isVisible())
            item_.set(QStringLiteral("HasuuKubun"), kdlcbHasuuKubun[k]->currentData().toInt());
        item_.set(QStringLiteral("PrnKubun"), kdlcbPrnKubun[k]->currentData().toInt())
            .set(QStringLiteral("PrintFlg"), printFlg[k]->isChecked())
            .set(QStringLiteral("SokyuObj"), kdcboxSokyuObj[k]->isChecked());
        // Flag boxes that are disabled or hidden still hold what showItem loaded, so copying them
        // leaves those fields as they were.
        for (const FlagBox& f : flagBoxes[k])
            item_.set(QString::fromLatin1(f.field), f.box->isChecked());
        if (k == 1 && kdlcbSyahoKubun->isVisible())
            item_.set(QStringLiteral("SyahoKubun"), kdlcbSyahoKubun->currentData().toInt());
    } else {
        item_.set(QStringLiteral("PrintFlg"), printFlgGokei->isChecked());
    }
}

// Items that are not system items may take the codes 0 to 5, so the special ones, 6 and 7, are not
// offered. For a system item funcItemAttrFilter decides, from its key, the link and the company
// key.
void TfmKoumoku::fillAttributeBox(int k)
{
    const int key = item_.i(QStringLiteral("SearchKey"));
    const int attr = item_.i(QStringLiteral("ItemAttr"));
    QList<int> offered = {0, 1, 2, 3, 4, 5};
    if (item_.b(QStringLiteral("SystemKubun")))
        offered = funcItemAttrFilter(key, link_, companyKey_);
    setCombo(kdlcbItemAttr[k], offered, attrCaptions(), attr);
}

// Sets what is visible, enabled and captioned for item_ as it stands now. After changing a control
// that matters here, call readControls first; after changing item_ itself, call showItem, which
// ends here.
void TfmKoumoku::procScreenSet()
{
    if (loading_)
        return;
    const int key = item_.i(QStringLiteral("SearchKey"));
    const int g = item_.i(QStringLiteral("ItemGroup"));
    const int kind = item_.i(QStringLiteral("ShikyuKubun"));
    const int attr = item_.i(QStringLiteral("ItemAttr"));
    const bool system = item_.b(QStringLiteral("SystemKubun"));
    // shownName_ is passed on with the save, and shownAttr_ is the attribute itemAttrClick goes
    // back to when a change is refused.
    shownName_ = item_.s(QStringLiteral("ItemMei"));
    shownAttr_ = attr;

    // Totals can be neither added nor deleted. In the other groups adding stops at the group's
    // limit, and deleting also needs an item that is not a system item and no open edit.
    const bool totals = group() == kTotals;
    const int count = int(list_.size());
    bbtnAppend->setEnabled(!totals && count != groupLimit(group()));
    bbtnDelete->setEnabled(!totals && !editing_ && count > 0 && !system);

    // The limit changes with the group, so a text longer than it allows is cut here by bytes.
    if (cp932::byteLength(kdedtItemMei->text()) > nameBytes())
        kdedtItemMei->setText(cp932::leftBytes(kdedtItemMei->text(), nameBytes()));
    procFieldRule(kdedtItemMei, funcItemNameRule(g));

    lblSystem->setVisible(system);
    gboxKintai->setVisible(g == kAttendance);
    gboxSikyu->setVisible(g == kPayment);
    gboxKoujo->setVisible(g == kDeduction);
    gboxGokei->setVisible(g == kTotals);
    for (TKeyCheckBox* b : kdcboxTaikei)
        b->setEnabled(item_.b(QStringLiteral("UseKubun")));

    if (g == kAttendance) {
        // For these items the attribute is fixed and shown as a label. Key 3 gives 特別変動 and key 5
        // gives 特別計算; in both cases the drop-down is hidden and readControls leaves ItemAttr
        // alone.
        const bool specialVariable = link_.isKintai(key, {9, 13, 17, 18, 19, 20}) || (key >= 1 && key <= 4);
        const bool specialCalc = link_.isKintai(key, {14}) || key == 5;
        setCombo(kdlcbItemAttrKintai, {Attr::Variable, Attr::Unused}, attrCaptions(), attr);
        kdlcbItemAttrKintai->setVisible(!specialVariable && !specialCalc);
        lblItemAttrKintai->setVisible(specialVariable || specialCalc);
        lblItemAttrKintai->setText(specialVariable ? QStringLiteral("特別変動") : QStringLiteral("特別計算"));
        // The codes follow the unit drop-down: 0 is 日, 1 is 回, 2 is 時間. The base-day choice
        // belongs to days, the overtime choice to hours in salary items that have UseKubun1 or
        // UseKubun2 set.
        const int unit = item_.i(QStringLiteral("ItemTani"));
        kdlcbItemTani->setVisible(!system);
        lblItemTani->setVisible(system);
        // The label borrows its text from the drop-down's entries, so the two agree. A unit that
        // is not listed gives an empty label.
        lblItemTani->setText(kdlcbItemTani->itemText(kdlcbItemTani->findData(unit)));
        lblKisoKubun->setVisible(unit == 0);
        kdlcbKisoKubun->setVisible(unit == 0);
        const bool salary = kind == kSalary;
        gboxOvertime->setVisible(salary && unit == 2 &&
                                 (item_.b(QStringLiteral("UseKubun1")) || item_.b(QStringLiteral("UseKubun2"))));
        printFlgKintai->setVisible(salary);
        printFlgKintai->setEnabled(item_.b(QStringLiteral("UseKubun11")));
    } else if (g == kPayment || g == kDeduction) {
        const int k = g == kPayment ? 0 : 1;
        fillAttributeBox(k);
        const bool special = g == kPayment ? link_.isSikyu(key, {11, 12, 13, 14}) : link_.isKoujo(key, {1, 2});
        // An empty caption means the attribute can be chosen. A system item with attribute 6 gets
        // 特別計算 as a label instead of the drop-down; an item that is not a system item keeps the
        // drop-down.
        QString fixedCaption;
        if (system && attr <= 5 && special)
            fixedCaption = QStringLiteral("特別変動");
        else if (system && attr == 6)
            fixedCaption = QStringLiteral("特別計算");
        else if (system && attr == 7)
            fixedCaption = QStringLiteral("特別集計");
        kdlcbItemAttr[k]->setVisible(fixedCaption.isEmpty());
        lblItemAttr[k]->setVisible(!fixedCaption.isEmpty());
        lblItemAttr[k]->setText(fixedCaption);

        // Attributes 1 and 3, the variable ones, leave no choice of sign: the label takes the
        // drop-down's place. This fits itemAttrClick, which sets SyukeiKubun to 0 for them.
        const bool tallyChoice = (attr == 0 || attr == 2 || attr >= 4) && item_.b(QStringLiteral("UseKubun10"));
        kdlcbSyukeiKubun[k]->setVisible(tallyChoice);
        lblSyukeiKubun[k]->setVisible(!tallyChoice);
        lblSyukeiKubun[k]->setText(item_.i(QStringLiteral("SyukeiKubun")) == 0 ? QStringLiteral("＋項目") : QStringLiteral("－項目"));

        // The price controls belong to calculated items only, and some payment items are excepted.
        // Item kind and rounding also need KeisanKubun 0, 個人単価; with 1 they are hidden, so
        // readControls keeps their stored values.
        bool kindShown = false, priceShown = false;
        if (attr == Attr::Formula && !(g == kPayment && (key == 15 || key == 16 || key == 20 || link_.isSikyu(key, {1})))) {
            kindShown = true;
            priceShown = item_.i(QStringLiteral("KeisanKubun")) == 0;
        }
        // These payment items have no choice of price type, so the label 個人単価 replaces the
        // drop-down.
        const bool fixedPersonal = g == kPayment && link_.isSikyu(key, {6, 7, 8, 9});
        kdlcbKeisanKubun[k]->setVisible(kindShown && !fixedPersonal);
        lblKeisanKubun[k]->setVisible(kindShown && fixedPersonal);
        kdlcbItemKind[k]->setVisible(priceShown);
        kdlcbHasuuKubun[k]->setVisible(priceShown);

        for (const FlagBox& f : flagBoxes[k])
            f.box->setEnabled(item_.b(QString::fromLatin1(f.guard)));
        printFlg[k]->setEnabled(item_.b(QStringLiteral("UseKubun11")));
        kdcboxSokyuObj[k]->setEnabled(item_.b(QStringLiteral("UseKubun14")));
        // For an item that is not a system item the attribute decides instead of UseKubun14: 0, 2
        // and 4 allow the box, the variable attributes do not.
        if (!system)
            kdcboxSokyuObj[k]->setEnabled(attr == 0 || attr == 2 || attr == 4);
        const bool salary = kind == kSalary;
        // The lag means something only for a salary item marked for back pay; otherwise the field
        // and its label are hidden.
        const bool lag = salary && item_.b(QStringLiteral("SokyuObj"));
        kdedtSyoukyuLag[k]->setVisible(lag);
        lblSyoukyuLag[k]->setVisible(lag);
        if (k == 0) {
            // Adjusts the payment flags by name after the guards were applied above, so the
            // disabling at the end of the loop overrides a guard that allows the box.
            for (const FlagBox& f : flagBoxes[0]) {
                const QString field = QString::fromLatin1(f.field);
                if (field == QLatin1String("JireiKubun"))
                    f.box->setVisible(false);
                else if (field == QLatin1String("HousyuGetugaku"))
                    f.box->setText(salary ? QStringLiteral("報酬月額") : QStringLiteral("標準賞与"));
                else if (field == QLatin1String("GetugakuHenkou") || field == QLatin1String("SyouyoKeisan") ||
                         field == QLatin1String("HiwariKeisan"))
                    f.box->setVisible(salary);
                // Matches itemAttrClick, which clears this flag when a payment item becomes
                // variable.
                if (field == QLatin1String("GetugakuHenkou") && salary && (attr == 1 || attr == 3))
                    f.box->setEnabled(false);
            }
        } else {
            kdlcbSyahoKubun->setVisible(!system);
            lblSyahoKubun->setVisible(system);
            lblSyahoKubun->setText(kdlcbSyahoKubun->itemText(kdlcbSyahoKubun->findData(item_.i(QStringLiteral("SyahoKubun")))));
        }
    } else {
        printFlgGokei->setEnabled(item_.b(QStringLiteral("UseKubun11")));
    }
}

// ---------------------------------------------------------------------------
// Editing

bool TfmKoumoku::insideDetails(QWidget* w) const
{
    // The panel is tested separately because isAncestorOf does not count a widget as its own
    // ancestor. A null widget is outside.
    return w && (w == pnlClient || pnlClient->isAncestorOf(w));
}

// Turns focus changes into the start and end of an edit. A null new widget means the application
// lost the focus; that is ignored, so switching to another program does not save a half-typed
// item.
void TfmKoumoku::onFocusChanged(QWidget* old, QWidget* now)
{
    if (loading_ || saving_ || !now || !ownsWidget(now))
        return;
    // Coming back from another program also gets here, because the old widget is then null.
    // pnlClientEnter finds editing_ set and does not start the edit anew.
    if (insideDetails(now) && !insideDetails(old)) {
        pnlClientEnter();
        return;
    }
    // btnESC is left out because it takes the edit back; saving on the way to it would defeat
    // that.
    if (insideDetails(old) && !insideDetails(now) && now != btnESC)
        pnlClientExit();
}

// Opens an edit on the item shown or, with append, on a blank one. The old working types,
// attribute and price type are noted before any control is read back, since the save receives them
// for comparison with the new ones.
void TfmKoumoku::startEdit(bool append)
{
    if (append)
        item_ = newPayItem(payKind(), group(), int(list_.size()));
    // Set before showItem, so that procScreenSet already disables the delete button.
    editing_ = true;
    for (int i = 0; i < 4; ++i)
        old_.taikei[size_t(i)] = item_.b(QStringLiteral("ShikyuTaikei%1").arg(i + 1));
    old_.attr = item_.i(QStringLiteral("ItemAttr"));
    old_.keisanKubun = item_.i(QStringLiteral("KeisanKubun"));
    showItem();
}

void TfmKoumoku::pnlClientEnter()
{
    // A pending fieldError_ marks a return to an edit that is still open. It is used up here and
    // nothing is started.
    if (fieldError_ != 0) {
        fieldError_ = 0;
        return;
    }
    // With an empty list there is no item to edit, so entering the panel begins a new one, except
    // for totals, which cannot be added.
    if (!editing_)
        startEdit(list_.empty() && group() != kTotals);
}

// Puts the focus on the field that was refused: the name, or the lag field of payment or
// deduction. saving_ is on meanwhile, so this focus change neither opens nor ends an edit.
void TfmKoumoku::focusError(int error)
{
    fieldError_ = error;
    saving_ = true;
    if (error == kNameMissing)
        kdedtItemMei->setFocus();
    else
        kdedtSyoukyuLag[error == kPaymentLag ? 0 : 1]->setFocus();
    saving_ = false;
}

// Checks and saves the open edit. True means nothing is pending any more, either because no edit
// was open or because it was saved; on false the caller must give up its own action. A successful
// save reloads list_, so row numbers taken before the call need checking again.
bool TfmKoumoku::pnlClientExit()
{
    if (!editing_)
        return true;
    readControls();
    const int g = item_.i(QStringLiteral("ItemGroup"));
    // Groups other than deduction use the payment field. showItem fills both from SyoukyuLag, so
    // an attendance or totals item passes on its own value.
    const QString lagText = g == kDeduction ? kdedtSyoukyuLag[1]->text() : kdedtSyoukyuLag[0]->text();
    // Focus changes caused during the check, such as by a message, must not lead back into this
    // method. The same holds for the save below.
    saving_ = true;
    const int error = funcInputCheck(item_, lagText);
    saving_ = false;
    if (error != kInputOk) {
        recordValid_ = false;
        focusError(error);
        return false;
    }
    PayItemEdit e;
    e.item = item_;
    e.shownName = shownName_;
    e.old = old_;
    e.payRaiseLag = funcStrToInt(lagText);
    e.overtimeClass = krbtnOvertime[0]->isChecked() ? kOrdinaryOvertime
                      : krbtnOvertime[1]->isChecked() ? kLateNightOvertime
                                                      : kNoOvertime;
    // The earlier use check counts only if it was made for this very item; 0 means that none was
    // made.
    e.unusedFound = unusedFoundKey_ != 0 && unusedFoundKey_ == item_.i(QStringLiteral("SearchKey"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    saving_ = true;
    const PayItemSaveResult r = funcUpdateRecord(company_, e, kCaption);
    saving_ = false;
    QApplication::restoreOverrideCursor();
    if (r.status != PayItemSaveResult::Saved) {
        // The edit stays, and the window with it, until it is saved or
        // taken back.
        recordValid_ = false;
        // A name already in use sends the user back to the name. With NoKey the edit is dropped,
        // and endEdit makes the record valid again, so the window can be closed. After the other
        // results the edit stays open.
        if (r.status == PayItemSaveResult::NameInUse)
            focusError(kNameMissing);
        else if (r.status == PayItemSaveResult::NoKey)
            endEdit();
        return false;
    }
    recordValid_ = true;
    editing_ = false;
    // The refusal that sent the focus back is settled: the next entry into
    // the panel starts the next edit.
    fieldError_ = 0;
    // An item just made unused is not looked for, so 0 selects the first row. editing_ is already
    // off here, which lets the refreshed screen enable deleting again.
    refreshList(r.madeUnused ? 0 : r.key);
    return true;
}

// Drops the edit without saving: showCurrent reads the stored item again, or a blank one if the
// list is empty.
void TfmKoumoku::endEdit()
{
    editing_ = false;
    fieldError_ = 0;
    recordValid_ = true;
    unusedFoundKey_ = 0;
    showCurrent();
}

void TfmKoumoku::btnESCClick()
{
    if (!funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation)) {
        // Here the value only marks a return to the open edit, so that pnlClientEnter does not
        // start another one; the name itself was not refused.
        fieldError_ = kNameMissing;
        kdedtItemMei->setFocus();
        return;
    }
    // Keeps the move of the focus to the list from being handled as leaving the details.
    saving_ = true;
    endEdit();
    dbgrdItemMei->setFocus();
    saving_ = false;
}

// Runs after the box has already changed. If the open edit is refused, both boxes go back to the
// values in item_: switching from 支給 to 控除 with a wrong lag returns to 支給.
void TfmKoumoku::kcmbChange()
{
    if (loading_)
        return;
    // An edit that cannot be saved keeps its kind and group.
    if (editing_ && !pnlClientExit()) {
        // Setting the boxes back would otherwise call this method again.
        loading_ = true;
        kcmbShikyuKubun->setCurrentIndex(item_.i(QStringLiteral("ShikyuKubun")));
        kcmbItemGroup->setCurrentIndex(item_.i(QStringLiteral("ItemGroup")));
        loading_ = false;
        return;
    }
    editing_ = false;
    fieldError_ = 0;
    refreshList();
    dbgrdItemMei->setFocus();
}

void TfmKoumoku::bbtnAppendClick()
{
    if (editing_ && !pnlClientExit())
        return;
    if (int(list_.size()) < groupLimit(group())) {
        // startEdit has opened the edit already, so the focus change to the name must not be
        // handled as another entry.
        saving_ = true;
        startEdit(true);
        kdedtItemMei->setFocus();
        saving_ = false;
    } else if (!list_.empty()) {
        // At the group's limit nothing is added: the current item is edited.
        startEdit(false);
        dbgrdItemMei->setFocus();
    }
}

// Deletes the selected item after a use check and a confirmation. Nothing happens during an edit,
// without an item or for a system item; a negative state from the check ends it too.
void TfmKoumoku::bbtnDeleteClick()
{
    const int key = currentKey();
    if (editing_ || key <= 0 || item_.b(QStringLiteral("SystemKubun")))
        return;
    const QString name = item_.s(QStringLiteral("ItemMei"));
    const int state = funcUseCheck(company_, key, item_.s(QStringLiteral("ItemSign")), kCaption);
    if (state < 0)
        return;
    // An empty text means the use check allows the deletion; otherwise the text is the reason
    // shown.
    const QString refusal = useRefusal(state, name, UseAction::Delete);
    if (!refusal.isEmpty()) {
        funcMsgDlg(refusal, MsgKind::Warning);
        dbgrdItemMei->setFocus();
        return;
    }
    if (!funcMsgDlg(name + QStringLiteral("を削除します。,よろしいですか？"), MsgKind::Confirmation)) {
        dbgrdItemMei->setFocus();
        return;
    }
    if (deletePayItem(company_, key, stateIsFree(state), kCaption)) {
        // Noted before refreshList goes back to the first row. Deleting row 4 of rows 0 to 4
        // leaves four items, and min(4, 3) selects the new last one.
        const int row = dbgrdItemMei->Row();
        refreshList();
        if (!list_.empty())
            dbgrdItemMei->SelectCell(std::min(row, int(list_.size()) - 1), 0);
    }
    dbgrdItemMei->setFocus();
}

// The list is reloaded however the dialog ends, and the item selected before is looked for again
// by its key.
void TfmKoumoku::BitBtn1Click()
{
    const int key = currentKey();
    TmdlItemRestore dialog(company_, this);
    dialog.FormCreate();
    dialog.exec();
    refreshList(key);
}

// Applies a newly chosen attribute. Making an item unused first needs a use check, which is
// skipped when the key is not above 0.
void TfmKoumoku::itemAttrClick(int attr)
{
    if (loading_)
        return;
    const int key = item_.i(QStringLiteral("SearchKey"));
    if (attr == Attr::Unused && key > 0) {
        const int state = funcUseCheck(company_, key, item_.s(QStringLiteral("ItemSign")), kCaption);
        // The "-" is never shown. It only makes the text non-empty when the check fails, so that
        // the choice is taken back without a message here.
        const QString refusal = state < 0 ? QStringLiteral("-") : useRefusal(state, item_.s(QStringLiteral("ItemMei")), UseAction::MakeUnused);
        if (!refusal.isEmpty()) {
            if (state >= 0)
                funcMsgDlg(refusal, MsgKind::Warning);
            // Back to the attribute last shown.
            for (TKeyComboBox* box : {kdlcbItemAttrKintai, kdlcbItemAttr[0], kdlcbItemAttr[1]}) {
                const QSignalBlocker block(box);
                box->setCurrentIndex(box->findData(shownAttr_));
            }
            return;
        }
        // Remembered so that pnlClientExit can tell the save that this item was already found
        // free.
        unusedFoundKey_ = stateIsFree(state) ? key : 0;
    }
    // Collects the other typed values first, because showItem below writes every field back from
    // item_.
    readControls();
    item_.set(QStringLiteral("ItemAttr"), attr);
    const int g = item_.i(QStringLiteral("ItemGroup"));
    // A variable item counts as ＋項目 and loses the monthly-change flag; an item that is not a
    // system item loses back pay too. procScreenSet disables the same choices, so the user could
    // not clear them afterwards.
    if ((g == kPayment || g == kDeduction) && (attr == Attr::Variable || attr == Attr::VariableInKind)) {
        item_.set(QStringLiteral("SyukeiKubun"), 0);
        if (g == kPayment) {
            item_.set(QStringLiteral("GetugakuHenkou"), false);
            if (!item_.b(QStringLiteral("SystemKubun")))
                item_.set(QStringLiteral("SokyuObj"), false);
        }
    }
    showItem();
}

// Only ticking the box needs a check, as it stops the printing; unticking passes. When the check
// fails or refuses, the tick is removed. item_ is not touched here: readControls picks the box up
// later.
void TfmKoumoku::printFlgClick(TKeyCheckBox* box)
{
    if (loading_ || !box->isChecked() || !box->hasFocus())
        return;
    const int key = item_.i(QStringLiteral("SearchKey"));
    const int state = funcUseCheck(company_, key, item_.s(QStringLiteral("ItemSign")), kCaption);
    const QString refusal = state < 0 ? QString() : useRefusal(state, item_.s(QStringLiteral("ItemMei")), UseAction::NotPrinted);
    if (state < 0 || !refusal.isEmpty()) {
        if (!refusal.isEmpty())
            funcMsgDlg(refusal, MsgKind::Warning);
        const QSignalBlocker block(box);
        box->setChecked(false);
    }
}

// Moves an item to the place of another and keeps it selected. The rows are tested after
// pnlClientExit because a save reloads the list, which may have become shorter.
bool TfmKoumoku::moveItem(int fromRow, int toRow)
{
    if (editing_ && !pnlClientExit())
        return false;
    if (fromRow < 0 || toRow < 0 || fromRow >= int(list_.size()) || toRow >= int(list_.size()) || fromRow == toRow)
        return false;
    // Copied out now, since refreshList replaces list_.
    const int key = list_[size_t(fromRow)].key;
    if (!funcKmkListUpdate(company_, payKind(), group(), 1, list_[size_t(fromRow)].sortKey, list_[size_t(toRow)].sortKey,
                           kCaption))
        return false;
    refreshList(key);
    return true;
}

bool TfmKoumoku::eventFilter(QObject* watched, QEvent* e)
{
    if (dbgrdItemMei && watched == dbgrdItemMei->viewport()) {
        // Leaving the list calls the move off, so a later click elsewhere cannot drop the item.
        // The event is still passed on to the base class.
        if (e->type() == QEvent::MouseMove && moving_)
            stxtMoveMsg->move(mapFromGlobal(QCursor::pos()) + QPoint(5, 5));
        else if (e->type() == QEvent::Leave && moving_) {
            moving_ = false;
            stxtMoveMsg->hide();
        }
    }
    return TfmDefaultForm::eventFilter(watched, e);
}

void TfmKoumoku::FormKeyUp(int& key, Qt::KeyboardModifiers shift)
{
    TfmDefaultForm::FormKeyUp(key, shift);
}

void TfmKoumoku::btnF3Click()
{
    // An open edit is saved first, so the printout, which reads the database, includes it.
    // printing_ blocks a second run and makes FormClose refuse to close meanwhile.
    if (printing_ || (editing_ && !pnlClientExit()))
        return;
    printing_ = true;
    procListPrintRun(this, kCaption, [this](const PrintDate& date) { return procKoumokuPrnCreate(company_, date); });
    printing_ = false;
}

void TfmKoumoku::FormClose(TCloseAction& Action)
{
    if (printing_) {
        Action = caNone;
        return;
    }
    if (editing_)
        btnF1->setFocus();  // leaving the details checks and saves
    // A save that was refused leaves recordValid_ off or the edit open, and the window then stays.
    if (!recordValid_ || editing_) {
        Action = caNone;
        return;
    }
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::masters
