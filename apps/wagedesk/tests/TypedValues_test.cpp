// Every window the menus open, every enabled edit and grid cell: hostile
// values of the field's kind typed, pasted, committed by the input method
// and left composing. What the field holds after it is left is the value
// as its rule reads it, or a message was shown and the field holds what it
// held before (or the stored value its window brings back). A field
// without a rule is a fault of its own.
#include "apps/wagedesk/ProgramWindows.h"
#include "apps/wagedesk/tests/ProgramStart.h"
#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/core/FieldRules.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGengo.h"
#include "platform/db/Query.h"
#include "platform/testsupport/ui/PutText.h"
#include "platform/widgets/grid.h"
#include "masters/KaisyaRecord.h"
#include "masters/SyainRecord.h"
#include "processing/ProcessingRun.h"
#include "shell/CommandTable.h"
#include "shell/gMain.h"
#include "shell/PrintMenu.h"
#include "shell/PrintSubMenus.h"
#include "shell/WindowRegistry.h"
#include "shell/tests/ProgramFixture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <set>

using namespace wd;

namespace {

// ------------------------------------------------------------ the windows

struct Target {
    // Routine: a window reached from another one (the entry lists from the
    // processing dialogs), opened by the routine its button calls once the
    // month it works on is started.
    enum Kind { Menu, Master, Print, Routine } kind;
    int code = 0;
    QString name;  // the master's or print entry's name, the command's entry
    QString window;  // the work window a command opens, if any
};

std::string targetName(const Target& t)
{
    std::string s = t.kind == Target::Menu     ? "command_" + std::to_string(t.code) + "_"
                    : t.kind == Target::Master ? ""
                    : t.kind == Target::Print  ? "print_"
                                               : "routine_";
    for (QChar c : t.name)
        s += c.isLetterOrNumber() && c.unicode() < 0x80 ? char(c.unicode()) : '_';
    return s;
}

std::vector<Target> targets()
{
    std::vector<Target> out;
    for (const MenuCommand& c : menuCommands()) {
        // The window-size commands only arrange what is open; the print
        // commands open the sub-menus whose entries come below.
        if (c.entry == QLatin1String("M_E_3") || c.entry == QLatin1String("M_E_4"))
            continue;
        if (c.kind == TargetKind::Own && findPrintSubMenu(c.target))
            continue;
        out.push_back({Target::Menu, c.code, c.entry, c.kind == TargetKind::Window ? c.target : QString()});
    }
    for (const MasterCommand& m : masterCommands())
        out.push_back({Target::Master, 0, m.name, m.formName});
    for (const PrintSubMenu& m : printSubMenus())
        for (const PrintEntry& e : m.entries)
            out.push_back({Target::Print, 0, e.entry, QString()});
    out.push_back({Target::Routine, 0, QStringLiteral("procKyuyoMeisaiIchiranShow"), QString()});
    return out;
}

// ------------------------------------------------------------ the values

using test::Put;
using test::putName;
using test::putText;

struct Hostile {
    QString text;
    int era = 0;  // the era chosen for a date (0: the one shown)
};

QString number(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

// The hostile values of a field of the rule's kind, with its boundaries.
std::vector<Hostile> hostileValues(const FieldRule& r)
{
    std::vector<Hostile> v;
    const auto add = [&v](const QString& t, int era = 0) { v.push_back({t, era}); };
    switch (r.kind) {
    case FieldKind::Amount:
    case FieldKind::Count:
    case FieldKind::Days: {
        const double step = r.kind == FieldKind::Days && r.decimals > 0 ? std::pow(10.0, -r.decimals) : 1;
        for (const QString& t : {QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("１２"), QStringLiteral("15万"),
                                 QStringLiteral("48万"), QStringLiteral("1e1"), QStringLiteral("12.5"), QStringLiteral("1.5"),
                                 QStringLiteral("1:30"), QStringLiteral("1,234"), QStringLiteral("100\n200"),
                                 QStringLiteral("２４:６０")})
            add(t);
        add(number(r.max, r.decimals));
        add(number(r.max + step, r.decimals));
        if (r.min < 0)
            add(number(r.min - step, r.decimals));
        break;
    }
    case FieldKind::HoursMinutes:
    case FieldKind::TimeOfDay:
        for (const QString& t : {QStringLiteral("0:00"), QStringLiteral("1:30"), QStringLiteral("１：３０"), QStringLiteral("24:60"),
                                 QStringLiteral("9:60"), QStringLiteral("9.99"), QStringLiteral("1e1"), QStringLiteral("-1"),
                                 QStringLiteral("23:59:59"), QStringLiteral("5.00"), QStringLiteral("1:3"), QStringLiteral("8:00\n9:00")})
            add(t);
        add(QStringLiteral("%1:%2").arg(r.maxMinutes / 60).arg(r.maxMinutes % 60, 2, 10, QLatin1Char('0')));
        add(QStringLiteral("%1:%2").arg((r.maxMinutes + 1) / 60).arg((r.maxMinutes + 1) % 60, 2, 10, QLatin1Char('0')));
        break;
    case FieldKind::EraDate:
        if (r.monthOnly) {
            for (const QString& t : {QStringLiteral("06/09"), QStringLiteral("06/13"), QStringLiteral("00/01"), QStringLiteral("１/４")})
                add(t);
            break;
        }
        if (KaisyaDef.GengoKubun != 0) {
            for (const char* t : {"2019/04/30", "2019/05/01", "1989/01/07", "1989/01/08", "2023/02/29", "2024/02/29",
                                  "1899/12/31", "2100/01/01", "２０１０／１／１"})
                add(QString::fromUtf8(t));
            break;
        }
        for (const auto& [era, t] : std::initializer_list<std::pair<int, const char*>>{
                 {4, "31/04/30"}, {4, "31/05/01"}, {5, "01/04/30"}, {5, "01/05/01"}, {3, "64/01/07"}, {3, "64/01/08"},
                 {4, "01/01/07"}, {4, "01/01/08"}, {5, "05/02/29"}, {5, "06/02/29"}, {5, "00/01/01"}, {5, "99/12/31"},
                 {4, "令和01/05/01"}, {4, "２２／１／１"}})
            add(QString::fromUtf8(t), era);
        break;
    case FieldKind::DigitCode:
        add(QString(std::max(r.length, 1), u'1'));
        add(QString(std::max(r.length, 1), QChar(0xff11)));
        add(QString(r.length + 1, u'2'));
        for (const QString& t : {QStringLiteral("-001"), QStringLiteral("ABC"), QStringLiteral("１２３"), QStringLiteral("1 2"),
                                 QStringLiteral("12\n34")})
            add(t);
        break;
    case FieldKind::HalfKana:
        for (const QString& t : {QStringLiteral("ﾐﾂﾊﾞ"), QStringLiteral("みつば"), QStringLiteral("mitsuba"),
                                 QStringLiteral("ﾐﾂ\nﾊﾞ"), QStringLiteral("三葉")})
            add(t);
        if (r.length > 0) {
            add(QString(r.length, QChar(0xff71)));
            add(QString(r.length + 1, QChar(0xff71)));
        }
        break;
    case FieldKind::Text:
    case FieldKind::Name:
        if (!r.choices.isEmpty()) {
            for (const QString& t : r.choices)
                add(t);
            for (const QString& t : {QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("新\n旧")})
                add(t);
            break;
        }
        for (const QString& t : {QStringLiteral("   "), QStringLiteral("山田\n太郎"), QStringLiteral("山田\t太郎"),
                                 QStringLiteral("山田\U0001F600"), QStringLiteral("髙橋　\U00020BB7"), QStringLiteral("ﾃｱﾃ住宅手当ﾃｱﾃ"),
                                 QString(500, QChar(0x3042))})
            add(t);
        if (r.length > 0) {
            add(QString(r.length / 2, QChar(0x5c71)));
            add(QString(r.length / 2, QChar(0x5c71)) + u'a');
        }
        break;
    }
    return v;
}

// A date typed into a mask goes in as its digits.
QString typedForm(const QWidget* w, const QString& text)
{
    auto* line = qobject_cast<const QLineEdit*>(w);
    if (!line || line->inputMask().isEmpty())
        return text;
    QString digits = text;
    digits.remove(u'/');
    return digits;
}

// Whether a value can be typed key by key into the widget: a mask takes
// digits only, and a control character is no key.
bool typeable(const QWidget* w, const QString& text)
{
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; }))
        return false;
    // A mask takes digits into its places; a key past its last place has
    // none to go to, as the operator sees.
    if (auto* line = qobject_cast<const QLineEdit*>(w); line && !line->inputMask().isEmpty()) {
        const QString pattern = line->inputMask().section(u';', 0, 0);
        const qsizetype places = pattern.count(u'0') + pattern.count(u'9');
        const QString digits = typedForm(w, text);
        return digits.size() <= places &&
               std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    }
    return true;
}

