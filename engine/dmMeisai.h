// The engine's data module: one cursor on each table the payslip calculation
// and the routines around it work on, shared by every subsystem that
// prepares, prints or sends payslips. It opens nothing until an engine run
// begins (funcTableOpen), which opens all of its tables; funcTableClose
// closes them again.
#pragma once

#include "engine/uMeisai.h"
#include "platform/db/Table.h"

#include <QHash>
#include <QString>

#include <vector>

namespace wd {

// One pay item as the calculation reads it from mKoumoku.
struct TItemDef {
    QString ItemMei;
    QString ItemSign;     // the code formulas name it by
    int ShikyuKubun = 0;  // 0 salary (and attendance), 1 bonus
    int ItemGroup = 0;
    int ItemAttr = 5;
    int ItemTani = 0;
    int KisoKubun = 2;
    int SyukeiKubun = 0;
    int KeisanKubun = 0;
    int ItemKind = 0;
    int HasuuKubun = 0;
    int HasuuKubun2 = 0;
    int SyahoKubun = 2;
    bool KazeiKubun = false;
    bool HousyuGetugaku = false;
    bool GetugakuHenkou = false;
    bool KoyouHoken = false;
    bool SyouyoKeisan = false;
    bool KyuShikyuObj = false;
    bool KyuKoujoObj = false;
    bool HiwariKeisan = false;  // prorated by the days attended
    QString KeisanSikiTrue;
    QString KeisanSikiFalse;
    QString JyoukenSiki;
};

// The slot keys of the loaded layout and the lists of its calculation
// order (slot numbers, each list up to its first 0).
struct TLayoutKeys {
    int designKey = 0;
    TSlots<int, kKintaiSlots> Kintai;
    TSlots<int, kSikyuSlots> Sikyu;
    TSlots<int, kKoujoSlots> Koujo;
    TSlots<int, kGokeiSlots> Gokei;
    std::vector<int> KintaiKey;
    std::vector<int> SikyuKoteiKey;
    std::vector<int> SikyuKeisanKey;
    std::vector<int> SikyuTKeisanKey;
    std::vector<int> SikyuTSyukeiKey;
    std::vector<int> KoujoKoteiKey;
    std::vector<int> KoujoKeisanKey;
    std::vector<int> KoujoTKeisanKey;
    std::vector<int> KoujoTSyukeiKey;
    std::vector<int> GoukeiKey;
};

class TdmMeisai {
public:
    TdmMeisai();
    ~TdmMeisai();
    TdmMeisai(const TdmMeisai&) = delete;
    TdmMeisai& operator=(const TdmMeisai&) = delete;

    // Company folder (alias Kelton).
    db::Table tblMeisai;          // tMeisai.DB: the payslip being worked on
    db::Table tblMeisaiInput;     // tMeisaiInput.DB: its hand-input flags
    db::Table tblMeisaiWork;      // tMeisai.DB again: an earlier payslip
    db::Table tblMeisaiDesign;    // tMeisaiDesign.DB: payslip layouts
    db::Table tblMeisaiKmkPoint;  // tMeisaiKmkPoint.DB: calculation order of each layout
    db::Table qryKoumoku;         // mKoumoku.db: pay items, located by SearchKey
    db::Table tblKmkLink;         // tKmkLink.DB: the item links, one row
    db::Table tblSyain;           // mSyain.DB: the current employee
    db::Table tblYukyu;           // tYukyu.DB: paid-leave balances
    db::Table tblHoken;           // tHoken.DB: health-insurance rates of the employee's prefecture
    db::Table tblFuyouSet;        // tFuyouSet.DB: number of dependants
    db::Table qryFamily;          // tFamily.DB
    db::Table tblKakutei;         // tKakutei.DB: started and finalised flags, one row
    db::Table tblTaihi;           // tTaihiKbn.DB: stored settings, one row
    db::Table tblSCalcu;          // tSyoyoCalcu.DB: bonus bases prepared per employee
    db::Table tblNenchoMeisai;    // tNenchoMeisai.DB
    db::Table tblNenchoData;      // tNenchoData.DB
    db::Table tblSyaho;           // tSyaho.db
    db::Table tblBeforeMeisai;    // tBeforeMeisai.DB
    db::Table tblBeforeHoken;     // tBeforeHoken.DB
    db::Table tblReCount;         // mReCount.db: the run's record counters
    db::Table qryBeforeMeisai;    // tBeforeMeisai.DB, for callers that filter it
    db::Table tblBMFree;          // tBMFree.DB
    db::Table tblKoteiT;          // tKoteiT.DB
    db::Table tblKeisanTanka;     // mKeisanT.db
    db::Table tblKeisanTankaObj;  // tKeiTObj.db
    db::Table qrySKostu;          // tSTukin.DB
    db::Table qrySKoteiTanka;     // tSKoteiT.DB
    db::Table qrySFurikomi;       // tSFuri.DB
    // Installed tables (alias KeltonKubun); the first three by processing year.
    db::Table tblKostu;                 // commuting-allowance exemptions
    db::Table tblKoyouRyogakuhyo;       // tKoyouRyogakuhyo.db
    db::Table tblGensenZeigakuKyuyoMM;  // monthly withholding tax
    db::Table tblGensenZeigakuSyoyo;    // bonus withholding rates
    db::Table tblRyogakuhyo;            // tRyogakuhyo.db; opened by its users, never by funcTableOpen

