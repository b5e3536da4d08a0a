// "データ変換ウィザード": converts one company of the older product into a
// free data folder of this installation. Six pages: introduction, source
// and target, base pay and closing day, industry, conversion method,
// confirmation; then the run. The window is the program's main window:
// closing it ends the program.
#pragma once

#include "migrator/ConvertContext.h"
#include "migrator/OlderDb.h"
#include "migrator/OlderProduct.h"

#include <QDialog>

#include <memory>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace wd {
class TKeyEdit;
}

namespace wd::migrator {

// A free slot of the folder list offered as a target.
struct TTargetSlot {
    int slot = 0;
    QString holder;  // "\Holdra\Kelton\DB\DAT001"
    QString entry() const { return holder + QStringLiteral(" : 未使用"); }
};

// The free slots of the folder list whose folder is not a server's, in
// list order. Raises db::DbError.
std::vector<TTargetSlot> funcTargetSlots();
// Makes the folder list when it is missing (200 free slots); false after a
// reported error.
bool procRestoration(const QString& caption);
// The slot number of a target folder text: its last three characters.
int funcSlotNumber(const QString& holder);

// The data password of converted companies (an installation setting; the
// shipped value is the built-in administrator's code).
QString funcConvertedPassword();

class TfmDatConv : public QDialog {
    Q_OBJECT
public:
    explicit TfmDatConv(QWidget* parent = nullptr);
    ~TfmDatConv() override;

    int State = 0;
    TConvertContext Ctx;
    QString OlderRoot;

    QStackedWidget* pages;
    QComboBox* kcboxConvMoto;
    QComboBox* kcboxConvSaki;
    QListWidget* lboxKomoku;
    QLabel* stxtKihonkyuu;
    QComboBox* kcboxSimebi;
    QLabel* lblSikyubi;
    QButtonGroup* rgrpKoyo;
    QRadioButton* rbtn1;
    QRadioButton* rbtn2;
    TKeyEdit* kedtdSyoriYY;
    QLabel* pnlMotoFolder;
    QLabel* pnlMotoCompany;
    QLabel* pnlSakiFolder;
    QProgressBar* progress;
    QPushButton* bbtnBack;
    QPushButton* bbtnNext;
    QPushButton* bbtnCancel;

    // The set-up: false (after its message) when the older product is not
    // installed, is running, or its list cannot be read; the program then
    // ends.
    bool FormCreate();
    void bbtnNextClick();
    void bbtnBackClick();
    // Page 2 from the chosen company's databases; false (after the two
    // messages) when its salary or bonus data are not all confirmed: the
    // wizard closes.
    bool procKihonKyuuSelectPanel();
    bool kedtdSyoriYYExit();
    // The whole conversion; true after it published the folder and its row.
    bool funcConvertRun();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void showState(int state);
    void nextEnable();
    bool runSteps(const QString& staging);
    std::vector<TOlderCompany> companies_;
    std::vector<TTargetSlot> slots_;
    std::unique_ptr<TOlderDatabase> kyuyo_;
    std::unique_ptr<TOlderDatabase> nencho_;
    QString companyFolder_;
};

}  // namespace wd::migrator
