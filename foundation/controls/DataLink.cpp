/*
 * Keeps a set of bound controls in step with the current record of one table. SetDataSource()
 * enters a control in the link's list, and whichever of the two is destroyed first drops out of
 * the other's view. Moves, searches, Append() and Post() share one order: UpdateRecord() writes
 * the changed controls into the record, the table acts, and DataChanged() shows the result.
 * Without an open table these calls do nothing.
 */
#include "foundation/controls/DataLink.h"

#include "platform/db/Table.h"

#include <algorithm>

namespace wd {

// ---------------------------------------------------------------- controls

DataAwareControl::~DataAwareControl()
{
    if (link_)
        link_->detach(this);
}

void DataAwareControl::SetDataSource(DataLink* link)
{
    // Setting the same link again does not refresh the control, so a DataField changed after
    // binding shows only at a later DataChange().
    if (link_ == link)
        return;
    if (link_)
        link_->detach(this);
    link_ = link;
    if (link)
        link->attach(this);
    // Runs for a null link too, so that an unbound control stops showing the old record's value.
    DataChange();
}

db::Field DataAwareControl::BoundField() const
{
    if (!link_ || !link_->open() || DataField.isEmpty())
        return {};
    return link_->DataSet()->field(DataField);
}

// ---------------------------------------------------------------- link

DataLink::DataLink(db::Table* table, QObject* parent) : QObject(parent), table_(table) {}

DataLink::~DataLink()
{
    // The controls' own pointers to the link clear themselves.
    controls_.clear();
}

void DataLink::attach(DataAwareControl* control)
{
    if (std::find(controls_.begin(), controls_.end(), control) == controls_.end())
        controls_.push_back(control);
}

void DataLink::detach(DataAwareControl* control)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

bool DataLink::open() const
{
    return table_ && table_->isOpen();
}

void DataLink::SetDataSet(db::Table* table)
{
    table_ = table;
    DataChanged();
}

void DataLink::DataChanged()
{
    // A control may unbind itself while it is told.
    const std::vector<DataAwareControl*> controls = controls_;
    for (DataAwareControl* c : controls)
        c->DataChange();
    emit dataChange();
}

bool DataLink::Modified() const
{
    return std::any_of(controls_.begin(), controls_.end(), [](const DataAwareControl* c) { return c->DataModified(); });
}

void DataLink::UpdateRecord()
{
    // With no control changed the table's state is left alone, so a plain move starts no edit.
    if (!open() || !Modified())
        return;
    if (table_->state() == db::DatasetState::Browse)
        table_->edit();
    for (DataAwareControl* c : controls_) {
        if (c->DataModified())
            c->UpdateData();
    }
}

void DataLink::First()
{
    if (!open())
        return;
    // Comes before the move, while the current record is still the one the values were typed for.
    // An exception here leaves the table unmoved and the controls not refreshed.
    UpdateRecord();
    table_->first();
    DataChanged();
}

void DataLink::Next()
{
    if (!open())
        return;
    UpdateRecord();
    table_->next();
    DataChanged();
}

void DataLink::Prior()
{
    if (!open())
        return;
    UpdateRecord();
    table_->prior();
    DataChanged();
}

void DataLink::Last()
{
    if (!open())
        return;
    UpdateRecord();
    table_->last();
    DataChanged();
}

bool DataLink::Locate(const QString& fields, const QVariantList& values, db::LocateOptions options)
{
    if (!open())
        return false;
    UpdateRecord();
    const bool found = table_->locate(fields, values, options);
    // The refresh does not depend on the result: a failed search shows the current record again
    // too.
    DataChanged();
    return found;
}

bool DataLink::FindKey(const QVariantList& values)
{
    if (!open())
        return false;
    UpdateRecord();
    const bool found = table_->findKey(values);
    DataChanged();
    return found;
}

void DataLink::Edit()
{
    if (!open())
        return;
    // The row is read afresh when another program changed it; what was
    // typed meanwhile stays.
    table_->edit();
    const std::vector<DataAwareControl*> controls = controls_;
    for (DataAwareControl* c : controls) {
        if (!c->DataModified())
            c->DataChange();
    }
    emit dataChange();
}

void DataLink::Append()
{
    if (!open())
        return;
    UpdateRecord();
    table_->append();
    DataChanged();
}

void DataLink::Post()
{
    if (!open())
        return;
    UpdateRecord();
    table_->post();
    DataChanged();
}

void DataLink::Cancel()
{
    if (!open())
        return;
    // UpdateRecord() is left out on purpose of the call: DataChanged() replaces what was typed
    // with the record's values.
    table_->cancel();
    DataChanged();
}

}  // namespace wd
