/*
 * Collects the number of days and the rounding method for a leave grant and passes them on by two
 * routes. The days go into the global FuyoAddDays, and only after OK has passed the range check.
 * The rounding goes to the database in done, whichever way the dialog is closed. FormCreate reads
 * the stored rounding back, so the earlier choice comes up selected.
 */
#include "attendance/ui/mFuyoDay.h"

#include "attendance/YukyuRegister.h"
#include "engine/EngineData.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Database.h"

#include <QLabel>

namespace wd::attendance {

int FuyoAddDays = 0;

TmdlFuyoDay::TmdlFuyoDay(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlFuyoDay"));
    setWindowTitle(QStringLiteral("日数付与"));
    resize(440, 260);
    lblFuyoDay = new QLabel(QStringLiteral("前年度付与日数に加算する日数"), this);
    lblFuyoDay->setObjectName(QStringLiteral("lblFuyoDay"));
    lblFuyoDay->setGeometry(16, 14, 200, 20);
    kedtdFuyoDay = new TKeyEditDt(this);
    kedtdFuyoDay->setObjectName(QStringLiteral("kedtdFuyoDay"));
    kedtdFuyoDay->setGeometry(220, 12, 40, 22);
    kedtdFuyoDay->SetAlignment(taRightJustify);
    kedtdFuyoDay->SetOptions(TOptions{dtCammaMode});
    kedtdFuyoDay->SetMaxDigit(2);
    kedtdFuyoDay->setMaxLength(2);
    kedtdFuyoDay->setAttribute(Qt::WA_InputMethodEnabled, false);
    kedtdFuyoDay->KeyStyles = TKeyStyles{ksEnter};
    kedtdFuyoDay->setText(QStringLiteral("1"));
    kedtdFuyoDay->OnExit = [this](QObject*) { kedtdFuyoDayExit(); };
    auto* unit = new QLabel(QStringLiteral("日"), this);
    unit->setGeometry(264, 14, 20, 20);

    krgrpHasuuWay = new TKeyRadioGroup(this);
    krgrpHasuuWay->setObjectName(QStringLiteral("krgrpHasuuWay"));
    krgrpHasuuWay->setTitle(QStringLiteral("有休残時間を日数変換する際の端数処理方法"));
    krgrpHasuuWay->setGeometry(16, 44, 408, 70);
    krgrpHasuuWay->SetColumns(2);
    krgrpHasuuWay->SetItems({QStringLiteral("切り捨て（半日）"), QStringLiteral("切り捨て（１日）"),
                             QStringLiteral("切り上げ（半日）"), QStringLiteral("切り上げ（１日）")});
    krgrpHasuuWay->SetItemIndex(2);

    int y = 122;
    auto* mark = new QLabel(QStringLiteral("※"), this);
    mark->setGeometry(16, y, 16, 18);
    for (const char* line : {"付与実行時に有休残時間の日数変換を行い消化日数を算出します。",
                             "日数に変換できない端数時間は上記で指定された端数処理方法で", "端数調整されます。",
                             "付与後、必要であれば前回消化や前回有休残等の訂正を行ってください。"}) {
        auto* l = new QLabel(QString::fromUtf8(line), this);
        l->setGeometry(32, y, 400, 18);
        y += 18;
    }
    SetModalResult(btnOk, mrOk);
    // OK is the usual answer: an Enter no control takes for itself gives it.
    btnOk->setDefault(true);
    SetModalResult(btnEsc, mrCancel);
}

void TmdlFuyoDay::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    QString stored;
    try {
        stored = funcTrim(engine::readTaihiSet(15));
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
    }
    // After a read error the text is still empty, so the message is followed by the same
    // translation as for an empty setting and the dialog stays usable.
    const int index = funcSet15Of(stored);
    // The value is used as a radio index, so it must lie in 0 to 3: 1 selects "切り捨て（１日）", while 4
    // or -1 falls back to 2, "切り上げ（半日）".
    krgrpHasuuWay->SetItemIndex(index >= 0 && index <= 3 ? index : 2);
}

bool TmdlFuyoDay::kedtdFuyoDayExit()
{
    // Two digits can still spell 21 to 99, so the upper limit is tested here: 20 passes, 21 is
    // refused and replaced by 1.
    if (funcStrToInt(kedtdFuyoDay->text()) <= 20)
        return true;
    funcMsgDlg(QStringLiteral("入力した値は有効ではありません。（0 ～ 20）"), MsgKind::Warning);
    kedtdFuyoDay->setText(QStringLiteral("1"));
    kedtdFuyoDay->setFocus();
    return false;
}

void TmdlFuyoDay::btnOkClick()
{
    FuyoAddDays = funcStrToInt(kedtdFuyoDay->text());
}

void TmdlFuyoDay::buttonClicked(QPushButton* button)
{
    if (button != btnOk)
        return;
    // OK takes the focus from the edit: its check runs first.
    if (!kedtdFuyoDayExit()) {
        // btnOk carries mrOk, so KeepOpen is needed to hold the dialog open; returning before
        // btnOkClick leaves FuyoAddDays as the caller set it.
        KeepOpen();
        return;
    }
    btnOkClick();
}

void TmdlFuyoDay::done(int result)
{
    try {
        // Saved before the base class ends the dialog. A failed write is reported but does not
        // stop the closing or change the result.
        procSet15Write(db::Database(QStringLiteral("Kelton")), krgrpHasuuWay->ItemIndex());
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormClose"));
    }
    TmdlDefaultForm::done(result);
}

}  // namespace wd::attendance
