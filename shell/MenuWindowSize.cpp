#include "shell/MenuWindowSize.h"

#include "foundation/forms/FormSize.h"

namespace wd {

void menuWindowShown(QWidget* window, TResizeInfo& info)
{
    if (info.State != 2)
        return;
    info.State = 0;
    info.Remember = 1;
    info.MinWidth = info.MinHeight = info.MaxWidth = info.MaxHeight = 0;
    procFormResize(window, info);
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
