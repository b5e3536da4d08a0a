/*
 * Builds the company settings window as seven tab pages and moves one TKaisyaInput record between
 * the database and the controls. FormCreate reads the record into loaded_, procKaisyaRead spreads
 * it over the controls, Input gathers it back on top of loaded_, and funcCheckAndSave checks the
 * result and stores it. Leaving the pages for another control of the window, the function buttons
 * and closing lead to that save, while leaving the account grid stores its rows on its own. The
 * flag loading_ keeps the rule handlers quiet while controls are being filled, and saving_ keeps a
 * save from starting inside another. The My Number and its password are held in mnNumber_ and
 * mnPassword_, because the edits may show a placeholder or a grouped number instead.
 */
#include "masters/ui/gKaisya.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/controls/KeyPageControl.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "masters/KenkoHokenRates.h"
#include "masters/SimeSikyu.h"
#include "masters/SyainCheck.h"
#include "masters/ui/MasterLists.h"
#include "masters/ui/mErrList.h"
#include "masters/ui/mKenkoHoken.h"
#include "masters/ui/mTown.h"
#include "masters/ui/RateGrid.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/kanaedit.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace wd::masters {

namespace {

const QString kCaption = QString::fromUtf8(kKaisyaCaption);
// Stands in an edit for a stored secret that is not to be shown. Handlers compare the edit's text
// with it to tell an untouched field from a typed one, so the same text has to be used for showing
// and for comparing.
const QString kPlaceholder = QString::fromLatin1(kMNPlaceholder);

// Columns of the account grid.
enum { cKey = 0, cMei, cKana, cBranchKey, cBank, cYokin, cCode, cFurikomi, cAddress1, cAddress2 };

// Each call makes a new handle on the company alias, so the helpers below and the window pass a
// temporary instead of sharing a connection member.
db::Database companyDb()
{
    return db::Database(QString::fromLatin1(kAliasKelton));
}

// The name becomes the object name, and tieRules and focusOn later find edits by it, so it has to
// follow the pattern of prefix plus column. maxLength counts bytes, and 0 sets no limit. Fields
// for Japanese text pass imeOff as false; codes and telephone numbers leave it at true, which
// switches the input method off.
TKeyEdit* edit(QWidget* parent, const char* name, int x, int y, int w, int maxLength, bool imeOff = true)
{
    auto* e = new TKeyEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, w, 22);
    // Every text is held to the stored field's byte width, and to what
    // CP932 carries: the files that take a telephone number or a code take
    // nothing else.
    if (maxLength > 0)
        e->SetMaxBytes(maxLength);
    if (imeOff)
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
    return e;
}

// An amount: whole yen with commas, digits (typed, pasted or from the input
// method) held to what the field takes.
TKeyEditDt* amount(QWidget* parent, const char* name, int x, int y, int w, int digits)
{
    auto* e = new TKeyEditDt(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, w, 22);
    e->SetOptions(TOptions{dtCammaMode});
    e->SetCalcuStyle(true);
    // The digit count has to agree with the upper limit of the rule tieRules sets: 9 digits go
    // with 999,999,999 for the bonus ceiling and 7 digits with 9,999,999 for the tax carried over.
    e->SetMaxDigit(digits);
    e->SetAlignment(taRightJustify);
    return e;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 110)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 22);
    return l;
}

TKeyCheckBox* check(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 140)
{
    auto* c = new TKeyCheckBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setText(text);
    c->setGeometry(x, y, w, 22);
    return c;
}

// The order of the items is part of the data: procKaisyaRead and Input pass the item index to and
// from the record as the stored code, so inserting or reordering a choice would change the meaning
// of records already saved.
TKeyRadioGroup* radios(QWidget* parent, const char* name, const QString& title, const QStringList& items, int x, int y,
                       int w, int h, int columns = 1)
{
    auto* g = new TKeyRadioGroup(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setTitle(title);
    g->SetColumns(columns);
    g->SetItems(items);
    g->setGeometry(x, y, w, h);
    return g;
}

TKeyComboBox* combo(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* c = new TKeyComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(x, y, w, 22);
    return c;
}

// The edit whose typing supplies the reading is attached here, so a caller has to create that edit
// first, even where the kana field lies above it on the page. The limit of 40 characters is a
// default that two callers lower to 20 afterwards.
KanaEdit* kana(QWidget* parent, const char* name, int x, int y, int w, QLineEdit* source)
{
    auto* k = new KanaEdit(parent);
    k->setObjectName(QString::fromLatin1(name));
    k->setGeometry(x, y, w, 22);
    k->setMaxLength(40);
    k->attach(source);
    // Converts whatever arrives to half-width kana. The comparison ends the cycle: the text set
    // here can raise the change signal again, but the second pass finds nothing left to convert
    // and writes nothing.
    QObject::connect(k, &KanaEdit::ChangeText, k, [k] {
        const QString half = funcHankakuKana(k->text());
        if (half != k->text())
            k->setText(half);
    });
    return k;
}

QString f2(double v)
{
    // Fixes two decimals, so 5 becomes "5.00" and 12.5 becomes "12.50".
    return QString::asprintf("%3.2f", v);
}

// The number as shown with its groups: 13 digits 1-4-4-4, 12 digits 4-4-4.
QString grouped(const QString& digits)
{
    // 1234567890123 becomes 1-2345-6789-0123, and 123456789012 becomes 1234-5678-9012.
    if (digits.size() == 13)
        return digits.left(1) + QLatin1Char('-') + digits.mid(1, 4) + QLatin1Char('-') + digits.mid(5, 4) +
               QLatin1Char('-') + digits.mid(9, 4);
    if (digits.size() == 12)
        return digits.left(4) + QLatin1Char('-') + digits.mid(4, 4) + QLatin1Char('-') + digits.mid(8, 4);
    // Any other length gives an empty text, which is also what an edit shows when no number is
    // held.
    return {};
}

// Opens another master (the bank or the post master) as a single window
// through its registered routine, mode 1, and waits until it is closed.
void showMasterModal(const QString& routine, const QString& caption)
{
    // The other master is looked up by name at run time instead of being linked in. Without a
    // registered routine the user gets a notice and control returns normally, so the caller still
    // goes on to reload its lists.
    const Routine run = registeredRoutine(routine);
    if (!run) {
        notAvailable(caption);
        return;
    }
    run({1});
}

}  // namespace

// ---------------------------------------------------------------- print dialog

TmdlPrintKaisya::TmdlPrintKaisya(QWidget* parent) : TmdlPrint(parent)
{
    // Adapts the common print dialog: the two choices of its selection group are renamed for the
    // two lists of this window, an option that does not apply is hidden, and the first list is
    // preselected so that a choice exists from the start.
    setObjectName(QStringLiteral("mdlPrintKaisya"));
    setWindowTitle(kCaption);
    gboxPrintSelect->show();
    krbtnPrint1->setText(QStringLiteral("会社情報"));
    krbtnPrint2->setText(QStringLiteral("振込口座情報"));
    chkMiteisyutu->hide();
    krbtnPrint1->setChecked(true);
}

// Tells btnF3Click which of the two lists was chosen; false means the company information.
bool TmdlPrintKaisya::AccountList() const
{
    return krbtnPrint2->isChecked();
}

// ---------------------------------------------------------------- window

QWidget* procKaisyaShow(QWidget* parent)
{
    return funcFormCreate<TfmKaisya>(parent);
}

