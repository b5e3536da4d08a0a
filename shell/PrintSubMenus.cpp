#include "shell/PrintSubMenus.h"

#include "shell/gMain.h"

namespace wd {

TfmPrintSubMenu::TfmPrintSubMenu(const PrintSubMenu& menu, QWidget* parent) : TfmSubMenu(parent), menu_(menu)
{
    setObjectName(menu.formName);
    setWindowTitle(menu.caption);
}

void TfmPrintSubMenu::FormCreate()
{
    TfmSubMenu::FormCreate();
    for (const PrintEntry& e : menu_.entries)
        Button[e.button]->setText(PrnMenuFlag[e.flag] == 1 ? e.caption : QString());
}

const PrintEntry* TfmPrintSubMenu::entryOf(int number) const
{
    for (const PrintEntry& e : menu_.entries)
        if (e.button == number)
            return &e;
    return nullptr;
}

void TfmPrintSubMenu::buttonClick(int number)
{
    const PrintEntry* e = entryOf(number);
    if (!e || PrnMenuFlag[e->flag] != 1)
        return;
    if (fmMain)
        fmMain->runPrintEntry(e->entry);
}

TfmMKyuyo::TfmMKyuyo(QWidget* parent) : TfmPrintSubMenu(printSubMenus()[0], parent) {}
TfmMSyoyo::TfmMSyoyo(QWidget* parent) : TfmPrintSubMenu(printSubMenus()[1], parent) {}
TfmMNenCyo::TfmMNenCyo(QWidget* parent) : TfmPrintSubMenu(printSubMenus()[2], parent) {}
TfmMSyaho::TfmMSyaho(QWidget* parent) : TfmPrintSubMenu(printSubMenus()[3], parent) {}
TfmMKanri::TfmMKanri(QWidget* parent) : TfmPrintSubMenu(printSubMenus()[4], parent) {}

TfmPrintSubMenu* funcPrintSubMenuCreate(const QString& formName)
{
    TfmPrintSubMenu* m = nullptr;
    if (formName == QLatin1String("fmMKyuyo"))
        m = new TfmMKyuyo;
    else if (formName == QLatin1String("fmMSyoyo"))
        m = new TfmMSyoyo;
    else if (formName == QLatin1String("fmMNenCyo"))
        m = new TfmMNenCyo;
    else if (formName == QLatin1String("fmMSyaho"))
        m = new TfmMSyaho;
    else if (formName == QLatin1String("fmMKanri"))
        m = new TfmMKanri;
    if (m)
        m->FormCreate();
    return m;
}

}  // namespace wd
