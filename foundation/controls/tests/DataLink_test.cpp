// The data-aware controls bound to a table: they show the current record as
// it moves, write what the user changed when it is posted, and Esc with
// ksEsc puts the record's value back.
#include "foundation/controls/DataLink.h"

#include "foundation/controls/KeyDBCheckBox.h"
#include "foundation/controls/KeyDBEdit.h"
#include "foundation/controls/KeyDBLookupComboBox.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace wd;
using namespace wd::db;

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Two employees and the departments they may belong to, and a window with
// a code, a name, a retired box and a department box bound to them.
class Bound : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = Database(dir.path());
        db.createTable(TableDef{QStringLiteral("mSyain.DB"),
                                {fInteger(QStringLiteral("SearchKey")), fString(QStringLiteral("SyainMei"), 20),
                                 fBoolean(QStringLiteral("Taisyoku")), fInteger(QStringLiteral("BumonKey")),
                                 fDate(QStringLiteral("NyusyaDay"))},
                                {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, IndexKind::Primary}}});
        db.createTable(TableDef{QStringLiteral("mBumon.DB"),
                                {fInteger(QStringLiteral("BumonKey")), fString(QStringLiteral("BumonMei"), 20)},
                                {{QStringLiteral("PrimaryIndex"), {QStringLiteral("BumonKey")}, IndexKind::Primary}}});
        {
            Table t(db, QStringLiteral("mSyain.DB"));
            addEmployee(t, 1, QStringLiteral("山田太郎"), false, 10);
            addEmployee(t, 2, QStringLiteral("鈴木花子"), true, 99);
            Table b(db, QStringLiteral("mBumon.DB"));
            for (const auto& [key, name] : {std::pair{10, "総務部"}, {20, "営業部"}, {30, "製造部"}}) {
                b.append();
                b.field(QStringLiteral("BumonKey")).setAsInteger(key);
                b.field(QStringLiteral("BumonMei")).setAsString(QString::fromUtf8(name));
                b.post();
            }
        }
        syain = std::make_unique<Table>(db, QStringLiteral("mSyain.DB"));
        link = std::make_unique<DataLink>(syain.get());

        window = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(window.get());
        code = new TKeyDBEdit(window.get());
        name = new TKeyDBEdit(window.get());
        retired = new TKeyDBCheckBox(window.get());
        bumon = new TKeyDBLookupComboBox(window.get());
        for (QWidget* w : {static_cast<QWidget*>(code), static_cast<QWidget*>(name), static_cast<QWidget*>(retired),
                           static_cast<QWidget*>(bumon)})
            layout->addWidget(w);
        code->DataField = QStringLiteral("SearchKey");
        name->DataField = QStringLiteral("SyainMei");
        retired->DataField = QStringLiteral("Taisyoku");
        bumon->DataField = QStringLiteral("BumonKey");
        bumon->KeyField = QStringLiteral("BumonKey");
        bumon->ListField = QStringLiteral("BumonMei");
        Table departments(db, QStringLiteral("mBumon.DB"));
        bumon->LoadListRows(departments);
        code->SetDataSource(link.get());
        name->SetDataSource(link.get());
        retired->SetDataSource(link.get());
        bumon->SetDataSource(link.get());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        link.reset();
        syain.reset();
        db = Database();
        closeFolder(dir.path());
    }

    static void addEmployee(Table& t, int key, const QString& n, bool gone, int dept)
    {
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(key);
        t.field(QStringLiteral("SyainMei")).setAsString(n);
        t.field(QStringLiteral("Taisyoku")).setAsBoolean(gone);
        t.field(QStringLiteral("BumonKey")).setAsInteger(dept);
        t.field(QStringLiteral("NyusyaDay")).setAsDateTime(encodeDate(2020, 4, 1));
        t.post();
    }

    // "key name retired department" of every stored row, read afresh.
    QString stored() const
    {
        Table t(db, QStringLiteral("mSyain.DB"));
        QStringList rows;
        for (t.first(); !t.eof(); t.next())
            rows.append(QStringLiteral("%1 %2 %3 %4")
                            .arg(t.field(QStringLiteral("SearchKey")).asInteger())
                            .arg(t.field(QStringLiteral("SyainMei")).asString())
                            .arg(t.field(QStringLiteral("Taisyoku")).asBoolean() ? 1 : 0)
                            .arg(t.field(QStringLiteral("BumonKey")).asInteger()));
        return rows.join(QLatin1Char('|'));
    }

    // What the controls show.
    QString shown() const
    {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(code->text(), name->text(), retired->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                 bumon->KeyValue().toString());
    }

    void retype(TKeyDBEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Typed as the input method hands over a composed text.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text, Qt::NoModifier);
    }

    QTemporaryDir dir;
    Database db;
    std::unique_ptr<Table> syain;
    std::unique_ptr<DataLink> link;
    std::unique_ptr<QDialog> window;
    TKeyDBEdit* code;
    TKeyDBEdit* name;
    TKeyDBCheckBox* retired;
    TKeyDBLookupComboBox* bumon;
};

}  // namespace