TfmKaisya::TfmKaisya(QWidget* parent) : TfmDefaultForm(parent)
{
    setObjectName(QStringLiteral("fmKaisya"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-3-1.htm");
    // The height of the desktops' window style, so that the pages have the
    // room the social-insurance page's three choices need below its groups.
    resize(780, 497);
    build();
    // Has to follow build, because it looks edits up by object name and also uses the control
    // pointers that build sets.
    tieRules();
    // The signal reports focus changes of the whole application, other windows included, so
    // onFocusChanged has to sort out for itself which ones concern this window.
    connect(qApp, &QApplication::focusChanged, this, &TfmKaisya::onFocusChanged);
}

void TfmKaisya::build()
{
    pgctlKaisya = new TKeyPageControl(this);
    pgctlKaisya->setObjectName(QStringLiteral("pgctlKaisya"));
    pgctlKaisya->setGeometry(4, 32, 772, 428);
    EditPanel = pgctlKaisya;
    // The order of the captions fixes the page indexes. The calls below rely on it, and so does
    // focusOn, which takes a page number from the check result and opens that tab.
    const char* pages[7] = {"会社基本(一般)", "会社基本(口座)", "会社基本(その他)", "給与規定(一般)",
                            "給与規定(社保)", "給与規定(労保)", "給与規定(その他)"};
    QWidget* page[7];
    for (int i = 0; i < 7; ++i) {
        page[i] = new QWidget;
        page[i]->setObjectName(QStringLiteral("tsPage%1").arg(i + 1));
        pgctlKaisya->addTab(page[i], QString::fromUtf8(pages[i]));
    }
    buildGeneral(page[0]);
    buildAccounts(page[1]);
    buildOther(page[2]);
    buildRules(page[3]);
    buildSocial(page[4]);
    buildLabour(page[5]);
    buildOtherRules(page[6]);
    connect(btnF2, &QPushButton::clicked, this, [this] { btnF2Click(); });
    connect(btnF4, &QPushButton::clicked, this, [this] { btnF2Click(); });
}

void TfmKaisya::buildGeneral(QWidget* p)
{
    krgrpHonsiten = radios(p, "krgrpHonsiten", QStringLiteral("本支店処理"), {QStringLiteral("する"), QStringLiteral("しない")},
                           8, 4, 200, 32, 2);
    // The group is hidden but stays in use: procKaisyaRead sets it and Input reads it, so the
    // stored value survives a save. A stored 1 selects item 0, and item 0 is read back as 1;
    // anything else selects item 1 and is read back as 0.
    krgrpHonsiten->hide();
    label(p, QStringLiteral("会社コード"), 8, 8);
    kdedtKaisyaCode = edit(p, "kdedtKaisyaCode", 120, 8, 60, 4);
    label(p, QStringLiteral("会社名（カナ）"), 8, 34);
    label(p, QStringLiteral("会社名"), 8, 60);
    kdedtKaisyaMei = edit(p, "kdedtKaisyaMei", 120, 60, 300, 40, false);
    kdedtKaisyaMei->SetMaxBytes(40, false);
    kxKaisyaKana = kana(p, "kxKaisyaKana", 120, 34, 300, kdedtKaisyaMei);
    label(p, QStringLiteral("郵便番号"), 8, 86);
    kdedtPostCode = new TKeyMaskEdit(p);
    kdedtPostCode->setObjectName(QStringLiteral("kdedtPostCode"));
    // The hyphen belongs to the text of this mask, so an edit with no digits does not read as
    // empty: trimmed, it still yields "-". Input relies on this to recognise a blank postal code.
    kdedtPostCode->SetEditMask(QStringLiteral("000-0000;1; "));
    kdedtPostCode->setGeometry(120, 86, 80, 22);
    // Enter in the postal code starts the address lookup, so simply tabbing through the field
    // leaves the address as it is.
    kdedtPostCode->OnKeyPress = [this](QObject*, QChar& key) {
        if (key == QLatin1Char('\r'))
            kdedtPostCodeEnter();
    };
    label(p, QStringLiteral("住所(カナ）"), 8, 112);
    label(p, QStringLiteral("住所"), 8, 164);
    kdedtAddress1 = edit(p, "kdedtAddress1", 120, 164, 300, 40, false);
    kdedtAddress2 = edit(p, "kdedtAddress2", 120, 190, 300, 40, false);
    kxAddressKana1 = kana(p, "kxAddressKana1", 120, 112, 300, kdedtAddress1);
    kxAddressKana2 = kana(p, "kxAddressKana2", 120, 138, 300, kdedtAddress2);
    label(p, QStringLiteral("ＴＥＬ"), 8, 216);
    kdedtTel = edit(p, "kdedtTel", 120, 216, 120, 15);
    label(p, QStringLiteral("ＦＡＸ"), 250, 216, 40);
    kdedtFax = edit(p, "kdedtFax", 300, 216, 120, 15);
    label(p, QStringLiteral("オペレータコード"), 8, 242);
    kdedtOpCode = edit(p, "kdedtOpCode", 120, 242, 60, 4);
    label(p, QStringLiteral("通信用パスワード"), 8, 268);
    kdedtPassword1 = edit(p, "kdedtPassword1", 120, 268, 100, 10);
    kdedtPassword1->setEchoMode(QLineEdit::Password);

    auto* mn = new QGroupBox(QStringLiteral("マイナンバー"), p);
    mn->setObjectName(QStringLiteral("gboxMN"));
    mn->setGeometry(440, 8, 320, 150);
    kcboxMNUse = check(mn, "kcboxMNUse", QStringLiteral("マイナンバーを使用する"), 8, 20, 200);
    label(mn, QStringLiteral("法人番号又は個人番号"), 8, 48, 130);
    kedtMNum = edit(mn, "kedtMNum", 140, 48, 170, 16);
    kedtMNum->setEchoMode(QLineEdit::Password);
    label(mn, QStringLiteral("パスワード"), 8, 76, 130);
    kedtMNPW = edit(mn, "kedtMNPW", 140, 76, 170, 16);
    kedtMNPW->setEchoMode(QLineEdit::Password);
    kcboxNoMask = check(mn, "kcboxNoMask", QStringLiteral("伏せ字にしない"), 8, 108, 130);
    // Tab passes over the unmasking box; it gets the focus by mouse, or from kedtMNumEnter when a
    // number may not be shown.
    kcboxNoMask->setFocusPolicy(Qt::ClickFocus);
    btnMNEdit = new QPushButton(QStringLiteral("編集(&E)"), mn);
    btnMNEdit->setObjectName(QStringLiteral("btnMNEdit"));
    btnMNEdit->setGeometry(230, 108, 80, 24);
    btnMNEdit->setAutoDefault(false);
    // The clicked signal comes from the user's click and not from setChecked. So filling the
    // window from a record does not raise the question about deleting the My Number data, and
    // kcboxMNUseClick can put the tick back without calling itself.
    connect(kcboxMNUse, &QCheckBox::clicked, this, [this] { kcboxMNUseClick(); });
    connect(kcboxNoMask, &QCheckBox::clicked, this, [this] { kcboxNoMaskClick(); });
    connect(btnMNEdit, &QPushButton::clicked, this, [this] { btnMNEditClick(); });
    kedtMNum->OnEnter = [this](QObject*) { kedtMNumEnter(); };
    kedtMNum->OnExit = [this](QObject*) { kedtMNumExit(); };
    // The placeholder put back into the edit (a refused entry takes back
    // what it showed) stands for the password stored, never for a new one.
    connect(kedtMNPW, &QLineEdit::textEdited, this, [this](const QString& t) {
        // An empty optional means that the stored password stays as it is, while a held text, even
        // an empty one, means that the user changed it. Only textEdited feeds this, so texts set
        // by the program do not count as a new password.
        if (t == kPlaceholder)
            mnPassword_.reset();
        else
            mnPassword_ = t;
    });
    // The placeholder is removed on entry so that typing starts from an empty field instead of
    // adding to the mask text. Clearing by program does not raise textEdited, so merely visiting
    // the field changes nothing in mnPassword_.
    kedtMNPW->OnEnter = [this](QObject*) {
        kedtMNPW->setEchoMode(QLineEdit::Normal);
        if (kedtMNPW->text() == kPlaceholder)
            kedtMNPW->clear();
        kedtMNPW->selectAll();
    };
    kedtMNPW->OnExit = [this](QObject*) {
        if (!kcboxNoMask->isChecked())
            kedtMNPW->setEchoMode(QLineEdit::Password);
        // Puts the placeholder back if nothing was typed and a password is stored. Someone who
        // types and then deletes leaves mnPassword_ holding an empty text, so the field stays
        // empty and shows that a change is pending.
        if (!mnPassword_ && loaded_.myNumberStored && kedtMNPW->text().isEmpty())
            kedtMNPW->setText(kPlaceholder);
    };
}

void TfmKaisya::buildAccounts(QWidget* p)
{
    label(p, QStringLiteral("会社用振込口座"), 8, 4, 200);
    pgridFurikomi = new Grid(p);
    pgridFurikomi->setObjectName(QStringLiteral("pgridFurikomi"));
    // In this grid, row -1 is the heading and column -1 the narrow cell at the left that marks a
    // row; the data cells count from 0.
    pgridFurikomi->setGeometry(8, 30, 752, 290);
    pgridFurikomi->setFixedTops(1);
    pgridFurikomi->setFixedLefts(1);
    pgridFurikomi->setColWidth(-1, 10);
    pgridFurikomi->setCols(10);
    // The entries stand in the order of the column enum above, and the two have to be changed
    // together. Width 0 hides the row key, the kana of the holder and the branch key: they travel
    // with the row without being shown.
    const struct {
        const char* caption;
        int width;
    } cols[10] = {{"", 0}, {"口座名義", 127}, {"", 0}, {"", 0}, {"金融機関", 140}, {"預金種別", 80},
                  {"口座番号", 60}, {"振込区分", 80}, {"金融機関住所１", 127}, {"金融機関住所２", 127}};
    for (int c = 0; c < 10; ++c) {
        pgridFurikomi->setCellText(-1, c, QString::fromUtf8(cols[c].caption));
        pgridFurikomi->setColWidth(c, cols[c].width);
        pgridFurikomi->setCellAlignment(-1, c, Qt::AlignCenter);
    }
    pgridFurikomi->setColMaxBytes(cMei, 40);
    pgridFurikomi->setColStyle(cBank, Grid::List);
    pgridFurikomi->setColStyle(cYokin, Grid::List);
    // The position of an entry is the stored value, here 0 for an ordinary and 1 for a current
    // account; the transfer kind below works the same way. The bank list is different: loadLists
    // fills it with entries that carry their own key.
    pgridFurikomi->setColList(cYokin, QStringLiteral("普通預金,当座預金"));
    pgridFurikomi->setColStyle(cFurikomi, Grid::List);
    pgridFurikomi->setColList(cFurikomi, QStringLiteral("電信扱い,文書扱い"));
    pgridFurikomi->setColMaxLength(cCode, 8);
    pgridFurikomi->setColAlignment(cCode, Qt::AlignRight | Qt::AlignVCenter);
    pgridFurikomi->setColMaxBytes(cAddress1, 40);
    pgridFurikomi->setColMaxBytes(cAddress2, 40);
    pgridFurikomi->setEnterDirection(Grid::Right);
    pgridFurikomi->setExitCol(cMei);
    pgridFurikomi->setFocusBorderColor(Qt::darkBlue);
    pgridFurikomi->setThruBorderColor(Qt::green);
    btnLineAdd = new QPushButton(QStringLiteral("行追加(&I)"), p);
    btnLineAdd->setObjectName(QStringLiteral("btnLineAdd"));
    btnLineAdd->setGeometry(8, 326, 90, 24);
    btnLineDel = new QPushButton(QStringLiteral("行削除(&U)"), p);
    btnLineDel->setObjectName(QStringLiteral("btnLineDel"));
    btnLineDel->setGeometry(104, 326, 90, 24);
    btnLineDel->setEnabled(false);
    btnKinyuu = new QPushButton(QStringLiteral("金融(&K)"), p);
    btnKinyuu->setObjectName(QStringLiteral("btnKinyuu"));
    btnKinyuu->setGeometry(200, 326, 90, 24);
    label(p, QStringLiteral("行削除は、左端セルをクリックで反転後「行削除(U)」を実行します。"), 300, 326, 460);
    connect(btnLineAdd, &QPushButton::clicked, this, [this] { btnLineAddClick(); });
    connect(btnLineDel, &QPushButton::clicked, this, [this] { btnLineDelClick(); });
    // The bank list may have changed in the other window, and with it the position of each bank.
    // So the lists are read first, and then the rows are filled again, which looks every bank up
    // in the new list. The rows come from the table, that is, as they were last stored.
    connect(btnKinyuu, &QPushButton::clicked, this, [this] {
        showMasterModal(QStringLiteral("procKinyuuShow"), QStringLiteral("金融機関設定"));
        loadLists();
        fillAccounts(funcFuriGinkouRead(companyDb()));
    });
    connect(pgridFurikomi, &Grid::Exit, this, [this] { pgridFurikomiExit(); });
    // Deleting is offered after a press on the left cell of a data row, which gives a column below
    // 0 and a row of at least 0. A press on the heading or inside a data cell switches the button
    // off again.
    connect(pgridFurikomi, &Grid::MouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, int row, int col) {
        btnLineDel->setEnabled(col < 0 && row >= 0);
    });
}

void TfmKaisya::buildOther(QWidget* p)
{
    label(p, QStringLiteral("事業種目"), 8, 8);
    kdedtBSyumoku = edit(p, "kdedtBSyumoku", 120, 8, 240, 30, false);
    label(p, QStringLiteral("事業主役職名"), 8, 34);
    kcmbBYakusyoku = combo(p, "kcmbBYakusyoku", 120, 34, 160);
    btnPost = new QPushButton(QStringLiteral("役職(&P)"), p);
    btnPost->setObjectName(QStringLiteral("btnPost"));
    btnPost->setGeometry(290, 34, 70, 22);
    // loadLists keeps the chosen post by its key, so the selection survives even if the list comes
    // back in another order.
    connect(btnPost, &QPushButton::clicked, this, [this] {
        showMasterModal(QStringLiteral("procPostShow"), QStringLiteral("役職設定"));
        loadLists();
    });
    label(p, QStringLiteral("事業主氏名"), 8, 86);
    kdedtBShimei = edit(p, "kdedtBShimei", 120, 86, 160, 20, false);
    kxBShimeiKN = kana(p, "kxBShimeiKN", 120, 60, 160, kdedtBShimei);
    // Lowers the general limit of 40 set by kana() to the 20 that the name field itself takes.
    kxBShimeiKN->setMaxLength(20);
    label(p, QStringLiteral("連絡者部門"), 8, 112);
    kdedtCSyozokuMei1 = edit(p, "kdedtCSyozokuMei1", 120, 112, 90, 10, false);
    label(p, QStringLiteral("課"), 212, 112, 20);
    kdedtCSyozokuMei2 = edit(p, "kdedtCSyozokuMei2", 232, 112, 90, 10, false);
    label(p, QStringLiteral("係"), 324, 112, 20);
    label(p, QStringLiteral("連絡者氏名"), 8, 164);
    kdedtCShimei = edit(p, "kdedtCShimei", 120, 164, 160, 20, false);
    kxCShimeiKana = kana(p, "kxCShimeiKana", 120, 138, 160, kdedtCShimei);
    kxCShimeiKana->setMaxLength(20);
    label(p, QStringLiteral("所轄税務署"), 8, 190);
    kdedtZeimusyoMei = edit(p, "kdedtZeimusyoMei", 120, 190, 240, 30, false);
    label(p, QStringLiteral("税務署番号"), 8, 216);
    kdedtZeimusyoCode = edit(p, "kdedtZeimusyoCode", 120, 216, 80, 8);
    label(p, QStringLiteral("徴収義務者番号"), 8, 242);
    kdedtChosyuCode = edit(p, "kdedtChosyuCode", 120, 242, 80, 8);
    label(p, QStringLiteral("社会保険労務士名"), 8, 268);
    kdedtRoumusiMei = edit(p, "kdedtRoumusiMei", 120, 268, 160, 20, false);
    label(p, QStringLiteral("税理士名"), 390, 8);
    kdedtZeirisiMei = edit(p, "kdedtZeirisiMei", 500, 8, 160, 20, false);
    label(p, QStringLiteral("税理士ＴＥＬ"), 390, 34);
    kdedtZeirisiTel = edit(p, "kdedtZeirisiTel", 500, 34, 120, 15);
    label(p, QStringLiteral("税理士コード"), 390, 60);
    kdedtZeirisiCode = edit(p, "kdedtZeirisiCode", 500, 60, 60, 6);
    label(p, QStringLiteral("税理士事務所名"), 390, 86);
    kdedtZeirisiCoName = edit(p, "kdedtZeirisiCoName", 500, 86, 260, 40, false);
    kcboxPaidKubun = check(p, "kcboxPaidKubun", QStringLiteral("有休残を繰り越す"), 390, 124, 200);
    kcboxPaidZenKuri = check(p, "kcboxPaidZenKuri", QStringLiteral("前回有休残を繰り越す"), 390, 150, 200);
    label(p, QStringLiteral("有休最高付与日数"), 390, 176);
    kedtPaidMaxDays = edit(p, "kedtPaidMaxDays", 500, 176, 40, 2);
    kedtPaidMaxDays->SetAlignment(taRightJustify);
    // With false the number validator admits digits only, which suits whole days; the hours and
    // rates on the other pages pass true because they need decimals.
    kedtPaidMaxDays->SetNumeric(false);
    label(p, QStringLiteral("日"), 544, 176, 20);
    label(p, QStringLiteral("住民税徴収用口座"), 390, 214);
    kcmbResiTax = combo(p, "kcmbResiTax", 500, 214, 260);
    connect(kcboxPaidKubun, &QCheckBox::clicked, this, [this] { kcboxPaidKubunClick(); });
    kedtPaidMaxDays->OnExit = [this](QObject*) { kedtPaidMaxDaysExit(); };
}

void TfmKaisya::buildRules(QWidget* p)
{
    label(p, QStringLiteral("就業日数（１ヶ月）"), 8, 8, 130);
    kedtWorkDaysMonth = edit(p, "kedtWorkDaysMonth", 140, 8, 60, 5);
    label(p, QStringLiteral("日"), 204, 8, 20);
    label(p, QStringLiteral("就業時間（１日）"), 8, 34, 130);
    kedtWorkTimeDay = edit(p, "kedtWorkTimeDay", 140, 34, 60, 5);
    label(p, QStringLiteral("時間"), 204, 34, 30);
    label(p, QStringLiteral("就業時間（１ヶ月）"), 8, 60, 130);
    kedtWorkTimeMonth = edit(p, "kedtWorkTimeMonth", 140, 60, 60, 6);
    // True lets a decimal point through; how many decimals and which range are accepted is settled
    // by the rules set in tieRules.
    for (TKeyEdit* e : {kedtWorkDaysMonth, kedtWorkTimeDay, kedtWorkTimeMonth})
        e->SetNumeric(true);
    label(p, QStringLiteral("時間"), 204, 60, 30);
    for (TKeyEdit* e : {kedtWorkDaysMonth, kedtWorkTimeDay, kedtWorkTimeMonth})
        e->SetAlignment(taRightJustify);
    label(p, QStringLiteral("明細書の種類"), 8, 90, 130);
    kcmbPaperKind = combo(p, "kcmbPaperKind", 140, 90, 200);
    krgrpHasuuWay = radios(p, "krgrpHasuuWay", QStringLiteral("端数調整方法"),
                           {QStringLiteral("調整なし"), QStringLiteral("預り"), QStringLiteral("前貸し")}, 8, 120, 240, 44, 3);
    label(p, QStringLiteral("端数調整単位"), 8, 170, 130);
    kcmbHasuuTani = combo(p, "kcmbHasuuTani", 140, 170, 100);
    krgrpGengoKubun = radios(p, "krgrpGengoKubun", QStringLiteral("年の扱い"), {QStringLiteral("和暦"), QStringLiteral("西暦")},
                             8, 200, 160, 44, 2);
    krgrpTimeTani = radios(p, "krgrpTimeTani", QStringLiteral("時間単位"),
                           {QStringLiteral("１０進法"), QStringLiteral("６０進法")}, 176, 200, 180, 44, 2);
    label(p, QStringLiteral("処理年"), 8, 254, 60);
    kdlcbSyoriNen = new TKeyDBLookupComboBox(p);
    kdlcbSyoriNen->setObjectName(QStringLiteral("kdlcbSyoriNen"));
    kdlcbSyoriNen->setGeometry(70, 254, 70, 22);
    kedtSyoriNen = edit(p, "kedtSyoriNen", 144, 254, 50, 4);
    // Digits only, by the number validator: a key filter would also swallow
    // the paste key.
    kedtSyoriNen->SetNumeric(false);
    label(p, QStringLiteral("年"), 198, 254, 20);
    const char* names[8] = {"基本給計算", "支給項目", "減額金", "控除項目", "健康保険", "厚年保険", "厚年基金", "雇用保険"};
    const char* hints[4] = {"（健康保険）", "（厚年保険）", "（厚年基金）", "（雇用保険）"};
    // Eight rounding groups stand 44 pixels apart, from y = 8 down to y = 316. The last four
    // belong to the insurances, and each has an edit for the value at which rounding goes up, kept
    // under index i - 4: group 4, health insurance, uses kedtHasuuR[0], and group 7, employment
    // insurance, uses kedtHasuuR[3].
    for (int i = 0; i < 8; ++i) {
        const int y = 8 + i * 44;
        // The byte array holding the name is a temporary that lives until this call has returned.
        // That is enough, because the helper copies the name into a QString and keeps no pointer
        // to it.
        krgrpHasuu[size_t(i)] = radios(p, QStringLiteral("krgrpHasuu%1").arg(i).toLatin1().constData(),
                                       QString::fromUtf8(names[i]),
                                       {QStringLiteral("切り上げ"), QStringLiteral("四捨五入"), QStringLiteral("切り捨て")},
                                       380, y, 280, 40, 3);
        if (i >= 4) {
            TKeyEdit* r = edit(p, QStringLiteral("kedtHasuuR%1").arg(i - 4).toLatin1().constData(), 668, y + 14, 50, 5);
            r->SetAlignment(taRightJustify);
            r->setToolTip(QStringLiteral(" 四捨五入の場合の切り上げ値を設定します。") + QString::fromUtf8(hints[i - 4]));
            label(p, QStringLiteral("銭"), 722, y + 14, 20);
            kedtHasuuR[size_t(i - 4)] = r;
            // The index is captured by value, since the handler runs long after the loop has
            // ended. The limit edit is open only for choice 1, rounding half up; for always up or
            // always down the number has no use. procKaisyaRead sets the same state when a record
            // is filled in.
            krgrpHasuu[size_t(i)]->OnClick = [this, i](QObject*) {
                kedtHasuuR[size_t(i - 4)]->setEnabled(krgrpHasuu[size_t(i)]->ItemIndex() == 1);
            };
        }
    }
    // Choice 0 means no adjustment, so the unit has nothing to apply to and is locked.
    krgrpHasuuWay->OnClick = [this](QObject*) { kcmbHasuuTani->setEnabled(krgrpHasuuWay->ItemIndex() != 0); };
    krgrpGengoKubun->OnClick = [this](QObject*) { krgrpGengoKubunClick(); };
    krgrpTimeTani->OnClick = [this](QObject*) { krgrpTimeTaniClick(); };
    kedtSyoriNen->OnExit = [this](QObject*) { kedtSyoriNenExit(); };
}

void TfmKaisya::buildSocial(QWidget* p)
{
    auto* health = new QGroupBox(QStringLiteral("健康保険・厚生年金保険"), p);
    health->setObjectName(QStringLiteral("gboxKenpo"));
    health->setGeometry(4, 4, 370, 160);
    // The kind's group lies below the title of the group around it, the
    // join box level with its choices.
    kcboxKenpoJoin = check(health, "kcboxKenpoJoin", QStringLiteral("加入（健保）"), 8, 33, 110);
    krgrpHokenryoKind = radios(health, "krgrpHokenryoKind", QStringLiteral("健康保険種類"),
                               {QStringLiteral("協会けんぽ"), QStringLiteral("組合管掌")}, 130, 18, 230, 40, 2);
    label(health, QStringLiteral("事業所番号"), 8, 60);
    kdedtKenpoBCode = edit(health, "kdedtKenpoBCode", 150, 60, 80, 8);
    label(health, QStringLiteral("事業所整理記号（健保）"), 8, 86, 140);
    kdedtKenpoBSign1 = edit(health, "kdedtKenpoBSign1", 150, 86, 60, 6);
    kdedtKenpoBSign2 = edit(health, "kdedtKenpoBSign2", 220, 86, 80, 8);
    kcboxKounenJoin = check(health, "kcboxKounenJoin", QStringLiteral("加入（厚保）"), 8, 110, 110);
    label(health, QStringLiteral("事業所整理記号（厚保）"), 8, 132, 140);
    kdedtKounenBSign1 = edit(health, "kdedtKounenBSign1", 150, 132, 60, 6);
    kdedtKounenBSign2 = edit(health, "kdedtKounenBSign2", 220, 132, 80, 8);

    auto* fund = new QGroupBox(QStringLiteral("厚生年金基金"), p);
    fund->setObjectName(QStringLiteral("gboxKoukin"));
    fund->setGeometry(4, 168, 370, 124);
    kcboxKoukinJoin = check(fund, "kcboxKoukinJoin", QStringLiteral("加入"), 8, 18, 60);
    label(fund, QStringLiteral("基金番号"), 8, 44);
    kdedtKoukinCode = edit(fund, "kdedtKoukinCode", 120, 44, 110, 12);
    label(fund, QStringLiteral("事業所番号"), 8, 70);
    kdedtKoukinBCode = edit(fund, "kdedtKoukinBCode", 120, 70, 80, 8);
    label(fund, QStringLiteral("設立日"), 8, 96, 60);
    kdlcbKoukinDate = new TKeyDBLookupComboBox(fund);
    kdlcbKoukinDate->setObjectName(QStringLiteral("kdlcbKoukinDate"));
    kdlcbKoukinDate->setGeometry(70, 96, 60, 22);
    kmedtKoukinDate = new TKeyMaskEdit(fund);
    kmedtKoukinDate->setObjectName(QStringLiteral("kmedtKoukinDate"));
    kmedtKoukinDate->setGeometry(134, 96, 80, 22);
    // Joins the era list and the masked edit into one date input, so both have to exist before
    // this line. Reading and writing the fund date goes through this object, which knows whether
    // eras or Western years are shown.
    koukinDate_ = TEraDateInput(kdlcbKoukinDate, kmedtKoukinDate);
    label(fund, QStringLiteral("標準賞与額の上限"), 220, 70, 110);
    kedtKoukinSMax = amount(fund, "kedtKoukinSMax", 240, 96, 100, 9);

    // Each choice a row of its own, tall enough for its mark; the month
    // collected goes under the rates, where the page has the room.
    krgrpKisoNissu = radios(p, "krgrpKisoNissu", QStringLiteral("基礎日数"),
                            {QStringLiteral("暦日を使用"), QStringLiteral("給与対象期間")}, 4, 296, 180, 62, 1);
    krgrpKisoTaisyo = radios(p, "krgrpKisoTaisyo", QStringLiteral("暦日対象月"),
                             {QStringLiteral("社保月の前月"), QStringLiteral("社保月と同月"), QStringLiteral("社保月の翌月")},
                             190, 296, 184, 80, 1);
    krgrpCyousyuTaisyo = radios(p, "krgrpCyousyuTaisyo", QStringLiteral("社会保険料の徴収対象月"),
                                {QStringLiteral("今月分を徴収"), QStringLiteral("前月分を徴収"), QStringLiteral("前々月分を徴収")},
                                380, 312, 380, 44, 3);

    QStringList captions;
    for (const char* c : syahoRateCaptions())
        captions << QString::fromUtf8(c);
    // This panel and pnlKumiai below take exactly the same place on the page; HokenryoKindClick
    // shows one of them and hides the other.
    pnlKyoukai = new QGroupBox(QStringLiteral("健康保険以外の保険料率"), p);
    pnlKyoukai->setObjectName(QStringLiteral("pnlKyoukai"));
    pnlKyoukai->setGeometry(380, 4, 380, 302);
    label(pnlKyoukai, QStringLiteral("都道府県"), 8, 20, 60);
    kcmbTodohuken = combo(pnlKyoukai, "kcmbTodohuken", 70, 20, 100);
    label(pnlKyoukai, QStringLiteral("の率を使用"), 174, 20, 70);
    btnHoken = new QPushButton(QStringLiteral("健康保険料率（都道府県別）"), pnlKyoukai);
    btnHoken->setObjectName(QStringLiteral("btnHoken"));
    btnHoken->setGeometry(8, 46, 200, 24);
    pgridKyoukai = new Grid(pnlKyoukai);
    pgridKyoukai->setObjectName(QStringLiteral("pgridKyoukai"));
    pgridKyoukai->setGeometry(8, 76, 364, 218);
    procRateGridSetup(pgridKyoukai, captions, 100);
    // Rows 0 to 3 hold the health insurance rates that come from the prefecture table, so they are
    // folded to height 0 and not typed here. They stay in the grid, so that a row number means the
    // same rate in both grids and in the record.
    for (int r = 0; r < 4; ++r)
        pgridKyoukai->setRowHeight(r, 0);
    pnlKumiai = new QGroupBox(QStringLiteral("保険料率"), p);
    pnlKumiai->setObjectName(QStringLiteral("pnlKumiai"));
    pnlKumiai->setGeometry(380, 4, 380, 302);
    pgridKumiai = new Grid(pnlKumiai);
    pgridKumiai->setObjectName(QStringLiteral("pgridKumiai"));
    pgridKumiai->setGeometry(8, 20, 364, 274);
    procRateGridSetup(pgridKumiai, captions, 100);
    // Rows 10 and 11 take no value in the kRateS column. JoinRules repeats the lock whenever it
    // opens or closes rows.
    for (Grid* g : {pgridKyoukai, pgridKumiai}) {
        g->setCellEnabled(10, kRateS, false);
        g->setCellEnabled(11, kRateS, false);
    }

    for (TKeyCheckBox* c : {kcboxKenpoJoin, kcboxKounenJoin, kcboxKoukinJoin})
        connect(c, &QCheckBox::clicked, this, [this] { JoinRules(); });
    krgrpHokenryoKind->OnClick = [this](QObject*) { HokenryoKindClick(); };
    krgrpKisoNissu->OnClick = [this](QObject*) { krgrpKisoTaisyo->setEnabled(krgrpKisoNissu->ItemIndex() == 0); };
    kcmbTodohuken->OnExit = [this](QObject*) { kcmbTodohukenExit(); };
    connect(btnHoken, &QPushButton::clicked, this, [this] { btnHokenClick(); });
    kmedtKoukinDate->OnExit = [this](QObject*) { kmedtKoukinDateExit(); };
}

void TfmKaisya::buildLabour(QWidget* p)
{
    kcboxKoyouJoin = check(p, "kcboxKoyouJoin", QStringLiteral("雇用保険加入"), 8, 8, 120);
    label(p, QStringLiteral("雇用保険事業所番号"), 140, 8, 130);
    kdedtKoyouBCode = edit(p, "kdedtKoyouBCode", 270, 8, 120, 13);
    auto* way = new QGroupBox(QStringLiteral("雇用保険計算方法"), p);
    way->setObjectName(QStringLiteral("gboxKoyou"));
    way->setGeometry(4, 36, 756, 200);
    const char* kinds[3] = {"一般事業所", "農林水産業", "建設業"};
    // Each kind of business has its tick, its way of calculation and, at the same index, its row
    // in the rate grid below. Any of these clicks runs KoyouRules, which works out all three kinds
    // anew, so the order of clicking does not matter.
    for (int i = 0; i < 3; ++i) {
        kcboxKoyouUse[size_t(i)] = check(way, QStringLiteral("kcboxKoyouUse%1").arg(i).toLatin1().constData(),
                                         QString::fromUtf8(kinds[i]), 8, 30 + i * 44, 110);
        krgrpKoyouWay[size_t(i)] = radios(way, QStringLiteral("krgrpKoyouWay%1").arg(i).toLatin1().constData(), QString(),
                                          {QStringLiteral("表計算"), QStringLiteral("率計算")}, 120, 18 + i * 44, 170, 36, 2);
        connect(kcboxKoyouUse[size_t(i)], &QCheckBox::clicked, this, [this] { KoyouRules(); });
        krgrpKoyouWay[size_t(i)]->OnClick = [this](QObject*) { KoyouRules(); };
    }
    pgridKoyou = new Grid(way);
    pgridKoyou->setObjectName(QStringLiteral("pgridKoyou"));
    pgridKoyou->setGeometry(300, 20, 330, 90);
    QStringList captions;
    for (const char* c : koyouRateCaptions())
        captions << QString::fromUtf8(c);
    procRateGridSetup(pgridKoyou, captions, 100);
    kcboxRousaiJoin = check(p, "kcboxRousaiJoin", QStringLiteral("労災保険加入"), 8, 244, 120);
    label(p, QStringLiteral("労災保険事業主負担率"), 140, 244, 140);
    kedtRousaiBRitu = edit(p, "kedtRousaiBRitu", 280, 244, 60, 6);
    kedtRousaiBRitu->SetNumeric(true);
    kedtRousaiBRitu->SetAlignment(taRightJustify);
    label(p, QStringLiteral("/ 1000"), 344, 244, 50);
    label(p, QStringLiteral("労働保険番号"), 8, 274);
    // The five parts of the labour insurance number have 2, 1, 2, 6 and 3 digits. The widths serve
    // three purposes: the pixel width of the edit, its byte limit and, through MaxBytes in
    // tieRules, the number of digits the rule asks for.
    const int widths[5] = {2, 1, 2, 6, 3};
    int x = 120;
    // x moves past the edit, then past the hyphen. The first edit starts at 120 and is 34 wide,
    // its hyphen stands at 158 and the second edit starts at 168. After the last part there is no
    // hyphen.
    for (int i = 0; i < 5; ++i) {
        kedtRoudou[size_t(i)] = edit(p, QStringLiteral("kedtRoudou%1").arg(i).toLatin1().constData(), x, 274,
                                     14 + widths[i] * 10, widths[i]);
        x += 14 + widths[i] * 10 + 4;
        if (i < 4)
            label(p, QStringLiteral("-"), x, 274, 8);
        x += 10;
    }
    krgrpSyukeiTaisyo = radios(p, "krgrpSyukeiTaisyo", QStringLiteral("労働保険料の集計対象月"),
                               {QStringLiteral("前月分を集計"), QStringLiteral("今月分を集計"), QStringLiteral("翌月分を集計")},
                               8, 304, 400, 40, 3);
    connect(kcboxKoyouJoin, &QCheckBox::clicked, this, [this] { KoyouRules(); });
    connect(kcboxRousaiJoin, &QCheckBox::clicked, this,
            [this] { kedtRousaiBRitu->setEnabled(kcboxRousaiJoin->isChecked()); });
    kedtRousaiBRitu->OnExit = [this](QObject*) {
        rateEditExit(kedtRousaiBRitu, 999.99, QStringLiteral("入力した値は有効ではありません。（0.00 ～ 999.99）"));
    };
}

void TfmKaisya::buildOtherRules(QWidget* p)
{
    krgrpSyotokuWay = radios(p, "krgrpSyotokuWay", QStringLiteral("所得税計算方法"),
                             {QStringLiteral("財務省告示の計算式"), QStringLiteral("税額表を使用")}, 8, 8, 360, 40, 2);
    krgrpKijyunKubun = radios(p, "krgrpKijyunKubun", QStringLiteral("年齢・勤続年数計算"),
                              {QStringLiteral("処理日を使用"), QStringLiteral("基準日を使用")}, 8, 54, 260, 40, 2);
    label(p, QStringLiteral("基準日"), 280, 66, 50);
    kmedtKijyunDate = new TKeyMaskEdit(p);
    kmedtKijyunDate->setObjectName(QStringLiteral("kmedtKijyunDate"));
    kmedtKijyunDate->SetEditMask(QStringLiteral("00/00;1; "));
    kmedtKijyunDate->setGeometry(330, 66, 60, 22);
    label(p, QStringLiteral("明細メモ"), 8, 104, 80);
    kdedtMeisaiMemo = edit(p, "kdedtMeisaiMemo", 90, 104, 600, 100, false);
    label(p, QStringLiteral("繰越超過税額（年調）"), 8, 134, 140);
    kedtKurikosiCyouka = amount(p, "kedtKurikosiCyouka", 150, 134, 100, 7);
    label(p, QStringLiteral("繰越超過税額の還付月"), 8, 160, 140);
    kcmbKurikosiKanpuMM = combo(p, "kcmbKurikosiKanpuMM", 150, 160, 120);
    // The entry for no refund comes first, so the list index is the month itself: index 3 is March
    // and 0 means none. The record keeps this index, so nothing may be inserted before the months.
    kcmbKurikosiKanpuMM->addItem(QStringLiteral("還付を受けない"));
    for (int m = 1; m <= 12; ++m)
        kcmbKurikosiKanpuMM->addItem(QString::asprintf("%2d月", m));
    krgrpKurikosiWay = radios(p, "krgrpKurikosiWay", QStringLiteral("源泉所得税の納付方法"),
                              {QStringLiteral("各月毎"), QStringLiteral("半期毎")}, 8, 188, 260, 40, 2);
    auto* salary = new QGroupBox(QStringLiteral("休職時支給率（給与）"), p);
    salary->setGeometry(8, 236, 300, 80);
    label(salary, QStringLiteral("休職者"), 8, 20, 80);
    kedtShikyuRitu = edit(salary, "kedtShikyuRitu", 100, 20, 60, 6);
    label(salary, QStringLiteral("育児休職者"), 8, 48, 80);
    kedtIkujiRitu = edit(salary, "kedtIkujiRitu", 100, 48, 60, 6);
    auto* bonus = new QGroupBox(QStringLiteral("休職時支給率（賞与）"), p);
    bonus->setGeometry(320, 236, 300, 80);
    label(bonus, QStringLiteral("休職者"), 8, 20, 80);
    kedtShikyuRituS = edit(bonus, "kedtShikyuRituS", 100, 20, 60, 6);
    label(bonus, QStringLiteral("育児休職者"), 8, 48, 80);
    kedtIkujiRituS = edit(bonus, "kedtIkujiRituS", 100, 48, 60, 6);
    // One handler serves four edits; each lambda captures its own pointer by value, so the message
    // and the returning focus concern the edit that was left.
    for (TKeyEdit* e : {kedtShikyuRitu, kedtIkujiRitu, kedtShikyuRituS, kedtIkujiRituS}) {
        e->SetAlignment(taRightJustify);
        e->SetNumeric(true);
        e->OnExit = [this, e](QObject*) {
            rateEditExit(e, 100.0, QStringLiteral("入力した値は有効ではありません。（0.00 ～ 100.00）"));
        };
    }
    krgrpKijyunKubun->OnClick = [this](QObject*) { kmedtKijyunDate->setEnabled(krgrpKijyunKubun->ItemIndex() == 1); };
    kmedtKijyunDate->OnExit = [this](QObject*) { kmedtKijyunDateExit(); };
    // With half-yearly payment no refund month can be chosen, so the list goes back to entry 0
    // before it is locked; otherwise a month chosen earlier would still be saved.
    krgrpKurikosiWay->OnClick = [this](QObject*) {
        const bool halfYearly = krgrpKurikosiWay->ItemIndex() == 1;
        if (halfYearly)
            kcmbKurikosiKanpuMM->setCurrentIndex(0);
        kcmbKurikosiKanpuMM->setEnabled(!halfYearly);
    };
}

// ---------------------------------------------------------------- opening

void TfmKaisya::loadLists()
{
    // Reads the banks and the posts again; it runs on opening and after either master window was
    // closed. Database errors pass through to the caller.
    banks_ = funcKinyuuListRead(companyDb());
    QStringList names;
    // Each entry is "key|name". The key part lets accountRows take the bank's key straight from
    // the chosen entry, whatever its position.
    for (int i = 0; i < banks_.size(); ++i)
        names << QString::number(banks_.keys[size_t(i)]) + QLatin1Char('|') + banks_.names[i];
    pgridFurikomi->setColListItems(cBank, names);

    // The chosen post has to be noted as a key before the list is cleared, because its index means
    // nothing in the new list. With no choice yet, as on opening, the stored post is used, so
    // loaded_ must have been read before this runs.
    const int post = kcmbBYakusyoku->currentIndex() >= 0 && kcmbBYakusyoku->currentIndex() < int(postKeys_.size())
                         ? postKeys_[size_t(kcmbBYakusyoku->currentIndex())]
                         : loaded_.fields.value(QStringLiteral("BYakusyoku")).toInt();
    kcmbBYakusyoku->clear();
    postKeys_.clear();
    db::Query posts(companyDb(), QStringLiteral("SELECT SearchKey, PostCD, PostNM FROM \"mPost.DB\" Mpost"));
    for (posts.open(); !posts.eof(); posts.next()) {
        // The row with key 0 is left out of the list. postKeys_ grows in step with the combo box,
        // so that an index in one is valid in the other.
        if (posts.field(0).asInteger() == 0)
            continue;
        postKeys_.push_back(posts.field(0).asInteger());
        kcmbBYakusyoku->addItem(posts.field(2).asString());
    }
    for (size_t i = 0; i < postKeys_.size(); ++i)
        if (postKeys_[i] == post)
            kcmbBYakusyoku->setCurrentIndex(int(i));
}

void TfmKaisya::FormCreate()
{
    HokenRituHenkou = false;
    loading_ = true;
    try {
        // Comes before the lists, because loadLists falls back on loaded_ to choose the post.
        loaded_ = funcKaisyaInputRead(companyDb(), KaisyaDef);
        db::Database kubun(QString::fromLatin1(kAliasKubun));
        // Fills a combo box and, in step with it, the codes behind its entries. If the table is
        // absent or has no rows, the fixed texts are used with codes 0, 1, 2 and so on, so the
        // list is never empty. Callers translate through the codes, since table codes need not
        // equal the positions.
        auto codeList = [&](TKeyComboBox* box, std::vector<int>& codes, const QString& table, const QString& key,
                             const QString& name, const QStringList& fallback) {
            box->clear();
            codes.clear();
            if (kubun.tableExists(table)) {
                db::Query q(kubun, QStringLiteral("SELECT \"%1\", \"%2\" FROM \"%3\" ORDER BY 1").arg(key, name, table));
                for (q.open(); !q.eof(); q.next()) {
                    codes.push_back(q.field(0).asInteger());
                    box->addItem(q.field(1).asString());
                }
            }
            if (codes.empty()) {
                for (int i = 0; i < fallback.size(); ++i) {
                    codes.push_back(i);
                    box->addItem(fallback[i]);
                }
            }
        };
        codeList(kcmbPaperKind, paperCodes_, QStringLiteral("tPaper"), QStringLiteral("PaperKind"),
                 QStringLiteral("PaperMei"),
                 {QStringLiteral("白紙（１人用）"), QStringLiteral("白紙（２人用/破線あり）"),
                  QStringLiteral("白紙（２人用/破線なし）"), QStringLiteral("単票用紙（Ａ４）"), QStringLiteral("連続用紙")});
        codeList(kcmbHasuuTani, hasuuTaniCodes_, QStringLiteral("tHasuuTani"), QStringLiteral("HasuuTani"),
                 QStringLiteral("HasuuMei"),
                 {QStringLiteral("5円"), QStringLiteral("10円"), QStringLiteral("50円"), QStringLiteral("100円"),
                  QStringLiteral("500円"), QStringLiteral("1000円"), QStringLiteral("5000円"), QStringLiteral("10000円")});
        kcmbTodohuken->clear();
        db::Query pref(companyDb(), QStringLiteral("SELECT SearchKey, KenMei FROM \"tHoken.DB\" ORDER BY SearchKey"));
        // The prefecture key goes into the entry itself as item data, so this list needs no
        // separate vector of codes.
        for (pref.open(); !pref.eof(); pref.next())
            kcmbTodohuken->addItem(pref.field(1).asString(), pref.field(0).asInteger());
        QList<std::pair<QVariant, QString>> eras;
        db::Query era(db::Database(QString::fromLatin1(kAliasHolder)),
                      QStringLiteral("SELECT Searchkey, GengoSign, GengoMei FROM \"mGengo.db\" ORDER BY Searchkey"));
        for (era.open(); !era.eof(); era.next())
            eras.append({era.field(0).asInteger(), era.field(1).asString() + QLatin1Char('|') + era.field(2).asString()});
        kdlcbSyoriNen->SetListRows(eras);
        loadLists();
    } catch (const db::DbError& e) {
        // Released before the error is shown, so that the handlers of a window that failed to load
        // are not left switched off.
        loading_ = false;
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
        return;
    }
    // Set before the controls are filled. Should the click handler of the time unit run while the
    // choice is being set, it finds the unit unchanged and leaves the stored hours unconverted.
    LastTimeTani = loaded_.timeTani;
    procKaisyaRead(loaded_);
    // Notes which prefecture the shown rates belong to, so that merely passing through the list
    // does not fetch them again.
    LastTodohuken = kcmbTodohuken->currentData().toInt();
    applyLocks();
    // Must be lowered before the three rule methods below, since JoinRules and KoyouRules return
    // at once while it is set. The lines after them set the states that otherwise only a click on
    // the respective control would bring about.
    loading_ = false;
    JoinRules();
    HokenryoKindClick();
    KoyouRules();
    krgrpKisoTaisyo->setEnabled(krgrpKisoNissu->ItemIndex() == 0);
    kedtRousaiBRitu->setEnabled(kcboxRousaiJoin->isChecked());
    kmedtKijyunDate->setEnabled(krgrpKijyunKubun->ItemIndex() == 1);
    kcboxPaidZenKuri->setEnabled(kcboxPaidKubun->isChecked());
    TfmDefaultForm::FormCreate();
}

// Locks the settings that payroll already in progress depends on. The two queries have separate
// error handling, so a failure in the first still lets the remaining locks be worked out.
void TfmKaisya::applyLocks()
{
    try {
        db::Query q(companyDb(), QStringLiteral("SELECT COUNT(*) FROM \"tMeisai.DB\""));
        q.open();
        // The adjustment way can be chosen only before the first payslip.
        krgrpHasuuWay->setEnabled(q.field(0).asInteger() == 0);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
    // A salary month or a bonus number other than 0 means that a run is being processed, and
    // during one the processing year may not change.
    const bool processing = KaisyaDef.KyuyoSyoriMM != 0 || KaisyaDef.SyoyoSyoriKai != 0;
    krgrpHonsiten->setEnabled(!processing);
    kdlcbSyoriNen->setEnabled(!processing);
    kedtSyoriNen->setEnabled(!processing);
    if (KaisyaDef.KyuyoSyoriMM != 0) {
        try {
            const TKakuteiFlags flags = funcKakuteiRead(companyDb());
            // While a salary month is in process, the limit on paid leave opens only if that month
            // is finalised. The flags count from 0, so month 4 is read at index 3.
            kedtPaidMaxDays->setEnabled(flags.KyuyoKakutei[size_t(KaisyaDef.KyuyoSyoriMM - 1)]);
        } catch (const db::DbError& e) {
            procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
        }
    } else {
        kedtPaidMaxDays->setEnabled(true);
    }
}

void TfmKaisya::procKaisyaRead(const TKaisyaInput& in)
{
    // The earlier state is put back at the end instead of plain false, so a caller that is itself
    // loading stays in that state after this returns.
    const bool wasLoading = loading_;
    loading_ = true;
    for (const auto& [e, field] : textFields())
        e->setText(in.fields.value(QString::fromLatin1(field)).toString());
    kdedtPostCode->setText(in.fields.value(QStringLiteral("PostCode")).toString());
    for (const auto& [c, field] : flagFields())
        c->setChecked(in.fields.value(QString::fromLatin1(field)).toBool());
    // Turns a stored code into a list position. A code that the list does not have leaves the
    // selection alone.
    auto choose = [](TKeyComboBox* box, const std::vector<int>& codes, int code) {
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code)
                box->setCurrentIndex(int(i));
    };
    choose(kcmbPaperKind, paperCodes_, in.fields.value(QStringLiteral("PaperKind")).toInt());
    choose(kcmbHasuuTani, hasuuTaniCodes_, in.fields.value(QStringLiteral("HasuuTani")).toInt());
    // An unknown prefecture gives -1 and so no selection; Input then leaves the stored key in
    // place instead of overwriting it.
    kcmbTodohuken->setCurrentIndex(kcmbTodohuken->findData(in.fields.value(QStringLiteral("Todohuken")).toInt()));
    for (size_t i = 0; i < postKeys_.size(); ++i)
        if (postKeys_[i] == in.fields.value(QStringLiteral("BYakusyoku")).toInt())
            kcmbBYakusyoku->setCurrentIndex(int(i));

    krgrpHonsiten->SetItemIndex(in.honsitenKbn == 1 ? 0 : 1);
    kxKaisyaKana->setText(in.kaisyaKana);
    kxAddressKana1->setText(in.addressKana1);
    kxAddressKana2->setText(in.addressKana2);
    kxBShimeiKN->setText(in.bShimeiKN);
    kxCShimeiKana->setText(in.cShimeiKana);
    kedtPaidMaxDays->setText(in.paidMaxDays);
    kcboxPaidZenKuri->setChecked(in.paidZenKuri);
    krgrpGengoKubun->SetItemIndex(in.gengoKubun);
    krgrpTimeTani->SetItemIndex(in.timeTani);
    krgrpHasuuWay->SetItemIndex(in.hasuuWay);
    kedtWorkDaysMonth->setText(in.workDaysMonth);
    kedtWorkTimeDay->setText(in.workTimeDay);
    kedtWorkTimeMonth->setText(in.workTimeMonth);
    // The year and the fund date are worked out as real values first and then written by
    // eraDisplay, which alone decides between era and Western form. An empty date text counts as
    // 0, no date.
    const int year = funcKaisyaYearOf(in);
    const TDateTime fund = in.koukinDateText.isEmpty() ? 0 : funcGenStoDt(in.koukinDateText, in.koukinDateEra, kCaption);
    eraDisplay(year, fund);
    for (size_t i = 0; i < 8; ++i)
        krgrpHasuu[i]->SetItemIndex(in.hasuu[i]);
    for (size_t i = 0; i < 4; ++i) {
        kedtHasuuR[i]->setText(in.hasuuR[i]);
        kedtHasuuR[i]->setEnabled(in.hasuu[i + 4] == 1);
    }
    kcmbHasuuTani->setEnabled(in.hasuuWay != 0);
    krgrpHokenryoKind->SetItemIndex(in.hokenryoKind);
    krgrpKisoNissu->SetItemIndex(in.kisoNissu);
    krgrpKisoTaisyo->SetItemIndex(in.kisoTaisyo);
    krgrpCyousyuTaisyo->SetItemIndex(in.cyousyuTaisyo);
    kedtKoukinSMax->SetValue(Currency::fromDouble(in.koukinSMax));
    for (int r = 0; r < 12; ++r) {
        procRateSet(pgridKyoukai, r, in.association[size_t(r)]);
        procRateSet(pgridKumiai, r, in.society[size_t(r)]);
    }
    for (int r = 0; r < 3; ++r)
        procRateSet(pgridKoyou, r, in.employment[size_t(r)]);
    krgrpKoyouWay[0]->SetItemIndex(in.ippanWay);
    krgrpKoyouWay[1]->SetItemIndex(in.nourinWay);
    krgrpKoyouWay[2]->SetItemIndex(in.kensetuWay);
    kedtRousaiBRitu->setText(in.rousaiBRitu);
    // The stored parts may carry blanks around the digits; they are trimmed so that the digit rule
    // sees digits alone.
    for (size_t i = 0; i < 5; ++i)
        kedtRoudou[i]->setText(in.roudou[i].trimmed());
    krgrpSyukeiTaisyo->SetItemIndex(in.syukeiTaisyo);
    krgrpSyotokuWay->SetItemIndex(in.syotokuWay);
    krgrpKijyunKubun->SetItemIndex(in.kijyunKubun);
    // The base date is stored as four digits, month and day, without a year: "0401" is shown as
    // "04/01". A stored text of any other length shows as empty.
    kmedtKijyunDate->setText(in.kijyunDate.size() == 4 ? in.kijyunDate.left(2) + QLatin1Char('/') + in.kijyunDate.mid(2)
                                                       : QString());
    kedtKurikosiCyouka->SetValue(Currency::fromDouble(in.kurikosiCyouka));
    kcmbKurikosiKanpuMM->setCurrentIndex(in.kurikosiKanpuMM);
    krgrpKurikosiWay->SetItemIndex(in.kurikosiWay);
    kcmbKurikosiKanpuMM->setEnabled(in.kurikosiWay == 0);
    kedtShikyuRitu->setText(in.shikyuRitu);
    kedtIkujiRitu->setText(in.ikujiRitu);
    kedtShikyuRituS->setText(in.shikyuRituS);
    kedtIkujiRituS->setText(in.ikujiRituS);
    // The edit takes ten bytes, so the placeholder is cut to ten. The text stands for a stored
    // password, and the modified mark is cleared so that Input does not take it for a new one.
    kdedtPassword1->setText(in.password1Stored ? kPlaceholder.left(10) : QString());
    kdedtPassword1->setModified(false);
    // The number goes into the member and not into the edit; what the edit shows is decided by
    // mnSetup.
    mnNumber_ = in.myNumber.number;
    mnPassword_.reset();
    kcboxMNUse->setChecked(in.myNumber.use);
    mnSetup();
    // Both calls need banks_: the rows find their bank in it and the list for the residence tax
    // account is built from it. That is why loadLists has to run before a record is filled in.
    fillAccounts(in.accounts);
    fillKouzaList(in.resiTaxNo);
    loading_ = wasLoading;
}

// ---------------------------------------------------------------- reading back

std::vector<std::pair<TKeyEdit*, const char*>> TfmKaisya::textFields() const
{
    // One table serves both directions: procKaisyaRead writes the edits from it and Input reads
    // them back. A text column added here is therefore loaded and saved without further code, and
    // one missing here needs lines of its own in both methods.
    return {{kdedtKaisyaCode, "KaisyaCode"},     {kdedtKaisyaMei, "KaisyaMei"},       {kdedtAddress1, "Address1"},
            {kdedtAddress2, "Address2"},         {kdedtTel, "Tel"},                   {kdedtFax, "Fax"},
            {kdedtOpCode, "OpCode"},             {kdedtBSyumoku, "BSyumoku"},         {kdedtBShimei, "BShimei"},
            {kdedtCSyozokuMei1, "CSyozokuMei1"}, {kdedtCSyozokuMei2, "CSyozokuMei2"}, {kdedtCShimei, "CShimei"},
            {kdedtZeimusyoMei, "ZeimusyoMei"},   {kdedtZeimusyoCode, "ZeimusyoCode"}, {kdedtChosyuCode, "ChosyuCode"},
            {kdedtRoumusiMei, "RoumusiMei"},     {kdedtZeirisiMei, "ZeirisiMei"},     {kdedtZeirisiTel, "ZeirisiTel"},
            {kdedtZeirisiCode, "ZeirisiCode"},   {kdedtZeirisiCoName, "ZeirisiCoName"}, {kdedtKenpoBCode, "KenpoBCode"},
            {kdedtKenpoBSign1, "KenpoBSign1"},   {kdedtKenpoBSign2, "KenpoBSign2"},   {kdedtKounenBSign1, "KounenBSign1"},
            {kdedtKounenBSign2, "KounenBSign2"}, {kdedtKoukinCode, "KoukinCode"},     {kdedtKoukinBCode, "KoukinBCode"},
            {kdedtKoyouBCode, "KoyouBCode"},     {kdedtMeisaiMemo, "MeisaiMemo"}};
}

// The ticks stored as plain flags, used in both directions like textFields. The order of
// kcboxKoyouUse is fixed here too: index 0 is IppanUse, 1 is NourinUse and 2 is KensetuUse.
std::vector<std::pair<TKeyCheckBox*, const char*>> TfmKaisya::flagFields() const
{
    return {{kcboxPaidKubun, "PaidKubun"},   {kcboxKenpoJoin, "KenpoJoin"},      {kcboxKounenJoin, "KounenJoin"},
            {kcboxKoukinJoin, "KoukinJoin"}, {kcboxKoyouJoin, "KoyouJoin"},      {kcboxKoyouUse[0], "IppanUse"},
            {kcboxKoyouUse[1], "NourinUse"}, {kcboxKoyouUse[2], "KensetuUse"},   {kcboxRousaiJoin, "RousaiJoin"}};
}

int TfmKaisya::shownYear() const
{
    // Fills just the two year fields of a scratch record, so that the year on screen is computed
    // by the same function as the year of a stored record, in either notation.
    TKaisyaInput in;
    in.yearText = kedtSyoriNen->text();
    in.yearEra = kdlcbSyoriNen->KeyValue().toInt();
    return funcKaisyaYearOf(in);
}

TDateTime TfmKaisya::shownFundDate() const
{
    return koukinDate_.Date();
}

TKaisyaInput TfmKaisya::Input() const
{
    // Starts from the record as loaded, so whatever has no control on the pages keeps its stored
    // value and is not saved as empty.
    TKaisyaInput in = loaded_;
    for (const auto& [e, field] : textFields())
        in.fields[QString::fromLatin1(field)] = e->text();
    // With no digits typed, the mask leaves only its hyphen, which is saved as an empty text.
    // Otherwise the text is stored with the hyphen.
    in.fields[QStringLiteral("PostCode")] = funcTrim(kdedtPostCode->text()) == QStringLiteral("-") ? QString() : kdedtPostCode->text();
    for (const auto& [c, field] : flagFields())
        in.fields[QString::fromLatin1(field)] = c->isChecked();
    // Translates the list position back into the stored code. Without a valid selection the given
    // code is kept, so a code that is not in the list survives a save.
    auto code = [](const TKeyComboBox* box, const std::vector<int>& codes, int keep) {
        const int i = box->currentIndex();
        return i >= 0 && i < int(codes.size()) ? codes[size_t(i)] : keep;
    };
    in.fields[QStringLiteral("PaperKind")] = code(kcmbPaperKind, paperCodes_, loaded_.fields.value(QStringLiteral("PaperKind")).toInt());
    in.fields[QStringLiteral("HasuuTani")] = code(kcmbHasuuTani, hasuuTaniCodes_, loaded_.fields.value(QStringLiteral("HasuuTani")).toInt());
    in.fields[QStringLiteral("BYakusyoku")] = code(kcmbBYakusyoku, postKeys_, loaded_.fields.value(QStringLiteral("BYakusyoku")).toInt());
    if (kcmbTodohuken->currentIndex() >= 0)
        in.fields[QStringLiteral("Todohuken")] = kcmbTodohuken->currentData().toInt();

    in.honsitenKbn = krgrpHonsiten->ItemIndex() == 0 ? 1 : 0;
    in.yearText = kedtSyoriNen->text();
    in.yearEra = kdlcbSyoriNen->KeyValue().toInt();
    in.kaisyaKana = kxKaisyaKana->text();
    in.addressKana1 = kxAddressKana1->text();
    in.addressKana2 = kxAddressKana2->text();
    in.bShimeiKN = kxBShimeiKN->text();
    in.cShimeiKana = kxCShimeiKana->text();
    const int chosen = kcmbResiTax->currentIndex();
    // No chosen account is stored as key 0.
    in.resiTaxNo = chosen >= 0 && chosen < int(kouzaKeys_.size()) ? kouzaKeys_[size_t(chosen)] : 0;
    in.paidZenKuri = kcboxPaidZenKuri->isChecked();
    in.paidMaxDays = kedtPaidMaxDays->text();
    in.gengoKubun = krgrpGengoKubun->ItemIndex();
    in.timeTani = krgrpTimeTani->ItemIndex();
    in.workDaysMonth = kedtWorkDaysMonth->text();
    in.workTimeDay = kedtWorkTimeDay->text();
    in.workTimeMonth = kedtWorkTimeMonth->text();
    in.hasuuWay = krgrpHasuuWay->ItemIndex();
    // With no digits typed, only the two slashes of the mask are left, and that counts as no date.
    in.koukinDateText = funcDateTextOf(kmedtKoukinDate->text());
    if (in.koukinDateText == QStringLiteral("//"))
        in.koukinDateText.clear();
    in.koukinDateEra = kdlcbKoukinDate->KeyValue().toInt();
    for (size_t i = 0; i < 8; ++i)
        in.hasuu[i] = krgrpHasuu[i]->ItemIndex();
    for (size_t i = 0; i < 4; ++i)
        in.hasuuR[i] = kedtHasuuR[i]->text();
    in.hokenryoKind = krgrpHokenryoKind->ItemIndex();
    in.ippanWay = krgrpKoyouWay[0]->ItemIndex();
    in.nourinWay = krgrpKoyouWay[1]->ItemIndex();
    in.kensetuWay = krgrpKoyouWay[2]->ItemIndex();
    in.syotokuWay = krgrpSyotokuWay->ItemIndex();
    in.kijyunKubun = krgrpKijyunKubun->ItemIndex();
    // Back to the stored form: "04/01" becomes "0401", and an untouched mask becomes an empty
    // text.
    in.kijyunDate = kmedtKijyunDate->text().remove(QLatin1Char('/')).trimmed();
    for (int r = 0; r < 12; ++r) {
        in.association[size_t(r)] = funcRateOf(pgridKyoukai, r);
        in.society[size_t(r)] = funcRateOf(pgridKumiai, r);
    }
    for (int r = 0; r < 3; ++r)
        in.employment[size_t(r)] = funcRateOf(pgridKoyou, r);
    in.kisoNissu = krgrpKisoNissu->ItemIndex();
    in.kisoTaisyo = krgrpKisoTaisyo->ItemIndex();
    in.cyousyuTaisyo = krgrpCyousyuTaisyo->ItemIndex();
    in.syukeiTaisyo = krgrpSyukeiTaisyo->ItemIndex();
    in.rousaiBRitu = kedtRousaiBRitu->text();
    in.shikyuRitu = kedtShikyuRitu->text();
    in.ikujiRitu = kedtIkujiRitu->text();
    in.shikyuRituS = kedtShikyuRituS->text();
    in.ikujiRituS = kedtIkujiRituS->text();
    for (size_t i = 0; i < 5; ++i)
        in.roudou[i] = kedtRoudou[i]->text();
    in.kurikosiCyouka = kedtKurikosiCyouka->GetValue().toDouble();
    // The index is -1 when nothing is selected; it is saved as 0, no refund.
    in.kurikosiKanpuMM = std::max(0, kcmbKurikosiKanpuMM->currentIndex());
    in.kurikosiWay = krgrpKurikosiWay->ItemIndex();
    in.koukinSMax = kedtKoukinSMax->GetValue().toDouble();
    in.myNumber.use = kcboxMNUse->isChecked();
    // The number comes from the member, because the edit may hold the placeholder or a grouped
    // number. An empty optional in the next line tells the save to leave the stored password
    // alone.
    in.myNumber.number = mnNumber_;
    in.myNumber.password = mnPassword_;
    in.myNumber.deleteAll = mnDelete_;
    // The modified mark is raised by the user's typing and not by setText, so the placeholder
    // itself is never taken for a password.
    if (kdedtPassword1->isModified())
        in.password1 = kdedtPassword1->text();
    in.accounts = accountRows();
    return in;
}

// ---------------------------------------------------------------- saving

bool TfmKaisya::insideDataArea(QWidget* w) const
{
    return w && (w == pgctlKaisya || pgctlKaisya->isAncestorOf(w));
}

void TfmKaisya::onFocusChanged(QWidget* old, QWidget* now)
{
    // now is null when the focus leaves the application, and a switch to another program must not
    // start a save. The focus changes made while filling or saving are passed over for the same
    // reason: they are not the user's.
    if (!now || !ownsWidget(now) || loading_ || saving_)
        return;
    if (insideDataArea(now)) {
        // Remembers that the user has been on the pages. Without this mark,
        // funcCheckAndSave(false) checks the values but stores nothing.
        KaisyaEntered = true;
        return;
    }
    if (!insideDataArea(old))
        return;
    // These buttons are exempt because their own action decides about saving. Above all, the
    // button that restores the stored data would have nothing to go back to if reaching for it had
    // already saved.
    for (QWidget* b : std::initializer_list<QWidget*>{btnF1, btnF2, btnF3, btnF4, btnF5, btnESC, btnMNEdit})
        if (now == b)
            return;
    funcCheckAndSave(true);
}

void TfmKaisya::tieRules()
{
    const FieldRules& rules = funcKaisyaRules();
    // The edit is found by its name, "kdedt" plus the column name. A column without such an edit,
    // or without a rule, is passed over in silence, so a misspelt object name leaves its field
    // without a rule and gives no error.
    for (const QString& column : boundKaisyaFields())
        if (auto* e = findChild<QLineEdit*>(QStringLiteral("kdedt") + column); e && rules.has(column))
            procFieldRule(e, rules.of(column));
    const std::pair<QLineEdit*, const char*> kana[] = {{kxKaisyaKana, "KaisyaKana"}, {kxAddressKana1, "AddressKana1"},
                                                       {kxAddressKana2, "AddressKana2"}, {kxBShimeiKN, "BShimeiKN"},
                                                       {kxCShimeiKana, "CShimeiKana"}};
    for (const auto& [e, column] : kana)
        procFieldRule(e, rules.of(QLatin1String(column)));
    procFieldRule(kdedtPostCode, FieldRule::digitCode(QStringLiteral("郵便番号"), 7, true));
    procFieldRule(kdedtPassword1, FieldRule::text(QStringLiteral("通信用パスワード"), kdedtPassword1->MaxBytes()));
    procFieldRule(kedtMNum, FieldRule::text(QStringLiteral("法人番号又は個人番号"), kedtMNum->MaxBytes()));
    procFieldRule(kedtMNPW, FieldRule::text(QStringLiteral("パスワード"), kedtMNPW->MaxBytes()));
    procFieldRule(kedtPaidMaxDays, FieldRule::count(QStringLiteral("有休最高付与日数"), 0, 99));
    // The hours are entered either as decimals or as hours and minutes, and each way needs its own
    // rule. Limits for the latter are given in minutes: 24 * 60 is 1440 for a day, and 744 * 60 is
    // 44640 for a month, 744 being 31 days of 24 hours.
    const bool sixty = KaisyaDef.TimeTani == 1;
    procFieldRule(kedtWorkDaysMonth, FieldRule::days(QStringLiteral("就業日数（１ヶ月）"), 0, 31, 2)
                                         .withMessage(QStringLiteral("入力した値は有効ではありません。（0.00 ～ 31.00）")));
    procFieldRule(kedtWorkTimeDay,
                  sixty ? FieldRule::hours(QStringLiteral("就業時間（１日）"), 24 * 60, true)
                        : FieldRule::days(QStringLiteral("就業時間（１日）"), 0, 24, 2)
                              .withMessage(QStringLiteral("入力した値は有効ではありません。（0.00 ～ 24.00）")));
    procFieldRule(kedtWorkTimeMonth,
                  sixty ? FieldRule::hours(QStringLiteral("就業時間（１ヶ月）"), 744 * 60, true)
                        : FieldRule::days(QStringLiteral("就業時間（１ヶ月）"), 0, 744, 2)
                              .withMessage(QStringLiteral("入力した値は有効ではありません。（0.00 ～ 744.00）")));
    procFieldRule(kedtSyoriNen, FieldRule::count(QStringLiteral("処理年"), 0, 9999).withMessage(QStringLiteral("処理年が適正ではありません。")));
    for (int i = 0; i < 4; ++i)
        if (auto* e = findChild<TKeyEdit*>(QStringLiteral("kedtHasuuR%1").arg(i)))
            procFieldRule(e, FieldRule::days(QStringLiteral("端数調整単位"), 0, 99.99, 2));
    // The era list belongs to the date only while eras are in use; with Western years the rule
    // gets no list and judges the text alone.
    procFieldRule(kmedtKoukinDate, FieldRule::eraDate(QStringLiteral("設立日")).withMessage(QStringLiteral("入力した日付は有効ではありません。")),
                  KaisyaDef.GengoKubun == 0 ? static_cast<QComboBox*>(kdlcbKoukinDate) : nullptr);
    procFieldRule(kedtKoukinSMax, FieldRule::amount(QStringLiteral("標準賞与額の上限"), 0, 999'999'999));
    procFieldRule(kedtRousaiBRitu, FieldRule::days(QStringLiteral("労災保険事業主負担率"), 0, 999.99, 2)
                                       .withMessage(QStringLiteral("入力した値は有効ではありません。（0.00 ～ 999.99）")));
    // The byte limit given in buildLabour doubles as the number of digits, so the five parts need
    // no second table of lengths here.
    for (TKeyEdit* e : kedtRoudou)
        procFieldRule(e, FieldRule::digitCode(QStringLiteral("労働保険番号"), e->MaxBytes()));
    procFieldRule(kmedtKijyunDate, FieldRule::digitCode(QStringLiteral("基準日"), 4, true));
    procFieldRule(kedtKurikosiCyouka, FieldRule::amount(QStringLiteral("繰越超過税額"), 0, 9'999'999));
    const QString share = QStringLiteral("入力した値は有効ではありません。（0.00 ～ 100.00）");
    for (const auto& [e, caption] : {std::pair{kedtShikyuRitu, "休職者の支給率"}, {kedtIkujiRitu, "育児休職者の支給率"},
                                     {kedtShikyuRituS, "休職者の支給率"}, {kedtIkujiRituS, "育児休職者の支給率"}})
        procFieldRule(e, FieldRule::days(QString::fromUtf8(caption), 0, 100, 2).withMessage(share));
}

// Brings the user to the field the check refused. A result carries either a column name, looked up
// among the edits, or a page with a fixed focus target.
void TfmKaisya::focusOn(const TKaisyaCheckResult& r)
{
    // A text its rule refused.
    if (!r.column.isEmpty()) {
        // A column may belong to a plain edit, named "kdedt" plus the column, or to a kana edit,
        // named "kx" plus the column; both prefixes are tried in turn.
        QWidget* target = findChild<QLineEdit*>(QStringLiteral("kdedt") + r.column);
        if (!target)
            target = findChild<QLineEdit*>(QStringLiteral("kx") + r.column);
        // The page has to be opened before the focus is set, since an edit on a hidden page cannot
        // take it.
        for (int i = 0; target && i < pgctlKaisya->count(); ++i)
            if (pgctlKaisya->widget(i)->isAncestorOf(target))
                pgctlKaisya->setCurrentIndex(i);
        if (target)
            target->setFocus();
        return;
    }
    if (r.page >= 0)
        pgctlKaisya->setCurrentIndex(r.page);
    QWidget* target = nullptr;
    switch (r.focus) {
    case KaisyaFocus::MNum:
        target = kedtMNum;
        break;
    case KaisyaFocus::MNPW:
        target = kedtMNPW;
        break;
    case KaisyaFocus::MNEdit:
        target = btnMNEdit;
        break;
    case KaisyaFocus::WorkDaysMonth:
        target = kedtWorkDaysMonth;
        break;
    case KaisyaFocus::WorkTimeDay:
        target = kedtWorkTimeDay;
        break;
    case KaisyaFocus::WorkTimeMonth:
        target = kedtWorkTimeMonth;
        break;
    case KaisyaFocus::Year:
        target = kedtSyoriNen;
        if (r.yearRestored) {
            // The refused year is replaced by the year in the company record. eraDisplay writes
            // both year and fund date, so the fund date now on screen is handed back to it and
            // stays as typed.
            eraDisplay(KaisyaDef.SyoriNen, shownFundDate());
            // The base date the refused year emptied is valid again, when it
            // is still the stored one and nothing was typed in its place.
            if (!kijyunCleared_.isEmpty() && kijyunCleared_ == loaded_.kijyunDate &&
                kmedtKijyunDate->text().remove(QLatin1Char('/')).trimmed().isEmpty())
                kmedtKijyunDate->setText(kijyunCleared_.left(2) + QLatin1Char('/') + kijyunCleared_.mid(2));
            kijyunCleared_.clear();
        }
        break;
    case KaisyaFocus::RousaiBRitu:
        target = kedtRousaiBRitu;
        break;
    case KaisyaFocus::ShikyuRitu:
        target = kedtShikyuRitu;
        break;
    case KaisyaFocus::IkujiRitu:
        target = kedtIkujiRitu;
        break;
    case KaisyaFocus::ShikyuRituS:
        target = kedtShikyuRituS;
        break;
    case KaisyaFocus::IkujiRituS:
        target = kedtIkujiRituS;
        break;
    case KaisyaFocus::KoukinDate:
        target = kmedtKoukinDate;
        break;
    case KaisyaFocus::None:
        break;
    }
    if (target)
        target->setFocus();
}

// Returns true when the caller may go on, which includes the case that there was nothing to store,
// and false when the check or the store failed and the window has to stay. With always set, the
// record is stored even if the pages were not entered since the last save.
bool TfmKaisya::funcCheckAndSave(bool always)
{
    // Messages and focus changes during a save can lead here again. The inner call answers true
    // and leaves the work to the outer one.
    if (saving_)
        return true;
    saving_ = true;
    // The destructor lowers the flag on every way out, exceptions included; a flag left standing
    // would make each later save report success without storing anything.
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{saving_};
    // A cell still being edited has not yet passed its value to the grid, so it is committed
    // before Input reads the rates.
    for (Grid* g : {pgridKyoukai, pgridKumiai, pgridKoyou})
        procRateCellCommit(g, g->Row(), g->Col());
    TKaisyaInput in = Input();
    const TKaisyaCheckResult r = funcUpdateCheck(companyDb(), in, !btnMNEdit->isVisible(), kedtMNum->isEnabled());
    if (!r.ok) {
        focusOn(r);
        return false;
    }
    // Stands after the check on purpose: a button pressed without entering the pages still has to
    // pass the check, and only the writing is skipped.
    if (!always && !KaisyaEntered)
        return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = funcUpdateRecord(companyDb(), in);
    QApplication::restoreOverrideCursor();
    if (!saved)
        return false;
    // The record in memory follows the stored row, only after the commit.
    procKaisyaDefSet();
    loaded_ = in;
    // What was pending is now stored. Left in place, the new password or the deletion would be
    // carried out again by the next save.
    mnPassword_.reset();
    mnDelete_ = false;
    kdedtPassword1->setModified(false);
    fillAccounts(in.accounts);
    KaisyaEntered = false;
    return true;
}

void TfmKaisya::btnF2Click()
{
    // False: the button writes only if the pages were entered since the last save.
    funcCheckAndSave(false);
}

void TfmKaisya::btnF1Click()
{
    // The base action runs only after a passed check; a refused field keeps the user here with the
    // focus on it.
    if (!funcCheckAndSave(false))
        return;
    TfmDefaultForm::btnF1Click();
}

void TfmKaisya::btnF3Click()
{
    // The lists are printed from the database and not from the controls, so the values on screen
    // have to be stored first.
    if (!funcCheckAndSave(false))
        return;
    TmdlPrintKaisya dialog(this);
    dialog.FormCreate();
    const int result = dialog.exec();
    if (result != mrOk && result != mrYes)
        return;
    const TListDate date{dialog.ChkbDate->isChecked(), MakeDay};
    // The callback does the printing, and its result tells whether there was anything to print. An
    // empty account list is reported to the user and returns false, while the company information
    // has no such case.
    procListOutput(result, [&] {
        if (!dialog.AccountList()) {
            procPrnKaisya(companyDb(), date);
            return true;
        }
        if (funcFuriGinkouRead(companyDb()).empty()) {
            funcMsgDlg(QStringLiteral("振込口座データが１件も登録されていません。"), MsgKind::Information);
            return false;
        }
        procPrnFuriGinkou(companyDb(), date);
        return true;
    }, kCaption);
}

void TfmKaisya::btnESCClick()
{
    if (funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation)) {
        try {
            // Everything is read afresh from the database instead of reusing loaded_, so the
            // window shows what is stored now. The order is that of FormCreate: the time unit
            // before the controls are filled, the prefecture after, and the rule methods once
            // loading_ is down.
            loading_ = true;
            loaded_ = funcKaisyaInputRead(companyDb(), KaisyaDef);
            LastTimeTani = loaded_.timeTani;
            mnDelete_ = false;
            procKaisyaRead(loaded_);
            LastTodohuken = kcmbTodohuken->currentData().toInt();
            loading_ = false;
            JoinRules();
            HokenryoKindClick();
            KoyouRules();
        } catch (const db::DbError& e) {
            loading_ = false;
            procDBEngineError(e, kCaption, QStringLiteral("btnESCClick"));
        }
        btnESC->setFocus();
    }
    // Runs whatever the answer was: declining also leads back to the first page, but with the
    // typed values kept.
    pgctlKaisya->setCurrentIndex(0);
    pgctlKaisya->setFocus();
}