// Whether two texts of a field stand for the same value by its rule.
bool sameValue(const FieldRule& rule, const FieldValue& v, const QString& shown, int eraKey)
{
    FieldValue s;
    QString message;
    const FieldRead r = funcReadField(rule, shown, s, message, eraKey);
    if (r == FieldRead::Refused)
        return false;
    if (rule.numeric())
        return s.number == v.number;
    if (rule.kind == FieldKind::EraDate)
        return s.date == v.date;
    // A text kept padded to its width with blanks is the same text.
    const auto unpadded = [](QString t) {
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    return unpadded(s.text) == unpadded(v.text);
}

// ------------------------------------------------------------ the sweep

class Sweep {
public:
    Sweep(QWidget* window, MsgScript& script) : window_(window), script_(script) {}

    QStringList faults;
    int puts = 0;
    int fields = 0;

    void run()
    {
        sink_ = new QLineEdit(window_);
        sink_->setObjectName(QStringLiteral("sweepSink"));
        sink_->setGeometry(0, 0, 4, 4);
        sink_->show();
        for (QLineEdit* e : window_->findChildren<QLineEdit*>()) {
            if (e == sink_ || !candidate(e))
                continue;
            sweepEdit(e);
            if (!window_)
                return;
        }
        for (Grid* g : window_->findChildren<Grid*>()) {
            if (!showPage(g) || !g->isVisible() || !g->isEnabled() || g->ReadOnly() || g->ViewMode())
                continue;
            sweepGrid(g);
            if (!window_)
                return;
        }
        delete sink_.data();
    }

private:
    // The first box shown since boxes were counted; empty for none.
    QString told(int boxes) const
    {
        const QList<MsgScript::Shown> shown = script_.shown();
        return shown.size() > boxes ? QString(shown.at(boxes).text).replace(u'\n', u' ') : QString();
    }

    // Every question a field asks is answered No; the boxes shown so far.
    int answerNo()
    {
        while (script_.pending() < 5)
            script_.cancel();
        return script_.count();
    }

    QString nameOf(const QWidget* w) const
    {
        return QString::fromLatin1(window_->metaObject()->className()) + QLatin1Char('.') +
               (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }

    // Shows the page of every tab widget that holds w.
    bool showPage(QWidget* w)
    {
        for (QWidget* p = w; p && p != window_; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr)) {
                const int page = tabs->indexOf(p);
                if (page >= 0) {
                    if (!tabs->isTabEnabled(page))
                        return false;
                    tabs->setCurrentIndex(page);
                }
            }
        QApplication::processEvents();
        return true;
    }

    bool candidate(QLineEdit* e)
    {
        for (QWidget* p = e->parentWidget(); p && p != window_; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<Grid*>(p))
                return false;
        // The platform's own file dialog is no window of the program.
        if (window_->inherits("QFileDialog"))
            return false;
        if (e->isReadOnly() || !e->isEnabledTo(window_))
            return false;
        return showPage(e) && e->isVisible() && e->isEnabled() && e->focusPolicy() != Qt::NoFocus;
    }

    void sweepEdit(QLineEdit* e)
    {
        ++fields;
        const FieldRule* rule = funcFieldRuleOf(e);
        if (!rule) {
            faults << nameOf(e) + QStringLiteral(": no rule");
            return;
        }
        const FieldRule r = *rule;
        QPointer<QLineEdit> edit = e;
        QComboBox* era = funcFieldEraOf(e);
        // Left for a field beside it: the window's own panel keeps the
        // focus, and nothing but the field is read.
        sink_->setParent(e->parentWidget());
        sink_->setGeometry(0, 0, 4, 4);
        sink_->show();
        const QString opened = funcFieldText(e);
        for (const Hostile& h : hostileValues(r)) {
            for (Put how : {Put::Typed, Put::Pasted, Put::Committed, Put::Composing}) {
                if (!edit || !window_ || !edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
                    return;
                if (how == Put::Typed && !typeable(edit, h.text))
                    continue;
                edit->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                if (QApplication::focusWidget() != edit)
                    return;  // the window keeps the focus elsewhere
                if (era && h.era > 0 && era->findData(h.era) >= 0)
                    era->setCurrentIndex(era->findData(h.era));
                const QString before = funcFieldText(edit);
                const int eraBefore = era ? era->currentIndex() : -1;
                const int eraKey = era && era->currentIndex() >= 0 ? era->currentData().toInt() : 0;
                const int boxes = answerNo();
                edit->selectAll();
                putText(edit, how == Put::Typed ? typedForm(edit, h.text) : h.text, how);
                if (sink_)
                    sink_->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                if (!edit)
                    return;
                ++puts;
                judge(nameOf(edit), r, h.text, how, before, opened, funcFieldText(edit), eraKey, told(boxes),
                      !era || era->currentIndex() == eraBefore || how != Put::Composing);
                // A refused field takes the focus back; the next value
                // starts from what it holds then.
                QApplication::processEvents();
            }
        }
    }

    void sweepGrid(Grid* g)
    {
        std::set<QString> seen;
        QPointer<Grid> grid = g;
        const int rows = std::min(g->Items(), 60);
        for (int col = 0; col < g->Cols(); ++col) {
            if (g->ColWidth(col) == 0 || g->ColStyle(col) != Grid::Text || !g->ColEnabled(col))
                continue;
            for (int row = 0; row < rows; ++row) {
                if (!grid || !window_)
                    return;
                if (g->RowHeight(row) == 0 || !g->RowEnabled(row) || !g->CellEnabled(row, col))
                    continue;
                const std::optional<FieldRule> rule = funcCellRuleOf(g, row, col);
                const QString heading = g->CellText(-1, col).isEmpty() ? g->CellText(row, -1) : g->CellText(-1, col);
                const QString cell = nameOf(g) + QStringLiteral("[%1,%2 %3]").arg(row).arg(col).arg(heading);
                const QString key = rule ? QString::number(col) + rule->caption + QString::number(int(rule->kind))
                                         : QString::number(col);
                if (!seen.insert(key).second)
                    continue;
                ++fields;
                if (!rule) {
                    faults << cell + QStringLiteral(": no rule");
                    continue;
                }
                sweepCell(g, row, col, *rule, cell);
            }
        }
    }

    // A column of the row the operator may go to from col, -1 for none.
    static int otherColumn(const Grid* g, int row, int col)
    {
        for (int c = 0; c < g->Cols(); ++c)
            if (c != col && g->ColWidth(c) > 0 && g->ColEnabled(c) && g->CellEnabled(row, c))
                return c;
        return -1;
    }

    void sweepCell(Grid* g, int row, int col, const FieldRule& r, const QString& cell)
    {
        QPointer<Grid> grid = g;
        const QString opened = g->CellText(row, col);
        for (const Hostile& h : hostileValues(r)) {
            if (r.kind == FieldKind::EraDate)
                continue;  // a grid's dates are cells of years, months and days
            for (Put how : {Put::Typed, Put::Pasted, Put::Committed, Put::Composing}) {
                if (!grid || !window_ || !grid->isVisible())
                    return;
                if (how == Put::Typed && !typeable(grid, h.text))
                    continue;
                if (grid->isEditing())
                    grid->EndEdit(false);
                grid->setFocus(Qt::TabFocusReason);
                grid->SelectCell(row, col);
                QApplication::processEvents();
                if (!grid || grid->Row() != row || grid->Col() != col)
                    return;
                const QString before = grid->CellText(row, col);
                const int boxes = answerNo();
                if (how == Put::Pasted) {
                    if (!grid->StartEdit())
                        return;
                    if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                        line->selectAll();
                }
                putText(QApplication::focusWidget() ? QApplication::focusWidget() : grid.data(), h.text, how);
                if (QWidget* f = QApplication::focusWidget())
                    QTest::keyClick(f, Qt::Key_Return);
                QApplication::processEvents();
                if (!grid)
                    return;
                if (grid->isEditing())
                    grid->EndEdit(true);
                // The operator goes on to another cell, where a window that
                // tells a cell's refusal at the next focus tells it.
                if (const int other = otherColumn(grid, row, col); other >= 0) {
                    grid->SelectCell(row, other);
                    QApplication::processEvents();
                    if (!grid)
                        return;
                }
                ++puts;
                judge(cell, r, h.text, how, before, opened, grid->CellText(row, col), 0, told(boxes), true);
            }
        }
    }

    // before: what the field held when the value was put; opened: what it
    // held when the window showed it, the stored value, which a window may
    // bring back when it refuses.
    void judge(const QString& field, const FieldRule& r, const QString& input, Put how, const QString& before,
               const QString& opened, const QString& after, int eraKey, const QString& box, bool eraKept)
    {
        const bool told = !box.isEmpty();
        QString what = field + QStringLiteral(" %1 \"%2\": ").arg(QLatin1String(putName(how)), QString(input).replace(u'\n', QStringLiteral("\\n")));
        // A message about the value the field already held (its window's own
        // check on leaving) is no fault of the composition.
        if (how == Put::Composing) {
            if (after != before)
                faults << what + QStringLiteral("an uncommitted composition changed \"%1\" to \"%2\" (%3)").arg(before, after, box);
            return;
        }
        // A mark or kind the field sets by its own keys: whatever comes, it
        // holds one of its choices or what it held.
        if (!r.choices.isEmpty()) {
            if (after != before && !after.isEmpty() && !r.choices.contains(after))
                faults << what + QStringLiteral("holds \"%1\", none of its choices").arg(after);
            return;
        }
        FieldValue v;
        QString message;
        const FieldRead read = funcReadField(r, input, v, message, eraKey);
        if (read == FieldRead::Refused) {
            if (!told)
                faults << what + QStringLiteral("refused without a message (\"%1\" -> \"%2\")").arg(before, after);
            else if ((after != before && after != opened) || !eraKept)
                faults << what + QStringLiteral("refused, yet \"%1\" became \"%2\" (%3)").arg(before, after, box);
            return;
        }
        // A message of the window's own (a limit its Part states) with the
        // value kept, or the stored one brought back, is a refusal too.
        if (told && (after == before || after == opened))
            return;
        if (!sameValue(r, v, after, eraKey))
            faults << what + QStringLiteral("reads as \"%1\" but the field holds \"%2\"").arg(v.text, after);
    }

    QPointer<QWidget> window_;
    QPointer<QLineEdit> sink_;
    MsgScript& script_;
};

// ------------------------------------------------------------ the program

class TypedValues : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(test::startProgram(inst, company));
        {
            // A department, which the lists of employees go by.
            db::Table b(db::Database(company), QStringLiteral("mBumon.DB"));
            if (b.recordCount() == 0) {
                b.append();
                b[QStringLiteral("SearchKey")].setAsInteger(1);
                b[QStringLiteral("BumonCD1")].setAsString(QStringLiteral("   1"));
                b[QStringLiteral("BumonNM1")].setAsString(QStringLiteral("本社"));
                b[QStringLiteral("BumonLevel")].setAsInteger(0);
                b.post();
            }
        }
        {
            // One employee, stored by the employee window's own save (with
            // the rows the other windows list him by).
            ASSERT_TRUE(masters::procKaisyaDefSet());
            const db::Database db(company);
            db::Query bumon(db, QStringLiteral("SELECT MIN(SearchKey) FROM \"mBumon.DB\""));
            bumon.open();
            db::Query layout(db, QStringLiteral("SELECT MIN(SearchKey) FROM tMeisaiDesign WHERE Sikyukbn = 0"));
            layout.open();
            masters::TSyainEdit e = masters::funcSyainNew(db, KaisyaDef);
            e.row.set(QStringLiteral("SyainCD"), masters::funcSyainCodePad(QStringLiteral("0001")))
                .set(QStringLiteral("SyainNM"), QStringLiteral("山田太郎"))
                .set(QStringLiteral("Bumon"), bumon.field(0).asInteger())
                .set(QStringLiteral("KyuyoMeisai"), layout.field(0).asInteger())
                .set(QStringLiteral("NenchoSyori"), 5);
            MsgScript script;
            ASSERT_EQ(masters::funcUpdateRecord(db, e, masters::funcSyainPeriodRead(db), QStringLiteral("社員情報設定")),
                      masters::SyainSave::Saved)
                << (script.count() ? script.shown().last().text.toStdString() : std::string());
        }
        {
            // A dependant, so that the family window has a row to type in.
            db::Table t(db::Database(company), QStringLiteral("tFamily.DB"));
            t.append();
            t[QStringLiteral("Syain")].setAsInteger(1);
            t[QStringLiteral("GroupKbn")].setAsInteger(1);
            t[QStringLiteral("RowID")].setAsInteger(1);
            t[QStringLiteral("Name")].setAsString(QStringLiteral("山田一郎"));
            t[QStringLiteral("Zokugara")].setAsString(QStringLiteral("長男"));
            t[QStringLiteral("BirthDay")].setAsDateTime(encodeDate(2010, 4, 1));
            t[QStringLiteral("FuyoKbn")].setAsInteger(0);
            t[QStringLiteral("SyogaiKbn")].setAsInteger(2);
            t.post();
        }
        PrnMenuFlag.fill(1);
        PrnGroupFlag.fill(1);
        OpMNAdmin = true;
    }

    void TearDown() override { clearRegistry(); }

    // Sweeps each window that comes up while run runs: a modal one while it
    // is shown, a work window after.
    void sweepWhile(const std::function<void()>& run, const QString& workWindow)
    {
        QStringList faults, windows;
        int puts = 0;
        std::set<QWidget*> swept;
        bool busy = false;
        MsgScript script;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            if (busy || swept.count(w)) {
                // A window one of the fields opened, or one swept already.
                test::closeUnexpected(w);
                return;
            }
            busy = true;
            swept.insert(w);
            const QString name = QString::fromLatin1(w->metaObject()->className());
            Sweep s(w, script);
            s.run();
            faults << s.faults;
            puts += s.puts;
            windows << QStringLiteral("%1 (%2 fields)").arg(name).arg(s.fields);
            busy = false;
            if (QApplication::activeModalWidget() == w)
                test::closeUnexpected(w);
        });
        watch.start(20);
        for (int i = 0; i < 20; ++i)
            script.cancel();
        run();
        QApplication::processEvents();
        if (QWidget* w = workWindow.isEmpty() ? nullptr : fmMain->childForm(workWindow)) {
            busy = true;
            Sweep s(w, script);
            s.run();
            faults << s.faults;
            puts += s.puts;
            windows << QStringLiteral("%1 (%2 fields)").arg(QString::fromLatin1(w->metaObject()->className())).arg(s.fields);
            busy = false;
        }
        watch.stop();
        {
            for (int i = 0; i < 20; ++i)
                script.cancel();
            test::closeAllButMain();
        }
        RecordProperty("swept", windows.join(QStringLiteral(", ")).toStdString());
        RecordProperty("values", puts);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults in " << puts << " values put into "
                                      << windows.join(QStringLiteral(", ")).toStdString() << ":\n  "
                                      << faults.join(QStringLiteral("\n  ")).toStdString();
    }

    test::Installation inst;
    QString company;
};

