/*
 * Prints two lists behind one selection dialog: a page of personal, spouse and dependant details
 * per record, or a table of family members. procFuyouPrint reads the choice and hands
 * listprint::output a builder, which loads the rows, lays out the shared MyReport and returns
 * false when there is nothing to print. The data source carries row indexes rather than the
 * records; callbacks look up the record at its current position during printing and write its
 * texts into labels made beforehand. The source in listRows must therefore outlive the printing.
 */
#include "yearend/ui/FuyouPrints.h"

#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintSyain.h"
#include "platform/db/Database.h"
#include "platform/report/datasource.h"

#include <memory>

namespace wd::yearend {

namespace {

// The rows the list being built reads; they live as long as its report.
std::unique_ptr<report::ListDataSource> listRows;

QString onOff(bool on)
{
    return on ? QStringLiteral("対象") : QStringLiteral("対象外");
}

QString dateOrEmpty(TDateTime d)
{
    return d > 0 ? funcListDateText(d, QString::fromUtf8(kFuyouCaption)) : QString();
}

// procQRLabel hands the new label back through l, and callers that keep the pointer change its
// text during printing. Alignment 1 ends the text at left, 2 centres it there.
TQRLabel* text(TQRBand* band, const QString& caption, double left, double top, int alignment = 0,
               double size = 10, int style = 0)
{
    TQRLabel* l = nullptr;
    procQRLabel(band, l, caption, left, top, 0, true, alignment, size, style);
    return l;
}

// Replaces the shared MyReport, so one list is built at a time. The page lines drawn by the
// callers are placed to fit these heights; a changed height means moving those lines too.
TQuickRep* newList(double detailHeight, double headerHeight, double columnHeight)
{
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true,
                                false, false);
    MyReport->pageHeader()->height = headerHeight;
    MyReport->columnHeader()->height = columnHeight;
    MyReport->detail()->height = detailHeight;
    return MyReport;
}

// The employee's code and name in the page header, from the row the page
// starts with.
struct HeaderTexts {
    TQRLabel* code = nullptr;
    TQRLabel* name = nullptr;
    TQRLabel* page = nullptr;
    // Has to run once a page, because it also advances PageCount; the lists reset that counter in
    // beforePrint so that a repeated run starts at page 1 again. The three labels must have been
    // assigned before.
    void set(const QString& c, const QString& n)
    {
        code->text = QStringLiteral("社員コード：") + c;
        name->text = QStringLiteral("社員名：") + n;
        ++PageCount;
        page->text = QStringLiteral("Page:%1").arg(PageCount, 5);
    }
};

}  // namespace

QString funcListDateText(TDateTime date, const QString& caption)
{
    if (date <= 0)
        return {};
    int y, m, d;
    decodeDate(date, y, m, d);
    // A nonzero GengoKubun prints the western year and needs no era; month and day are padded to
    // two places in both forms.
    if (KaisyaDef.GengoKubun != 0)
        return QString::asprintf("%4d 年 %2d 月 %2d 日", y, m, d);
    return funcGenDtToGengo(caption, 1, date) + QString::asprintf(" 年 %2d 月 %2d 日", m, d);
}

