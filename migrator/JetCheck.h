// Checks of a Jet file's pages made before the reader of older databases is
// asked for a table: the file is whole pages; a table's definition (its
// chain of definition pages, its counts, column entries and names) lies
// inside its pages; its usage map and free-space map are rows that exist;
// every page the usage map names is in the file; the rows of its data pages
// lie inside their pages; and its row count fits the pages it owns. What
// passes here can still be damaged in ways only a full reader sees: that
// reader runs in a child process (OlderDb.cpp).
#pragma once

#include <QFile>
#include <QString>

#include <cstdint>

namespace wd::migrator {

class TJetFile {
public:
    // Opens the file of a Jet 3 (2 KB pages) or Jet 4 (4 KB pages)
    // database. Raises OlderDbError (Damaged) when it is not whole pages or
    // cannot be read.
    TJetFile(const QString& path, bool jet4);

    qint64 pageCount() const { return pages_; }
    // The row count of the table whose definition starts at that page,
    // after the checks above. Raises OlderDbError (Damaged).
    std::uint32_t checkTable(std::uint32_t page);

    // The catalogue's definition page.
    static constexpr std::uint32_t kCatalogPage = 2;

private:
    struct Format {
        int pageSize;
        int rowCountAt;    // data pages: the row count, then the row offsets
        int numRowsAt;     // definitions: the table's row count
        int numColsAt;     // the column count; the variable ones 2 bytes before
        int usageMapAt;    // the usage map's row pointer; the free map's 4 after
        int colsStartAt;   // the index entries, then the column entries
        int realIndexEntry;
        int colEntry;
        int colFlagsAt;    // within a column entry
        int colFixedAt;
        int colSizeAt;
        int nameLength;    // bytes of a column name's length
    };
    QByteArray page(qint64 n);
    [[noreturn]] void damaged() const;
    // The bytes of a row named by a row pointer (page << 8 | row).
    QByteArray row(std::uint32_t pointer);
    // Walks the usage map: every page it names; the data pages of the table
    // have their row tables checked and add to the rows the table can hold.
    qint64 mapCapacity(const QByteArray& map, std::uint32_t tdef);
    qint64 dataPageRows(qint64 n, std::uint32_t tdef);

    QString path_;
    QFile file_;
    QByteArray whole_;
    Format f_;
    qint64 pages_ = 0;
};

}  // namespace wd::migrator
