// The open data-folder list of a selection window: the list table in the
// order the window shows, and the row changes its commands make.
#pragma once

#include "dataselect/DataList.h"

#include <vector>

namespace wd::dataselect {

class CompanyList {
public:
    // mDataList.db, or mRADARAR.DB for the server window.
    explicit CompanyList(const QString& tableName = kDataListTable);

    // Opens the table of the DB folder. The slot list is rebuilt first when
    // it is missing or of an older layout. Raises db::DbError.
    void open();
    void close();
    bool isOpen() const { return table_.isOpen(); }
    db::Table& table() { return table_; }
    QString tableName() const { return name_; }

    // Data-name order (free rows last) or folder order.
    void setSortByName(bool byName);
    bool sortByName() const { return byName_; }

    // Every row, in the current order.
    std::vector<DataListRow> rows();
    int count();

    // Makes the row of a folder, or of a key, the current row; false (not
    // moving) when there is none.
    bool gotoFolder(const QString& folder);
    bool gotoKey(int searchKey);
    DataListRow current();

    // Changes of the row with the key. Raise db::DbError (also when the
    // row is gone).
    void writeCompany(int searchKey, const DataListRow& company);
    // The company and its folder: a server folder linked into a slot.
    void writeLink(int searchKey, const DataListRow& company);
    // A free row, keeping SearchKey, Holder and HolderNo.
    void writeFree(int searchKey);
    // A free row pointing at the slot's local folder again.
    void unlink(int searchKey);
    // Reads the row's company afresh from its folder; a folder without a
    // company leaves the row alone. True when the row was written.
    bool refresh(int searchKey);

private:
    void editKey(int searchKey);

    QString name_;
    db::Table table_;
    bool byName_ = false;
};

}  // namespace wd::dataselect
