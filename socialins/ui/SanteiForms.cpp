/*
 * Prints the remuneration notices by writing values at fixed places on pre-printed sheets. The
 * menu entry runs the dialog, settles the working period in SyahoWorkYY and SyahoWorkMM and passes
 * the choices to funcSanteiPrint, which opens the rows and has a TSanteiPrint build the form in
 * the global MyReport. What differs between the three sheets lies in two position tables indexed
 * by SanteiLayout. The person's labels are created once, empty, and rewritten for each detail
 * band, so the TSanteiPrint object has to live until the output call returns.
 */
#include "socialins/ui/SanteiForms.h"

#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/mDftPrForm.h"
#include "socialins/GradeTable.h"
#include "socialins/SyahoReport.h"
#include "socialins/uSyaho.h"
#include "socialins/ui/mPrintSantei.h"

#include <QApplication>

#include <array>

namespace wd::socialins {

namespace {

const QString kCaption = QStringLiteral("算定基礎/月額変更");

// The values go to procQRLabel unchanged as its alignment argument, so they must keep these
// numbers.
enum Align { L = 0, R = 1, C = 2 };

// A place in millimetres within its band, or from the margins for labels set on the page, with the
// font size in points. The y is the unscaled one; ReportMake multiplies it by the line spacing.
struct Pos {
    double x = 0, y = 0, size = 0;
    int align = L;
};

// The places of one person, relative to the detail band. kPerson fills this struct by position, so
// a member added or moved here needs the same change in all three entries; otherwise the later
// numbers silently land in the wrong members.
struct PersonLayout {
    Pos kenkoNo, name, birth, kind, jyuzenKenpo, jyuzenKounen, jyuzenYY, jyuzenMM;
    double monthX, daysX, kinsenX, genbutuX, totalX;
    std::array<double, 3> rowY;  // base months 3, 2, 1
    double rowSize;
    Pos soukei, heikin, tekiyoYY, tekiyoMM, syuHeikin, ketteiKenpo, ketteiKounen, bikou1, bikou2, sokyu, syoukyu,
        syoukyuYY, syoukyuMM;
};

// Indexed by SanteiLayout, so the entries follow the order of that enum. Negative x values reach
// left of the band: on B5 the month column at -7.5 stands 12.5 mm from the paper's edge, because
// the left margin is 20.
const PersonLayout kPerson[3] = {
    // A4 annual determination.
    {{30, 2.0, 8, R}, {40, 2.0, 9, L}, {83, 2.0, 10, L}, {110, 2.0, 10, L}, {137, 2.0, 10, R}, {164.5, 2.0, 10, R},
     {181.5, 1.0, 9, R}, {190, 1.0, 9, R}, 19, 26.7, 53.5, 81, 109, {9.8, 18.3, 26.8}, 9,
     {137, 9.8, 9, R}, {137, 18.3, 9, R}, {151, 9.8, 9, R}, {162, 9.8, 9, R}, {164.5, 18.3, 9, R},
     {137, 26.8, 10, R}, {164.5, 26.8, 10, R}, {169.5, 18.3, 7, L}, {169.5, 20.8, 7, L}, {193, 6.2, 9, R},
     {193, 11.0, 9, R}, {181, 15.4, 9, R}, {192, 15.4, 9, R}},
    // A4 monthly change.
    {{30, 2.5, 8, R}, {41.7, 2.3, 9, L}, {82.8, 2.3, 10, L}, {109.8, 2.3, 10, L}, {137.2, 2.3, 10, R},
     {165.6, 2.3, 10, R}, {181, 0.8, 9, R}, {189.5, 0.8, 9, R}, 18, 24.5, 52.2, 80.2, 108.8, {9.9, 17.2, 24.5}, 9,
     {137.2, 9.9, 9, R}, {137.2, 17.2, 9, R}, {153, 9.9, 9, R}, {162, 9.9, 9, R}, {165.6, 17.2, 9, R},
     {137.2, 24.5, 10, R}, {165.6, 24.5, 10, R}, {170.6, 18.0, 7, L}, {170.6, 20.5, 7, L}, {194, 5.3, 9, R},
     {194, 10.1, 9, R}, {183, 14.9, 9, R}, {194, 14.9, 9, R}},
    // B5, both notices.
    {{4.5, 2.0, 11, R}, {11, 2.0, 11, L}, {50, 2.0, 11, L}, {73.5, 2.0, 11, L}, {99.5, 2.0, 11, R},
     {125, 2.0, 11, R}, {134.5, 1.5, 9, L}, {142.5, 1.5, 9, L}, -7.5, -1.0, 23.5, 49, 74.3, {9.5, 17.2, 24.9}, 11,
     {99.8, 9.5, 11, R}, {99.8, 17.2, 11, R}, {108, 9.5, 11, L}, {118.5, 9.5, 11, L}, {125, 17.2, 11, R},
     {99.5, 24.9, 11, R}, {125, 24.9, 11, R}, {130, 17.5, 7, L}, {130, 19.5, 7, L}, {150, 6.5, 9, R},
     {150, 10.5, 9, R}, {140, 14.5, 9, R}, {150, 14.5, 9, R}},
};

// Band heights and the places of the employer's data. On A4 the heights use up the sheet: for the
// annual notice 65 + 5 x 32.5 + 69.44 = 296.94 of 297 mm, so a slightly taller band would push the
// fifth person off the page.
struct OfficeLayout {
    double header, detail, footer;
    // Chooses the parent of the sign's label: the page, measured from the margins, or the page
    // header band. makeOnPage does the same for the creation date, with the footer as the
    // alternative.
    bool signOnPage;
    Pos sign;
    bool makeOnPage;
    std::array<double, 3> makeX;
    double makeY, makeSize;
    std::array<double, 2> postX;
    double postY, postSize;
    // Its x and size also serve a two-line address; its y counts for a single line alone.
    Pos address1;           // one line
    double address2Top, address2Second;  // two lines
    Pos kaisya, bshimei, tel;
};

const OfficeLayout kOffice[3] = {
    {65, 32.5, 69.44, false, {52, 41, 8, C}, false, {144, 157, 170}, 5.6, 8, {38, 49}, 24.3, 8,
     {58, 24.3, 8, L}, 24.3, 27.8, {38, 32.5, 8, L}, {38, 39.5, 8, L}, {38, 47.1, 8, L}},
    {66.5, 29.7, 81.99, false, {66.05, 42.9, 8, C}, false, {148.5, 160, 171}, 7.0, 8, {46, 58.5}, 24.5, 8,
     {46, 30.7, 8, L}, 30.7, 34.2, {46, 39.0, 8, L}, {46, 48.0, 8, L}, {46, 58.8, 8, L}},
    {39.5, 29.6, 39, true, {30.5, 28.5, 8, L}, true, {126.5, 139.5, 152.5}, 203.5, 10, {10, 18}, 2.0, 10,
     {27, 2.2, 8, L}, 0.2, 4.2, {7, 9, 10, L}, {7, 16, 10, L}, {7, 23, 10, L}},
};

// The workstation's line spacing in percent; below 50 (never set) plain.
double lineSpacing()
{
    return funcLineSpacingScale();
}

}  // namespace

// The labels of one person's places, null until ReportMake creates them. DetailBeforePrint writes
// through every pointer here, so a label added to this struct must also be made there.
struct TSanteiPrint::Labels {
    TQRLabel *kenkoNo, *name, *birth, *kind, *jyuzenKenpo, *jyuzenKounen, *jyuzenYY, *jyuzenMM;
    std::array<TQRLabel*, 3> month{}, days{}, kinsen{}, genbutu{}, total{};
    TQRLabel *soukei, *heikin, *tekiyoYY, *tekiyoMM, *syuHeikin, *ketteiKenpo, *ketteiKounen, *bikou1, *bikou2,
        *sokyu, *syoukyu, *syoukyuYY, *syoukyuMM;
};

// Labels is complete only in this file; the shared_ptr takes its deleter here, which lets the
// header leave the type undefined.
TSanteiPrint::TSanteiPrint(const TEraTable& eras, bool zuiji, bool decided)
    : eras_(eras), zuiji_(zuiji), decided_(decided), labels_(std::make_shared<Labels>())
{
}

// Paper 1 gives the B5 sheet for both notices. For other values SyahoRepKind decides: 2 is the
// monthly change, anything else the annual determination.
SanteiLayout funcSanteiLayout(int paper)
{
    if (paper == 1)
        return SanteiB5;
    return SyahoRepKind == 2 ? SanteiA4Zuiji : SanteiA4Teiji;
}

// Creates the report, sizes its bands, places the employer's data and prepares the person's empty
// labels. The office's Address must hold either one line or at least two, as the branch for
// several lines reads entries 0 and 1.
void TSanteiPrint::ReportMake(SanteiLayout layout, const TSanteiOffice& office)
{
    // The offsets are stored in tenths of a millimetre: an XHosei of 25 moves the print 2.5 mm to
    // the right.
    const double xh = SysDef.XHosei / 10.0;
    const double yh = SysDef.YHosei / 10.0;
    // Scales the y of labels only; x, band heights and font sizes stay as the tables give them.
    const double k = lineSpacing();
    const bool b5 = layout == SanteiB5;
    const double top = b5 ? yh + 10 : yh;
    const double left = b5 ? xh + 20 : xh;
    // The offset is added to the top and left margins and taken from the bottom and right ones, so
    // the print shifts while the usable area keeps its size. Without the opposite sign an A4 sheet
    // would lose the room its bands need.
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, b5 ? kPaperB5 : kPaperA4, top, -yh, left,
                                b5 ? -xh + 10 : -xh, 0, false, true, false, true, false, true);
    const OfficeLayout& o = kOffice[layout];
    TQRBand* header = MyReport->pageHeader();
    TQRBand* detail = MyReport->detail();
    TQRBand* footer = MyReport->pageFooter();
    header->height = o.header;
    detail->height = o.detail;
    footer->height = o.footer;
    // The report keeps a pointer to this object's member, one reason why the object must outlive
    // the output.
    MyReport->dataSource = &data;
    MyReport->beforePrint = [] { procPageNoClear(); };

