/*
 * Turns a masked edit, with or without an era list beside it, into one date value and back.
 * Setup() comes first: it sets the mask and the flag by which Date() and SetDate() choose between
 * the Western and the era conversion. The value 0 stands for no date in both directions.
 * TMakeDayGroup builds such a pair in a group box with a tick; its Create() must run before its
 * Setup(), which works on the controls made there.
 */
#include "foundation/controls/EraDateInput.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

namespace wd {

// Inner blanks go as well, so an untouched mask "  /  /  " becomes "//", the text Date() and
// IsBlank() take for no entry.
QString funcDateTextOf(const QString& masked)
{
    QString t = masked;
    t.remove(u' ');
    return t;
}

void loadEraList(TKeyDBLookupComboBox* box, EraList list, const QString& caption)
{
    box->KeepsBlank = true;
    QList<std::pair<QVariant, QString>> rows;
    // An era is also chosen by typing its letter (S for 昭和).
    QStringList signs;
    // rows and signs run in parallel, one sign for each row, so the blank row needs its empty
    // sign.
    if (list == EraList::SignsWithBlank) {
        rows.append({QVariant(), QString()});
        signs.append(QString());
    }
    try {
        db::Query q(db::Database(QStringLiteral("KeltonHolder")),
                    QStringLiteral("SELECT Searchkey, GengoSign, GengoMei FROM \"mGengo.db\" ORDER BY Searchkey"));
        for (q.open(); !q.eof(); q.next()) {
            const QString name = q.field(QStringLiteral("GengoMei")).asString();
            const QString sign = q.field(QStringLiteral("GengoSign")).asString().trimmed();
            rows.append({q.field(QStringLiteral("Searchkey")).asInteger(),
                         list == EraList::SignsWithBlank ? sign + u'|' + name : name});
            signs.append(sign);
        }
    } catch (const db::DbError& e) {
        // The error is not thrown on: the box still gets the rows gathered so far, with
        // SignsWithBlank at least the blank one.
        procDBEngineError(e, caption, QStringLiteral("FormCreate"));
    }
    box->SetListRows(rows, signs);
}

void TEraDateInput::Setup(bool western, const QString& eraMask, const QString& westernMask, EraList list,
                          const QString& caption)
{
    western_ = western;
    caption_ = caption;
    if (western) {
        edit_->SetEditMask(westernMask);
        if (era_) {
            // The four-digit year wants the room the era's list leaves.
            const int right = edit_->geometry().right();
            // QRect::right() is x + width - 1, hence the + 1. With the list at x 136 and the edit
            // at 200, 64 wide, right is 263 and the new width 128. A second call gives the same
            // result.
            edit_->setGeometry(era_->x(), era_->y(), right + 1 - era_->x(), edit_->height());
            era_->hide();
        }
        return;
    }
    edit_->SetEditMask(eraMask);
    if (!era_)
        return;
    loadEraList(era_, list, caption);
    era_->show();
}

TDateTime TEraDateInput::Date() const
{
    const QString text = funcDateTextOf(edit_->text());
    if (text.isEmpty() || text == QStringLiteral("//"))
        return 0;
    if (western_)
        return funcStrToDate(text);
    if (!era_ || era_->KeyValue().isNull() || !era_->KeyValue().isValid())
        return 0;
    return funcGenStoDt(text, era_->KeyValue().toInt(), caption_);
}

void TEraDateInput::SetDate(TDateTime date)
{
    if (date <= 0) {
        Clear();
        return;
    }
    if (western_) {
        edit_->setText(formatDate(date));
        return;
    }
    // Era and digits are worked out from the same date, so that Date() reads the pair back
    // together.
    if (era_)
        era_->SetKeyValue(funcGenRecDt(caption_, date));
    edit_->setText(funcGenDtToS(date, caption_));
}

void TEraDateInput::Clear()
{
    edit_->setText(QString());
    if (era_)
        era_->SetKeyValue(QVariant());
}

bool TEraDateInput::IsBlank() const
{
    const QString text = funcDateTextOf(edit_->text());
    return text.isEmpty() || text == QStringLiteral("//");
}

bool TEraDateInput::Normalise()
{
    if (IsBlank())
        return true;
    const TDateTime d = funcStrToDate(funcDateTextOf(edit_->text()));
    if (d <= 0)
        return false;
    // The date is taken apart only to pad it. In the era form the year keeps its last two digits:
    // a date decoded as 2006, 4, 1 is written "06/04/01". The chosen era is not read here.
    int y = 0, m = 0, day = 0;
    decodeDate(d, y, m, day);
    if (western_)
        edit_->setText(QString::asprintf("%.4d/%.2d/%.2d", y, m, day));
    else
        edit_->setText(QString::asprintf("%.2d/%.2d/%.2d", y % 100, m, day));
    return true;
}

void TMakeDayGroup::Create(QWidget* parent, int x, int y)
{
    gboxMakeDay = new QGroupBox(QStringLiteral("作成日"), parent);
    gboxMakeDay->setObjectName(QStringLiteral("gboxMakeDay"));
    gboxMakeDay->setGeometry(x, y, 270, 50);
    ChkbDate = new TKeyCheckBox(gboxMakeDay);
    ChkbDate->setObjectName(QStringLiteral("ChkbDate"));
    ChkbDate->setText(QStringLiteral("作成日を印刷する"));
    ChkbDate->setGeometry(8, 18, 124, 22);
    ChkbDate->setChecked(true);
    kdlcbMakeDay = new TKeyDBLookupComboBox(gboxMakeDay);
    kdlcbMakeDay->setObjectName(QStringLiteral("kdlcbMakeDay"));
    kdlcbMakeDay->setGeometry(136, 18, 60, 22);
    kmedtMakeDay = new TKeyMaskEdit(gboxMakeDay);
    kmedtMakeDay->setObjectName(QStringLiteral("kmedtMakeDay"));
    kmedtMakeDay->setGeometry(200, 18, 64, 22);
    Input = TEraDateInput(kdlcbMakeDay, kmedtMakeDay);
    // The lambda holds this, so the struct must stay at its address as long as the group box
    // lives. clicked comes from the operator, not from setChecked(); code that sets the tick
    // itself calls ChkbDateClick().
    QObject::connect(ChkbDate, &QCheckBox::clicked, gboxMakeDay, [this] { ChkbDateClick(); });
}

void TMakeDayGroup::Setup(const QString& caption)
{
    Input.Setup(KaisyaDef.GengoKubun != 0, QStringLiteral("00/00/00;1; "), QStringLiteral("0000/00/00;1; "),
                EraList::Names, caption);
    Input.SetDate(today());
    // Tied after SetDate(), so today's date is the entry a refused text goes back to. The hidden
    // list of the Western form is not passed, as no era counts there.
    procFieldRule(kmedtMakeDay, FieldRule::eraDate(QStringLiteral("作成日")), Input.Western() ? nullptr : kdlcbMakeDay);
}

void TMakeDayGroup::ChkbDateClick()
{
    // Only the controls are switched. Date() does not look at the tick, so a caller checks
    // ChkbDate as well.
    kdlcbMakeDay->setEnabled(ChkbDate->isChecked());
    kmedtMakeDay->setEnabled(ChkbDate->isChecked());
}

}  // namespace wd
