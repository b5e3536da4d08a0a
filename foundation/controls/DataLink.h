// The binding of the data-aware controls (TKeyDBEdit, TKeyDBCheckBox,
// TKeyDBLookupComboBox) to the current record of a table.
//
//   db::Table syain(db, "mSyain.DB");
//   DataLink link(&syain);
//   kdedtName->DataField = "SyainMei";
//   kdedtName->SetDataSource(&link);   // shows the current record at once
//   link.Next();                       // every bound control follows
//   link.Post();                       // their changes go into the record
//
// The controls follow moves made through the link; a window that moves the
// table itself (a range, a find) calls DataChanged() afterwards. A move or
// an append through the link writes the controls' changes into the record
// first, so that the table posts them as it does any pending edit. Errors
// of the table layer (a value that does not fit its field, a repeated key,
// an unknown DataField) reach the caller as the layer's DbError; the record
// then stays in edit and the controls keep what was typed.
#pragma once

#include "platform/db/Dataset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <vector>

namespace wd {

namespace db {
class Table;
}

class DataLink;

// What a data-aware control shares: its field name and its link.
class DataAwareControl {
public:
    virtual ~DataAwareControl();

    // The field of the link's table the control shows; empty: none.
    QString DataField;

    DataLink* DataSource() const { return link_; }
    // Binds the control (null unbinds it) and shows the link's record.
    void SetDataSource(DataLink* link);

protected:
    friend class DataLink;

    DataAwareControl() = default;

    // The bound field of the current record; an invalid Field when the
    // control has no link, no DataField or the link no open table. An
    // unknown DataField raises DbError(FieldNotFound).
    db::Field BoundField() const;

    // Shows the record's value of the field (empty without one).
    virtual void DataChange() = 0;
    // The user changed the value since the record was shown.
    virtual bool DataModified() const = 0;
    // Writes the value into the field of the record being edited.
    virtual void UpdateData() = 0;

private:
    QPointer<DataLink> link_;
};

class DataLink : public QObject {
    Q_OBJECT
public:
    explicit DataLink(db::Table* table = nullptr, QObject* parent = nullptr);
    ~DataLink() override;

    // The table is not owned; it must outlive its use through the link.
    void SetDataSet(db::Table* table);
    db::Table* DataSet() const { return table_; }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Locate(const QString& fields, const QVariantList& values, db::LocateOptions options = 0);
    bool FindKey(const QVariantList& values);

    void Edit();
    void Append();
    // Writes the controls' changes into the record and posts it.
    void Post();
    // Drops the record's changes, and what was typed in the controls.
    void Cancel();

    // Writes the changed controls' values into the record, putting the
    // table into edit when it browses.
    void UpdateRecord();
    // A control holds a change not yet written into the record.
    bool Modified() const;
    // Every bound control shows the current record again.
    void DataChanged();

signals:
    // After the bound controls showed the current record.
    void dataChange();

private:
    friend class DataAwareControl;
    void attach(DataAwareControl* control);
    void detach(DataAwareControl* control);
    bool open() const;

    db::Table* table_ = nullptr;
    std::vector<DataAwareControl*> controls_;
};

}  // namespace wd
