// migrator-reader <file>: reads one older database through mdbtools' libmdb
// for the migrator, which starts it and talks to it over its standard input
// and output (migrator/OlderDbProtocol.h). libmdb is not safe on damaged
// pages: should it fail here, only this process ends, and the migrator
// reads that as a damaged file.
#include "migrator/OlderDbProtocol.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Last: it opens a C block around glib's headers, which reach the C++
// library's once these are in.
#include <glib.h>
#include <mdbtools.h>

using namespace wd::migrator::olderdb;

namespace {

// A database far larger than any the older product kept still reads in
// this much; a damaged count that asks for more ends the reader, not the
// machine.
constexpr rlim_t kAddressSpace = rlim_t(2) << 30;
constexpr size_t kFlushAt = 64 * 1024;

class Out {
public:
    void frame(char tag, const std::string& payload)
    {
        buffer_.push_back(tag);
        put32(buffer_, std::uint32_t(payload.size()));
        buffer_ += payload;
        if (buffer_.size() >= kFlushAt)
            flush();
    }
    void end(Status status, std::uint32_t detail = 0)
    {
        std::string p;
        put32(p, status);
        put32(p, detail);
        frame(kEnd, p);
        flush();
    }
    void flush()
    {
        const char* at = buffer_.data();
        size_t left = buffer_.size();
        while (left > 0) {
            const ssize_t n = ::write(1, at, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                std::_Exit(1);  // the migrator has gone
            at += n;
            left -= size_t(n);
        }
        buffer_.clear();
    }
    static void put32(std::string& s, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            s.push_back(char((v >> (8 * i)) & 0xff));
    }

private:
    std::string buffer_;
};

// Exactly n bytes of the input; false at its end.
bool readExactly(void* to, size_t n)
{
    char* at = static_cast<char*>(to);
    while (n > 0) {
        const ssize_t got = ::read(0, at, n);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        n -= size_t(got);
    }
    return true;
}

bool read32(std::uint32_t& v)
{
    unsigned char b[4];
    if (!readExactly(b, 4))
        return false;
    v = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    return true;
}

bool readName(std::string& s)
{
    std::uint32_t n = 0;
    if (!read32(n) || n > kMaxName)
        return false;
    s.assign(n, '\0');
    return readExactly(s.data(), n);
}

// An amount of the row just read as the library writes it: the sign, the
// whole units (at least "0"), a point and four decimals; "" for a null.
bool money(MdbHandle* mdb, const MdbColumn* col, char* to)
{
    if (col->cur_value_len == 0) {
        to[0] = '\0';
        return true;
    }
    if (col->cur_value_len != 8 || col->cur_value_start < 0 || col->cur_value_start + 8 > mdb->fmt->pg_size)
        return false;
    std::uint64_t raw = 0;
    for (int i = 7; i >= 0; --i)
        raw = raw << 8 | static_cast<unsigned char>(mdb->pg_buf[col->cur_value_start + i]);
    const bool negative = raw >> 63;
    const std::uint64_t magnitude = negative ? ~raw + 1 : raw;
    std::snprintf(to, 32, "%s%llu.%04llu", negative ? "-" : "", static_cast<unsigned long long>(magnitude / 10000),
                  static_cast<unsigned long long>(magnitude % 10000));
    return true;
}

MdbCatalogEntry* userTable(MdbHandle* mdb, const std::string& name)
{
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (e && mdb_is_user_table(e) && name == e->object_name)
            return e;
    }
    return nullptr;
}

void readTable(MdbHandle* mdb, const std::string& name, const std::vector<std::string>& columns, Out& out)
{
    MdbCatalogEntry* entry = userTable(mdb, name);
    if (!entry) {
        out.end(NoTable);
        return;
    }
    MdbTableDef* t = mdb_read_table(entry);
    if (!t) {
        out.end(Unreadable);
        return;
    }
    struct Free {
        MdbTableDef* t;
        ~Free() { mdb_free_tabledef(t); }
    } owned{t};
    GPtrArray* read = mdb_read_columns(t);
    if (!read || !t->columns || t->columns->len != t->num_cols) {
        out.end(Unreadable);
        return;
    }
    const size_t n = columns.size();
    // Twice the library's bound size, and zeroed: what it writes stays
    // inside and ends in a NUL.
    std::vector<std::vector<char>> buffers(n, std::vector<char>(2 * MDB_BIND_SIZE, '\0'));
    std::vector<int> lengths(n, 0);
    std::vector<MdbColumn*> bound(n, nullptr);
    for (size_t c = 0; c < n; ++c) {
        int number = 0;
        for (unsigned k = 0; k < t->num_cols && number == 0; ++k) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, k));
            if (col && columns[c] == col->name)
                number = int(k) + 1;
        }
        if (number == 0) {
            out.end(NoColumn, std::uint32_t(c));
            return;
        }
        bound[c] = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, unsigned(number - 1)));
        // Amounts are read from the row's bytes: the library's conversion
        // of them costs more than all the rest of a row.
        if (bound[c]->col_type != MDB_MONEY)
            mdb_bind_column(t, number, buffers[c].data(), &lengths[c]);
    }
    mdb_rewind_table(t);
    std::uint32_t rows = 0;
    std::string row;
    while (mdb_fetch_row(t)) {
        row.clear();
        for (size_t c = 0; c < n; ++c) {
            const char* value = buffers[c].data();
            if (bound[c]->col_type == MDB_MONEY) {
                if (!money(mdb, bound[c], buffers[c].data())) {
                    out.end(Unreadable);
                    return;
                }
            }
            const size_t length = strnlen(value, kMaxValue);
            Out::put32(row, std::uint32_t(length));
            row.append(value, length);
        }
        out.frame(kRow, row);
        ++rows;
    }
    out.end(Ok, rows);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit space{kAddressSpace, kAddressSpace};
    setrlimit(RLIMIT_AS, &space);
    // The older product wrote its Jet 3 text in CP932.
    setenv("MDB_JET3_CHARSET", "CP932", 1);

    Out out;
    MdbHandle* mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb || !mdb_read_catalog(mdb, MDB_TABLE)) {
        out.end(Unreadable);
        return 0;
    }
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (!e || !mdb_is_user_table(e))
            continue;
        std::string p;
        Out::put32(p, std::uint32_t(e->table_pg));
        p += e->object_name;
        out.frame(kTable, p);
    }
    out.end(Ok);

    for (char tag = 0; readExactly(&tag, 1);) {
        std::string table;
        std::uint32_t count = 0;
        if (tag != kRead || !readName(table) || !read32(count) || count > kMaxColumns)
            return 1;
        std::vector<std::string> columns(count);
        for (std::string& c : columns)
            if (!readName(c))
                return 1;
        readTable(mdb, table, columns, out);
    }
    mdb_close(mdb);
    return 0;
}
