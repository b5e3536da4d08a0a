/*
 * Draws the two halves of a sheet once, as fixed labels, rules and grey covers, and reuses them
 * for each sheet by changing only text and visibility. drawHalf files what varies: texts by name
 * in cells_, copy-dependent shapes by layer in layers_. While the report runs, the band's
 * callbacks take the sheet at next_, let setCopy switch the layers of each half, and let fill
 * write the texts that funcGensenPage returns. The run function picks employees, recalculates,
 * reads the data, builds the form, outputs it and only then writes the access log; stopping early
 * returns false.
 */
#include "yearend/ui/GensenHyoForm.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "foundation/printing/mDftPrForm.h"
#include "platform/db/Database.h"
#include "platform/report/fonts.h"
#include "yearend/NenchoPrintKit.h"

namespace wd::yearend {

namespace {

const QString kFont = QStringLiteral("ＭＳ 明朝");
// The three channels are equal, so the decimal value is the same in RGB and BGR byte order.
const QColor kSilver(0xC0, 0xC0, 0xC0);  // 12632256

// The drawing tools of one half: positions are dx, dy from the top-left
// corner of its frame.
struct Draw {
    // Positions are in millimetres inside the band, not on the paper. Negative dx or dy is allowed
    // and reaches outside the frame, as the title and the strip above it do.
    TQRBand* band;
    double x0, y0;

    double X(double dx) const { return x0 + dx; }
    double Y(double dy) const { return y0 + dy; }

