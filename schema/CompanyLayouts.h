// One function per company table, each building that table's layout; the
// catalogue (CompanySchema.cpp) puts them in creation order. Grouped by
// topic into the Layouts*.cpp files.
#pragma once

#include "platform/db/TableDef.h"

namespace wd::schema::layouts {

using db::TableDef;

// Company, record counters, operators, processing state and settings.
TableDef mReCount();
TableDef mOpInf();
TableDef mOpHist();
TableDef mKaisya();
TableDef mSimeSikyu();
TableDef tKakutei();
TableDef tSyoriNo();
TableDef tPMMente();
TableDef tTaihiKbn();
TableDef tSYainSort();
TableDef tFBData();
TableDef tMNLog();

// Pay items, payslip layouts, banks, municipalities and the accounting link.
TableDef mKoumoku();
TableDef mKeisanT();
TableDef tKeiTObj();
TableDef tMeisaiDesign();
TableDef tMeisaiKmkPoint();
TableDef tKmkLink();
TableDef tBMFreeItem();
TableDef tHoken();
TableDef mSichou();
TableDef tFuriGinkou();
TableDef tGinkouTesuu();
TableDef mKinyuuKikan();
TableDef mKinyuuSiten();
TableDef tZRCtrl();
TableDef tZRSyokumu();
TableDef tZRSiwake();
TableDef tZRSiwakeKmk();

// Organisation and employees.
TableDef mBumon();
TableDef mPost();
TableDef mSyain();
TableDef tFuyouSet();
TableDef tFamily();
TableDef tYukyu();
TableDef tSFuri();
TableDef tSTukin();
TableDef tSKoteiT();
TableDef tKoteiT();
TableDef tWMSyain();
TableDef tZRSyain();

// Payslips, payment history and social insurance.
TableDef tMeisai();
TableDef tMeisaiInput();
TableDef tMeisaiB();
TableDef tBeforeMeisai();
TableDef tBMFree();
TableDef tBeforeHoken();
TableDef tSyoyoCalcu();
TableDef tSyaho();
TableDef tSyahoFD();
TableDef tSyoSoka();
TableDef tWebMeisai();

// Year-end adjustment and statutory records.
TableDef tNenchoData();
TableDef tNenchoMeisai();
TableDef tHokenKoujo();
TableDef tFuyouKoujo();
TableDef tFKFuyouList1();
TableDef tFKNensyoList();
TableDef tNenHkn();
TableDef tChoReCnt();
TableDef tChoTai();
TableDef tChoHou();
TableDef tChoHouM();
TableDef tChoShi();
TableDef tChoShiM();
TableDef tChoJyo();
TableDef tChoJyoM();
TableDef tChoAss();
TableDef tChoAssM();
TableDef tHouCho();

// Attendance.
TableDef tSGReCnt();
TableDef tSGBuSel();
TableDef tSGSySor();
TableDef tSGKLink();
TableDef tSGCont();
TableDef mSGSyain();
TableDef mKyuuji();
TableDef mJiyuu();
TableDef tJiyuSum();
TableDef mKinmu();
TableDef tKinTod();
TableDef mCalend();
TableDef tCalTod();
TableDef tCalDay();
TableDef tTCHead();
TableDef tTCStamp();
TableDef tTCValDD();
TableDef tTCValMM();

}  // namespace wd::schema::layouts
