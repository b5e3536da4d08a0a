/*
 * Lets the user set up and print the summary sheet of a bonus payment round. procPrnSyoSoka hands
 * the dialog type and funcSyoSokaPrint to procSyoyoPrintRun; the print function recalculates the
 * round, collects the figures and builds the form. The dialog loads a round's saved entries when
 * the round changes and writes them back on OK, together with the attorney code. TSyoSokaPrint
 * works out its texts in the constructor, ReportMake draws the fixed form with empty labels, and
 * the band's beforePrint fills them. That callback holds a pointer to the TSyoSokaPrint, so the
 * object has to outlive the output of its report.
 */
#include "socialins/ui/mPrnSyoSoka.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "socialins/SyoyoNotice.h"

#include <QApplication>
#include <QFocusEvent>
#include <QIntValidator>
#include <QRegularExpressionValidator>

namespace wd::socialins {

namespace {

const QString kTitle = QStringLiteral("被保険者賞与支払届　総括表");

// The pattern also matches an empty string, so an edit made here can be left blank. Length and
// character set are enforced while typing; blank and range checks stay with the callers. The
// widget belongs to its Qt parent.
TKeyEdit* digitsEdit(QWidget* parent, const char* name, int x, int y, int w, int digits, bool right)
{
    auto* e = new TKeyEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(x, y, w, 22);
    e->setMaxLength(digits);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    if (right)
        e->SetAlignment(taRightJustify);
    return e;
}

}  // namespace

// ------------------------------------------------------------------ dialog

TmdlPrnSyoSoka::TmdlPrnSyoSoka(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrnSyoSoka"));
    setWindowTitle(QStringLiteral("賞与支払届総括表の印刷"));
    parts.Create(pnlLeft, 8, 4);
    auto* romusi = new QGroupBox(QStringLiteral("社労士コード"), pnlLeft);
    romusi->setGeometry(216, 4, 110, 50);
    txtRomusi = digitsEdit(romusi, "txtRomusi", 8, 18, 90, 4, false);
    auto* tuban = new QGroupBox(QStringLiteral("賞与支払届通番"), pnlLeft);
    tuban->setGeometry(334, 4, 116, 50);
    txtTuban = digitsEdit(tuban, "txtTuban", 8, 18, 60, 3, true);
    procFieldRule(txtRomusi, FieldRule::digitCode(QStringLiteral("社会保険労務士コード"), 4));
    procFieldRule(txtTuban, FieldRule::digitCode(QStringLiteral("通番"), 3));
    auto* mae = new QGroupBox(QStringLiteral("変更前の賞与支払予定月"), pnlLeft);
    mae->setGeometry(216, 58, 234, 50);
    auto* ato = new QGroupBox(QStringLiteral("変更後の賞与支払予定月"), pnlLeft);
    ato->setGeometry(216, 112, 234, 50);
    for (int i = 0; i < 4; ++i) {
        // Both groups are filled in one pass with a step of 56 pixels, so the edits start at x 8,
        // 64, 120 and 176. The last caption stands at 210, inside the box width of 234.
        for (QGroupBox* box : {mae, ato}) {
            TKeyEdit* e = digitsEdit(box, box == mae ? "txtYoteiMaeMM" : "txtYoteiAtoMM", 8 + 56 * i, 18, 32, 2, true);
            // The suffix counts from 1 while the arrays count from 0: txtYoteiMaeMM[0] carries the
            // object name txtYoteiMaeMM1.
            e->setObjectName(e->objectName() + QString::number(i + 1));
            auto* m = new QLabel(QStringLiteral("月"), box);
            m->move(42 + 56 * i, 22);
            (box == mae ? txtYoteiMaeMM : txtYoteiAtoMM)[size_t(i)] = e;
            // 0 is inside the permitted range because it stands for a month that is not given.
            procFieldRule(e, FieldRule::count(QStringLiteral("支払予定月"), 0, 12).withMessage(QStringLiteral("月の入力が誤っています。")));
            // Being watched here is what makes eventFilter run txtYoteiMaeMM1Exit when the edit
            // loses the focus.
            e->installEventFilter(this);
        }
    }
    parts.edtYoteiYM->installEventFilter(this);
    parts.kmedtMakeDay->installEventFilter(this);
}

void TmdlPrnSyoSoka::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    parts.Start(*this, [this] { cboxSyoyoChange(); });
    try {
        db::Table fd(db::Database(QStringLiteral("Kelton")), QStringLiteral("tSyahoFD.db"));
        fd.first();
        // Without a row the code stays blank; btnOkClick then creates the row on the first OK.
        if (!fd.eof())
            txtRomusi->setText(fd[QStringLiteral("ROUMUSICD")].asString());
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
    }
}

