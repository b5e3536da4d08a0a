// dbpicker.so as a program uses it: loaded by its path, the selection
// window shown modally and driven as a user would.
#include "dataselect/DbPickerExports.h"
#include "dataselect/Selection.h"
#include "dataselect/tests/PickerFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/dynlib.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>

namespace wd::dataselect::test {

using namespace db;

namespace {

// The library opened by its full path, closed again at the end.
class LibraryByPath {
public:
    // RTLD_NOW resolves the library's undefined functions during the load, so a missing one shows
    // up here as a null handle and not in the middle of a test. RTLD_LOCAL keeps its symbols out
    // of the lookup for libraries loaded later.
    explicit LibraryByPath(const QString& path)
        : handle_(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
    {
    }
    ~LibraryByPath()
    {
        // A failed load leaves no handle, and dlclose() must not be given a null one.
        if (handle_)
            dlclose(handle_);
    }
    // A copy would close the same handle a second time.
    LibraryByPath(const LibraryByPath&) = delete;
    LibraryByPath& operator=(const LibraryByPath&) = delete;
    // Null stands for a failed load as well as for an unknown name, so a test needs just one check
    // before it calls the function.
    void* symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }
    // dlerror() hands out the latest failure and clears it, so the text has to be fetched once,
    // soon after the load failed.
    QString error() const { return handle_ ? QString() : QString::fromLocal8Bit(dlerror()); }

private:
    void* handle_;
};

// A window left open by a failing step would wait for ever: after a while
// every modal window is closed and the test fails.
class Watchdog {
public:
    // The timer runs in whatever event loop is active, including the one inside a modal window. It
    // repeats, so with nested windows the top one goes first and the next one 20 seconds later.
    Watchdog()
    {
        timer_.setInterval(20000);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                // ADD_FAILURE records the failure without leaving the function, so the window is
                // still closed below.
                ADD_FAILURE() << "still open: " << w->objectName().toStdString();
                w->hide();
                // The qualified call goes past any override of done(), so a window that refuses to
                // close is ended all the same.
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->QDialog::done(0);
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

QTableWidget* listOf(QWidget* w)
{
    return w->findChild<QTableWidget*>(QStringLiteral("grdList"));
}

}  // namespace

class DbPickerLibraryTest : public PickerTest {
protected:
    // Puts the initial data, the era table and a one-row settings table into the product folder,
    // where the library looks for them. The base SetUp has to run first, since it names the drive
    // that native() resolves to.
    void SetUp() override
    {
        PickerTest::SetUp();
        installInitialData();
        createGengoTable(Database(native(QStringLiteral("\\Holdra\\Kelton"))));
        TableDef sys;
        sys.name = QStringLiteral("mSysdef.db");
        sys.fields = {fString(QStringLiteral("ServerDrv"), 1), fString(QStringLiteral("DataPas"), 32)};
        Database product(native(QStringLiteral("\\Holdra\\Kelton")));
        product.createTable(sys);
        // The single row starts with DataPas unset, so a path found there later was written by the
        // selection.
        Query(product, QStringLiteral("INSERT INTO mSysdef (ServerDrv) VALUES (NULL)")).execSQL();
        closeFolder(native(QStringLiteral("\\Holdra\\Kelton")));
    }

    // Reads the folder path kept in the settings table, apart from the copy in the caller's
    // record. An unset field comes back as an empty string.
    QString storedDataPas()
    {
        Query q(Database(native(QStringLiteral("\\Holdra\\Kelton"))), QStringLiteral("SELECT DataPas FROM mSysdef"));
        q.open();
        return q.field(0).asString();
    }

