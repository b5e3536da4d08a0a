/*
 * Prints an A4 list of employees grouped by municipality, from the choice of towns to the output.
 * procPRShiharaiHokokusyoShiryo rearranges the shared town dialog, packs the answers into a
 * TShiryoChoice and hands it to funcShiryoRun, which reads the rows and builds a TShiryoForm from
 * them. Make lays the report out in the global MyReport, and funcReportOutput then gets no more
 * than the dialog's result code, so Make has to come first. The band callbacks read the form's own
 * rows and groups, so the form must outlive the output.
 */
#include "yearend/ui/ShiharaiShiryoForm.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintTown.h"
#include "platform/db/Database.h"
#include "yearend/NenchoPrintKit.h"

#include <QApplication>

#include <algorithm>
#include <memory>

namespace wd::yearend {

namespace {

constexpr double kWidth = 170;
// Seven rules bound six columns, and the heading captions stand at the midpoints: (0 + 25) / 2 =
// 12.5, (25 + 65) / 2 = 45. Moving a rule means moving its caption and the labels of the group and
// detail bands too.
constexpr double kRules[] = {0, 25, 65, 75, 100, 145, 170};

using listprint::label;

void rules(TQRBand* band, double height)
{
    listprint::hline(band, 0, 0, kWidth);
    listprint::hline(band, 0, height, kWidth);
    for (double x : kRules)
        listprint::vline(band, x, 0, height);
}

// Called before rules, so that the lines are put on the band after the fill.
void shade(TQRBand* band, double height)
{
    TQRPrintable* p = nullptr;
    procQRRect(band, p, ShadeColor, 0, 0, kWidth, height, 0, 0, 5);
}

}  // namespace

// The rows are moved into rows_ first, so the body reads the member and not the emptied parameter.
// The data source carries just a position and the town code; the position leads back into rows_,
// whose order must not change afterwards.
TShiryoForm::TShiryoForm(std::vector<THokokuSyain> rows, int syoriNen, QString nendo, QString creationDate)
    : rows_(std::move(rows)), syoriNen_(syoriNen), nendo_(std::move(nendo)), creationDate_(std::move(creationDate)),
      data_({QStringLiteral("Index"), QStringLiteral("SichousonCode")})
{
    groups_ = funcShiryoGroups(rows_);
    for (size_t i = 0; i < rows_.size(); ++i)
        data_.appendRow({int(i), rows_[i].SichousonCode});
}

void TShiryoForm::Make()
{
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true,
                                false, false);
    MyReport->dataSource = &data_;
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    label(h, QString::fromUtf8(kShiryoCaption), kWidth / 2, 2, 2, 16, fsBold);
    label(h, recordText(KaisyaDef.KaisyaMei), 0, 10, 0, 10);
    label(h, nendo_, 85, 8, 2, 10, fsBold);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), 152, 10, 0, true, 0, 10, 0);
    procPageNoHook(MyReport);
    if (!creationDate_.isEmpty())
        label(h, creationDate_, kWidth, 15, 1, 10);

    TQRBand* ch = MyReport->columnHeader();
    ch->height = 12;
    shade(ch, 12);
    rules(ch, 12);
    const std::pair<double, const char16_t*> caps[] = {{12.5, u"市町村コード"}, {45, u"市町村名"},   {70, u"人数"},
                                                        {87.5, u"社員コード"},  {122.5, u"社員名"}, {157.5, u"就業状況"}};
    for (const auto& [x, t] : caps)
        label(ch, QString::fromUtf16(t), x, 3, 2, 10);

    // The group is keyed on the town code, so the rows of one town have to stand together in
    // rows_.
    TQRGroup* group = funcGroupAdd(MyReport, QStringLiteral("SichousonCode"));
    TQRBand* gh = &group->header;
    gh->height = 8;
    shade(gh, 8);
    rules(gh, 8);
    TQRLabel* code = label(gh, QString(), 1, 3, 0, 8);
    TQRLabel* name = label(gh, QString(), 26, 3, 0, 8);
    TQRLabel* count = label(gh, QString(), 70, 3, 2, 8);
    gh->beforePrint = [this, code, name, count](report::Band&, bool&) {
        // Each group takes its own municipality's count, however the pages
        // break.
        const QString at = data_.fieldValue(QStringLiteral("SichousonCode")).toString();
        const auto it = std::find_if(groups_.begin(), groups_.end(), [&](const TShiryoGroup& g) { return g.Code == at; });
        if (it == groups_.end())
            return;
        const TShiryoGroup& g = *it;
        code->text = funcTownCodeText(g.Code);
        name->text = g.Name;
        count->text = QString::number(g.Count);
    };

    TQRBand* d = MyReport->detail();
    // (272 - 20 - 12) / 30 = 8, thirty lines under the two headings. A group heading is 8 high as
    // well and takes the place of one line.
    d->height = (272.0 - 20 - 12) / 30;
    rules(d, d->height);
    TQRLabel* syainCD = label(d, QString(), 76, 3, 0, 10);
    TQRLabel* syainNM = label(d, QString(), 101, 3, 0, 10);
    TQRLabel* status = label(d, QString(), 157.5, 3, 2, 10);
    d->beforePrint = [this, syainCD, syainNM, status](report::Band&, bool&) {
        const THokokuSyain& s = rows_[size_t(data_.fieldValue(QStringLiteral("Index")).toInt())];
        syainCD->text = s.SyainCD;
        syainNM->text = s.SyainNM;
        status->text = funcSyugyoStatus(s.SyugyoKbn, s.TaisyokuDay, syoriNen_);
    };
}

