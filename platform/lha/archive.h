// LHA archives: a writer of level-2 headers (-lh5-, or -lh0- where
// compression does not pay) and a reader of level-0, 1 and 2 headers
// (-lh0-, -lh5-, -lh6-, -lh7-, -lhd-). Names inside an archive are CP932,
// their folders separated by backslashes or 0xFF.
#pragma once

#include "platform/lha/lhaerror.h"

#include <QDateTime>
#include <QFileDevice>
#include <QIODevice>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace wd::lha {

struct Entry {
    QString path;  // relative, folders separated by '/'
    QString method;  // "-lh5-", "-lh0-", "-lhd-" …
    bool isDirectory = false;
    qint64 compressedSize = 0;
    qint64 originalSize = 0;
    QDateTime modified;
    std::uint16_t crc = 0;
    int headerLevel = 0;
};

// Refuses a name that could leave the folder it is extracted to: absolute
// paths, drive letters and ".." components. Returns the cleaned relative
// path with '/' separators.
QString safeRelativePath(const QString& name);

class Writer {
public:
    // out must be open for writing and seekable: a file whose compression
    // did not pay is written again stored, over its compressed bytes.
    explicit Writer(QFileDevice& out);

    // source must be open and seekable. A name CP932 cannot hold raises
    // LhaNameError: the archive could not give it back.
    void addFile(const QString& archivePath, QIODevice& source, const QDateTime& modified);
    void addFile(const QString& archivePath, const QString& nativeFile);
    void addDirectory(const QString& archivePath, const QDateTime& modified);
    // Writes the end mark. The archive is complete only after this.
    void finish();

private:
    QFileDevice& out_;
};

class Reader {
public:
    explicit Reader(QIODevice& in);

    // Reads the next header; false at the end mark. Throws on a damaged
    // header, an unsafe name or an archive that ends without its end mark.
    // A folder entry "./" (the folder another writer started in) is passed
    // over.
    bool next(Entry& entry);
    // Decompresses the current entry into out and checks its CRC.
    void extract(QIODevice& out);
    // Moves past the current entry's data without reading it.
    void skip();

private:
    bool readHeader(Entry& entry);

    QIODevice& in_;
    Entry current_;
    qint64 dataStart_ = -1;
    bool dataPending_ = false;
};

// Every file and sub-folder of folder, with paths relative to it, into a
// new archive file; include, when given, picks the entries by relative path.
// The archive is written beside its name and renamed into place when
// complete.
void createArchive(const QString& archiveFile, const QString& folder,
                   const std::function<bool(const QString& relativePath)>& include = {});

// Every entry of the archive into folder, which must exist. Each file is
// written beside its name and renamed into place after its CRC has checked.
void extractArchive(const QString& archiveFile, const QString& folder);

QList<Entry> listArchive(const QString& archiveFile);

}  // namespace wd::lha