    static TSystemDef settings(const QString& dataPas) { return PickerTest::settings(dataPas, QStringLiteral("山田")); }
};

TEST_F(DbPickerLibraryTest, ChoosingACompany)
{
    Company c;
    c.name = QStringLiteral("甲商事");
    makeCompany(localSlotFolder(3), c);
    LibraryByPath lib(libraryFolder() + QStringLiteral("/dbpicker.so"));
    const auto select = reinterpret_cast<DBSelectFn>(lib.symbol(kDBSelectSymbol));
    ASSERT_NE(select, nullptr) << lib.error().toStdString();

    TSystemDef rec = settings(QString());
    bool userAllowed = false;
    MsgScript script;
    Watchdog watchdog;
    // The steps are registered before select() is called, because that call does not return until
    // the window has closed.
    wd::test::whenModalNamed(QStringLiteral("fmCompany"), [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("データ選択"));
        QTableWidget* list = listOf(w);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->rowCount(), kSlotCount);
        // Rows count from 0 and slots from 1, so row 2 is slot 3, the folder expected below.
        list->setCurrentCell(2, 2);
        QTest::keyClick(list, Qt::Key_Return);
    });
    EXPECT_TRUE(select(&rec, true, &userAllowed));
    EXPECT_TRUE(userAllowed);
    // The choice has to reach two places: the caller's record and the settings table.
    EXPECT_EQ(recordText(rec.DataPas), localSlotFolder(3));
    EXPECT_EQ(storedDataPas(), localSlotFolder(3));
    EXPECT_EQ(script.count(), 0);
    // Without a record to fill, the call reports false.
    EXPECT_FALSE(select(nullptr, true, &userAllowed));
}

TEST_F(DbPickerLibraryTest, TheFirstRunMakesTheFirstCompany)
{
    LibraryByPath lib(libraryFolder() + QStringLiteral("/dbpicker.so"));
    const auto select = reinterpret_cast<DBSelectFn>(lib.symbol(kDBSelectSymbol));
    ASSERT_NE(select, nullptr) << lib.error().toStdString();
    const auto create = reinterpret_cast<DataListCreateFn>(lib.symbol(kDataListCreateSymbol));
    ASSERT_NE(create, nullptr);
    // The product folder's set-up makes the list.
    ASSERT_TRUE(create());
    EXPECT_TRUE(dataListIsCurrent());

    TSystemDef rec = settings(QString());
    bool userAllowed = false;
    MsgScript script;
    bool madeInList = false;
    Watchdog watchdog;
    // The lambda writes madeInList by reference; this is sound because select() runs it before the
    // enclosing function goes on.
    wd::test::whenModalNamed(QStringLiteral("fmCompany"), [&](QWidget* w) {
        QTableWidget* list = listOf(w);
        ASSERT_NE(list, nullptr);
        list->setCurrentCell(0, 2);
        // The new-company wizard, bare data only.
        wd::test::whenModalNamed(QStringLiteral("fmWizard"), [](QWidget* wizard) {
            wizard->findChild<QRadioButton*>(QStringLiteral("rbtnDataOnly"))->setChecked(true);
            QPushButton* next = wizard->findChild<QPushButton*>(QStringLiteral("btnNext"));
            next->click();
            next->click();
        });
        // The wizard's steps are already registered, as the release of F3 opens it and comes back
        // after it has closed. The command hangs on the release, so no press is sent.
        QTest::keyRelease(list, Qt::Key_F3);
        // Looked at before Return closes the window: the row must show the new company at once. An
        // empty cell may have no item at all, hence the null check.
        madeInList = list->item(0, 4) && !list->item(0, 4)->text().isEmpty();
        QTest::keyClick(list, Qt::Key_Return);
    });
    EXPECT_TRUE(select(&rec, true, &userAllowed));
    EXPECT_TRUE(madeInList);
    EXPECT_EQ(recordText(rec.DataPas), localSlotFolder(1));
    EXPECT_EQ(storedDataPas(), localSlotFolder(1));
    EXPECT_TRUE(hasCompany(localSlotFolder(1)));
    EXPECT_EQ(script.count(), 0);
    for (const auto& shown : script.shown())
        ADD_FAILURE() << shown.text.toStdString();
}

TEST_F(DbPickerLibraryTest, CancelledSelectionLeavesTheCallerAlone)
{
    Company c;
    makeCompany(localSlotFolder(1), c);
    LibraryByPath lib(libraryFolder() + QStringLiteral("/dbpicker.so"));
    const auto select = reinterpret_cast<DBSelectFn>(lib.symbol(kDBSelectSymbol));
    ASSERT_NE(select, nullptr);
    TSystemDef rec = settings(QString());
    // A copy of the whole record, compared byte by byte after the call.
    const TSystemDef before = rec;
    bool userAllowed = true;
    MsgScript script;
    Watchdog watchdog;
    // Esc without a folder to go back to, then the close box with an empty
    // slot under the cursor: both stay; a company row then closes.
    wd::test::whenModalNamed(QStringLiteral("fmCompany"), [](QWidget* w) {
        QTableWidget* list = listOf(w);
        // Row 1 is slot 2, which has no company; row 0 holds the one made above.
        list->setCurrentCell(1, 2);
        QTest::keyClick(list, Qt::Key_Escape);
        w->close();
        EXPECT_TRUE(w->isVisible());
        list->setCurrentCell(0, 2);
        w->close();
    });
    // The answers are used in order: OK to the notice that Esc brings up, then Cancel to the offer
    // to initialise when the window is closed on the empty slot.
    script.ok().cancel();
    // The result is true although nothing is handed over: with false as the second argument,
    // neither the record nor the stored path changes.
    EXPECT_TRUE(select(&rec, false, &userAllowed));
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
    EXPECT_EQ(storedDataPas(), QString());
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("このフォルダにはデータが存在しません。"));
    EXPECT_EQ(script.shown().at(1).text, QStringLiteral("データが有りません。初期化しますか。"));
}

}  // namespace wd::dataselect::test
