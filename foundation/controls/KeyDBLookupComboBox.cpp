/*
 * Shows a list of texts whose item data are the keys kept in the bound field. keyValue_ is the key
 * held, fieldValue_ the one last loaded, and chosen_ is set when the user picks a row. A held key
 * may be missing from the list: no row is shown then, yet the key stays until another replaces it.
 */
#include "foundation/controls/KeyDBLookupComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace wd {

TKeyDBLookupComboBox::TKeyDBLookupComboBox(QWidget* parent) : QComboBox(parent)
{
    // Qt sends activated for a user's pick, even of the row already shown, but not for
    // setCurrentIndex.
    connect(this, &QComboBox::activated, this, [this](int row) { choose(itemData(row)); });
    // A row shown by setCurrentIndex is the key held, as one chosen is.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int row) {
        // Row -1 leaves keyValue_ alone, so a key the list lacks is not lost when no row is shown.
        if (row >= 0)
            keyValue_ = itemData(row);
    });
}

void TKeyDBLookupComboBox::showPopup()
{
    // The list's own widgets are made when it first opens: a window of
    // twenty boxes would otherwise make a hundred and more widgets that
    // most openings never show.
    if (!listWatched_) {
        // ListVisible and eventFilter test this flag before they call view(), which would itself
        // make the list's widgets.
        listWatched_ = true;
        view()->installEventFilter(this);
        view()->viewport()->installEventFilter(this);
    }
    QComboBox::showPopup();
}

namespace {

constexpr int kSearchRole = Qt::UserRole + 1;

bool printable(const QKeyEvent* e)
{
    // Shift is let through for capitals; Ctrl, Alt and Meta combinations are not typed text.
    return !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !e->text().isEmpty() &&
           e->text().at(0).isPrint();
}

}  // namespace

void TKeyDBLookupComboBox::SetListRows(const QList<std::pair<QVariant, QString>>& rows, const QStringList& searchTexts)
{
    // Without the block, adding the first row would make it current, and the handler would
    // overwrite keyValue_ before its row is looked up below.
    const QSignalBlocker block(this);
    clear();
    for (const auto& [key, text] : rows) {
        addItem(text, key);
        // searchTexts may be shorter than rows: with three rows and one text, count() is 1 for the
        // first row, which gets it, and 2 for the next, which gets none.
        if (count() <= searchTexts.size())
            setItemData(count() - 1, searchTexts.at(count() - 1), kSearchRole);
    }
    setCurrentIndex(rowOf(keyValue_));
}

int TKeyDBLookupComboBox::typedRow(int from, QChar ch)
{
    return pick_.next(count(), from, ch, [this](int row, const QString& typed) {
        return itemText(row).startsWith(typed, Qt::CaseInsensitive) ||
               itemData(row, kSearchRole).toString().startsWith(typed, Qt::CaseInsensitive);
    });
}

int TKeyDBLookupComboBox::rowOf(const QVariant& key) const
{
    // An invalid or null key matches no row, even one whose own data is null. Among duplicate keys
    // the first row wins.
    if (!key.isValid() || key.isNull())
        return -1;
    for (int i = 0; i < count(); ++i) {
        if (itemData(i) == key)
            return i;
    }
    return -1;
}

void TKeyDBLookupComboBox::SetKeyValue(const QVariant& key)
{
    // Set here because the index handler skips row -1 and is not called when the row stays the
    // same.
    keyValue_ = key;
    setCurrentIndex(rowOf(key));
}

void TKeyDBLookupComboBox::SetFieldValue(const QVariant& key)
{
    fieldValue_ = key;
    chosen_ = false;
    SetKeyValue(key);
}

void TKeyDBLookupComboBox::choose(const QVariant& key)
{
    keyValue_ = key;
    chosen_ = true;
}

