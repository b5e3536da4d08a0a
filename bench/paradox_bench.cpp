// The Paradox writer and reader against pxlib on the same rows: a tDMeisai
// of 1,000 payslips (205 fields, two memos each of 200 bytes) written and
// read back. pxlib writes through PX_insert_record with its memo file and
// reads every record with its field decoders (its memo file opener aborts
// on every memo file, so its read leaves the memo text out; ours reads it).
// Prints the times and their ratio.
//
//   paradox_bench [rows] [rounds]
#include "exchange/uDMeisai.h"
#include "platform/core/cp932.h"
#include "platform/paradox/paradox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <vector>
extern "C" {
#include <paradox.h>
}

using namespace wd;
using namespace wd::db;

namespace {

// Every value is worked out from the row number n and the field's 1-based position i, so repeated
// runs build the same rows and both writers get equal input. In row 2 a Currency field at position
// 10 holds 2 * 1000 + 10 = 2010; in row 3 a Float at position 4 holds 1.5 + 4 = 5.5.
std::vector<paradox::Row> payslips(const TableDef& def, int rows)
{
    std::vector<paradox::Row> out;
    for (int n = 0; n < rows; ++n) {
        paradox::Row row;
        int i = 0;
        for (const FieldDef& f : def.fields) {
            ++i;
            switch (f.type) {
            case FieldType::String: row.push_back(QStringLiteral("賞与%1").arg(n % 100)); break;
            case FieldType::Float: row.push_back(n * 0.5 + i); break;
            case FieldType::Currency: row.push_back(double(n * 1000 + i)); break;
            case FieldType::Memo: row.push_back(QString(200, QLatin1Char('m'))); break;
            // Fields 1 and 3 count up from 1 and differ in every row. The other integer fields
            // repeat every seven rows: position 5 in row 9 gives 9 % 7 + 5 = 7.
            default: row.push_back(i == 1 ? n + 1 : (i == 3 ? n + 1 : n % 7 + i)); break;
            }
        }
        out.push_back(std::move(row));
    }
    return out;
}

// One clock covers both the write and the read back, and the result is in milliseconds. A wrong
// row count is only reported on stderr, and the time is still returned; the values themselves are
// not compared.
double oursOnce(const QString& folder, const TableDef& def, const std::vector<paradox::Row>& rows)
{
    QElapsedTimer t;
    t.start();
    paradox::writeTable(folder, def, rows);
    const paradox::TableData back = paradox::readTable(folder + QStringLiteral("/tDMeisai.DB"));
    if (back.rows.size() != rows.size())
        std::fprintf(stderr, "ours read %zu rows\n", back.rows.size());
    return double(t.nsecsElapsed()) / 1e6;
}

// The first block writes the table with its memo file, the second opens the finished table as a
// new document and decodes it. The clock starts before the old files are removed, so that small
// cost is included.
double pxlibOnce(const QString& folder, const TableDef& def, const std::vector<paradox::Row>& rows)
{
    QElapsedTimer t;
    t.start();
    const QByteArray db = QFile::encodeName(folder + QStringLiteral("/px.db"));
    const QByteArray mb = QFile::encodeName(folder + QStringLiteral("/px.mb"));
    QFile::remove(QString::fromLocal8Bit(db));
    QFile::remove(QString::fromLocal8Bit(mb));
    const int nf = int(def.fields.size());
    {
        pxdoc_t* px = PX_new();
        auto* f = static_cast<pxfield_t*>(calloc(size_t(nf), sizeof(pxfield_t)));
        for (int i = 0; i < nf; ++i) {
            const FieldDef& d = def.fields[size_t(i)];
            // Any type the switch does not name is stored as a 4-byte long, which fits the
            // integers that payslips() puts in such fields.
            char type = pxfLong;
            int len = 4;
            switch (d.type) {
            case FieldType::String: type = pxfAlpha; len = d.size; break;
            case FieldType::Float: type = pxfNumber; len = 8; break;
            case FieldType::Currency: type = pxfCurrency; len = 8; break;
            case FieldType::Memo: type = pxfMemoBLOb; len = 11; break;
            default: break;
            }
            // The Latin-1 bytes are a temporary that dies with this statement, so the name has to
            // be duplicated.
            f[i] = {strdup(d.name.toLatin1().constData()), type, len, 0};
        }
        PX_create_file(px, f, nf, db.constData(), pxfFileTypNonIndexDB);
        // The memo file must be attached before the first insert, since the rows carry memo
        // values.
        PX_set_blob_file(px, mb.constData());
        std::vector<pxval_t> vals(static_cast<size_t>(nf));
        std::vector<pxval_t*> ptrs(static_cast<size_t>(nf));
        // A string value only points at its bytes. This array keeps the encoded bytes of the whole
        // row alive until PX_insert_record has run.
        std::vector<QByteArray> keep(static_cast<size_t>(nf));
        for (const paradox::Row& row : rows) {
            for (int i = 0; i < nf; ++i) {
                pxval_t& v = vals[size_t(i)];
                // Clearing the slot leaves nothing of the previous row in it.
                v = {};
                ptrs[size_t(i)] = &v;
                const FieldDef& d = def.fields[size_t(i)];
                if (d.type == FieldType::String || d.type == FieldType::Memo) {
                    keep[size_t(i)] = cp932::encode(row[size_t(i)].toString());
                    v.value.str.val = keep[size_t(i)].data();
                    v.value.str.len = int(keep[size_t(i)].size());
                } else if (d.type == FieldType::Float || d.type == FieldType::Currency) {
                    v.value.dval = row[size_t(i)].toDouble();
                } else {
                    v.value.lval = row[size_t(i)].toInt();
                }
            }
            PX_insert_record(px, ptrs.data());
        }
        // The table is closed here because the next block reads it again from disk by its name.
        PX_close(px);
        PX_delete(px);
    }
    {
        pxdoc_t* px = PX_new();
        PX_open_file(px, db.constData());
        const int n = PX_get_num_records(px);
        QByteArray rec(PX_get_recordsize(px), '\0');
        long sum = 0;
        for (int r = 0; r < n; ++r) {
            PX_get_record(px, r, rec.data());
            int at = 0;
            for (int i = 0; i < nf; ++i) {
                // Memo fields match none of the branches below, so for them only the offset moves
                // on.
                const pxfield_t* pf = PX_get_field(px, i);
                char* p = rec.data() + at;
                if (pf->px_ftype == pxfLong) {
                    long v = 0;
                    PX_get_data_long(px, p, 4, &v);
                    sum += v;
                } else if (pf->px_ftype == pxfNumber || pf->px_ftype == pxfCurrency) {
                    double v = 0;
                    PX_get_data_double(px, p, 8, &v);
                    sum += long(v);
                } else if (pf->px_ftype == pxfAlpha) {
                    char* v = nullptr;
                    if (PX_get_data_alpha(px, p, pf->px_flen, &v) > 0)
                        sum += long(cp932::decode(QByteArray(v)).size());
                    // The decoder allocates the string, so it goes back through the document's own
                    // free function.
                    px->free(px, v);
                }
                // The offset grows for skipped fields too, or every later field would be read from
                // the wrong place. Fields of 4, 8 and 11 bytes start at 0, 4 and 12, and the next
                // at 23.
                at += pf->px_flen;
            }
        }
        PX_close(px);
        PX_delete(px);
        // Looking at the sum gives the decoded values a use, so the additions cannot be dropped as
        // dead work.
        if (sum == 42)
            std::puts("");
    }
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir dir;
    const TableDef def = exchange::tDMeisaiLayout();
    const std::vector<paradox::Row> data = payslips(def, rows);
    double ours = 1e18, theirs = 1e18;
    for (int r = 0; r < rounds; ++r) {
        // The sides alternate within each round and each keeps its own fastest time, so the two
        // best times may come from different rounds.
        ours = std::min(ours, oursOnce(dir.path(), def, data));
        theirs = std::min(theirs, pxlibOnce(dir.path(), def, data));
    }
    std::printf("tDMeisai of %d rows, write and read back, best of %d\n", rows, rounds);
    // The ratio is ours divided by pxlib: 20 ms against 40 ms prints 0.50, and a value below 1
    // means ours was faster.
    std::printf("  ours  %8.1f ms\n  pxlib %8.1f ms\n  ratio %8.2f\n", ours, theirs, ours / theirs);
    return 0;
}