    // The meaning of dx follows align: the left edge for 0, the right edge for 1, the centre for
    // 2. Changing the align of a caller therefore means changing its dx too.
    TQRLabel* text(const QString& t, double dx, double dy, double size, int align = 0, int style = 0) const
    {
        TQRLabel* l = nullptr;
        procQRLabel(band, l, t, X(dx), Y(dy), 0, true, align, size, style);
        return l;
    }
    // Centred over dx1..dx2.
    TQRLabel* centre(const QString& t, double dx1, double dx2, double dy, double size, int style = 0) const
    {
        // The centre is the midpoint of the span, so 42.0 to 91.05 puts the text around 66.525.
        // The span itself is not passed on and does not limit the width of the text.
        return text(t, (dx1 + dx2) / 2, dy, size, 2, style);
    }
    void lines(const QStringList& ts, double cx, double dy, double size, double pitch) const
    {
        // dy is the method's own copy and moves down by pitch after each line: a start of 6.0 with
        // pitch 3.5 gives 6.0, 9.5 and 13.0.
        for (const QString& t : ts) {
            text(t, cx, dy, size, 2);
            dy += pitch;
        }
    }
    report::VerticalText* vertical(const QString& t, double dx, double dy, double pitch, double size,
                                   int style = 0) const
    {
        // Vertical text does not go through procQRLabel, so font name, size and weight are set
        // here by hand. Of the style bits only fsBold is looked at.
        report::VerticalText* v = band->addVerticalText(t, X(dx), Y(dy), pitch);
        v->font.name = kFont;
        v->font.size = size;
        v->font.bold = (style & fsBold) != 0;
        return v;
    }
    // The rule helpers take two end positions and work out the length themselves, so the smaller
    // position must come first. The shape is returned so that a caller can put it in a layer; a
    // rule whose result is dropped shows on each copy.
    report::Shape* hline(double dx1, double dx2, double dy, bool dotted = false) const
    {
        TQRPrintable* s = nullptr;
        procQRLine(band, s, ThinPenWidth, X(dx1), Y(dy), dx2 - dx1, 0, 0, 0, dotted ? 2 : 0, 3, 1);
        // The cast is unchecked and relies on procQRLine creating a report::Shape behind the
        // TQRPrintable pointer, as the other helpers here do.
        return static_cast<report::Shape*>(s);
    }
    report::Shape* vline(double dx, double dy1, double dy2, bool dotted = false) const
    {
        TQRPrintable* s = nullptr;
        procQRLine(band, s, ThinPenWidth, X(dx), Y(dy1), 0, dy2 - dy1, 0, 0, dotted ? 2 : 0, 2, 1);
        return static_cast<report::Shape*>(s);
    }
    // A bar passes pen width 0 and gets its thickness from ThickBarWidth, where a thin rule uses
    // the pen.
    report::Shape* hbar(double dx1, double dx2, double dy) const
    {
        TQRPrintable* s = nullptr;
        procQRLine(band, s, 0, X(dx1), Y(dy), dx2 - dx1, 0, 0, ThickBarWidth, 0, 3, 2);
        return static_cast<report::Shape*>(s);
    }
    report::Shape* vbar(double dx, double dy1, double dy2) const
    {
        TQRPrintable* s = nullptr;
        procQRLine(band, s, 0, X(dx), Y(dy1), 0, dy2 - dy1, 0, ThickBarWidth, 0, 2, 2);
        return static_cast<report::Shape*>(s);
    }
    // Unlike the rule helpers this takes a width and a height, not end positions.
    report::Shape* cover(double dx, double dy, double w, double h) const
    {
        TQRPrintable* s = nullptr;
        procQRRect(band, s, kSilver, X(dx), Y(dy), w, h, 0, ThinPenWidth, 0);
        return static_cast<report::Shape*>(s);
    }
};

// The literals are plain char strings, so they must reach the program as UTF-8 bytes; any other
// execution character set would garble the captions.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

TGensenForm::TGensenForm(std::vector<int> keys, QHash<int, TGensenData> data, TGensenRun run, TEraTable eras)
    : keys_(std::move(keys)), data_(std::move(data)), run_(std::move(run)), eras_(std::move(eras))
{
    // Reads the members, because the parameters have been moved from by now. The sheets hold
    // positions in keys_, not employee keys, so keys_ must keep its order for the life of the
    // form.
    sheets_ = funcGensenSheets(int(keys_.size()), run_.Choice.OnePerTwo, run_.Choice.Format);
}

// Meant to be called once for a form: drawHalf only appends to layers_, and the callbacks set here
// hold this, so the form must outlive the output of the report.
void TGensenForm::pcMakeForm()
{
    // A year without rules is refused before anything is drawn.
    engine::yearEndRegime(run_.SyoriNen, run_.NendoNo);
    MyReport = funcReportCreate(kFont, 10, kPaperA4, 7.5, 7.5, 10.0, 6.0, 1, false, false, false, true, false,
                                false);
    TQRBand* d = MyReport->detail();
    // The height is 182 + 9 + 4 = 195 mm: the frame, the 9 mm above it for the strip and title,
    // and room below for the registration row, which ends 3.5 mm under the frame. It is also the
    // 210 mm of the paper less 7.5 mm twice, so one band fills one sheet.
    d->height = SlipHeight + 9.0 + 4.0;
    // The cut line between the halves, 148.5 mm from the paper's edge.
    if (run_.Choice.PaperType == 0) {
        TQRPrintable* s = nullptr;
        // In band positions the line stands at 138.5. The right half's frame starts at 148.5,
        // which leaves 10 mm beside the line for the texts that stand left of the frame.
        procQRLine(d, s, ThinPenWidth, 148.5 - 10.0, 0, 0, d->height, 0, 0, 2, 2, 1);
    }
    for (int half = 0; half < 2; ++half)
        drawHalf(half);

    // With no sheets needData is false at once, and this keeps an empty page from coming out.
    MyReport->printIfEmpty = false;
    // Runs at the start of each pass. Without the reset a second pass would find next_ at the end
    // and lay out nothing.
    MyReport->beforePrint = [this] {
        next_ = 0;
        made_ = 0;
    };
    MyReport->needData = [this] { return next_ < sheets_.size(); };
    // next_ must stay on this sheet until the band is finished, so it is advanced in afterPrint
    // and not here. The index is in range because needData has just compared it with the number of
    // sheets.
    d->beforePrint = [this](report::Band&, bool&) {
        const TGensenSheet& sheet = sheets_[next_];
        for (int half = 0; half < 2; ++half) {
            const TGensenHalf& h = sheet.Half[half];
            // The copy is set for each half on each sheet, since the same shapes may have served
            // another copy on the sheet before.
            setCopy(half, h.Copy);
            const TGensenData* data = nullptr;
            // A negative Employee marks a half without one. Such a half, or a key without data,
            // leaves data null, and the page is still asked for and filled in so that no text of
            // the previous sheet remains.
            if (h.Employee >= 0 && size_t(h.Employee) < keys_.size()) {
                auto it = data_.constFind(keys_[size_t(h.Employee)]);
                if (it != data_.constEnd())
                    data = &it.value();
            }
            fill(half, funcGensenPage(data, h.Copy, run_, eras_));
        }
        ++made_;
    };
    d->afterPrint = [this](report::Band&, bool) { ++next_; };
}

// Walks the cells and not the page, so each registered cell is written on each call and nothing
// carries over from the employee before.
void TGensenForm::fill(int half, const TFormPage& page)
{
    for (auto it = cells_[half].begin(); it != cells_[half].end(); ++it) {
        const QString t = page.text(it.key());
        // Exactly one of the two pointers is set in a cell. Vertical texts keep the size they were
        // drawn with; a size given by the page reaches labels only.
        if (it->vertical) {
            it->vertical->text = t;
            continue;
        }
        it->label->text = t;
        // A size named by the page holds for this page alone; without one the label returns to its
        // drawn size, so a reduced name does not shrink the next one.
        it->label->font.size = page.sizes.value(it.key(), it->size);
    }
    // The fifth remarks line keeps within the frame: a smaller size when
    // the larger runs over.
    Cell& fifth = cells_[half][QStringLiteral("Tekiyo5")];
    // This replaces whatever size the loop gave. The text is measured at 6 first, and the limit is
    // 132.5 - 4.0 - 0.5 = 128 mm, counted from the cell's left edge at 4.0. The cell must have
    // been drawn, as operator[] would otherwise insert one with a null label.
    fifth.label->font.size = 6;
    if (report::textWidthMm(fifth.label->font, fifth.label->text) > SlipWidth - 4.0 - 0.5)
        fifth.label->font.size = 5;
}

// Sets the five layers on each call, so the result does not depend on the copy shown before. For
// the recipient the two cover layers are on and the other three off; for the municipality only
// ShownUnlessRecipient and TownOnly are on; for the tax office ShownUnlessRecipient, TaxOfficeOnly
// and CoverUnlessTown are on.
void TGensenForm::setCopy(int half, int copy)
{
    // Only shapes are switched. Labels belong to no layer, so a caption that differs between
    // copies has to come from the page, which is built for the same copy.
    const auto show = [&](Layer layer, bool on) {
        for (report::Shape* s : layers_[half][layer])
            s->enabled = on;
    };
    show(ShownUnlessRecipient, copy != ctJyukyusya);
    show(TaxOfficeOnly, copy == ctZeimusyo);
    show(TownOnly, copy == ctSichoson);
    show(CoverOnRecipient, copy == ctJyukyusya);
    show(CoverUnlessTown, copy != ctSichoson);
}

void TGensenForm::drawHalf(int half)
{
    TQRBand* band = MyReport->detail();
    // Band positions: the band starts at the margins (10, 7.5) of the paper.
    const Draw g{band, half * SlipPitch, SlipTop - 7.5};
    auto& L = layers_[half];
    // The label starts empty and is found again by its name alone. Names must be unique within a
    // half: a second insert would replace the first entry, and the first label would never be
    // filled. The size is kept as the one fill falls back to.
    auto cell = [&](const QString& name, double dx, double dy, double size, int align = 0, int style = 0) {
        TQRLabel* l = g.text(QString(), dx, dy, size, align, style);
        cells_[half].insert(name, {l, nullptr, size});
    };
    auto vcell = [&](const QString& name, double dx, double dy, double pitch, double size, int style = 0) {
        cells_[half].insert(name, {nullptr, g.vertical(QString(), dx, dy, pitch, size, style), size});
    };
    // Names count from 1 and positions are centres: twelve boxes from 92.25 at pitch 3.5 run from
    // MNum1 at 92.25 to MNum12 at 130.75.
    auto boxes = [&](const QString& prefix, int n, double firstCentre, double pitch, double dy, double size) {
        for (int i = 0; i < n; ++i)
            cell(prefix + QString::number(i + 1), firstCentre + pitch * i, dy, size, 2);
    };
    const double W = SlipWidth, H = SlipHeight;

    // The header strip of the municipality's copy, above the frame.
    {
        auto& t = L[TownOnly];
        t.push_back(g.hbar(0, W, -9.0));
        t.push_back(g.hline(0, W, -4.5));
        // Nineteen rules bound eighteen narrow boxes, the last at 3.64 * 18 = 65.52, just before
        // the caption at 66.02.
        for (int k = 0; k <= 18; ++k)
            t.push_back(g.vline(3.64 * k, -9.0, 0));
        for (double x : {79.52, 109.52, W})
            t.push_back(g.vline(x, -9.0, 0));
        t.push_back(g.hline(12, 76, 3.0));
        for (double y : {107.8, 128.5, 132.3})
            t.push_back(g.hline(116.0, W, y));
        // These captions are in no layer, although the rules around them are, so on the other
        // copies it is the page that must leave them blank.
        cell(QStringLiteral("Cap.Strip1"), 1.5, -7.8, 5);
        cell(QStringLiteral("Cap.Strip2"), 66.02, -7.8, 5);
        cell(QStringLiteral("Cap.Strip3"), 80.02, -7.8, 5);
        cell(QStringLiteral("Cap.Strip4"), 110.02, -7.8, 5);
        cell(QStringLiteral("Cap.Strip5"), 12.5, 0.5, 4);
    }
    cell(QStringLiteral("Cap.Title"), W / 2, -6.0, 13, 2, fsBold);
    cell(QStringLiteral("Cap.Year"), -4.3, -7.0, 9, 0, fsBold);
    // Negative dx stands in the margin beside the frame: -5.0 is 5 mm from the paper's edge on the
    // left half, and 5 mm past the cut line on the right half.
    cell(QStringLiteral("Cap.Maru"), -5.0, -7.9, 14, 0, fsBold);
    // The step is 90 / 14, about 6.43 mm, so fourteen steps cover 90 mm down from 55.0.
    vcell(QStringLiteral("Cap.FormName"), -4.5, 55.0, 90.0 / 14.0, 9, fsBold);
    vcell(QStringLiteral("Cap.Copy"), -3.0, 165.0, 2.5, 5);

    // The frame.
    g.hbar(0, W, 0);
    g.hbar(0, W, H);
    g.vbar(0, 0, H);
    g.vbar(W, 0, H);

    // 1. Recipient.
    g.lines({S("支　払"), S("を受け"), S("る　者")}, 4.25, 6.0, 6, 3.5);
    g.vline(8.5, 0, 22);
    g.vertical(S("住所又は居所"), 9.3, 3.0, 2.9, 5.5);
    g.vline(12.0, 0, 22);
    g.vline(76.0, 0, 22);
    g.text(S("(受給者番号)"), 77.0, 0.3, 5);
    cell(QStringLiteral("Cap.KojinNo"), 77.0, 4.8, 5);
    g.text(S("(役職名)"), 77.0, 9.3, 5);
    g.text(S("(フリガナ)"), 77.0, 13.5, 5);
    g.vertical(S("氏名"), 78.5, 16.2, 2.6, 5.5);
    L[ShownUnlessRecipient].push_back(g.hbar(76.0, W, 3.0));
    L[ShownUnlessRecipient].push_back(g.hbar(76.0, W, 8.0));
    // Twelve rules are enough for twelve boxes, because the frame closes the last one: 90.5 + 3.5
    // * 12 = 132.5. The centres used for MNum lie half a pitch in, at 90.5 + 1.75 = 92.25.
    for (int k = 0; k < 12; ++k)
        L[ShownUnlessRecipient].push_back(g.vline(90.5 + 3.5 * k, 3.0, 8.0));
    g.hline(76.0, W, 12.6);
    cell(QStringLiteral("Yubin"), 13.0, 4.0, 8);
    cell(QStringLiteral("Addr1"), 13.0, 9.0, 8);
    cell(QStringLiteral("Addr2"), 13.0, 14.0, 8);
    cell(QStringLiteral("KojinNo"), 92.5, 0.3, 7);
    boxes(QStringLiteral("MNum"), 12, 92.25, 3.5, 4.5, 7);
    cell(QStringLiteral("PostNM"), 92.5, 9.0, 8);
    cell(QStringLiteral("SyainKN"), 92.5, 13.4, 6);
    cell(QStringLiteral("SyainNM"), 92.5, 17.0, 8);
    g.hline(0, W, 22.0);

    // 2. First amount row.
    {
        const char* caps[] = {"種　　　　　　　　別", "支　　払　　金　　額", "給与所得控除後の金額",
                              "所得控除の額の合計額", "源 泉 徴 収 税 額"};
        // Five columns of 26.5 fill the width of 132.5. The first holds a word and not an amount,
        // so it leaves the loop before the unit marks and the dotted rules.
        for (int i = 0; i < 5; ++i) {
            const double x = 26.5 * i;
            if (i > 0)
                g.vline(x, 22.0, 31.0);
            g.centre(S(caps[i]), x, x + 26.5, 22.6, 6);
            if (i == 0)
                continue;
            g.text(S("千"), x + 15.6, 25.4, 4.5);
            g.text(S("円"), x + 24.6, 25.4, 4.5);
            g.vline(x + 8.0, 25.2, 31.0, true);
            g.vline(x + 16.5, 25.2, 31.0, true);
            if (i == 1 || i == 4)
                g.text(S("内"), x + 0.8, 25.4, 4.5);
        }
        g.hline(0, W, 25.2);
        cell(QStringLiteral("Syubetu"), 13.25, 27.0, 8, 2);
        // An amount's box ends 1.2 mm above the row's bottom rule, as the
        // counts' and the loans' do; the small unpaid line stands at the
        // top of the row, clear of the amount's digits.
        const struct {
            const char* name;
            // Right edges of the three pieces an amount is split into, each ending before a dotted
            // rule or the column's edge. For Pay the column starts at 26.5, its dotted rules stand
            // at 34.5 and 43.0 and it ends at 53.0, so the pieces end at 33.5, 41.5 and 50.5.
            double l, t, y, dy;
            bool small;
        } amounts[] = {{"Pay", 33.5, 41.5, 50.5, 27.0, false},     {"PayUchi", 33.5, 41.5, 50.5, 25.3, true},
                       {"Kyuyo", 60.0, 68.0, 77.0, 27.0, false},   {"Koujo", 86.5, 94.5, 103.5, 27.0, false},
                       {"Gensen", 113.0, 121.0, 130.0, 27.0, false}, {"GensenUchi", 113.0, 121.0, 130.0, 25.3, true}};
        // The three pieces are separate cells, Pay.L, Pay.T and Pay.Y for example, so the page has
        // to split the digits itself.
        for (const auto& a : amounts) {
            const QString n = QString::fromLatin1(a.name);
            const double size = a.small ? 6 : 8;
            cell(n + QStringLiteral(".L"), a.l, a.dy, size, 1);
            cell(n + QStringLiteral(".T"), a.t, a.dy, size, 1);
            cell(n + QStringLiteral(".Y"), a.y, a.dy, size, 1);
        }
        g.hline(0, W, 31.0);
    }

    // 3. Spouse and dependants.
    {
        for (double x : {21.5, 42.0, 52.0, 74.0, 91.05, 99.39, 124.21})
            g.vline(x, 31.0, 49.0);
        for (double x : {7.0, 14.0})
            g.vline(x, 37.0, 49.0);
        for (double x : {107.67, 115.95})
            g.vline(x, 37.0, 49.0);
        g.hline(0, 21.5, 37.0);
        g.hline(42.0, 91.05, 37.0);
        g.hline(99.39, 124.21, 37.0);
        cell(QStringLiteral("Cap.Haigu1"), 10.75, 31.8, 4, 2);
        cell(QStringLiteral("Cap.Haigu1b"), 10.75, 34.2, 4, 2);
        g.text(S("有"), 2.5, 37.8, 5);
        g.text(S("従有"), 8.3, 37.8, 5);
        g.text(S("老人"), 15.5, 37.8, 5);
        cell(QStringLiteral("Cap.Haigu2"), 31.75, 32.5, 5, 2);
        cell(QStringLiteral("Cap.Haigu2b"), 31.75, 35.2, 5, 2);
        g.text(S("千"), 29.2, 40.8, 4.5);
        g.text(S("円"), 39.8, 40.8, 4.5);
        g.vline(30.5, 40.5, 49.0, true);
        g.centre(S("控 除 対 象 扶 養 親 族 の 数"), 42.0, 91.05, 31.6, 5);
        g.centre(S("( 配 偶 者 を 除 く。 )"), 42.0, 91.05, 34.2, 5);
        g.centre(S("特　定"), 42.0, 52.0, 37.8, 5);
        g.centre(S("老　人"), 52.0, 74.0, 37.8, 5);
        g.centre(S("その他"), 74.0, 91.05, 37.8, 5);
        g.text(S("内"), 53.0, 41.0, 4.5);
        // The first element fixes the pair type for the list; the bare braces after it convert to
        // that type.
        for (const auto& [x, t] : {std::pair{42.6, "従人"}, {52.6, "従人"}, {74.6, "従人"}})
            g.text(S(t), x, 44.5, 3.5);
        for (double x : {50.2, 62.0, 72.2, 89.2, 97.6, 105.8, 114.1, 122.4, 130.7})
            g.text(S("人"), x, 40.8, 4.5);
        g.lines({S("16歳未満"), S("扶養親族"), S("の数")}, 95.22, 31.6, 4.5, 1.9);
        g.centre(S("障害者の数"), 99.39, 124.21, 31.6, 5);
        g.centre(S("( 本人を除く。 )"), 99.39, 124.21, 34.2, 4.5);
        g.centre(S("特　別"), 99.39, 115.95, 37.8, 5);
        g.centre(S("その他"), 115.95, 124.21, 37.8, 5);
        g.text(S("内"), 100.0, 41.0, 4.5);
        g.lines({S("非居住者"), S("である"), S("親族の数")}, 128.35, 31.6, 4.5, 1.9);
        cell(QStringLiteral("Umu"), 3.5, 45.0, 8, 2);
        cell(QStringLiteral("Rojin"), 17.75, 45.0, 8, 2);
        cell(QStringLiteral("HToku.T"), 28.5, 45.0, 8, 1);
        cell(QStringLiteral("HToku.Y"), 39.25, 45.0, 8, 1);
        // Nine counts stand in eight columns: the one from 52.0 to 74.0 has no rule inside and
        // holds Cnt2 at 60.0 and Cnt3 at 67.0. The others lie near the middle of their columns.
        const double counts[] = {47.0, 60.0, 67.0, 81.0, 95.188, 103.525, 111.806, 120.069, 128.35};
        for (int i = 0; i < 9; ++i)
            cell(QStringLiteral("Cnt%1").arg(i + 1), counts[i], 45.0, 8, 2);
        g.hline(0, W, 49.0);
    }

    // 4. Second amount row.
    {
        const char* caps[] = {"社会保険料等の金額", "生命保険料の控除額", "地震保険料の控除額", "住宅借入金等特別控除の額"};
        const char* names[] = {"Syaho", "Seimei", "Jisin", "Jyutaku"};
        // Four columns of 33.125. Amounts here have two pieces, .R ending before the dotted rule
        // and .Y after it; in the second column they end at 46.687 and 60.25.
        const double w = W / 4;
        for (int i = 0; i < 4; ++i) {
            const double x = w * i;
            if (i > 0)
                g.vline(x, 49.0, 59.0);
            g.centre(S(caps[i]), x, x + w, 49.6, 5.5);
            g.text(S("千"), x + 13.9, 52.8, 4.5);
            g.text(S("円"), x + 31.8, 52.8, 4.5);
            g.vline(x + 14.6, 52.5, 59.0, true);
            cell(QString::fromLatin1(names[i]) + QStringLiteral(".R"), 13.562 + w * i, 55.0, 8, 1);
            cell(QString::fromLatin1(names[i]) + QStringLiteral(".Y"), 27.125 + w * i, 55.0, 8, 1);
        }
        g.text(S("内"), 0.8, 53.0, 4.5);
        cell(QStringLiteral("SyahoUchi.R"), 13.562, 53.0, 6, 1);
        cell(QStringLiteral("SyahoUchi.Y"), 27.125, 53.0, 6, 1);
        g.hline(0, W, 52.5);
        g.hline(0, W, 59.0);
    }

    // 5. Remarks.
    g.text(S("(摘要)"), 1.0, 59.5, 6);
    // The first four lines stand at 63.0, 66.0, 69.0 and 72.0. The fifth is made apart because
    // fill chooses its size by measuring.
    for (int i = 0; i < 4; ++i)
        cell(QStringLiteral("Tekiyo%1").arg(i + 1), 4.0, 63.0 + 3.0 * i, 7);
    cell(QStringLiteral("Tekiyo5"), 4.0, 75.0, 6);
    // This cell and the next share the height of Tekiyo4, so text there has 102 mm, from 4.0 to
    // 106.0, before it meets them.
    cell(QStringLiteral("Jumin"), 106.0, 72.0, 7);
    cell(QStringLiteral("Mizumi"), 119.0, 72.0, 7);
    g.hline(0, W, 77.6);

    // 6. Insurance breakdown.
    {
        g.lines({S("生命保険料"), S("の金額の"), S("内訳")}, 7.0, 77.9, 4, 1.7);
        g.vline(14.0, 77.6, 92.8);
        const char* caps[][2] = {{"新生命保険料", "の金額"}, {"旧生命保険料", "の金額"}, {"介護医療保", "険料の金額"},
                                 {"新個人年金", "保険料の金額"}, {"旧個人年金", "保険料の金額"}};
        // Right edges of the amounts; a column ends 1.0 further on. The first runs from 14.0 to
        // 32.9, the others are 24.9 wide, and the last ends at 132.5, which is the frame, so no
        // rule is drawn for it.
        const double rights[] = {31.9, 56.8, 81.7, 106.6, 131.5};
        double left = 14.0;
        for (int i = 0; i < 5; ++i) {
            const double right = rights[i] + 1.0;
            if (i > 0)
                g.vline(left, 77.6, 83.2);
            g.text(S(caps[i][0]), left + 0.4, 78.0, 3.5);
            g.text(S(caps[i][1]), left + 0.4, 79.8, 3.5);
            g.text(S("円"), right - 0.2, 77.8, 3.5, 1);
            cell(QStringLiteral("Ins%1").arg(i + 1), rights[i], 78.5, 7, 1);
            left = right;
        }
        g.hline(0, W, 83.2);
    }

    // 7. Housing loans.
    {
        g.lines({S("住宅借入金"), S("等特別控除"), S("の額の内訳")}, 7.0, 84.3, 4, 2.3);
        g.hline(14.0, W, 88.0);
        for (double x : {36.0, 72.0, 104.0})
            g.vline(x, 83.2, 92.8);
        g.text(S("住宅借入金等"), 14.4, 83.4, 3.2);
        g.text(S("特別控除適用数"), 14.4, 85.4, 3.2);
        g.text(S("住宅借入金等"), 14.4, 88.2, 3.2);
        g.text(S("特別控除可能額"), 14.4, 90.2, 3.2);
        g.text(S("円"), 35.8, 91.0, 3.5, 1);
        for (int k = 0; k < 2; ++k) {
            // Each row's captions start 0.2 under its upper rule, at 83.2 or 88.0. The values have
            // their own heights below, since they do not sit at the same distance from the
            // captions in both rows.
            const double top = k == 0 ? 83.4 : 88.2;
            const QString n = QString::fromUtf8(k == 0 ? "(1回目)" : "(2回目)");
            g.text(S("居住開始年月日"), 36.4, top, 3.2);
            g.text(n, 36.4, top + 2.0, 3.2);
            for (const auto& [x, t] : {std::pair{51.3, "年"}, {60.9, "月"}, {69.4, "日"}})
                g.text(S(t), x, top + 1.2, 4);
            g.text(S("住宅借入金等特別"), 72.4, top, 3.2);
            g.text(S("控除区分") + n, 72.4, top + 2.0, 3.2);
            g.text(S("住宅借入金等"), 104.4, top, 3.2);
            g.text(S("年末残高") + n, 104.4, top + 2.0, 3.2);
            g.text(S("円"), 132.2, top + 2.2, 3.5, 1);
            // The row number is part of the name, giving J1Y or J2Zan, which keeps these cells
            // apart from JY, JM and JD among the status marks.
            const QString c = QStringLiteral("J%1").arg(k + 1);
            const double dy = k == 0 ? 84.0 : 89.5;
            cell(c + QStringLiteral("Y"), 48.05, dy, 8, 2);
            cell(c + QStringLiteral("M"), 57.75, dy, 8, 2);
            cell(c + QStringLiteral("D"), 66.25, dy, 8, 2);
            cell(c + QStringLiteral("Kbn"), 88.85, dy, 8, 2);
            cell(c + QStringLiteral("Zan"), 129.5, dy, 8, 1);
        }
        cell(QStringLiteral("JCnt"), 25.3, 84.0, 8, 2);
        cell(QStringLiteral("JKanou"), 31.9, 89.6, 7, 1);
        g.hline(0, W, 92.8);
    }

    // 8. Spouse.
    {
        g.text(S("控除対象"), 0.5, 95.5, 3.2);
        g.text(S("配偶者"), 0.8, 97.3, 3.2);
        // Runs on to 147.8, so it is also the left border of the dependants' names in the next
        // section.
        g.vline(7.0, 92.8, 147.8);
        g.text(S("(フリガナ)"), 7.5, 93.1, 4);
        g.text(S("氏名"), 7.5, 96.6, 5);
        g.vline(51.0, 92.8, 100.0);
        g.vertical(S("区分"), 51.8, 93.6, 2.6, 4);
        g.vline(58.0, 92.8, 103.8);
        g.hline(7.0, 58.0, 100.0);
        cell(QStringLiteral("Cap.HNum"), 7.5, 100.6, 4);
        // Thirteen rules for twelve boxes; the last falls at 15.5 + 3.54 * 12 = 57.98, practically
        // on the border at 58.0.
        for (int k = 0; k <= 12; ++k)
            g.vline(15.5 + 3.54 * k, 100.0, 103.8);
        cell(QStringLiteral("HKana"), 31.43, 93.2, 6, 2);
        cell(QStringLiteral("HName"), 31.43, 96.8, 7, 2);
        cell(QStringLiteral("HKbn"), 54.45, 95.5, 7, 2);
        boxes(QStringLiteral("HNum"), 12, 17.27, 3.54, 101.0, 7);
        const char* caps[][2] = {{"配偶者の", "合計所得"}, {"国民年金保険", "料等の金額"}, {"旧長期損害", "保険料の金額"}};
        const double rights[] = {82.0, 107.0, 131.8};
        double left = 58.0;
        // left carries the border to the next round: 58.0, then 82.8, then 107.8. The value after
        // the last round is not drawn, as the frame stands there.
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                g.vline(left, 92.8, 103.8);
            g.text(S(caps[i][0]), left + 0.5, 93.3, 4);
            g.text(S(caps[i][1]), left + 0.5, 95.2, 4);
            g.text(S("円"), rights[i] + 0.6, 100.3, 4, 1);
            left = rights[i] + 0.8;
        }
        cell(QStringLiteral("HSyotoku"), 82.0, 97.0, 6, 1);
        cell(QStringLiteral("Kokumin"), 107.0, 97.0, 6, 1);
        cell(QStringLiteral("LSongai"), 131.8, 97.0, 6, 1);
        g.hline(0, W, 103.8);
    }

