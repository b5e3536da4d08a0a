/*
 * Asks for three options of a stamp file through drop-down lists and passes them as list
 * positions. FormCreate resets the lists, so it has to run before procInfoSet puts in the current
 * values; procInfoGet reads the choice after OK.
 */
#include "attendance/ui/mTSGetInfo.h"

#include <QComboBox>
#include <QLabel>

namespace wd::attendance {

namespace {

QComboBox* option(QWidget* parent, const char* name, const char* caption, const QStringList& items, int y)
{
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setGeometry(16, y + 2, 150, 20);
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(170, y, 150, 24);
    c->addItems(items);
    return c;
}

void select(QComboBox* box, int index)
{
    // Skips an index outside the list, since setCurrentIndex would otherwise clear the selection
    // and procInfoGet would return -1.
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

}  // namespace

TmdlTSGetInfo::TmdlTSGetInfo(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlTSGetInfo"));
    setWindowTitle(QStringLiteral("取込ファイル情報"));
    resize(350, 170);
    // The positions are the values exchanged with the caller, so reordering entries would change
    // the meaning of stored settings: field 1 is the tab, and title 2 ignores the first line.
    cboxTittle = option(this, "cboxTittle", "見出し区分", {QStringLiteral("あり"), QStringLiteral("なし"), QStringLiteral("１行目を無視する")}, 14);
    cboxField = option(this, "cboxField", "区切り文字 フィールド", {QStringLiteral("カンマ"), QStringLiteral("タブ"), QStringLiteral("セミコロン")}, 48);
    cboxTime = option(this, "cboxTime", "時間と分", {QStringLiteral("コロン"), QStringLiteral("ピリオド")}, 82);
    SetModalResult(btnOk, mrOk);
    // OK is the usual answer: an Enter no control takes for itself gives it.
    btnOk->setDefault(true);
}

void TmdlTSGetInfo::FormCreate()
{
    for (QComboBox* c : {cboxTittle, cboxField, cboxTime})
        c->setCurrentIndex(0);
}

void TmdlTSGetInfo::procInfoSet(int title, int field, int time)
{
    select(cboxTittle, title);
    select(cboxField, field);
    select(cboxTime, time);
}

void TmdlTSGetInfo::procInfoGet(int& title, int& field, int& time) const
{
    title = cboxTittle->currentIndex();
    field = cboxField->currentIndex();
    time = cboxTime->currentIndex();
}

}  // namespace wd::attendance