void TKeyDBLookupComboBox::LoadListRows(db::Dataset& list)
{
    QList<std::pair<QVariant, QString>> rows;
    const db::Field key = list.field(KeyField);
    const db::Field text = list.field(ListField);
    // The two field handles are taken once and read at each record; the walk leaves the list's
    // cursor at its end.
    for (list.first(); !list.eof(); list.next())
        rows.append({key.value(), text.asString()});
    SetListRows(rows);
}

void TKeyDBLookupComboBox::DataChange()
{
    const db::Field f = BoundField();
    SetFieldValue(f.isValid() ? f.value() : QVariant());
}

void TKeyDBLookupComboBox::UpdateData()
{
    const db::Field f = BoundField();
    // Writes the key held, not that of the row shown, so a key without a row goes back unchanged.
    if (f.isValid())
        f.setValue(keyValue_);
}

bool TKeyDBLookupComboBox::ListVisible() const
{
    return listWatched_ && view()->isVisible();
}

void TKeyDBLookupComboBox::keyPressEvent(QKeyEvent* e)
{
    // Tested before the key rules, so plain F4 never reaches them; it is used up even when the
    // list is empty.
    if (e->key() == Qt::Key_F4 && funcShiftState(e->modifiers()) == Qt::NoModifier) {
        if (count() > 0)
            showPopup();
        e->accept();
        return;
    }
    // An arrow that moves the focus must not step the value on its way.
    std::unique_ptr<QKeyEvent> replacement;
    if (keyRules(this, e, Judge::AsArrived, replacement)) {
        e->accept();
        return;
    }
    const QKeyEvent* k = replacement ? replacement.get() : e;
    if (k->key() == Qt::Key_Escape) {
        if (DataSource())
            DataChange();
        else
            SetFieldValue(fieldValue_);
        e->accept();
        return;
    }
    const int before = currentIndex();
    if (printable(k)) {
        const int row = typedRow(before, k->text().at(0));
        // Without a new match the letter is still used up, so QComboBox's own search never sees
        // it.
        if (row >= 0 && row != before) {
            setCurrentIndex(row);
            choose(itemData(row));
        }
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(replacement ? replacement.get() : e);
    // Keys that QComboBox handles itself, such as a stepping arrow, count as a choice only if the
    // row changed.
    if (currentIndex() >= 0 && currentIndex() != before)
        choose(itemData(currentIndex()));
}

void TKeyDBLookupComboBox::keyReleaseEvent(QKeyEvent* e)
{
    QComboBox::keyReleaseEvent(e);
    keyUpHandler(this, e);
}

void TKeyDBLookupComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    if (!funcIsEnterExit(e))
        return;
    enterHandler(this);
    // Runs after enterHandler, so rows loaded there count. A held key without a row gives way to
    // the first row's key, while chosen_ stays as it was.
    if (!KeepsBlank && rowOf(keyValue_) < 0 && count() > 0)
        SetKeyValue(itemData(0));
}

void TKeyDBLookupComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    if (funcIsEnterExit(e))
        exitHandler(this);
}

bool TKeyDBLookupComboBox::eventFilter(QObject* watched, QEvent* e)
{
    if (!listWatched_)
        return QComboBox::eventFilter(watched, e);
    if (watched == view()->viewport() && e->type() == QEvent::Wheel) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == view() && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (printable(ke)) {
            const int row = typedRow(view()->currentIndex().row(), ke->text().at(0));
            // Typing in the open list moves only its highlight; the key held changes once a row is
            // taken.
            if (row >= 0)
                view()->setCurrentIndex(model()->index(row, modelColumn()));
            return true;
        }
        if (ke->key() == Qt::Key_F4 && funcShiftState(ke->modifiers()) == Qt::NoModifier) {
            const int row = view()->currentIndex().row();
            if (row >= 0) {
                setCurrentIndex(row);
                // Needed because setCurrentIndex sends no activated signal, so chosen_ would stay
                // unset.
                choose(itemData(row));
            }
            hidePopup();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, e);
}

void TKeyDBLookupComboBox::paintEvent(QPaintEvent* e)
{
    QComboBox::paintEvent(e);
    procPaintFocusFrame(this, rect());
}

}  // namespace wd