    // 9. Dependants.
    {
        g.vertical(S("控除対象扶養親族"), 1.4, 105.5, 5.0, 5);
        g.vertical(S("１６歳未満の扶養親族"), 59.2, 105.0, 4.2, 4.5);
        for (double x : {51.0, 58.0, 65.0, 109.0, 116.0})
            g.vline(x, 103.8, 147.8);
        for (int r = 0; r < 4; ++r) {
            // Rows are 11.0 high and start at 103.8, 114.8, 125.8 and 136.8; the fourth ends at
            // 147.8, where the section closes.
            const double b = 103.8 + 11.0 * r;
            if (r > 0)
                g.hline(4.0, 116.0, b);
            g.text(QString::number(r + 1), 4.4, b + 4.0, 5);
            // The two lists have the same layout 58.0 apart, so one body draws both. The prefix
            // tells them apart: F1.Name is the first row on the left, N1.Name the first on the
            // right.
            for (int list = 0; list < 2; ++list) {
                const double x = list == 0 ? 7.0 : 65.0;
                const QString c = (list == 0 ? QStringLiteral("F") : QStringLiteral("N")) + QString::number(r + 1) +
                                  QLatin1Char('.');
                g.text(S("(フリガナ)"), x + 0.5, b + 0.3, 4);
                g.text(S("氏名"), x + 0.5, b + 3.6, 5);
                g.vertical(S("区分"), x + 44.8, b + 0.6, 2.6, 4);
                // The number boxes begin 7.2 under the top of the row, at 111.0 for the first. The
                // covers at the end of drawHalf repeat that value and the step of 11.0, so they
                // must move along with it.
                g.hline(x, x + 51.0, b + 7.2);
                cell(list == 0 ? QStringLiteral("Cap.FNum%1").arg(r + 1) : QStringLiteral("Cap.NNum%1").arg(r + 1),
                     x + 0.5, b + 7.8, 4);
                for (int k = 0; k <= 12; ++k)
                    g.vline(x + 8.5 + 3.54 * k, b + 7.2, b + 11.0);
                cell(c + QStringLiteral("Kana"), x + 24.43, b + 0.4, 6, 2);
                cell(c + QStringLiteral("Name"), x + 24.43, b + 4.0, 7, 2);
                cell(c + QStringLiteral("Kbn"), x + 47.45, b + 2.7, 7, 2);
                boxes(c + QStringLiteral("Num"), 12, x + 10.27, 3.54, b + 8.2, 7);
            }
        }
        g.vline(4.0, 103.8, 147.8);
        cell(QStringLiteral("Cap.Upper1"), 116.5, 104.5, 6);
        cell(QStringLiteral("Cap.Upper2"), 116.5, 106.0, 4);
        cell(QStringLiteral("Cap.Lower1"), 116.5, 129.1, 4);
        cell(QStringLiteral("Cap.Lower2"), 116.5, 130.6, 4);
        // X1 to X10 run from 108.2 to 126.2 and Y1 to Y6 from 132.7 to 142.7, on either side of
        // the dividing rule. The lower block lies under a cover on copies other than the
        // municipality's.
        for (int i = 0; i < 10; ++i)
            cell(QStringLiteral("X%1").arg(i + 1), 116.5, 108.2 + 2.0 * i, 6);
        for (int i = 0; i < 6; ++i)
            cell(QStringLiteral("Y%1").arg(i + 1), 116.5, 132.7 + 2.0 * i, 6);
        L[TaxOfficeOnly].push_back(g.hline(116.0, W, 128.8));
        g.hline(0, W, 147.8);
    }