    auto put = [k](TQRBand* band, const QString& text, const Pos& p) {
        TQRLabel* l = nullptr;
        procQRLabel(band, l, text, p.x, p.y * k, 0, true, p.align, p.size, 0);
        return l;
    };
    // Places on the sheet itself are measured from the margins.
    auto onPage = [&](const QString& text, const Pos& p) {
        TQRLabel* l = nullptr;
        // The margin is added after scaling, so the line spacing stretches the distance from the
        // margin but not the margin itself.
        procQRLabel(MyReport->page(), l, text, left + p.x, top + p.y * k, 0, true, p.align, p.size, 0);
        return l;
    };
    if (!office.Sign.isEmpty()) {
        if (o.signOnPage)
            onPage(office.Sign, o.sign);
        else
            put(header, office.Sign, o.sign);
    }
    // An empty year drops the whole date, month and day included.
    if (!office.MakeYY.isEmpty()) {
        const QString parts[3] = {office.MakeYY, office.MakeMM, office.MakeDD};
        for (int i = 0; i < 3; ++i) {
            const Pos p{o.makeX[size_t(i)], o.makeY, o.makeSize, L};
            if (o.makeOnPage)
                onPage(parts[i], p);
            else
                put(footer, parts[i], p);
        }
    }
    put(footer, office.Post1, {o.postX[0], o.postY, o.postSize, L});
    put(footer, office.Post2, {o.postX[1], o.postY, o.postSize, L});
    if (office.Address.size() == 1) {
        put(footer, office.Address[0], o.address1);
    } else {
        put(footer, office.Address[0], {o.address1.x, o.address2Top, o.address1.size, L});
        put(footer, office.Address[1], {o.address1.x, o.address2Second, o.address1.size, L});
    }
    put(footer, office.KaisyaMei, o.kaisya);
    put(footer, office.BShimei, o.bshimei);
    put(footer, office.Tel, o.tel);

