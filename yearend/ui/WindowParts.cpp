/*
 * Builds the controls of the year-end windows with their name, place and input limits set in one
 * call. Each function creates the control under the given parent, which owns and deletes it as Qt
 * parents do, and returns it for the caller to wire up. The object name makes a control findable
 * by name; label sets none, so a caller that needs one sets it itself.
 */
#include "yearend/ui/WindowParts.h"

#include "foundation/core/uGfunc.h"

namespace wd::yearend::ui {

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, w, h);
    return b;
}

TKeyCheckBox* check(QWidget* parent, const char* name, const QString& text, int x, int y, int w)
{
    auto* c = new TKeyCheckBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setText(text);
    c->setGeometry(x, y, w, 22);
    return c;
}

TKeyComboBox* combo(QWidget* parent, const char* name, int x, int y, int w, const QStringList& items)
{
    auto* c = new TKeyComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(x, y, w, 22);
    c->addItems(items);
    return c;
}

TKeyEdit* edit(QWidget* parent, const char* name, int x, int y, int w, int bytes, int characters)
{
    auto* e = new TKeyEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, w, 22);
    e->SetMaxBytes(bytes);
    // With characters at 0 the byte limit alone applies.
    if (characters > 0)
        e->setMaxLength(characters);
    return e;
}

TKeyEditDt* amount(QWidget* parent, const char* name, int x, int y, int w, int digits, bool commas, bool minus)
{
    auto* e = new TKeyEditDt(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, w, 22);
    // with() hands back a changed set, so its result has to be assigned. With commas and minus
    // both true the two modes add up.
    TOptions options;
    if (commas)
        options = options.with(dtCammaMode);
    if (minus)
        options = options.with(dtMinusMode);
    e->SetOptions(options);
    e->SetCalcuStyle(commas);
    e->SetMaxDigit(digits);
    e->SetAlignment(taRightJustify);
    // Starts from a zero amount, so the box has a value before a record is shown.
    e->SetValue(Currency());
    return e;
}

QLabel* resultBox(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, 22);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

QString yenText(qint64 amount)
{
    return funcKingakuToStr(Currency::fromYen(amount));
}

}  // namespace wd::yearend::ui