void TfmKaisya::FormClose(TCloseAction& Action)
{
    // Closing always stores. If the check refuses or the store fails, the close action is turned
    // into none, and the window stays open with the typed values.
    if (!funcCheckAndSave(true)) {
        Action = caNone;
        return;
    }
    TfmDefaultForm::FormClose(Action);
}

// ---------------------------------------------------------------- field rules

void TfmKaisya::eraDisplay(int year, TDateTime fundDate)
{
    // Writes year and fund date in the notation that KaisyaDef.GengoKubun asks for, 1 being
    // Western. Both arrive as plain values, so the same call serves for loading, for switching the
    // notation and for putting a refused year back.
    const bool western = KaisyaDef.GengoKubun == 1;
    kdlcbSyoriNen->setVisible(!western);
    // An era year has two digits, but a Western year typed in its place is
    // read whole and refused, never cut to the era year of its first two.
    kedtSyoriNen->setMaxLength(4);
    if (year > 0) {
        if (western) {
            kedtSyoriNen->setText(QString::number(year));
        } else {
            // An era needs a full date, and the last day of the year is taken so that a year in
            // which the era changed counts to the new one: 2019 taken at 31 December falls in
            // Reiwa 1, while its first of January would still give Heisei 31.
            const TDateTime last = encodeDate(year, 12, 31);
            kdlcbSyoriNen->SetKeyValue(funcGenRecDt(last, kCaption));
            kedtSyoriNen->setText(funcGenDtToS(last, kCaption).left(2));
        }
    } else {
        kedtSyoriNen->clear();
    }
    // Setup comes first, because it changes the mask and the date has to be written in the new
    // form: two year digits with an era, four without.
    koukinDate_.Setup(western, QStringLiteral("00/00/00;1; "), QStringLiteral("0000/00/00;1; "), EraList::Names, kCaption);
    koukinDate_.SetDate(fundDate);
    // A date that does not read back as a date in the new notation is cleared, so that no
    // half-valid text stays in the mask.
    if (fundDate > 0 && koukinDate_.Date() <= 0)
        koukinDate_.Clear();
}

