#include "foundation/forms/mDftForm.h"

#include "foundation/forms/WidgetPresenter.h"
#include "platform/report/fonts.h"

namespace wd {

TmdlDefaultForm::TmdlDefaultForm(QWidget* parent) : QDialog(parent)
{
    installWidgetPresenter();
    setObjectName(QStringLiteral("mdlDefaultForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont f(report::mapFontFamily(QStringLiteral("ＭＳ Ｐゴシック")));
    f.setPixelSize(12);
    setFont(f);
    resize(410, 185);

    pnlFunction = new QFrame(this);
    pnlFunction->setObjectName(QStringLiteral("pnlFunction"));
    btnEsc = new QPushButton(QStringLiteral("キャンセル"), pnlFunction);
    btnEsc->setObjectName(QStringLiteral("btnEsc"));
    btnOk = new QPushButton(QStringLiteral("OK"), pnlFunction);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    for (QPushButton* b : {btnEsc, btnOk}) {
        b->resize(81, 24);
        b->setFocusPolicy(Qt::ClickFocus);
        b->setAutoDefault(false);
    }
    SetModalResult(btnOk, mrOk);
    SetModalResult(btnEsc, mrCancel);
}

void TmdlDefaultForm::SetModalResult(QPushButton* button, int result)
{
    button->setProperty("modalResult", result);
    disconnect(button, &QPushButton::clicked, this, nullptr);
    connect(button, &QPushButton::clicked, this, [this, button] {
        keepOpen_ = false;
        buttonClicked(button);
        const int result = button->property("modalResult").toInt();
        if (!keepOpen_ && result != mrNone)
            done(result);
    });
}

void TmdlDefaultForm::reject()
{
    done(mrCancel);
}

void TmdlDefaultForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TmdlDefaultForm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    pnlFunction->setGeometry(0, height() - kFunctionHeight, width(), kFunctionHeight);
    btnEsc->move(pnlFunction->width() - 100, 4);
    btnOk->move(pnlFunction->width() - 192, 4);
}

}  // namespace wd