    // 10. Status marks.
    {
        // Centres of the 23 columns, and the source of the borders as well: an inner border is the
        // midpoint of two neighbours, for example (2.925 + 8.275) / 2 = 5.6. Moving one centre
        // thus moves the rules on both sides of it.
        const double centres[] = {2.925, 8.275, 13.105, 17.975, 23.35, 29.25, 35.15, 41.05, 46.95, 52.85, 58.75, 64.65,
                                  70.55, 76.45, 82.35, 88.25, 94.15, 100.05, 105.95, 111.85, 117.75, 123.65, 129.55};
        double edges[24];
        edges[0] = 0;
        for (int i = 1; i < 23; ++i)
            edges[i] = (centres[i - 1] + centres[i]) / 2;
        edges[23] = W;
        for (int i = 1; i < 23; ++i)
            g.vline(edges[i], 147.8, 163.5);
        g.hline(0, W, 158.3);
        // Single columns, captions written downwards.
        const std::pair<int, const char*> singles[] = {{0, "未成年者"}, {1, "外国人"}, {2, "死亡退職"},
                                                       {3, "災害者"}, {4, "乙欄"}, {10, "勤労学生"}};
        for (const auto& [i, t] : singles)
            g.vertical(S(t), centres[i] - 0.9, 148.4, 2.3, 4);
        cell(QStringLiteral("Cap.Kafu"), centres[9], 149.2, 3.2, 2);
        // Grouped columns under a caption.
        const struct {
            // Both ends are inclusive, and subs needs one entry for each column from first to
            // last, since the loop indexes it without a check: 11 to 15 needs five.
            int from, to;
            const char* caption;
            std::vector<const char*> subs;
        } groups[] = {{5, 6, "本人が障害者", {"特別", "その他"}},
                      {7, 8, "寡　　婦", {"一般", "特別"}},
                      {11, 15, "中途就・退職", {"就職", "退職", "年", "月", "日"}},
                      {16, 22, "受 給 者 生 年 月 日", {"明", "大", "昭", "平", "年", "月", "日"}}};
        for (const auto& gr : groups) {
            // The group ends at the border after its last column, hence to + 1: group 5 to 6 runs
            // from edges[5] = 26.3 to edges[7] = 38.1.
            g.hline(edges[gr.from], edges[gr.to + 1], 151.2);
            g.centre(S(gr.caption), edges[gr.from], edges[gr.to + 1], 148.6, 4);
            for (int i = gr.from; i <= gr.to; ++i)
                g.text(S(gr.subs[size_t(i - gr.from)]), centres[i], 153.6, 4, 2);
        }
        const char* marks[] = {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "M11"};
        // M1 to M11 fall in columns 0 to 10.
        for (int i = 0; i < 11; ++i)
            cell(QString::fromLatin1(marks[i]), centres[i], 160.5, 8, 2);
        // The positions written out from here to BD repeat the entries of centres from column 11
        // on, so a change in that table has to be made here too.
        cell(QStringLiteral("Syu"), 64.65, 160.5, 8, 2);
        cell(QStringLiteral("Tai"), 70.55, 160.5, 8, 2);
        cell(QStringLiteral("JY"), 76.45, 160.5, 8, 2);
        cell(QStringLiteral("JM"), 82.35, 160.5, 8, 2);
        cell(QStringLiteral("JD"), 88.25, 160.5, 8, 2);
        // JMU and JML stand above and below the height of JM in the same column, and JDU and JDL
        // do so for JD. Filled together they would overlap, so a page should use either the single
        // cell or the pair.
        cell(QStringLiteral("JMU"), 82.35, 159.3, 7, 2);
        cell(QStringLiteral("JDU"), 88.25, 159.3, 7, 2);
        cell(QStringLiteral("JML"), 82.35, 161.5, 7, 2);
        cell(QStringLiteral("JDL"), 88.25, 161.5, 7, 2);
        for (int i = 0; i < 4; ++i)
            cell(QStringLiteral("E%1").arg(i + 1), centres[16 + i], 160.5, 8, 2);
        cell(QStringLiteral("BY"), 117.75, 160.5, 8, 2);
        cell(QStringLiteral("BM"), 123.65, 160.5, 8, 2);
        cell(QStringLiteral("BD"), 129.55, 160.5, 8, 2);
        g.hline(0, W, 163.5);
    }

