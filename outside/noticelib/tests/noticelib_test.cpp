#include "outside/noticelib/noticelib.h"

#include "platform/core/dynlib.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The library as the programs reach it: loaded by name from the
// installation's folder.
struct Notice {
    wd::DynLib lib{QStringLiteral("noticelib")};
    funcDllMsgDlg_fn msgDlg = lib.function<funcDllMsgDlg_fn>("funcDllMsgDlg");
    noticelib_script_begin_fn begin = lib.function<noticelib_script_begin_fn>("noticelib_script_begin");
    noticelib_script_push_fn push = lib.function<noticelib_script_push_fn>("noticelib_script_push");
    noticelib_script_end_fn end = lib.function<noticelib_script_end_fn>("noticelib_script_end");
    noticelib_script_active_fn active = lib.function<noticelib_script_active_fn>("noticelib_script_active");
    noticelib_script_pending_fn pending = lib.function<noticelib_script_pending_fn>("noticelib_script_pending");
    noticelib_script_count_fn count = lib.function<noticelib_script_count_fn>("noticelib_script_count");
    noticelib_script_kind_fn kind = lib.function<noticelib_script_kind_fn>("noticelib_script_kind");
    noticelib_script_text_fn textFn = lib.function<noticelib_script_text_fn>("noticelib_script_text");
    noticelib_script_hook_set_fn hook = lib.function<noticelib_script_hook_set_fn>("noticelib_script_hook");
    noticelib_confirm_layout_fn confirmLayout = lib.function<noticelib_confirm_layout_fn>("noticelib_confirm_layout");
    noticelib_confirm_geometry_fn confirmGeometry =
        lib.function<noticelib_confirm_geometry_fn>("noticelib_confirm_geometry");

    std::string text(int index) const
    {
        const int n = textFn(index, nullptr, 0);
        if (n < 0)
            return "<none>";
        std::string s(size_t(n) + 1, '\0');
        textFn(index, s.data(), n + 1);
        s.resize(size_t(n));
        return s;
    }
};

class NoticeLib : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(n.lib.isLoaded()) << n.lib.errorText().toStdString();
        ASSERT_NE(n.msgDlg, nullptr);
        ASSERT_NE(n.confirmGeometry, nullptr);
    }
    void TearDown() override { n.end(); }
    Notice n;
};

// Boxes really shown, for the tests of the boxes themselves: test programs
// otherwise end at once on a box nobody scripted.
class RealBoxes : public NoticeLib {
protected:
    void SetUp() override
    {
        NoticeLib::SetUp();
        saved_ = qgetenv("WD_UNSCRIPTED_BOX");
        qunsetenv("WD_UNSCRIPTED_BOX");
    }
    void TearDown() override
    {
        qputenv("WD_UNSCRIPTED_BOX", saved_);
        NoticeLib::TearDown();
    }

private:
    QByteArray saved_;
};

// Acts on the next modal box once it is up; the action runs inside the
// box's own event loop, as a user's click would.
void onNextBox(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(box);
    });
    timer->start();
}

TEST_F(NoticeLib, AScriptAnswersAndRecordsEveryBoxInOrder)
{
    ASSERT_EQ(n.begin(), 1);
    EXPECT_EQ(n.begin(), 0) << "a second script while one runs";
    n.push(0);  // taken by the warning, which still gives 1
    n.push(0);
    n.push(1);
    EXPECT_EQ(n.msgDlg("注意\n二行目", NOTICE_WARNING), 1);
    EXPECT_EQ(n.msgDlg("削除しますか？", NOTICE_CONFIRMATION), 0);
    EXPECT_EQ(n.msgDlg("保存しますか？", NOTICE_CONFIRMATION), 1);
    EXPECT_EQ(n.msgDlg("続けますか？", NOTICE_CONFIRMATION), 1) << "an empty queue answers OK";
    EXPECT_EQ(n.msgDlg("not a box", 7), 1);
    EXPECT_EQ(n.msgDlg("not a box", -1), 1);
    EXPECT_EQ(n.msgDlg(nullptr, NOTICE_ERROR), 1);
    EXPECT_EQ(n.pending(), 0);

    ASSERT_EQ(n.count(), 5);
    const int kinds[] = {0, 3, 3, 3, 1};
    const char* texts[] = {"注意\n二行目", "削除しますか？", "保存しますか？", "続けますか？", ""};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(n.kind(i), kinds[i]) << i;
        EXPECT_EQ(n.text(i), texts[i]) << i;
    }
    EXPECT_EQ(n.kind(5), -1);
    EXPECT_EQ(n.textFn(-1, nullptr, 0), -1);

    char small[5];
    EXPECT_EQ(n.textFn(2, small, sizeof small), int(std::string("保存しますか？").size()));
    EXPECT_EQ(std::string(small), std::string("保存しますか？").substr(0, 4)) << "cut, and terminated";

    n.end();
    EXPECT_EQ(n.active(), 0);
    EXPECT_EQ(n.count(), 0);
}