void TfmKaisya::krgrpGengoKubunClick()
{
    // Both values have to be read before KaisyaDef.GengoKubun changes, because the texts on screen
    // are still in the old notation and would be misread under the new one.
    const int year = shownYear();
    const TDateTime fund = shownFundDate();
    // All era conversions of the program follow the new choice at once.
    KaisyaDef.GengoKubun = krgrpGengoKubun->ItemIndex();
    eraDisplay(year, fund);
    procSystemDate(kCaption);
}

void TfmKaisya::krgrpTimeTaniClick()
{
    const int now = krgrpTimeTani->ItemIndex();
    // Ends a click on the choice already in force. Converting twice would distort the hours,
    // because the text does not say in which unit it is written.
    if (now == LastTimeTani)
        return;
    // Keeps the length of time and changes its notation: seven and a half hours are 7.50 in tens
    // and 7 hours 30 minutes in sixties. The flag is true when the new unit is sixties. The days
    // per month are no time and stay as they are.
    kedtWorkTimeDay->setText(funcTimeTaniConvert(kedtWorkTimeDay->text(), now == 1));
    kedtWorkTimeMonth->setText(funcTimeTaniConvert(kedtWorkTimeMonth->text(), now == 1));
    LastTimeTani = now;
}

bool TfmKaisya::kedtSyoriNenExit()
{
    const int year = shownYear();
    bool ok = true;
    if (!funcKaisyaYearValid(year)) {
        funcMsgDlg(QStringLiteral("処理年が適正ではありません。"), MsgKind::Warning);
        // The focus is on its way to another control while this runs, so the return is put off
        // until the event loop is reached. The edit is the timer's context object, so nothing
        // happens if it is gone by then.
        QTimer::singleShot(0, kedtSyoriNen, [this] { kedtSyoriNen->setFocus(); });
        ok = false;
    }
    const QString kijyun = kmedtKijyunDate->text().remove(QLatin1Char('/')).trimmed();
    // The base date has no year of its own and is tested within the year typed: "0229" is a date
    // in 2024 but not in 2023, where it is cleared with a notice.
    if (kijyun.size() == 4 && year > 0 && encodeDate(year, kijyun.left(2).toInt(), kijyun.mid(2).toInt()) <= 0) {
        funcMsgDlg(QStringLiteral("処理年が変更された事により「年齢・勤続年数計算」の基準日が,正しい日付ではなくなった為、"
                                  "基準日の入力値をクリアします。,基準日を再度入力し直して下さい"),
                   MsgKind::Information);
        // Kept so that focusOn can put the base date back if the year that emptied it is refused
        // by the check and replaced.
        kijyunCleared_ = kijyun;
        kmedtKijyunDate->clear();
    }
    return ok;
}