bool procPRFuyouList(const QList<int>& keys, const TFuyouLaw& law, const QString& dateText)
{
    // Held by a shared pointer because the callbacks below, which copy it, still need the rows
    // after this function has returned.
    const auto pages = std::make_shared<std::vector<TFuyouListPage>>(
        funcFuyouListPages(db::Database(QStringLiteral("Kelton")), keys));
    if (pages->empty())
        return false;
    listRows = std::make_unique<report::ListDataSource>(QStringList{QStringLiteral("Index")});
    for (int i = 0; i < int(pages->size()); ++i)
        listRows->appendRow({i});
    TQuickRep* r = newList(236, 25, 10);
    r->dataSource = listRows.get();
    TQRBand* h = r->pageHeader();
    text(h, QStringLiteral("本人･配偶者/扶養人数一覧表"), 90, 2, 2, 16, fsBold);
    text(h, recordText(KaisyaDef.KaisyaMei), 0, 10);
    auto header = std::make_shared<HeaderTexts>();
    header->code = text(h, QString(), 0, 15);
    header->name = text(h, QString(), 0, 20);
    header->page = text(h, QStringLiteral("Page:"), 162, 15);
    if (!dateText.isEmpty())
        text(h, dateText, 180, 20, 1);
    TQRBand* page = r->page();
    procQRLine(page, MyPrintable, ThinPenWidth, 20, 35, 180, 0, 0, ThickBarWidth, 0, 3, 2);
    // The lower line at 281 follows from the upper one at 35 plus the column header of 10 and the
    // detail of 236.
    procQRLine(page, MyPrintable, ThinPenWidth, 20, 281, 180, 0, 0, ThickBarWidth, 0, 3, 2);

    // The position is clamped to 0 so that a callback running with a negative position still finds
    // a record; the rows are known not to be empty here.
    const auto current = [pages] { return (*pages)[size_t(std::max(listRows->position(), 0))]; };
    r->beforePrint = [] { PageCount = 0; };
    // A record not marked Found still takes its page, with the code and name left blank.
    r->startPage = [header, current] {
        const TFuyouListPage p = current();
        header->set(p.Found ? p.SyainCD : QString(), p.Found ? p.SyainNM : QString());
    };

    TQRBand* d = r->detail();
    struct Line {
        double top;
        const char* label;
        std::function<QString(const TFuyouListPage&)> value;
        bool count;
    };
    const bool single = law.SingleParent;
    const std::vector<Line> lines = {
        {20, "【本人】", {}, false},
        {25, "配偶者有無", [](const TFuyouListPage& p) { return p.Marks.HaiguKbn ? QStringLiteral("有") : QStringLiteral("無"); }, false},
        {30, "控除対象配偶者", [](const TFuyouListPage& p) { return onOff(p.Marks.HaiguKbn && p.Marks.KojoHaiguKbn); }, false},
        {35, "老年者", [](const TFuyouListPage& p) { return onOff(p.Marks.RonenKbn); }, false},
        {40, single ? "寡婦･ひとり親" : "寡婦･寡夫",
         [single](const TFuyouListPage& p) {
             // KafuKbn decides first; the law's SingleParent then chooses which further field is
             // read, HitorioyaKbn or Kafu, in step with the label above.
             if (!p.Marks.KafuKbn)
                 return QStringLiteral("対象外");
             if (single)
                 return p.Marks.HitorioyaKbn ? QStringLiteral("ひとり親") : QStringLiteral("寡婦");
             return p.Marks.Kafu != 0 ? QStringLiteral("特別寡婦") : QStringLiteral("一般寡婦･寡夫");
         },
         false},
        {45, "障害者",
         [](const TFuyouListPage& p) {
             if (!p.Marks.SyogaiKbn)
                 return QStringLiteral("対象外");
             return p.Marks.Syogai != 0 ? QStringLiteral("特別障害者") : QStringLiteral("一般障害者");
         },
         false},
        {50, "未成年者", [](const TFuyouListPage& p) { return onOff(p.Marks.MiseinenKbn); }, false},
        {55, "勤労学生", [](const TFuyouListPage& p) { return onOff(p.Marks.GakuseiKbn); }, false},
        {60, "災害者", [](const TFuyouListPage& p) { return onOff(p.Marks.SaigaiKbn); }, false},
        {65, "外国人", [](const TFuyouListPage& p) { return onOff(p.Marks.GaijinKbn); }, false},
        {80, "【配偶者】", {}, false},
        {85, "配偶者名", [](const TFuyouListPage& p) { return p.SpouseName; }, false},
        {90, "生年月日", [](const TFuyouListPage& p) { return dateOrEmpty(p.SpouseBirthDay); }, false},
        {95, "年齢",
         [law](const TFuyouListPage& p) {
             // -1 stands for no age. A record without a spouse and a negative result of
             // funcFuyouSpouseAge both leave the line blank.
             const int age = p.HasSpouse ? funcFuyouSpouseAge(law, p.SpouseBirthDay) : -1;
             return age < 0 ? QString() : QString::number(age) + QStringLiteral("歳");
         },
         false},
        {100, "同居", [](const TFuyouListPage& p) { return p.HasSpouse ? (p.SpouseDokyoKbn != 0 ? QStringLiteral("別居") : QStringLiteral("同居")) : QString(); }, false},
        {105, "扶養", [](const TFuyouListPage& p) { return p.HasSpouse ? (p.SpouseFuyoKbn != 0 ? QStringLiteral("老人") : QStringLiteral("一般")) : QString(); }, false},
        {110, "障害者",
         [](const TFuyouListPage& p) {
             if (!p.HasSpouse)
                 return QString();
             // 0 is a disability here, not its absence: 0 and 1 are the two grades, and other
             // values, such as 2, mean none.
             return p.SpouseSyogaiKbn == 0 ? QStringLiteral("一般障害者")
                    : p.SpouseSyogaiKbn == 1 ? QStringLiteral("特別障害者")
                                             : QStringLiteral("対象外");
         },
         false},
        {115, "対象", [](const TFuyouListPage& p) { return p.HasSpouse ? (p.SpouseGensen != 0 ? QStringLiteral("扶養人数に含めない") : QStringLiteral("扶養人数に含める")) : QString(); }, false},
        {120, "非居住者", [](const TFuyouListPage& p) { return p.HasSpouse ? onOff(p.SpouseKyojuKbn == 0) : QString(); }, false},
        {135, "【扶養人数】", {}, false},
        {140, "所得税計算時扶養人数", [](const TFuyouListPage& p) { return QString::number(p.Counts.SumNinzu); }, true},
        {145, "一般扶養人数", [](const TFuyouListPage& p) { return QString::number(p.Counts.Ippan); }, true},
        {150, "特定扶養人数", [](const TFuyouListPage& p) { return QString::number(p.Counts.Tokutei); }, true},
        {155, "老人扶養人数", [](const TFuyouListPage& p) { return QString::number(p.Counts.Rojin); }, true},
        {160, "年少扶養人数", [](const TFuyouListPage& p) { return QString::number(p.Counts.Nensyo); }, true},
        {165, "同居老親等人数", [](const TFuyouListPage& p) { return QString::number(p.Counts.DokyoRosin); }, true},
        {170, "一般障害者人数", [](const TFuyouListPage& p) { return QString::number(p.Counts.IppanSyogai); }, true},
        {175, "特別障害者人数", [](const TFuyouListPage& p) { return QString::number(p.Counts.TokuSyogai); }, true},
        {180, "同居特別障害者人数", [](const TFuyouListPage& p) { return QString::number(p.Counts.DoTokuSyogai); }, true},
    };
    // The functions are copied out of lines together with their labels, because lines ends with
    // this function while the printing callback still needs them.
    auto values = std::make_shared<std::vector<std::pair<TQRLabel*, std::function<QString(const TFuyouListPage&)>>>>();
    auto units = std::make_shared<std::vector<TQRLabel*>>();
    for (const Line& l : lines) {
        const bool head = !l.value;
        text(d, QString::fromUtf8(l.label), head ? 30 : 40, l.top);
        if (head)
            continue;
        if (l.count) {
            // The number ends at 108, where the unit begins, so figures of differing length stay
            // lined up against it.
            values->push_back({text(d, QString(), 108, l.top, 1), l.value});
            text(d, QStringLiteral("人"), 108, l.top);
        } else {
            values->push_back({text(d, QString(), 100, l.top), l.value});
        }
    }
    // The same labels serve all pages; writing every value anew lets an empty result clear the
    // text of the page before.
    d->beforePrint = [values, current](report::Band&, bool&) {
        const TFuyouListPage p = current();
        for (auto& [label, value] : *values)
            label->text = value(p);
    };
    return true;
}

