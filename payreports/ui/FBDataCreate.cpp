/*
 * Runs the dialog for one kind of transfer file and hands the user's entries to procFBDataWrite.
 * procFBDataCreate opens the engine tables, reads the state and the settings, lets
 * procFBDialogSetup fill the dialog, and after OK copies the fields back. The tables stay open
 * until it returns, because the write may recalculate. A failed open, a database error before the
 * dialog or a cancel ends it with nothing written.
 */
#include "payreports/ui/FBDataCreate.h"

#include "engine/EngineData.h"
#include "engine/uMeisai.h"
#include "engine/uNencho.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/mFBData.h"
#include "payreports/uFBData.h"
#include "platform/db/DbError.h"
#include "processing/ui/WindowNotice.h"

#include <QApplication>

namespace wd::payreports {

namespace {

QString caption(int kind)
{
    switch (kind) {
    case FBBonus: return QStringLiteral("賞与ＦＢデータ作成");
    case FBRefund: return QStringLiteral("還付金ＦＢデータ作成");
    default: return QStringLiteral("給与ＦＢデータ作成");
    }
}

}  // namespace

// The window title must be set beforehand, since an error message here uses it.
void procFBDialogSetup(TmdlFBData& d, int kind)
{
    d.FormCreate();
    // Stays 0 when no date is known, which leaves month and day blank.
    TDateTime proposed = 0;
    if (kind == FBSalary) {
        // The range begins at 1 at the lowest, even when KyuyoKaisiMM is 0, and ends at
        // KyuyoSyoriMM, which is also preselected.
        d.kpnlKyuyo->SetKikanStno(std::max(1, KaisyaDef.KyuyoKaisiMM));
        d.kpnlKyuyo->SetKikanEdno(KaisyaDef.KyuyoSyoriMM);
        d.kpnlKyuyo->SetStno(KaisyaDef.KyuyoSyoriMM);
        d.kpnlKyuyo->SetEdno(KaisyaDef.KyuyoSyoriMM);
        d.gboxKpnlKyuyo->show();
        // The proposed date belongs to the preselected month.
        proposed = engine::kyuyoSikyu(KaisyaDef.KyuyoSyoriMM);
    } else if (kind == FBBonus) {
        d.kpnlSyoyo->SetKikanStno(std::max(1, KaisyaDef.SyoyoKaisiKai));
        d.kpnlSyoyo->SetKikanEdno(KaisyaDef.SyoyoSyoriKai);
        d.kpnlSyoyo->SetStno(KaisyaDef.SyoyoSyoriKai);
        d.kpnlSyoyo->SetEdno(KaisyaDef.SyoyoSyoriKai);
        d.gboxKpnlSyoyo->show();
        proposed = engine::syoyoSikyu(KaisyaDef.SyoyoSyoriKai);
    } else {
        proposed = KaisyaDef.NenchoSikyubi;
    }
    int y = 0, m = 0, day = 0;
    if (proposed > 0)
        decodeDate(proposed, y, m, day);
    d.kedtMonth->setText(m ? QString::number(m) : QString());
    d.kedtDay->setText(day ? QString::number(day) : QString());
    d.gboxFurikomi->move(8, 4);
    d.gboxSyuturyoku->move(8, 96);
    // Both panels share one place, as no kind shows more than one of them here.
    d.gboxKpnlKyuyo->move(8, 210);
    d.gboxKpnlSyoyo->move(8, 210);
    // A failed read is reported, but the dialog can still open with these fields as they were.
    try {
        const TFBSettings s = funcFBSettingsRead();
        // Converted to a whole number first, because a double of 1234567 would print as
        // 1.23457e+06.
        d.kedtdTesuuRyo1->SetText(QString::number(qint64(s.TesuuRyo1)));
        d.kedtdTesuuRyo2->SetText(QString::number(qint64(s.TesuuRyo2)));
        d.kedtFileName->setText(s.FileName);
        d.kedtRecordLength->setText(QString::number(s.RecordLength));
        d.kcboxRecordEnd->setChecked(s.RecordEndKbn);
        d.kcboxDataEnd->setChecked(s.DataEndKbn);
    } catch (const db::DbError& e) {
        procDBEngineError(e, d.windowTitle(), QStringLiteral("funcFBTableOpen"));
    }
}

void procFBDataCreate(int kind)
{
    const QString title = caption(kind);
    const QString engineCaption = QStringLiteral("ＦＢデータ作成");
    if (!funcTableOpen(engineCaption))
        return;
    // Closes the tables on every way out from here. It is declared after the successful open, so a
    // failed open closes nothing, and before the dialog and the write, so it runs after both are
    // done.
    struct Close {
        const QString& caption;
        ~Close() { funcTableClose(caption); }
    } close{engineCaption};

    TFBChoice c;
    c.kind = kind;
    c.caption = engineCaption;
    TFBSettings settings;
    try {
        const db::Database company(QStringLiteral("Kelton"));
        c.salaryOpen = funcMikakuteiCheck(company, 0, KaisyaDef.KyuyoSyoriMM);
        c.bonusOpen = funcMikakuteiCheck(company, 1, KaisyaDef.SyoyoSyoriKai);
        // Read apart from the dialog's own copy: TesuuRyo3 has no field there, and this keeps its
        // stored value when the settings are saved.
        settings = funcFBSettingsRead();
    } catch (const db::DbError& e) {
        procDBEngineError(e, engineCaption, QStringLiteral("funcFBTableOpen"));
        return;
    }
    FBRequestMode = false;
    TmdlFBData d(QApplication::activeWindow());
    d.setWindowTitle(title);
    procFBDialogSetup(d, kind);
    if (d.exec() != mrOk)
        return;
    // Only the start number is taken, so a run covers one month or round; a refund has none and
    // passes 0.
    c.kai = kind == FBSalary ? d.kpnlKyuyo->Stno() : kind == FBBonus ? d.kpnlSyoyo->Stno() : 0;
    c.furiMotoCD = FBFuriKey;
    settings.TesuuRyo1 = funcStrToInt(d.kedtdTesuuRyo1->Text());
    settings.TesuuRyo2 = funcStrToInt(d.kedtdTesuuRyo2->Text());
    settings.FileName = d.kedtFileName->text();
    settings.RecordLength = funcStrToInt(d.kedtRecordLength->text());
    settings.RecordEndKbn = d.kcboxRecordEnd->isChecked();
    settings.DataEndKbn = d.kcboxDataEnd->isChecked();
    // Declared before the scope that uses it, so it is destroyed after that scope has ended.
    processing::TWindowNotice notice;
    EngineNoticeScope scope(notice);
    WaitCursor wait;
    // The choice keeps recalc at its default of true, which is why the engine tables must still be
    // open. Month and day go on as typed, their range being left to the record check, and the file
    // name entered serves both as a stored setting and as the path written.
    procFBDataWrite(c, settings, funcStrToInt(d.kedtMonth->text()), funcStrToInt(d.kedtDay->text()),
                    settings.FileName);
}

}  // namespace wd::payreports
