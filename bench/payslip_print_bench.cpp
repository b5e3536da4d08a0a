// One month's payslips of a company (1,000 employees unless told) printed
// one-up on A4 to PDF, in one run:
//
// Ours: the data query over the chosen employees, the one-up layout on the
// report engine, then the pages laid out with the band filling of every
// employee and written to the PDF as each is laid out.
//
// The plain way: the items, the item links and every payslip with its
// employee and department read by plain SQLite, each payslip's texts
// formed in plain C++ by the print rules of its items, then the same
// texts, bars, lines and shades drawn straight onto a QPdfWriter with
// QPainter. Its time is given with and without the making of its texts,
// and its texts must be those of our band filling.
//
// The peak memory of each side (VmHWM, the peak reset before each) is
// given too: ours stays flat with the number of pages.
//
//   payslip_print_bench [employees]
#include "bench/BenchKeep.h"
#include "bench/BenchPlainText.h"
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "engine/EngineNotice.h"
#include "engine/PayOrder.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "payreports/PayslipPrint.h"
#include "payreports/ui/uMeisaisyo.h"
#include "platform/db/Query.h"
#include "platform/report/fonts.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "schema/NewCompany.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace wd;
using namespace wd::payreports;

namespace {

using bench::columnText;
using bench::grouped;

// Fills the process-wide KaisyaDef that the print code works from. It is called after the company
// has been made, so whatever that step left in the record is replaced.
void setCompany()
{
    // The whole record is zeroed first, so each field not set below is 0. Moving this after the
    // assignments would wipe them.
    std::memset(static_cast<void*>(&KaisyaDef), 0, sizeof KaisyaDef);
    KaisyaDef.SyoriNen = 2024;
    KaisyaDef.Simebi = 20;
    KaisyaDef.Sikyubi = 25;
    KaisyaDef.KyuyoKaisiMM = 1;
    KaisyaDef.SyoyoKaisiKai = 1;
    KaisyaDef.KyuyoSyoriMM = 6;
    KaisyaDef.KyuyoTaisyoMM = 1;
    KaisyaDef.GengoKubun = 1;
    setRecordText(KaisyaDef.KaisyaMei, QStringLiteral("株式会社ベンチ商事"));
    // The twelve payment dates and the twelve closing dates are each reached as a run of doubles
    // from the first one, which needs the fields of a run to lie side by side. Month index 5,
    // June, is written 5 * 8 = 40 bytes after January. The copy goes through memcpy, which makes
    // no demand on the alignment of the fields.
    double* paid = &KaisyaDef.KyuyoSikyu01;
    double* closed = &KaisyaDef.KyuyoSimebi01;
    for (int m = 0; m < 12; ++m) {
        const double p = encodeDate(2024, m + 1, 25), c = encodeDate(2024, m + 1, 20);
        std::memcpy(reinterpret_cast<char*>(paid) + m * sizeof(double), &p, sizeof p);
        std::memcpy(reinterpret_cast<char*>(closed) + m * sizeof(double), &c, sizeof c);
    }
}

// Employees with May's payslip (a past month: the print only reads):
// ten attendance slots, fourteen payments, nine deductions, four totals
// and both memo lines, as a full payslip has them.
bool makeCompany(const QString& drive, int employees)
{
    bench::layBenchProductFolder(drive);
    const QString folder = drive + QStringLiteral("/Holdra/Kelton/DB/DAT001");
    {
        MsgScript script;
        if (!schema::funcNewCompanyMake(folder,
                                        {"0", "2024", "1", "ベンチ", "ﾍﾞﾝﾁ", "0", "20", "25", " 1", "0", "R06"},
                                        QStringLiteral("bench")))
            return false;
    }
    // The alias must point at the new folder before the database is opened by that name below.
    db::setAlias(QStringLiteral("Kelton"), folder);
    setCompany();

    db::Database company(QStringLiteral("Kelton"));
    // All rows go into one transaction, so the disk is waited for once and not for every employee.
    db::Transaction tr(company);
    // Print rule 0 shows name and value even when the value is 0. With every item set to it, the
    // branches for rules 1 to 3 in plainTexts are not taken with this data.
    company.execSQL(QStringLiteral("UPDATE \"mKoumoku.DB\" SET PrnKubun = 0"));
    db::Table bumon(company, QStringLiteral("mBumon.DB"));
    bumon.append();
    bumon[QStringLiteral("SearchKey")].setAsInteger(1);
    const char* bumonNames[] = {"本社", "営業本部", "第一営業部", "東京営業課"};
    // One department with four name levels serves all employees; the codes are padded to "01" to
    // "04".
    for (int n = 1; n <= 4; ++n) {
        bumon[QStringLiteral("BumonCD%1").arg(n)].setAsString(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        bumon[QStringLiteral("BumonNM%1").arg(n)].setAsString(QString::fromUtf8(bumonNames[n - 1]));
    }
    bumon.post();
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    db::Table meisai(company, QStringLiteral("tMeisai.DB"));
    // The number k serves as the employee's key and as the payslip's key. The code is padded to
    // six digits so that text order equals number order, "000002" before "000010"; plainTexts
    // sorts by this code.
    for (int k = 1; k <= employees; ++k) {
        syain.append();
        syain[QStringLiteral("SearchKey")].setAsInteger(k);
        syain[QStringLiteral("SyainCD")].setAsString(QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')));
        syain[QStringLiteral("SyainNM")].setAsString(QStringLiteral("給与 太郎%1").arg(k));
        syain[QStringLiteral("Bumon")].setAsInteger(1);
        syain[QStringLiteral("KyuyoMeisai")].setAsInteger(1);
        syain.post();

        meisai.append();
        meisai[QStringLiteral("SearchKey")].setAsInteger(k);
        meisai[QStringLiteral("SyainKey")].setAsInteger(k);
        meisai[QStringLiteral("ShikyuKubun")].setAsInteger(0);
        // Payment 5 must agree with PrnSikyuKai in printState, with the WHERE clause of plainTexts
        // and with the header asked for in main, or the two sides would print different payslips.
        meisai[QStringLiteral("ShikyuKai")].setAsInteger(5);
        // Ten of the twenty attendance slots are filled. Employee 8 gets 3 * 1.25 + 8 % 7 = 4.75
        // in slot 3, so the decimals show in print.
        for (int n = 1; n <= 10; ++n) {
            meisai[QStringLiteral("KintaiKey%1").arg(n)].setAsInteger(n);
            meisai[QStringLiteral("KintaiJikan%1").arg(n)].setAsFloat(n * 1.25 + k % 7);
        }
        // Payment slots take the item keys 14 to 27. The first is the large amount, 250000 + 8 *
        // 37 = 250296 for employee 8; his second is 2 * 1000 + 8 = 2008.
        for (int n = 1; n <= 14; ++n) {
            meisai[QStringLiteral("SikyuKey%1").arg(n)].setAsInteger(13 + n);
            meisai[QStringLiteral("SikyuKin%1").arg(n)].setAsCurrency(n == 1 ? 250000 + k * 37 : n * 1000 + k % 500);
        }
        // Deduction slots take the item keys 35 to 43. Key 35 in the first slot is one of the two
        // that switch the brackets on in plainTexts.
        for (int n = 1; n <= 9; ++n) {
            meisai[QStringLiteral("KoujoKey%1").arg(n)].setAsInteger(34 + n);
            meisai[QStringLiteral("KoujoKin%1").arg(n)].setAsCurrency(n * 2345 + k % 300);
        }
        for (int n = 1; n <= 4; ++n) {
            meisai[QStringLiteral("GokeiKey%1").arg(n)].setAsInteger(54 + n);
            meisai[QStringLiteral("GokeiKin%1").arg(n)].setAsCurrency(200000 + n * 11111 + k);
        }
        meisai[QStringLiteral("Memo")].setAsString(QStringLiteral("六月分より通勤手当が変わります"));
        meisai[QStringLiteral("MemoKojin")].setAsString(QStringLiteral("有給休暇の残りにご注意ください"));
        meisai.post();
    }
    tr.commit();
    return true;
}

// Both the timed print and the check in allTexts take their state from here, so they work under
// the same settings.
TPrnState printState()
{
    TPrnState s;
    s.PrnKind = 0;
    s.PrnSikyuKai = 5;
    const TPaymentList list = funcPaymentList(0);
    s.PrnSyoriKai = list.syoriKai;
    s.PrnKakuteiField = list.kakuteiField;
    // The order has to be filled in before the position of payment 5 can be looked up in it.
    procSikyuJyuni(s.PrnJyuni);
    s.PrnJyuniPos = funcJyuniPos(s.PrnJyuni, false, 5);
    return s;
}

// The peak resident memory since the last reset, in MB; the reset makes the
// peak the memory resident now.
void resetPeakMemory()
{
    // Writing 5 to this Linux file resets VmHWM. The stream is a temporary, closed at the end of
    // the statement, so the reset has taken effect before the caller goes on.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The kernel gives the figure in kB after the six characters "VmHWM:". The conversion skips the
// blanks and stops at the unit, so 204800 kB returns 200. Without such a line the result is 0.
double peakMemoryMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Times are in seconds. The total is a little more than build and pages together, since it also
// covers freeing the report and its event.
struct OursTimes {
    double total = 0, build = 0, pages = 0;
    double peakMb = 0;
};

// Runs our whole print once for the given comma-separated keys: the query is opened, the layout is
// built into MyReport, and the report is rendered to the PDF. The peak is reset before the clock
// starts and read after it stops.
OursTimes ours(const QString& keys, const QString& path)
{
    OursTimes t;
    resetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    {
        // The event lives in a block of its own, so that its destruction falls within the total
        // time.
        TMyEvent event(printState());
        event.data.open(keys, 0);
        procMeisaiLayout(event, PaperOneUp);
        t.build = timer.nsecsElapsed() / 1e9;
        QString error;
        // A failed PDF is only reported; the times are still taken and returned.
        if (!report::renderPdf(*MyReport, path, &error))
            std::fprintf(stderr, "our PDF failed: %s\n", qPrintable(error));
        t.pages = timer.nsecsElapsed() / 1e9 - t.build;
        // The report is released while the event it was laid out with is still alive.
        procFreeReport(MyReport);
    }
    t.total = timer.nsecsElapsed() / 1e9;
    t.peakMb = peakMemoryMb();
    return t;
}

// ------------------------------------------------------------ plain way

// The texts of every payslip, as our band filling makes them, for the
// check.
std::vector<TPayslipTexts> allTexts(const QString& keys)
{
    // Opens the same query as the print and takes the band texts of each record in turn, without
    // laying out or writing a page. The rows must come in the order plainTexts gives them, because
    // sameTexts compares by position.
    std::vector<TPayslipTexts> out;
    TPayslipPrintData data(printState());
    data.open(keys, 0);
    for (; !data.qryMeisaisyo.eof(); data.qryMeisaisyo.next())
        out.push_back(data.funcBandTexts());
    return out;
}

bool sameTexts(const std::vector<TPayslipTexts>& a, const std::vector<TPayslipTexts>& b)
{
    // Besides being a difference in itself, an unequal count would let the loop below index past
    // the end of the shorter list.
    if (a.size() != b.size())
        return false;
    for (std::size_t n = 0; n < a.size(); ++n) {
        const TPayslipTexts &x = a[n], &y = b[n];
        // The comparison is exact, string by string, so a single space or sign in any slot counts
        // as a difference.
        if (x.SyainCD != y.SyainCD || x.SyainNM != y.SyainNM || x.BumonNM != y.BumonNM || x.Atena != y.Atena
            || x.KintaiMei != y.KintaiMei || x.KintaiJikan != y.KintaiJikan || x.SikyuMei != y.SikyuMei
            || x.SikyuKin != y.SikyuKin || x.KoujoMei != y.KoujoMei || x.KoujoKin != y.KoujoKin
            || x.GokeiMei != y.GokeiMei || x.GokeiKin != y.GokeiKin || x.Memo != y.Memo || x.MemoKojin != y.MemoKojin)
            return false;
    }
    return true;
}

// The plain way's texts of May's payslips: the items, the links and the
// payslips read by plain SQLite, each slot's name and value by its item's
// print rule (1 the value only when not 0, 2 both only when not 0, 3
// neither), the deductions the company bears in brackets.
std::vector<TPayslipTexts> plainTexts(sqlite3* h)
{
    struct Item {
        QString name;
        int print = 0;
    };
    // Items are held by key for the lookup of each slot. A key that is not in the map marks a slot
    // with nothing to print.
    std::map<int, Item> items;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT SearchKey, ItemMei, PrnKubun FROM mKoumoku", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        items[sqlite3_column_int(st, 0)] = {columnText(st, 1), sqlite3_column_int(st, 2)};
    sqlite3_finalize(st);
    std::set<int> bracketed;
    sqlite3_prepare_v2(h, "SELECT Koujo3, Koujo4, Koujo5, Koujo6, Koujo7, Koujo8 FROM tKmkLink", -1, &st, nullptr);
    // Only the first link row is read, and a link of 0 is left out because it names no item.
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < 6; ++c)
            if (const int k = sqlite3_column_int(st, c))
                bracketed.insert(k);
    sqlite3_finalize(st);

    // The query returns 8 fixed columns and then a key and value pair for each slot. With 20, 35,
    // 28 and 7 slots, the attendance starts at column 8, the payments at 48, the deductions at 118
    // and the totals at 174, for 188 columns in all. The loops that read the row must keep the
    // same counts and order.
    QByteArray sql = "SELECT S.SyainCD, S.SyainNM, B.BumonNM1, B.BumonNM2, B.BumonNM3, B.BumonNM4, M.Memo, M.MemoKojin";
    const std::pair<const char*, const char*> groups[] = {
        {"KintaiKey", "KintaiJikan"}, {"SikyuKey", "SikyuKin"}, {"KoujoKey", "KoujoKin"}, {"GokeiKey", "GokeiKin"}};
    const int counts[] = {20, 35, 28, 7};
    for (int g = 0; g < 4; ++g)
        for (int n = 1; n <= counts[g]; ++n)
            sql += QByteArray(", M.") + groups[g].first + QByteArray::number(n) + ", M." + groups[g].second
                   + QByteArray::number(n);
    // The joins drop an employee who has no department or no payslip. There is no filter on
    // employee keys, so main has to hand our side the keys of all employees for the lists to
    // match.
    sql += " FROM mSyain S JOIN mBumon B ON S.Bumon = B.SearchKey JOIN tMeisai M ON S.SearchKey = M.SyainKey"
           " WHERE M.ShikyuKubun = 0 AND M.ShikyuKai = 5 ORDER BY S.SyainCD";
    sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    std::vector<TPayslipTexts> out;
    // Decides what one slot shows; the value arrives already formatted, and strings left untouched
    // stay empty. For a value of 0, rule 0 shows name and value, rule 1 the name alone, rules 2
    // and 3 nothing. Any other value is shown with its name under all rules but 3.
    const auto fill = [&](int key, double v, const QString& value, QString& name, QString& shown) {
        const auto it = items.find(key);
        if (it == items.end())
            return;
        const bool nonZero = v != 0;
        const int rule = it->second.print;
        if (rule == 3 || (rule == 2 && !nonZero))
            return;
        name = it->second.name;
        if (rule == 0 || nonZero)
            shown = value;
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        TPayslipTexts t;
        t.SyainCD = columnText(st, 0);
        const QString name = columnText(st, 1);
        t.SyainNM = name + QStringLiteral("  様");
        for (int b = 0; b < 4; ++b)
            t.BumonNM[std::size_t(b)] = columnText(st, 2 + b);
        t.Atena = t.SyainCD.trimmed() + u' ' + name + QStringLiteral("  様");
        t.Memo = columnText(st, 6);
        t.MemoKojin = columnText(st, 7);
        // One running column index passes through all four groups, so a loop with a wrong slot
        // count would shift every group after it.
        int col = 8;
        for (int n = 0; n < 20; ++n, col += 2) {
            const double v = sqlite3_column_double(st, col + 1);
            fill(sqlite3_column_int(st, col), v, QString::number(v, 'f', 2), t.KintaiMei[std::size_t(n)],
                 t.KintaiJikan[std::size_t(n)]);
        }
        for (int n = 0; n < 35; ++n, col += 2) {
            const double v = sqlite3_column_double(st, col + 1);
            fill(sqlite3_column_int(st, col), v, grouped(v), t.SikyuMei[std::size_t(n)], t.SikyuKin[std::size_t(n)]);
        }
        // Whether brackets are used depends on the whole payslip: item 35 or 44 in a late slot
        // also affects the earlier ones. The keys are therefore scanned first, without moving col,
        // before any deduction is formed.
        bool brackets = false;
        for (int n = 0; n < 28; ++n) {
            const int k = sqlite3_column_int(st, col + 2 * n);
            brackets = brackets || k == 35 || k == 44;
        }
        for (int n = 0; n < 28; ++n, col += 2) {
            const int k = sqlite3_column_int(st, col);
            const double v = sqlite3_column_double(st, col + 1);
            // Even with the brackets switched on, only deductions named in the link row get them.
            const QString text = brackets && bracketed.count(k) ? u'(' + grouped(v) + u')' : grouped(v);
            fill(k, v, text, t.KoujoMei[std::size_t(n)], t.KoujoKin[std::size_t(n)]);
        }
        for (int n = 0; n < 7; ++n, col += 2) {
            // Totals do not pass through the print rule: a known item shows both its name and its
            // amount, even 0. An unknown key is skipped, and the loop header still moves col to
            // the next pair.
            const auto it = items.find(sqlite3_column_int(st, col));
            if (it == items.end())
                continue;
            t.GokeiMei[std::size_t(n)] = it->second.name;
            t.GokeiKin[std::size_t(n)] = grouped(sqlite3_column_double(st, col + 1));
        }
        out.push_back(std::move(t));
    }
    sqlite3_finalize(st);
    return out;
}

// Opening and closing the connection are part of the measured time, as is forming the texts. The
// database is opened read-only.
std::vector<TPayslipTexts> plainTextsTimed(const QString& file, double* seconds)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    std::vector<TPayslipTexts> out = plainTexts(h);
    sqlite3_close(h);
    *seconds = timer.nsecsElapsed() / 1e9;
    return out;
}

// Draws one page per payslip from texts made beforehand and returns the seconds taken. Positions
// are given in millimetres and turned into device pixels in the small helpers below.
double direct(const std::vector<TPayslipTexts>& sheets, const TPayslipHeader& h, const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    writer.setResolution(1200);
    // With margins of zero the painter's origin is the corner of the paper, so the millimetres
    // below count from the edge of the sheet.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&writer);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Pixels per millimetre: 1200 / 25.4 is about 47.24.
    const double px = writer.logicalDpiX() / 25.4;
    // The band starts 20 mm from the left edge and the payslip's body 129.5 mm down. Its first bar
    // at 19 lands at 148.5 mm, half the 297 mm height of A4.
    constexpr double left = 20, body = 129.5;

    struct Face {
        QFont font;
        QFontMetricsF metrics;
    };
    // The metrics are taken for the writer itself, so measured widths match its resolution.
    // Metrics of another device would put right-aligned and centred texts in the wrong place.
    const auto face = [&](double size, bool bold = false) {
        QFont f(report::mapFontFamily(QStringLiteral("ＭＳ 明朝")));
        f.setPointSizeF(size);
        f.setBold(bold);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(false);
        return Face{f, QFontMetricsF(f, &writer)};
    };
    // The five faces are made once, ahead of the page loop, and shared by all pages.
    const Face f13 = face(13), f12 = face(12), f10 = face(10), f9 = face(9), f6 = face(6);
    enum { L, R, C };
    // A text with its anchor at (x, y) mm of the band (page when onPage).
    const auto text = [&](const Face& f, const QString& s, double x, double y, int align, bool onPage = false) {
        if (s.isEmpty())
            return;
        // Only x is shifted by the band's left edge. The y value counts from the top of the page
        // in both cases, so callers add body themselves where they need it.
        double xPx = (onPage ? x : left + x) * px;
        if (align != L) {
            const double w = f.metrics.horizontalAdvance(s);
            // A text 10 mm wide anchored at 22.5 starts at 12.5 when right-aligned and at 17.5
            // when centred, before the left shift.
            xPx -= align == R ? w : w / 2;
        }
        p.setFont(f.font);
        // Drawing works from the baseline; adding the ascent makes y the top of the text.
        p.drawText(QPointF(xPx, y * px + f.metrics.ascent()), s);
    };
    const auto rect = [&](double x, double y, double w, double hgt) {
        p.drawRect(QRectF((left + x) * px, (body + y) * px, w * px, hgt * px));
    };
    // Flat caps end each line exactly at its end point, so lines do not stick out past the frame.
    const QPen linePen(Qt::black, 0.2 * px, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    const auto line = [&](double x1, double y1, double x2, double y2) {
        p.drawLine(QPointF((left + x1) * px, (body + y1) * px), QPointF((left + x2) * px, (body + y2) * px));
    };

    for (std::size_t n = 0; n < sheets.size(); ++n) {
        const TPayslipTexts& t = sheets[n];
        // The writer already has its first page when painting begins. Asking for a new one before
        // the first payslip would leave a blank sheet.
        if (n > 0)
            writer.newPage();
        // Shades, then bars, lines and texts on top.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(211, 211, 211));
        // One shade lies behind each row of item names: two rows of attendance, five of payments,
        // four of deductions and one of totals. Names and values alternate at 4.2 mm, so the rows
        // within a group are 8.4 mm apart.
        for (double y : {19.0, 27.4, 38.0, 46.4, 54.8, 63.2, 71.6, 80.5, 88.9, 97.3, 105.7, 114.1})
            rect(2, y, 168, 4.2);
        p.setBrush(Qt::black);
        // Draws a frame from four filled bars, each 0.4 mm thick and centred on its edge. The
        // sides have a top of their own because the third frame runs up to 80.5, where the second
        // frame's bottom bar already closes it, while its own top bar at 114.1 divides deductions
        // from totals.
        const auto bars = [&](double top, double bottom, double sideTop) {
            for (double y : {top, bottom})
                rect(-3.2, y - 0.2, 173.4, 0.4);
            for (double x : {-3.0, 170.0})
                rect(x - 0.2, sideTop - 0.2, 0.4, bottom - sideTop + 0.4);
        };
        bars(19, 36, 19);
        bars(38, 80.5, 38);
        bars(114.1, 123, 80.5);
        bars(125, 133, 125);
        p.setBrush(Qt::NoBrush);
        // The bars were filled without an outline; from here the pen draws and the fill is off.
        p.setPen(linePen);
        // Ten attendance columns of 16.8 mm span 2 to 170. The last line is at 153.2, and the
        // right edge is the side bar.
        for (int c = 0; c < 10; ++c)
            line(2 + 16.8 * c, 19, 2 + 16.8 * c, 36);
        for (double y : {23.2, 27.4, 31.6})
            line(2, y, 170, y);
        for (int c = 0; c < 8; ++c) {
            line(2 + 24 * c, 38, 2 + 24 * c, 80.5);
            line(2 + 24 * c, 80.5, 2 + 24 * c, 123);
        }
        // The heights 80.5 and 114.1 are absent from this list because bars already stand there.
        for (double y : {42.2, 46.4, 50.6, 54.8, 59.0, 63.2, 67.4, 71.6, 75.8, 84.7, 88.9, 93.1, 97.3, 101.5, 105.7,
                         109.9, 118.3})
            line(2, y, 170, y);
        // The texts take their colour from the pen, which is set back from the ruling pen here.
        p.setPen(Qt::black);
        const struct {
            const char16_t* s;
            double y;
        } captions[] = {{u"勤", 22}, {u"怠", 30}, {u"支", 49.5}, {u"給", 66.5},
                        {u"控", 88},  {u"除", 103}, {u"合", 115}, {u"計", 119}};
        for (const auto& c : captions)
            text(f9, QString::fromUtf16(c.s), -2, body + c.y, L);

        // The address part.
        text(f13, h.title, 15, 14.5, C);
        text(f10, h.period, 57, 14.5, L);
        text(f10, h.payDate, 45, 18.5, L);
        text(f10, h.company, 5, 24.5, L);
        // The four department levels are printed one under the other, 3.5 mm apart.
        const double bumonY[] = {28.5, 32, 35.5, 39};
        for (int b = 0; b < 4; ++b)
            text(f9, t.BumonNM[std::size_t(b)], 5, bumonY[b], L);
        text(f10, t.SyainCD, 8, 43.5, L);
        text(f10, t.SyainNM, 31, 43.5, L);
        // The payslip's header.
        text(f12, h.title, 85, 135.5, C);
        text(f10, h.period, 85, 140.8, C);
        text(f10, h.company, 2, 140.8, L);
        text(f10, t.Atena, 2, 144.8, L);
        text(f10, h.payDate, 123, 144.8, L);
        // The slots.
        const auto slotTexts = [&](const auto& names, const auto& values, int perRow, double nameX, double valueX,
                               double pitchX, double nameY, double valueY) {
            // Slots run left to right and then down, and the array size sets the number of rows.
            // The ninth payment (i = 8, seven per row) falls in column 1, row 1: its name is
            // centred at 13.5 + 24 = 37.5, and its amount ends at 22.5 + 24 = 46.5, both 8.4 mm
            // below the first row.
            for (std::size_t i = 0; i < names.size(); ++i) {
                const int c = int(i) % perRow, r = int(i) / perRow;
                text(f9, names[i], nameX + pitchX * c, body + nameY + 8.4 * r, C);
                text(f9, values[i], valueX + pitchX * c, body + valueY + 8.4 * r, R);
            }
        };
        slotTexts(t.KintaiMei, t.KintaiJikan, 10, 10.4, 16, 16.8, 19.8, 24);
        slotTexts(t.SikyuMei, t.SikyuKin, 7, 13.5, 22.5, 24, 38.6, 42.8);
        slotTexts(t.KoujoMei, t.KoujoKin, 7, 13.5, 22.5, 24, 80.9, 85.1);
        slotTexts(t.GokeiMei, t.GokeiKin, 7, 13.5, 22.5, 24, 114.7, 118.9);
        text(f9, t.Memo, 0, body + 125.6, L);
        text(f9, t.MemoKojin, 0, body + 128.9, L);
        // The marks on the sheet.
        for (double y : {111.0, 204.0})
            for (double x : {5.0, 203.0})
                text(f6, QStringLiteral("◆"), x, y, L, true);
    }
    // Ending the painter finishes the PDF, so that work is done before the clock is read.
    p.end();
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv)
{
    // The platform must be chosen before the application object is created. A value already in the
    // environment is kept; otherwise the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // At least one employee is printed: 0, a negative number or a word all give 1.
    const int employees = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    QTemporaryDir drive;
    bench::keepWhenAsked(drive);
    qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
    bench::QuietScope quiet;
    if (!makeCompany(drive.path(), employees)) {
        std::fprintf(stderr, "no company\n");
        return 1;
    }
    // The keys 1 to the number of employees are joined as "1,2,3", which covers everyone
    // makeCompany added.
    QStringList keyList;
    for (int k = 1; k <= employees; ++k)
        keyList << QString::number(k);
    const QString keys = keyList.join(u',');

    // A short print first, so that neither side pays for loading the fonts.
    ours(QStringLiteral("1"), drive.filePath(QStringLiteral("warm.pdf")));

    const OursTimes o = ours(keys, drive.filePath(QStringLiteral("ours.pdf")));
    // Without this reset the second figure would still hold the peak of our own print.
    resetPeakMemory();
    double fillSeconds = 0;
    // The database path is worked out before the timed function starts, so it is not part of
    // fillSeconds.
    const std::vector<TPayslipTexts> texts =
        plainTextsTimed(db::Database(QStringLiteral("Kelton")).filePath(), &fillSeconds);
    // The check runs between the two timed parts and adds to neither time.
    const bool same = sameTexts(texts, allTexts(keys));
    // The header texts are the same for every sheet, so they are fetched once, outside the
    // measured times.
    const TPayslipHeader header = funcPayslipHeader(0, 5, QStringLiteral("bench"));
    const double plain = direct(texts, header, drive.filePath(QStringLiteral("direct.pdf")));
    const double plainPeak = peakMemoryMb();
    procFreeReportForm();

    std::printf("one-up payslips of %d employees to PDF\n", employees);
    std::printf("  ours          %7.2f s  (query and layout built %.2f s, pages laid out with the band filling"
                " and written %.2f s)  peak %.0f MB\n",
                o.total, o.build, o.pages, o.peakMb);
    std::printf("  direct        %7.2f s  (plain SQLite and its texts made %.2f s, QPainter on QPdfWriter %.2f s)"
                "  peak %.0f MB; the same texts: %s\n",
                fillSeconds + plain, fillSeconds, plain, plainPeak, same ? "yes" : "NO");
    // The first ratio sets our time against the texts and the drawing together, the second against
    // the drawing alone. With 6 s for ours, 1 s for the texts and 3 s for the drawing they read
    // 1.50 and 2.00.
    std::printf("  ratio         %7.2f  (to the direct drawing alone %.2f)\n", o.total / (fillSeconds + plain),
                o.total / plain);
    // Like sizes say both sides drew the same.
    std::printf("  PDF sizes     ours %lld bytes, direct %lld bytes\n",
                QFileInfo(drive.filePath(QStringLiteral("ours.pdf"))).size(),
                QFileInfo(drive.filePath(QStringLiteral("direct.pdf"))).size());
    // Differing texts make the run fail, but only after the figures have been printed.
    return same ? 0 : 1;
}
