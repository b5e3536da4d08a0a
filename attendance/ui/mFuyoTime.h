// "時間日数設定": how many days of the balance may be taken by the hour,
// whole or half days from 0 to 40.
#pragma once

#include "foundation/forms/mDftForm.h"

#include <cstdint>

class QLabel;

namespace wd {
class TKeyEdit;
}

namespace wd::attendance {

// The hourly-leave days in units of 1/10000 day, set by OK; the caller sets
// it to 0 before making the dialog.
extern std::int64_t FuyoTimeDays;

class TmdlFuyoTime : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlFuyoTime(QWidget* parent = nullptr);

    QLabel* lblFuyoTime;
    TKeyEdit* kedtFuyoTime;

    // Enter and Backspace pass; digits and "." only while the text they make
    // stays within 0 to 40; every other key is dropped.
    void kedtFuyoTimeKeyPress(QChar& key);
    // A fraction other than .5 gives a warning and the whole part; nothing
    // readable gives "0". False after a warning.
    bool kedtFuyoTimeExit();
    void btnOkClick();

protected:
    void buttonClicked(QPushButton* button) override;
};

}  // namespace wd::attendance
