/*
 * Lets the user pick a work kind and a work pattern for one day and shows the times of the chosen
 * pattern. The caller first fills the form with procInitForm, runs it, and then reads the choices
 * through funcKinmuKbnGet and funcKinmuKeyGet; nothing is written to the database here. The combo
 * box and list_ are filled in the same order, and the combo index is used directly as the index
 * into list_.
 */
#include "attendance/ui/mKinmuChg.h"

#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGlobal.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace wd::attendance {

namespace {

QString timeText(Currency t)
{
    // The number is passed on as text with exactly two decimals, so 8.3 goes to funcTimeDisp as
    // "8.30".
    return funcTimeDisp(QString::number(t.toDouble(), 'f', 2));
}

}  // namespace

TmdlKinmuChg::TmdlKinmuChg(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlKinmuChg"));
    setWindowTitle(QStringLiteral("勤務区分・勤務体系の変更"));
    resize(420, 300);
    lblMes1 = new QLabel(this);
    lblMes1->setGeometry(12, 8, 396, 20);
    auto* times = new QGroupBox(QStringLiteral("勤務体系情報"), this);
    times->setGeometry(12, 32, 396, 52);
    const char* captions[] = {"日替時間", "開始時間", "終了時間"};
    // Addresses of the member pointers, so that the loop can create each value label and store it
    // in its member.
    QLabel** values[] = {&lblHigawari, &lblStart, &lblEnd};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(captions[i]), times);
        l->setGeometry(8 + i * 128, 22, 60, 20);
        *values[i] = new QLabel(times);
        (*values[i])->setGeometry(70 + i * 128, 22, 50, 20);
        (*values[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    auto* kinds = new QGroupBox(QStringLiteral("勤務区分"), this);
    kinds->setGeometry(12, 90, 396, 52);
    krgrpKinmuKbn = new QButtonGroup(this);
    const char* kindCaptions[] = {"勤務日", "所定休日", "法定休日"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(kindCaptions[i]), kinds);
        b->setGeometry(8 + i * 128, 22, 110, 20);
        // The button's id is the work kind itself, 0 to 2 in caption order. procInitForm and
        // funcKinmuKbnGet rely on this, so reordering the captions would change the meaning of the
        // kinds.
        krgrpKinmuKbn->addButton(b, i);
    }
    auto* pattern = new QGroupBox(QStringLiteral("勤務体系"), this);
    pattern->setGeometry(12, 148, 396, 80);
    lblMes2 = new QLabel(pattern);
    lblMes2->setGeometry(8, 20, 380, 20);
    kcboxKinmu = new QComboBox(pattern);
    kcboxKinmu->setObjectName(QStringLiteral("kcboxKinmu"));
    kcboxKinmu->setGeometry(8, 46, 200, 22);
    auto* tail = new QLabel(QStringLiteral("に変更します。"), pattern);
    tail->setGeometry(214, 48, 120, 20);
    connect(kcboxKinmu, &QComboBox::currentIndexChanged, this, [this](int) { kcboxKinmuChange(); });
    SetModalResult(btnOk, mrOk);
    // OK is the usual answer: an Enter no control takes for itself gives it.
    btnOk->setDefault(true);
}

void TmdlKinmuChg::procInitForm(const QString& dayText, const QString& holidayName, int kinmuKbn, int mDesign, int kinmuKey)
{
    lblMes2->clear();
    lblHigawari->clear();
    lblStart->clear();
    lblEnd->clear();
    lblMes1->setText(funcKinmuChgDayText(dayText, holidayName, kinmuKbn));
    // A kind outside 0 to 2 has no button and leaves the selection as it was; on a new form
    // funcKinmuKbnGet then gives -1.
    if (QAbstractButton* b = krgrpKinmuKbn->button(kinmuKbn))
        b->setChecked(true);
    list_ = funcKinmuChgList(dmSG ? dmSG->database() : db::Database(QString::fromLatin1(kAliasKelton)), mDesign);
    // Adding the first item to an empty combo box makes it current. With signals on, that would
    // show the times of a pattern nobody chose.
    kcboxKinmu->blockSignals(true);
    kcboxKinmu->clear();
    for (const TKinmuChoice& k : list_)
        kcboxKinmu->addItem(k.name, k.key);
    // Back to no selection, so that choosing the current pattern below counts as a change even at
    // index 0 and kcboxKinmuChange fills in the times.
    kcboxKinmu->setCurrentIndex(-1);
    kcboxKinmu->blockSignals(false);
    // If kinmuKey is not in the list, nothing is selected, the sentence and the times stay blank,
    // and funcKinmuKeyGet returns 0.
    for (int i = 0; i < int(list_.size()); ++i) {
        if (list_[size_t(i)].key == kinmuKey) {
            lblMes2->setText(QStringLiteral("現在の 『 勤務体系 : ") + list_[size_t(i)].name + QStringLiteral(" 』 を"));
            kcboxKinmu->setCurrentIndex(i);
            break;
        }
    }
}

int TmdlKinmuChg::funcKinmuKbnGet() const
{
    return krgrpKinmuKbn->checkedId();
}

int TmdlKinmuChg::funcKinmuKeyGet() const
{
    const int i = kcboxKinmu->currentIndex();
    return i >= 0 && i < int(list_.size()) ? list_[size_t(i)].key : 0;
}

void TmdlKinmuChg::kcboxKinmuChange()
{
    const int i = kcboxKinmu->currentIndex();
    // Without a selection the index is -1, which must not reach list_; the labels then keep their
    // text.
    if (i < 0 || i >= int(list_.size()))
        return;
    lblHigawari->setText(timeText(list_[size_t(i)].higawari));
    lblStart->setText(timeText(list_[size_t(i)].tyokkou));
    lblEnd->setText(timeText(list_[size_t(i)].tyokki));
}

}  // namespace wd::attendance
