// The stamp-file import dialog: the stored settings and preview at opening,
// tying and releasing columns, the question when closing with changed
// settings, choosing another file, and a run started from the dialog.
#include "attendance/tests/TallyFixture.h"
#include "attendance/ui/mTSGet2.h"
#include "attendance/ui/mTSGetInfo.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/gProgressBar.h"
#include "platform/core/cp932.h"
#include "platform/widgets/grid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace wd::attendance::test {
namespace {

class StampImportDialog : public TallyFixture {
protected:
    void SetUp() override
    {
        TallyFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        KaisyaDef.SyoriNen = 2024;
        KaisyaDef.KyuyoSyoriMM = 1;
        exec(QStringLiteral("UPDATE mSyain SET SyainCD = substr('          ' || SyainCD, -10)"));
        fileAsk_ = TmdlTSGet2::FileAsk;
        fileShow_ = TmdlTSGet2::FileShow;
        infoRun_ = TmdlTSGet2::InfoRun;
        TmdlTSGet2::FileShow = [this](const QString& path) {
            shown_ << path;
            return viewer_;
        };
    }
    void TearDown() override
    {
        TmdlTSGet2::FileAsk = fileAsk_;
        TmdlTSGet2::FileShow = fileShow_;
        TmdlTSGet2::InfoRun = infoRun_;
        TallyFixture::TearDown();
    }
    QString write(const QString& name, const QStringList& lines)
    {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        return path;
    }
    // The control row as a run left it: the file, title option 0 and columns.
    void store(const QString& file, std::array<int, kStampColumns> columns, int key = 0)
    {
        exec(QStringLiteral("UPDATE tSGCont SET TimeStampFile = :F, TK_TITTLEKBN = 0, TK_FIELDSEP = 0, TK_TIMESEP = 0, TK_KEY = :K"),
             {{"F", file}, {"K", key}});
        for (int c = 0; c < kStampColumns; ++c)
            exec(QStringLiteral("UPDATE tSGCont SET %1 = :N").arg(funcStampColumnField(c)), {{"N", columns[size_t(c)]}});
    }
    void select(TmdlTSGet2& d, int row) { d.pgrdIchiran->SelectCell(row, 0); }

    QTemporaryDir dir_;
    QStringList shown_;
    bool viewer_ = true;  // whether the desktop had something to show a file in
    std::function<QString(QWidget*)> fileAsk_;
    std::function<bool(const QString&)> fileShow_;
    std::function<bool(TmdlTSGetInfo&)> infoRun_;
};

const QStringList kTitled = {"社員,日付,出社,退社,外出,戻り", "1,2024/01/05,9:00,18:00,,", "2,2024/01/05,9:00,17:00,,"};

TEST_F(StampImportDialog, StoredSettingsAndTheirPreview)
{
    // A column 7 of a file of six columns comes back untied.
    store(write(QStringLiteral("a.txt"), kTitled), {1, 0, 2, 3, 5, 6, 7}, 0);
    MsgScript script;
    TmdlTSGet2 d;
    d.FormCreate();
    ASSERT_FALSE(d.InitFailed);
    EXPECT_TRUE(d.cboxOpen->isChecked());
    ASSERT_EQ(d.pgrdIchiran->Items(), 6);
    EXPECT_EQ(d.pgrdIchiran->CellText(0, 0), QStringLiteral("社員"));
    EXPECT_EQ(d.pgrdIchiran->CellText(5, 0), QStringLiteral("戻り"));
    EXPECT_EQ(d.pgrdIchiran->CellText(0, 1), QStringLiteral("社員コード"));
    EXPECT_EQ(d.pgrdIchiran->CellText(1, 1), QStringLiteral("年月日"));
    EXPECT_EQ(d.Shown.columns[tkTaisya], 0);
    EXPECT_EQ(d.FirstGetudo, 202401);
    EXPECT_TRUE(script.shown().isEmpty());

    // Tying: a setting already tied is told; tying a row again releases
    // what was tied to it.
    script.ok();
    d.pnlSyainMouseDown(tkSyain);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("社員コードは設定済みです。"));
    select(d, 4);
    d.pnlSyainMouseDown(tkTaisya);
    EXPECT_EQ(d.Shown.columns[tkTaisya], 5);
    EXPECT_EQ(d.pgrdIchiran->CellText(4, 1), QStringLiteral("退社時間"));
    EXPECT_EQ(d.Shown.columns[tkGaisyutu], 0) << "column 5 was the going-out column";
    d.pnlSyainMouseDown(tkTimeCard);  // the same row again
    EXPECT_EQ(d.Shown.columns[tkTaisya], 0);
    EXPECT_EQ(d.pgrdIchiran->CellText(4, 1), QStringLiteral("タイムカードＮｏ"));
    d.C1Click(false);
    EXPECT_EQ(d.Shown.columns[tkTimeCard], 0);
    EXPECT_TRUE(d.pgrdIchiran->CellText(4, 1).isEmpty());
    EXPECT_EQ(d.Shown.columns[tkSyain], 1);
    d.C1Click(true);
    for (int c = 0; c < kStampColumns; ++c)
        EXPECT_EQ(d.Shown.columns[size_t(c)], 0) << c;
}

