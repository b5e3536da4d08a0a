// Fields of a tSyaho row, reached by their position in the catalogue's
// layout (every cursor on the table has it), and written only when the
// value changes: a row is rewritten many times a month with mostly the
// same values, and the update then carries only what moved.
#pragma once

#include "foundation/core/uGfunc.h"
#include "platform/db/Dataset.h"

#include <QString>
#include <string_view>
#include <vector>

namespace wd::socialins {

db::Field syahoField(db::Dataset& rows, std::string_view name);
// The same by the field's place in the catalogue's layout (syahoIndex,
// -1 for a name it lacks), found once by the caller.
int syahoIndex(std::string_view name);
db::Field syahoField(db::Dataset& rows, int catalogueIndex, std::string_view name);

void setIfChanged(const db::Field& f, int value);
void setIfChanged(const db::Field& f, bool value);
void setIfChanged(const db::Field& f, double value);
void setIfChanged(const db::Field& f, Currency value);
void setIfChanged(const db::Field& f, const QString& value);

Currency currencyOf(const db::Field& f);

// A number or flag field of a revision row read as a row held in memory
// reads it (true 1, false 0), with whether it is NULL.
double syahoNumber(const db::Field& f, int catalogueIndex, bool& null);

// A tSyaho row held in memory, its fields by their place in the
// catalogue's layout: a step reads each row it needs once, works on it
// here and writes back only what changed. Reading and setting follow the
// fields' rules: NULL reads as 0, "" or false, a set value that equals
// the one held is no change, except over a NULL; an empty text is NULL.
class SyahoRow {
public:
    SyahoRow();

    // Every field of the current record of rows; or only those listed:
    // the others are then unknown, and set without being compared (a read
    // of one is a fault of the caller and raises std::logic_error).
    void read(db::Dataset& rows);
    void read(db::Dataset& rows, const std::vector<int>& only);
    // Only the listed fields, with the values and NULL marks given (as a
    // read of them found them), the others unknown.
    void hold(const std::vector<int>& only, const std::vector<double>& values, const std::vector<char>& nulls);
    // The changed fields into rows, in edit or insert; then none is changed.
    void write(db::Dataset& rows);
    bool changed() const;

    bool isNull(int col) const { return known(col).null; }
    int integer(int col) const;
    bool boolean(int col) const { return known(col).num != 0; }
    double real(int col) const { return known(col).num; }
    Currency currency(int col) const;
    QString text(int col) const;

    void set(int col, int value);
    void set(int col, bool value);
    void set(int col, double value);
    void set(int col, Currency value);
    void set(int col, const QString& value);

private:
    struct Value {
        double num = 0;
        bool null = true;
        bool changed = false;
        bool known = true;
    };
    const Value& known(int col) const;
    // A field whose value differs from the one set (or is not known).
    bool differs(int col) const { return !values_[size_t(col)].known || values_[size_t(col)].null; }
    void readField(db::Dataset& rows, int col, bool sameOrder);
    void change(int col, double num);
    std::vector<Value> values_;
    std::vector<std::pair<int, QString>> texts_;  // the text fields that hold one
};

}  // namespace wd::socialins
