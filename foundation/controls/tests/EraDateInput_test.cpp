// An era date typed from the keyboard alone: the era by its letter, by the
// arrow or in its open list, then the date.
#include "foundation/controls/EraDateInput.h"

#include "foundation/controls/KeyEdit.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace wd;

namespace {

// A product folder with the installed era table, and a dialog holding an
// edit, an era date and another edit, shown and active.
class EraDate : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        holder = drive.path() + QStringLiteral("/Holdra/Kelton");
        QDir().mkpath(holder);
        db::setAlias(QStringLiteral("KeltonHolder"), QStringLiteral("\\Holdra\\Kelton"));
        createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
        auto* layout = new QVBoxLayout(window.get());
        for (QWidget* w : std::initializer_list<QWidget*>{before, era, edit, after})
            layout->addWidget(w);
        input = TEraDateInput(era, edit);
    }

    void TearDown() override
    {
        window.reset();
        db::closeFolder(holder);
        db::removeAlias(QStringLiteral("KeltonHolder"));
    }

    void show()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Characters as the keyboard types them, to whatever has the focus.
    static void type(const QString& text)
    {
        for (QChar c : text) {
            QWidget* at = QApplication::focusWidget();
            ASSERT_NE(at, nullptr);
            const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(at, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(QApplication::focusWidget(), &release);
        }
    }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
    }

    QTemporaryDir drive;
    QString holder;
    std::unique_ptr<QDialog> window = std::make_unique<QDialog>();
    TKeyEdit* before = new TKeyEdit(window.get());
    TKeyDBLookupComboBox* era = new TKeyDBLookupComboBox(window.get());
    TKeyMaskEdit* edit = new TKeyMaskEdit(window.get());
    TKeyEdit* after = new TKeyEdit(window.get());
    TEraDateInput input;
};

// Tab, the era's letter, Tab and the date's six digits, as the employee
// window's birth date is typed; each era by its letter, in either case.
TEST_F(EraDate, TheEraIsChosenByItsLetter)
{
    input.Setup(false, QStringLiteral("00/00/00;1; "), QStringLiteral("0000/00/00;1; "), EraList::Names,
                QStringLiteral("test"));
    ASSERT_NO_FATAL_FAILURE(show());
    struct Case {
        const char* letter;
        const char* digits;
        TDateTime expected;
    } cases[] = {
        {"S", "560510", encodeDate(1981, 5, 10)}, {"h", "020301", encodeDate(1990, 3, 1)},
        {"R", "071231", encodeDate(2025, 12, 31)}, {"t", "150901", encodeDate(1926, 9, 1)},
        {"M", "450101", encodeDate(1912, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        input.Clear();
        before->setFocus();
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), era);
        type(QString::fromLatin1(c.letter));
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        type(QString::fromLatin1(c.digits));
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), after);
        EXPECT_EQ(input.Date(), c.expected);
    }
    // A letter no era has leaves the era as it was.
    era->setFocus();
    type(QStringLiteral("S"));
    type(QStringLiteral("x"));
    EXPECT_EQ(era->KeyValue(), QVariant(3));
}

// A date cleared has no era, and Tab through its blank era box leaves it
// blank rather than taking the first era: digits typed without one make no
// date.
TEST_F(EraDate, ABlankEraStaysBlankWhenTabReachesIt)
{
    for (const EraList list : {EraList::Names, EraList::SignsWithBlank}) {
        SCOPED_TRACE(int(list));
        input.Setup(false, QStringLiteral("00/00/00;1; "), QStringLiteral("0000/00/00;1; "), list,
                    QStringLiteral("test"));
        ASSERT_NO_FATAL_FAILURE(show());
        input.SetDate(encodeDate(1981, 5, 10));
        input.Clear();
        EXPECT_FALSE(era->KeyValue().isValid() && !era->KeyValue().isNull());
        before->setFocus();
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), era);
        EXPECT_EQ(era->currentText(), QString());
        EXPECT_FALSE(era->KeyValue().isValid() && !era->KeyValue().isNull());
        key(Qt::Key_Tab);
        type(QStringLiteral("560510"));
        EXPECT_EQ(input.Date(), 0);
    }
}

// Down steps to the next era (Up goes back to the field before, as in every
// control of the family); in the open list a letter and the arrows move the
// mark and Enter takes it.
TEST_F(EraDate, TheEraIsChosenByTheArrowsAndInTheOpenList)
{
    input.Setup(false, QStringLiteral("00/00/00;1; "), QStringLiteral("0000/00/00;1; "), EraList::Names,
                QStringLiteral("test"));
    ASSERT_NO_FATAL_FAILURE(show());
    input.SetDate(encodeDate(1981, 5, 10));
    era->setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(era->KeyValue(), QVariant(4));
    EXPECT_EQ(QApplication::focusWidget(), era);
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_EQ(era->KeyValue(), QVariant(4));

    for (const int open : {int(Qt::Key_F4), int(Qt::Key_Down)}) {
        SCOPED_TRACE(open);
        era->setFocus();
        key(open, open == Qt::Key_Down ? Qt::AltModifier : Qt::NoModifier);
        ASSERT_TRUE(era->ListVisible());
        QTest::keyClick(era->view(), Qt::Key_T, Qt::NoModifier);
        EXPECT_EQ(era->view()->currentIndex().row(), 1);
        QTest::keyClick(era->view(), Qt::Key_Down);
        QTest::keyClick(era->view(), Qt::Key_Return);
        EXPECT_FALSE(era->ListVisible());
        EXPECT_EQ(era->KeyValue(), QVariant(3));
        era->SetKeyValue(5);
    }
}

// The lists with a blank first entry ("no date") find the eras by their
// letter too, and the blank by none.
TEST_F(EraDate, ALetterFindsTheEraInAListWithABlank)
{
    input.Setup(false, QStringLiteral("99/99/99;1; "), QStringLiteral("9999/99/99;1; "), EraList::SignsWithBlank,
                QStringLiteral("test"));
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_EQ(era->count(), 6);
    era->setFocus();
    era->SetKeyValue(QVariant());
    type(QStringLiteral("h"));
    EXPECT_EQ(era->KeyValue(), QVariant(4));
    EXPECT_EQ(era->currentText(), QStringLiteral("H|平成"));
}

}  // namespace