TEST_F(StampImportDialog, ClosingAfterChangingOnlyTheKeyAsks)
{
    store(write(QStringLiteral("a.txt"), kTitled), {1, 0, 2, 3, 5, 6, 4}, 0);
    MsgScript script{MsgScript::Ok};
    TmdlTSGet2 d;
    d.FormCreate();
    d.rgrpKey->button(1)->click();
    d.btnEsc->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].lines(),
              (QStringList{QStringLiteral("取込ファイルの設定情報が変更されています。"), QStringLiteral("設定の更新を行いますか？")}));
    EXPECT_EQ(intValue("tSGCont", "1", "TK_KEY"), 1);
    EXPECT_EQ(d.result(), mrCancel);

    // Unchanged: closed without a question.
    TmdlTSGet2 again;
    again.FormCreate();
    again.btnEsc->click();
    EXPECT_EQ(script.shown().size(), 1);
}

TEST_F(StampImportDialog, AnotherFileChosenOpensInTheViewerAndCancelledOptionsKeepThePreview)
{
    store(write(QStringLiteral("a.txt"), kTitled), {1, 0, 2, 3, 5, 6, 4}, 0);
    const QString other = write(QStringLiteral("with blank.txt"), {"x;2024/01/05;9.00;18.00;;", "y;2024/01/06;9.00;18.00;;"});
    MsgScript script{MsgScript::Ok};
    TmdlTSGet2 d;
    d.FormCreate();
    TmdlTSGet2::FileAsk = [&](QWidget*) { return other; };
    TmdlTSGet2::InfoRun = [](TmdlTSGetInfo&) { return false; };
    d.btnSansyoClick();
    EXPECT_EQ(d.kedtFileName->text(), other);
    EXPECT_EQ(shown_, QStringList{other}) << "the path is handed to the viewer as it is";
    EXPECT_EQ(d.pgrdIchiran->Items(), 6) << "the old preview stays";
    EXPECT_EQ(d.Shown.columns[tkSyain], 1);

    // With the options confirmed the new file is read by them.
    TmdlTSGet2::InfoRun = [](TmdlTSGetInfo& info) {
        EXPECT_EQ(info.cboxTittle->currentIndex(), 0);
        info.procInfoSet(1, 2, 1);
        return true;
    };
    d.btnSansyoClick();
    EXPECT_EQ(d.pgrdIchiran->Items(), 6);
    EXPECT_EQ(d.pgrdIchiran->CellText(0, 0), QStringLiteral("1列目"));
    EXPECT_EQ(d.Shown.columns[tkSyain], 0) << "every assignment dropped";
    EXPECT_EQ(d.Shown.field, 2);
    EXPECT_EQ(d.Shown.time, 1);
}

TEST_F(StampImportDialog, AChosenFileIsKeptWholeOrRefusedAndToldWhenItCannotBeRead)
{
    const QString first = write(QStringLiteral("a.txt"), kTitled);
    store(first, {1, 0, 2, 3, 5, 6, 4}, 0);
    MsgScript script{MsgScript::Ok};
    TmdlTSGet2 d;
    d.FormCreate();
    ASSERT_EQ(d.pgrdIchiran->Items(), 6);
    TmdlTSGet2::InfoRun = [](TmdlTSGetInfo&) { return true; };
    QString chosen;
    TmdlTSGet2::FileAsk = [&](QWidget*) { return chosen; };
    struct Case {
        const char* what;
        QString path;
        QString told;  // the last message, empty for none
        int rows;      // of the preview after it
        QString kept;  // the file the dialog then holds
    };
    const QString blank = write(QStringLiteral("b.txt "), kTitled);
    const QString gone = dir_.filePath(QStringLiteral("gone.txt"));
    const QString longName = QLatin1Char('/') + QString(300, QLatin1Char('x')) + QStringLiteral(".txt");
    const Case cases[] = {
        {"a path of 300 characters is refused, the file before kept", longName,
         QStringLiteral("取込ファイルの名前が長すぎます。（半角255文字まで）\n短い名前のフォルダに置いたファイルを選択して下さい。"), 6, first},
        {"a file that cannot be read leaves no preview of the one before", gone, QStringLiteral("ファイルが開けません。"), 0, gone},
        {"a name ending in a blank is that file", blank, QString(), 6, blank},
    };
    for (const Case& c : cases) {
        chosen = c.path;
        const int before = int(script.shown().size());
        d.btnSansyoClick();
        // The first box is the question before the choice.
        const QString last = script.shown().size() > before + 1 ? script.shown().last().text : QString();
        EXPECT_EQ(last, c.told) << c.what;
        EXPECT_EQ(d.pgrdIchiran->Items(), c.rows) << c.what;
        EXPECT_EQ(d.Shown.file, c.kept) << c.what;
    }
    // Stored as chosen, blank and all, and read back the same.
    d.procSettingSave();
    EXPECT_EQ(value("tSGCont", "1", "TimeStampFile").toString(), blank);
    EXPECT_TRUE(d.funcSettingSame());
    // No viewer on the desktop: said, and the choice goes on.
    viewer_ = false;
    chosen = first;
    d.btnSansyoClick();
    EXPECT_TRUE(script.shown().last().text.startsWith(QStringLiteral("ファイルを開けませんでした。")));
    EXPECT_EQ(d.pgrdIchiran->Items(), 6);
}

