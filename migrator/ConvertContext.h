// What one conversion run carries from step to step: the choices of the
// wizard's pages and the values the company and calendar steps take for the
// later steps and the folder-list row.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace wd::migrator {

struct TConvertContext {
    // Wizard pages.
    int slot = 0;              // the target slot's number
    int simebi = 99;           // the closing day chosen; 99 for month end
    int industry = 0;          // 0 general, 1 agriculture, forestry and fisheries, 2 construction
    bool yearStart = false;    // start the salary months at the start of syoriNen
    int syoriNen = 2000;       // the processing year; the company step replaces it
    // Set by the company step.
    QString companyName;
    int gengoKubun = 0;
    bool koukinJoin = false;   // pension fund membership
    bool hasuuAdjust = false;  // rounding adjustment in use
    bool payingBank = false;
    bool kojinFurikomi = false;
    bool kyuyoBank = false;
    bool syoyoBank = false;
    double workDaysMonth = 0;
    double workTimeDay = 0;
    double workTimeMonth = 0;
    // Set by the calendar step.
    int kyuyoSyoriMM = 0;
    // The older base-pay item code chosen on page 2.
    int kihonKyuCode = 1;
    // Items: the unit-price names (slots 0-11), the attendance entries
    // (older caption column, name, new item key), the calculated items'
    // keys and how many of them were added.
    QStringList unitPriceNames = {QStringLiteral("欠勤控除単価"), QStringLiteral("遅刻早退単価"), QStringLiteral("残業手当単価"),
                                  QStringLiteral("深夜手当単価"), QStringLiteral("休出手当単価"), QStringLiteral("休日深夜単価"),
                                  QStringLiteral("時間外５単価"), QStringLiteral("時間外６単価"), QStringLiteral("時間外７単価"),
                                  QStringLiteral("時間外８単価"), QStringLiteral("遅刻控除単価"), QStringLiteral("早退控除単価")};
    struct Attendance {
        int column;
        QString name;
        int key = 0;
    };
    std::vector<Attendance> attendance = {
        {3, QStringLiteral("欠勤日数")},  {6, QStringLiteral("遅刻回数")},  {7, QStringLiteral("遅刻時間")},
        {8, QStringLiteral("早退回数")},  {9, QStringLiteral("早退時間")},  {10, QStringLiteral("残業時間")},
        {11, QStringLiteral("深夜残業")}, {12, QStringLiteral("休日残業")}, {13, QStringLiteral("休日深夜")},
        {14, QStringLiteral("時間外５")}, {15, QStringLiteral("時間外６")}, {16, QStringLiteral("時間外７")},
        {17, QStringLiteral("時間外８")}};
    std::array<int, 10> calcKeys{};
    int calcAdded = 0;
    // What the run changed against the older data, told when it completes.
    QStringList notes;
};

}  // namespace wd::migrator
