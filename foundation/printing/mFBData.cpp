/*
 * Collects the settings for a bank-transfer file: fee terms, file name and record layout, transfer
 * date, and the account the money is drawn from. FormCreate loads the company's accounts into the
 * list and, beside it, into two key lists that share its indexes, so a list position leads
 * straight to a branch key and an account key. The choice goes to the shared FBKikanNo and
 * FBFuriKey at once on selection, while the other settings stay in the fields for the caller to
 * read. FBRequestMode decides at OK whether the file name matters. The account query stays open
 * until FormDestroy, which the destructor also runs.
 */
#include "foundation/printing/mFBData.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/mText.h"
#include "platform/core/paths.h"

#include <QTimer>

namespace wd {

// FormCreate sets the two keys to 0, so they describe the dialog created last and not an earlier
// choice. FBRequestMode is read here but not reset: a caller that wants a file written must set it
// to false itself if a request was printed before.
int FBKikanNo = 0;
int FBFuriKey = 0;
bool FBRequestMode = false;

namespace {

// Serves both as the window title and as the caption of database error messages.
const QString kCaption = QStringLiteral("ＦＢデータ作成");

// The company settings hold one field per month, hence the switch. A month outside 1 to 12 gives
// 0, the empty date.
TDateTime kyuyoPayDate(int month)
{
    switch (month) {
    case 1: return KaisyaDef.KyuyoSikyu01;
    case 2: return KaisyaDef.KyuyoSikyu02;
    case 3: return KaisyaDef.KyuyoSikyu03;
    case 4: return KaisyaDef.KyuyoSikyu04;
    case 5: return KaisyaDef.KyuyoSikyu05;
    case 6: return KaisyaDef.KyuyoSikyu06;
    case 7: return KaisyaDef.KyuyoSikyu07;
    case 8: return KaisyaDef.KyuyoSikyu08;
    case 9: return KaisyaDef.KyuyoSikyu09;
    case 10: return KaisyaDef.KyuyoSikyu10;
    case 11: return KaisyaDef.KyuyoSikyu11;
    case 12: return KaisyaDef.KyuyoSikyu12;
    default: return 0;
    }
}

// Same pattern for the bonus rounds, of which there are four: round 2 gives SyoyoSikyu02, round 5
// gives 0.
TDateTime syoyoPayDate(int round)
{
    switch (round) {
    case 1: return KaisyaDef.SyoyoSikyu01;
    case 2: return KaisyaDef.SyoyoSikyu02;
    case 3: return KaisyaDef.SyoyoSikyu03;
    case 4: return KaisyaDef.SyoyoSikyu04;
    default: return 0;
    }
}

// The label belongs to its parent widget, which deletes it, so callers may ignore the returned
// pointer. The height is fixed at 20; the width must be passed where 100 would run into the
// neighbouring field.
QLabel* label(const QString& text, QWidget* parent, int x, int y, int w = 100)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 20);
    return l;
}

}  // namespace

// Both limits are included: 120 and 256 pass, 119 and 257 do not.
bool funcFBRecordLengthValid(int length)
{
    return length >= kFBRecordLengthMin && length <= kFBRecordLengthMax;
}

