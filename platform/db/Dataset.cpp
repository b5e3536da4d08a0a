/*
 * Carries the reads and writes of a record's fields, and the moving and name lookup that datasets
 * share. A field handle is a dataset pointer and a column number: a read takes the stored cell of
 * whatever record is current and converts it, while a write converts the value by the field's
 * definition and hands the cell to the dataset's setCell(). Cells and movement come from the
 * derived dataset through virtual calls. Names resolve through a lookup that setFields() installs
 * and clearFields() drops, with a small cache in front of it.
 */
#include "platform/db/Dataset.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"

#include <cmath>
#include <limits>

namespace wd::db {

using namespace detail;

// ---------------------------------------------------------------- Field

void Field::throwNoField()
{
    throw DbError(ErrorCode::FieldNotFound, QStringLiteral("フィールドが存在しません。"));
}

// The current record's value of the field: every read passes here. Stored
// numbers are turned into what is asked for without the field's type,
// which only a text needs.
inline CellView Field::current() const
{
    if (!ds_)
        throwNoField();
    // The check comes before cell(), so a closed dataset or a column outside the current fields
    // raises DbError and cell() is not reached.
    ds_->checkField(col_);
    return ds_->cell(col_);
}

bool Field::isNull() const
{
    return current().type == SQLITE_NULL;
}

QString Field::asString() const
{
    const CellView v = current();
    return readString(ds_->readType(col_, v.type), v);
}

int Field::asInteger() const
{
    return int(asLargeInt());
}

qint64 Field::asLargeInt() const
{
    bool null;
    return asLargeInt(null);
}

int Field::asInteger(bool& null) const
{
    return int(asLargeInt(null));
}

qint64 Field::asLargeInt(bool& null) const
{
    const CellView v = current();
    null = v.type == SQLITE_NULL;
    // The stored kind decides first, so readType() and the field's name are needed only for reals,
    // texts and blobs.
    if (v.type == SQLITE_INTEGER)
        return v.i;
    if (v.type == SQLITE_NULL)
        return 0;
    return readInteger(ds_->readType(col_, v.type), v, ds_->fieldDef(col_).name);
}

double Field::asFloat() const
{
    bool null;
    return asFloat(null);
}

double Field::asFloat(bool& null) const
{
    const CellView v = current();
    null = v.type == SQLITE_NULL;
    if (v.type == SQLITE_FLOAT)
        return v.d;
    if (v.type == SQLITE_INTEGER)
        return double(v.i);
    if (v.type == SQLITE_NULL)
        return 0;
    return readFloat(ds_->readType(col_, v.type), v, ds_->fieldDef(col_).name);
}

double Field::asCurrency() const
{
    return asFloat();
}

bool Field::asBoolean() const
{
    bool null;
    return asBoolean(null);
}

bool Field::asBoolean(bool& null) const
{
    const CellView v = current();
    null = v.type == SQLITE_NULL;
    if (v.type == SQLITE_INTEGER)
        return v.i != 0;
    return readBoolean(ds_->readType(col_, v.type), v);
}

TDateTime Field::asDateTime() const
{
    const CellView v = current();
    return readDateTime(ds_->readType(col_, v.type), v, ds_->fieldDef(col_).name);
}

QByteArray Field::asBytes() const
{
    return readBytes(current());
}

QVariant Field::value() const
{
    const CellView v = current();
    return readVariant(ds_->readType(col_, v.type), v);
}

void Field::setAsString(const QString& v) const
{
    ds_->setCell(col_, fromString(def(), v));
}

// The number into a field of its own kind, as the conversions below store
// it, without passing through them: a payslip's row sets some hundreds a
// row. Everything else goes the general way.
void Field::setAsInteger(qint64 v) const
{
    const FieldDef& f = def();
    // Only a value that fits 32 bits takes the short way: 2147483647 is stored here, 2147483648 is
    // left to fromInteger().
    if (f.type == FieldType::Integer && v >= std::numeric_limits<qint32>::min()
        && v <= std::numeric_limits<qint32>::max()) {
        ds_->setCell(col_, Cell::integer(v));
        return;
    }
    ds_->setCell(col_, fromInteger(f, v));
}

void Field::setAsFloat(double v) const
{
    const FieldDef& f = def();
    // NaN and the infinities are kept off the short way and go to fromFloat().
    if ((f.type == FieldType::Float || f.type == FieldType::Currency) && std::isfinite(v)) {
        ds_->setCell(col_, Cell::real(v));
        return;
    }
    ds_->setCell(col_, fromFloat(f, v));
}

void Field::setAsBoolean(bool v) const
{
    const FieldDef& f = def();
    if (f.type == FieldType::Boolean) {
        ds_->setCell(col_, Cell::integer(v));
        return;
    }
    ds_->setCell(col_, fromBoolean(f, v));
}

void Field::setAsDateTime(TDateTime v) const
{
    ds_->setCell(col_, fromDateTime(def(), v));
}

void Field::setAsBytes(const QByteArray& v) const
{
    ds_->setCell(col_, fromBytes(def(), v));
}

void Field::setValue(const QVariant& v) const
{
    ds_->setCell(col_, fromVariant(def(), v));
}

void Field::clear() const
{
    // Called for its checks alone: an invalid handle, a closed dataset or a bad column raises
    // here, before ds_ is used.
    def();
    ds_->setCell(col_, Cell::null());
}

// ---------------------------------------------------------------- Dataset

Dataset::~Dataset() = default;

// Counts only steps that reached another record. On the fourth of five records, moveBy(3) steps to
// the fifth (moved = 1), then next() sets eof() and the loop ends, returning 1. Zero moves
// nothing.
int Dataset::moveBy(int n)
{
    int moved = 0;
    while (n > 0) {
        if (eof())
            break;
        next();
        if (eof())
            break;
        ++moved;
        --n;
    }
    while (n < 0) {
        if (bof())
            break;
        prior();
        if (bof())
            break;
        ++moved;
        ++n;
    }
    return moved;
}

bool Dataset::eof()
{
    checkOpen();
    // The flags may be out of date until the derived dataset has settled its position, so this
    // precedes reading them; bof() does the same.
    ensurePositioned();
    return eof_;
}

bool Dataset::bof()
{
    checkOpen();
    ensurePositioned();
    return bof_;
}

int Dataset::fieldCount() const
{
    return int(fields_.size());
}

QStringList Dataset::fieldNames() const
{
    QStringList out;
    for (const FieldDef& f : fields_)
        out.append(f.name);
    return out;
}

Field Dataset::field(const QString& name)
{
    checkOpen();
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(ErrorCode::FieldNotFound, QStringLiteral("フィールドが存在しません。 %1").arg(name));
    return Field(this, i);
}

Field Dataset::findField(const QString& name)
{
    const int i = isOpen() ? fieldIndex(name) : -1;
    return i < 0 ? Field() : Field(this, i);
}

int Dataset::fieldIndex(const QString& name) const
{
    if (!byName_)
        return -1;
    if (name.isEmpty())
        return byName_->find(name);
    // A name asked again is mostly the same text: a literal, whose text
    // never moves nor changes, or a text made on the same buffer, which is
    // compared with the field's own name rather than hashed.
    const bool literal = !name.data_ptr().isMutable();
    // Literals lie a few bytes apart: every bit of the address counts.
    const auto at = quint64(reinterpret_cast<quintptr>(name.constData()));
    // The upper half of the product picks one of 64 slots: address 16 gives slot 23, address 32
    // slot 47. Names that meet in a slot overwrite each other, which costs a new lookup but no
    // wrong answer.
    KnownName& k = knownNames_[size_t((at * 0x9E3779B97F4A7C15ull) >> 32) % knownNames_.size()];
    // The size is compared too, since a shorter text can start at the same address. A buffer that
    // can change is believed only if the field at the remembered index still has exactly this
    // name; one in other case, or a remembered -1, goes to the shared lookup again.
    if (k.text == name.constData() && k.size == name.size()
        && (literal || (k.index >= 0 && fields_[size_t(k.index)].name == name)))
        return k.index;
    const int i = byName_->find(name);
    k = {name.constData(), name.size(), i};
    return i;
}

FieldType Dataset::readType(int col, int) const
{
    return fields_[size_t(col)].type;
}

void Dataset::setFields(std::vector<FieldDef> fields, std::shared_ptr<const detail::FieldLookup> names)
{
    fields_ = std::move(fields);
    // Built from the member, as the parameter has already been moved from.
    byName_ = names ? std::move(names) : detail::FieldLookup::of(fields_);
    // Remembered indexes belong to the previous field list and would point at wrong columns, or
    // past the end, if kept.
    knownNames_.fill({});
}

void Dataset::clearFields()
{
    fields_.clear();
    byName_.reset();
    knownNames_.fill({});
}

void Dataset::throwNotOpen()
{
    throw DbError(ErrorCode::NotOpen, QStringLiteral("データセットが開かれていません。"));
}

void Dataset::throwBadField(int col) const
{
    // checkField() comes here for a closed dataset as well as a bad column; this call raises
    // NotOpen for the first, leaving FieldNotFound for the second.
    checkOpen();
    throw DbError(ErrorCode::FieldNotFound, QStringLiteral("フィールド番号 %1 は範囲外です。").arg(col));
}

}  // namespace wd::db
