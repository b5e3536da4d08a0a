// A plain panel button whose bevel sinks while the left mouse button is
// held on it (the sub-buttons of the menu window).
#pragma once

#include "foundation/controls/KeyStyles.h"

#include <QFrame>

namespace wd {

class TPnlBtn : public QFrame {
    Q_OBJECT
public:
    explicit TPnlBtn(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& value);
    // Raised, or sunken while pressed.
    bool Lowered() const { return frameShadow() == QFrame::Sunken; }

    TNotifyEvent OnClick;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
};

}  // namespace wd
