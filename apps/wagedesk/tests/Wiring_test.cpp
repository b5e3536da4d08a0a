// The program reaches its windows, dialogs and routines by name. These tests
// register everything as main() does and check that every name the program
// looks up, in its command tables and in its code, is there, then open each
// menu command once on a company of the test fixture.
#include "apps/wagedesk/ProgramWindows.h"
#include "apps/wagedesk/tests/ProgramStart.h"
#include "attendance/ui/gMSyuugyo.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uHistory.h"
#include "masters/ui/gMMaster1.h"
#include "masters/ui/gMMaster2.h"
#include "shell/CommandTable.h"
#include "shell/gMain.h"
#include "shell/PrintMenu.h"
#include "shell/PrintSubMenus.h"
#include "shell/Startup.h"
#include "shell/WindowRegistry.h"
#include "shell/tests/ProgramFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>

using namespace wd;

namespace {

// Names the program looks up that are meant to stay unregistered for now:
// each says so with its notAvailable message when chosen, and the README's
// "Not done yet" names it. Empty: everything looked up is built (the help
// pages, still missing, are not reached by name).
const std::set<QString> kUnbuilt = {};

enum class Kind { Window, Dialog, Routine, Any };

struct Lookup {
    QString name;
    Kind kind;
    QString where;
};

bool registeredAs(const Lookup& l)
{
    switch (l.kind) {
    case Kind::Window: return bool(registeredWindow(l.name));
    case Kind::Dialog: return bool(registeredDialog(l.name));
    case Kind::Routine: return bool(registeredRoutine(l.name));
    case Kind::Any: return isRegistered(l.name);
    }
    return false;
}

// The names in the program's tables: the commands of the main window, the
// master commands, the print entries, the attendance set-up menu and the
// data modules the start makes.
std::vector<Lookup> tableLookups()
{
    std::vector<Lookup> out;
    for (const MenuCommand& c : menuCommands()) {
        const QString where = QStringLiteral("command %1 %2").arg(c.code).arg(c.entry);
        if (c.kind == TargetKind::Window)
            out.push_back({c.target, Kind::Window, where});
        else if (c.kind == TargetKind::Dialog)
            out.push_back({c.target, Kind::Dialog, where});
        else if (c.kind == TargetKind::Routine)
            out.push_back({c.target, Kind::Routine, where});
    }
    for (const MasterCommand& m : masterCommands())
        out.push_back({m.formName, Kind::Window, m.name});
    for (const PrintSubMenu& m : printSubMenus())
        for (const PrintEntry& e : m.entries)
            out.push_back({e.routine, Kind::Routine, m.formName + QLatin1Char(' ') + e.entry});
    for (const attendance::TSetUpEntry& e : attendance::setUpEntries())
        out.push_back({e.formName, Kind::Window, QStringLiteral("fmMSyuugyo ") + e.caption});
    for (const QString& m : residentModuleNames())
        out.push_back({m, Kind::Routine, QStringLiteral("start-up data module")});
    return out;
}

// The names the code looks up as literals: the first argument of a lookup
// or of a helper that looks its argument up (the salary wizard's steps, the
// exchange routines, the function keys and buttons that open another
// subsystem's window or print). A ternary gives both of its names.
std::vector<Lookup> sourceLookups()
{
    static const QRegularExpression call(QStringLiteral(
        R"(\b(registeredWindow|registeredDialog|registeredRoutine|isRegistered|wizardStep|runExchangeRoutine|)"
        R"(showSubMaster|showMasterModal|printReport)\()"));
    static const QRegularExpression literal(QStringLiteral(R"re((?:QStringLiteral|QLatin1String)\("(\w+)"\))re"));
    static const QRegularExpression skipped(QStringLiteral(R"(/(tests|xtests|bench|tools|build[^/]*|\.git)/)"));
    const QString top = QStringLiteral(WD_SOURCE_DIR);
    std::vector<Lookup> out;
    QDirIterator it(top, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(top.size());
        if (skipped.match(relative).hasMatch())
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = call.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch c = m.next();
            // The first argument: up to its comma or the closing parenthesis.
            int depth = 0, end = c.capturedEnd();
            for (; end < text.size(); ++end) {
                const QChar ch = text[end];
                if (ch == QLatin1Char('('))
                    ++depth;
                else if (ch == QLatin1Char(')') && depth-- == 0)
                    break;
                else if (ch == QLatin1Char(',') && depth == 0)
                    break;
            }
            const QString helper = c.captured(1);
            const Kind kind = helper == QLatin1String("registeredWindow")   ? Kind::Window
                              : helper == QLatin1String("registeredDialog") ? Kind::Dialog
                              : helper == QLatin1String("isRegistered")     ? Kind::Any
                                                                             : Kind::Routine;
            const int line = int(text.left(c.capturedStart()).count(QLatin1Char('\n'))) + 1;
            const QString argument = text.mid(c.capturedEnd(), end - c.capturedEnd());
            for (auto l = literal.globalMatch(argument); l.hasNext();)
                out.push_back({l.next().captured(1), kind, QStringLiteral("%1:%2").arg(relative).arg(line)});
        }
    }
    return out;
}