// Fills the dialog for the chosen round in two steps: defaults first, then the saved values over
// them. Resetting first keeps the months and the serial number of the round shown before from
// staying behind when the new round has no row or the read fails.
void TmdlPrnSyoSoka::cboxSyoyoChange()
{
    // No round is selected, so there is nothing to load and the fields stay as they are.
    if (parts.cboxSyoyo->currentIndex() < 0)
        return;
    // The default has to be a number that btnOkClick accepts, and that check refuses both blank
    // and 0.
    txtTuban->setText(QStringLiteral("1"));
    parts.ChkbDate->setChecked(true);
    for (int i = 0; i < 4; ++i) {
        txtYoteiMaeMM[size_t(i)]->clear();
        txtYoteiAtoMM[size_t(i)]->clear();
    }
    try {
        const std::optional<TSyoSokaRow> row = parts.LoadRound(db::Database(QStringLiteral("Kelton")));
        if (!row)
            return;
        // 0 in the row means no serial number was stored, so the default 1 stays.
        if (row->Tuban != 0)
            txtTuban->setText(QString::number(row->Tuban));
        for (int i = 0; i < 4; ++i) {
            // A stored 0 is an unused month and is shown as a blank edit, not as the digit 0.
            if (row->MaeYoteiMM[size_t(i)] != 0)
                txtYoteiMaeMM[size_t(i)]->setText(QString::number(row->MaeYoteiMM[size_t(i)]));
            if (row->AtoYoteiMM[size_t(i)] != 0)
                txtYoteiAtoMM[size_t(i)]->setText(QString::number(row->AtoYoteiMM[size_t(i)]));
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("cboxSyoyoChange"));
    }
}

// Accepts or refuses one month as its edit is left. An entry of 00 is blanked and accepted; 13
// brings a warning and takes the focus back. eventFilter ignores the returned value, so the
// refusal works through the message and the focus alone.
bool TmdlPrnSyoSoka::txtYoteiMaeMM1Exit(TKeyEdit* edit)
{
    const int m = funcStrToInt(edit->text());
    if (m == 0) {
        edit->clear();
        return true;
    }
    if (m > 12) {
        funcMsgDlg(QStringLiteral("月の入力が誤っています。"), MsgKind::Warning);
        edit->setFocus();
        return false;
    }
    return true;
}

// Checks months and dates at the moment their field loses the focus. Nothing is checked while the
// dialog is hidden or once the focus has gone to btnEsc, so a user who cancels is not held up by a
// half-typed value.
bool TmdlPrnSyoSoka::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && isVisible() && !btnEsc->hasFocus()) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Opening a popup menu or switching to another window does not count as leaving the field;
        // without this test both would raise the warnings.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            for (size_t i = 0; i < 4; ++i)
                for (TKeyEdit* edit : {txtYoteiMaeMM[i], txtYoteiAtoMM[i]})
                    if (watched == edit)
                        txtYoteiMaeMM1Exit(edit);
            const bool yotei = watched == parts.edtYoteiYM;
            // A date tied to its rule was read by it as it was left.
            if ((yotei || watched == parts.kmedtMakeDay) && !funcFieldRuleOf(static_cast<QWidget*>(watched))) {
                // Both date readers return 0 for text that is no valid date, so one test serves
                // the two fields.
                if ((yotei ? parts.YoteiDate() : parts.TodokeDate()) == 0) {
                    funcMsgDlg(QStringLiteral("日付の入力が妥当ではありません。"), MsgKind::Warning);
                    static_cast<QWidget*>(watched)->setFocus();
                }
            }
        }
    }
    // The event goes on to the base class after a refusal too, so the edit still handles its own
    // loss of focus.
    return TmdlDefaultPrintForm1::eventFilter(watched, e);
}

