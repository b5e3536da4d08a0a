#include "shell/MenuWindowSize.h"

#include "foundation/forms/FormSize.h"

#include <QMdiSubWindow>

namespace wd {

namespace {

// The frame takes the place and size the window was given. The window sits
// in its frame's layout: sized alone it would be put back to the frame's
// size, which for a frame without a border is nothing at first.
void fitFrame(QWidget* window)
{
    QMdiSubWindow* frame = workAreaFrame(window);
    if (!frame)
        return;
    const QRect wanted = window->geometry();
    const QSize border = frame->size() - frame->contentsRect().size();
    frame->setGeometry(QRect(frame->pos() + wanted.topLeft(), wanted.size() + border));
}

}  // namespace

void menuWindowShown(QWidget* window, TResizeInfo& info)
{
    if (info.State != 2)
        return;
    info.State = 0;
    info.Remember = 1;
    info.MinWidth = info.MinHeight = info.MaxWidth = info.MaxHeight = 0;
    // The designed size is no limit once shown: the window follows its frame.
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (QMdiSubWindow* frame = workAreaFrame(window)) {
        // The remembered place is the frame's in the work area.
        frame->move(0, 0);
        window->move(0, 0);
    }
    procFormResize(window, info);
    fitFrame(window);
}

void menuWindowResized(QWidget* window, TResizeInfo& info)
{
    if (info.State == 1)
        procFormResize(window, info);
}

void menuWindowClosed(QWidget* window, TResizeInfo& info)
{
    if (info.State == 1)
        procFormSizeSave(window, info);
    info.State = 2;
}

}  // namespace wd