TEST_F(Bound, TheControlsFollowTheRecordAndPostWritesWhatWasChanged)
{
    EXPECT_EQ(shown(), "1 山田太郎 0 10");
    EXPECT_EQ(bumon->currentText(), "総務部");
    link->Next();
    EXPECT_EQ(shown(), "2 鈴木花子 1 99");
    EXPECT_EQ(bumon->currentIndex(), -1) << "a key outside the list shows no row";
    link->Prior();
    EXPECT_EQ(shown(), "1 山田太郎 0 10");

    retype(name, QStringLiteral("山田一郎"));
    retired->setFocus();
    QTest::keyClick(retired, Qt::Key_Space);
    EXPECT_TRUE(link->Modified());
    EXPECT_EQ(stored(), "1 山田太郎 0 10|2 鈴木花子 1 99") << "nothing is written before the post";
    link->Post();
    EXPECT_FALSE(link->Modified());
    EXPECT_EQ(syain->state(), DatasetState::Browse);
    EXPECT_EQ(stored(), "1 山田一郎 1 10|2 鈴木花子 1 99");
    EXPECT_EQ(shown(), "1 山田一郎 1 10");

    // A change left on the record is posted by the move, as the table does.
    retype(name, QStringLiteral("山田次郎"));
    link->Next();
    EXPECT_EQ(stored(), "1 山田次郎 1 10|2 鈴木花子 1 99");
    EXPECT_EQ(shown(), "2 鈴木花子 1 99");
}

TEST_F(Bound, CancelAndEscPutTheRecordsValuesBack)
{
    retype(name, QStringLiteral("別人"));
    link->Cancel();
    EXPECT_EQ(shown(), "1 山田太郎 0 10");
    link->Post();
    EXPECT_EQ(stored(), "1 山田太郎 0 10|2 鈴木花子 1 99");

    // Esc reverts the field only with ksEsc.
    for (const bool withEsc : {false, true}) {
        name->KeyStyles = withEsc ? name->KeyStyles.with(ksEsc) : name->KeyStyles.without(ksEsc);
        retype(name, QStringLiteral("別人"));
        QTest::keyClick(name, Qt::Key_Escape);
        EXPECT_EQ(name->text(), withEsc ? "山田太郎" : "別人") << withEsc;
        EXPECT_EQ(link->Modified(), !withEsc);
    }
    link->Cancel();

    // With the record in edit, Esc goes back to the record's value as it
    // stands in the edit, not to what is stored.
    link->Edit();
    syain->field(QStringLiteral("SyainMei")).setAsString(QStringLiteral("山田三郎"));
    retype(name, QStringLiteral("別人"));
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(name->text(), "山田三郎");
}

