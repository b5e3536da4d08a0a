// The print dialog of an attendance list printed a page per chosen entry
// (work patterns, calendars): the print settings and creation date, and a
// list of the entries, all chosen at first. OK and "プレビュー" leave the
// chosen keys in PrnSelectKeys.
#pragma once

#include "attendance/uSGRec.h"
#include "foundation/printing/mPrint.h"

#include <QList>

#include <functional>
#include <vector>

class QListWidget;

namespace wd::attendance {

class TmdlPrnChoice : public TmdlPrint {
    Q_OBJECT
public:
    // entries: the list's keys and names in order, read at FormCreate.
    TmdlPrnChoice(const QString& name, const QString& caption, const QString& listCaption,
                  std::function<std::vector<TComb>()> entries, QWidget* parent = nullptr);
    QListWidget* klstListA;
    QList<int> Keys;  // the list's entries in order
    void FormCreate() override;
    void btnOkClick() override;

private:
    std::function<std::vector<TComb>()> entries_;
};

}  // namespace wd::attendance
