/*
 * Maintains the municipalities of the company database, with a grid for choosing and a panel for
 * editing one record. reload() fills rows_ and the grid, ShowRow() copies a row into the edits,
 * and Row() gathers them back into a record for DbUpdate() to check and store. Editing starts when
 * the focus enters the panel, not at the first keystroke, and leaving the panel triggers the save.
 * Code, postal code or the reference button can also fill the panel from the town dictionary held
 * in Citydic. busy_ keeps grid and focus signals from re-entering this cycle while the code itself
 * is changing things.
 */
#include "masters/ui/gSichouson.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uDicClass.h"
#include "foundation/core/uGfunc.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintTown.h"
#include "masters/ui/MasterLists.h"
#include "masters/ui/mCitydic.h"
#include "platform/db/Database.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/kanaedit.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace wd::masters {

namespace {

const QString kCaption = QString::fromUtf8(kSichousonCaption);

db::Database companyDb()
{
    return db::Database(QString::fromLatin1(kAliasKelton));
}

// A database error counts as "no table", so the dictionary lookups are quietly skipped instead of
// stopping the user's typing.
bool townTableExists()
{
    try {
        return db::Database(QString::fromLatin1(kAliasKubun)).tableExists(QStringLiteral("tTown.DB"));
    } catch (const db::DbError&) {
        return false;
    }
}

}  // namespace

QWidget* procSichousonShow(int mode, QWidget* parent)
{
    auto* w = funcFormCreate<TfmSichouson>(parent);
    // Mode 1 turns the form into a fixed-size window that blocks the rest of the application;
    // other modes leave it as created.
    if (mode == 1) {
        w->setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
        w->setWindowModality(Qt::ApplicationModal);
    }
    return w;
}