// The base handler runs first, and a failed check or a database error afterwards calls KeepOpen.
// The checks stop at the first failure, and nothing is written until all of them have passed.
void TmdlPrnSyoSoka::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    // Shows the warning, puts the focus on the field at fault and keeps the dialog open. It
    // returns nothing, which is why the checks can leave the method with a single return
    // refuse(...).
    auto refuse = [this](const QString& text, QWidget* focus) {
        funcMsgDlg(text, MsgKind::Warning);
        focus->setFocus();
        KeepOpen();
    };
    if (parts.cboxSyoyo->currentText().isEmpty())
        return refuse(QStringLiteral("賞与が選択されていません。"), parts.cboxSyoyo);
    if (funcTrim(txtTuban->text()).isEmpty())
        return refuse(QStringLiteral("賞与支払届通番が入力されていません。"), txtTuban);
    if (funcStrToInt(txtTuban->text()) == 0)
        return refuse(QStringLiteral("賞与支払届通番が誤っています。"), txtTuban);
    // The months are tested again because the check on leaving a field only warns: the user can
    // still go on to OK with 13 in an edit.
    for (size_t i = 0; i < 4; ++i)
        for (TKeyEdit* edit : {txtYoteiMaeMM[i], txtYoteiAtoMM[i]})
            if (funcStrToInt(edit->text()) > 12)
                return refuse(QStringLiteral("月の入力が誤っています。"), edit);
    if (parts.YoteiDate() == 0)
        return refuse(QStringLiteral("日付の入力が妥当ではありません。"), parts.edtYoteiYM);
    // The submission date matters only if it is to be printed; with the box cleared, a blank or
    // invalid date passes.
    if (parts.ChkbDate->isChecked() && parts.TodokeDate() == 0)
        return refuse(QStringLiteral("日付の入力が妥当ではありません。"), parts.kmedtMakeDay);
    try {
        const db::Database company(QStringLiteral("Kelton"));
        const TSyoSokaChoice c = Choice();
        TSyoSokaRow row;
        row.Kai = c.Kai;
        row.Tuban = c.Tuban;
        row.YoteiYMD = c.YoteiDate;
        row.TodokeKbn = c.TodokePrint;
        row.TodokeYMD = c.TodokeDate;
        row.MaeYoteiMM = c.MaeYoteiMM;
        row.AtoYoteiMM = c.AtoYoteiMM;
        // The round's row and the attorney code are written under one transaction, and commit is
        // reached only when both writes have gone through without an exception.
        db::Transaction tx(company);
        procSyoSokaWrite(company, row, true);
        db::Table fd(company, QStringLiteral("tSyahoFD.db"));
        fd.first();
        // The table may still be empty. A new row then needs start values for its other fields,
        // whereas an existing row keeps them and has just its code changed.
        if (fd.eof()) {
            fd.append();
            fd[QStringLiteral("Path")].setAsString(QStringLiteral("A:\\SHFD0006.TXT"));
            fd[QStringLiteral("FDNo")].setAsInteger(1);
            fd[QStringLiteral("TEISYUTU")].setAsInteger(0);
        } else {
            fd.edit();
        }
        // The text is stored as typed, so leading zeros survive: 0012 stays 0012 here, while
        // Choice() turns it into the number 12.
        fd[QStringLiteral("ROUMUSICD")].setAsString(txtRomusi->text());
        fd.post();
        tx.commit();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("btnOkClick"));
        KeepOpen();
    }
}

// Reads the fields as they stand, without checking them. The limits on months, dates and serial
// number hold only after btnOkClick has passed.
TSyoSokaChoice TmdlPrnSyoSoka::Choice() const
{
    TSyoSokaChoice c;
    c.Kai = parts.Round();
    c.YoteiDate = parts.YoteiDate();
    for (size_t i = 0; i < 4; ++i) {
        c.MaeYoteiMM[i] = funcStrToInt(txtYoteiMaeMM[i]->text());
        c.AtoYoteiMM[i] = funcStrToInt(txtYoteiAtoMM[i]->text());
    }
    c.TodokePrint = parts.ChkbDate->isChecked();
    c.TodokeDate = parts.TodokeDate();
    c.RoumusiCode = funcStrToInt(txtRomusi->text());
    c.Tuban = funcStrToInt(txtTuban->text());
    return c;
}

// ------------------------------------------------------------------ the form

TSyoSokaPrint::TSyoSokaPrint(const TSyoSokaChoice& choice, const TSyoSokaFigures& figures, const TEraTable& eras)
    : texts_(funcSyoSokaTexts(choice, figures, eras)),
      eras_(funcSyoyoEraCaptions(eras, funcSyoyoPayDate(choice.Kai), choice.YoteiDate, choice.TodokePrint,
                                 choice.TodokeDate))
{
}

