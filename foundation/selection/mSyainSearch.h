// The employee search ("検索条件の設定"): about forty conditions on three
// pages become one condition over the employee master, written for the
// caller's query (the employee table under the caller's alias), together
// with the values of its parameters.
//
// Everything the user typed reaches the query as a bound parameter named
// after a field of TSyainSearchInfo; names and addresses match as typed
// (their "%" and "_" are plain characters). Keys and indexes taken from the
// dialog's own lists are written into the text as integers. Conditions on
// transfers, dependants and paid leave are resolved by the dialog into a
// list of employee keys.
//
// A caller that gets 1 and a non-empty Text appends " AND " and Text to the
// condition of its employee query and binds the parameters with
// procSyainSearchBind.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/controls/KeyPageControl.h"
#include "foundation/controls/xCheckedComboBox.h"
#include "foundation/forms/mDftForm.h"
#include "platform/core/datetime.h"

#include <QGroupBox>
#include <QList>
#include <QPlainTextEdit>
#include <QString>

#include <vector>

namespace wd {

namespace db {
class Query;
}

struct TSyainSearchInfo {
    QString Text;  // empty when no condition was filled
    // Dates, 0 = not used.
    TDateTime BDS = 0, BDE = 0;    // birth date from / to
    TDateTime NDS = 0, NDE = 0;    // hire date
    TDateTime TDS = 0, TDE = 0;    // retirement date
    TDateTime KD1S = 0, KD1E = 0;  // leave start
    TDateTime KD2S = 0, KD2E = 0;  // leave end
    // Texts, empty = not used.
    QString ICS, ICE;  // import code from / to
    QString SCS, SCE;  // employee code from / to, right-justified to 10
    // LIKE patterns of the typed texts (with "%" before and after).
    QString SNM, SKN;       // name, kana
    QString YUB, AD1, AD2;  // postal code, upper and lower address
    // Whole numbers typed as ranges, 0 = not used.
    qint64 HYS = 0, HYE = 0;  // remuneration in yen
    int KLS = 0, KLE = 0;     // health insurance grade
    int NLS = 0, NLE = 0;     // pension grade
};

// The web-payslip choice of the last search: 0 none, 1 "送信済みの社員のみ",
// 2 "未送信の社員のみ". Read by the caller that offers it.
extern int SearchWebMeisai;

// Binds every parameter that the query's text names among the fields of
// info, dates in the storage form of date-time columns.
void procSyainSearchBind(db::Query& query, const TSyainSearchInfo& info);

// What the dialog holds at OK. Single choices are the index chosen in
// their list, 0 being "未選択" where the list has it; multiple choices are
// the indexes (from 0) or keys of the checked entries. Dates are already
// read from their era or Western edits; 0 is none.
struct TSyainSearchCond {
    // Page 1
    QString InportCDS, InportCDE;
    QString SyainCDS, SyainCDE;
    QString SyainNM, SyainKN;
    int Sex = 0;  // 未選択, 男性のみ, 女性のみ
    TDateTime BirthDayS = 0, BirthDayE = 0;
    QString Yubin;  // as the masked edit holds it ("123-4567", "123-    ")
    QString Address1, Address2;
    TDateTime NyusyaDayS = 0, NyusyaDayE = 0;
    QList<int> Bumon, Post, City;  // keys
    QList<int> KeitaiKbn, SyainKbn, SyukoKbn, GensenKbn;  // indexes
    QList<int> KMDesign, SMDesign;  // layout keys
    int SyoyoSikyuKbn = 0, PartKbn = 0, ZensyokuKbn = 0;  // 未選択, …のみ, …以外
    QList<int> SyugyoKbn;  // indexes 0-6
    TDateTime TaisyokuDayS = 0, TaisyokuDayE = 0;
    TDateTime KyusyokuDay1S = 0, KyusyokuDay1E = 0;
    TDateTime KyusyokuDay2S = 0, KyusyokuDay2E = 0;
    int ChosyuKbn = 0;  // 未選択, 特別徴収, 普通徴収
    // Page 2
    QString HosyuS, HosyuE;
    QString KenpoTokyuS, KenpoTokyuE, KonenTokyuS, KonenTokyuE;
    int KenpoJoin = 0, KonenJoin = 0, KokinJoin = 0, KaigoKbn = 0, KoyoJoin = 0, RosaiJoin = 0;
    int MenjoKbn = 0;
    QList<int> KoyoCompKbn;      // indexes 0-2
    QList<int> NenchoWay;        // indexes 0-3
    QList<int> KabusokuOverKbn;  // indexes 0-3
    int KabusokuOverKin = 0;     // 未選択, 超過のみ, 不足のみ
    QList<int> KotuKikanKbn;     // indexes 0-7
    QList<int> FurikomiF;        // source account keys
    QList<int> FurikomiT;        // destination branch keys
    // Page 3: 未選択, then with, then without (and the finer entries of
    // widow(er) and disability).
    int HaigusyaKbn = 0, KojoHaigusyaKbn = 0, MiseinenKbn = 0, GaikokujinKbn = 0;
    int SaigaisyaKbn = 0, GakuseiKbn = 0, KafuKbn = 0, SyogaisyaKbn = 0;
    int IpanFuyouKbn = 0, TokuteiFuyouKbn = 0, RojinFuyouKbn = 0, NensyoFuyouKbn = 0;
    int DokyoRosinKbn = 0, IpanSyogaiKbn = 0, TokubetuSyogaiKbn = 0, DokyoSyogaiKbn = 0;
    QString YukyuzanNinzuS, YukyuzanNinzuE, YukyuzanJikanS, YukyuzanJikanE;
    bool WebMeisaiShown = false;
    int WebMeisai = 0;
};

// Builds info from the conditions for the employee table under alias. The
// key-list conditions are resolved on the company database ("Kelton"); a
// failing one is reported with caption and its routine name and then
// matches nobody. SearchWebMeisai takes the web-payslip choice when its
// group is shown.
void procSyainSearchMake(const TSyainSearchCond& cond, const QString& alias, const QString& caption,
                         TSyainSearchInfo& info);

// The dialog ("検索条件の設定"): three pages of conditions and a line of
// guidance for the focused control.
class TmdlSyainSearch : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlSyainSearch(QWidget* parent = nullptr);
    ~TmdlSyainSearch() override;

