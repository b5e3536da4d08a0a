/*
 * Shows the My Number log in a grid and sends it to the printer or to a text file. procMNLogShow
 * builds the window, calls FormCreate to set up the columns and load the rows, and then runs it
 * modally. The loaded records stay in lines_, from which the text output is made without a new
 * query, while procPrintMNLog is handed nothing from this window. The printing_ flag holds off a
 * second print, the text output and closing while a print is running.
 */
#include "shell/mMNLog.h"

#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "foundation/printing/TextExport.h"
#include "foundation/printing/mText.h"
#include "platform/db/Database.h"
#include "platform/widgets/grid.h"
#include "shell/uPrintMNLog.h"

#include <QApplication>
#include <QCursor>

namespace wd {

TmdlMNLog::TmdlMNLog(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlMNLog"));
    setWindowTitle(QStringLiteral("マイナンバーログ"));
    resize(970, 574 + 48);
    pgList = new Grid(this);
    pgList->setObjectName(QStringLiteral("pgList"));
    pgList->setGeometry(8, 8, 954, 558);
    btnOk->setText(QStringLiteral("閉じる"));
    btnEsc->hide();
    btnPrint = new QPushButton(QStringLiteral("印刷"), pnlFunction);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setGeometry(8, 8, 90, 28);
    btnText = new QPushButton(QStringLiteral("テキスト"), pnlFunction);
    btnText->setObjectName(QStringLiteral("btnText"));
    btnText->setGeometry(104, 8, 90, 28);
    connect(btnPrint, &QPushButton::clicked, this, &TmdlMNLog::btnPrintClick);
    connect(btnText, &QPushButton::clicked, this, &TmdlMNLog::btnTextClick);
}

void TmdlMNLog::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    printing_ = false;
    pgList->setViewMode(true);
    pgList->setDefHeight(20);
    pgList->setFixedLefts(0);
    pgList->setFixedTops(1);
    pgList->setCols(6);
    // One entry for each column, in the order in which pcDispToDataSet fills the cells. The serial
    // column has width 0, so it takes no room on screen although its text is set.
    const struct {
        const char* heading;
        int width;
        Qt::Alignment align;
    } cols[] = {{"処理日時", 130, Qt::AlignHCenter}, {"シリアル", 0, Qt::AlignHCenter},
                {"オペレータ", 130, Qt::AlignLeft},  {"コンピュータ名", 130, Qt::AlignLeft},
                {"処理", 150, Qt::AlignLeft},        {"コメント", 500, Qt::AlignLeft}};
    for (int c = 0; c < 6; ++c) {
        pgList->setCellText(-1, c, QString::fromUtf8(cols[c].heading));
        pgList->setCellAlignment(-1, c, Qt::AlignCenter);
        pgList->setColWidth(c, cols[c].width);
        pgList->setColAlignment(c, cols[c].align | Qt::AlignVCenter);
    }
    pcDispToDataSet();
}

void TmdlMNLog::pcDispToDataSet()
{
    // Grid and list are emptied before the query, so a database error leaves an empty window
    // instead of rows from an earlier load.
    pgList->RemoveItems(0, pgList->Items());
    lines_.clear();
    try {
        const bool branch = KaisyaDef.HonsitenKbn == 1;
        const QString dataPas = recordText(SysDef.DataPas);
        int bumon = 0;
        // The key is looked up when HonsitenKbn is 1 and otherwise stays 0. If the shared
        // MNLogClass is not set, a local object answers instead; it may end with this block
        // because only a number is kept.
        if (branch) {
            TMNLogClass local;
            bumon = (MNLogClass ? *MNLogClass : local).GetBumonKey(dataPas);
        }
        lines_ = funcMNLogList(db::Database(QStringLiteral("Kelton")), branch, bumon);
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("mMNLog"), QStringLiteral("pcDispToDataSet"));
    }
    for (const TMNLogLine& l : lines_) {
        const int r = pgList->AddItem();
        pgList->setCellText(r, 0, funcMNLogDate(l.ProcessDate));
        pgList->setCellText(r, 1, l.Serial);
        pgList->setCellText(r, 2, funcMNLogOperator(l));
        pgList->setCellText(r, 3, l.PcName);
        pgList->setCellText(r, 4, l.ProcessName);
        pgList->setCellText(r, 5, l.ProcessSub);
    }
}

void TmdlMNLog::btnPrintClick()
{
    if (printing_)
        return;
    // Set around the whole call, so a click that arrives while printing finds the flag and
    // returns.
    printing_ = true;
    procPrintMNLog();
    printing_ = false;
}

void TmdlMNLog::btnTextClick()
{
    if (printing_)
        return;
    TmdlText dialog(this);
    dialog.FormCreate();
    // The preset follows FormCreate so that the dialog's own setup cannot overwrite it.
    dialog.kcboxCut->setCurrentIndex(0);
    if (dialog.exec() != mrOk)
        return;
    TTextLines lines;
    const QList<QStringList> rows = funcMNLogTextLines(lines_);
    for (const QStringList& row : rows)
        lines.AddLine(row);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    funcTextFileExport(lines, dialog.kedtFileName->text(), funcSeparatorChar(dialog.kcboxCut->currentIndex()));
    QApplication::restoreOverrideCursor();
}

void TmdlMNLog::done(int r)
{
    // Closing is refused whatever r is, since procMNLogShow would destroy the window while
    // btnPrintClick still has to clear the flag.
    if (printing_)
        return;
    TmdlDefaultForm::done(r);
}

void procMNLogShow(QWidget* parent)
{
    TmdlMNLog dialog(parent);
    dialog.FormCreate();
    dialog.exec();
}

}  // namespace wd