    // The table names of the year editions, set by funcTableOpen.
    QString KostuTableName;
    QString GensenKyuyoTableName;
    QString GensenSyoyoTableName;

    // Where funcSyainChange stood the employee's rows: a row that was not
    // found is read as empty, never as another employee's.
    bool SyainFound = false;
    bool YukyuFound = false;
    bool HokenFound = false;
    bool MeisaiFound = false;
    bool InputFound = false;

    // The loaded layout, and the pay items as last read from mKoumoku.
    TLayoutKeys Layout;
    // Reads mKoumoku again when it may have changed since last read.
    // Raises DbError.
    void refreshItems();
    // The item of a key as last read; nullptr when mKoumoku has none.
    const TItemDef* item(int key) const;
    // The key of the item a formula names by its sign; 0 when none.
    int keyOfSign(const QString& sign) const { return signs_.value(sign); }
    // Changes whenever the items are read again, in any module.
    quint64 itemsSerial() const { return itemsSerial_; }

    // Forgets the positions, the layout and the items of the last run.
    void resetRun();
    // Counts the runs (resetRun), so that what a reader keeps of one run is
    // never taken for the next one's.
    quint64 runSerial() const { return runSerial_; }

    // The layouts read in this run, by key: the slot keys and CurKoumoku as
    // they were built. They are kept while the layout, calculation-order
    // and item tables stay as they were; nullptr when not kept (or no
    // longer current). Raise DbError.
    struct KeptLayout {
        TLayoutKeys keys;
        TMKoumoku koumoku;
    };
    const KeptLayout* keptLayout(int designKey);
    void keepLayout(const TLayoutKeys& keys, const TMKoumoku& koumoku);
    // Changes whenever a layout is kept or the kept ones are dropped.
    quint64 keptSerial() const { return keptSerial_; }

    struct RunTable {
        db::Table TdmMeisai::*table;
        const char* alias;
        const char* tableName;  // nullptr: one of the year editions above
    };
    // The tables funcTableOpen opens, in its order.
    static const std::vector<RunTable>& runTables();
    QString tableNameOf(const RunTable& t) const;

private:
    struct LayoutStamps {
        db::ChangeStamp design, order, items;
        bool operator==(const LayoutStamps&) const = default;
    };
    LayoutStamps layoutStamps();

    QHash<int, TItemDef> items_;
    QHash<QString, int> signs_;
    db::ChangeStamp itemsStamp_;
    bool itemsRead_ = false;
    quint64 itemsSerial_ = 0;
    QHash<int, KeptLayout> layouts_;
    quint64 keptSerial_ = 0;
    LayoutStamps layoutsStamps_;
    quint64 runSerial_ = 0;
};

// The program's engine module, made by the first funcTableOpen (or at
// start by procMeisaiModuleCreate) and kept until procMeisaiModuleFree.
extern TdmMeisai* dmMeisai;
void procMeisaiModuleCreate();
void procMeisaiModuleFree();

}  // namespace wd
