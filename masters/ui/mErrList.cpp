/*
 * Shows a warning icon, a message and the lines of a text file in a read-only box, with OK as the
 * only visible button. The caller fills it through SetList, which can be called again to replace
 * the content.
 */
#include "masters/ui/mErrList.h"

#include "platform/core/safefile.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextStream>

namespace wd::masters {

TmdlErrList::TmdlErrList(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlErrList"));
    setWindowTitle(QStringLiteral("エラーリスト"));
    resize(520, 360);
    imgWarning = new QLabel(this);
    imgWarning->setObjectName(QStringLiteral("imgWarning"));
    imgWarning->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    imgWarning->setGeometry(12, 12, 32, 32);
    stxtMessage = new QLabel(this);
    stxtMessage->setObjectName(QStringLiteral("stxtMessage"));
    stxtMessage->setWordWrap(true);
    stxtMessage->setGeometry(56, 8, 452, 84);
    memoSyainList = new QPlainTextEdit(this);
    memoSyainList->setObjectName(QStringLiteral("memoSyainList"));
    memoSyainList->setReadOnly(true);
    memoSyainList->setGeometry(12, 100, 496, 216);
    btnEsc->hide();
    btnOk->setFocusPolicy(Qt::StrongFocus);
}

void TmdlErrList::SetList(const QString& message, const QString& listFile)
{
    stxtMessage->setText(message);
    memoSyainList->clear();
    // If the file can't be opened, the message still stands above an empty list and no error is
    // raised from here.
    QFile f(listFile);
    if (!safefile::openForReading(f, nullptr, QIODevice::Text))
        return;
    QTextStream in(&f);
    while (!in.atEnd())
        memoSyainList->appendPlainText(in.readLine());
}

void TmdlErrList::showEvent(QShowEvent* e)
{
    TmdlDefaultForm::showEvent(e);
    // Set after the base class has handled the event, so that OK has the focus rather than the
    // text box.
    btnOk->setFocus();
}

}  // namespace wd::masters