class Wiring : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearRegistry();
        registerProgramWindows();
    }
    void TearDown() override { clearRegistry(); }
};

}  // namespace

TEST_F(Wiring, EveryNameTheProgramLooksUpIsRegistered)
{
    std::vector<Lookup> lookups = tableLookups();
    const std::vector<Lookup> inCode = sourceLookups();
    // The scan must see the code; without it only the tables were checked.
    ASSERT_FALSE(inCode.empty()) << WD_SOURCE_DIR;
    lookups.insert(lookups.end(), inCode.begin(), inCode.end());

    QStringList missing;
    std::set<QString> stillLookedUp;
    for (const Lookup& l : lookups) {
        if (kUnbuilt.count(l.name)) {
            stillLookedUp.insert(l.name);
            continue;
        }
        if (!registeredAs(l))
            missing << l.name + QStringLiteral("  (") + l.where + QLatin1Char(')');
    }
    EXPECT_TRUE(missing.isEmpty()) << "looked up but not registered as such:\n  "
                                   << missing.join(QStringLiteral("\n  ")).toStdString();
    // A window registered with a job number has the one its history rows
    // are written with.
    for (const Lookup& l : lookups) {
        if (l.kind == Kind::Window && registeredJobNo(l.name) != 0) {
            EXPECT_EQ(registeredJobNo(l.name), funcHistoryJobNo(l.name)) << l.name.toStdString();
        }
    }
    // The list of unbuilt names stays true: a name built since, or no longer
    // looked up, leaves it.
    for (const QString& name : kUnbuilt) {
        EXPECT_FALSE(isRegistered(name)) << name.toStdString() << " is built now";
        EXPECT_TRUE(stillLookedUp.count(name)) << name.toStdString() << " is looked up nowhere";
    }
}

TEST_F(Wiring, EveryMenuButtonAndMasterEntryLandsOnACommand)
{
    for (int g = 0; g < kMenuGroups; ++g) {
        for (const SubButton& b : menuGroup(MenuGroup(g))) {
            if (!b.caption.isEmpty()) {
                EXPECT_NE(findCommand(b.code), nullptr) << b.caption.toStdString();
            }
        }
    }
    // The reference sub-menus and the attendance set-up menu call these.
    for (int i = 1; i <= int(masters::masterReferenceCaptions().size()); ++i)
        EXPECT_NE(findMaster(QStringLiteral("Master%1").arg(i)), nullptr) << i;
    for (int i = 1; i <= int(masters::attendanceReferenceCaptions().size()); ++i)
        EXPECT_NE(findMaster(QStringLiteral("Master%1").arg(20 + i)), nullptr) << i;
    const QList<attendance::TSetUpEntry>& setUp = attendance::setUpEntries();
    for (int i = 1; i <= int(setUp.size()); ++i) {
        const MasterCommand* m = findMaster(QStringLiteral("Master%1").arg(20 + i));
        ASSERT_NE(m, nullptr) << i;
        EXPECT_EQ(m->formName, setUp[i - 1].formName) << "the button and its command open one window";
    }
    // The print commands open their sub-menus, which are the shell's own.
    for (const MenuCommand& c : menuCommands())
        if (c.kind == TargetKind::Own && c.code >= 303 && c.code <= 307) {
            std::unique_ptr<TfmPrintSubMenu> menu(funcPrintSubMenuCreate(c.target));
            EXPECT_NE(menu, nullptr) << c.target.toStdString();
        }
}

