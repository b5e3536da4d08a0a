// The kana edit reading what the input method composed in its source.
#include "platform/widgets/grid.h"
#include "platform/widgets/kanaedit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using wd::KanaEdit;

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// What the input method sends to the focused control: a preedit, or a
// commit (with what remains composing).
void compose(QWidget* to, const QString& preedit)
{
    QInputMethodEvent e(preedit, {});
    QCoreApplication::sendEvent(to, &e);
}

void commit(QWidget* to, const QString& text, const QString& stillComposing = {})
{
    QInputMethodEvent e(stillComposing, {});
    e.setCommitString(text);
    QCoreApplication::sendEvent(to, &e);
}

struct Form {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* name = new QLineEdit(window.get());
    KanaEdit* kana = new KanaEdit(window.get());

    Form()
    {
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(name);
        layout->addWidget(kana);
        kana->attach(name);
    }
};

}  // namespace

TEST(KanaEdit, CollectsTheReadingOfConvertedText)
{
    struct Step {
        QString preedit;  // null: a commit step
        QString commit, remaining;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        QString name, reading;
    } cases[] = {
        {"romaji typed, converted, committed",
         {{"や", {}, {}}, {"やま", {}, {}}, {"やまだ", {}, {}}, {"山田", {}, {}}, {QString(), "山田", {}}},
         "山田",
         "やまだ"},
        {"two words one after the other",
         {{"たなか", {}, {}}, {"田中", {}, {}}, {QString(), "田中", {}}, {"はなこ", {}, {}}, {"花子", {}, {}},
          {QString(), "花子", {}}},
         "田中花子",
         "たなかはなこ"},
        {"kana committed without conversion is its own reading",
         {{"さとう", {}, {}}, {QString(), "さとう", {}}},
         "さとう",
         "さとう"},
        {"katakana and the long mark are readings",
         {{"こーひー", {}, {}}, {"コーヒー", {}, {}}, {QString(), "コーヒー", {}}},
         "コーヒー",
         "コーヒー"},
        {"romaji still in the preedit",
         {{"かn", {}, {}}, {"かん", {}, {}}, {"缶", {}, {}}, {QString(), "缶", {}}},
         "缶",
         "かん"},
        {"part committed while the rest composes",
         {{"きょうはれ", {}, {}}, {"今日晴れ", {}, {}}, {QString(), "今日", "はれ"}, {"晴れ", {}, {}},
          {QString(), "晴れ", {}}},
         "今日晴れ",
         "きょうはれ"},
        {"an abandoned composition leaves nothing",
         {{"ぬ", {}, {}}, {"", {}, {}}, {"すずき", {}, {}}, {"鈴木", {}, {}}, {QString(), "鈴木", {}}},
         "鈴木",
         "すずき"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form f;
        for (const Step& s : c.steps) {
            if (s.preedit.isNull())
                commit(f.name, s.commit, s.remaining);
            else
                compose(f.name, s.preedit);
        }
        EXPECT_EQ(f.name->text(), c.name);
        EXPECT_EQ(f.kana->text(), c.reading);
    }
}

// A name typed over the whole of the one before has its own reading, not
// the old one's with the new one's after it.
TEST(KanaEdit, ANameTypedOverTheWholeNameReplacesTheReading)
{
    Form f;
    compose(f.name, QStringLiteral("やまだ"));
    compose(f.name, QStringLiteral("山田"));
    commit(f.name, QStringLiteral("山田"), {});
    ASSERT_EQ(f.kana->text(), QStringLiteral("やまだ"));
    f.name->selectAll();
    compose(f.name, QStringLiteral("すずき"));
    compose(f.name, QStringLiteral("鈴木"));
    commit(f.name, QStringLiteral("鈴木"), {});
    EXPECT_EQ(f.name->text(), QStringLiteral("鈴木"));
    EXPECT_EQ(f.kana->text(), QStringLiteral("すずき"));
    // Kanji committed over the whole name without a reading leave none.
    f.name->selectAll();
    commit(f.name, QStringLiteral("髙橋"), {});
    EXPECT_EQ(f.kana->text(), QString());
}

TEST(KanaEdit, ChangeTextLetsTheWindowRewriteTheReading)
{
    Form f;
    // The screens turn the reading into half-width katakana as it arrives.
    QObject::connect(f.kana, &KanaEdit::ChangeText, f.kana, [&] {
        QString t = f.kana->text();
        t.replace(QStringLiteral("やまだ"), QStringLiteral("ﾔﾏﾀﾞ"));
        f.kana->setText(t);
    });
    compose(f.name, QStringLiteral("やまだ"));
    compose(f.name, QStringLiteral("山田"));
    commit(f.name, QStringLiteral("山田"));
    EXPECT_EQ(f.kana->text(), QStringLiteral("ﾔﾏﾀﾞ"));
    // The next reading goes after what the window wrote.
    compose(f.name, QStringLiteral("たろう"));
    commit(f.name, QStringLiteral("太郎"));
    EXPECT_EQ(f.kana->text(), QStringLiteral("ﾔﾏﾀﾞたろう"));

    // Emptying the name empties the reading; detached, nothing is read.
    f.name->clear();
    EXPECT_EQ(f.kana->text(), QString());
    f.kana->detach();
    compose(f.name, QStringLiteral("いとう"));
    commit(f.name, QStringLiteral("伊藤"));
    EXPECT_EQ(f.kana->text(), QString());
    // Typing in another control is not read.
    QLineEdit other(f.window.get());
    f.kana->attach(f.name);
    compose(&other, QStringLiteral("べつ"));
    commit(&other, QStringLiteral("別"));
    EXPECT_EQ(f.kana->text(), QString());
}

TEST(KanaEdit, ReadsTheCellEditorOfAnAttachedGrid)
{
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    auto* grid = new wd::Grid(window.get());
    auto* kana = new KanaEdit(window.get());
    layout->addWidget(grid);
    layout->addWidget(kana);
    grid->setCols(2);
    grid->setItems(1);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    grid->setFocus();
    grid->SelectCell(0, 1);
    kana->attach(grid);

    // Composition on a cell not yet edited starts the edit; the reading is
    // taken once, from the editor.
    compose(grid, QStringLiteral("めいぎ"));
    ASSERT_TRUE(grid->isEditing());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    compose(editor, QStringLiteral("名義"));
    commit(editor, QStringLiteral("名義"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->CellText(0, 1), QStringLiteral("名義"));
    EXPECT_EQ(kana->text(), QStringLiteral("めいぎ"));
}