    // 11. Payer.
    {
        g.vertical(S("支払者"), 1.6, 167.0, 4.5, 6);
        g.vline(5.85, 163.5, H);
        cell(QStringLiteral("Cap.PNum1"), 6.2, 164.3, 3.2);
        cell(QStringLiteral("Cap.PNum2"), 6.2, 166.2, 3.2);
        cell(QStringLiteral("Cap.PNum3"), 67.2, 165.6, 3.5);
        g.vline(20.4, 163.5, 168.8);
        // The rule at 20.4 is drawn just before, so thirteen more close the thirteen boxes, the
        // last at 66.42. The centres start half a pitch in, at 22.17.
        for (int k = 1; k <= 13; ++k)
            g.vline(20.4 + 3.54 * k, 163.5, 168.8);
        boxes(QStringLiteral("PNum"), 13, 22.17, 3.54, 165.5, 7);
        g.hline(5.85, W, 168.8);
        g.text(S("住所(居所)"), 6.2, 170.2, 4);
        g.text(S("又は所在地"), 6.2, 172.2, 4);
        g.vline(20.4, 168.8, H);
        g.hline(5.85, W, 177.6);
        g.text(S("氏名又は名称"), 6.2, 178.6, 3.6);
        g.text(S("(電話)"), 90.0, 178.8, 5);
        cell(QStringLiteral("PYubin"), 21.0, 170.0, 8);
        cell(QStringLiteral("PAddr1"), 35.0, 170.0, 8);
        cell(QStringLiteral("PAddr2"), 35.0, 174.0, 8);
        cell(QStringLiteral("PName"), 21.0, 178.1, 8);
        cell(QStringLiteral("PTel"), 98.0, 178.8, 8);
    }

