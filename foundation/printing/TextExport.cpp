/*
 * Puts text lines on the system clipboard with a tab between fields, then tells the user that the
 * copy was made.
 */
#include "foundation/printing/TextExport.h"

#include "foundation/core/uGfunc.h"

#include <QClipboard>
#include <QGuiApplication>

namespace wd {

void procClipboardCopy(const TTextLines& lines, const QString& lineEnd, bool lastLineEnd)
{
    QGuiApplication::clipboard()->setText(lines.Joined(u'\t', lineEnd, lastLineEnd));
    funcMsgDlg(QStringLiteral("クリップボードへコピーしました。"), MsgKind::Information);
}

}  // namespace wd
