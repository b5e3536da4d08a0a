// The base of every main work window: the function-key panel at the bottom
// (F1 help, F3 print, F5 close, Esc cancel), a panel at the top, the hidden
// wizard buttons, and the hint of the focused control in the main window's
// message panel. The window sees every key before its controls (key
// preview); its key-up handler carries the function keys.
//
// The window's life is bracketed by operation-history rows (for the windows
// that have a job number, by their objectName), and its size is remembered
// by name and rescaled in proportion, with the designed column widths of
// its grids (see uHistory).
//
// A window is made with funcFormCreate<T>(), which runs FormCreate after
// construction, as a derived window's FormCreate runs the base one first
// or last, as it needs. A derived window sets its objectName and caption in
// its constructor: FormCreate writes the history row with them.
#pragma once

#include "foundation/core/uHistory.h"
#include "foundation/forms/FormSize.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSize>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace wd {

class Grid;

// What becomes of a window that is closed.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The size of a work window by the desktop's visual-style class; any other
// class keeps the designed size.
QSize funcDefaultFormSize(int winStyleKbn, bool winStyleNarrow, QSize designed);

class TfmDefaultForm : public QWidget {
    Q_OBJECT
public:
    explicit TfmDefaultForm(QWidget* parent = nullptr);
    ~TfmDefaultForm() override;

    QPushButton* btnF1;
    QPushButton* btnF3;
    QPushButton* btnF4;
    QPushButton* btnF2;
    QPushButton* btnF5;
    QPushButton* btnESC;
    QFrame* pnlFunction;
    QFrame* pnlTop;
    QPushButton* btnBack;
    QPushButton* btnNext;
    QPushButton* btnCancel;
    QPushButton* btnFinish;
    QFrame* pnlMessage;
    QPlainTextEdit* MessageMemo;

    // The panel whose editing Esc, from any control of the window, takes
    // back (none: Esc does nothing).
    QWidget* EditPanel = nullptr;
    // The help topic of the window ("html\topic4-3-10.htm").
    QString HelpTopic;
    // A window of its own shown centred on the screen, after its size and
    // place are restored (a work window in the main window ignores it).
    bool CentreOnScreen = false;

    // History row for opening, the panels, the grids' designed column
    // widths, the hints, and the size by the desktop's visual style.
    virtual void FormCreate();
    // Records the designed layout and restores the remembered size.
    virtual void FormShow();
    // Rescales the controls (and the grids' columns when the workstation
    // says so) while rescaling is on.
    virtual void FormResize();
    // History row for closing and the size saved; the window is freed.
    // caNone keeps it open.
    virtual void FormClose(TCloseAction& Action);

    // Key preview: every key of the window's controls, before they see it.
    // Clearing the key keeps it from the control.
    virtual void FormKeyDown(int& key, Qt::KeyboardModifiers shift);
    // F1 help, F3 print, F5 close, Esc cancel editing.
    virtual void FormKeyUp(int& key, Qt::KeyboardModifiers shift);

    // The buttons' handlers.
    virtual void btnF1Click();
    virtual void btnF3Click() {}
    virtual void btnF5Click() { close(); }
    // Asks "編集前のデータに戻してもよろしいですか？" and reloads the data.
    virtual void btnESCClick();
    // Reloads the data as it was before editing.
    virtual void RestoreData() {}

    // Opens a help topic; the program points it at its help viewer.
    static std::function<void(const QString& topic)> HelpViewer;

    // The window-size memory, and one slot per grid in component order.
    static constexpr int kGridSlots = 20;
    TResizeInfo ResizeInfo;
    std::unique_ptr<std::array<TGridSizeInfo, kGridSlots>> GridSizeInfo;
    // The widget is this form or one of its controls (not those of a dialog
    // or another form inside it), whether the form is a window of its own or
    // sits in the main window's work area.
    bool ownsWidget(const QWidget* w) const;

    // The grids the slots belong to, in the same order.
    QList<QPointer<Grid>> Grids() const { return grids_; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Tab and Shift+Tab go round the window's own controls, inside the main
    // window's work area as in a window of its own.
    bool focusNextPrevChild(bool next) override;

private:
    void focusChanged(QWidget* old, QWidget* now);
    // The enabled, shown button of this window whose caption underlines the
    // key (Alt + key presses it).
    QAbstractButton* mnemonicButton(int key) const;
    void placePanels();
    bool created_ = false;
    bool shownOnce_ = false;
    QSet<int> pressed_;  // keys pressed on this window and not let go yet
    QList<QPointer<Grid>> grids_;
};

template <class T>
T* funcFormCreate(QWidget* parent = nullptr)
{
    auto* form = new T(parent);
    form->FormCreate();
    return form;
}

}  // namespace wd
