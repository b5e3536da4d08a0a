/*
 * Asks for a number of days in steps of a half and leaves it in the global FuyoTimeDays as a raw
 * Currency value. Input is checked twice: each key is filtered as it is typed, and the finished
 * text is tested for its fraction when the edit is left and again when OK is pressed. Only a text
 * that passes the second test reaches the global.
 */
#include "attendance/ui/mFuyoTime.h"

#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/NumericKeys.h"
#include "foundation/core/uGfunc.h"

#include <QLabel>

namespace wd::attendance {

std::int64_t FuyoTimeDays = 0;

TmdlFuyoTime::TmdlFuyoTime(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlFuyoTime"));
    setWindowTitle(QStringLiteral("時間日数設定"));
    resize(470, 280);
    lblFuyoTime = new QLabel(QStringLiteral("有給休暇を時間で使用する日数"), this);
    lblFuyoTime->setObjectName(QStringLiteral("lblFuyoTime"));
    lblFuyoTime->setGeometry(16, 14, 200, 20);
    kedtFuyoTime = new TKeyEdit(this);
    kedtFuyoTime->setObjectName(QStringLiteral("kedtFuyoTime"));
    kedtFuyoTime->setGeometry(220, 12, 50, 22);
    kedtFuyoTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kedtFuyoTime->setAttribute(Qt::WA_InputMethodEnabled, false);
    kedtFuyoTime->KeyStyles = TKeyStyles{ksEnter};
    kedtFuyoTime->setText(QStringLiteral("5"));
    kedtFuyoTime->OnKeyPress = [this](QObject*, QChar& key) { kedtFuyoTimeKeyPress(key); };
    kedtFuyoTime->OnExit = [this](QObject*) { kedtFuyoTimeExit(); };
    auto* unit = new QLabel(QStringLiteral("日"), this);
    unit->setGeometry(274, 14, 20, 20);
    int y = 48;
    for (const char* line : {"※", "［ＯＫ］を押すと［日数×１日の就業時間］が有休残時間に再セットされます。", "※",
                             "既に時間単位有休を消化している者は再セット後、必要であれば直接", "有休残時間を訂正してください。",
                             "指定した日数が有休残日数を超える場合は、有休残日数が時間日数に", "セットされます。", "※",
                             "有休残時間の計算において、就業時間に分単位の端数がある場合、",
                             "分単位の端数は切り上げて計算されます。"}) {
        const QString text = QString::fromUtf8(line);
        auto* l = new QLabel(text, this);
        // A mark does not advance y, so the text after it lands on the same row. The seven text
        // lines thus take rows from y 48 to 156.
        if (text == QStringLiteral("※")) {
            l->setGeometry(16, y, 16, 18);
        } else {
            l->setGeometry(32, y, 430, 18);
            y += 18;
        }
    }
    SetModalResult(btnOk, mrOk);
    // OK is the usual answer: an Enter no control takes for itself gives it.
    btnOk->setDefault(true);
    SetModalResult(btnEsc, mrCancel);
}

void TmdlFuyoTime::kedtFuyoTimeKeyPress(QChar& key)
{
    if (key == QChar(13) || key == QChar(8))
        return;
    if (key == QLatin1Char('.') || key.isDigit()) {
        // The limits are raw Currency values, 10000 to the day, so 40 * 10000 stands for 40 days.
        // A refused key is replaced by a null character, which drops it.
        if (!funcKeyNumCheck(key, kedtFuyoTime, Currency::fromRaw(0), Currency::fromRaw(40 * 10000)))
            key = QChar();
        return;
    }
    key = QChar();
}

bool TmdlFuyoTime::kedtFuyoTimeExit()
{
    const Currency v = funcStrToCurrInt(kedtFuyoTime->text());
    const std::int64_t raw = v.raw();
    // The remainder is the fraction of a day: 2.5 gives raw 25000 and f 5000, which passes, as
    // does a whole number with f 0.
    const std::int64_t f = raw % 10000;
    const auto refuse = [&](const QString& text) {
        funcMsgDlg(text, MsgKind::Warning);
        // Integer division keeps the whole days: 2.3 (f 3000) and 2.7 (f 7000) are both put back
        // to "2", never rounded up.
        kedtFuyoTime->setText(QString::number(raw / 10000));
        kedtFuyoTime->setFocus();
        return false;
    };
    if (f > 0 && f < 5000)
        return refuse(QStringLiteral("入力した値は有効ではありません。（少数点以下は 0.5 のみとなります）"));
    if (f > 5000 && f < 10000)
        return refuse(QStringLiteral("入力した値は有効ではありません。（少数点以下は 0.5 のみのみとなります）"));
    // Rewrites spellings of zero such as "0.0" as a plain "0".
    if (raw == 0)
        kedtFuyoTime->setText(QStringLiteral("0"));
    return true;
}

void TmdlFuyoTime::btnOkClick()
{
    FuyoTimeDays = funcStrToCurrInt(kedtFuyoTime->text()).raw();
}

void TmdlFuyoTime::buttonClicked(QPushButton* button)
{
    if (button != btnOk)
        return;
    if (!kedtFuyoTimeExit()) {
        // A refused fraction keeps the dialog open and FuyoTimeDays unchanged, although the edit
        // now holds an acceptable whole number; the user has to press OK again to confirm it.
        KeepOpen();
        return;
    }
    btnOkClick();
}

}  // namespace wd::attendance
