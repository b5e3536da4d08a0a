// The rows a report runs over. Table cursors, queries and plain lists are
// fed to the engine through this interface; the engine reads the current row
// and steps as a data-aware control does.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace wd::report {

// Cursor contract, as the report handlers expect of a data set:
// - first() on an empty source leaves eof() true;
// - next() on the last row sets eof() and stays on that row, so fields can
//   still be read (summary and footer bands read the last row);
// - prior() steps back one row and clears eof(); on the first row it stays;
// - fieldValue() of an unknown field, or with no row, is a null QVariant.
//   Field names compare without regard to letter case.
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual int recordCount() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual bool eof() const = 0;
    virtual QVariant fieldValue(const QString& name) const = 0;
};

// Rows held in memory.
class ListDataSource : public DataSource {
public:
    explicit ListDataSource(const QStringList& fields = {});

    void setFields(const QStringList& fields);
    QStringList fields() const { return fields_; }
    // Missing trailing values are null; extra values are dropped.
    void appendRow(const QVariantList& values);
    void clear();
    // Zero-based current row, -1 when empty.
    int position() const;

    int recordCount() const override;
    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    QVariant fieldValue(const QString& name) const override;

private:
    int fieldIndex(const QString& name) const;

    QStringList fields_;
    QVector<QVariantList> rows_;
    int pos_ = 0;
    bool eof_ = true;
};

}  // namespace wd::report
