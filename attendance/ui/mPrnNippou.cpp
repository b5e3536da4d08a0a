/*
 * Extends the monthly dialog by a day box whose entries follow the period in SGPeriod: a change of
 * month or year ends in pnlKikanMouseUp, which refills the days and then the employees.
 */
#include "attendance/ui/mPrnNippou.h"

#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uSGRec.h"

namespace wd::attendance {

TmdlPrnNippou::TmdlPrnNippou(QWidget* parent) : TmdlPrnTSList(parent)
{
    setObjectName(QStringLiteral("mdlPrnNippou"));
    setWindowTitle(QStringLiteral("就業日報"));
    listRoutine_ = QStringLiteral("procInitForm");
    gboxSelectMonth->resize(440, 76);
    kcboxDay = new TKeyComboBox(gboxSelectMonth);
    kcboxDay->setObjectName(QStringLiteral("kcboxDay"));
    kcboxDay->setGeometry(130, 46, 300, 22);
    gboxMakeDay->move(8, 84);
    gboxSort->move(290, 84);
    krgrpLayout->move(8, 138);
    pnlLBottom->resize(458, 206);
}

void TmdlPrnNippou::FormCreate()
{
    TmdlPrnTSList::FormCreate();
    procDayListSet();
}

void TmdlPrnNippou::procDayListSet()
{
    kcboxDay->clear();
    kcboxDay->addItems(funcNippouDayList(SGPeriod.SGStartYMD, SGPeriod.SGEndYMD));
    // With no days the index is -1, the text is empty and ChosenDay gives 0.
    kcboxDay->setCurrentIndex(kcboxDay->count() > 0 ? 0 : -1);
}

void TmdlPrnNippou::pnlKikanMouseUp()
{
    TmdlPrnTSList::pnlKikanMouseUp();
    procDayListSet();
    kcboxSortChange();
}

void TmdlPrnNippou::rgrpYearClick()
{
    // Index 1 is the processing year, anything else the year before.
    const int year = rgrpYear->ItemIndex() == 1 ? SGPeriod.SGSyoriYY : SGPeriod.SGSyoriYY - 1;
    procSyoriYMSet(year, SGPeriod.SGMonth);
    pnlKikanMouseUp();
}

int TmdlPrnNippou::ChosenDay() const
{
    // The date is read from behind the entry's first star: text ending in "*20240415" gives
    // 20240415.
    const QString t = kcboxDay->currentText();
    const int star = t.indexOf(QLatin1Char('*'));
    return star < 0 ? 0 : t.mid(star + 1).toInt();
}

void TmdlPrnNippou::btnOkClick()
{
    TmdlPrnTSList::btnOkClick();
    PrnOption4 = ChosenDay();
}

}  // namespace wd::attendance