bool TfmKaisya::kmedtKijyunDateExit()
{
    const QString text = kmedtKijyunDate->text().remove(QLatin1Char('/')).trimmed();
    // An empty base date passes here.
    if (text.isEmpty())
        return true;
    const int m = text.left(2).toInt();
    const int d = text.mid(2).toInt();
    // Four digits are required, so a date lacking one is refused. The year is raised to at least
    // 1, so that an empty or unreadable year still leaves a year to test month and day in.
    if (text.size() == 4 && encodeDate(std::max(shownYear(), 1), m, d) > 0) {
        kmedtKijyunDate->setText(QString::asprintf("%.2d/%.2d", m, d));
        return true;
    }
    funcMsgDlg(QStringLiteral("入力した日付は有効ではありません。"), MsgKind::Error);
    const QString stored = loaded_.kijyunDate;
    // Returns to the value loaded or last saved, not to what stood in the field before this entry.
    kmedtKijyunDate->setText(stored.size() == 4 ? stored.left(2) + QLatin1Char('/') + stored.mid(2) : QString());
    QTimer::singleShot(0, kmedtKijyunDate, [this] { kmedtKijyunDate->setFocus(); });
    return false;
}

bool TfmKaisya::kmedtKoukinDateExit()
{
    // The rules of every date of the masters (the check says why).
    QString text = kmedtKoukinDate->text();
    if (funcDateCheck(text, kdlcbKoukinDate->KeyValue().toInt(), kCaption)) {
        // The check may rewrite the text it was given; it is written back only if it differs from
        // what the edit shows.
        if (text != kmedtKoukinDate->text())
            kmedtKoukinDate->setText(text);
        return true;
    }
    // A refused date is replaced by the one in the company record, then the focus comes back as
    // soon as the running focus change is over.
    koukinDate_.SetDate(KaisyaDef.KoukinDate);
    QTimer::singleShot(0, kmedtKoukinDate, [this] { kmedtKoukinDate->setFocus(); });
    return false;
}