TEST_F(NoticeLib, OneScriptSeesTheBoxesOfEveryLoaderInTheProcess)
{
    ASSERT_EQ(n.begin(), 1);
    n.push(0);
    {
        Notice other;  // another deliverable's own load of the library
        ASSERT_TRUE(other.lib.isLoaded());
        EXPECT_EQ(other.msgDlg("from elsewhere", NOTICE_CONFIRMATION), 0);
    }
    ASSERT_EQ(n.count(), 1);
    EXPECT_EQ(n.text(0), "from elsewhere");
    EXPECT_EQ(n.pending(), 0);
}

TEST_F(NoticeLib, AHookActsWhileItsBoxIsUpAndEndsWithTheScript)
{
    struct Seen {
        int index = -1, kind = -1, pendingThen = -1;
        std::string text;
        Notice* n = nullptr;
    } seen;
    seen.n = &n;
    const auto hook = [](void* context, int index, int kind, const char* text) {
        auto* s = static_cast<Seen*>(context);
        s->index = index;
        s->kind = kind;
        s->text = text;
        s->pendingThen = s->n->pending();
    };
    n.hook(hook, &seen);  // no script: nothing to hook into
    ASSERT_EQ(n.begin(), 1);
    EXPECT_EQ(n.msgDlg("first", NOTICE_ERROR), 1);
    EXPECT_EQ(seen.index, -1) << "a hook set before its script is not kept";
    n.push(0);
    n.hook(hook, &seen);
    EXPECT_EQ(n.msgDlg("削除しますか？", NOTICE_CONFIRMATION), 0);
    EXPECT_EQ(seen.index, 1);
    EXPECT_EQ(seen.kind, NOTICE_CONFIRMATION);
    EXPECT_EQ(seen.text, "削除しますか？");
    EXPECT_EQ(seen.pendingThen, 0) << "the box has taken its answer";
    n.end();
    seen = Seen{};
    ASSERT_EQ(n.begin(), 1);
    EXPECT_EQ(n.msgDlg("next script", NOTICE_ERROR), 1);
    EXPECT_EQ(seen.index, -1) << "the end of a script ends its hook";
}

TEST_F(NoticeLib, ABoxNobodyScriptedEndsATestProgramAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EQ(qgetenv("WD_UNSCRIPTED_BOX"), QByteArray("fail"));
    EXPECT_EXIT(n.msgDlg("誰も答えない", NOTICE_CONFIRMATION), ::testing::ExitedWithCode(70),
                "no scripted answer: \\[確認\\] 誰も答えない");
}

TEST_F(NoticeLib, ConfirmationBoxWidthFollowsItsLongestLine)
{
    struct Case {
        int labelWidth;
        int boxWidth;
        int okLeft;
        int cancelLeft;
    };
    const Case cases[] = {
        {40, 250, 125 - 75 - 5, 130},   // a short line: the minimum width
        {150, 250, 45, 130},
        {151, 251, 45, 130},            // the centre is truncated
        {300, 400, 200 - 75 - 5, 205},
    };
    for (const Case& c : cases) {
        NoticeGeometry g{};
        n.confirmLayout(c.labelWidth, 12, 2, 75, 25, &g);
        EXPECT_EQ(g.boxWidth, c.boxWidth) << c.labelWidth;
        EXPECT_EQ(g.labelWidth, c.labelWidth);
        EXPECT_EQ(g.labelHeight, 24);
        EXPECT_EQ(g.okLeft, c.okLeft) << c.labelWidth;
        EXPECT_EQ(g.cancelLeft, c.cancelLeft) << c.labelWidth;
        EXPECT_EQ(g.okLeft + g.buttonWidth, g.boxWidth / 2 - 5);
        EXPECT_GT(g.boxHeight, g.buttonTop + g.buttonHeight);
        EXPECT_GE(g.buttonTop, g.labelTop + g.labelHeight);
    }
}

