// Shift-JIS (code page 932) at the edges: files whose format is CP932 text,
// and widths measured in CP932 bytes, where a full-width character takes two
// bytes and ASCII and half-width katakana one.
#pragma once

#include <QByteArray>
#include <QString>

namespace wd::cp932 {

// Characters CP932 cannot hold become '?'.
QByteArray encode(const QString& text);
// Invalid byte sequences become U+FFFD.
QString decode(const QByteArray& bytes);
bool canEncode(const QString& text);
// The text's CP932 bytes give it back unchanged. Some characters CP932
// takes map onto others ("¥" onto "\", "‾" onto "~"): in a name or a path
// such a character would come back as another one.
bool canCarry(const QString& text);

// Bytes of one character (1 or 2) and of a whole text.
int charBytes(char32_t c);
int byteLength(const QString& text);

// The longest prefix of text that fits in maxBytes, cut on a character
// boundary (never half of a two-byte character).
QString leftBytes(const QString& text, int maxBytes);

}  // namespace wd::cp932
