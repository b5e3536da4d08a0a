// "打刻データの取込": the stamp file of a time clock chosen and described,
// its columns tied to the seven things the import needs by selecting a
// preview row and clicking a setting's panel, and the import started with
// "取込開始". The settings are kept on the attendance control row.
#pragma once

#include "attendance/StampImport.h"
#include "foundation/forms/mDftForm.h"

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QMenu;

namespace wd {
class Grid;
}

namespace wd::attendance {

class TSGTablesOpen;
class TmdlTSGetInfo;

class TmdlTSGet2 : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlTSGet2(QWidget* parent = nullptr);
    ~TmdlTSGet2() override;

    QLineEdit* kedtFileName;
    QPushButton* btnSansyo;
    QCheckBox* cboxOpen;
    Grid* pgrdIchiran;
    // pnlSyain, pnlTimeCard, pnlTime, pnlSyussya, pnlGaisyutu, pnlModori,
    // pnlTaisya, in the order of TStampColumn.
    std::array<QPushButton*, kStampColumns> pnlSetting{};
    QButtonGroup* rgrpKey;  // 0 社員コード, 1 タイムカードＮｏ
    QMenu* popup;
    QAction* C1;  // 選択行の設定解除(&C)
    QAction* A1;  // リスト全体の選択解除(&A)

    // Set when the dialog could not be set up (it closes itself).
    bool InitFailed = true;
    // What the dialog holds: the file, its options, the columns and key.
    TStampSettings Shown;
    int FirstGetudo = 0;

    void FormCreate() override;
    void procIchiranInit();
    void procSettingLoad();
    // chosen: the file was just chosen, so one that cannot be read is told
    // and leaves no preview of the file before it.
    bool funcPreviewRead(bool chosen = false);
    void procSettingSave();
    bool funcSettingSame();
    void btnSansyoClick();
    void pnlSyainMouseDown(int column);
    // All: "リスト全体の選択解除", else the selected row.
    void C1Click(bool all);
    // btnOk ("取込開始") with ok, btnEsc ("閉じる") without.
    void btnOkClick(bool ok);

    // Replaceable (tests): the open-file dialog (empty: none chosen), the
    // viewer the chosen file is shown in (false when none could show it),
    // and the run of the options dialog (true for OK).
    static std::function<QString(QWidget* parent)> FileAsk;
    static std::function<bool(const QString& path)> FileShow;
    // The kinds of file the open-file dialog offers: a time clock's CSV
    // and text files, and any file.
    static const char kFileFilter[];
    static std::function<bool(TmdlTSGetInfo& dialog)> InfoRun;

    void reject() override;

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void panelShown(int column, bool tied);
    void release(int column);
    std::unique_ptr<TSGTablesOpen> tables_;
};

}  // namespace wd::attendance
