// "勤務体系情報一覧表": one A4 landscape page per chosen work pattern with
// its settings and its item-rule table, chosen in "勤務体系情報の印刷".
#pragma once

#include "attendance/ui/mPrnChoice.h"
#include "platform/core/datetime.h"

#include <QList>
#include <QString>

#include <map>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::attendance {

// The print dialog: the patterns in sort order, all chosen; OK prints,
// "プレビュー" previews. Leaves PrnSelectKeys, the chosen keys joined by ",".
class TmdlPrnKinmu : public TmdlPrnChoice {
    Q_OBJECT
public:
    explicit TmdlPrnKinmu(QWidget* parent = nullptr);
};

// One printed page: its texts by place (the names of kKinmuListPlaces),
// "T<row>_<col>" for the table (rows 1-20, columns 1-9).
using TKinmuListPage = std::map<QString, QString>;
// The pages of the chosen patterns, in key order.
std::vector<TKinmuListPage> funcKinmuListPages(const db::Database& company, const QList<int>& keys);

// Builds the list into MyReport; false (after "印刷対象のデータがありません
// でした。") when no pattern was chosen or found. Raises the table layer's error.
bool procKinmuReportMake(const db::Database& company, const QList<int>& keys, bool printDate, TDateTime makeDay);
void procKinmuListPrint(QWidget* parent, const QString& caption);

}  // namespace wd::attendance
