/*
 * Collects two day counts and hands them back in Syukkin and Syuugyo; the proration itself is left
 * to the caller. setValues fills the fields, and OK goes through buttonClicked to btnOkClick,
 * which parses both texts and holds the dialog open when one fails.
 */
#include "processing/ui/mDayRate.h"

#include "foundation/core/uGfunc.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wd::processing {

namespace {

// A number of days as typed; false when it is not one.
bool daysOf(const QString& text, double& out)
{
    // Blank text fails the conversion, so an empty field is refused like any other non-number.
    bool ok = false;
    out = funcTrim(text).toDouble(&ok);
    return ok;
}

}  // namespace

TmdlDayRate::TmdlDayRate(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlDayRate"));
    setWindowTitle(QStringLiteral("日割り計算"));
    resize(360, 150);
    auto* label = new QLabel(QStringLiteral("日割り計算対象額    ×"), this);
    label->setGeometry(16, 40, 150, 20);
    auto* top = new QLabel(QStringLiteral("出勤日数"), this);
    top->setGeometry(180, 14, 60, 20);
    kedtSyukkin = new QLineEdit(this);
    kedtSyukkin->setObjectName(QStringLiteral("kedtSyukkin"));
    kedtSyukkin->setGeometry(244, 12, 60, 22);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(176, 46, 170, 4);
    auto* bottom = new QLabel(QStringLiteral("就業日数"), this);
    bottom->setGeometry(180, 60, 60, 20);
    kedtSyuugyo = new QLineEdit(this);
    kedtSyuugyo->setObjectName(QStringLiteral("kedtSyuugyo"));
    kedtSyuugyo->setGeometry(244, 58, 60, 22);
    for (QLineEdit* e : {kedtSyukkin, kedtSyuugyo}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaxLength(5);
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
        // Enter in the upper field moves to the lower one; there it clicks OK, so the keyboard
        // takes the same checked path as the mouse.
        connect(e, &QLineEdit::returnPressed, this, [this, e] {
            if (e == kedtSyukkin)
                kedtSyuugyo->setFocus();
            else
                btnOk->click();
        });
    }
    for (const auto& [edit, y] : {std::pair{kedtSyukkin, 14}, std::pair{kedtSyuugyo, 60}}) {
        auto* day = new QLabel(QStringLiteral("日"), this);
        day->setGeometry(310, y, 20, 20);
        (void)edit;
    }
}

void TmdlDayRate::setValues(double syukkin, double syuugyo)
{
    // Two decimals are shown: 21.5 becomes 21.50, which just fills the five characters the field
    // allows.
    kedtSyukkin->setText(QString::asprintf("%.2f", syukkin));
    kedtSyuugyo->setText(QString::asprintf("%.2f", syuugyo));
}

bool TmdlDayRate::btnOkClick()
{
    double a = 0, w = 0;
    if (!daysOf(kedtSyukkin->text(), a)) {
        kedtSyukkin->setFocus();
        return false;
    }
    if (!daysOf(kedtSyuugyo->text(), w)) {
        kedtSyuugyo->setFocus();
        return false;
    }
    // Stored only after both fields have parsed, so a refused OK leaves the former pair whole.
    Syukkin = a;
    Syuugyo = w;
    return true;
}

void TmdlDayRate::buttonClicked(QPushButton* button)
{
    // The other buttons skip the check and can close the dialog whatever the fields hold.
    if (button == btnOk && !btnOkClick())
        KeepOpen();
}

}  // namespace wd::processing