bool procPRFamilyList(const QList<int>& keys, const QString& dateText)
{
    const auto rows =
        std::make_shared<std::vector<TFamilyListRow>>(funcFamilyListRows(db::Database(QStringLiteral("Kelton")), keys));
    if (rows->empty()) {
        funcMsgDlg(QStringLiteral("対象データが１件も登録されていません。"), MsgKind::Information);
        return false;
    }
    // Syain stands beside the index because the group below breaks on a field of the source, and
    // the records themselves are not in it.
    listRows = std::make_unique<report::ListDataSource>(QStringList{QStringLiteral("Index"), QStringLiteral("Syain")});
    for (int i = 0; i < int(rows->size()); ++i)
        listRows->appendRow({i, (*rows)[size_t(i)].Syain});
    TQuickRep* r = newList(9.6, 20, 10);
    r->dataSource = listRows.get();
    // Every employee starts a page of his own.
    TQRGroup* group = funcGroupAdd(r, QStringLiteral("Syain"));
    // The group header takes no space and serves only for its page break. Rows of one employee
    // must come one after another, or his list would be split over separate page runs.
    group->header.height = 0;
    group->header.forceNewPage = true;

    const auto current = [rows] { return (*rows)[size_t(std::max(listRows->position(), 0))]; };
    TQRBand* h = r->pageHeader();
    text(h, QStringLiteral("扶養親族一覧表"), 90, 2, 2, 16, fsBold);
    text(h, recordText(KaisyaDef.KaisyaMei), 0, 5, 0, 9);
    auto header = std::make_shared<HeaderTexts>();
    header->code = text(h, QString(), 0, 10, 0, 9);
    header->name = text(h, QString(), 0, 15, 0, 9);
    header->page = text(h, QStringLiteral("Page:"), 162, 10, 0, 9);
    if (!dateText.isEmpty())
        text(h, dateText, 180, 15, 1, 9);
    r->beforePrint = [] { PageCount = 0; };
    r->startPage = [header, current] {
        const TFamilyListRow row = current();
        header->set(row.SyainCD, row.SyainNM);
    };

    TQRBand* c = r->columnHeader();
    procQRRect(c, MyPrintable, ShadeColor, 0, 0, 180, 10, 0, 0, 5);
    const std::pair<const char*, double> titles[] = {{"氏名", 20},   {"続柄", 47.5}, {"生年月日", 77.5},
                                                     {"同居", 107.5}, {"扶養", 124},  {"障害者", 144},
                                                     {"対象", 160.5}, {"非居", 173.5}};
    // Band positions count from the left edge of the printed area, which stands at 20 on the page:
    // the title centred at 47.5 falls at 67.5, midway between the column lines at 60 and 75.
    for (const auto& [title, centre] : titles)
        text(c, QString::fromUtf8(title), centre, 3, 2, 9);

    TQRBand* page = r->page();
    for (double y : {30.0, 40.0, 277.5})
        procQRLine(page, MyPrintable, ThinPenWidth, 20, y, 180, 0, 0, ThickBarWidth, 0, 3, 2);
    for (double x : {20.0, 200.0})
        procQRLine(page, MyPrintable, ThinPenWidth, x, 30, 0, 247.5, 0, ThickBarWidth, 0, 2, 2);
    // The 237.5 between 40 and 277.5 make 25 rows of 9.5, so 24 inner lines are enough; the last
    // falls at 40 + 228 = 268.
    for (int i = 1; i <= 24; ++i)
        procQRLine(page, MyPrintable, ThinPenWidth, 20, 40 + 9.5 * i, 180, 0, 0, 0, 0, 3, 1);
    for (double x : {60.0, 75.0, 121.0, 134.0, 154.0, 174.0, 187.0})
        procQRLine(page, MyPrintable, ThinPenWidth, x, 30, 0, 247.5, 0, 0, 0, 2, 1);

    TQRBand* d = r->detail();
    TQRLabel* name = text(d, QString(), 2, 3.3);
    TQRLabel* zokugara = text(d, QString(), 47.5, 3.3, 2);
    TQRLabel* birth = text(d, QString(), 58, 3.3);
    TQRLabel* dokyo = text(d, QString(), 107.5, 3.3, 2);
    TQRLabel* fuyou = text(d, QString(), 124, 3.3, 2);
    TQRLabel* syogai = text(d, QString(), 144, 3.3, 2);
    TQRLabel* taisyo = text(d, QString(), 160.5, 3.3, 2);
    TQRLabel* kyoju = text(d, QString(), 173.5, 3.3, 2);
    // Captured by copy, since the local variables are gone when the band prints; current carries
    // its share of the rows along.
    d->beforePrint = [=](report::Band&, bool&) {
        static const char* const classes[] = {"一般", "年少", "特定", "老人", "老親等"};
        static const char* const disabled[] = {"一般", "特別", "対象外"};
        const TFamilyListRow row = current();
        name->text = row.Name;
        zokugara->text = funcTrim(row.Zokugara);
        birth->text = dateOrEmpty(row.BirthDay);
        // 0 is the marked case in three columns: DokyoKbn 0 sets the circle under 同居, Gensen 0
        // under 対象 and KyojuKbn 0 under 非居.
        dokyo->text = row.DokyoKbn == 0 ? QStringLiteral("○") : QString();
        // Codes outside the table print blank instead of reading past its end: 4 gives 老親等, 5
        // nothing.
        fuyou->text = row.FuyoKbn >= 0 && row.FuyoKbn <= 4 ? QString::fromUtf8(classes[row.FuyoKbn]) : QString();
        syogai->text = row.SyogaiKbn >= 0 && row.SyogaiKbn <= 2 ? QString::fromUtf8(disabled[row.SyogaiKbn]) : QString();
        taisyo->text = row.Gensen == 0 ? QStringLiteral("○") : QString();
        kyoju->text = row.KyojuKbn == 0 ? QStringLiteral("○") : QString();
    };
    return true;
}