// False covers both an empty selection, which gets a message, and a database error, which the
// handler reports. The databases are opened inside the try so that their errors reach that
// handler.
bool funcShiryoRun(const TShiryoChoice& c, int result)
{
    const QString caption = QString::fromUtf8(kShiryoCaption);
    try {
        const db::Database company(QStringLiteral("Kelton"));
        TNenchoDateRec dates;
        procNenchoDateSet(KaisyaDef, dates);
        std::vector<THokokuSyain> rows =
            funcHokokuSyain(company, &c.Towns, c.Unset, c.WithLeavers, KaisyaDef.SyoriNen, dates);
        if (rows.empty()) {
            funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
            return false;
        }
        const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
        const bool western = KaisyaDef.GengoKubun != 0;
        TShiryoForm form(std::move(rows), KaisyaDef.SyoriNen, funcNendoText(KaisyaDef.SyoriNen, western, eras),
                         funcCreationDateText(c.MakeDay, c.PrintMakeDay, western, eras));
        // Declared after form and therefore destroyed before it, while the rows that the band
        // callbacks point at still exist.
        TReportScope reportScope;
        form.Make();
        return funcReportOutput(result);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procPRShiharaiHokokusyoShiryo"));
    }
    return false;
}

void procPRShiharaiHokokusyoShiryo()
{
    PrnSelectKbn = 0;
    auto dialog = std::make_unique<TmdlPrintTown>(QApplication::activeWindow());
    TmdlPrintTown& d = *dialog;
    d.setWindowTitle(QString::fromUtf8(kShiryoCaption));
    d.FormCreate();
    d.gboxMonth->hide();
    d.gboxPaper->hide();
    // A hidden box keeps its geometry, so the places of the month and bank boxes can still be used
    // to position the boxes shown instead.
    d.gboxMakeDay->move(d.gboxMonth->pos());
    d.gboxBlank->move(d.gboxBank->pos());
    d.gboxBlank->show();
    d.gboxJinin->setTitle(QStringLiteral("今年退職者"));
    d.chkTaisyoku->setText(QStringLiteral("印刷する"));
    d.gboxJinin->move(d.gboxBank->x(), d.gboxBank->y() + d.gboxBank->height() + 4);
    d.gboxJinin->show();
    d.resize(d.width(), 519);
    const int result = d.exec();
    if (result != mrOk && result != mrYes)
        return;
    TShiryoChoice c;
    c.Towns = funcKeyList(PrnSelectKeys);
    // Tested before the tick for employees without a town is read: that tick alone does not start
    // a report.
    if (c.Towns.isEmpty()) {
        funcMsgDlg(QStringLiteral("市町村が選択されていません。,リスト項目がない場合は、市町村設定にて登録後、,"
                                  "社員設定で納付先を指定して下さい。"),
                   MsgKind::Information);
        return;
    }
    c.Unset = d.chkBlankPrn->isChecked();
    c.WithLeavers = d.chkTaisyoku->isChecked();
    c.PrintMakeDay = d.ChkbDate->isChecked();
    c.MakeDay = MakeDay;
    // d refers to this dialog, so each control must be read before the reset. The window is gone
    // before the report runs.
    dialog.reset();
    funcShiryoRun(c, result);
}

}  // namespace wd::yearend
