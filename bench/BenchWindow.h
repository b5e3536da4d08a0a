// The plain way of opening one of our windows: the same widgets made of the
// plain Qt classes they are built on. A recipe taken from a window of ours
// lists each widget the window made (not the parts Qt makes inside a tab
// widget, a combo box, a spin box or a scrolled view) by its Qt class,
// parent and place; the plain window is made from it with plain Qt.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace wd::bench {

enum class PlainKind {
    Widget, Frame, Label, LineEdit, ComboBox, CheckBox, RadioButton, PushButton, ToolButton, GroupBox, TabWidget,
    StackedWidget, ScrollArea, TableWidget, ListWidget, TreeWidget, TextEdit, PlainTextEdit, SpinBox, DoubleSpinBox,
    DateTimeEdit,
};

struct PlainWidget {
    int parent = -1;  // index in the recipe; -1 the window
    PlainKind kind = PlainKind::Widget;
    QRect geometry;
    QString text;
    bool tabPage = false;  // a page of the parent tab widget
};

using PlainRecipe = std::vector<PlainWidget>;

inline PlainKind plainKindOf(const QWidget* w)
{
    // The most derived plain class first.
    if (qobject_cast<const QTableWidget*>(w))
        return PlainKind::TableWidget;
    if (qobject_cast<const QListWidget*>(w))
        return PlainKind::ListWidget;
    if (qobject_cast<const QTreeWidget*>(w))
        return PlainKind::TreeWidget;
    if (qobject_cast<const QPlainTextEdit*>(w))
        return PlainKind::PlainTextEdit;
    if (qobject_cast<const QTextEdit*>(w))
        return PlainKind::TextEdit;
    if (qobject_cast<const QScrollArea*>(w))
        return PlainKind::ScrollArea;
    if (qobject_cast<const QTabWidget*>(w))
        return PlainKind::TabWidget;
    if (qobject_cast<const QComboBox*>(w))
        return PlainKind::ComboBox;
    if (qobject_cast<const QDateTimeEdit*>(w))
        return PlainKind::DateTimeEdit;
    if (qobject_cast<const QDoubleSpinBox*>(w))
        return PlainKind::DoubleSpinBox;
    if (qobject_cast<const QSpinBox*>(w))
        return PlainKind::SpinBox;
    if (qobject_cast<const QLineEdit*>(w))
        return PlainKind::LineEdit;
    if (qobject_cast<const QCheckBox*>(w))
        return PlainKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(w))
        return PlainKind::RadioButton;
    if (qobject_cast<const QPushButton*>(w))
        return PlainKind::PushButton;
    if (qobject_cast<const QToolButton*>(w))
        return PlainKind::ToolButton;
    if (qobject_cast<const QGroupBox*>(w))
        return PlainKind::GroupBox;
    if (qobject_cast<const QLabel*>(w))
        return PlainKind::Label;
    if (qobject_cast<const QStackedWidget*>(w))
        return PlainKind::StackedWidget;
    if (qobject_cast<const QFrame*>(w))
        return PlainKind::Frame;
    return PlainKind::Widget;
}

inline QString plainTextOf(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return {};
}

// The widgets window made, in the order of its children.
inline PlainRecipe plainRecipeOf(QWidget* window)
{
    PlainRecipe out;
    const std::function<void(QWidget*, int)> walk = [&](QWidget* w, int parent) {
        const auto add = [&](QWidget* c, bool page) {
            PlainWidget p{parent, plainKindOf(c), c->geometry(), plainTextOf(c), page};
            out.push_back(p);
            walk(c, int(out.size()) - 1);
        };
        const PlainKind kind = parent < 0 ? PlainKind::Widget : out[std::size_t(parent)].kind;
        if (kind == PlainKind::TabWidget) {
            const auto* tabs = static_cast<QTabWidget*>(w);
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->widget(i), true);
            return;
        }
        if (kind == PlainKind::ScrollArea) {
            if (QWidget* inner = static_cast<QScrollArea*>(w)->widget())
                add(inner, false);
            return;
        }
        // What Qt makes inside these is made again by their constructors.
        if (kind != PlainKind::Widget && kind != PlainKind::Frame && kind != PlainKind::GroupBox
            && kind != PlainKind::StackedWidget && kind != PlainKind::Label)
            return;
        for (QObject* o : w->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow())
                add(c, false);
    };
    walk(window, -1);
    return out;
}

// A plain window of the recipe's widgets; made[i] is the widget of
// recipe[i].
inline std::unique_ptr<QWidget> plainWindowOf(const PlainRecipe& recipe, std::vector<QWidget*>& made)
{
    auto window = std::make_unique<QWidget>();
    made.clear();
    made.reserve(recipe.size());
    for (const PlainWidget& p : recipe) {
        QWidget* parent = p.parent < 0 ? window.get() : made[std::size_t(p.parent)];
        QWidget* under = p.tabPage ? nullptr : parent;
        QWidget* w = nullptr;
        switch (p.kind) {
        case PlainKind::Widget: w = new QWidget(under); break;
        case PlainKind::Frame: w = new QFrame(under); break;
        case PlainKind::Label: w = new QLabel(p.text, under); break;
        case PlainKind::LineEdit: w = new QLineEdit(under); break;
        case PlainKind::ComboBox: w = new QComboBox(under); break;
        case PlainKind::CheckBox: w = new QCheckBox(p.text, under); break;
        case PlainKind::RadioButton: w = new QRadioButton(p.text, under); break;
        case PlainKind::PushButton: w = new QPushButton(p.text, under); break;
        case PlainKind::ToolButton: w = new QToolButton(under); break;
        case PlainKind::GroupBox: w = new QGroupBox(p.text, under); break;
        case PlainKind::TabWidget: w = new QTabWidget(under); break;
        case PlainKind::StackedWidget: w = new QStackedWidget(under); break;
        case PlainKind::ScrollArea: w = new QScrollArea(under); break;
        case PlainKind::TableWidget: w = new QTableWidget(under); break;
        case PlainKind::ListWidget: w = new QListWidget(under); break;
        case PlainKind::TreeWidget: w = new QTreeWidget(under); break;
        case PlainKind::TextEdit: w = new QTextEdit(under); break;
        case PlainKind::PlainTextEdit: w = new QPlainTextEdit(under); break;
        case PlainKind::SpinBox: w = new QSpinBox(under); break;
        case PlainKind::DoubleSpinBox: w = new QDoubleSpinBox(under); break;
        case PlainKind::DateTimeEdit: w = new QDateTimeEdit(under); break;
        }
        if (p.tabPage)
            static_cast<QTabWidget*>(parent)->addTab(w, QString());
        else if (p.parent >= 0 && recipe[std::size_t(p.parent)].kind == PlainKind::ScrollArea)
            static_cast<QScrollArea*>(parent)->setWidget(w);
        w->setGeometry(p.geometry);
        made.push_back(w);
    }
    return window;
}

// How many widgets of each kind: both sides' counts, to show they match.
inline std::map<PlainKind, int> plainCounts(const PlainRecipe& recipe)
{
    std::map<PlainKind, int> out;
    for (const PlainWidget& p : recipe)
        ++out[p.kind];
    return out;
}

}  // namespace wd::bench