    // The person's places, empty until each band is filled.
    const PersonLayout& pl = kPerson[layout];
    Labels& l = *labels_;
    // Makes an empty label in the detail band; its text comes later from DetailBeforePrint.
    auto make = [&](const Pos& p, bool bold = false) {
        TQRLabel* lab = nullptr;
        procQRLabel(detail, lab, QString(), p.x, p.y * k, 0, true, p.align, p.size, bold ? fsBold : 0);
        return lab;
    };
    l.kenkoNo = make(pl.kenkoNo, true);
    l.name = make(pl.name, true);
    l.birth = make(pl.birth);
    l.kind = make(pl.kind);
    l.jyuzenKenpo = make(pl.jyuzenKenpo);
    l.jyuzenKounen = make(pl.jyuzenKounen);
    l.jyuzenYY = make(pl.jyuzenYY);
    l.jyuzenMM = make(pl.jyuzenMM);
    for (size_t i = 0; i < 3; ++i) {
        // Row i here takes element i of the person's month arrays in DetailBeforePrint, so both
        // sides must keep the same order.
        const double y = pl.rowY[i];
        l.month[i] = make({pl.monthX, y, pl.rowSize, R});
        l.days[i] = make({pl.daysX, y, pl.rowSize, R});
        l.kinsen[i] = make({pl.kinsenX, y, pl.rowSize, R});
        l.genbutu[i] = make({pl.genbutuX, y, pl.rowSize, R});
        l.total[i] = make({pl.totalX, y, pl.rowSize, R});
    }
    l.soukei = make(pl.soukei);
    l.heikin = make(pl.heikin);
    l.tekiyoYY = make(pl.tekiyoYY);
    l.tekiyoMM = make(pl.tekiyoMM);
    l.syuHeikin = make(pl.syuHeikin);
    l.ketteiKenpo = make(pl.ketteiKenpo);
    l.ketteiKounen = make(pl.ketteiKounen);
    l.bikou1 = make(pl.bikou1);
    l.bikou2 = make(pl.bikou2);
    l.sokyu = make(pl.sokyu);
    l.syoukyu = make(pl.syoukyu);
    l.syoukyuYY = make(pl.syoukyuYY);
    l.syoukyuMM = make(pl.syoukyuMM);
    detail->beforePrint = [this](TQRBand&, bool&) { DetailBeforePrint(); };
}