namespace {

// The program started as main() starts it, on a company of the test fixture
// with one employee, the administrator logged on. Every modal window that
// comes up is closed again at once (rejected) and noted.
class MenuSmoke : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(test::startProgram(inst, company));
        {
            db::Table t(db::Database(company), QStringLiteral("mSyain.DB"));
            t.append();
            t[QStringLiteral("SearchKey")].setAsInteger(1);
            t[QStringLiteral("SyainCD")].setAsString(QStringLiteral("0001"));
            t[QStringLiteral("SyainNM")].setAsString(QStringLiteral("山田太郎"));
            // The refund prints need one employee adjusted on his own.
            t[QStringLiteral("NenchoSyori")].setAsInteger(5);
            t.post();
        }
        // Every command acts: all print flags on, the My Number rules met.
        PrnMenuFlag.fill(1);
        PrnGroupFlag.fill(1);
        OpMNAdmin = true;
        QObject::connect(&closer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            modals << QString::fromLatin1(w->metaObject()->className());
            test::closeUnexpected(w);
        });
        closer.start(20);
    }

    void TearDown() override
    {
        closer.stop();
        clearRegistry();
    }

    // Runs one command with every question answered No, then closes what it
    // left open. Unless it refused with a message, it opened its work window
    // (window given) or some modal window (none given).
    void runOnce(const QString& what, const std::function<void()>& run, const QString& window = QString())
    {
        SCOPED_TRACE(what.toStdString());
        MsgScript script;
        for (int i = 0; i < 20; ++i)
            script.cancel();
        modals.clear();
        run();
        QApplication::processEvents();
        ASSERT_NE(fmMain, nullptr) << "the main window is gone";
        // The words of the message after the caption.
        const QString notYet = notAvailableText(QString()).mid(2);
        for (const MsgScript::Shown& box : script.shown())
            EXPECT_FALSE(box.text.contains(notYet)) << box.text.toStdString();
        if (script.count() == 0) {
            if (!window.isEmpty())
                EXPECT_NE(fmMain->childForm(window), nullptr) << window.toStdString() << " did not open";
            else
                EXPECT_FALSE(modals.isEmpty()) << "nothing opened";
        }
        test::closeAllButMain();
    }

    test::Installation inst;
    QString company;
    QTimer closer;
    QStringList modals;
};

}  // namespace

TEST_F(MenuSmoke, EveryMenuCommandOpensAndClosesAgain)
{
    for (const MenuCommand& c : menuCommands()) {
        // The window-size commands only arrange what is open.
        if (c.entry == QLatin1String("M_E_3") || c.entry == QLatin1String("M_E_4"))
            continue;
        // The print commands open their sub-menus; the others their windows.
        const bool printMenu = c.kind == TargetKind::Own && findPrintSubMenu(c.target);
        const QString window = c.kind == TargetKind::Window || printMenu ? c.target : QString();
        runOnce(QStringLiteral("command %1 %2").arg(c.code).arg(c.entry), [&] {
            // The company record is read again after some commands.
            KaisyaDef.MNUse = true;
            fmMain->procMenuCommand(c.code);
        }, window);
    }
}

TEST_F(MenuSmoke, EveryPrintEntryOpensAndClosesAgain)
{
    for (const PrintSubMenu& m : printSubMenus())
        for (const PrintEntry& e : m.entries)
            runOnce(m.formName + QLatin1Char(' ') + e.entry, [&] {
                // A month and a round in process, so that no entry stays
                // silent for want of one.
                KaisyaDef.KyuyoSyoriMM = 4;
                KaisyaDef.SyoyoSyoriKai = 1;
                fmMain->runPrintEntry(e.entry);
            });
}

TEST_F(MenuSmoke, EveryMasterCommandOpensItsWindow)
{
    for (const MasterCommand& m : masterCommands())
        runOnce(m.name, [&] { fmMain->runMaster(m.name); }, m.formName);
}
