// A strip of 2 to 12 month cells of a processing year: the operator chooses
// one month, or a run of months, with the mouse. Stno and Edno are the
// chosen cells (1-based), KikanStno and KikanEdno the cells that may be
// chosen, StMonth the month shown in cell 1.
#pragma once

#include "foundation/controls/KeyStyles.h"

#include <QColor>
#include <QFrame>
#include <QLabel>

#include <array>

namespace wd {

class TKikanPanel : public QFrame {
    Q_OBJECT
public:
    explicit TKikanPanel(QWidget* parent = nullptr);

    // A selection with the mouse is in progress.
    bool Flag() const { return flag_; }

    bool KikanMove() const { return kikanMove_; }
    void SetKikanMove(bool value);
    int StMonth() const { return stMonth_; }
    void SetStMonth(int value);
    int Kikan() const { return kikan_; }
    void SetKikan(int value);
    int KikanStno() const { return kikanStno_; }
    void SetKikanStno(int value);
    int KikanEdno() const { return kikanEdno_; }
    void SetKikanEdno(int value);
    int Stno() const { return stno_; }
    void SetStno(int value);
    int Edno() const { return edno_; }
    void SetEdno(int value);
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& value);
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& value);

    // Cell n (1..Kikan), or null.
    QLabel* Cell(int n) const;
    bool CellChosen(int n) const;

    // Raised after a selection with the left button: the mouse-up (button,
    // position in the pressed cell) and then the click.
    std::function<void(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseUp;
    TNotifyEvent OnClick;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    void CreateCell(int n, const QString& caption);
    void FreeCell(int n);
    void ResizeCell(int n);
    void CellMouseDown(QLabel* sender, Qt::MouseButton button, int x, int y);
    void CellMouseMove(QLabel* sender, int x, int y);
    void CellMouseUp(QLabel* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void SetCellCaptions();
    void SetCellColors();
    void PaintCell(int kind, int n);

private:
    std::array<QLabel*, 13> cells_{};  // 1..12
    bool flag_ = false;
    int anchor_ = 1;
    int current_ = 1;
    int dragOffset_ = 0;
    int cellWidth_ = 16;
    int cellHeight_ = 16;
    int stno_ = 1;
    int edno_ = 12;
    int kikanStno_ = 1;
    int kikanEdno_ = 12;
    int stMonth_ = 1;
    int kikan_ = 12;
    QColor backColor_ = Qt::black;
    QColor fontColor_ = Qt::white;
    bool kikanMove_ = true;
};

}  // namespace wd