TmdlFBData::TmdlFBData(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlFBData"));
    setWindowTitle(kCaption);
    resize(470, 400);

    gboxTesuuRyo = new QGroupBox(QStringLiteral("振込手数料"), this);
    gboxTesuuRyo->setGeometry(8, 4, 454, 84);
    krgrpKigen = new TKeyRadioGroup(gboxTesuuRyo);
    krgrpKigen->setTitle(QStringLiteral("持込期限"));
    krgrpKigen->setGeometry(8, 18, 120, 60);
    krgrpKigen->SetItems({QStringLiteral("期限内"), QStringLiteral("期限外")});
    krgrpKigen->SetItemIndex(0);
    label(QStringLiteral("同行宛期限外"), gboxTesuuRyo, 140, 22);
    kedtdTesuuRyo1 = new TKeyEditDt(gboxTesuuRyo);
    kedtdTesuuRyo1->setGeometry(240, 20, 60, 22);
    label(QStringLiteral("他行宛期限内"), gboxTesuuRyo, 140, 48);
    kedtdTesuuRyo2 = new TKeyEditDt(gboxTesuuRyo);
    kedtdTesuuRyo2->setGeometry(240, 46, 60, 22);
    // Both fees share one format: at most three digits, right-aligned, starting at 0. The digit
    // limit and the 0 to 999 range of the field rules below belong together and should be changed
    // together.
    for (TKeyEditDt* e : {kedtdTesuuRyo1, kedtdTesuuRyo2}) {
        e->SetMaxDigit(3);
        e->SetOptions(TOptions{dtCammaMode});
        e->SetAlignment(taRightJustify);
        e->SetText(QStringLiteral("0"));
    }
    procFieldRule(kedtdTesuuRyo1, FieldRule::amount(QStringLiteral("同行宛期限外"), 0, 999));
    procFieldRule(kedtdTesuuRyo2, FieldRule::amount(QStringLiteral("他行宛期限内"), 0, 999));
    label(QStringLiteral("※"), gboxTesuuRyo, 310, 22, 14);
    label(QStringLiteral("他行宛期限外は銀行手数料設定の"), gboxTesuuRyo, 324, 22, 130);
    label(QStringLiteral("金額が使用されます。"), gboxTesuuRyo, 324, 42, 130);
    // Hidden by default; a caller that needs the fees shows the group after construction.
    gboxTesuuRyo->hide();

    gboxSyuturyoku = new QGroupBox(QStringLiteral("出力設定"), this);
    gboxSyuturyoku->setGeometry(8, 92, 454, 110);
    label(QStringLiteral("ファイル名"), gboxSyuturyoku, 8, 22, 70);
    kedtFileName = new TKeyEdit(gboxSyuturyoku);
    kedtFileName->setObjectName(QStringLiteral("kedtFileName"));
    kedtFileName->setGeometry(80, 20, 290, 22);
    kedtFileName->setMaxLength(paths::kPathMax);
    kedtFileName->setAttribute(Qt::WA_InputMethodEnabled, false);
    btnSansyo = new QPushButton(QStringLiteral("参照"), gboxSyuturyoku);
    btnSansyo->setGeometry(378, 19, 66, 24);
    // Lies on exactly the same rectangle as the browse button, so just one of the two may be
    // visible. FormCreate sets this up again by showing the button and hiding the box.
    dcboxDriveComboBox1 = new QComboBox(gboxSyuturyoku);
    dcboxDriveComboBox1->setGeometry(378, 19, 66, 24);
    dcboxDriveComboBox1->hide();
    label(QStringLiteral("レコード長"), gboxSyuturyoku, 8, 48, 70);
    kedtRecordLength = new TKeyEdit(gboxSyuturyoku);
    kedtRecordLength->setObjectName(QStringLiteral("kedtRecordLength"));
    kedtRecordLength->setGeometry(80, 46, 40, 22);
    // Three characters are enough for the upper limit of 256. The field rule below admits 0 to
    // 999; the narrower range of 120 to 256 is checked when the field is left.
    kedtRecordLength->setMaxLength(3);
    kedtRecordLength->SetAlignment(taCenter);
    procFieldRule(kedtFileName, FieldRule::text(QStringLiteral("ファイル名"), 0));
    procFieldRule(kedtRecordLength, FieldRule::count(QStringLiteral("レコード長"), 0, 999));
    kcboxRecordEnd = new TKeyCheckBox(gboxSyuturyoku);
    kcboxRecordEnd->setText(QStringLiteral("レコードの最後に改行コード[0D･0A]を付ける"));
    kcboxRecordEnd->setGeometry(130, 46, 316, 22);
    kcboxRecordEnd->setChecked(true);
    kcboxDataEnd = new TKeyCheckBox(gboxSyuturyoku);
    kcboxDataEnd->setText(QStringLiteral("データの最後に末尾コード[1A]を付ける"));
    kcboxDataEnd->setGeometry(130, 74, 316, 22);
    kcboxDataEnd->setChecked(true);

    // The month panel and the bonus round panel occupy the same rectangle and both start hidden. A
    // caller shows the one that fits its payment, since showing both would lay one over the other.
    gboxKpnlKyuyo = new QGroupBox(QStringLiteral("月選択"), this);
    gboxKpnlKyuyo->setGeometry(8, 206, 454, 56);
    kpnlKyuyo = new TKikanPanel(gboxKpnlKyuyo);
    kpnlKyuyo->setGeometry(8, 20, 436, 26);
    kpnlKyuyo->SetKikan(12);
    kpnlKyuyo->SetKikanMove(false);
    // Start and end are both 1, so the panel begins with a single month. The click handler reads
    // the start number alone.
    kpnlKyuyo->SetStno(1);
    kpnlKyuyo->SetEdno(1);
    gboxKpnlKyuyo->hide();
    gboxKpnlSyoyo = new QGroupBox(QStringLiteral("回数"), this);
    gboxKpnlSyoyo->setGeometry(8, 206, 454, 56);
    kpnlSyoyo = new TKikanPanel(gboxKpnlSyoyo);
    kpnlSyoyo->setGeometry(8, 20, 160, 26);
    kpnlSyoyo->SetKikan(4);
    kpnlSyoyo->SetKikanMove(false);
    kpnlSyoyo->SetStno(1);
    kpnlSyoyo->SetEdno(1);
    gboxKpnlSyoyo->hide();

    gboxFurikomi = new QGroupBox(QStringLiteral("振込設定"), this);
    gboxFurikomi->setGeometry(8, 266, 454, 88);
    label(QStringLiteral("振込指定日"), gboxFurikomi, 8, 22, 80);
    kedtMonth = new TKeyEdit(gboxFurikomi);
    kedtMonth->setGeometry(90, 20, 30, 22);
    kedtMonth->SetAlignment(taCenter);
    label(QStringLiteral("月"), gboxFurikomi, 124, 22, 16);
    kedtDay = new TKeyEdit(gboxFurikomi);
    kedtDay->setGeometry(142, 20, 30, 22);
    kedtDay->SetAlignment(taCenter);
    // The day rule knows nothing of the month: 31 is accepted beside month 2 as far as these two
    // rules go.
    procFieldRule(kedtMonth, FieldRule::count(QStringLiteral("振込指定日の月"), 1, 12));
    procFieldRule(kedtDay, FieldRule::count(QStringLiteral("振込指定日の日"), 1, 31));
    label(QStringLiteral("日"), gboxFurikomi, 176, 22, 16);
    label(QStringLiteral("振込元金融機関"), gboxFurikomi, 8, 52, 90);
    kcmbKaisyaKouza = new TKeyComboBox(gboxFurikomi);
    kcmbKaisyaKouza->setObjectName(QStringLiteral("kcmbKaisyaKouza"));
    kcmbKaisyaKouza->setGeometry(100, 50, 344, 22);

    // Without its own modal result the OK button does not close the dialog by itself. btnOkClick
    // closes it with done(mrOk) once its checks pass.
    SetModalResult(btnOk, mrNone);
    connect(btnSansyo, &QPushButton::clicked, this, &TmdlFBData::btnSansyoClick);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, which is why
    // FormCreate sets the two keys itself for the first entry.
    connect(kcmbKaisyaKouza, &QComboBox::activated, this, &TmdlFBData::kcmbKaisyaKouzaChange);
    kpnlKyuyo->OnClick = [this](QObject*) { kpnlKyuyoClick(); };
    kpnlSyoyo->OnClick = [this](QObject*) { kpnlSyoyoClick(); };
    kedtRecordLength->OnExit = [this](QObject*) { kedtRecordLengthExit(); };
}