TEST_P(TypedValues, EveryFieldTakesAValueAsItsRuleReadsItOrRefusesIt)
{
    const Target t = GetParam();
    switch (t.kind) {
    case Target::Menu:
        sweepWhile([&] { fmMain->procMenuCommand(t.code); }, t.window);
        break;
    case Target::Master:
        sweepWhile([&] { fmMain->runMaster(t.name); }, t.window);
        break;
    case Target::Print:
        // A month and a round in process, so that no entry stays silent for
        // want of one.
        KaisyaDef.KyuyoSyoriMM = 4;
        KaisyaDef.SyoyoSyoriKai = 1;
        sweepWhile([&] { fmMain->runPrintEntry(t.name); }, QString());
        break;
    case Target::Routine: {
        // The month the entry list works on, started as its dialog starts it,
        // on the pay dates of the company's year.
        ASSERT_TRUE(masters::procKaisyaDefSet());
        for (int m = 1; m <= 12; ++m) {
            setKyuyoSikyu(KaisyaDef, m, encodeDate(KaisyaDef.SyoriNen, m, 25));
            setKyuyoSimebi(KaisyaDef, m, encodeDate(KaisyaDef.SyoriNen, m, 20));
            setSyahoMM(KaisyaDef, m, m);
        }
        {
            MsgScript yes;
            for (int i = 0; i < 10; ++i)
                yes.ok();
            ASSERT_EQ(processing::funcKyuyoSyoriRun(QStringLiteral("給与処理設定")).result, processing::RunResult::Committed)
                << (yes.count() ? yes.shown().last().text.toStdString() : std::string());
        }
        const Routine run = registeredRoutine(t.name);
        ASSERT_TRUE(run) << t.name.toStdString();
        sweepWhile([&] { run({1}); }, QString());
        break;
    }
    }
}

void PrintTo(const Target& t, std::ostream* os)
{
    *os << targetName(t);
}

INSTANTIATE_TEST_SUITE_P(Windows, TypedValues, ::testing::ValuesIn(targets()),
                         [](const ::testing::TestParamInfo<Target>& info) { return targetName(info.param); });

}  // namespace