TEST_F(StampImportDialog, ARunFromTheDialog)
{
    store(write(QStringLiteral("a.txt"), kTitled), {1, 0, 2, 3, 5, 6, 0}, 0);
    MsgScript script;
    TmdlTSGet2 d;
    d.FormCreate();
    d.btnOk->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("取込ファイルの列項目に退社時間が設定されていません。"));
    EXPECT_EQ(d.result(), 0) << "the dialog stays open";
    select(d, 3);
    d.pnlSyainMouseDown(tkTaisya);
    d.btnOk->click();
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("打刻データの取込が完了しました。\n（取り込んだ行：2行）"));
    EXPECT_EQ(d.result(), mrOk);
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 2 AND Hizuke = 20240105", "Out").toDouble(), 17.0);
    EXPECT_EQ(intValue("tSGCont", "1", "TK_TAISYA"), 4);
}

// The import shows Qt's progress dialog once it takes more than a moment
// (here at once): modal, with its cancel button. Cancelled while the
// months are posted, it stores nothing, says so and leaves the dialog
// open; the progress window is then put back as the other loops know it.
TEST_F(StampImportDialog, TheRunShowsItsProgressAndACancelStoresNothing)
{
    store(write(QStringLiteral("a.txt"), kTitled), {1, 0, 2, 3, 5, 6, 0}, 0);
    MsgScript script;
    TmdlTSGet2 d;
    d.FormCreate();
    select(d, 3);
    d.pnlSyainMouseDown(tkTaisya);

    TfmProgressBar* progress = procProgressBarCreate();
    progress->MomentMs = 0;
    bool modal = false;
    QString cancelText;
    QStringList texts;
    // The operator presses cancel once the posting shows: the click comes
    // in while the dialog lets events through.
    const QMetaObject::Connection watch = QObject::connect(progress->prgProgressBar, &QProgressBar::valueChanged, [&](int value) {
        const QString text = progress->lblProgressBar->text();
        if (value > 0 && !texts.contains(text))
            texts << text;
        auto* cancel = progress->findChild<QPushButton*>();
        if (value <= 0 || text != QStringLiteral("打刻データの取込中です。しばらくお待ち下さい。") || !cancel || !cancelText.isEmpty())
            return;
        modal = progress->isVisible() && progress->windowModality() == Qt::ApplicationModal;
        cancelText = cancel->text();
        QTimer::singleShot(0, cancel, &QPushButton::click);
    });
    d.btnOk->click();
    QObject::disconnect(watch);
    progress->MomentMs = kProgressMomentMs;

    EXPECT_TRUE(modal);
    EXPECT_EQ(cancelText, QStringLiteral("キャンセル"));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("打刻データの取込前処理中です。しばらくお待ち下さい。"),
                                  QStringLiteral("打刻データの取込中です。しばらくお待ち下さい。")}));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("打刻データの取込を中止しました。\nデータは取込前のままです。"));
    EXPECT_EQ(d.result(), 0) << "the dialog stays open";
    EXPECT_EQ(count("tTCStamp"), 0);
    EXPECT_EQ(count("tTCHead"), 0);
    EXPECT_EQ(intValue("tSGCont", "1", "TK_TAISYA"), 0) << "the settings the run saved went back too";
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(progress->isModal());
    EXPECT_EQ(progress->findChild<QPushButton*>(), nullptr);

    // Run again to its end, it stores and closes the dialog.
    d.btnOk->click();
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("打刻データの取込が完了しました。\n（取り込んだ行：2行）"));
    EXPECT_EQ(d.result(), mrOk);
    EXPECT_EQ(intValue("tSGCont", "1", "TK_TAISYA"), 4);
}

}  // namespace
}  // namespace wd::attendance::test
