// What one conversion run carries from step to step: the choices of the
// wizard's pages and the values the company and calendar steps take for the
// later steps and the folder-list row.
#pragma once

#include <QString>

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
};

}  // namespace wd::migrator
