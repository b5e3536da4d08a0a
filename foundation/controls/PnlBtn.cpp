/*
 * Makes a framed panel act as a push button: a left press sinks the frame, and the release raises
 * it and reports the click.
 */
#include "foundation/controls/PnlBtn.h"

#include <QMouseEvent>
#include <QPainter>

namespace wd {

TPnlBtn::TPnlBtn(QWidget* parent) : QFrame(parent)
{
    resize(75, 25);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
}

void TPnlBtn::SetCaption(const QString& value)
{
    caption_ = value;
    update();
}

void TPnlBtn::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        setFrameShadow(QFrame::Sunken);
    QFrame::mousePressEvent(e);
}

void TPnlBtn::mouseReleaseEvent(QMouseEvent* e)
{
    const bool left = e->button() == Qt::LeftButton;
    if (left)
        setFrameShadow(QFrame::Raised);
    QFrame::mouseReleaseEvent(e);
    // The pressed widget gets the release wherever the pointer is, so letting go outside cancels
    // the click. OnClick runs before clicked and must not delete the button.
    if (left && rect().contains(e->position().toPoint()) && isEnabled()) {
        if (OnClick)
            OnClick(this);
        emit clicked();
    }
}

void TPnlBtn::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    p.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

}  // namespace wd
