/*
 * Keeps one list table open and reads, finds and rewrites its rows for the selection window. The
 * methods share the table's cursor: gotoFolder and gotoKey place it, current reads the row under
 * it, and the write methods place it by SearchKey before editing. open must come before any of
 * these. A write to a missing key throws DbError.
 */
#include "dataselect/CompanyList.h"

namespace wd::dataselect {

using namespace db;

CompanyList::CompanyList(const QString& tableName)
    : name_(tableName)
{
}

void CompanyList::open()
{
    close();
    // Only the kDataListTable list is rebuilt when out of date, and this happens before the table
    // is opened.
    if (name_.compare(kDataListTable, Qt::CaseInsensitive) == 0 && !dataListIsCurrent())
        rebuildDataList();
    table_.open(dbFolderDatabase(), name_);
    // Applies the order remembered in byName_, which may have been set while the table was closed.
    setSortByName(byName_);
}

void CompanyList::close()
{
    table_.close();
}

void CompanyList::setSortByName(bool byName)
{
    byName_ = byName;
    if (!table_.isOpen())
        return;
    // SortIdx is used only when the table has more than six indexes; otherwise the order is asked
    // for by field names.
    if (!byName)
        table_.setIndexName(QStringLiteral("HolderIdx"));
    else if (table_.definition().indexes.size() > 6)
        table_.setIndexName(QStringLiteral("SortIdx"));
    else
        table_.setIndexFieldNames(QStringLiteral("Content;SearchKey"));
}

std::vector<DataListRow> CompanyList::rows()
{
    std::vector<DataListRow> out;
    // The walk leaves the cursor at the end, so callers must place it again before using current.
    for (table_.first(); !table_.eof(); table_.next())
        out.push_back(readRow(table_));
    return out;
}

int CompanyList::count()
{
    return table_.recordCount();
}

bool CompanyList::gotoFolder(const QString& folder)
{
    const Bookmark back = table_.bookmark();
    // Rows are compared one by one because sameFolder decides the match. A hit leaves the cursor
    // on the row; a miss puts it back.
    for (table_.first(); !table_.eof(); table_.next())
        if (sameFolder(table_[QStringLiteral("Holder")].asString(), folder))
            return true;
    if (back.valid)
        table_.gotoBookmark(back);
    return false;
}

bool CompanyList::gotoKey(int searchKey)
{
    return table_.locate(QStringLiteral("SearchKey"), {searchKey});
}

DataListRow CompanyList::current()
{
    return readRow(table_);
}

void CompanyList::editKey(int searchKey)
{
    if (!gotoKey(searchKey))
        throw DbError(ErrorCode::RecordNotFound, QStringLiteral("%1: SearchKey %2").arg(name_).arg(searchKey));
    // The row stays in edit state, and each caller finishes with post.
    table_.edit();
}

void CompanyList::writeCompany(int searchKey, const DataListRow& company)
{
    editKey(searchKey);
    writeCompanyFields(table_, company);
    table_.post();
}

void CompanyList::writeLink(int searchKey, const DataListRow& company)
{
    editKey(searchKey);
    writeCompanyFields(table_, company);
    table_[QStringLiteral("Holder")].setAsString(company.holder);
    table_.post();
}

void CompanyList::writeFree(int searchKey)
{
    DataListRow free;
    clearCompany(free);
    writeCompany(searchKey, free);
}

void CompanyList::unlink(int searchKey)
{
    editKey(searchKey);
    // HolderNo is read from the row under edit, before its fields are overwritten, to build the
    // free row and its folder.
    DataListRow free = freeRow(table_[QStringLiteral("HolderNo")].asInteger());
    writeCompanyFields(table_, free);
    table_[QStringLiteral("Holder")].setAsString(free.holder);
    table_.post();
}

bool CompanyList::refresh(int searchKey)
{
    if (!gotoKey(searchKey))
        return false;
    DataListRow row = current();
    // Without a company in the folder the row is left unchanged.
    if (!hasCompany(row.holder))
        return false;
    readCompany(row.holder, row, name_.compare(kDataListTable, Qt::CaseInsensitive) == 0 ? -1 : 0);
    writeCompany(searchKey, row);
    return true;
}

}  // namespace wd::dataselect