bool TfmKaisya::rateEditExit(TKeyEdit* e, double max, const QString& message)
{
    // The value is brought to two decimals and written back before the range is tested, so the
    // user sees the very number that was accepted or refused: 5 turns into 5.00, and with a
    // maximum of 100 an entry of 100.5 is shown as 100.50 and refused.
    const double v = funcCut2(funcStrToFloat(e->text()));
    e->setText(f2(v));
    if (v < 0 || v > max) {
        funcMsgDlg(message, MsgKind::Warning);
        QTimer::singleShot(0, e, [e] { e->setFocus(); });
        return false;
    }
    return true;
}

void TfmKaisya::showErrList(const QString& message, const TYukyuZanResult& result)
{
    TmdlErrList dialog(this);
    // The employees concerned come either in a file, whose name is handed to the dialog, or as
    // lines in the result. The lines are added only when there is no file, so no one is listed
    // twice.
    dialog.SetList(message, result.file ? result.file->fileName() : QString());
    if (!result.file)
        for (const QString& line : result.lines)
            dialog.memoSyainList->appendPlainText(line);
    dialog.exec();
}

void TfmKaisya::kcboxPaidKubunClick()
{
    if (loading_)
        return;
    // Switching the carry-over on needs no check and merely opens the box that depends on it.
    if (kcboxPaidKubun->isChecked()) {
        kcboxPaidZenKuri->setEnabled(true);
        return;
    }
    // Without the carry-over a remaining balance could fall below zero for some employees, so the
    // new setting is tried out before it is accepted. The limit now in the edit is used, whether
    // saved or not.
    TYukyuZanResult r = funcYukyuZanCheck(companyDb(), false, funcStrToInt(kedtPaidMaxDays->text()), KaisyaDef);
    if (r.ok) {
        kcboxPaidZenKuri->setChecked(false);
        kcboxPaidZenKuri->setEnabled(false);
        return;
    }
    // The list is shown only if there are names to show. The tick is put back in either case,
    // since the check did not pass; setting it by program does not run this method again.
    if (!r.lines.isEmpty())
        showErrList(QStringLiteral("「有休残を繰り越す」のチェックを外した場合、以下の社員の有休残日数がマイナスになってしまいます。"
                                   "「初期設定－有給休暇設定」にて有休残日数がマイナスにならないように調整を行って下さい。"),
                    r);
    kcboxPaidKubun->setChecked(true);
}