TmdlFBData::~TmdlFBData()
{
    // Covers a dialog that is deleted without FormDestroy having been called; a second run does
    // nothing.
    FormDestroy();
}

void TmdlFBData::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    // Cleared before the query runs, so that a company without accounts, or an error while opening
    // the query, leaves 0 in both.
    FBKikanNo = 0;
    FBFuriKey = 0;
    kcmbKaisyaKouza->clear();
    // The key lists must be emptied together with the combo box; leftover entries would shift the
    // keys against the list positions.
    branchKeys_.clear();
    accountKeys_.clear();
    try {
        qryFuriGinkou.setDatabase(db::Database(QStringLiteral("Kelton")));
        qryFuriGinkou.setSQL(QStringLiteral(
            "SELECT F.Searchkey AS SearchKey1, F.KikanNo, F.YokinKind, F.KouzaCode,"
            " S.SitenRyaku, S.SitenCode, K.KinyuuRyaku, K.KinyuuCode"
            " FROM \"tFuriGinkou.db\" F"
            " INNER JOIN \"mKinyuuSiten.db\" S ON F.KikanNo = S.SearchKey"
            " INNER JOIN \"mKinyuuKikan.db\" K ON S.KinyuuKey = K.SearchKey"
            " ORDER BY K.KinyuuCode, S.SitenCode"));
        for (qryFuriGinkou.open(); !qryFuriGinkou.eof(); qryFuriGinkou.next()) {
            // Kind 0 is shown as an ordinary deposit, and any other value as a current account.
            const QString kind = qryFuriGinkou.field(QStringLiteral("YokinKind")).asInteger() == 0
                                     ? QStringLiteral("普通預金")
                                     : QStringLiteral("当座預金");
            // The negative widths left-align the text and fill it up with spaces, so that the
            // columns line up: a seven-digit account number gets one space to reach 8. Longer text
            // is not cut.
            kcmbKaisyaKouza->addItem(
                QStringLiteral("%1：%2|%3|%4")
                    .arg(qryFuriGinkou.field(QStringLiteral("KinyuuRyaku")).asString(), -10)
                    .arg(qryFuriGinkou.field(QStringLiteral("SitenRyaku")).asString(), -10)
                    .arg(kind)
                    .arg(qryFuriGinkou.field(QStringLiteral("KouzaCode")).asString(), -8));
            // One entry goes into each key list for each combo box item, in the same pass. A row
            // skipped in one of them would make later choices return another account's keys.
            branchKeys_ << qryFuriGinkou.field(QStringLiteral("KikanNo")).asInteger();
            accountKeys_ << qryFuriGinkou.field(QStringLiteral("SearchKey1")).asInteger();
        }
        if (!accountKeys_.isEmpty()) {
            kcmbKaisyaKouza->setCurrentIndex(0);
            // The loop has left the query behind its last row. Going back to the first keeps it on
            // the account that the list shows as chosen.
            qryFuriGinkou.first();
            FBKikanNo = branchKeys_.first();
            FBFuriKey = accountKeys_.first();
        } else {
            kcmbKaisyaKouza->setCurrentIndex(-1);
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
    btnSansyo->show();
    dcboxDriveComboBox1->hide();
}

void TmdlFBData::FormShow()
{
    TmdlDefaultForm::FormShow();
    // Taken when the dialog is shown, after the caller has filled the field, as the value to fall
    // back on. Filling the field after showing would leave an outdated fallback.
    shownRecordLength_ = funcStrToInt(kedtRecordLength->text());
}

void TmdlFBData::FormDestroy()
{
    // May run twice, once by an explicit call and once from the destructor; the flag lets the
    // second call pass.
    if (destroyed_)
        return;
    destroyed_ = true;
    try {
        qryFuriGinkou.close();
    } catch (const db::DbError& e) {
        // The error is reported here and goes no further, because an exception leaving the
        // destructor would end the program.
        procDBEngineError(e, kCaption, QStringLiteral("FormDestroy"));
    }
}

// Replaces the transfer date by the pay date of the chosen month. The year is dropped, since the
// dialog has fields for month and day alone: a pay date of 25 April fills in 4 and 25. A date
// typed before is overwritten.
void TmdlFBData::kpnlKyuyoClick()
{
    int y = 0, m = 0, d = 0;
    decodeDate(kyuyoPayDate(kpnlKyuyo->Stno()), y, m, d);
    kedtMonth->setText(QString::number(m));
    kedtDay->setText(QString::number(d));
}

void TmdlFBData::kpnlSyoyoClick()
{
    int y = 0, m = 0, d = 0;
    decodeDate(syoyoPayDate(kpnlSyoyo->Stno()), y, m, d);
    kedtMonth->setText(QString::number(m));
    kedtDay->setText(QString::number(d));
}

void TmdlFBData::kcmbKaisyaKouzaChange()
{
    const int i = kcmbKaisyaKouza->currentIndex();
    // An index without a matching key leaves the previous choice in place.
    if (i < 0 || i >= accountKeys_.size())
        return;
    FBKikanNo = branchKeys_.at(i);
    FBFuriKey = accountKeys_.at(i);
    try {
        // Moves the open query to the chosen account, so that its fields agree with the two keys.
        // The keys are already set by then and remain valid if the move fails.
        qryFuriGinkou.locate(QStringLiteral("SearchKey1"), {FBFuriKey});
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("kcmbKaisyaKouzaChange"));
    }
}

