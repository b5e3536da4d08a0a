/*
 * Shows a small dialog that closes itself: each show starts a single-shot timer whose timeout
 * accepts the dialog. One instance is shared and reused through fmPrintMsg.
 */
#include "foundation/printing/gPrintMsg.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace wd {

TfmPrintMsg::TfmPrintMsg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPrintMsg"));
    setWindowTitle(QStringLiteral("印刷メッセージ"));
    resize(385, 146);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("プリンタに印刷データを送りました。"), this);
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setPixelSize(16);
    Label1->setFont(f);
    Label1->setStyleSheet(QStringLiteral("color: blue"));
    layout->addWidget(Label1);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);
}

void TfmPrintMsg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Timer1->start(1500);
}

void TfmPrintMsg::hideEvent(QHideEvent* e)
{
    // When the user closes the dialog before the 1500 ms are up, a timer left running would still
    // call accept on the hidden dialog.
    Timer1->stop();
    QDialog::hideEvent(e);
}

TfmPrintMsg* fmPrintMsg()
{
    static std::unique_ptr<TfmPrintMsg> notice;
    if (!notice)
        notice = std::make_unique<TfmPrintMsg>();
    return notice.get();
}

}  // namespace wd
