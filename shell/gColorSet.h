// "フォームパレット": the colours of the menu window and of the list grids.
// OK changes the settings in memory (the program writes them when it ends)
// and has the menu window repaint itself; the custom colours edited in the
// colour dialog are kept even when the window is cancelled.
#pragma once

#include "shell/core/KankyoSettings.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace wd {

class TfmColorSet : public QWidget {
    Q_OBJECT
public:
    explicit TfmColorSet(QWidget* parent = nullptr);

    std::array<QLabel*, 6> pnlPanel{};
    std::array<QPushButton*, 6> bbtnBitBtn{};  // 変更
    QPushButton* bbtnDefault;
    QPushButton* btnF1;
    QPushButton* btnOk;
    QPushButton* btnEsc;

    void FormShow();
    // The colour dialog of the n-th panel (from 0).
    void ChangeButtonClick(int n);
    void bbtnDefaultClick();
    void btnOKClick();
    void btnCancelClick();

    QColor PanelColor(int n) const { return colours_[size_t(n)]; }
    void SetPanelColor(int n, const QColor& c);

    // The colour dialog: the colour preset, and the custom colours in and
    // out. An invalid colour is a cancel. Tests replace it.
    static std::function<QColor(const QColor& initial, TPalette& custom, QWidget* parent)> ColorDialog;

protected:
    void showEvent(QShowEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    std::array<QColor, 6> colours_;
    bool shown_ = false;
};

}  // namespace wd
