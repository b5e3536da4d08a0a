// What the payslip print decides without a window: the payments the print
// dialog offers, the stored lower-memo choice, the header texts of a
// payslip, the rows of the chosen employees, and the texts of one
// employee's payslip.
//
// A payslip of the payment in process that is not yet finalised is
// recalculated by the engine and written back, with the memo typed for
// the print, before it prints; a past or finalised payment only reads.
// The engine's tables must be open (funcTableOpen) for the whole print.
#pragma once

#include "engine/PayOrder.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <stdexcept>

namespace wd::payreports {

// The caption of the print's error reports and of the engine's.
QString meisaisyoCaption();

// Papers of the print dialog, in its list order.
enum PayslipPaper : int {
    PaperOneUp = 0,       // blank A4, one payslip with the address part
    PaperTwoUpCut = 1,    // blank A4, two payslips and a dotted cut line
    PaperTwoUp = 2,       // blank A4, two payslips
    PaperPrintedA4 = 3,   // pre-printed A4 form, two payslips
    PaperContinuous = 4,  // pre-printed continuous form, one payslip
};
QStringList payslipPaperNames();

// What the lower memo line shows.
enum MemoGedan : int { GedanMemo = 0, GedanRuikei = 1, GedanHoken = 2 };

// The payments of the dialog: salary months from the first month in use
// to the one in process (" 4月" ... " 7月"), or bonus rounds up to the
// one in process (" 1回", " 2回"); the one in process selected.
struct TPaymentList {
    QString caption;         // the group's caption: "月選択" or "回数"
    QStringList entries;
    int selected = -1;       // -1 when the list is empty
    int syoriKai = 0;        // the month or round in process
    QString kakuteiField;    // "KyuyoKakutei" or "SyoyoKakutei"
};
TPaymentList funcPaymentList(int kind);
// The month or round of a list entry (its first two characters).
int funcPaymentOfEntry(const QString& entry);

// The stored lower-memo choice (Set14 of tTaihiKbn), 0 for anything but 1
// and 2; and storing it. Raise DbError.
int funcMemoGedanRead();
void procMemoGedanWrite(int kind);

// The print state of one print.
struct TPrnState {
    int PrnKind = 0;        // 0 salary, 1 bonus
    int PrnSikyuKai = 0;    // the chosen month or round
    int PrnSyoriKai = 0;    // the month or round in process
    QString PrnKakuteiField;
    TSikyuOrder PrnJyuni{};
    int PrnJyuniPos = 0;    // the chosen payment's place in PrnJyuni, 0 when absent
    int MemoGedanKind = GedanMemo;
    QString MemoJodan;      // the upper memo typed for every employee
};
// The place of a payment (salary month, or bonus round when bonus) in the
// order: its first position, 0 when it has none.
int funcJyuniPos(const TSikyuOrder& order, bool bonus, int number);

// The texts every payslip of one print shares.
struct TPayslipHeader {
    QString title;     // "給与明細書" / "賞与明細書"
    QString period;    // "6月分給与", or the round's name
    QString payDate;   // "2024年 6月 25日 支給"
    QString company;
    // A salary of the previous month's work, a month other than January:
    // the one-up layout moves the period right.
    bool periodShifted = false;
};
TPayslipHeader funcPayslipHeader(int kind, int sikyuKai, const QString& caption);

// Value formats of the payslip.
QString funcKintaiText(double value);                 // "##0.00"
QString funcKingakuText(Currency amount);             // "###,###,##0"
QString funcKakkoText(Currency amount);               // "(###,###,##0)"

// The texts of one payslip, slot by slot (index 0 is slot 1).
struct TPayslipTexts {
    QString SyainCD, SyainNM;  // SyainNM with "  様"
    std::array<QString, 4> BumonNM;
    QString Atena;
    std::array<QString, 20> KintaiMei, KintaiJikan;
    std::array<QString, 35> SikyuMei, SikyuKin;
    std::array<QString, 28> KoujoMei, KoujoKin;
    std::array<QString, 7> GokeiMei, GokeiKin;
    QString Memo, MemoKojin;
};

// The year's sums of one employee up to the chosen payment.
struct TRuikei {
    Currency Kazei, Syaho, Zei;
};

// An engine step of the recalculation failed on a database error, which
// the engine has reported: the print ends.
class TPrintAborted : public std::runtime_error {
public:
    TPrintAborted() : std::runtime_error("payslip print aborted") {}
};

// The rows and tables one print reads, and the band filling over them.
class TPayslipPrintData {
public:
    explicit TPayslipPrintData(const TPrnState& state);
    TPayslipPrintData(const TPayslipPrintData&) = delete;
    TPayslipPrintData& operator=(const TPayslipPrintData&) = delete;

    TPrnState state;

    // One row per chosen employee (keys: a comma list) with a payslip of
    // the chosen payment and a department, in the order sortKind (0 code,
    // 1 departments, 2 payslip layout). Also points the engine at the
    // chosen payment. Raises DbError.
    void open(const QString& selectKeys, int sortKind);
    db::Query qryMeisaisyo;

    // The band filling of the data query's current row. Raises DbError,
    // and TPrintAborted when the engine met one.
    TPayslipTexts funcBandTexts();
    // Whether a deduction slot of the last filled payslip holds item 35
    // or 44.
    bool KakkoFlg = false;

    // The sums of the data query's current employee. Raises DbError.
    TRuikei funcRuikeiGet();

private:
    struct Item {
        QString ItemMei;
        int PrnKubun = 0;
        bool KyuKoujoObj = false;
    };
    // Where the fields the band filling reads stand in a row: a print
    // reads some two hundred of them per payslip, found once by name.
    struct SlotColumns {
        std::array<int, 20> kintaiKey{}, kintaiJikan{};
        std::array<int, 35> sikyuKey{}, sikyuKin{};
        std::array<int, 28> koujoKey{}, koujoKin{};
        std::array<int, 7> gokeiKey{}, gokeiKin{};
        std::array<int, 3> rangaiMei{}, rangaiKin{};
        int memo = -1, memoKojin = -1;
    };
    static SlotColumns slotColumns(db::Dataset& row);
    const Item* item(int key) const;
    bool finalised();

    QHash<int, Item> items_;
    QSet<int> kakkoKeys_;  // Koujo3-Koujo8 of the item links
    SlotColumns queryColumns_;                 // of qryMeisaisyo
    std::array<int, 4> bumonColumns_{};        // BumonNM1-4 of qryMeisaisyo
    db::Table tblKakutei_;
};

}  // namespace wd::payreports
