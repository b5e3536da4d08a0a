/*
 * Recurses one level of child widgets at a time, comparing each child's name before descending, so
 * a parent below the starting control can match as well.
 */
#include "foundation/controls/qvComDataRendo.h"

namespace wd {

bool funcControlNameExists(const QWidget* control, const QString& name)
{
    if (!control || name.isEmpty())
        return false;
    const QList<QWidget*> children = control->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (children.isEmpty())
        return control->objectName() == name;
    for (const QWidget* child : children) {
        if (child->objectName() == name || funcControlNameExists(child, name))
            return true;
    }
    return false;
}

}  // namespace wd
