/*
 * Builds the year choice and the twelve month buttons and colours the months by whether they are
 * closed. Clicks leave the bar only as signals, so the owning window decides what to load and
 * calls paint for the year it shows. paint also stores the result in Buttons, which closed()
 * reads, so closed() answers for the year painted last.
 */
#include "attendance/ui/SGMonthBar.h"

#include "attendance/dmSG.h"
#include "foundation/core/uGlobal.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace wd::attendance {

TSGMonthBar::TSGMonthBar(QWidget* parent, int x, int y) : QObject(parent)
{
    pnlSyoriYY = new QLabel(parent);
    pnlSyoriYY->setObjectName(QStringLiteral("pnlSyoriYY"));
    pnlSyoriYY->setGeometry(x, y + 2, 100, 22);
    rgrpYear = new QButtonGroup(this);
    const char* years[] = {"前年", "当年"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(years[i]), parent);
        r->setGeometry(x + 102 + i * 56, y + 2, 54, 22);
        r->setFocusPolicy(Qt::NoFocus);
        rgrpYear->addButton(r, i);
    }
    rgrpYear->button(1)->setChecked(true);
    // idClicked comes from a click only, so checking a year in code does not switch the window.
    connect(rgrpYear, &QButtonGroup::idClicked, this, &TSGMonthBar::yearClicked);
    auto* months = new QButtonGroup(this);
    months->setExclusive(true);
    for (int m = 0; m < 12; ++m) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QStringLiteral("sbtnMon%1").arg(m + 1));
        b->setText(QString::number(m + 1));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(x + 222 + m * 30, y, 28, 24);
        months->addButton(b, m + 1);
        sbtnMon[size_t(m)] = b;
        connect(b, &QToolButton::clicked, this, [this, m] { emit monthClicked(m + 1); });
    }
}

void TSGMonthBar::paint(int shownYear)
{
    Buttons = funcMonthButtonsPaint(sbtnMon, shownYear);
}

// setChecked does not raise clicked, so no monthClicked follows and the caller shows the month
// itself; a month outside 1 to 12 is ignored.
void TSGMonthBar::press(int month)
{
    if (month >= 1 && month <= 12)
        sbtnMon[size_t(month - 1)]->setChecked(true);
}

int TSGMonthBar::yearIndex() const
{
    return rgrpYear->checkedId() == 0 ? 0 : 1;
}

// The position in this list is the number writeListChoices stores, so moving an entry changes the
// meaning of stored choices.
QStringList funcSGSortItems()
{
    return {QStringLiteral("コード順"),     QStringLiteral("登録順"),     QStringLiteral("ﾌﾘｶﾞﾅ順"),   QStringLiteral("生年月日順"),
            QStringLiteral("入社年月日順"), QStringLiteral("部門順"),     QStringLiteral("支給形態順"), QStringLiteral("給与明細書順")};
}

TMonthButtons funcMonthButtonsPaint(const std::array<QToolButton*, 12>& buttons, int shownYear)
{
    const int salaryMonth = KaisyaDef.KyuyoSyoriMM;
    const TMonthButtons shown = funcMonthButtons(shownYear, KaisyaDef.SyoriNen, salaryMonth, funcSalaryMonthFinalised(salaryMonth),
                                                 KaisyaDef.KyuyoKaisiMM);
    for (int m = 1; m <= 12; ++m) {
        QPalette p = buttons[size_t(m - 1)]->palette();
        p.setColor(QPalette::ButtonText, shown.closed(m) ? Qt::red : Qt::black);
        buttons[size_t(m - 1)]->setPalette(p);
    }
    return shown;
}

// Looks at the first record alone and moves the table's cursor there; an empty table, a missing
// data module or a month out of range counts as not finalised.
bool funcSalaryMonthFinalised(int month)
{
    if (month < 1 || month > 12 || !dmSG)
        return false;
    db::Table& k = dmSG->tblKakutei;
    k.first();
    return !k.eof() && k.field(QStringLiteral("KyuyoKakutei%1").arg(month)).asBoolean();
}

}  // namespace wd::attendance
