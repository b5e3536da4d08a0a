/*
 * Fills and reads the fields for a bonus round, its planned payment month and its submission date
 * on behalf of a print dialog that owns the controls. Create must run before Start, since Start
 * works on the controls Create makes. Start picks the last round and calls the dialog's change,
 * through which the dialog can call LoadRound to refill the fields. YoteiDate goes the other way
 * and turns the typed month back into a full date.
 */
#include "socialins/ui/SyoyoDialogParts.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/datetime.h"
#include "platform/db/Database.h"

namespace wd::socialins {

void TSyoyoDialogParts::Create(QWidget* parent, int x, int y)
{
    gboxSyoyo = new QGroupBox(QStringLiteral("賞与選択"), parent);
    gboxSyoyo->setGeometry(x, y, 200, 50);
    cboxSyoyo = new TKeyComboBox(gboxSyoyo);
    cboxSyoyo->setObjectName(QStringLiteral("cboxSyoyo"));
    cboxSyoyo->setGeometry(8, 18, 180, 22);
    gboxYotei = new QGroupBox(QStringLiteral("賞与支払予定年月"), parent);
    gboxYotei->setGeometry(x, y + 54, 200, 50);
    cboxYoteiYM = new TKeyDBLookupComboBox(gboxYotei);
    cboxYoteiYM->setObjectName(QStringLiteral("cboxYoteiYM"));
    cboxYoteiYM->setGeometry(8, 18, 64, 22);
    edtYoteiYM = new TKeyMaskEdit(gboxYotei);
    edtYoteiYM->setObjectName(QStringLiteral("edtYoteiYM"));
    edtYoteiYM->setGeometry(76, 18, 70, 22);
    // The group makes its own controls here, so the two pointers below can be copied only after
    // this call.
    procTodokeDayGroup(todoke, parent, x, y + 108);
    ChkbDate = todoke.ChkbDate;
    kmedtMakeDay = todoke.kmedtMakeDay;
    yotei = TEraDateInput(cboxYoteiYM, edtYoteiYM);
    // The rule is tied to the era list only under era display; under western display it gets no
    // list.
    procFieldRule(edtYoteiYM, FieldRule::eraMonth(QStringLiteral("賞与支払予定年月")).withMessage(QStringLiteral("日付の入力が妥当ではありません。")),
                  KaisyaDef.GengoKubun == 0 ? static_cast<QComboBox*>(cboxYoteiYM) : nullptr);
}

void procTodokeDayGroup(TMakeDayGroup& group, QWidget* parent, int x, int y)
{
    group.Create(parent, x, y);
    group.gboxMakeDay->setTitle(QStringLiteral("提出日"));
    group.gboxMakeDay->setGeometry(x, y, 200, 76);
    group.ChkbDate->setText(QStringLiteral("提出日を印刷する"));
    group.ChkbDate->setGeometry(8, 18, 180, 20);
    group.kdlcbMakeDay->setGeometry(8, 44, 64, 22);
    group.kmedtMakeDay->setGeometry(76, 44, 90, 22);
}

void TSyoyoDialogParts::Start(TmdlDefaultPrintForm1& dialog, const std::function<void()>& change)
{
    caption = dialog.windowTitle();
    const bool western = KaisyaDef.GengoKubun != 0;
    yotei.Setup(western, QStringLiteral("00/00;1; "), QStringLiteral("0000/00;1; "), EraList::Names, caption);
    todoke.Setup(caption);
    const QStringList rounds = funcSyoyoRoundNames();
    cboxSyoyo->addItems(rounds);
    // The index is set before the signal is connected, so the first load comes once, from the
    // direct call to change below.
    cboxSyoyo->setCurrentIndex(int(rounds.size()) - 1);
    if (rounds.isEmpty()) {
        dialog.btnOk->setEnabled(false);
        dialog.btnPreview->setEnabled(false);
    } else {
        change();
    }
    QObject::connect(cboxSyoyo, &QComboBox::currentIndexChanged, &dialog, change);
}

// The typed text holds no day, so the day of the round's pay date is added: a pay date of
// 2017/12/25 and a typed 2018/01 give 2018/01/25. Under era display a missing era gives 0.
TDateTime TSyoyoDialogParts::YoteiDate() const
{
    int y, m, d;
    decodeDate(funcSyoyoPayDate(Round()), y, m, d);
    const QString text = funcDateTextOf(edtYoteiYM->text()) + QString::asprintf("/%.2d", d);
    if (yotei.Western())
        return funcStrToDate(text);
    const QVariant era = cboxYoteiYM->KeyValue();
    if (!era.isValid() || era.isNull())
        return 0;
    return funcGenStoDt(text, era.toInt(), caption);
}

void TSyoyoDialogParts::ShowYotei(TDateTime date)
{
    if (date <= 0)
        return;
    int y, m, d;
    decodeDate(date, y, m, d);
    if (yotei.Western()) {
        edtYoteiYM->setText(QString::asprintf("%.4d/%.2d", y, m));
        return;
    }
    cboxYoteiYM->SetKeyValue(funcGenRecDt(caption, date));
    // The year is the first two characters of the era date text: with 29, a December date shows as
    // 29/12.
    edtYoteiYM->setText(funcGenDtToS(date, caption).left(2) + QString::asprintf("/%.2d", m));
}

// The pay month is shown first, so it stays when there is no stored row or the row's planned date
// is 0. Without a row, the tick and the submission date keep what they show.
std::optional<TSyoSokaRow> TSyoyoDialogParts::LoadRound(const db::Database& company)
{
    ShowYotei(funcSyoyoPayDate(Round()));
    std::optional<TSyoSokaRow> row = funcSyoSokaRead(company, Round());
    if (!row)
        return row;
    if (row->YoteiYMD > 0)
        ShowYotei(row->YoteiYMD);
    ChkbDate->setChecked(row->TodokeKbn);
    if (row->TodokeYMD > 0)
        todoke.Input.SetDate(row->TodokeYMD);
    return row;
}

}  // namespace wd::socialins
