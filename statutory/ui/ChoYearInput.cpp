/*
 * Turns the year of a print dialog into what the controls show and back into a Western year, for
 * both date styles a company can use. Setup fills the controls from KaisyaDef and the era table,
 * and Year reads them, so both test the same GengoKubun. Setup has to run before Year, since it
 * loads the era keys and the caption that Year passes on.
 */
#include "statutory/ui/ChoYearInput.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QGroupBox>
#include <QLabel>

namespace wd::statutory {

void TChoYearInput::Setup(const QString& caption)
{
    caption_ = caption;
    const int year = KaisyaDef.SyoriNen;
    try {
        const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
        if (KaisyaDef.GengoKubun != 0) {
            era_->hide();
            edit_->move(era_->pos());
            edit_->setMaxLength(4);
            edit_->setText(QString::number(year));
            return;
        }
        for (const TEra& e : eras.eras())
            era_->addItem(e.sign + QLatin1Char(' ') + e.name, e.key);
        // The era is the one in force on 31 December, so a year in which the era changes takes the
        // later one. With a hosei of 2018, the year 2024 shows as 06.
        if (const TEra* era = eras.ofDate(encodeDate(year, 12, 31))) {
            era_->setCurrentIndex(era_->findData(era->key));
            edit_->setText(QString::asprintf("%.2d", year - era->hosei));
        }
        edit_->setMaxLength(2);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("FormCreate"));
    }
}

int TChoYearInput::Year() const
{
    const int n = funcStrToInt(edit_->text());
    // A zero goes back as it is and is not sent through the era conversion.
    if (KaisyaDef.GengoKubun != 0 || n == 0)
        return n;
    return funcGenStoInt(QString::number(n), era_->currentData().toInt(), caption_);
}

QGroupBox* funcChoYearBox(QWidget* parent, const QRect& geometry, TKeyComboBox*& era, TKeyEdit*& edit)
{
    auto* box = new QGroupBox(QStringLiteral("処理年"), parent);
    box->setGeometry(geometry);
    era = new TKeyComboBox(box);
    era->setGeometry(8, 18, 80, 22);
    edit = new TKeyEdit(box);
    edit->setGeometry(92, 18, 44, 22);
    edit->setAlignment(Qt::AlignRight);
    procFieldRule(edit, FieldRule::count(QStringLiteral("処理年"), 1, 9999));
    auto* nen = new QLabel(QStringLiteral("年"), box);
    nen->setGeometry(140, 18, 20, 22);
    return box;
}

}  // namespace wd::statutory
