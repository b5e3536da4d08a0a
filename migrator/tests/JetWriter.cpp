/*
 * Builds a complete Jet 3 database image in memory and writes it out in one go. jet3Database packs
 * each value through encodeValue and packRow, works out page numbers in a first pass over the
 * sizes, settles the usage maps, and then appends the pages in exactly that order. Both passes
 * must arrive at the same sizes, because definitions, catalogue rows and usage maps refer to pages
 * by number and nothing is patched once it has been appended. The helpers keep no state between
 * calls.
 */
#include "migrator/tests/JetWriter.h"

#include "platform/core/cp932.h"

#include <QFile>

#include <array>
#include <stdexcept>

namespace wd::migrator::test {

namespace {

constexpr int kPage = 2048;
constexpr int kRowCountOffset = 8;  // data pages: row count, then the offsets
// Goes into ParentId of each catalogue row that describes a table.
constexpr std::uint32_t kTablesParent = 0x0F000001;

// Overwrites bytes the caller has already allocated, low byte first, so 0x0411 is stored as 11 04.
// The append variants below grow the buffer instead.
void put16(QByteArray& b, int at, int v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}

void put32(QByteArray& b, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

void append16(QByteArray& b, int v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

void append32(QByteArray& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

// RC4 as the header of a Jet file is enciphered with.
void rc4(const std::array<unsigned char, 4>& key, char* data, int length)
{
    // The state is rebuilt on each call and the data is only XORed with the key stream, so a
    // second call with the same key restores the plain bytes.
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[size_t(i)] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[size_t(i)] + key[size_t(i % 4)]) & 0xff;
        std::swap(s[size_t(i)], s[size_t(j)]);
    }
    int x = 0, y = 0;
    for (int n = 0; n < length; ++n) {
        x = (x + 1) & 0xff;
        y = (y + s[size_t(x)]) & 0xff;
        std::swap(s[size_t(x)], s[size_t(y)]);
        data[n] = char(static_cast<unsigned char>(data[n]) ^ s[size_t((s[size_t(x)] + s[size_t(y)]) & 0xff)]);
    }
}

bool isFixed(JetType t)
{
    return t != JetType::Text;
}

// Gives the bytes a column takes in the fixed part of a row. Zero for a Boolean means it reserves
// no space there; Text also gets zero, and its declared size is used instead.
int fixedSize(JetType t)
{
    switch (t) {
    case JetType::Int: return 2;
    case JetType::Long: return 4;
    case JetType::Money: return 8;
    default: return 0;  // Booleans live in the null mask
    }
}

// The catalogue's own columns (an OLE column of properties that stays null).
struct ColumnLayout {
    QByteArray name;
    std::uint8_t type;
    // Bytes reserved for a fixed column, or the declared maximum of a variable one.
    int size;
    bool fixed;
    // Counted from the byte after the row's column count, hence the "1 +" in packRow.
    int fixedOffset = 0;
    // Position among the variable columns only; it stays 0 and unused for a fixed column.
    int varIndex = 0;
};

struct TableLayout {
    QByteArray name;
    std::vector<ColumnLayout> columns;
    int varCount = 0;
    bool system = false;
    std::vector<QByteArray> rows;  // packed
};

// Hands out fixed offsets and variable indexes in column order. Types 0x0A and 0x0B are variable,
// the rest fixed. Columns Boolean, Long, Int get offsets 0, 0 and 4, since the Boolean has size 0
// and does not advance the offset.
TableLayout layoutOf(const QByteArray& name, const std::vector<std::pair<QByteArray, std::pair<std::uint8_t, int>>>& cols,
                     bool system)
{
    TableLayout t;
    t.name = name;
    t.system = system;
    int fixedAt = 0;
    for (const auto& [colName, typeSize] : cols) {
        ColumnLayout c{colName, typeSize.first, typeSize.second, typeSize.first != 0x0A && typeSize.first != 0x0B};
        if (c.fixed) {
            c.fixedOffset = fixedAt;
            fixedAt += c.size;
        } else {
            c.varIndex = t.varCount++;
        }
        t.columns.push_back(c);
    }
    return t;
}

// One row in the Jet 3 layout: the column count, the fixed values, the
// variable values, then from the end backwards the null mask, the count of
// variable columns, the jump table and the variable offsets (eod first).
QByteArray packRow(const TableLayout& t, const std::vector<QByteArray>& values, const std::vector<bool>& present,
                   const std::vector<bool>& bits)
{
    // values, present and bits run parallel to the columns. present decides whether bytes are
    // copied into the row, bits what the null mask says; the two differ for Booleans and for null
    // numbers.
    const int n = int(t.columns.size());
    int fixedLength = 0;
    for (const ColumnLayout& c : t.columns)
        if (c.fixed)
            fixedLength = std::max(fixedLength, c.fixedOffset + c.size);
    QByteArray row(1 + fixedLength, '\0');
    row[0] = char(n);
    for (int i = 0; i < n; ++i) {
        const ColumnLayout& c = t.columns[size_t(i)];
        if (c.fixed && present[size_t(i)])
            row.replace(1 + c.fixedOffset, values[size_t(i)].size(), values[size_t(i)]);
    }
    const int mask = (n + 7) / 8;
    QByteArray nullMask(mask, '\0');
    // A set bit means "not null", or "true" for a Boolean. Column 10 is bit 2 of byte 1.
    for (int i = 0; i < n; ++i)
        if (bits[size_t(i)])
            nullMask[i / 8] = char(nullMask[i / 8] | (1 << (i % 8)));
    // A row without variable columns ends in the null mask alone, with no count, jump table or
    // offsets.
    if (t.varCount == 0)
        return row + nullMask;

    std::vector<int> offsets;  // var columns in order, then eod
    for (const ColumnLayout& c : t.columns) {
        if (c.fixed)
            continue;
        // The index comes from the element's address, so the loop must keep iterating by
        // reference.
        const int i = int(&c - t.columns.data());
        // A null column still records an offset, equal to the next one, which makes its length
        // zero and keeps the offsets in step with varIndex.
        offsets.push_back(row.size());
        if (present[size_t(i)])
            row.append(values[size_t(i)]);
    }
    const int eod = row.size();
    offsets.push_back(eod);
    const int vars = t.varCount;
    // Offsets are stored as single bytes, so each 256 boundary at or below eod needs a jump entry
    // to recover the high part.
    const int needed = eod / 256;
    int jumps = needed;
    // The jump table is part of the row's length, so adding an entry can call for another. With
    // eod 254, three variable columns and a one-byte mask the length is 260, which needs one jump;
    // with it the length is 261 and the loop stops, although no offset reaches 256.
    for (;;) {
        const int length = eod + 1 + vars + jumps + 1 + mask;
        if ((length - 1) / 256 <= jumps)
            break;
        ++jumps;
    }
    if (jumps > needed + 1)
        throw std::invalid_argument("row layout");
    // eod and the offsets, last column first, low bytes only.
    for (int i = vars; i >= 0; --i)
        row.append(char(offsets[size_t(i)] & 0xff));
    // The jump table: for each 256 boundary the first offset beyond it,
    // nearest the count byte first; a dummy entry where the row's length
    // asks for one more than the offsets need.
    QByteArray jumpTable;
    for (int j = 0; j < needed; ++j) {
        int first = 0;
        // This ends without a bounds check because eod is the last offset and is at least 256 *
        // needed.
        while (offsets[size_t(first)] < 256 * (j + 1))
            ++first;
        jumpTable.prepend(char(first));
    }
    if (jumps > needed)
        jumpTable.prepend(char(0xff));
    row.append(jumpTable);
    row.append(char(vars));
    return row + nullMask;
}

// Turns one value into its stored bytes and sets two flags: present, whether there are bytes to
// place, and bit, the column's null mask bit. A value of the wrong kind throws.
QByteArray encodeValue(const JetColumn& c, const JetValue& v, bool& present, bool& bit)
{
    present = !std::holds_alternative<std::monostate>(v);
    bit = present;
    QByteArray out;
    switch (c.type) {
    case JetType::Text: {
        if (!present)
            return out;
        const QString* s = std::get_if<QString>(&v);
        if (!s)
            throw std::invalid_argument("text value expected");
        out = cp932::encode(*s);
        // The limit is in CP932 bytes, not characters: a column of size 30 holds 15 kanji. An
        // empty text passes with its bit set, which keeps it distinct from null.
        if (out.size() > c.size)
            throw std::invalid_argument("text longer than its column");
        return out;
    }
    case JetType::Boolean: {
        // The value lives only in the mask bit, so null and false are stored alike.
        present = false;
        const bool* b = std::get_if<bool>(&v);
        if (!b && !std::holds_alternative<std::monostate>(v))
            throw std::invalid_argument("Boolean value expected");
        bit = b && *b;
        return out;
    }
    case JetType::Int:
    case JetType::Long: {
        // A null number still returns zero bytes, because its place in the fixed part exists
        // whether or not it is filled.
        out = QByteArray(fixedSize(c.type), '\0');
        if (!present)
            return out;
        const std::int64_t* i = std::get_if<std::int64_t>(&v);
        if (!i)
            throw std::invalid_argument("integer value expected");
        // Little-endian two's complement, cut to the column's width: -2 in an Int column becomes
        // FE FF.
        for (int k = 0; k < out.size(); ++k)
            out[k] = char((std::uint64_t(*i) >> (8 * k)) & 0xff);
        return out;
    }
    case JetType::Money: {
        out = QByteArray(8, '\0');
        if (!present)
            return out;
        const JetMoney* m = std::get_if<JetMoney>(&v);
        if (!m)
            throw std::invalid_argument("money value expected");
        for (int k = 0; k < 8; ++k)
            out[k] = char((std::uint64_t(m->raw) >> (8 * k)) & 0xff);
        return out;
    }
    }
    return out;
}

// The definition block of a table: its counts, columns and names.
QByteArray definition(const TableLayout& t, std::uint32_t rows, std::uint32_t usageRow)
{
    // The block's size depends only on the columns and their names, never on rows or usageRow.
    // jet3Database relies on this when it measures with placeholder values.
    QByteArray d;
    d.append(char(0x02));
    d.append(char(0x01));
    d.append("VC", 2);
    append32(d, 0);  // next definition page, set when split
    append32(d, 0);  // length, set below
    append32(d, rows);
    append32(d, 0);  // autonumber
    d.append(char(t.system ? 0x53 : 0x4e));
    append16(d, int(t.columns.size()));
    append16(d, t.varCount);
    append16(d, int(t.columns.size()));
    append32(d, 0);  // logical indexes
    append32(d, 0);  // real indexes
    // A map reference holds the page number in the upper three bytes and the row on that page in
    // the lowest.
    append32(d, usageRow);
    append32(d, usageRow);  // pages with free space: the same map
    for (size_t i = 0; i < t.columns.size(); ++i) {
        const ColumnLayout& c = t.columns[i];
        d.append(char(c.type));
        append16(d, int(i));
        append16(d, c.fixed ? 0 : c.varIndex);
        append16(d, int(i));
        append16(d, c.type == 0x0A ? 0x0411 : 0);  // sort order
        append16(d, c.type == 0x0A ? 932 : 0);     // code page
        append16(d, 0);
        d.append(char(c.fixed ? 0x03 : 0x02));
        append16(d, c.fixed ? c.fixedOffset : 0);
        append16(d, c.size);
    }
    for (const ColumnLayout& c : t.columns) {
        // The name's length is a single byte counting CP932 bytes.
        d.append(char(c.name.size()));
        d.append(c.name);
    }
    append16(d, 0xffff);
    // The length leaves out the first eight bytes and can only be set once the names are in.
    put32(d, 8, std::uint32_t(d.size() - 8));
    return d;
}

// Definition pages of a block, chained by their next-page fields.
std::vector<QByteArray> definitionPages(const QByteArray& block, int firstPage)
{
    std::vector<QByteArray> pages;
    QByteArray first = block.left(kPage);
    pages.push_back(first);
    // The first page takes 2048 bytes of the block, header included; later pages have their own
    // eight-byte header and carry 2040. A block of 3000 bytes leaves 952 for the second page.
    for (int at = kPage; at < block.size(); at += kPage - 8) {
        QByteArray p;
        p.append(char(0x02));
        p.append(char(0x01));
        p.append("VC", 2);
        append32(p, 0);
        p.append(block.mid(at, kPage - 8));
        pages.push_back(p);
    }
    // The links assume the pages are stored consecutively from firstPage. The last page keeps 0,
    // which ends the chain.
    for (size_t i = 0; i + 1 < pages.size(); ++i)
        put32(pages[i], 4, std::uint32_t(firstPage + int(i) + 1));
    for (QByteArray& p : pages)
        p.append(QByteArray(kPage - p.size(), '\0'));
    return pages;
}

// Data pages holding rows in order, each from the end of the page down.
std::vector<QByteArray> dataPages(const std::vector<QByteArray>& rows, std::uint32_t tdefPage)
{
    std::vector<QByteArray> pages;
    QByteArray page;
    int count = 0, end = kPage;
    auto start = [&] {
        page = QByteArray(kPage, '\0');
        page[0] = char(0x01);
        page[1] = char(0x01);
        put32(page, 4, tdefPage);
        count = 0;
        end = kPage;
    };
    auto finish = [&] {
        put16(page, kRowCountOffset, count);
        // Free space is the gap between the offset list and the lowest row.
        put16(page, 2, end - (kRowCountOffset + 2 + 2 * count));
        pages.push_back(page);
    };
    start();
    for (const QByteArray& r : rows) {
        // A row alone on a page can have at most 2036 bytes: 2048 less ten of header and two for
        // its offset.
        if (r.size() + 2 + kRowCountOffset + 2 > kPage)
            throw std::invalid_argument("row longer than a page");
        // The test includes the new row's own offset entry. Rows of 100 bytes go 19 to a page; a
        // twentieth would start at 48, inside an offset list that ends at 50.
        if (end - r.size() < kRowCountOffset + 2 + 2 * (count + 1)) {
            finish();
            start();
        }
        end -= int(r.size());
        page.replace(end, r.size(), r);
        put16(page, kRowCountOffset + 2 + 2 * count, end);
        ++count;
    }
    // An empty table still gets one data page, with a row count of 0.
    if (count > 0 || pages.empty())
        finish();
    return pages;
}

QByteArray headerPage()
{
    QByteArray p(kPage, '\0');
    p[1] = char(0x01);
    // The explicit length keeps the terminating zero, which a plain C string conversion would
    // drop.
    p.replace(4, 16, QByteArray("Standard Jet DB\0", 16));
    put32(p, 0x14, 0);       // Jet 3
    put16(p, 0x3a, 0x0411);  // sort order
    put16(p, 0x3c, 932);     // code page
    put32(p, 0x3e, 0);       // no page encryption
    // Enciphers bytes 0x18 to 0x95, so the sort order, code page and encryption fields must be set
    // before this call.
    rc4({0xc7, 0xda, 0x39, 0x6b}, p.data() + 0x18, 126);
    return p;
}

}  // namespace

QByteArray jet3Database(const std::vector<JetTable>& tables)
{
    // The tables in the file's layout, their rows packed.
    std::vector<TableLayout> user;
    for (const JetTable& t : tables) {
        // A row stores its column count in one byte.
        if (t.columns.size() > 255)
            throw std::invalid_argument("too many columns");
        std::vector<std::pair<QByteArray, std::pair<std::uint8_t, int>>> cols;
        for (const JetColumn& c : t.columns)
            cols.push_back({cp932::encode(c.name),
                            {std::uint8_t(c.type), c.type == JetType::Text ? c.size : fixedSize(c.type)}});
        TableLayout l = layoutOf(cp932::encode(t.name), cols, false);
        for (const std::vector<JetValue>& r : t.rows) {
            const size_t n = t.columns.size();
            std::vector<QByteArray> values(n);
            std::vector<bool> present(n), bits(n);
            for (size_t i = 0; i < n; ++i) {
                bool p = false, b = false;
                // A row shorter than the column list is filled up with nulls; values beyond the
                // last column are ignored.
                values[i] = encodeValue(t.columns[i], i < r.size() ? r[i] : JetValue{}, p, b);
                // Fixed columns count as present even when null, so their zero bytes are written
                // and only the mask bit marks the null.
                present[i] = p || isFixed(t.columns[i].type);
                bits[i] = b;
            }
            l.rows.push_back(packRow(l, values, present, bits));
        }
        user.push_back(std::move(l));
    }
    TableLayout catalog = layoutOf("MSysObjects",
                                   {{"Id", {0x04, 4}},
                                    {"ParentId", {0x04, 4}},
                                    {"Name", {0x0A, 255}},
                                    {"Type", {0x03, 2}},
                                    {"Flags", {0x04, 4}},
                                    {"LvProp", {0x0B, 0}}},
                                   true);

    // Pages: 0 header, 1 usage maps, 2 the catalogue's definition, its data,
    // then each table's definition and data; more map pages at the end.
    std::vector<int> tdefPage(user.size());
    std::vector<std::vector<QByteArray>> tdefs(user.size()), datas(user.size());
    // Builds one row per user table, with the number of its definition page as Id. LvProp is left
    // null.
    auto catalogRows = [&](const std::vector<int>& ids) {
        std::vector<QByteArray> rows;
        for (size_t i = 0; i < user.size(); ++i) {
            const std::vector<QByteArray> values = {
                QByteArray(4, '\0'), QByteArray(4, '\0'), user[i].name, QByteArray(2, '\0'), QByteArray(4, '\0'),
                QByteArray()};
            std::vector<QByteArray> v = values;
            QByteArray id(4, '\0'), parent(4, '\0'), type(2, '\0');
            put32(id, 0, std::uint32_t(ids[i]));
            put32(parent, 0, kTablesParent);
            put16(type, 0, 1);
            v[0] = id;
            v[1] = parent;
            v[3] = type;
            rows.push_back(packRow(catalog, v, {true, true, true, true, true, false},
                                   {true, true, true, true, true, false}));
        }
        return rows;
    };
    // Ids are fixed-width, so zeros give the same page count as the real page numbers, which
    // depend on this count and are not known yet.
    const int catalogPages = int(dataPages(catalogRows(std::vector<int>(user.size(), 0)), 2).size());
    int next = 3 + catalogPages;
    for (size_t i = 0; i < user.size(); ++i) {
        tdefPage[i] = next;
        // The row count and map row do not change the block's size.
        const QByteArray block = definition(user[i], std::uint32_t(user[i].rows.size()), 0);
        next += int(definitionPages(block, next).size());
        next += int(dataPages(user[i].rows, std::uint32_t(tdefPage[i])).size());
    }
    const int bodyEnd = next;

    // Usage maps, one row each on map pages: type 0, start page 0, one bit
    // per page of the file.
    int mapPagesExtra = 0;
    std::vector<QByteArray> mapPages;
    std::vector<std::uint32_t> mapRow(user.size() + 1);
    // Each map has a bit for every page, including the extra map pages, so more of those can
    // lengthen the maps. The layout is repeated until the assumed number of extra pages matches
    // the number needed.
    for (;;) {
        const int total = bodyEnd + mapPagesExtra;
        const int bitmapBytes = (total + 7) / 8;
        auto map = [&](int firstPage, int pages) {
            QByteArray m(5 + bitmapBytes, '\0');
            // Page p is bit p % 8 of byte p / 8 after the five-byte head; page 10 is bit 2 of the
            // second bitmap byte.
            for (int p = firstPage; p < firstPage + pages; ++p)
                m[5 + p / 8] = char(m[5 + p / 8] | (1 << (p % 8)));
            return m;
        };
        std::vector<QByteArray> maps;
        // Map 0 belongs to the catalogue and map i + 1 to user table i. Only data pages are
        // marked, not definition pages.
        maps.push_back(map(3, catalogPages));
        int at = 3 + catalogPages;
        for (size_t i = 0; i < user.size(); ++i) {
            const QByteArray block = definition(user[i], 0, 0);
            at += int(definitionPages(block, at).size());
            const int n = int(dataPages(user[i].rows, 0).size());
            maps.push_back(map(at, n));
            at += n;
        }
        // Lay the maps onto page 1 and then the extra pages.
        mapPages.clear();
        std::vector<QByteArray> current;
        std::vector<std::vector<QByteArray>> grouped(1);
        int used = kRowCountOffset + 2;
        for (size_t i = 0; i < maps.size(); ++i) {
            // Uses the same space rule as dataPages, so each group fits on one page and taking
            // front() below loses nothing.
            if (used + maps[i].size() + 2 > kPage) {
                grouped.emplace_back();
                used = kRowCountOffset + 2;
            }
            used += int(maps[i].size()) + 2;
            // The first group is page 1; the second lands on bodyEnd, the third on bodyEnd + 1.
            const int pageNo = grouped.size() == 1 ? 1 : bodyEnd + int(grouped.size()) - 2;
            mapRow[i] = (std::uint32_t(pageNo) << 8) | std::uint32_t(grouped.back().size());
            grouped.back().push_back(maps[i]);
        }
        if (int(grouped.size()) - 1 != mapPagesExtra) {
            mapPagesExtra = int(grouped.size()) - 1;
            continue;
        }
        for (const auto& g : grouped)
            mapPages.push_back(dataPages(g, 0).front());
        break;
    }

    // The order of appending must match the page numbers assigned above, since a page's number is
    // simply its position in the file.
    QByteArray file = headerPage();
    file.append(mapPages[0]);
    QByteArray catalogBlock = definition(catalog, std::uint32_t(user.size()), mapRow[0]);
    // The catalogue has only page 2 for its definition, as its data starts at page 3.
    if (catalogBlock.size() > kPage)
        throw std::invalid_argument("catalogue definition");
    file.append(definitionPages(catalogBlock, 2).front());
    for (const QByteArray& p : dataPages(catalogRows(tdefPage), 2))
        file.append(p);
    for (size_t i = 0; i < user.size(); ++i) {
        const QByteArray block = definition(user[i], std::uint32_t(user[i].rows.size()), mapRow[i + 1]);
        for (const QByteArray& p : definitionPages(block, tdefPage[i]))
            file.append(p);
        for (const QByteArray& p : dataPages(user[i].rows, std::uint32_t(tdefPage[i])))
            file.append(p);
    }
    for (size_t i = 1; i < mapPages.size(); ++i)
        file.append(mapPages[i]);
    return file;
}

bool writeJet3(const QString& path, const std::vector<JetTable>& tables)
{
    // The image is built before the file is opened, so a layout exception leaves an existing file
    // untouched.
    const QByteArray bytes = jet3Database(tables);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

}  // namespace wd::migrator::test
