// The data-aware look-up box of the key family: a list of rows, each a key
// and the text shown for it; the box holds the key of the chosen row. F4
// opens and closes the list; the mouse wheel never scrolls the open list;
// entering the box shows a valid row (the first when it holds none), unless
// the box keeps a blank. A key typed on the box or in
// its open list picks the row whose shown text, or whose search text (an
// era's letter), begins with it. Bound to a DataLink, it shows
// the key held in DataField of the current record and writes a key the
// user chose back when the record is posted; the row shown on entering is
// not a choice and changes no record.
#pragma once

#include "foundation/controls/DataLink.h"
#include "foundation/controls/KeyStyles.h"
#include "platform/widgets/typedpick.h"

#include <QComboBox>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace wd {

class TKeyDBLookupComboBox : public QComboBox, public TKeyControl, public DataAwareControl {
    Q_OBJECT
public:
    explicit TKeyDBLookupComboBox(QWidget* parent = nullptr);

    QString KeyField;
    QString ListField;
    // Entering the box leaves it without a row when it holds none: an era
    // left blank is a date not given, not the first era.
    bool KeepsBlank = false;

    // The rows of the list, in order: (key, shown text), and the text each
    // row is also found by when typed (none where the list is shorter).
    void SetListRows(const QList<std::pair<QVariant, QString>>& rows, const QStringList& searchTexts = {});
    int RowCount() const { return count(); }
    // The rows of a table or query: KeyField and ListField of each record,
    // from the first. Raises DbError(FieldNotFound) for an unknown field.
    void LoadListRows(db::Dataset& list);

    QVariant KeyValue() const { return keyValue_; }
    // A key that is not in the list is kept and shows no row.
    void SetKeyValue(const QVariant& key);
    // The record's value: the key shown, and what Esc goes back to.
    void SetFieldValue(const QVariant& key);
    QVariant FieldValue() const { return fieldValue_; }

    bool ListVisible() const;
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool clearsEsc() const override { return true; }

    void DataChange() override;
    bool DataModified() const override { return chosen_ && keyValue_ != fieldValue_; }
    void UpdateData() override;

private:
    int rowOf(const QVariant& key) const;
    // The row a printable key picks from row from; -1 for none.
    int typedRow(int from, QChar ch);

    void choose(const QVariant& key);

    QVariant keyValue_;
    QVariant fieldValue_;
    bool chosen_ = false;  // the user picked a row since the record was shown
    bool listWatched_ = false;  // the list has opened: its widgets exist and are watched
    TypedPick pick_;
};

}  // namespace wd
