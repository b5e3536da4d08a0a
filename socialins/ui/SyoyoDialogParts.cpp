#include "socialins/ui/SyoyoDialogParts.h"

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
    gboxMakeDay = new QGroupBox(QStringLiteral("提出日"), parent);
    gboxMakeDay->setGeometry(x, y + 108, 200, 76);
    ChkbDate = new TKeyCheckBox(gboxMakeDay);
    ChkbDate->setObjectName(QStringLiteral("ChkbDate"));
    ChkbDate->setText(QStringLiteral("提出日を印刷する"));
    ChkbDate->setGeometry(8, 18, 180, 20);
    ChkbDate->setChecked(true);
    kdlcbMakeDay = new TKeyDBLookupComboBox(gboxMakeDay);
    kdlcbMakeDay->setObjectName(QStringLiteral("kdlcbMakeDay"));
    kdlcbMakeDay->setGeometry(8, 44, 64, 22);
    kmedtMakeDay = new TKeyMaskEdit(gboxMakeDay);
    kmedtMakeDay->setObjectName(QStringLiteral("kmedtMakeDay"));
    kmedtMakeDay->setGeometry(76, 44, 90, 22);
    yotei = TEraDateInput(cboxYoteiYM, edtYoteiYM);
    makeDay = TEraDateInput(kdlcbMakeDay, kmedtMakeDay);
}

void TSyoyoDialogParts::Setup(const QString& c)
{
    caption = c;
    const bool western = KaisyaDef.GengoKubun != 0;
    yotei.Setup(western, QStringLiteral("00/00;1; "), QStringLiteral("0000/00;1; "), EraList::Names, caption);
    makeDay.Setup(western, QStringLiteral("00/00/00;1; "), QStringLiteral("0000/00/00;1; "), EraList::Names, caption);
    makeDay.SetDate(today());
    const QSignalBlocker block(cboxSyoyo);
    cboxSyoyo->clear();
    const QStringList rounds = funcSyoyoRoundNames();
    cboxSyoyo->addItems(rounds);
    cboxSyoyo->setCurrentIndex(int(rounds.size()) - 1);
}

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
    edtYoteiYM->setText(funcGenDtToS(date, caption).left(2) + QString::asprintf("/%.2d", m));
}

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
        makeDay.SetDate(row->TodokeYMD);
    return row;
}

}  // namespace wd::socialins