TEST_F(Bound, EditKeepsWhatWasTypedAndAppendStartsAnEmptyRecord)
{
    retype(name, QStringLiteral("山田一郎"));
    link->Edit();
    EXPECT_EQ(name->text(), "山田一郎");
    EXPECT_EQ(syain->state(), DatasetState::Edit);
    link->Post();
    EXPECT_EQ(stored(), "1 山田一郎 0 10|2 鈴木花子 1 99");

    link->Append();
    EXPECT_EQ(shown(), "  0 ");
    retype(code, QStringLiteral("3"));
    retype(name, QStringLiteral("佐藤次郎"));
    bumon->setFocus();
    bumon->KeyStyles = {ksEnter};  // Down steps through the list
    QTest::keyClick(bumon, Qt::Key_Down);
    ASSERT_EQ(bumon->KeyValue(), QVariant(20));
    link->Post();
    EXPECT_EQ(stored(), "1 山田一郎 0 10|2 鈴木花子 1 99|3 佐藤次郎 0 20");
}

TEST_F(Bound, TheLookupWritesOnlyAKeyTheUserChose)
{
    link->Next();
    // Entering shows a valid row, but that is no choice: the record keeps 99.
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    QTest::keyClick(retired, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), bumon);
    EXPECT_EQ(bumon->currentText(), "総務部");
    EXPECT_FALSE(link->Modified());
    link->Post();
    EXPECT_EQ(stored(), "1 山田太郎 0 10|2 鈴木花子 1 99");

    // The post showed the record again; entered anew, the box offers the
    // first row, and Down chooses the next one.
    EXPECT_EQ(bumon->currentIndex(), -1);
    name->setFocus();
    bumon->setFocus();
    bumon->KeyStyles = {ksEnter};
    QTest::keyClick(bumon, Qt::Key_Down);
    EXPECT_EQ(bumon->KeyValue(), QVariant(20));
    EXPECT_TRUE(link->Modified());
    link->Post();
    EXPECT_EQ(stored(), "1 山田太郎 0 10|2 鈴木花子 1 20");
}

TEST_F(Bound, AValueTheFieldCannotHoldLeavesTheRecordInEdit)
{
    retype(code, QStringLiteral("1x"));
    retype(name, QStringLiteral("山田一郎"));
    EXPECT_THROW(link->Post(), DbError);
    EXPECT_EQ(syain->state(), DatasetState::Edit);
    EXPECT_EQ(code->text(), "1x") << "what was typed stays to be corrected";
    EXPECT_EQ(stored(), "1 山田太郎 0 10|2 鈴木花子 1 99");
    retype(code, QStringLiteral("5"));
    link->Post();
    EXPECT_EQ(stored(), "2 鈴木花子 1 99|5 山田一郎 0 10");
}

TEST_F(Bound, BindingAndUnbinding)
{
    // An unknown field is the window's mistake and says so.
    TKeyDBEdit stray(window.get());
    stray.DataField = QStringLiteral("SyainMeii");
    try {
        stray.SetDataSource(link.get());
        ADD_FAILURE() << "no error for an unknown field";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::FieldNotFound);
    }
    stray.SetDataSource(nullptr);
    EXPECT_EQ(stray.text(), "");

    // A control that goes away leaves the link; a link that goes away
    // leaves its controls unbound.
    QPointer<TKeyDBEdit> gone = new TKeyDBEdit(window.get());
    gone->DataField = QStringLiteral("SyainMei");
    gone->SetDataSource(link.get());
    delete gone.data();
    link->Next();
    EXPECT_EQ(name->text(), "鈴木花子");
    link.reset();
    EXPECT_EQ(name->DataSource(), nullptr);
    retype(name, QStringLiteral("x"));
    EXPECT_EQ(stored(), "1 山田太郎 0 10|2 鈴木花子 1 99");

    // A table moved without the link: the window says so.
    DataLink again(syain.get());
    name->SetDataSource(&again);
    syain->first();
    again.DataChanged();
    EXPECT_EQ(name->text(), "山田太郎");
}