void TmdlFBData::btnSansyoClick()
{
    const QString chosen = funcTextFileBrowse(this);
    // An empty result means that no file was chosen, and the name already entered is kept.
    if (!chosen.isEmpty())
        kedtFileName->setText(chosen);
}

// Puts a wrong length back to the value the dialog was shown with, not to the last valid entry:
// shown with 120, changed to 200 and then to 300, the field returns to 120.
void TmdlFBData::kedtRecordLengthExit()
{
    if (funcFBRecordLengthValid(funcStrToInt(kedtRecordLength->text())))
        return;
    funcMsgDlg(QStringLiteral("入力値が不正です。（120 ～ 256）"), MsgKind::Error);
    kedtRecordLength->setText(QString::number(shownRecordLength_));
    // Taking the focus back while it is being handed on goes wrong; do it
    // once the move is over.
    QTimer::singleShot(0, kedtRecordLength, [e = kedtRecordLength] { e->setFocus(); });
}

// Checks the account first and then the file name, and closes the dialog only if what the mode
// needs is there. Otherwise it stays open and the focus goes to the item that is missing; if both
// are missing, the focus is left as it is.
void TmdlFBData::btnOkClick()
{
    const bool account = kcmbKaisyaKouza->currentIndex() >= 0 && kcmbKaisyaKouza->count() > 0;
    if (!account)
        funcMsgDlg(QStringLiteral("振込元金融機関が選択されていません。,"
                                  "リスト項目がない場合は、会社情報設定にて登録して下さい。"),
                   MsgKind::Information);
    // A request is printed and writes no file, so the file name is not checked and may be empty.
    if (FBRequestMode) {
        if (account)
            done(mrOk);
        else
            kcmbKaisyaKouza->setFocus();
        return;
    }
    // The check works on a copy of the name, and its result goes back into the field only if it
    // passes. A rejected entry thus stays as typed for the user to correct.
    QString name = kedtFileName->text();
    const bool file = funcTextFileNameCheck(name);
    if (file)
        kedtFileName->setText(name);
    if (account && file)
        done(mrOk);
    else if (!account && file)
        kcmbKaisyaKouza->setFocus();
    else if (account && !file)
        kedtFileName->setFocus();
}

// The constructor connects no click handler to the OK button; its click arrives here. Other
// buttons need nothing from this override.
void TmdlFBData::buttonClicked(QPushButton* button)
{
    if (button == btnOk)
        btnOkClick();
}

}  // namespace wd
