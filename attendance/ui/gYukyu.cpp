#include "attendance/ui/gYukyu.h"

#include "attendance/ui/YukyuList.h"
#include "attendance/ui/mFuyoCheck.h"
#include "attendance/ui/mFuyoDay.h"
#include "attendance/ui/mFuyoTime.h"
#include "engine/uMeisai.h"
#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/NumericKeys.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/gProgressBar.h"
#include "foundation/selection/mSyainSearch.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace wd::attendance {

QPointer<TfmYukyu> fmYukyu;

namespace {

const QString kCaption = QStringLiteral("有給休暇設定");
const QColor kBlue(0, 0, 255);

db::Database companyDb()
{
    return db::Database(QStringLiteral("Kelton"));
}

bool isDayColumn(int col)
{
    return col >= TfmYukyu::cZenFuyo && col <= TfmYukyu::cKonSyoka;
}

bool isInputColumn(int col)
{
    return isDayColumn(col) || col == TfmYukyu::cZanTime;
}

}  // namespace

TfmYukyu::TfmYukyu(QWidget* parent) : TfmDefaultForm(parent)
{
    setObjectName(QStringLiteral("fmYukyu"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-3-10.htm");
    fmYukyu = this;

    stxtKurikosi = new QLabel(pnlTop);
    stxtKurikosi->setObjectName(QStringLiteral("stxtKurikosi"));
    stxtKurikosi->setFrameShape(QFrame::Panel);
    stxtKurikosi->setFrameShadow(QFrame::Sunken);
    stxtKurikosi->setGeometry(8, 4, 300, 22);
    stxtMaxFuyo = new QLabel(pnlTop);
    stxtMaxFuyo->setObjectName(QStringLiteral("stxtMaxFuyo"));
    stxtMaxFuyo->setFrameShape(QFrame::Panel);
    stxtMaxFuyo->setFrameShadow(QFrame::Sunken);
    stxtMaxFuyo->setGeometry(312, 4, 150, 22);
    bbtn1 = new QPushButton(QStringLiteral("日数付与(&D)"), pnlTop);
    bbtn1->setObjectName(QStringLiteral("bbtn1"));
    bbtn1->setGeometry(560, 3, 100, 24);
    bbtnFuyoChk = new QPushButton(QStringLiteral("付与チェック"), pnlTop);
    bbtnFuyoChk->setObjectName(QStringLiteral("bbtnFuyoChk"));
    bbtnFuyoChk->setGeometry(666, 3, 100, 24);
    bbtnFuyoChk->hide();

    pnlClient = new QWidget(this);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    pnlClient->setGeometry(0, 32, 780, 396);
    pnlCTop = new QWidget(pnlClient);
    pnlCTop->setObjectName(QStringLiteral("pnlCTop"));
    pnlCTop->setGeometry(0, 0, 780, 28);
    btnSearch = new QPushButton(QStringLiteral("検"), pnlCTop);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setGeometry(0, 0, 28, 28);
    btnSearchCancel = new QPushButton(QStringLiteral("解"), pnlCTop);
    btnSearchCancel->setObjectName(QStringLiteral("btnSearchCancel"));
    btnSearchCancel->setGeometry(0, 0, 28, 28);
    btnSearchCancel->hide();
    lblSyainCnt = new QLabel(pnlCTop);
    lblSyainCnt->setObjectName(QStringLiteral("lblSyainCnt"));
    lblSyainCnt->setGeometry(44, 6, 80, 18);
    kcboxZanTimeInp = new TKeyCheckBox(pnlCTop);
    kcboxZanTimeInp->setObjectName(QStringLiteral("kcboxZanTimeInp"));
    kcboxZanTimeInp->setText(QStringLiteral("残時間を訂正する"));
    kcboxZanTimeInp->setGeometry(520, 4, 140, 20);
    bbtn2 = new QPushButton(QStringLiteral("時間日数設定(&T)"), pnlCTop);
    bbtn2->setObjectName(QStringLiteral("bbtn2"));
    bbtn2->setToolTip(QStringLiteral("有給休暇を時間で使用する日数を設定します。"));
    bbtn2->setGeometry(666, 2, 110, 24);

    pgridYukyu = new Grid(pnlClient);
    pgridYukyu->setObjectName(QStringLiteral("pgridYukyu"));
    pgridYukyu->setGeometry(0, 30, 780, 366);
    EditPanel = pnlClient;

    connect(bbtn1, &QPushButton::clicked, this, [this] { bbtn1Click(); });
    connect(bbtn2, &QPushButton::clicked, this, [this] { bbtn2Click(); });
    connect(bbtnFuyoChk, &QPushButton::clicked, this, [this] { bbtnFuyoChkClick(); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btnSearchCancel, &QPushButton::clicked, this, [this] { btnSearchCancelClick(); });
    connect(kcboxZanTimeInp, &QCheckBox::clicked, this, [this] { kcboxZanTimeInpClick(); });
    connect(pgridYukyu, &Grid::CellGotFocus, this, [this](int r, int c) { pgridYukyuCellGotFocus(r, c); });
    connect(pgridYukyu, &Grid::CellLostFocus, this, [this](int r, int c) { pgridYukyuCellLostFocus(r, c); });
    connect(pgridYukyu, &Grid::CellClick, this, [this](int r, int c) { pgridYukyuCellClick(r, c); });
    connect(pgridYukyu, &Grid::KeyPress, this, [this](QChar& key) { gridKeyPress(key); });
    connect(pgridYukyu, &Grid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) { gridKeyDown(key); });
    connect(qApp, &QApplication::focusChanged, this, &TfmYukyu::onFocusChanged);
}

TfmYukyu::~TfmYukyu()
{
    if (enginOpen_)
        funcTableClose(kCaption);
}

void TfmYukyu::FormCreate()
{
    busy_ = true;
    Grid* g = pgridYukyu;
    g->setFixedTops(1);
    g->setCols(cCols);
    g->setDefHeight(20);
    g->setAllowSelRow(false);
    g->setAllowSelCol(false);
    g->setWidthSizing(true);
    const bool wide = WinStyleKbn == 2 || WinStyleKbn == 3;
    struct Head {
        const char* text;
        int width, wideWidth;
    };
    const Head heads[cCols] = {{"", 0, 0},          {"選択", 30, 30},     {"社員ｺｰﾄﾞ", 70, 70},
                               {"社員名", 88, 94},   {"在籍年数", 72, 72}, {"前回付与", 61, 58},
                               {"前回消化", 61, 58}, {"前回残", 61, 58},   {"今回付与", 61, 58},
                               {"今回消化", 61, 58}, {"時間日数", 61, 58}, {"残日数", 61, 59},
                               {"残時間", 61, 59}};
    for (int c = 0; c < cCols; ++c) {
        g->setColWidth(c, wide ? heads[c].wideWidth : heads[c].width);
        g->setCellText(-1, c, QString::fromUtf8(heads[c].text));
        g->setCellAlignment(-1, c, Qt::AlignCenter);
        g->setColStyle(c, c == cSel ? Grid::CheckBox : c >= cZenFuyo ? Grid::Text : Grid::Label);
        if (c >= cZenFuyo) {
            g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            g->setColMaxLength(c, c == cZanTime ? 6 : 5);
            g->setColImeMode(c, false);
        }
    }
    g->setColAlignment(cSel, Qt::AlignCenter);
    g->setColAlignment(cKinzoku, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {int(cCode), int(cName), int(cKinzoku), int(cTimeDays), int(cZan), int(cZanTime)})
        g->setCellFontColor(-1, c, kBlue);
    for (int c : {int(cTimeDays), int(cZan), int(cZanTime)})
        g->setColEnabled(c, false);
    if (wide)
        for (QWidget* w : {static_cast<QWidget*>(stxtKurikosi), static_cast<QWidget*>(stxtMaxFuyo),
                           static_cast<QWidget*>(bbtnFuyoChk), static_cast<QWidget*>(bbtn2),
                           static_cast<QWidget*>(kcboxZanTimeInp)})
            w->move(w->x() - 17, w->y());
    try {
        settings_ = funcYukyuSettings();
        // Days and hours are read whole by their fields' rules, never cut
        // at the cell's length; the checks on leaving then see a number.
        procGridRules(g, [this, g](int, int col) -> std::optional<FieldRule> {
            const QString caption = g->CellText(-1, col);
            if (isDayColumn(col))
                return FieldRule::days(caption, col == cZenZan ? -99.99 : 0, 99.99, 2);
            if (col == cZanTime)
                return settings_.Sixty ? FieldRule::hours(caption, 999 * 60 + 59, true)
                                       : FieldRule::days(caption, 0, 999.99, 2);
            return std::nullopt;
        });
        loadQuery();
        enginOpen_ = funcTableOpen(kCaption);
        procYukyuGridLoad();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
    bbtnFuyoChk->show();
    busy_ = false;
    TfmDefaultForm::FormCreate();
}

void TfmYukyu::loadQuery()
{
    saved_ = funcYukyuRegisterRead(companyDb(), funcBeforeLastSimebi(kCaption), condition_);
}

void TfmYukyu::setDays(int row, int col, double value)
{
    pgridYukyu->setCellText(row, col, funcDaysText(value));
    pgridYukyu->setCellFontColor(row, col, value < 0 ? QColor(Qt::red) : QColor());
}

void TfmYukyu::setRowValues(int row, const TYukyuRow& r)
{
    setDays(row, cZenFuyo, r.ZenFuyo);
    setDays(row, cZenSyoka, r.ZenSyoka);
    setDays(row, cZenZan, r.ZenZan);
    setDays(row, cKonFuyo, r.KonFuyo);
    setDays(row, cKonSyoka, r.KonSyoka);
    setDays(row, cTimeDays, r.TimeDays);
    double zan = 0, syoka = 0;
    funcYukyuZanKeisan(0, zan, syoka, r.ZenFuyo, r.ZenSyoka, r.ZenZan, r.KonFuyo, r.KonSyoka, r.TimeDays, r.ZanTime,
                       saved_[size_t(row)].workTimeDay, settings_);
    setDays(row, cZan, zan);
    setDays(row, cZanTime, r.ZanTime);
    colourZanTime(row);
}

void TfmYukyu::colourZanTime(int row)
{
    const TYukyuRow r = RowValues(row);
    const bool over = funcZanTimeOver(r.ZanTime, r.TimeDays, saved_[size_t(row)].workTimeDay, settings_.Sixty);
    pgridYukyu->setCellFontColor(row, cZanTime, over || r.ZanTime < 0 ? QColor(Qt::red) : QColor());
}

void TfmYukyu::procYukyuGridLoad()
{
    busy_ = true;
    stxtKurikosi->setText(QString(settings_.PaidKubun ? QStringLiteral(" 有休残繰越：する　") : QStringLiteral(" 有休残繰越：しない　")) +
                          (settings_.PaidZenKuri ? QStringLiteral("前回有休残繰越：する") : QStringLiteral("前回有休残繰越：しない")));
    stxtMaxFuyo->setText(QStringLiteral(" 最高付与日数：") + QString::number(settings_.PaidMaxDays) + QStringLiteral("日"));
    Grid* g = pgridYukyu;
    g->RemoveItems(0, g->Items());
    month_ = funcFuyoMonth();
    const db::Database company = companyDb();
    g->setItems(int(saved_.size()));
    refreshed_.assign(saved_.size(), false);
    granted_.assign(saved_.size(), false);
    for (int row = 0; row < int(saved_.size()); ++row) {
        const TYukyuEmployee& e = saved_[size_t(row)];
        g->setRowEnabled(row, !funcYukyuRowLocked(company, month_, e.key));
        g->setCellText(row, cKey, QString::number(e.key));
        g->setCellChecked(row, cSel, false);
        g->setCellText(row, cCode, e.code);
        g->setCellText(row, cName, e.name);
        int years = 0, months = 0;
        if (e.hireDate > 0)
            procYukyuKinzoku(month_, e.hireDate, years, months);
        g->setCellText(row, cKinzoku, funcKinzokuText(years, months));
        setRowValues(row, e.row);
        granted_[size_t(row)] = e.row.FuyoFlg;
    }
    lblSyainCnt->setText(QString::number(saved_.size()) + QStringLiteral("名"));
    for (int c : {int(cZenFuyo), int(cZenSyoka), int(cZenZan)})
        g->setColEnabled(c, settings_.PaidKubun);
    busy_ = false;
    focusFirstEnabled(cSel);
}

void TfmYukyu::focusFirstEnabled(int col)
{
    for (int row = 0; row < pgridYukyu->Items(); ++row) {
        if (pgridYukyu->RowEnabled(row)) {
            busy_ = true;
            pgridYukyu->SelectCell(row, col);
            busy_ = false;
            return;
        }
    }
}

TYukyuRow TfmYukyu::RowValues(int row) const
{
    const Grid* g = pgridYukyu;
    TYukyuRow r;
    r.ZenFuyo = funcStrToFloat(g->CellText(row, cZenFuyo));
    r.ZenSyoka = funcStrToFloat(g->CellText(row, cZenSyoka));
    r.ZenZan = funcStrToFloat(g->CellText(row, cZenZan));
    r.KonFuyo = funcStrToFloat(g->CellText(row, cKonFuyo));
    r.KonSyoka = funcStrToFloat(g->CellText(row, cKonSyoka));
    r.TimeDays = funcStrToFloat(g->CellText(row, cTimeDays));
    r.YukyuZan = funcStrToFloat(g->CellText(row, cZan));
    r.ZanTime = funcStrToFloat(g->CellText(row, cZanTime));
    r.FuyoFlg = row >= 0 && row < int(granted_.size()) && granted_[size_t(row)];
    return r;
}

int TfmYukyu::RowOfKey(int key) const
{
    for (int row = 0; row < int(saved_.size()); ++row)
        if (saved_[size_t(row)].key == key)
            return row;
    return -1;
}

QList<int> TfmYukyu::TickedKeys() const
{
    QList<int> keys;
    for (int row = 0; row < pgridYukyu->Items(); ++row)
        if (pgridYukyu->RowEnabled(row) && pgridYukyu->CellChecked(row, cSel))
            keys << saved_[size_t(row)].key;
    return keys;
}

void TfmYukyu::ApplyGranted(int key, const TYukyuRow& row)
{
    const int r = RowOfKey(key);
    if (r < 0)
        return;
    granted_[size_t(r)] = row.FuyoFlg;
    setRowValues(r, row);
    // The grant check has stored the row: it is the saved state now.
    saved_[size_t(r)].row = RowValues(r);
}

TYukyuRow TfmYukyu::shownRow(int row) const
{
    // The saved row as the grid would show it: two decimals, and the
    // remaining days as recomputed.
    const TYukyuEmployee& e = saved_[size_t(row)];
    const auto two = [](double v) { return funcStrToFloat(funcDaysText(v)); };
    TYukyuRow r = e.row;
    double zan = 0, syoka = 0;
    funcYukyuZanKeisan(0, zan, syoka, r.ZenFuyo, r.ZenSyoka, r.ZenZan, r.KonFuyo, r.KonSyoka, r.TimeDays, r.ZanTime,
                       e.workTimeDay, settings_);
    r.YukyuZan = zan;
    for (double* v : {&r.ZenFuyo, &r.ZenSyoka, &r.ZenZan, &r.KonFuyo, &r.KonSyoka, &r.TimeDays, &r.YukyuZan, &r.ZanTime})
        *v = two(*v);
    return r;
}

void TfmYukyu::restoreRow(int row, bool allColumns)
{
    const TYukyuRow& s = saved_[size_t(row)].row;
    if (allColumns) {
        setRowValues(row, s);
    } else {
        setDays(row, cZanTime, s.ZanTime);
        colourZanTime(row);
    }
}

void TfmYukyu::pgridYukyuCellLostFocus(int row, int col)
{
    if (busy_ || row < 0 || row >= int(saved_.size()))
        return;
    Grid* g = pgridYukyu;
    // A text its cell's rule refuses (put there past the cell's editor) is
    // never read as 0: the row comes back and the refusal is told.
    if (QString message; funcCellRead(g, row, col, message) == FieldRead::Refused) {
        restoreRow(row, isDayColumn(col));
        Pending = PendingError{message, row, col};
        return;
    }
    if (isDayColumn(col)) {
        const double v = funcRoundDown(3, funcStrToFloat(g->CellText(row, col)));
        setDays(row, col, v);
        QString error;
        if (col == cKonFuyo && funcDayUnits(v) > std::int64_t(settings_.PaidMaxDays) * 10000) {
            error = QStringLiteral("最高付与日数を超える値は入力出来ません。");
        } else {
            const TYukyuRow r = RowValues(row);
            double zan = 0, syoka = 0;
            funcYukyuZanKeisan(0, zan, syoka, r.ZenFuyo, r.ZenSyoka, r.ZenZan, r.KonFuyo, r.KonSyoka, r.TimeDays,
                               r.ZanTime, saved_[size_t(row)].workTimeDay, settings_);
            if (zan >= 0)
                setDays(row, cZan, zan);
            else
                error = QStringLiteral("有給休暇残日数が不正です。");
        }
        if (!error.isEmpty()) {
            restoreRow(row, true);
            Pending = PendingError{error, row, col};
        }
    } else if (col == cZanTime) {
        const double v = funcRoundDown(3, funcStrToFloat(g->CellText(row, col)));
        setDays(row, col, v);
        if (!funcZanTimeMinutesValid(v, settings_.Sixty)) {
            restoreRow(row, false);
            Pending = PendingError{QStringLiteral("時間単位が６０進の為、５９分を超える入力はできません。"), row, col};
        } else {
            colourZanTime(row);
        }
    }
}

bool TfmYukyu::showPending()
{
    if (!Pending)
        return false;
    const PendingError e = *Pending;
    Pending.reset();
    funcMsgDlg(e.text, MsgKind::Warning);
    busy_ = true;
    pgridYukyu->SelectCell(e.row, e.col);
    pgridYukyu->setFocus();
    pgridYukyu->SelectAllText();
    busy_ = false;
    return true;
}

void TfmYukyu::pgridYukyuCellGotFocus(int row, int col)
{
    (void)col;
    if (busy_)
        return;
    if (showPending())
        return;
    if (row < 0 || row >= int(refreshed_.size()) || refreshed_[size_t(row)])
        return;
    // The payslip of the open month is brought up to date the first time
    // its employee is visited, so that its paid leave is current.
    if (enginOpen_ && EngineReady)
        funcYukyuMeisaiRecalc(month_, saved_[size_t(row)].key, kCaption);
    refreshed_[size_t(row)] = true;
}

void TfmYukyu::pgridYukyuCellClick(int row, int col)
{
    Grid* g = pgridYukyu;
    if (row < 0 && col == cSel) {
        for (int r = 0; r < g->Items(); ++r)
            g->setCellChecked(r, cSel, g->RowEnabled(r) && !g->CellChecked(r, cSel));
        return;
    }
    if (row >= 0 && isInputColumn(col) && g->RowEnabled(row) && g->ColEnabled(col)) {
        g->StartEdit();
        g->SelectAllText();
    }
}

void TfmYukyu::gridKeyPress(QChar& key)
{
    Grid* g = pgridYukyu;
    const int col = g->Col();
    if (!isInputColumn(col) || key == QChar(13) || key == QChar(27))
        return;
    const QString text = g->isEditing() ? g->EditText() : g->CellText(g->Row(), col);
    if (text.isEmpty()) {
        g->setCellText(g->Row(), col, QStringLiteral("0"));
        return;
    }
    procGridKeyPress(g, key, 2, col == cZenZan);
}

void TfmYukyu::gridKeyDown(int& key)
{
    Grid* g = pgridYukyu;
    const int col = g->Col();
    if (isInputColumn(col) && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        procGridKeyDown(g, key);
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !g->isEditing()) {
        const bool zanTime = col == cZanTime && g->ColEnabled(cZanTime);
        if (col == cKonSyoka || zanTime) {
            const int next = g->Row() + 1 < g->Items() ? g->Row() + 1 : 0;
            g->SelectCell(next, zanTime ? int(cZanTime) : int(cSel));
            key = 0;
        }
    }
}

void TfmYukyu::kcboxZanTimeInpClick()
{
    const bool on = kcboxZanTimeInp->isChecked();
    pgridYukyu->setColEnabled(cZanTime, on);
    pgridYukyu->setCellFontColor(-1, cZanTime, on ? QColor() : kBlue);
    pgridYukyu->setFocus();
    focusFirstEnabled(on ? int(cZanTime) : int(cSel));
}

bool TfmYukyu::DbUpdate()
{
    if (btnESC->hasFocus())
        return true;
    Grid* g = pgridYukyu;
    if (g->isEditing())
        g->EndEdit(true);
    if (!Pending && g->Row() >= 0)
        pgridYukyuCellLostFocus(g->Row(), g->Col());
    if (showPending())
        return false;
    // Only rows that differ from the stored state are written, so that a
    // row the payroll engine debited meanwhile keeps its debit.
    std::vector<std::pair<int, TYukyuRow>> changed;
    for (int row = 0; row < g->Items(); ++row) {
        const TYukyuRow shown = shownRow(row);
        if (RowValues(row) == shown)
            continue;
        if (!funcGridRowFits(g, row))
            return false;
        if (const TYukyuRow now = RowValues(row); !(now == shown))
            changed.emplace_back(saved_[size_t(row)].key, now);
    }
    if (changed.empty())
        return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        procUpdateRecord(companyDb(), changed);
        for (const auto& [key, row] : changed)
            saved_[size_t(RowOfKey(key))].row = row;
    } catch (const db::DbError& e) {
        QApplication::restoreOverrideCursor();
        procDBEngineError(e, kCaption, QStringLiteral("procUpdateRecord"));
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

void TfmYukyu::onFocusChanged(QWidget* old, QWidget* now)
{
    if (busy_ || !now || !ownsWidget(now))
        return;
    const bool wasInside = old && (old == pnlClient || pnlClient->isAncestorOf(old));
    const bool inside = now == pnlClient || pnlClient->isAncestorOf(now);
    if (inside && now != pgridYukyu && !pgridYukyu->isAncestorOf(now) && pnlCTop->isAncestorOf(now)) {
        // The panel above the grid: the cell is checked, nothing saved.
        if (pgridYukyu->Row() >= 0 && !Pending)
            pgridYukyuCellLostFocus(pgridYukyu->Row(), pgridYukyu->Col());
        showPending();
        return;
    }
    if (wasInside && !inside && now != btnESC) {
        busy_ = true;
        DbUpdate();
        busy_ = false;
    }
}

bool TfmYukyu::refused(const QString& lastLine)
{
    try {
        month_ = funcFuyoMonth();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("tblKakutei"));
        return true;
    }
    if (funcFuyoMonthBusy(month_)) {
        const QString n = QString::number(month_.N);
        funcMsgDlg(n + QStringLiteral("月の給与が処理中です。,") + n + lastLine, MsgKind::Warning);
        return true;
    }
    if (TickedKeys().isEmpty()) {
        funcMsgDlg(QStringLiteral("社員が選択されていません。"), MsgKind::Information);
        return true;
    }
    return false;
}

void TfmYukyu::bbtn1Click()
{
    if (!DbUpdate())
        return;
    if (refused(QStringLiteral("月の給与処理を確定後に付与を行って下さい。")))
        return;
    FuyoAddDays = 0;
    {
        TmdlFuyoDay dialog(this);
        dialog.FormCreate();
        dialog.kedtdFuyoDay->setText(QStringLiteral("1"));
        if (dialog.exec() != mrOk)
            return;
    }
    const int top = pgridYukyu->TopRow(), curRow = pgridYukyu->Row(), curCol = pgridYukyu->Col();
    try {
        settings_ = funcYukyuSettings();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtn1Click"));
        return;
    }
    const QList<int> keys = TickedKeys();
    procProgressSetCount(1, int(keys.size()));
    for (int key : keys) {
        const int row = RowOfKey(key);
        TYukyuRow r = RowValues(row);
        procYukyuFuyo(r, FuyoAddDays, saved_[size_t(row)].workTimeDay, settings_);
        granted_[size_t(row)] = r.FuyoFlg;
        setRowValues(row, r);
        procProgressStep(QStringLiteral("有給休暇付与日数を更新中です。しばらくお待ちください。"));
    }
    DbUpdate();
    focusFirstEnabled(cSel);
    busy_ = true;
    pgridYukyu->setTopRow(top);
    if (curRow >= 0)
        pgridYukyu->SelectCell(curRow, curCol);
    busy_ = false;
}

void TfmYukyu::bbtn2Click()
{
    if (pgridYukyu->isEditing())
        pgridYukyu->EndEdit(true);
    if (!Pending && pgridYukyu->Row() >= 0)
        pgridYukyuCellLostFocus(pgridYukyu->Row(), pgridYukyu->Col());
    if (showPending())
        return;
    if (refused(QStringLiteral("月の給与処理を確定後に設定を行って下さい。")))
        return;
    FuyoTimeDays = 0;
    {
        TmdlFuyoTime dialog(this);
        dialog.FormCreate();
        if (dialog.exec() != mrOk)
            return;
    }
    const int top = pgridYukyu->TopRow(), curRow = pgridYukyu->Row(), curCol = pgridYukyu->Col();
    const QList<int> keys = TickedKeys();
    procProgressSetCount(1, int(keys.size()));
    for (int key : keys) {
        const int row = RowOfKey(key);
        TYukyuRow r = RowValues(row);
        procYukyuTimeSet(r, FuyoTimeDays, saved_[size_t(row)].workTimeDay, settings_);
        setDays(row, cTimeDays, r.TimeDays);
        setDays(row, cZan, r.YukyuZan);
        setDays(row, cZanTime, r.ZanTime);
        colourZanTime(row);
        procProgressStep(QStringLiteral("時間日数を更新中です。しばらくお待ちください。"));
    }
    focusFirstEnabled(cSel);
    busy_ = true;
    pgridYukyu->setTopRow(top);
    if (curRow >= 0)
        pgridYukyu->SelectCell(curRow, curCol);
    busy_ = false;
}

void TfmYukyu::bbtnFuyoChkClick()
{
    if (!DbUpdate())
        return;
    if (TickedKeys().isEmpty()) {
        funcMsgDlg(QStringLiteral("社員が選択されていません。"), MsgKind::Information);
        return;
    }
    FuyoCheckAll = false;
    if (!funcFuyoInfo(kCaption)) {
        funcMsgDlg(QStringLiteral("該当者が見つかりません。"), MsgKind::Information);
        return;
    }
    TmdlFuyoCheck dialog(this);
    dialog.FormCreate();
    dialog.exec();
}

void TfmYukyu::btnSearchClick()
{
    if (!DbUpdate())
        return;
    TSyainSearchInfo info;
    try {
        if (funcSyainSearch(info, QStringLiteral("S"), kCaption) == 1 && !info.Text.isEmpty()) {
            condition_ = {info.Text, [info](db::Query& q) { procSyainSearchBind(q, info); }};
            loadQuery();
            if (!saved_.empty()) {
                btnSearch->hide();
                btnSearchCancel->show();
            } else {
                funcMsgDlg(QStringLiteral("設定した条件での該当社員は見つかりません。,全ての社員を表示します。"),
                           MsgKind::Information);
                condition_ = {};
                loadQuery();
                btnSearch->show();
                btnSearchCancel->hide();
            }
        }
        procYukyuGridLoad();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("btnSearchClick"));
    }
}

void TfmYukyu::btnSearchCancelClick()
{
    if (!DbUpdate())
        return;
    try {
        condition_ = {};
        loadQuery();
        btnSearch->show();
        btnSearchCancel->hide();
        procYukyuGridLoad();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("btnSearchCancelClick"));
    }
}

void TfmYukyu::btnESCClick()
{
    if (Printing)
        return;
    if (!funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation)) {
        pgridYukyu->setFocus();
        return;
    }
    Pending.reset();
    if (pgridYukyu->isEditing())
        pgridYukyu->EndEdit(false);
    try {
        loadQuery();
        procYukyuGridLoad();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("btnESCClick"));
    }
    pgridYukyu->setFocus();
}

void TfmYukyu::btnF3Click()
{
    if (Printing)
        return;
    if (!DbUpdate())
        return;
    Printing = true;
    pnlTop->setEnabled(false);
    pnlClient->setEnabled(false);
    procYukyuListPrint(this, kCaption);
    Printing = false;
    pnlTop->setEnabled(true);
    pnlClient->setEnabled(true);
}

void TfmYukyu::FormClose(TCloseAction& Action)
{
    if (Printing) {
        Action = caNone;
        return;
    }
    if (!DbUpdate()) {
        Action = caNone;
        return;
    }
    if (enginOpen_) {
        funcTableClose(kCaption);
        enginOpen_ = false;
    }
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::attendance