TfmSichouson::TfmSichouson(QWidget* parent) : TfmDefaultForm(parent)
{
    setObjectName(QStringLiteral("fmSichouson"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-3-4.htm");
    btnAdd = new QPushButton(QStringLiteral("追加(&A)"), pnlTop);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setGeometry(8, 3, 80, 24);
    btnDel = new QPushButton(QStringLiteral("削除(&D)"), pnlTop);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnDel->setGeometry(92, 3, 80, 24);
    dbgSichou = new Grid(this);
    dbgSichou->setObjectName(QStringLiteral("dbgSichou"));
    dbgSichou->setGeometry(8, 36, 300, 384);
    dbgSichou->setFixedTops(1);
    dbgSichou->setCols(2);
    dbgSichou->setCellText(-1, 0, QStringLiteral("市町村コード"));
    dbgSichou->setCellText(-1, 1, QStringLiteral("市町村名"));
    dbgSichou->setColWidth(0, 100);
    dbgSichou->setColWidth(1, 180);
    dbgSichou->setViewMode(true);

    pnlEdit = new QWidget(this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    pnlEdit->setGeometry(316, 36, 456, 384);
    EditPanel = pnlEdit;
    int y = 8;
    // Places a caption and its control on the current line and steps y down by 28, so the calls
    // must follow the visual order: the code lands at 8, the name at 36, the kana at 64. btnRef is
    // placed by hand at 8 to sit beside the code.
    auto row = [&](const QString& caption, QWidget* w, int width) {
        auto* l = new QLabel(caption, pnlEdit);
        l->setGeometry(8, y, 110, 22);
        w->setGeometry(120, y, width, 22);
        y += 28;
    };
    auto edit = [&](const char* name, int maxLength, bool imeOff) {
        auto* e = new TKeyEdit(pnlEdit);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        if (imeOff)
            e->setAttribute(Qt::WA_InputMethodEnabled, false);
        return e;
    };
    kedtCode = edit("kedtCode", 12, true);
    row(QStringLiteral("市町村コード"), kedtCode, 100);
    btnRef = new QPushButton(QStringLiteral("参照(&R)"), pnlEdit);
    btnRef->setObjectName(QStringLiteral("btnRef"));
    btnRef->setGeometry(230, 8, 70, 22);
    kdedtMei = edit("kdedtMei", 20, false);
    row(QStringLiteral("市町村名"), kdedtMei, 200);
    kxKana = new KanaEdit(pnlEdit);
    kxKana->setObjectName(QStringLiteral("kxKana"));
    kxKana->setMaxLength(20);
    kxKana->attach(kdedtMei);
    row(QStringLiteral("市町村名カナ"), kxKana, 200);
    kdedtKouzaBangou = edit("kdedtKouzaBangou", 20, true);
    row(QStringLiteral("口座番号"), kdedtKouzaBangou, 160);
    kdedtKanyusyaMei = edit("kdedtKanyusyaMei", 30, false);
    row(QStringLiteral("加入者名"), kdedtKanyusyaMei, 240);
    kdedtYuubinBangou = new TKeyMaskEdit(pnlEdit);
    kdedtYuubinBangou->setObjectName(QStringLiteral("kdedtYuubinBangou"));
    // The 1 in the mask keeps the hyphen in the text, so an unfilled box still reads as blanks
    // around "-". Row() and kdedtYuubinBangouEnter() both allow for this.
    kdedtYuubinBangou->SetEditMask(QStringLiteral("000-0000;1; "));
    row(QStringLiteral("郵便番号"), kdedtYuubinBangou, 80);
    kdedtJuusyo1 = edit("kdedtJuusyo1", 40, false);
    row(QStringLiteral("住所"), kdedtJuusyo1, 320);
    kdedtJuusyo2 = edit("kdedtJuusyo2", 40, false);
    row(QString(), kdedtJuusyo2, 320);
    kdedtYakusyoMei = edit("kdedtYakusyoMei", 30, false);
    row(QStringLiteral("役所名"), kdedtYakusyoMei, 240);
    kdedtShiteiNo = edit("kdedtShiteiNo", 12, true);
    row(QStringLiteral("指定番号"), kdedtShiteiNo, 120);

    const FieldRules& rules = funcSichouRules();
    // Ties each edit to the column whose rule it follows. The postal code is left out of the list
    // and gets its own rule of 7 digits below.
    for (const auto& [e, column] : std::initializer_list<std::pair<QLineEdit*, const char*>>{
             {kedtCode, "SichousonCode"}, {kdedtMei, "SichousonMei"}, {kxKana, "SichousonKana"},
             {kdedtKouzaBangou, "KouzaBangou"}, {kdedtKanyusyaMei, "KanyusyaMei"}, {kdedtJuusyo1, "Juusyo1"},
             {kdedtJuusyo2, "Juusyo2"}, {kdedtYakusyoMei, "YakusyoMei"}, {kdedtShiteiNo, "ShiteiNo"}})
        procFieldRule(e, rules.of(QLatin1String(column)));
    procFieldRule(kdedtYuubinBangou, FieldRule::digitCode(QStringLiteral("郵便番号"), 7, true));
    // Converts the kana to half width as it changes. Setting the text only when it differs ends
    // the cycle if setText() raises the signal again.
    connect(kxKana, &KanaEdit::ChangeText, this, [this] {
        const QString half = funcHankakuKana(kxKana->text());
        if (half != kxKana->text())
            kxKana->setText(half);
    });
    kedtCode->OnKeyPress = [this](QObject*, QChar& key) {
        if (key == QLatin1Char('\r'))
            kedtCodeEnter();
    };
    kdedtYuubinBangou->OnKeyPress = [this](QObject*, QChar& key) {
        if (key == QLatin1Char('\r'))
            kdedtYuubinBangouEnter();
    };
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { btnDelClick(); });
    connect(btnRef, &QPushButton::clicked, this, [this] { btnRefClick(); });
    // reload() sets busy_ while it rewrites the grid, so cells gaining focus then do not show rows
    // from a half-filled list.
    connect(dbgSichou, &Grid::CellGotFocus, this, [this](int row, int) {
        if (!busy_)
            ShowRow(row);
    });
    connect(dbgSichou, &Grid::DblClick, this, [this](int, int) { kedtCode->setFocus(); });
    connect(qApp, &QApplication::focusChanged, this, &TfmSichouson::onFocusChanged);
}

void TfmSichouson::FormCreate()
{
    // The reference button stays only if the dictionary file exists and its prefectures are loaded
    // or can be loaded now. The list of municipalities is read either way.
    if (QFile::exists(citydicFilePath())) {
        if (!Citydic)
            Citydic = std::make_unique<TCitydicClass>();
        if (Citydic->Prefs.empty() && !Citydic->TextIn())
            btnRef->hide();
    } else {
        btnRef->hide();
    }
    try {
        reload(0);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
    TfmDefaultForm::FormCreate();
}

// Rereads the rows and selects the one with the given key. If none matches, as FormCreate()
// expects with 0, the first row is taken; an empty table gives -1 and a blank panel.
void TfmSichouson::reload(int key)
{
    busy_ = true;
    rows_ = funcSichousonRead(companyDb());
    dbgSichou->setItems(int(rows_.size()));
    int index = rows_.empty() ? -1 : 0;
    for (int i = 0; i < int(rows_.size()); ++i) {
        dbgSichou->setCellText(i, 0, rows_[size_t(i)].code.trimmed());
        dbgSichou->setCellText(i, 1, rows_[size_t(i)].mei);
        if (rows_[size_t(i)].key == key)
            index = i;
    }
    busy_ = false;
    if (index >= 0)
        dbgSichou->SelectCell(index, 0);
    // Called directly as well, since an empty list selects no cell and reselecting the same cell
    // need not raise a signal.
    ShowRow(index);
}

// An index outside rows_ becomes -1, meaning no stored record, and blanks the panel. Showing a row
// also ends editing, so unsaved input must be dealt with before this is called.
void TfmSichouson::ShowRow(int index)
{
    current_ = index >= 0 && index < int(rows_.size()) ? index : -1;
    fill(current_ >= 0 ? rows_[size_t(current_)] : TSichouRow{});
    Editing = false;
    updateDelete(true);
}

void TfmSichouson::fill(const TSichouRow& r)
{
    kedtCode->setText(r.code.trimmed());
    kdedtMei->setText(r.mei);
    kxKana->setText(r.kana);
    kdedtKouzaBangou->setText(r.kouzaBangou);
    kdedtKanyusyaMei->setText(r.kanyusyaMei);
    kdedtYuubinBangou->setText(r.yuubinBangou);
    kdedtJuusyo1->setText(r.juusyo1);
    kdedtJuusyo2->setText(r.juusyo2);
    kdedtYakusyoMei->setText(r.yakusyoMei);
    kdedtShiteiNo->setText(r.shiteiNo);
}

TSichouRow TfmSichouson::Row() const
{
    TSichouRow r;
    // The key comes from the selected row, not from the panel. After btnAddClick() current_ is -1,
    // so the key is 0 and marks a new record.
    r.key = current_ >= 0 ? rows_[size_t(current_)].key : 0;
    r.code = kedtCode->text();
    r.mei = kdedtMei->text();
    r.kana = kxKana->text();
    r.kouzaBangou = kdedtKouzaBangou->text();
    r.kanyusyaMei = kdedtKanyusyaMei->text();
    // An empty masked box trims down to "-", which is stored as an empty string. A filled one such
    // as "100-0001" keeps its hyphen.
    r.yuubinBangou = funcTrim(kdedtYuubinBangou->text()) == QStringLiteral("-") ? QString() : kdedtYuubinBangou->text();
    r.juusyo1 = kdedtJuusyo1->text();
    r.juusyo2 = kdedtJuusyo2->text();
    r.yakusyoMei = kdedtYakusyoMei->text();
    r.shiteiNo = kdedtShiteiNo->text();
    return r;
}

// Callers pass false while the panel is being edited. Passing true still requires a selected
// stored row.
void TfmSichouson::updateDelete(bool enable)
{
    // The hidden row counts: fewer than two rows means nothing to delete.
    btnDel->setEnabled(enable && !rows_.empty() && current_ >= 0);
}

// Checks and stores the panel, then rereads the list on the saved record. Returns true when
// nothing is being edited. On a refusal Editing stays set, so the input remains pending and the
// next attempt checks it again.
bool TfmSichouson::DbUpdate()
{
    if (!Editing)
        return true;
    TSichouRow r = Row();
    const SichouCheck check = funcDataCheck(companyDb(), r);
    if (check == SichouCheck::EmptyCode) {
        // Remembered separately from other refusals because FormClose() vetoes the close for this
        // one alone.
        emptyCodeRefused_ = true;
        kedtCode->setFocus();
        return false;
    }
    emptyCodeRefused_ = false;
    if (check != SichouCheck::Ok)
        return false;
    if (!funcSichousonSave(companyDb(), r))
        return false;
    // The record is stored by now, so editing ends before the reread, and a failed reread does not
    // turn the result into a failure.
    Editing = false;
    try {
        reload(r.key);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("tblSichousonAfterScroll"));
    }
    return true;
}

void TfmSichouson::onFocusChanged(QWidget* old, QWidget* now)
{
    // A null widget means the focus left the application, and a widget of another window may be a
    // dialog opened from here. Neither counts as leaving the panel.
    if (!now || !ownsWidget(now) || busy_)
        return;
    const bool inPanel = now == pnlEdit || pnlEdit->isAncestorOf(now);
    const bool wasInPanel = old && (old == pnlEdit || pnlEdit->isAncestorOf(old));
    if (inPanel) {
        // Merely entering the panel starts editing, so leaving it runs the check and save even if
        // no text was changed. Delete is disabled until a row is shown again.
        if (!Editing) {
            Editing = true;
            updateDelete(false);
        }
        return;
    }
    // btnAddClick() does its own save and btnESCClick() may discard the input, so moving to those
    // buttons must not save first.
    if (wasInPanel && now != btnESC && now != btnF5 && now != btnAdd) {
        // The save can move the focus itself, for example back to an empty code; busy_ stops that
        // move from starting a second save.
        busy_ = true;
        DbUpdate();
        busy_ = false;
    }
}

void TfmSichouson::btnAddClick()
{
    if (Editing && !DbUpdate())
        return;
    // Dropping the current row is what makes the next save an insert. Without it Row() would
    // return the key of the record shown before.
    current_ = -1;
    fill({});
    Editing = true;
    updateDelete(false);
    kedtCode->setFocus();
}

void TfmSichouson::btnDelClick()
{
    if (current_ < 0)
        return;
    // A copy is taken because reload() replaces rows_. Use by employees is checked before the user
    // is asked, so a confirmation never appears for a record that has to stay.
    const TSichouRow r = rows_[size_t(current_)];
    if (funcDeleteCheck(companyDb(), r.key)) {
        funcMsgDlg(QStringLiteral("市町村：") + r.mei +
                       QStringLiteral(" は社員情報設定で使用中の為、削除は実行されません。,削除する場合は社員情報設定変更後に行って下さい。"),
                   MsgKind::Warning);
        return;
    }
    if (!funcMsgDlg(QStringLiteral("市町村 : ") + r.mei + QStringLiteral(" を削除します。,よろしいですか？"),
                    MsgKind::Confirmation)) {
        dbgSichou->setFocus();
        return;
    }
    if (!funcSichousonDelete(companyDb(), r.key))
        return;
    // The following row's key is noted while the old list is still there. With keys 5, 7 and 9,
    // deleting 7 selects 9 next; deleting 9 gives 0, which matches no row and selects the first.
    const int next = current_ + 1 < int(rows_.size()) ? rows_[size_t(current_ + 1)].key : 0;
    try {
        reload(next);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("btnDelClick"));
    }
    dbgSichou->setFocus();
}

// Starts from what is on screen, so fields procSichouFill() leaves alone keep their typed values.
// setCode decides whether the dictionary's town code replaces the typed one.
void TfmSichouson::fillFromDictionary(bool setCode)
{
    TSichouRow r = Row();
    procSichouFill(*Citydic, r);
    if (setCode)
        r.code = Citydic->TownCode;
    fill(r);
    Editing = true;
}

void TfmSichouson::kedtCodeEnter()
{
    const QString code = funcTrim(kedtCode->text());
    // An unchanged code is not looked up, because the dictionary would overwrite details already
    // stored for that municipality.
    if (code.isEmpty() || (current_ >= 0 && code == rows_[size_t(current_)].code.trimmed()) || !townTableExists())
        return;
    if (!Citydic)
        Citydic = std::make_unique<TCitydicClass>();
    int i1 = 0, i2 = 0, i3 = 0;
    bool more = false;
    if (!Citydic->GetRecord(code, QString(), QString(), i1, i2, i3, more))
        return;
    // When more than one entry may fit, the picker opens at the position GetRecord() returned.
    // Cancelling it leaves the panel untouched.
    if (more && !funcCitydicShow(*Citydic, this, i1, i2, i3))
        return;
    // The code stays as typed.
    fillFromDictionary(false);
    kedtCode->setText(code);
}

void TfmSichouson::kdedtYuubinBangouEnter()
{
    QString yubin = kdedtYuubinBangou->text();
    // The lookup takes bare digits: "100-0001" becomes "1000001", and an unfilled mask becomes
    // empty and ends here. The comparison with the stored value uses the text with its hyphen, the
    // form Row() saves.
    yubin.remove(QLatin1Char('-'));
    yubin = funcTrim(yubin);
    if (yubin.isEmpty() || (current_ >= 0 && kdedtYuubinBangou->text() == rows_[size_t(current_)].yuubinBangou) ||
        !townTableExists())
        return;
    if (!Citydic)
        Citydic = std::make_unique<TCitydicClass>();
    int i1 = 0, i2 = 0, i3 = 0;
    bool more = false;
    if (!Citydic->GetRecord(QString(), yubin, QString(), i1, i2, i3, more))
        return;
    if (more && !funcCitydicShow(*Citydic, this, i1, i2, i3))
        return;
    // Here the town code is a result of the search, so it is filled in too, unlike the lookup by
    // code.
    fillFromDictionary(true);
}

void TfmSichouson::btnRefClick()
{
    kedtCode->setFocus();
    // Citydic is created on demand and may still be null, so it is tested before the picker uses
    // it.
    if (!Citydic || !funcCitydicShow(*Citydic, this))
        return;
    fillFromDictionary(true);
    kdedtMei->setFocus();
    kedtCode->setFocus();
}

void TfmSichouson::btnF3Click()
{
    TmdlPrintTown dialog(this);
    dialog.FormCreate();
    dialog.gboxPaper->hide();
    dialog.gboxMonth->hide();
    dialog.gboxMakeDay->setGeometry(6, dialog.gboxMakeDay->y(), 440, dialog.gboxMakeDay->height());
    const int result = dialog.exec();
    if (result != mrOk && result != mrYes)
        return;
    QList<int> keys;
    // Turns the comma-separated selection into numbers and skips empty parts, so "3,,8" gives 3
    // and 8.
    for (const QString& k : PrnSelectKeys.split(QLatin1Char(','), Qt::SkipEmptyParts))
        keys << k.toInt();
    // The lambda refers to the dialog and the keys by reference, so it has to run before this
    // method returns.
    procListOutput(result, [&] { return procPrnSichouson(companyDb(), keys, {dialog.ChkbDate->isChecked(), MakeDay}); },
                   kCaption);
}

void TfmSichouson::btnESCClick()
{
    if (!funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation)) {
        kedtCode->setFocus();
        return;
    }
    // Editing is cleared before the focus goes to the grid, otherwise leaving the panel would save
    // the input being discarded. After an add current_ is -1, so the panel simply becomes blank.
    Editing = false;
    emptyCodeRefused_ = false;
    ShowRow(current_);
    dbgSichou->setFocus();
}

void TfmSichouson::FormClose(TCloseAction& Action)
{
    // Only a missing code keeps the window open. After any other failed save the close goes ahead,
    // so the order of the tests matters: DbUpdate() must run before emptyCodeRefused_ is read.
    if (Editing && !DbUpdate() && emptyCodeRefused_) {
        Action = caNone;
        return;
    }
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::masters
