// The clipboard copy of a report's text lines (foundation/core/TextLines.h:
// the lines and the text file). The clipboard always takes a tab between
// fields.
#pragma once

#include "foundation/core/TextLines.h"

namespace wd {

// Puts the lines on the clipboard with tabs and tells the user
// "クリップボードへコピーしました。". lineEnd is CR LF unless the report ends
// its clipboard lines otherwise; lastLineEnd false leaves the last line
// without one.
void procClipboardCopy(const TTextLines& lines, const QString& lineEnd = QStringLiteral("\r\n"),
                       bool lastLineEnd = true);

}  // namespace wd