    QString TableAlias;
    QString CallerCaption;
    TSyainSearchInfo Info;  // as OK left it

    TKeyPageControl* kpgctlSearch;
    QPlainTextEdit* mmMessage;
    // 検索条件１
    TKeyEdit *edtInportCDS, *edtInportCDE, *edtSyainCDS, *edtSyainCDE, *edtSyainNM, *edtSyainKN;
    TKeyComboBox* cmbSex;
    TKeyDBLookupComboBox *cmbBirthDayS, *cmbBirthDayE, *cmbNyusyaDayS, *cmbNyusyaDayE;
    TKeyMaskEdit *edtBirthDayS, *edtBirthDayE, *edtNyusyaDayS, *edtNyusyaDayE;
    TKeyMaskEdit* edtYubin;
    TKeyEdit *edtAddress1, *edtAddress2;
    TxCheckedComboBox *cmbBumon, *cmbPost, *cmbKeitaiKbn, *cmbSyainKbn, *cmbSyukoKbn, *cmbGensenKbn;
    TxCheckedComboBox *cmbKMDesign, *cmbSMDesign, *cmbSyugyoKbn, *cmbCity;
    TKeyComboBox *cmbSyoyoSikyuKbn, *cmbPartKbn, *cmbZensyokuKbn, *cmbChosyuKbn;
    TKeyDBLookupComboBox *cmbTaisyokuDayS, *cmbTaisyokuDayE, *cmbKyusyokuDay1S, *cmbKyusyokuDay1E;
    TKeyDBLookupComboBox *cmbKyusyokuDay2S, *cmbKyusyokuDay2E;
    TKeyMaskEdit *edtTaisyokuDayS, *edtTaisyokuDayE, *edtKyusyokuDay1S, *edtKyusyokuDay1E;
    TKeyMaskEdit *edtKyusyokuDay2S, *edtKyusyokuDay2E;
    // 検索条件２
    TKeyEditDt *edtHosyuS, *edtHosyuE;
    TKeyEdit *edtKenpoTokyuS, *edtKenpoTokyuE, *edtKonenTokyuS, *edtKonenTokyuE;
    TKeyComboBox *cmbKenpoJoin, *cmbKonenJoin, *cmbKokinJoin, *cmbKaigoKbn, *cmbKoyoJoin, *cmbRosaiJoin;
    TKeyComboBox *cmbMenjoKbn, *cmbKabusokuOverKin;
    TxCheckedComboBox *cmbKoyoCompKbn, *cmbNenchoWay, *cmbKabusokuOverKbn, *cmbKotuKikanKbn;
    TxCheckedComboBox *cmbFurikomiF, *cmbFurikomiT;
    // 検索条件３
    TKeyComboBox *cmbHaigusyaKbn, *cmbKojoHaigusyaKbn, *cmbMiseinenKbn, *cmbGaikokujinKbn;
    TKeyComboBox *cmbSaigaisyaKbn, *cmbGakuseiKbn, *cmbKafuKbn, *cmbSyogaisyaKbn;
    TKeyComboBox *cmbIpanFuyouKbn, *cmbTokuteiFuyouKbn, *cmbRojinFuyouKbn, *cmbNensyoFuyouKbn;
    TKeyComboBox *cmbDokyoRosinKbn, *cmbIpanSyogaiKbn, *cmbTokubetuSyogaiKbn, *cmbDokyoSyogaiKbn;
    QGroupBox* gboxYukyu;
    TKeyEdit *edtYukyuzanNinzuS, *edtYukyuzanNinzuE, *edtYukyuzanJikanS, *edtYukyuzanJikanE;
    QGroupBox* gboxWebMeisai;
    TKeyComboBox* cmbWebMeisai;

    void FormCreate() override;
    void FormClose();
    void btnOkClick();
    void CMFocusChanged(QWidget* focused);
    // What the pages hold now.
    TSyainSearchCond Cond() const;
    // Shows or hides the web-payslip group (the paid-leave group makes room).
    void SetWebMeisaiShown(bool shown);

protected:
    void buttonClicked(QPushButton* button) override;

private:
    std::vector<TEraDateInput> dates_;  // birth, hire, retirement, leave start, leave end: from, to
    // The keys of every entry of the key lists, in list order.
    QList<int> bumonKeys_, postKeys_, cityKeys_, kmKeys_, smKeys_, furiFKeys_, furiTKeys_;
    bool closed_ = false;
};

// Shows the dialog for the employee table under tableAlias; caption is the
// calling window's caption (error reports; "Ｗｅｂ明細書配信予約" shows the
// web-payslip group). With OK info holds the search; with cancel info is
// not to be used. The modal result: 1 OK, 2 cancel.
int funcSyainSearch(TSyainSearchInfo& info, const QString& tableAlias, const QString& caption);

}  // namespace wd