// Builds the whole sheet in one band: frames and captions first, then the numbered data labels.
// The coordinates are millimetres on an A4 sheet, hence the band height of 297. Call it once the
// report may be replaced, as it assigns a new MyReport.
void TSyoSokaPrint::ReportMake()
{
    procPageNoClear();
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 9, kPaperA4, 0, 0, 0, 0, 0, false, false, false, true,
                                false, false);
    TQRBand* d = MyReport->detail();
    d->height = 297;
    // No data source is attached in this method, so the report is told to print its page even
    // without records.
    MyReport->printIfEmpty = true;
    MyReport->beforePrint = [] { procPageNoClear(); };
    // Receives the line drawn last; the lines are not touched again, so one variable serves for
    // all of them.
    TQRPrintable* shape = nullptr;
    // The alignment decides what x means: 0 makes it the left edge, 1 the right edge and 2 the
    // centre. The title, for example, is centred at 105, the middle of a sheet 210 wide.
    auto text = [d](const QString& t, int align, double x, double y, double size) {
        TQRLabel* l = nullptr;
        procQRLabel(d, l, t, x, y, 0, true, align, size, 0);
    };
    auto L = [&](const char* t, double x, double y, double size) { text(QString::fromUtf8(t), 0, x, y, size); };
    auto era = [&](const QString& name, double x, double y) { text(name, 0, x, y, 7); };
    auto R = [&](const char* t, double x, double y, double size) { text(QString::fromUtf8(t), 1, x, y, size); };
    auto C = [&](const char* t, double x, double y, double size) { text(QString::fromUtf8(t), 2, x, y, size); };
    auto h = [&](double x1, double x2, double y, bool dotted = false) {
        procQRLine(d, shape, 0, x1, y, x2 - x1, 0, 0, 0, dotted ? 2 : 0, 3, 1);
    };
    auto v = [&](double x, double y1, double y2, bool dotted = false) {
        procQRLine(d, shape, 0, x, y1, 0, y2 - y1, 0, 0, dotted ? 2 : 0, 2, 1);
    };
    auto hb = [&](double x1, double x2, double y) { procQRLine(d, shape, 0, x1, y, x2 - x1, 0, 0, ThinBarWidth, 0, 3, 2); };
    auto vb = [&](double x, double y1, double y2) { procQRLine(d, shape, 0, x, y1, 0, y2 - y1, 0, ThinBarWidth, 0, 2, 2); };
    auto barRect = [&](double x1, double y1, double x2, double y2) {
        hb(x1, x2, y1);
        hb(x1, x2, y2);
        vb(x1, y1, y2);
        vb(x2, y1, y2);
    };
    // Sets a ring and a smaller letter 0.4 further right and down, so the letter comes to stand
    // inside the ring.
    auto circled = [&](const char* letter, double x, double y) {
        L("○", x, y, 8);
        L(letter, x + 0.4, y + 0.4, 5);
    };

    // Form code.
    h(20.5, 48.5, 15);
    h(20.5, 48.5, 28);
    h(20.5, 44, 19);
    for (double x : {20.5, 31.9, 43.9, 48.5})
        v(x, 15, 28);
    barRect(20.5, 19, 44, 28);
    for (double x : {24.3, 28.1, 35.9, 39.9})
        v(x, 19, 28, true);
    C("届書コード", 26.25, 16, 6);
    C("処理区分", 38, 16, 6);
    C("２", 22.5, 22, 8);
    C("６", 26.5, 22, 8);
    C("６", 30.5, 22, 8);
    L("※", 32.5, 20, 6);
    C("届", 46, 18, 8);
    C("書", 46, 22, 8);
    // Title.
    L("健   康   保   険", 52.5, 20.5, 9);
    L("厚 生 年 金 保 険", 52.5, 24.5, 9);
    C("被保険者賞与支払届", 105, 18, 14);
    C("総括表", 105, 24, 14);
    // Office-use stamps.
    for (double y : {15.0, 19.0, 32.0})
        h(132.5, 196.5, y);
    for (double x : {132.5, 148.5, 164.5, 180.5, 196.5})
        v(x, 15, 32);
    C("事務センター長", 140.5, 15.5, 4);
    C("所　長", 140.5, 17.5, 4);
    C("副事務センター長", 156.5, 15.5, 4);
    C("副　所　長", 156.5, 17.5, 4);
    C("グループ長", 172.5, 15.5, 4);
    C("課　長", 172.5, 17.5, 4);
    C("担　当　者", 188.5, 16.5, 4);
    // Office codes.
    h(20.5, 71.5, 37.5);
    hb(20.5, 71.5, 42.5);
    hb(20.5, 71.5, 52.5);
    for (double x : {20.5, 48.5, 71.5}) {
        v(x, 37.5, 42.5);
        vb(x, 42.5, 52.5);
    }
    C("①事業所整理符号", 34.5, 39, 7);
    C("②事業所番号", 60, 39, 7);
    // Attorney code and serial number.
    for (double y : {37.5, 42.5, 52.5})
        h(145.5, 196.5, y);
    for (double x : {145.5, 167.5, 196.5})
        v(x, 37.5, 52.5);
    C("社労士コード", 156.5, 39, 7);
    C("賞与支払届通番", 182, 39, 7);
    // Payment year-months, paid or not.
    for (double y : {58.0, 63.0, 73.0})
        h(20.5, 104.5, y);
    for (double x : {20.5, 48.5, 79.0, 104.5})
        v(x, 58, 73);
    barRect(48.5, 63, 104.5, 73);
    vb(79, 63, 73);
    for (double x : {58.5, 63.5, 73.5})
        v(x, 66, 73, true);
    v(68.5, 64, 73);
    circled("ア", 21, 59.5);
    C("　賞与支払予定年月", 34.5, 59.5, 7);
    C("③ 賞 与 支 払 年 月", 63.75, 59.5, 7);
    C("④ 支給・不支給", 92, 59.5, 7);
    era(eras_.Yotei, 21.5, 67);
    L("年", 34.5, 67, 7);
    L("月", 45, 67, 7);
    era(eras_.Paid, 49.5, 67);
    R("年", 68, 63.5, 6);
    R("月", 78.5, 63.5, 6);
    C("支給     0", 92, 65, 7);
    C("不支給   1", 92, 69, 7);
    // Persons paid and total.
    for (double y : {78.5, 85.0, 93.5})
        h(20.5, 115.5, y);
    for (double x : {20.5, 50.5, 115.5})
        v(x, 78.5, 93.5);
    // Draws the digit separators, 5 apart from 25.5 to 110.5. These values are exact in binary, so
    // comparing them with == works. 50.5 is left out because the full-height line already stands
    // there. The solid lines mark groups of three: the 13 amount cells from 50.5 to 115.5 split
    // into 1, 3, 3, 3 and 3.
    for (double x = 25.5; x <= 110.5 + 1e-9; x += 5) {
        const bool solid = x == 35.5 || x == 55.5 || x == 70.5 || x == 85.5 || x == 100.5;
        if (x != 50.5)
            v(x, 87, 93.5, !solid);
    }
    circled("イ", 21, 79.5);
    C("　　賞与を支給した", 35.5, 79.5, 7);
    C("　　被 保 険 者 数", 35.5, 82.5, 7);
    L("○", 51, 80.9, 8);
    L("ウ", 51.4, 81.4, 5);
    C("　　賞 与 支 給 総 額", 83, 80.9, 7);
    R("人", 50, 85.5, 6);
    R("円", 115, 85.5, 6);
    // Insured persons.
    for (double y : {99.0, 105.5, 114.0})
        h(20.5, 50.5, y);
    v(20.5, 99, 114);
    v(50.5, 99, 114);
    v(35.5, 107.5, 114);
    for (double x : {25.5, 30.5, 40.5, 45.5})
        v(x, 107.5, 114, true);
    circled("エ", 21, 101);
    C("　　被 保 険 者 人 数", 35.5, 101, 7);
    R("人", 50, 106, 6);
    // Bonus name and planned months.
    h(20.5, 160.5, 119.5);
    h(20.5, 160.5, 136.5);
    h(20.5, 154, 128);
    for (double x : {20.5, 74.0, 114.0, 154.0, 160.5})
        v(x, 119.5, 136.5);
    for (double x : {84.0, 94.0, 104.0})
        v(x, 130, 136.5, true);
    barRect(114, 128, 154, 136.5);
    for (double x : {124.0, 134.0, 144.0})
        v(x, 130, 136.5);
    for (double x : {119.0, 129.0, 139.0, 149.0})
        v(x, 130, 136.5, true);
    circled("オ", 21, 123);
    C("　　賞　与　の　名　称", 47.25, 123, 7);
    L("○", 74.5, 121.5, 8);
    L("カ", 74.9, 121.9, 5);
    C("　　変 更 前 の 賞 与", 94, 121.5, 7);
    C("　　支 払  予  定  月", 94, 124.5, 7);
    C("⑤　変 更 後 の 賞 与", 134, 121.5, 7);
    C("　　支 払  予  定  月", 134, 124.5, 7);
    // Eight month captions in one run: the first four end at 83.5 to 113.5 in the block before the
    // change, the other four at 123.5 to 153.5 in the block after it.
    for (int k = 0; k <= 7; ++k)
        R("月", 83.5 + 10 * k, 128.5, 6);
    C("送", 157.25, 124.5, 8);
    C("信", 157.25, 128.5, 8);
    // Submission date, attorney.
    for (double y : {142.0, 146.0, 163.0})
        h(20.5, 122.5, y);
    v(20.5, 142, 163);
    v(122.5, 142, 163);
    C("社　会　保　険　労　務　士　記　載　欄", 71.5, 143, 7);
    L("印", 115.5, 155, 8);
    era(eras_.Todoke, 141.5, 143);
    L("年", 158.5, 143, 7);
    L("月", 173.5, 143, 7);
    L("日提出", 188.5, 143, 7);
    L("受 付 日 付 印", 162.5, 151, 7);
    // Office.
    d->addRect(20.5, 168.5, 176, 42.5, {});
    L("事業所所在地", 24.5, 175.5, 7);
    L("〒", 44.5, 175.5, 7);
    L("-", 56.5, 175.5, 7);
    L("事業所名称", 24.5, 186.5, 7);
    L("事業主氏名", 24.5, 197.5, 7);
    L("電　　　話", 24.5, 205.5, 7);
    L("(", 77.5, 205.5, 7);
    L(")", 91.5, 205.5, 7);
    L("局", 94.5, 205.5, 7);
    L("番", 116.5, 205.5, 7);
    L("印", 186.5, 197.5, 7);
    // Notes.
    L("【記入上の注意】", 27, 220, 8);
    static const char* const notes[14] = {
        "１．※印欄は、記入しないで下さい。",
        "２．④は、賞与の支給が有ったとき、支給「０」に丸印を付けて下さい。",
        "　　また、支給が無かったとき、不支給「１」に丸印を付けて下さい。",
        "３．ウは、全被保険者の賞与支払届⑤欄「賞与額（合計）」を総計した額を記入して下さい。",
        "４．エは、賞与を支給した日現在の被保険者数を記入して下さい。",
        "５．オは、賞与、決算手当、期末手当のように支給した賞与の種類別にその名称を記入して下さい。",
        "６．⑤は、現在の賞与支払予定月がカの賞与支払予定月と異なるとき記入して下さい。",
        "７．賞与の支給が無い場合、イ、ウに記入しないで下さい。",
        "８．事業主の押印については、署名（自筆）の場合は省略できます。",
        "９．本手続は電子申請による届出も可能です。なお、全国健康保険協会が管掌する健康保険及び厚生年金保険においては、",
        "　　本手続について、社会保険労務士が電子申請により本届書の提出に関する手続を事業主に代わって行う場合には、当",
        "　　該社会保険労務士が当該事業主の提出代行者であることを証明することができるものを本届書の提出と併せて送信す",
        "　　ることをもって、当該事業主の電子署名に代えることができます。（当該届書は、賞与支払届の添付書類として送信",
        "　　して下さい。）"};
    // The rows are 3.7 apart, so the fourteenth stands at 271.8, still on the sheet.
    for (int i = 0; i < 14; ++i)
        L(notes[i], 26, 223.7 + 3.7 * i, 8);

    // The data texts, in the order of the blocks.
    struct Place {
        double x, y, size;
        int align;
    };
    // The index is the number of the text in texts_, counted from 1; entry 0 is unused. Moving a
    // text to another number here without changing funcSyoSokaTexts would print it in the wrong
    // box.
    std::array<Place, kSyoSokaLabels + 1> at{};
    at[1] = {34.5, 47, 8, 2};
    at[2] = {60, 47, 8, 2};
    at[3] = {156.25, 47, 8, 2};
    at[4] = {181, 47, 8, 2};
    at[5] = {32.5, 67, 8, 1};
    at[6] = {43.5, 67, 8, 1};
    for (int i = 0; i < 4; ++i)
        at[size_t(7 + i)] = {62.5 + 5 * i, 67, 8, 1};
    // These two stand level with the captions for paid and not paid and are set larger than the
    // other data.
    at[11] = {99.8, 64, 12, 1};
    at[12] = {99.8, 68, 12, 1};
    for (int i = 0; i < 6; ++i)
        at[size_t(13 + i)] = {24.0 + 5 * i, 88.5, 8, 1};
    // One label for each of the 13 amount cells, right-aligned 3.5 into its cell: the first cell
    // starts at 50.5 and its label ends at 54.0.
    for (int i = 0; i < 13; ++i)
        at[size_t(19 + i)] = {54.0 + 5 * i, 88.5, 8, 1};
    for (int i = 0; i < 6; ++i)
        at[size_t(32 + i)] = {24.0 + 5 * i, 109, 8, 1};
    at[38] = {47, 131.5, 8, 2};
    for (int i = 0; i < 4; ++i)
        at[size_t(39 + i)] = {81.5 + 10 * i, 131.5, 8, 1};
    // The months after the change take one label per digit, two for each month, while the months
    // before it take one label each.
    for (int i = 0; i < 8; ++i)
        at[size_t(43 + i)] = {118.0 + 5 * i, 131.5, 8, 1};
    at[51] = {156.5, 142.5, 8, 1};
    at[52] = {171.5, 142.5, 8, 1};
    at[53] = {187.5, 142.5, 8, 1};
    at[54] = {71.5, 153, 8, 2};
    at[55] = {54.5, 175.5, 8, 1};
    at[56] = {67.5, 175.5, 8, 1};
    at[57] = {70.5, 175.5, 8, 0};
    at[58] = {70.5, 178.5, 8, 0};
    at[59] = {45.5, 186.5, 8, 0};
    at[60] = {45.5, 197.5, 8, 0};
    at[61] = {73.5, 205, 8, 1};
    at[62] = {89.5, 205, 8, 1};
    at[63] = {111.5, 205, 8, 1};
    // The labels are created empty and kept in lblData_, so that beforePrint can reach them by the
    // same number.
    for (int i = 1; i <= kSyoSokaLabels; ++i) {
        const Place& p = at[size_t(i)];
        procQRLabel(d, lblData_[size_t(i)], QString(), p.x, p.y, 0, true, p.align, p.size, 0);
    }
    // The figures were worked out before the form: every rendering shows
    // the same page.
    d->beforePrint = [this](TQRBand&, bool&) {
        for (int i = 1; i <= kSyoSokaLabels; ++i)
            lblData_[size_t(i)]->text = texts_[size_t(i)];
    };
}

