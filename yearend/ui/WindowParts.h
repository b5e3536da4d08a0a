// The controls the year-end windows are built from in code, at pixel
// places of their parent.
#pragma once

#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyEditDt.h"

#include <QLabel>
#include <QPushButton>

namespace wd::yearend::ui {

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 110, int h = 22);
QPushButton* button(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h = 26);
TKeyCheckBox* check(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 160);
TKeyComboBox* combo(QWidget* parent, const char* name, int x, int y, int w, const QStringList& items = {});
// A text kept in a stored field of that many CP932 bytes (what it cannot
// carry, tabs and line breaks refused whole); characters > 0 limits the
// characters typed as well.
TKeyEdit* edit(QWidget* parent, const char* name, int x, int y, int w, int bytes, int characters = 0);
// A whole-yen amount with thousands commas, right-aligned; a minus sign
// only when allowed.
TKeyEditDt* amount(QWidget* parent, const char* name, int x, int y, int w, int digits, bool commas = true,
                   bool minus = false);
// A read-only box of a computed amount ("#,###,###,##0").
QLabel* resultBox(QWidget* parent, const char* name, int x, int y, int w = 100);

// "#,###,###,##0" of a whole-yen amount, "△" before a negative one.
QString yenText(qint64 amount);

}  // namespace wd::yearend::ui
