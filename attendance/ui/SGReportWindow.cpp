#include "attendance/ui/SGReportWindow.h"

#include "attendance/TimeCardMonth.h"
#include "attendance/dmSG.h"
#include "attendance/ui/SGGrid.h"
#include "attendance/ui/SGMonthBar.h"
#include "attendance/ui/mBuSelect.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace wd::attendance {

TfmSGReportWindow::TfmSGReportWindow(QWidget* parent) : TfmSGWindow(parent)
{
    resize(1000, 640);
    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setGeometry(0, 0, 1000, 64);
    Bar = new TSGMonthBar(pnlTop, 8, 4);
    pnlLTop2 = new QWidget(pnlTop);
    pnlLTop2->setObjectName(QStringLiteral("pnlLTop2"));
    pnlLTop2->setGeometry(8, 34, 990, 28);
    lblListCnt = new QLabel(pnlLTop2);
    lblListCnt->setObjectName(QStringLiteral("lblListCnt"));
    lblListCnt->setGeometry(0, 4, 60, 20);
    kcboxSort = new QComboBox(pnlLTop2);
    kcboxSort->setObjectName(QStringLiteral("kcboxSort"));
    kcboxSort->setGeometry(64, 2, 150, 24);
    kcboxSort->addItems(funcSGSortItems());
    connect(kcboxSort, &QComboBox::activated, this, [this](int) { kcboxSortChange(); });
    bbtnBuSelect = new QPushButton(QStringLiteral("部"), pnlLTop2);
    bbtnBuSelect->setObjectName(QStringLiteral("bbtnBuSelect"));
    bbtnBuSelect->setGeometry(218, 2, 30, 24);
    bbtnBuSelect->setFocusPolicy(Qt::NoFocus);
    connect(bbtnBuSelect, &QPushButton::clicked, this, &TfmSGReportWindow::bbtnBuSelectClick);

    pnlClient->setGeometry(4, 68, 990, 510);
    sbtnCoursor = new QToolButton(pnlClient);
    sbtnCoursor->setObjectName(QStringLiteral("sbtnCoursor"));
    sbtnCoursor->setText(QStringLiteral("→"));
    sbtnCoursor->setGeometry(0, 0, 30, 22);
    connect(sbtnCoursor, &QToolButton::clicked, this, &TfmSGReportWindow::sbtnCoursorClick);
    pgridTimeC = new Grid(pnlClient);
    pgridTimeC->setObjectName(QStringLiteral("pgridTimeC"));
    pgridTimeC->setGeometry(0, 24, 990, 486);
}

QPushButton* TfmSGReportWindow::command(const char* caption, int x)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), pnlLTop2);
    b->setGeometry(x, 2, 80, 24);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void TfmSGReportWindow::readChoices()
{
    const db::Database company = dmSG->database();
    kcboxSort->setCurrentIndex(0);
    kcboxSort->setCurrentIndex(std::clamp(funcSGSortRead(company), 0, 7));
    SGBumonKey = funcSGBumonRead(company);
}

void TfmSGReportWindow::yearLabel()
{
    Bar->pnlSyoriYY->setText(funcTCYearLabel(ShownYear, windowTitle()));
}

void TfmSGReportWindow::kcboxSortChange()
{
    if (DbUpdate())
        display();
}

void TfmSGReportWindow::bbtnBuSelectClick()
{
    int key = SGBumonKey;
    if (!funcBuSelectRun(key, this) || !DbUpdate())
        return;
    SGBumonKey = key;
    display();
}

void TfmSGReportWindow::sbtnCoursorClick()
{
    sbtnCoursor->setText(downwards() ? QStringLiteral("→") : QStringLiteral("↓"));
    pgridTimeC->setEnterDirection(downwards() ? Grid::Down : Grid::Right);
}

bool TfmSGReportWindow::downwards() const
{
    return sbtnCoursor->text() == QStringLiteral("↓");
}

void TfmSGReportWindow::RestoreData()
{
    display();
    pgridTimeC->setFocus();
}

void TfmSGReportWindow::btnESCClick()
{
    if (PrintBusy)
        return;
    if (funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation))
        RestoreData();
    else
        pgridTimeC->setFocus();
}

void TfmSGReportWindow::FormResize()
{
    TfmSGWindow::FormResize();
    if (SysDef.GResizeFG == 1)
        procGridRowFit(pgridTimeC, 1, 16, QString());
}

void TfmSGReportWindow::printReport(const QString& routine, const QString& caption)
{
    const Routine print = registeredRoutine(routine);
    if (!print) {
        notAvailable(caption);
        return;
    }
    const int year = ShownYear, month = ShownMonth;
    print({0});
    procSyoriYMSet(year, month);
}

bool TfmSGReportWindow::closing()
{
    try {
        const db::Database company = dmSG->database();
        procSGSortWrite(company, kcboxSort->currentIndex());
        procSGBumonWrite(company, SGBumonKey);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormClose"));
    }
    return true;
}

}  // namespace wd::attendance
