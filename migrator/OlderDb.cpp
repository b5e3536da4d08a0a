#include "migrator/OlderDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

#include <cstdlib>
#include <mutex>

namespace wd::migrator {

namespace {

// libmdb takes the Jet 3 character set from the environment when a file is
// opened; the older product wrote CP932.
std::mutex openLock;

class CharsetScope {
public:
    CharsetScope() : old_(qgetenv("MDB_JET3_CHARSET")), had_(qEnvironmentVariableIsSet("MDB_JET3_CHARSET"))
    {
        qputenv("MDB_JET3_CHARSET", "CP932");
    }
    ~CharsetScope()
    {
        if (had_)
            qputenv("MDB_JET3_CHARSET", old_);
        else
            qunsetenv("MDB_JET3_CHARSET");
    }

private:
    QByteArray old_;
    bool had_;
};

bool jetHeader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(0x18);
    if (head.size() < 0x18 || head[0] != 0)
        return false;
    // "Standard Jet DB" (Jet 3 and 4) or "Standard ACE DB".
    const QByteArray name = head.mid(4, 15);
    if (name != "Standard Jet DB" && name != "Standard ACE DB")
        return false;
    const int version = static_cast<unsigned char>(head[0x14]);
    return version <= 1;
}

}  // namespace

OlderDbError::OlderDbError(Kind kind, const QString& file, const QString& name)
    : std::runtime_error(QStringLiteral("%1: %2").arg(file, name).toStdString()), kind_(kind), file_(file), name_(name)
{
}

QString OlderDbError::text() const
{
    switch (kind_) {
    case Missing: return file_ + QStringLiteral(" が見つかりません。");
    case NotJet: return file_ + QStringLiteral(" はAccessのデータベースではありません。");
    case Running: return file_ + QStringLiteral(" は他のプログラムが使用中です。");
    case NoTable: return file_ + QStringLiteral(" にテーブル ") + name_ + QStringLiteral(" がありません。");
    case NoColumn: return file_ + QStringLiteral(" の ") + name_ + QStringLiteral(" がありません。");
    }
    return file_;
}

int TOlderRows::index(const QString& column) const
{
    const auto it = columns_.constFind(column);
    if (it == columns_.constEnd())
        throw OlderDbError(OlderDbError::NoColumn, QString(), table_ + QLatin1Char('.') + column);
    return *it;
}

QString TOlderRows::text(int r, const QString& column) const
{
    return rows_.at(size_t(r)).at(index(column));
}

qint64 TOlderRows::integer(int r, const QString& column) const
{
    return text(r, column).trimmed().toLongLong();
}

bool TOlderRows::boolean(int r, const QString& column) const
{
    const QString v = text(r, column).trimmed();
    return v == QStringLiteral("1") || v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
           v == QStringLiteral("-1");
}

Currency TOlderRows::money(int r, const QString& column) const
{
    // libmdb gives money as a decimal text with four places; read it
    // exactly, never through a double.
    QString v = text(r, column).trimmed();
    if (v.isEmpty())
        return Currency();
    bool negative = v.startsWith(QLatin1Char('-'));
    if (negative)
        v.remove(0, 1);
    const int dot = v.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? v : v.left(dot);
    QString frac = dot < 0 ? QString() : v.mid(dot + 1);
    frac = (frac + QStringLiteral("0000")).left(4);
    const qint64 raw = whole.toLongLong() * 10000 + frac.toLongLong();
    return Currency::fromRaw(negative ? -raw : raw);
}

struct TOlderDatabase::Handle {
    MdbHandle* mdb = nullptr;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

bool funcOlderDbInUse(const QString& path)
{
    const QFileInfo info(path);
    const QString lock = info.completeBaseName() + QStringLiteral(".ldb");
    for (const QString& f : info.dir().entryList(QDir::Files | QDir::Hidden))
        if (f.compare(lock, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TOlderDatabase::TOlderDatabase(const QString& path) : path_(path), handle_(std::make_unique<Handle>())
{
    if (!QFileInfo(path).isFile())
        throw OlderDbError(OlderDbError::Missing, path);
    if (!jetHeader(path))
        throw OlderDbError(OlderDbError::NotJet, path);
    if (funcOlderDbInUse(path))
        throw OlderDbError(OlderDbError::Running, path);
    {
        std::lock_guard<std::mutex> lock(openLock);
        CharsetScope charset;
        handle_->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    }
    if (!handle_->mdb || !mdb_read_catalog(handle_->mdb, MDB_TABLE))
        throw OlderDbError(OlderDbError::NotJet, path);
}

TOlderDatabase::~TOlderDatabase() = default;

bool TOlderDatabase::isJet3() const
{
    return handle_->mdb->f->jet_version == MDB_VER_JET3;
}

QStringList TOlderDatabase::tableNames() const
{
    QStringList out;
    MdbHandle* mdb = handle_->mdb;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (mdb_is_user_table(entry))
            out << QString::fromUtf8(entry->object_name);
    }
    return out;
}

bool TOlderDatabase::hasTable(const QString& table) const
{
    return tableNames().contains(table);
}

TOlderRows TOlderDatabase::read(const QString& table, const QStringList& columns) const
{
    MdbHandle* mdb = handle_->mdb;
    MdbCatalogEntry* found = nullptr;
    for (unsigned i = 0; i < mdb->num_catalog && !found; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (mdb_is_user_table(entry) && QString::fromUtf8(entry->object_name) == table)
            found = entry;
    }
    if (!found)
        throw OlderDbError(OlderDbError::NoTable, path_, table);
    struct Def {
        MdbTableDef* t;
        ~Def()
        {
            if (t)
                mdb_free_tabledef(t);
        }
    } def{mdb_read_table(found)};
    if (!def.t)
        throw OlderDbError(OlderDbError::NotJet, path_, table);
    mdb_read_columns(def.t);

    TOlderRows rows;
    rows.table_ = table;
    const int n = int(columns.size());
    std::vector<std::vector<char>> buffers(static_cast<size_t>(n), std::vector<char>(MDB_BIND_SIZE));
    std::vector<int> lengths(static_cast<size_t>(n), 0);
    for (int c = 0; c < n; ++c) {
        // Column names match exactly, as the older product wrote them.
        int number = 0;
        for (unsigned k = 0; k < def.t->num_cols; ++k) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def.t->columns, k));
            if (QString::fromUtf8(col->name) == columns[c]) {
                number = int(k) + 1;
                break;
            }
        }
        if (number == 0)
            throw OlderDbError(OlderDbError::NoColumn, path_, table + QLatin1Char('.') + columns[c]);
        mdb_bind_column(def.t, number, buffers[size_t(c)].data(), &lengths[size_t(c)]);
        rows.columns_.insert(columns[c], c);
    }
    mdb_rewind_table(def.t);
    while (mdb_fetch_row(def.t)) {
        QStringList values;
        values.reserve(n);
        for (int c = 0; c < n; ++c)
            values << QString::fromUtf8(buffers[size_t(c)].data());
        rows.rows_.push_back(std::move(values));
    }
    return rows;
}

}  // namespace wd::migrator