bool TfmKaisya::kedtPaidMaxDaysExit()
{
    const int v = funcStrToInt(kedtPaidMaxDays->text());
    if (v >= 100) {
        funcMsgDlg(QStringLiteral("入力した値は有効ではありません。（0 ～ 99）"), MsgKind::Warning);
        QTimer::singleShot(0, kedtPaidMaxDays, [this] { kedtPaidMaxDays->setFocus(); });
        return false;
    }
    // The limit is tried together with the tick as it stands on screen, the counterpart of the
    // check in kcboxPaidKubunClick, so changing either one takes the other into account.
    TYukyuZanResult r = funcYukyuZanCheck(companyDb(), kcboxPaidKubun->isChecked(), v, KaisyaDef);
    if (r.ok)
        return true;
    if (!r.lines.isEmpty())
        showErrList(QStringLiteral("「有休最高付与日数」を <%1> に変更した場合、以下の社員の有休残日数がマイナスになってしまいます。"
                                   "「初期設定－有給休暇設定」にて有休残日数がマイナスにならないように調整を行って下さい。")
                        .arg(v),
                    r);
    // A refused limit gives way to the one in the company record, and the focus returns to the
    // field.
    kedtPaidMaxDays->setText(QString::number(KaisyaDef.PaidMaxDays));
    QTimer::singleShot(0, kedtPaidMaxDays, [this] { kedtPaidMaxDays->setFocus(); });
    return false;
}

void TfmKaisya::kdedtPostCodeEnter()
{
    const QString typed = kdedtPostCode->text();
    // Enter on the stored postal code does nothing, so an address completed by hand is not
    // replaced by the bare one from the table.
    if (funcTrim(typed) == funcTrim(recordText(KaisyaDef.PostCode)))
        return;
    try {
        const db::Database kubun(QString::fromLatin1(kAliasKubun));
        if (!kubun.tableExists(QStringLiteral("tTown.DB")))
            return;
        // No match leaves the fields as they are. One match is taken at once, and several open a
        // list to choose from; closing it without a choice gives no key above 0 and also changes
        // nothing.
        std::vector<TTownRow> rows = funcTownRows(kubun, 1, typed);
        if (rows.empty())
            return;
        if (rows.size() > 1) {
            const int key = funcTownListShow(QString(), funcYubinKey(typed), 1, this);
            rows = key > 0 ? funcTownRowByKey(kubun, key) : std::vector<TTownRow>{};
            if (rows.empty())
                return;
        }
        const TTownRow& t = rows.front();
        // This town name is the table's entry for places not listed separately. It names no place,
        // so its reading is left out of the kana address.
        const bool whole = t.address3 == QStringLiteral("以下に掲載がない場合");
        // The table holds seven digits without a hyphen: 1000001 is written as 100-0001.
        kdedtPostCode->setText(t.yubin.left(3) + QLatin1Char('-') + t.yubin.mid(3, 4));
        QString line1, line2;
        procTownAddress(t.address1, t.address2, t.address3, line1, line2);
        kdedtAddress1->setText(line1);
        kdedtAddress2->setText(line2);
        const QString kanaAll = t.addressKana1 + t.addressKana2 + (whole ? QString() : t.addressKana3);
        // The three readings are joined and then split by bytes: the first line takes bytes 1 to
        // 40, and the second goes on from byte 41.
        kxAddressKana1->setText(funcMidByte(kanaAll, 1, 40));
        kxAddressKana2->setText(funcMidByte(kanaAll, 41, 80));
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("kdedtPostCodeKeyPress"));
    }
}

void TfmKaisya::JoinRules()
{
    // Locks what belongs to an insurance the company has not joined. The typed values stay in
    // place, so joining again brings them back; while a record is being filled in nothing is done,
    // because the ticks are not all set yet.
    if (loading_)
        return;
    const bool health = kcboxKenpoJoin->isChecked();
    const bool pension = kcboxKounenJoin->isChecked();
    const bool fund = kcboxKoukinJoin->isChecked();
    krgrpHokenryoKind->setEnabled(health);
    kdedtKenpoBSign1->setEnabled(health);
    kdedtKenpoBSign2->setEnabled(health);
    // Health and pension insurance share this office number, so it stays open as long as one of
    // the two is joined.
    kdedtKenpoBCode->setEnabled(health || pension);
    kdedtKounenBSign1->setEnabled(pension);
    kdedtKounenBSign2->setEnabled(pension);
    for (QWidget* w : std::initializer_list<QWidget*>{kdedtKoukinCode, kdedtKoukinBCode, kmedtKoukinDate, kedtKoukinSMax})
        w->setEnabled(fund);
    // The era list needs both: the fund joined and eras in use. With Western years it has no part
    // in the date.
    kdlcbKoukinDate->setEnabled(fund && KaisyaDef.GengoKubun != 1);
    // Health rates are rows 0 to 5. In the association grid only rows 4 and 5 are switched, since
    // 0 to 3 are folded away there and come from the prefecture. Rows 6 and 7 follow the pension
    // and 8 and 9 the fund, in both grids.
    for (int r = 0; r <= 5; ++r)
        procRateRowEnable(pgridKumiai, r, health);
    for (int r = 4; r <= 5; ++r)
        procRateRowEnable(pgridKyoukai, r, health);
    for (Grid* g : {pgridKyoukai, pgridKumiai}) {
        procRateRowEnable(g, 6, pension);
        procRateRowEnable(g, 7, pension);
        procRateRowEnable(g, 8, fund);
        procRateRowEnable(g, 9, fund);
        g->setCellEnabled(10, kRateS, false);
        g->setCellEnabled(11, kRateS, false);
    }
}

void TfmKaisya::HokenryoKindClick()
{
    const bool society = krgrpHokenryoKind->ItemIndex() == 1;
    pnlKumiai->setVisible(society);
    pnlKyoukai->setVisible(!society);
    if (loading_)
        return;
    Grid* from = society ? pgridKyoukai : pgridKumiai;
    Grid* to = society ? pgridKumiai : pgridKyoukai;
    for (int r = 0; r < 12; ++r)
        procRateSet(to, r, funcRateOf(from, r));
}

void TfmKaisya::showPrefectureRates(int prefecture)
{
    try {
        const std::optional<THokenRates> r = funcHokenRatesOf(companyDb(), prefecture);
        // An unknown prefecture leaves the rates already in the grid untouched.
        if (!r)
            return;
        // Writes into the folded rows 0 to 3. Nothing is stored here: the rates reach the database
        // with the next save, which reads them from the grid like typed ones.
        procRateSet(pgridKyoukai, 0, {r->kihonKyuyoS, r->kihonKyuyoB});
        procRateSet(pgridKyoukai, 1, {r->kihonSyoyoS, r->kihonSyoyoB});
        procRateSet(pgridKyoukai, 2, {r->tokuteiKyuyoS, r->tokuteiKyuyoB});
        procRateSet(pgridKyoukai, 3, {r->tokuteiSyoyoS, r->tokuteiSyoyoB});
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("kdlcbTodohukenExit"));
    }
}

