/*
 * Collects the closing day and first pay date of the next attendance year and passes them to
 * funcSGNendoUpRun. FormCreate fills the lists from SGPeriod and funcNendoUpDefaults, input()
 * reads them back as a TNendoUpInput, and btnOkClick runs the update with it. Days are kept as
 * list positions, with 99 standing for the month's last day, and dayIndex and dayOfIndex convert
 * between the two. Initialised blocks OK until the lists are complete, and Result carries the
 * outcome to procSGNendoUpShow.
 */
#include "attendance/ui/mSGNendoUp.h"

#include "attendance/dmSG.h"
#include "attendance/uSGRec.h"
#include "foundation/core/uGfunc.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/gProgressBar.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace wd::attendance {

namespace {

const QString kCaption = QStringLiteral("就業データの翌年度更新");

// Gives 29 entries: days 1 to 28 at positions 0 to 27 and "末" at 28. dayIndex and dayOfIndex rely
// on exactly this layout.
QStringList dayList()
{
    QStringList days;
    for (int d = 1; d <= 28; ++d)
        days << QString::number(d);
    days << QStringLiteral("末");
    return days;
}

// A day as its list position: 1-28, the last entry for 99.
int dayIndex(int dd)
{
    // Day 15 gives 14. Besides 99, a 0 or a day from 29 to 31 also lands on the last entry, and
    // dayOfIndex then returns it as 99.
    return dd >= 1 && dd <= 28 ? dd - 1 : 28;
}

// Position 14 gives 15 and position 28 gives 99; so does -1, a box without a selection.
int dayOfIndex(int index)
{
    return index >= 0 && index < 28 ? index + 1 : 99;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 200)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 20);
    return l;
}

QComboBox* combo(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(x, y, w, 22);
    // The boxes show the proposed values but stay locked until "変更あり" is pressed. OK reads them in
    // either state.
    c->setEnabled(false);
    return c;
}

}  // namespace

TmdlSGNendoUp::TmdlSGNendoUp(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlSGNendoUp"));
    setWindowTitle(kCaption);
    resize(460, 300);
    label(this, QStringLiteral("※　給与処理の年度更新は行う必要があります。"), 16, 10, 420);
    label(this, QStringLiteral("翌年度から給与締日の変更がある場合は『変更あり』ボタンを"), 40, 34, 400);
    label(this, QStringLiteral("押して情報を変更してから『ＯＫ』ボタンを押してください。"), 40, 54, 400);
    label(this, QStringLiteral("給与締日の変更がない場合は『ＯＫ』ボタンを押してください。"), 40, 78, 400);
    label(this, QStringLiteral("翌年度の処理年度"), 30, 114, 130);
    lblSyorinen = label(this, QString(), 170, 114, 120);
    lblSyorinen->setObjectName(QStringLiteral("lblSyorinen"));
    label(this, QStringLiteral("翌年度の締日"), 30, 144, 130);
    kcboxSimebi = combo(this, "kcboxSimebi", 170, 142, 60);
    label(this, QStringLiteral("日"), 234, 144, 20);
    label(this, QStringLiteral("翌年度最初の支給日"), 30, 174, 130);
    kcboxFirstSiKyuYY = combo(this, "kcboxFirstSiKyuYY", 170, 172, 70);
    label(this, QStringLiteral("年"), 244, 174, 20);
    kcboxFirstSiKyuMM = combo(this, "kcboxFirstSiKyuMM", 264, 172, 50);
    label(this, QStringLiteral("月"), 318, 174, 20);
    kcboxFirstSiKyuDD = combo(this, "kcboxFirstSiKyuDD", 338, 172, 50);
    label(this, QStringLiteral("日"), 392, 174, 20);
    kcboxGetudo = combo(this, "kcboxGetudo", 170, 202, 140);
    kcboxGetudo->addItems({QStringLiteral("支給月の前月"), QStringLiteral("支給月と同月"), QStringLiteral("支給月の翌月")});
    kcboxGetudo->hide();
    BitBtn1 = new QPushButton(QStringLiteral("変更あり"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(330, 110, 100, 26);
    // kcboxGetudo is left out: it is hidden, and btnOkClick sets it from the dates.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        for (QComboBox* c : {kcboxSimebi, kcboxFirstSiKyuYY, kcboxFirstSiKyuMM, kcboxFirstSiKyuDD})
            c->setEnabled(true);
    });
    SetModalResult(btnOk, mrOk);
}

