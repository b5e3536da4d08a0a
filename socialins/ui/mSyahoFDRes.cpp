/*
 * Builds the result dialog and fills it from a mode, the written file's path and a list of
 * comma-separated lines. ResultShow stores all three and lays out the labels, check boxes and grid
 * to match the mode. The OK handler works from that stored state: it hands the stored messages to
 * ErrListSave and opens the stored path. ResultShow therefore has to run before the dialog is
 * shown, and again for each new result.
 */
#include "socialins/ui/mSyahoFDRes.h"

#include "foundation/core/uFolder.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/safefile.h"
#include "socialins/uSyahoFD.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>
#include <QUrl>

namespace wd::socialins {

TmdlSyahoFDRes::TmdlSyahoFDRes(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlSyahoFDRes"));
    setWindowTitle(QStringLiteral("社会保険ＦＤ届書作成の結果"));
    resize(600, 380);
    btnEsc->hide();
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::ToolTipBase);
    panel->setGeometry(8, 8, 584, 70);
    imgInfo = new QLabel(panel);
    imgInfo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    imgInfo->setGeometry(8, 8, 32, 32);
    imgWarning = new QLabel(panel);
    imgWarning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    // The same rectangle as imgInfo: the two icons lie on top of each other and ResultShow makes
    // exactly one of them visible.
    imgWarning->setGeometry(8, 8, 32, 32);
    lblMes1 = new QLabel(panel);
    lblMes2 = new QLabel(panel);
    lblMes3 = new QLabel(panel);
    lblMes1->setObjectName(QStringLiteral("lblMes1"));
    lblMes1->setGeometry(48, 6, 530, 18);
    lblMes2->setGeometry(48, 26, 530, 18);
    lblMes3->setGeometry(48, 46, 530, 18);
    grdResult = new QTableWidget(this);
    grdResult->setObjectName(QStringLiteral("grdResult"));
    grdResult->setGeometry(8, 84, 584, 220);
    grdResult->verticalHeader()->hide();
    // With the header widget hidden, the headings are ordinary cells that ResultShow puts in row
    // 0.
    grdResult->horizontalHeader()->hide();
    grdResult->verticalHeader()->setDefaultSectionSize(18);
    grdResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    chkShowFile = new TKeyCheckBox(this);
    chkShowFile->setObjectName(QStringLiteral("chkShowFile"));
    chkShowFile->setText(QStringLiteral("作成ファイルを表示する。"));
    chkShowFile->setGeometry(8, 310, 300, 20);
    chkSaveErrors = new TKeyCheckBox(this);
    chkSaveErrors->setObjectName(QStringLiteral("chkSaveErrors"));
    chkSaveErrors->setText(QStringLiteral("エラーリストをファイルに保存する。"));
    chkSaveErrors->setGeometry(300, 310, 290, 20);
}

void TmdlSyahoFDRes::ResultShow(int mode, const QString& path, const QStringList& messages)
{
    mode_ = mode;
    path_ = path;
    messages_ = messages;
    // The new mode and path are already stored here, so Mode() and Path() answer for this call,
    // while the labels and the grid keep what they held before.
    if (mode == FDWriteError) {
        funcMsgDlg(QStringLiteral("ファイルのＷＲＩＴＥエラーです。"), MsgKind::Error);
        return;
    }
    const bool failed = mode == FDCheckFailed;
    imgInfo->setVisible(!failed);
    imgWarning->setVisible(failed);
    lblMes1->setText(mode == FDWritten      ? QStringLiteral("社会保険ＦＤ届書が作成されました。")
                     : mode == FDNoEmployee ? QStringLiteral("対象の社員が選択されませんでした。")
                                            : QStringLiteral("社会保険ＦＤ届書の作成に失敗しました。"));
    lblMes2->setText(QStringLiteral("作成したファイルは日本年金機構配布の『仕様チェックプログラム』で内容に"));
    lblMes3->setText(QStringLiteral("問題がないかをチェックすることができます。"));
    lblMes2->setVisible(mode == FDWritten);
    lblMes3->setVisible(mode == FDWritten);
    chkSaveErrors->setVisible(failed);

    const QStringList heads = failed ? QStringList{QStringLiteral("レコード"), QStringLiteral("社員コード"),
                                                   QStringLiteral("社員名"), QStringLiteral("メッセージ")}
                                     : QStringList{QStringLiteral("届書"), QStringLiteral("件数")};
    // One width for each heading, read with the same index below; a column added to one list has
    // to be added to the other.
    const QList<int> widths = failed ? QList<int>{85, 60, 70, 350} : QList<int>{180, 60};
    // clear() removes the cells but keeps the grid's dimensions, so both counts are set anew.
    // Three messages make four rows, the first for the headings.
    grdResult->clear();
    grdResult->setColumnCount(int(heads.size()));
    grdResult->setRowCount(1 + int(messages.size()));
    for (int c = 0; c < heads.size(); ++c) {
        grdResult->setColumnWidth(c, widths[c]);
        auto* h = new QTableWidgetItem(heads[c]);
        h->setBackground(palette().button());
        grdResult->setItem(0, c, h);
    }
    for (int r = 0; r < messages.size(); ++r) {
        QStringList cells;
        int last = 0;
        // The number passed last is one less than the columns: 3 for a failure line with four
        // columns, 1 for a notice and its count.
        funcSplit(messages[r], QLatin1Char(','), cells, last, int(heads.size()) - 1);
        // value(c) yields an empty string past the end of the list, so a line with too few parts
        // still fills its row.
        for (int c = 0; c < heads.size(); ++c)
            grdResult->setItem(r + 1, c, new QTableWidgetItem(cells.value(c)));
    }
}

bool TmdlSyahoFDRes::ErrListSave(const QString& fileName)
{
    // An empty refusal means the name may be used. It is asked for before anything is written, so
    // a refused name leaves no file behind.
    if (const QString refusal = funcOutputRefusal(fileName); !refusal.isEmpty()) {
        funcMsgDlg(refusal, MsgKind::Error);
        return false;
    }
    try {
        safefile::writeFile(fileName, funcFDErrorList(messages_));
        return true;
    } catch (const safefile::Error& e) {
        funcMsgDlg(fileName + QStringLiteral(",ファイルを保存できませんでした。,") + e.reason(), MsgKind::Error);
        return false;
    }
}

// Only OK does any work; other buttons return at once. Saving comes before opening, so a failed
// save ends the handler with the written file still unopened.
void TmdlSyahoFDRes::buttonClicked(QPushButton* button)
{
    if (button != btnOk)
        return;
    // The box is hidden unless checks failed, so a tick left from an earlier result does not count
    // when this one has no errors to save.
    if (chkSaveErrors->isVisible() && chkSaveErrors->isChecked()) {
        // The dialog starts beside the written file: a path of /data/a.csv proposes
        // /data/ErrList.txt.
        const QString start = QFileInfo(path_).absoluteDir().filePath(QStringLiteral("ErrList.txt"));
        const QString name = QFileDialog::getSaveFileName(this, QString(), start,
                                                          QStringLiteral("Text files (*.txt *.TXT);;All files (*)"));
        // Cancelling the file dialog gives an empty name, which skips the save and lets OK go on.
        // A save that fails keeps this dialog open so that another name can be tried.
        if (!name.isEmpty() && !ErrListSave(name)) {
            KeepOpen();
            return;
        }
    }
    // The desktop's handler opens the file, as the system's editor did.
    if (chkShowFile->isChecked() && QFileInfo::exists(path_))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path_));
}

}  // namespace wd::socialins
