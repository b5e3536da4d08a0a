// "エラーリスト": a warning beside a message, and below it the lines of a
// list file (the employees a paid-leave setting would leave with a negative
// balance). It changes nothing.
#pragma once

#include "foundation/forms/mDftForm.h"

class QLabel;
class QPlainTextEdit;

namespace wd::masters {

class TmdlErrList : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlErrList(QWidget* parent = nullptr);

    QLabel* imgWarning;
    QLabel* stxtMessage;
    QPlainTextEdit* memoSyainList;

    // The message and the lines of the file.
    void SetList(const QString& message, const QString& listFile);

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace wd::masters