TmdlSGNendoUp::~TmdlSGNendoUp() = default;

void TmdlSGNendoUp::FormCreate()
{
    try {
        tables_ = std::make_unique<TSGTablesOpen>();
        const TSGPeriod& p = SGPeriod;
        lblSyorinen->setText(funcNendoUpYearLabel(p.SGYear + 1, kCaption));
        const TNendoUpInput in = funcNendoUpDefaults();
        kcboxSimebi->addItems(dayList());
        kcboxSimebi->setCurrentIndex(dayIndex(in.simebiDD));
        for (const TNendoUpYear& y : funcNendoUpYears(p.SGFirstSikyuu, p.SGSimebiKbn, kCaption))
            kcboxFirstSiKyuYY->addItem(y.text, y.year);
        // The year is looked up by item data, not by its displayed text. findData returns -1 when
        // the default year is not offered, and the first year is then shown.
        const int yi = kcboxFirstSiKyuYY->findData(in.sikyuYear);
        kcboxFirstSiKyuYY->setCurrentIndex(yi >= 0 ? yi : 0);
        for (int m = 1; m <= 12; ++m)
            kcboxFirstSiKyuMM->addItem(QString::number(m));
        // Month 4 sits at position 3; input() adds the 1 again.
        kcboxFirstSiKyuMM->setCurrentIndex(in.sikyuMonth - 1);
        kcboxFirstSiKyuDD->addItems(dayList());
        kcboxFirstSiKyuDD->setCurrentIndex(dayIndex(in.sikyuDD));
        // The clamp keeps a stored value outside 0 to 2 from leaving the box without a selection.
        kcboxGetudo->setCurrentIndex(std::clamp(p.SGSimebiKbn, 0, 2));
        // Set last, so a DbError in any step above leaves it false and btnOkClick does nothing.
        Initialised = true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
        tables_.reset();
        funcMsgDlg(QStringLiteral("フォームの初期化に失敗しました。強制終了します。"), MsgKind::Error);
        // FormCreate runs before exec, when a direct reject would have no effect. The zero timer
        // delivers it once the dialog's event loop is running.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

TNendoUpInput TmdlSGNendoUp::input() const
{
    TNendoUpInput in;
    in.simebiDD = dayOfIndex(kcboxSimebi->currentIndex());
    in.sikyuYear = kcboxFirstSiKyuYY->currentData().toInt();
    in.sikyuMonth = kcboxFirstSiKyuMM->currentIndex() + 1;
    in.sikyuDD = dayOfIndex(kcboxFirstSiKyuDD->currentIndex());
    return in;
}

void TmdlSGNendoUp::btnOkClick()
{
    if (!Initialised)
        return;
    const TNendoUpInput in = input();
    {
        WaitCursor wait;
        procProgressSetCount(1, 6);
        Result = funcSGNendoUpRun(dmSG->database(), in, kCaption, [](const QString& step) { procProgressStep(step); });
        procProgressSetCount(0, 0);
    }
    kcboxGetudo->setCurrentIndex(funcNendoUpDates(in).relation);
    // A refusal or a cancelled question leaves the dialog open.
    if (Result == TNendoUpResult::Refused || Result == TNendoUpResult::Cancelled)
        KeepOpen();
}

void TmdlSGNendoUp::buttonClicked(QPushButton* button)
{
    if (button == btnOk)
        btnOkClick();
}

// Result starts as Cancelled, so leaving without OK or after a failed FormCreate returns false.
bool procSGNendoUpShow(QWidget* parent)
{
    TmdlSGNendoUp dialog(parent);
    dialog.FormCreate();
    dialog.exec();
    return dialog.Result == TNendoUpResult::Done;
}

}  // namespace wd::attendance