void TfmKaisya::kcmbTodohukenExit()
{
    const int chosen = kcmbTodohuken->currentData().toInt();
    // Leaving the list without a new choice must not fetch the rates again.
    if (chosen == LastTodohuken)
        return;
    showPrefectureRates(chosen);
    LastTodohuken = chosen;
}

void TfmKaisya::btnHokenClick()
{
    TmdlKenkoHoken dialog(this);
    dialog.FormCreate();
    // The rates of the prefecture already chosen may have been changed in the dialog, so they are
    // read again without comparing with LastTodohuken.
    if (dialog.exec() == mrOk)
        showPrefectureRates(kcmbTodohuken->currentData().toInt());
}

void TfmKaisya::KoyouRules()
{
    if (loading_)
        return;
    // A rate can be typed only if three things hold: employment insurance is joined, the kind of
    // business is ticked and its way is calculation by rate, choice 1. With kind 1 as the only one
    // ticked and set to rate, just row 1 opens; set to table, no row does.
    const bool joined = kcboxKoyouJoin->isChecked();
    kdedtKoyouBCode->setEnabled(joined);
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        const bool used = joined && kcboxKoyouUse[size_t(i)]->isChecked();
        kcboxKoyouUse[size_t(i)]->setEnabled(joined);
        krgrpKoyouWay[size_t(i)]->setEnabled(used);
        const bool typed = used && krgrpKoyouWay[size_t(i)]->ItemIndex() == 1;
        procRateRowEnable(pgridKoyou, i, typed);
        any = any || typed;
    }
    // The grid as a whole is switched off when none of its rows can be typed in.
    pgridKoyou->setEnabled(any);
}

// ---------------------------------------------------------------- My Number

QString TfmKaisya::mnNumberShown() const
{
    return grouped(mnNumber_);
}

void TfmKaisya::mnSetup()
{
    // A stored number lies behind the Edit button: the use tick is locked and both edits show the
    // placeholder. With nothing stored the button is hidden, and the use tick is the way in. The
    // edits start closed in both cases.
    const bool stored = loaded_.myNumberStored;
    kcboxMNUse->setEnabled(!stored);
    kedtMNum->setEnabled(false);
    kedtMNPW->setEnabled(false);
    btnMNEdit->setVisible(stored);
    kedtMNum->setEchoMode(QLineEdit::Password);
    kedtMNPW->setEchoMode(QLineEdit::Password);
    kedtMNum->setText(stored ? kPlaceholder : QString());
    kedtMNPW->setText(stored ? kPlaceholder : QString());
    // Comes after the states above and overrides them: an operator without the My Number right
    // gets every control of the group locked.
    if (!OpMNAdmin) {
        for (QWidget* w : std::initializer_list<QWidget*>{kcboxMNUse, kedtMNum, kedtMNPW, kcboxNoMask, btnMNEdit})
            w->setEnabled(false);
    }
    // Drops a pending deletion and the password confirmation, so a record read again has to be
    // unlocked again.
    mnDelete_ = false;
    MNPWOk = false;
    mnFlag_ = TMNPWFlag();
}

// The number in the edit, grouped; shown unmasked only after its log row.
void TfmKaisya::mnShowValues(bool unmasked)
{
    // Showing the number is tied to a log entry. If that cannot be written, the number stays
    // masked instead of being shown without a trace; with no number there is nothing to log.
    if (unmasked && !mnNumber_.isEmpty() && !funcMNRevealLog(QString::fromLatin1(kAliasKelton)))
        unmasked = false;
    kedtMNum->setText(mnNumberShown());
    kedtMNum->setEchoMode(unmasked ? QLineEdit::Normal : QLineEdit::Password);
    // The password is never shown: a stored one stands as the placeholder.
    if (!mnPassword_)
        kedtMNPW->setText(loaded_.myNumberStored ? kPlaceholder : QString());
    kedtMNPW->setEchoMode(QLineEdit::Password);
}

void TfmKaisya::kcboxMNUseClick()
{
    if (loading_)
        return;
    // Ticking only opens the edits; a deletion needs the answer to the question below.
    if (kcboxMNUse->isChecked()) {
        kedtMNum->setEnabled(true);
        kedtMNPW->setEnabled(true);
        return;
    }
    if (!funcMsgDlg(QStringLiteral("マイナンバーに関する情報は全て削除されます。,よろしいですか？"), MsgKind::Confirmation)) {
        kcboxMNUse->setChecked(true);
        return;
    }
    // Only marks the deletion, which the next save carries out. Until then, restoring the stored
    // data takes it back.
    mnDelete_ = true;
    mnNumber_.clear();
    // An empty text is assigned and not an empty optional, because the latter would tell the save
    // to keep the stored password.
    mnPassword_ = QString();
    kedtMNum->clear();
    kedtMNPW->clear();
    kedtMNum->setEnabled(false);
    kedtMNPW->setEnabled(false);
}

void TfmKaisya::btnMNEditClick()
{
    // The password is asked for once. If the number is already unmasked or MNPWOk is set, it has
    // been given, since kcboxNoMaskClick asks for it as well.
    if (!kcboxNoMask->isChecked() && !MNPWOk) {
        if (!mnFlag_.Ask(0, funcMNPWHash(recordText(KaisyaDef.MNPW)), KaisyaDef.MNUse))
            return;
    }
    MNPWOk = true;
    mnShowValues(kcboxNoMask->isChecked());
    kcboxMNUse->setEnabled(OpMNAdmin);
    kedtMNum->setEnabled(true);
    kedtMNPW->setEnabled(true);
    // Hiding the button also marks the state: kcboxNoMaskClick treats the number as still locked
    // while the button is visible and as open for editing once it is gone.
    btnMNEdit->hide();
    kedtMNPW->setFocus();
}

void TfmKaisya::kcboxNoMaskClick()
{
    if (btnMNEdit->isVisible()) {
        // In the locked state, removing the tick brings the placeholder back, so not even the
        // length of the number can be read from the masked edit.
        if (!kcboxNoMask->isChecked()) {
            kedtMNum->setText(kPlaceholder);
            kedtMNum->setEchoMode(QLineEdit::Password);
            return;
        }
        // A refused password takes the tick back. A password confirmed before, here or by the Edit
        // button, is not asked for again.
        if (!MNPWOk && !mnFlag_.Ask(0, funcMNPWHash(recordText(KaisyaDef.MNPW)), KaisyaDef.MNUse)) {
            kcboxNoMask->setChecked(false);
            return;
        }
        MNPWOk = true;
        mnShowValues(true);
        return;
    }
    const bool show = kcboxNoMask->isChecked();
    // In the editing state no password is asked, since opening the edits settled that. Showing the
    // number is still logged, and without the log entry the tick is taken back.
    if (show && !mnNumber_.isEmpty() && !funcMNRevealLog(QString::fromLatin1(kAliasKelton))) {
        kcboxNoMask->setChecked(false);
        return;
    }
    kedtMNum->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
}

void TfmKaisya::kedtMNumEnter()
{
    // Entering the edit shows the number in clear, so a masked one has to be logged first. If that
    // fails, the focus is sent to the unmasking box and the number stays hidden. A number already
    // shown was logged when it was unmasked.
    if (!mnNumber_.isEmpty() && kedtMNum->echoMode() == QLineEdit::Password &&
        !funcMNRevealLog(QString::fromLatin1(kAliasKelton))) {
        kcboxNoMask->setFocus();
        return;
    }
    kedtMNum->setEchoMode(QLineEdit::Normal);
    // For typing, the plain digits are shown; the hyphens are put in again on leaving.
    kedtMNum->setText(mnNumber_);
    kedtMNum->selectAll();
}

void TfmKaisya::kedtMNumExit()
{
    // A number that is not 12 or 13 digits is told and the one held kept,
    // rather than emptied without a word.
    if (const std::optional<QString> number = funcMNumberRead(kedtMNum->text()))
        mnNumber_ = *number;
    else
        funcMsgDlg(QStringLiteral("法人番号又は個人番号が違います。"), MsgKind::Information);
    // Shows the number held, whether just accepted or kept from before: twelve or thirteen digits
    // come back in groups.
    kedtMNum->setText(mnNumberShown());
    if (!kcboxNoMask->isChecked())
        kedtMNum->setEchoMode(QLineEdit::Password);
}

// ---------------------------------------------------------------- accounts

void TfmKaisya::fillAccounts(const std::vector<TFuriRow>& rows)
{
    // Empties the grid first, so the rows always replace what stood there and are never added to
    // it.
    pgridFurikomi->setItems(0);
    for (const TFuriRow& r : rows) {
        const int row = pgridFurikomi->AddItem();
        pgridFurikomi->setCellText(row, cKey, QString::number(r.key));
        pgridFurikomi->setCellText(row, cMei, r.kouzaMei);
        pgridFurikomi->setCellText(row, cKana, r.kouzaMeiKana);
        // A bank that is no longer in the list gives -1: the cell shows no choice, and the hidden
        // branch key is left empty.
        const int i = banks_.indexOf(r.kikanNo);
        pgridFurikomi->setCellIndex(row, cBank, i);
        pgridFurikomi->setCellText(row, cBranchKey, i >= 0 ? QString::number(r.kikanNo) : QString());
        // Any value other than 0 is shown as the second entry; the transfer kind below follows the
        // same pattern.
        pgridFurikomi->setCellIndex(row, cYokin, r.yokinKind == 0 ? 0 : 1);
        pgridFurikomi->setCellText(row, cCode, r.kouzaCode);
        pgridFurikomi->setCellIndex(row, cFurikomi, r.furikomiKubun == 0 ? 0 : 1);
        pgridFurikomi->setCellText(row, cAddress1, r.address1);
        pgridFurikomi->setCellText(row, cAddress2, r.address2);
    }
}

std::vector<TFuriRow> TfmKaisya::accountRows() const
{
    std::vector<TFuriRow> rows;
    for (int row = 0; row < pgridFurikomi->Items(); ++row) {
        TFuriRow r;
        r.key = funcStrToInt(pgridFurikomi->CellText(row, cKey));
        r.kouzaMei = pgridFurikomi->CellText(row, cMei);
        r.kouzaMeiKana = pgridFurikomi->CellText(row, cKana);
        // The branch key is the chosen entry's own value, never a position
        // in a joined text.
        r.kikanNo = funcStrToInt(pgridFurikomi->CellListValue(row, cBank));
        // A cell without a choice has index -1 and is read as 0, the first entry.
        r.yokinKind = std::max(0, pgridFurikomi->CellIndex(row, cYokin));
        r.kouzaCode = pgridFurikomi->CellText(row, cCode);
        r.furikomiKubun = std::max(0, pgridFurikomi->CellIndex(row, cFurikomi));
        r.address1 = pgridFurikomi->CellText(row, cAddress1);
        r.address2 = pgridFurikomi->CellText(row, cAddress2);
        rows.push_back(r);
    }
    return rows;
}

void TfmKaisya::fillKouzaList(int resiTaxNo)
{
    try {
        // Items and keys come as a pair of equal order, so the position chosen in the list leads
        // to the account key. The key passed in decides which entry is selected; it is not taken
        // from the control, because the list is about to be cleared.
        const TKouzaList list = funcKouzaList(companyDb(), banks_, resiTaxNo);
        kcmbResiTax->clear();
        kcmbResiTax->addItems(list.items);
        kouzaKeys_ = list.keys;
        kcmbResiTax->setCurrentIndex(list.chosen);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procKouzaList"));
    }
}

void TfmKaisya::btnLineAddClick()
{
    const int row = pgridFurikomi->AddItem();
    // Key 0 marks a row that is not in the table yet. After the store, pgridFurikomiExit writes
    // the real key over it.
    pgridFurikomi->setCellText(row, cKey, QStringLiteral("0"));
    pgridFurikomi->setCellIndex(row, cYokin, 0);
    pgridFurikomi->setCellIndex(row, cFurikomi, 0);
    pgridFurikomi->setFocus();
    pgridFurikomi->SelectCell(row, cMei);
}

void TfmKaisya::btnLineDelClick()
{
    const QList<int> marked = pgridFurikomi->SelectedRows();
    if (marked.isEmpty()) {
        funcMsgDlg(QStringLiteral("行が選択されていません。,行選択後、ボタンを押して下さい。"), MsgKind::Information);
        pgridFurikomi->setFocus();
        btnLineDel->setEnabled(false);
        return;
    }
    if (!funcMsgDlg(QStringLiteral("選択中の口座情報を削除します。,よろしいですか？"), MsgKind::Confirmation))
        return;
    // Removed from the last to the first, because each removal moves the rows below it up: with
    // rows 1 and 3 marked, taking out 3 first leaves the number 1 valid.
    for (int i = int(marked.size()) - 1; i >= 0; --i)
        pgridFurikomi->RemoveItem(marked[i]);
    pgridFurikomi->ClearSelection();
    btnLineDel->setEnabled(false);
    // Removing rows is a change of the grid: the table follows it.
    pgridFurikomiExit();
    // An empty grid has no cell to hold the focus, so it goes to the tabs.
    if (pgridFurikomi->Items() == 0)
        pgctlKaisya->setFocus();
}

void TfmKaisya::pgridFurikomiExit()
{
    if (loading_)
        return;
    std::vector<TFuriRow> rows = accountRows();
    // The residence tax account is noted by its key before the store, since the list is rebuilt
    // afterwards and its positions may shift when rows are added or removed.
    const int chosen = kcmbResiTax->currentIndex();
    const int resiTax = chosen >= 0 && chosen < int(kouzaKeys_.size()) ? kouzaKeys_[size_t(chosen)] : 0;
    // If the store fails, the grid keeps what was typed and loaded_ keeps the earlier rows.
    if (!funcFuriGinkouStore(companyDb(), rows, kCaption))
        return;
    loaded_.accounts = rows;
    // The stored rows carry their keys, and these go back into the hidden column. Without this, a
    // new row would still have key 0 at the next store and would look new again.
    for (int row = 0; row < int(rows.size()) && row < pgridFurikomi->Items(); ++row)
        pgridFurikomi->setCellText(row, cKey, QString::number(rows[size_t(row)].key));
    fillKouzaList(resiTax);
}

}  // namespace wd::masters
