// "カレンダー情報一覧表": one A4 landscape page per chosen calendar with its
// settings, weekly days off, rotation, tally method and item rules, chosen
// in "カレンダー情報の印刷".
#pragma once

#include "attendance/ui/mPrnChoice.h"
#include "platform/core/datetime.h"

#include <QList>
#include <QString>

namespace wd::db {
class Database;
}

namespace wd::attendance {

// The print dialog: the calendars in list order, all chosen; OK prints,
// "プレビュー" previews. Leaves PrnSelectKeys, the chosen keys joined by ",".
class TmdlPrnCalender : public TmdlPrnChoice {
    Q_OBJECT
public:
    explicit TmdlPrnCalender(QWidget* parent = nullptr);
};

// Builds the list into MyReport; false (after "印刷対象のデータがありません
// でした。") when no calendar was chosen or found. syotei: the
// scheduled-hours item, whose rule leads the table. Raises the table
// layer's error.
bool procPrnCalenderMake(const db::Database& company, const QList<int>& keys, bool printDate, TDateTime makeDay, int syotei);
// F3 of the calendar window: the dialog, then the print or preview.
void procPrnCalenderRun(QWidget* parent, const QString& caption);

}  // namespace wd::attendance