// ------------------------------------------------------------------ the run

bool funcSyoSokaPrint(const TSyoSokaChoice& choice, int result)
{
    const QString caption = QStringLiteral("賞与支払届総括表の印刷");
    try {
        const db::Database company(QStringLiteral("Kelton"));
        const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
        TSyoSokaFigures figures;
        bool haveCompany = false;
        {
            // The inner block ends the wait cursor before a message or the preview appears.
            WaitCursor wait;
            if (!funcSyoyoRoundReCalc(company, choice.Kai, caption))
                return false;
            // The figures are read after the recalculation, so they come from the round's renewed
            // payslips.
            figures = funcSyoSokaFigures(company, choice.Kai);
            db::Table kaisya(company, QStringLiteral("mKaisya.DB"));
            kaisya.first();
            haveCompany = !kaisya.eof();
        }
        // A company without a master record has nothing to print. The user is told so, and true is
        // returned because this is not a failure.
        if (!haveCompany) {
            funcMsgDlg(QStringLiteral("[") + kTitle + QStringLiteral("],,印刷対象のデータがありませんでした。"),
                       MsgKind::Warning);
            return true;
        }
        // print is declared before reportScope and is therefore destroyed after it, so the object
        // behind the band's callback is still there when the scope ends.
        TSyoSokaPrint print(choice, figures, eras);
        TReportScope reportScope;
        print.ReportMake();
        procReportOutput(result);
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, QString(), QStringLiteral("procPrnSyoSoka"));
        return false;
    }
}

void procPrnSyoSoka()
{
    procSyoyoPrintRun<TmdlPrnSyoSoka>(funcSyoSokaPrint);
}

}  // namespace wd::socialins