TEST_F(NoticeLib, TheLabelIsMeasuredOnTheLineWithMostBytes)
{
    QFont font(QStringLiteral("IPAGothic"));
    font.setPointSizeF(QApplication::font().pointSizeF());
    const QFontMetrics fm(font);
    struct Case {
        const char* text;
        int longest;
        const char* line;
    };
    const Case cases[] = {
        {"ab\nあい\ncd", 1, "あい"},
        {"あい\nabcd", 0, "あい"},     // equally long: the first wins
        {"ｱｲｳ\nあ", 0, "ｱｲｳ"},       // half-width kana take one byte each
        {"一行だけ", 0, "一行だけ"},
    };
    for (const Case& c : cases) {
        NoticeGeometry g{};
        ASSERT_EQ(n.confirmGeometry(c.text, &g), 1);
        EXPECT_EQ(g.longestLine, c.longest) << c.text;
        EXPECT_EQ(g.labelWidth, fm.horizontalAdvance(QString::fromUtf8(c.line))) << c.text;
        EXPECT_EQ(g.labelHeight, fm.lineSpacing() * int(QString::fromUtf8(c.text).count('\n') + 1));
        EXPECT_EQ(g.boxWidth, std::max(250, g.labelWidth + 100));
    }
}

TEST_F(RealBoxes, ConfirmationBoxLayoutFocusAndOnlyOkConfirms)
{
    const char* text = "マイナンバー情報を含めて保存しますか？\n確認";
    NoticeGeometry expected{};
    ASSERT_EQ(n.confirmGeometry(text, &expected), 1);

    bool looked = false;
    onNextBox([&](QWidget* box) {
        looked = true;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("確認"));
        EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(box->width(), expected.boxWidth);
        auto* ok = box->findChild<QPushButton*>(QStringLiteral("ok"));
        auto* cancel = box->findChild<QPushButton*>(QStringLiteral("cancel"));
        auto* label = box->findChild<QLabel*>(QStringLiteral("message"));
        ASSERT_TRUE(ok && cancel && label);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
        EXPECT_EQ(box->focusWidget(), cancel);
        EXPECT_EQ(ok->geometry().right() + 1, box->width() / 2 - 5);
        EXPECT_EQ(cancel->x(), box->width() / 2 + 5);
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
        EXPECT_EQ(label->width(), expected.labelWidth);
        EXPECT_EQ(label->font().family(), QStringLiteral("IPAGothic"));
        ok->click();
    });
    EXPECT_EQ(n.msgDlg(text, NOTICE_CONFIRMATION), 1);
    EXPECT_TRUE(looked);

    const std::pair<const char*, std::function<void(QWidget*)>> cancels[] = {
        {"キャンセル", [](QWidget* b) { b->findChild<QPushButton*>(QStringLiteral("cancel"))->click(); }},
        {"Esc", [](QWidget* b) { QTest::keyClick(b, Qt::Key_Escape); }},
        {"closing the box", [](QWidget* b) { b->close(); }},
        {"Enter on the focused button", [](QWidget* b) { QTest::keyClick(b->focusWidget(), Qt::Key_Return); }},
    };
    for (const auto& [how, action] : cancels) {
        onNextBox(action);
        EXPECT_EQ(n.msgDlg("よろしいですか？", NOTICE_CONFIRMATION), 0) << how;
    }
}

TEST_F(RealBoxes, PlainBoxesCarryTheirCaptionAndShowTextAsWritten)
{
    const char* captions[] = {"警告", "エラー", "情報"};
    for (int kind = NOTICE_WARNING; kind <= NOTICE_INFORMATION; ++kind) {
        QString title, shown;
        int buttons = 0;
        onNextBox([&](QWidget* box) {
            auto* mb = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(mb, nullptr);
            title = mb->windowTitle();
            shown = mb->text();
            buttons = int(mb->buttons().size());
            EXPECT_EQ(mb->textFormat(), Qt::PlainText);
            QTest::keyClick(mb, Qt::Key_Escape);
        });
        EXPECT_EQ(n.msgDlg("<b>C:/Holdra</b>\n2行目", kind), 1);
        EXPECT_EQ(title, QString::fromUtf8(captions[kind]));
        EXPECT_EQ(shown, QStringLiteral("<b>C:/Holdra</b>\n2行目"));
        EXPECT_EQ(buttons, 1);
    }
}

}  // namespace
