// The printed lists of the organisation masters, each built in code into
// MyReport: the posts, the department tree, the banks with their branches
// and the fixed unit-price tables. The caller applies the print dialog's
// choices and prints or previews. An empty choice builds nothing and says
// so; each raises the table layer's error.
#pragma once

#include "masters/ui/MasterLists.h"

#include <QList>

namespace wd::db {
class Database;
}

namespace wd::masters {

// "役職マスター一覧表": the posts in code order, 25 ruled rows a page.
bool procPrnPost(const db::Database& company, const TListDate& date);

// "部門マスター一覧表": the chosen departments in tree order, 36 rows a
// page, each in the column of its level, ruled so that the list reads as a
// tree.
bool procPrnBumon(const db::Database& company, const QList<int>& keys, const TListDate& date);

// "金融機関マスター一覧表": the chosen branches under their institutions,
// 25 ruled lines a page.
bool procPrnBank(const db::Database& company, const QList<int>& sitenKeys, const TListDate& date);

// "固定単価テーブル一覧表": every group on pages of its own, 20 lines a page,
// the prices a row does not use left blank.
bool procPrnKoteiT(const db::Database& company, const TListDate& date);

// The pitch of the ruled rows of the portrait lists: the room under the
// headers divided among the rows, less the tenth of a millimetre the rules
// take, so that the last rule meets the frame.
double funcListPitch(int rowsPerPage);

}  // namespace wd::masters