// Runs before each detail band and turns the rows' current record into the texts of one person.
// All labels are assigned, empty texts included, so nothing of the previous person remains on the
// next.
void TSanteiPrint::DetailBeforePrint()
{
    const TSanteiPerson p = funcSanteiPerson(rows, eras_, zuiji_, decided_);
    Labels& l = *labels_;
    l.kenkoNo->text = p.KenkoNO;
    l.name->text = p.SyainNM;
    l.birth->text = p.Birth;
    l.kind->text = p.Kind;
    l.jyuzenKenpo->text = p.JyuzenKenpo;
    l.jyuzenKounen->text = p.JyuzenKounen;
    l.jyuzenYY->text = p.JyuzenYY;
    l.jyuzenMM->text = p.JyuzenMM;
    for (size_t i = 0; i < 3; ++i) {
        l.month[i]->text = p.KisoMM[i];
        l.days[i]->text = p.KisoDD[i];
        l.kinsen[i]->text = p.Kinsen[i];
        l.genbutu[i]->text = p.Genbutu[i];
        l.total[i]->text = p.Total[i];
    }
    l.soukei->text = p.Soukei;
    l.heikin->text = p.Heikin;
    l.tekiyoYY->text = p.TekiyoYY;
    l.tekiyoMM->text = p.TekiyoMM;
    l.syuHeikin->text = p.SyuHeikin;
    l.ketteiKenpo->text = p.KetteiKenpo;
    l.ketteiKounen->text = p.KetteiKounen;
    l.bikou1->text = p.Bikou1;
    l.bikou2->text = p.Bikou2;
    l.sokyu->text = p.Sokyu;
    l.syoukyu->text = p.Syoukyu;
    l.syoukyuYY->text = p.SyoukyuYY;
    l.syoukyuMM->text = p.SyoukyuMM;
}

