/*
 * Labels a sub-menu's buttons from one caption list and turns a click on button n into the main
 * window command Master followed by n. A caption's place in the list must therefore match its
 * command's number: the fifth caption belongs to Master5.
 */
#include "masters/ui/gMMaster1.h"

#include "shell/gMain.h"

namespace wd::masters {

const QStringList& masterReferenceCaptions()
{
    static const QStringList captions = {
        QStringLiteral("会社情報参照"),   QStringLiteral("締／支給日参照"), QStringLiteral("金融機関参照"),
        QStringLiteral("市町村参照"),     QStringLiteral("明細項目参照"),   QStringLiteral("計算単価参照"),
        QStringLiteral("計算式参照"),     QStringLiteral("明細書設計参照"), QStringLiteral("部門参照"),
        QStringLiteral("役職参照"),       QStringLiteral("固定単価参照"),   QStringLiteral("社員情報参照"),
        QStringLiteral("家族構成／扶養人数参照"), QStringLiteral("有給休暇参照")};
    return captions;
}

TfmMMaster1::TfmMMaster1(QWidget* parent) : TfmSubMenu(parent)
{
    setObjectName(QStringLiteral("fmMMaster1"));
    setWindowTitle(QStringLiteral("給与マスタ参照"));
}

void TfmMMaster1::FormCreate()
{
    TfmSubMenu::FormCreate();
    const QStringList& captions = masterReferenceCaptions();
    // Buttons count from 1 and captions from 0; with 14 captions, button 15 is emptied and hidden.
    for (int i = 1; i <= 15; ++i) {
        Button[i]->setText(i <= captions.size() ? captions[i - 1] : QString());
        Button[i]->setVisible(i <= captions.size());
    }
}

void TfmMMaster1::buttonClick(int number)
{
    if (number >= 1 && number <= masterReferenceCaptions().size() && fmMain)
        fmMain->runMaster(QStringLiteral("Master%1").arg(number));
}

}  // namespace wd::masters
