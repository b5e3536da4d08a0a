/*
 * Builds the table of input rules for the attendance masters' text columns, keyed by column name,
 * and hands out one shared copy.
 */
#include "attendance/SGFieldRules.h"

#include "attendance/SGSyainSettings.h"
#include "schema/CompanyLayouts.h"

namespace wd::attendance {

const FieldRules& funcSGFieldRules()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Text limits come from the table layouts, so a changed column width changes its rule without
    // an edit here.
    static const FieldRules rules = [] {
        namespace l = schema::layouts;
        const db::TableDef calendars = l::mCalend(), reasons = l::mJiyuu(), holidays = l::mKyuuji();
        return FieldRules{
            {QStringLiteral("CalenderNM"), FieldRule::text(QStringLiteral("カレンダー名"), funcColumnBytes(calendars, QStringLiteral("CalenderNM")))},
            {QStringLiteral("JiyuuNM"), FieldRule::text(QStringLiteral("事由名称"), funcColumnBytes(reasons, QStringLiteral("JiyuuNM")))},
            {QStringLiteral("JiyuuRN"), FieldRule::text(QStringLiteral("事由略称"), funcColumnBytes(reasons, QStringLiteral("JiyuuRN")))},
            {QStringLiteral("KyuujituNM"), FieldRule::text(QStringLiteral("休日名称"), funcColumnBytes(holidays, QStringLiteral("KyuujituNM")))},
            {QStringLiteral("TimeCardNo"), FieldRule::digitCode(QStringLiteral("タイムカードＮｏ"), kTimeCardNoLength)},
        };
    }();
    return rules;
}

}  // namespace wd::attendance
