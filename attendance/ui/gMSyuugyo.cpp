#include "attendance/ui/gMSyuugyo.h"

#include "foundation/core/uGlobal.h"
#include "shell/WindowRegistry.h"
#include "shell/gMain.h"

namespace wd::attendance {

const QList<TSetUpEntry>& setUpEntries()
{
    static const QList<TSetUpEntry> entries = {
        {QStringLiteral("会社休日設定"), QStringLiteral("fmKyuujitu")},
        {QStringLiteral("事由設定"), QStringLiteral("fmJiyuu")},
        {QStringLiteral("勤務体系設定"), QStringLiteral("fmKinmu")},
        {QStringLiteral("カレンダー設定"), QStringLiteral("fmCalender")},
        {QStringLiteral("社員就業設定"), QStringLiteral("fmSGSyain")},
    };
    return entries;
}

TfmMSyuugyo::TfmMSyuugyo(QWidget* parent) : TfmSubMenu(parent)
{
    setObjectName(QStringLiteral("fmMSyuugyo"));
    setWindowTitle(QStringLiteral("初期設定"));
}

void TfmMSyuugyo::FormCreate()
{
    TfmSubMenu::FormCreate();
    const QList<TSetUpEntry>& entries = setUpEntries();
    for (int i = 1; i <= 15; ++i)
        Button[i]->setText(i <= entries.size() ? entries[i - 1].caption : QString());
}

void TfmMSyuugyo::buttonClick(int number)
{
    const QList<TSetUpEntry>& entries = setUpEntries();
    if (number < 1 || number > entries.size())
        return;
    // The set-up windows are for operators of level 3 or more.
    if (SysDef.Level < 3)
        return;
    // Master21 ... Master25 close the other work windows, open the window
    // or bring it to the front, and say so when it is not in the program.
    if (fmMain)
        fmMain->runMaster(QStringLiteral("Master%1").arg(20 + number));
    else if (!registeredWindow(entries[number - 1].formName))
        notAvailable(entries[number - 1].caption);
}

}  // namespace wd::attendance
