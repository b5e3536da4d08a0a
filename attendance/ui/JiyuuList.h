// "事由情報一覧表": every reason with its use flag, names and how it counts
// into each attendance day-count item, fourteen items a line.
#pragma once

#include "platform/core/datetime.h"

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace wd::db {
class Database;
}

namespace wd::attendance {

// The heading lines (use, name, short name on the first) and the lines of
// every reason, each with up to 14 item texts; the values stand under
// their item's heading by the item key.
struct TJiyuuListLine {
    QString use, name, shortName;
    QStringList items;  // 14 texts
};
struct TJiyuuListData {
    std::vector<TJiyuuListLine> headings;
    std::vector<TJiyuuListLine> lines;
};
// Written through the work tables tHeader and tData of the work folder,
// which are removed afterwards.
TJiyuuListData funcJiyuuListData(const db::Database& company);
// The text of a reason's SummaryKbn on an item.
QString funcJiyuuListText(int item, int summaryKbn, int daitaiDay);

// Builds the list into MyReport; false (after "印刷対象のデータがありません
// でした。") without reasons. Raises the table layer's error.
bool procJiyuuReportMake(const db::Database& company, bool printDate, TDateTime makeDay);
void procJiyuuListPrint(QWidget* parent, const QString& caption);

}  // namespace wd::attendance