void procFuyouPrint(const QString& caption, const TFuyouLaw& law)
{
    auto dialog = std::make_unique<TmdlPrintSyain>();
    dialog->setWindowTitle(caption);
    dialog->FormCreate();
    // The order of the items has to match the kind taken from PrnSelectKbn below, where 1 is the
    // family list.
    dialog->gboxPrintSelect->SetItems({QStringLiteral("本人･配偶者"), QStringLiteral("扶養親族")});
    dialog->gboxPrintSelect->SetItemIndex(0);
    const int result = dialog->exec();
    // Both results lead to printing, and the one given is passed on to listprint::output. Closing
    // the dialog otherwise, or an empty selection, ends here without a report.
    if ((result != mrOk && result != mrYes) || PrnSelectKeys.isEmpty())
        return;
    QList<int> keys;
    for (const QString& k : PrnSelectKeys.split(QLatin1Char(',')))
        keys << k.toInt();
    // An unticked date gives an empty text, for which the lists make no date label at all.
    const QString date = dialog->ChkbDate->isChecked() ? funcListDateText(MakeDay, caption) : QString();
    const int kind = PrnSelectKbn;
    const TPdfFormName pdfName(funcPdfFormName(
        kind == 1 ? QStringLiteral("扶養親族一覧表") : QStringLiteral("本人･配偶者・扶養人数一覧表"), TPdfPeriod::Year));
    WaitCursor wait;
    listprint::output(
        result,
        [&] { return kind == 1 ? procPRFamilyList(keys, date) : procPRFuyouList(keys, law, date); }, caption,
        QStringLiteral("btnF3Click"));
    // The report was given a bare pointer to this source; freeing it before output returns would
    // leave the callbacks reading a dead object.
    listRows.reset();
}

}  // namespace wd::yearend