    // 12. The registration row below the frame (tax office).
    {
        auto& t = L[TaxOfficeOnly];
        // Ends at 185.5, which is 194.5 in the band and so just inside its height of 195.
        t.push_back(g.hbar(0, 86.0, 182.5));
        t.push_back(g.hbar(0, 86.0, 185.5));
        t.push_back(g.vbar(0, 182.5, 185.5));
        t.push_back(g.vbar(86.0, 182.5, 185.5));
        t.push_back(g.vline(20.5, 182.5, 185.5));
        t.push_back(g.vline(50.5, 182.5, 185.5));
        cell(QStringLiteral("Cap.Seiri"), 1.0, 183.3, 5);
        cell(QStringLiteral("Zeimu"), 21.4, 183.3, 7);
        cell(QStringLiteral("Seiri"), 51.0, 183.3, 7);
    }

    // Covers over the number rows, drawn last so they lie over the boxes.
    {
        // These cover the areas of the personal numbers, the payer's number and the right-hand
        // column beside the dependants. They must be drawn after the cells of those areas, or the
        // digits would lie on top of the grey.
        auto& r = L[CoverOnRecipient];
        r.push_back(g.cover(76.0, 3.0, 56.5, 5.0));
        r.push_back(g.cover(7.0, 100.0, 51.0, 4.0));
        for (int k = 0; k < 4; ++k)
            r.push_back(g.cover(7.0, 111.0 + 11.0 * k, 51.0, 4.0));
        r.push_back(g.cover(5.85, 164.0, 126.65, 4.8));
        r.push_back(g.cover(116.0, 104.0, 16.5, 44.0));
        // Covers the number boxes of the right-hand list and the lower part of the column beside
        // it. On the recipient's copy this layer is on together with the one above.
        auto& u = L[CoverUnlessTown];
        for (int k = 0; k < 4; ++k)
            u.push_back(g.cover(65.0, 111.0 + 11.0 * k, 51.0, 4.0));
        u.push_back(g.cover(116.0, 128.8, 16.5, 19.2));
    }
    // The covers hide what lies under them: the cells of the numbers are
    // drawn again above them only where the copy shows them.
    setCopy(half, ctZeimusyo);
}

// ------------------------------------------------------------ the run

bool funcGensenhyoRun(const QList<int>& keys, const TGensenChoice& choice, int result)
{
    const QString caption = QString::fromUtf8(kGensenCaption);
    try {
        const db::Database company(QStringLiteral("Kelton"));
        TNenchoRun run(caption);
        // SortType is added to orCode, so 0 sorts by orCode itself and the other values rely on
        // the order constants following it in the dialog's order.
        const TNenchoPick pick = run.Pick(keys, jnFuyouSet | jnSichou | jnBumon | jnPost | jnNenchoData | jnSyubetu,
                                          orCode + choice.SortType);
        // The left-out employees are shown here as well, since they may be the reason that nobody
        // remains.
        if (pick.Keys.empty()) {
            funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
            procNenchoLeftOutShow(pick.LeftOut);
            return false;
        }
        TGensenRun slip = funcGensenRunOf(choice);
        // A year without rules is refused before anything is recalculated.
        engine::yearEndRegime(slip.SyoriNen, slip.NendoNo);
        // Must come before the data is read, so that the slips carry the recalculated figures.
        if (!run.Recalc(pick.Keys))
            return false;
        QHash<int, TGensenData> data = funcGensenDataRead(company, pick.Keys);
        // slip and data are moved into the form and must not be used afterwards; the lines below
        // read choice instead.
        TGensenForm form(pick.Keys, std::move(data), std::move(slip),
                         TEraTable(db::Database(QStringLiteral("KeltonHolder"))));
        // Declared after the form, so it is destroyed first, while the form that the report's
        // callbacks point to still exists.
        TReportScope reportScope;
        form.pcMakeForm();
        // When there was no output the function leaves here, and no row is written to the access
        // log for numbers that did not come out.
        if (!funcReportOutput(result))
            return false;
        // The access log: a row for each kind of number ticked, once a run.
        if (choice.PayerNumber)
            procMNLogOperatorRow(caption, QStringLiteral("法人(個人)番号が印刷されました。"), 0, 0);
        // The log depends on what was ticked, not on result, so a preview that counts as output is
        // logged like a print.
        if (choice.PersonalNumbers)
            procMNLogOperatorRow(caption, QStringLiteral("個人番号が印刷されました。"), 0, 0);
        procNenchoLeftOutShow(pick.LeftOut);
        return true;
    } catch (const engine::YearEndRuleError& e) {
        // Reached from the check above or from the same check in pcMakeForm; both error paths
        // report to the user and then fall through to the final false.
        funcMsgDlg(e.message(), MsgKind::Error);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("pcPrintGensenhyo2016"));
    }
    return false;
}

}  // namespace wd::yearend