// An empty selection counts as success and returns true after the message; false is left for a
// database error.
bool funcSanteiPrint(const TSanteiChoice& c)
{
    try {
        const db::Database company(QStringLiteral("Kelton"));
        const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
        GradeTable grades;
        // SyahoRepKind is read here for the contents and again in funcSanteiLayout for the sheet,
        // so it must not change in between.
        auto event = std::make_unique<TSanteiPrint>(eras, SyahoRepKind == 2, c.decided);
        // Declared after event and therefore destroyed before it, while the rows and labels the
        // report refers to still exist.
        TReportScope reportScope;
        {
            WaitCursor wait;
            funcSanteiRowsOpen(event->rows, company, grades);
        }
        if (event->rows.isEmpty()) {
            funcMsgDlg(QStringLiteral("対象データがありません"), MsgKind::Information);
            return true;
        }
        event->ReportMake(funcSanteiLayout(c.paper), funcSanteiOffice(eras, c.printMakeDay, c.makeDay));
        procReportOutput(c.result);
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procPRChinginDaicyo"));
        return false;
    }
}

void procPRChinginDaicyo(int flag)
{
    const db::Database company(QStringLiteral("Kelton"));
    auto dialog = std::make_unique<TmdlPrintSantei>(QApplication::activeWindow());
    dialog->FormCreate();
    // The month list is filled only for a monthly change called with flag 0; in the other cases
    // the period comes from elsewhere.
    if (SyahoRepKind != 2 || flag != 0) {
        dialog->HideMonth();
    } else {
        QStringList months;
        procSetKaiteiList(company, months, QString(), 0);
        dialog->KeyComboBox1->addItems(months);
        // With no months the index is -1 and the current text is empty, which ends in the no-data
        // message after the dialog.
        dialog->KeyComboBox1->setCurrentIndex(months.isEmpty() ? -1 : 0);
    }
    const int result = dialog->exec();
    if (result != mrOk && result != mrYes)
        return;
    // Any other flag skips this block, so SyahoWorkYY and SyahoWorkMM stay as the caller set them.
    if (flag == 0) {
        try {
            if (SyahoRepKind == 2) {
                int y = 0, m = 0;
                if (!funcKaiteiEntryPeriod(dialog->KeyComboBox1->currentText(), y, m)) {
                    funcMsgDlg(QStringLiteral("対象データがありません"), MsgKind::Information);
                    return;
                }
                // Stored only after the entry was read successfully, so a failed choice leaves the
                // previous working period in place.
                SyahoWorkYY = y;
                SyahoWorkMM = m;
            } else {
                procSetTeijiYM(company);
            }
        } catch (const db::DbError& e) {
            procDBEngineError(e, kCaption, QStringLiteral("procPRChinginDaicyo"));
            return;
        }
    }
    TSanteiChoice c;
    // An index of -1, nothing selected, also falls to A4.
    c.paper = dialog->KeyComboBox2->currentIndex() == 1 ? 1 : 0;
    c.decided = dialog->chkAGetugakuPKbn->isChecked();
    c.printMakeDay = dialog->ChkbDate->isChecked();
    c.makeDay = MakeDay;
    c.result = result;
    // The choices have been copied into c, so the dialog can go before the print or preview opens.
    dialog.reset();
    funcSanteiPrint(c);
}

}  // namespace wd::socialins
