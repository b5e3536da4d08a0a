#include "masters/ui/gMMaster2.h"

#include "shell/gMain.h"

namespace wd::masters {

const QStringList& attendanceReferenceCaptions()
{
    static const QStringList captions = {QStringLiteral("会社休日参照"), QStringLiteral("事由参照"),
                                         QStringLiteral("勤務体系参照"), QStringLiteral("カレンダー参照"),
                                         QStringLiteral("社員就業参照")};
    return captions;
}

TfmMMaster2::TfmMMaster2(QWidget* parent) : TfmSubMenu(parent)
{
    setObjectName(QStringLiteral("fmMMaster2"));
    setWindowTitle(QStringLiteral("就業マスタ参照"));
}

void TfmMMaster2::FormCreate()
{
    TfmSubMenu::FormCreate();
    const QStringList& captions = attendanceReferenceCaptions();
    for (int i = 1; i <= 15; ++i)
        Button[i]->setText(i <= captions.size() ? captions[i - 1] : QString());
}

void TfmMMaster2::buttonClick(int number)
{
    // Master21 ... Master25: the command closes the other work windows, this
    // menu among them, unless the operator's level is below the command's.
    if (number >= 1 && number <= attendanceReferenceCaptions().size() && fmMain)
        fmMain->runMaster(QStringLiteral("Master%1").arg(20 + number));
}

}  // namespace wd::masters
