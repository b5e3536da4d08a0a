#include "schema/ui/Wizard.h"

#include "foundation/controls/KeyDBLookupComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/cp932.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/Table.h"
#include "platform/report/fonts.h"
#include "platform/widgets/kanaedit.h"
#include "schema/DataMake.h"
#include "schema/NewCompany.h"
#include "schema/WizardRules.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>

namespace wd {

const QString kWizardCaption = QStringLiteral("データ初期化ウィザード");

namespace {

constexpr int kWizardWidth = 630;
constexpr int kWizardHeight = 403;
constexpr int kPageLeft = 180;
// The pages as designed; their texts are laid out to this width.
constexpr int kPageWidth = kWizardWidth - kPageLeft;
const QString kNextCaption = QStringLiteral("次へ(&N) >");
const QString kRunCaption = QStringLiteral("作成(&N) >");
const QString kNotSet = QStringLiteral("設定なし");
const QString kHelpTopic = QStringLiteral("html\\topic6-4.htm");

// A one-line text, never narrower or lower than its text needs: the fonts
// of a desktop may run wider than the design's.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 400, int h = 16)
{
    auto* l = new QLabel(text, parent);
    const QSize need = l->sizeHint();
    l->setGeometry(x, y, std::max(w, need.width()), std::max(h, need.height()));
    return l;
}

// A text wrapped to width w, as high as its lines need (at least h).
QLabel* note(QWidget* parent, const QString& text, int x, int y, int w, int h)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(x, y, w, std::max(h, l->heightForWidth(w)));
    return l;
}

// The eras of the product folder's era table, in key order: key and
// "sign name" as the combo shows them.
QList<std::pair<QVariant, QString>> eraRows()
{
    QList<std::pair<QVariant, QString>> rows;
    try {
        db::Table t(db::Database(QStringLiteral("KeltonHolder")), QStringLiteral("mGengo.db"));
        for (t.first(); !t.eof(); t.next())
            rows.append({t.field(QStringLiteral("Searchkey")).asInteger(),
                         t.field(QStringLiteral("GengoSign")).asString() + QLatin1Char(' ')
                             + t.field(QStringLiteral("GengoMei")).asString()});
    } catch (const db::DbError& e) {
        procDBEngineError(e, kWizardCaption, QStringLiteral("FormCreate"));
    }
    return rows;
}

}  // namespace

// ---------------------------------------------------------------- TfmWizard

TfmWizard::TfmWizard(const QString& folder, QWidget* parent) : TmdlDefaultForm(parent), folder_(folder)
{
    // The era table of the product folder, where the library's own table
    // layer has not been told of it yet.
    if (db::aliasFolder(QStringLiteral("KeltonHolder")).isEmpty())
        db::setAlias(QStringLiteral("KeltonHolder"), QStringLiteral("\\Holdra\\Kelton"));
    setObjectName(QStringLiteral("fmWizard"));
    setWindowTitle(kWizardCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont f = font();
    f.setFamily(report::mapFontFamily(QStringLiteral("ＭＳ ゴシック")));
    f.setPixelSize(12);
    setFont(f);

    picture_ = new QFrame(this);
    picture_->setObjectName(QStringLiteral("imgWizard"));
    picture_->setStyleSheet(QStringLiteral("#imgWizard { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                           "stop:0 #1d4f91, stop:1 #8fb4e3); }"));
    pages_ = new QStackedWidget(this);
    for (int i = 0; i < 4; ++i)
        pages_->addWidget(new QWidget(pages_));
    buildPage1(pages_->widget(PageChoice));
    buildPage2(pages_->widget(PageSettings));
    buildPage3(pages_->widget(PageConfirm));
    buildPage4(pages_->widget(PageProgress));

    btnHelp = new QPushButton(QStringLiteral("F1:ヘルプ"), pnlFunction);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnBack = new QPushButton(QStringLiteral("< 戻る(&B)"), pnlFunction);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnNext = btnOk;
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setText(kNextCaption);
    SetModalResult(btnNext, mrNone);
    for (QPushButton* b : {btnHelp, btnBack}) {
        b->resize(81, 24);
        b->setFocusPolicy(Qt::ClickFocus);
        b->setAutoDefault(false);
    }
    btnBack->setEnabled(false);
    connect(btnNext, &QPushButton::clicked, this, [this] { NextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { BackClick(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { HelpClick(); });

    // The wizard sees its keys before its controls do.
    qApp->installEventFilter(this);
    resize(kWizardWidth, kWizardHeight);
    showPage(PageChoice);
}

TfmWizard::~TfmWizard()
{
    qApp->removeEventFilter(this);
}

void TfmWizard::buildPage1(QWidget* p)
{
    note(p, QStringLiteral("給与計算のデータを新規に作成します。"), 10, 20, 420, 16);
    note(p, QStringLiteral("このウィザードでは、給与計算に最低限必要な項目を設定しながら進めていく方法と、"
                           "項目の設定はせずにデータのみを作成する方法があります。"),
         10, 50, 420, 48);
    note(p, QStringLiteral("項目の設定をせずにデータを作成した場合であっても、それらの項目については、"
                           "後から設定する事が可能です。"),
         10, 104, 420, 48);
    rbtnSettei = new TKeyRadioButton(p);
    rbtnSettei->setObjectName(QStringLiteral("rbtnSettei"));
    rbtnSettei->setText(QStringLiteral("給与計算に最低限必要な項目を設定し、データ作成する"));
    rbtnSettei->setGeometry(30, 170, 400, 20);
    rbtnSettei->setChecked(true);
    rbtnDataOnly = new TKeyRadioButton(p);
    rbtnDataOnly->setObjectName(QStringLiteral("rbtnDataOnly"));
    rbtnDataOnly->setText(QStringLiteral("データ作成のみ"));
    rbtnDataOnly->setGeometry(30, 200, 400, 20);
    note(p, QStringLiteral("ウィザードを中止させるには、[ｷｬﾝｾﾙ]ボタンを押して下さい。"), 10, 300, 420, 16);
}

void TfmWizard::buildPage2(QWidget* p)
{
    const int lx = 10, cx = 130;
    label(p, QStringLiteral("会社名"), lx, 23, 110);
    kdedtJimusyoNM = new TKeyEdit(p);
    kdedtJimusyoNM->setObjectName(QStringLiteral("kdedtJimusyoNM"));
    kdedtJimusyoNM->setGeometry(cx, 20, 290, 22);
    kdedtJimusyoNM->setMaxLength(40);

    label(p, QStringLiteral("会社名（カナ）"), lx, 53, 110);
    xKanaJimusyoKN = new KanaEdit(p);
    xKanaJimusyoKN->setObjectName(QStringLiteral("xKanaJimusyoKN"));
    xKanaJimusyoKN->setGeometry(cx, 50, 290, 22);
    xKanaJimusyoKN->attach(kdedtJimusyoNM);
    xKanaJimusyoKN->installEventFilter(this);

    label(p, QStringLiteral("年の表示"), lx, 88, 110);
    krgrpYear = new TKeyRadioGroup(p);
    krgrpYear->setObjectName(QStringLiteral("krgrpYear"));
    krgrpYear->setGeometry(cx, 78, 200, 34);
    krgrpYear->SetColumns(2);
    krgrpYear->SetItems({QStringLiteral("和暦"), QStringLiteral("西暦")});
    krgrpYear->SetItemIndex(0);
    krgrpYear->OnChange = [this](QObject*) { yearDisplayChanged(); };

    label(p, QStringLiteral("導入年月"), lx, 125, 110);
    kdlcbDonyu = new TKeyDBLookupComboBox(p);
    kdlcbDonyu->setObjectName(QStringLiteral("kdlcbDonyu"));
    kdlcbDonyu->setGeometry(cx, 122, 90, 22);
    kdlcbDonyu->SetListRows(eraRows());
    kmedtDonyu = new TKeyMaskEdit(p);
    kmedtDonyu->setObjectName(QStringLiteral("kmedtDonyu"));
    eraLeft_ = cx + 95;
    kmedtDonyu->setGeometry(eraLeft_, 122, 60, 22);
    kmedtDonyu->SetEditMask(QStringLiteral("00/00;1; "));
    {
        const TDateTime today = wd::today();
        int y = 0, m = 0, d = 0;
        decodeDate(today, y, m, d);
        kdlcbDonyu->SetKeyValue(funcGenRecDt(kWizardCaption, today));
        const QString era = funcGenDtToS(today, kWizardCaption);
        kmedtDonyu->setText(era.left(2) + QStringLiteral("/%1").arg(m, 2, 10, QLatin1Char('0')));
    }
    // The note wraps beside the month, within the page; the rows below
    // start under it.
    const int noteLeft = cx + 160;
    const QLabel* donyuNote =
        note(p, QStringLiteral("月（年度は処理年に適用されます。）"), noteLeft, 125, kPageWidth - noteLeft - 10, 16);
    int y = std::max(kmedtDonyu->geometry().bottom(), donyuNote->geometry().bottom()) + 14;

    kedtdSime = new TKeyEdit(p);
    kedtdSime->setObjectName(QStringLiteral("kedtdSime"));
    kedtdSikyu = new TKeyEdit(p);
    kedtdSikyu->setObjectName(QStringLiteral("kedtdSikyu"));
    for (TKeyEdit* e : {kedtdSime, kedtdSikyu}) {
        label(p, e == kedtdSime ? QStringLiteral("給与の締切日") : QStringLiteral("給与の支給日"), lx, y + 3, 110);
        e->setGeometry(cx, y, 30, 22);
        e->setMaxLength(2);
        e->SetAlignment(taRightJustify);
        e->setInputMethodHints(Qt::ImhDigitsOnly);
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
        e->OnExit = [this, e](QObject*) {
            // Leaving for the bottom bar is not leaving the field: Next
            // checks it, Back and Cancel need no valid day.
            QWidget* to = QApplication::focusWidget();
            if (!to || !pnlFunction->isAncestorOf(to))
                checkDay(e);
        };
        label(p, QStringLiteral("日 (末日指定:99)"), cx + 36, y + 3, 150);
        y += 30;
    }
    kedtdSime->setText(QStringLiteral("20"));
    kedtdSikyu->setText(QStringLiteral("99"));

    y += 3;
    label(p, QStringLiteral("社保の開始月"), lx, y + 10, 110);
    krgrpSyahoKaisiMM = new TKeyRadioGroup(p);
    krgrpSyahoKaisiMM->setObjectName(QStringLiteral("krgrpSyahoKaisiMM"));
    krgrpSyahoKaisiMM->setGeometry(cx, y, 240, 34);
    krgrpSyahoKaisiMM->SetColumns(3);
    krgrpSyahoKaisiMM->SetItems({QStringLiteral("１２月"), QStringLiteral("１月"), QStringLiteral("２月")});
    krgrpSyahoKaisiMM->SetItemIndex(1);

    y += 40;
    lblHonsitenKbn = label(p, QStringLiteral("本支店処理"), lx, y + 10, 110);
    krgrpHonsitenKbn = new TKeyRadioGroup(p);
    krgrpHonsitenKbn->setObjectName(QStringLiteral("krgrpHonsitenKbn"));
    krgrpHonsitenKbn->setGeometry(cx, y, 200, 34);
    krgrpHonsitenKbn->SetColumns(2);
    krgrpHonsitenKbn->SetItems({QStringLiteral("する"), QStringLiteral("しない")});
    krgrpHonsitenKbn->SetItemIndex(1);

    // Tab order is the order of the page, top to bottom.
    QWidget::setTabOrder(kdedtJimusyoNM, xKanaJimusyoKN);
    QWidget::setTabOrder(xKanaJimusyoKN, krgrpYear);
    QWidget::setTabOrder(krgrpYear, kdlcbDonyu);
    QWidget::setTabOrder(kdlcbDonyu, kmedtDonyu);
    QWidget::setTabOrder(kmedtDonyu, kedtdSime);
    QWidget::setTabOrder(kedtdSime, kedtdSikyu);
    QWidget::setTabOrder(kedtdSikyu, krgrpSyahoKaisiMM);
}

void TfmWizard::buildPage3(QWidget* p)
{
    note(p, QStringLiteral("以下の内容でデータの初期化を行います。確認後、[作成]ボタンを押して下さい。"), 10, 15, 420, 32);
    auto* panel = new QFrame(p);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(10, 55, 420, 240);
    const QString captions[] = {QStringLiteral("会社名"),     QStringLiteral("会社名（カナ）"), QStringLiteral("年の表示"),
                                QStringLiteral("導入年月"),   QStringLiteral("給与の締切日"),   QStringLiteral("給与の支給日"),
                                QStringLiteral("社保の開始月"), QStringLiteral("本支店処理")};
    QLabel** values[] = {&lblKakuninNM,    &lblKakuninKN,    &lblKakuninYear,  &lblKakuninDonyu,
                         &lblKakuninSime,  &lblKakuninSikyu, &lblKakuninSyaho, &lblKakuninHonsiten};
    for (int i = 0; i < 8; ++i) {
        QLabel* caption = label(panel, captions[i], 10, 12 + i * 28, 110);
        // A name of forty characters takes two lines.
        *values[i] = i < 2 ? note(panel, QString(), 130, 12 + i * 28, 280, 26) : label(panel, QString(), 130, 12 + i * 28, 280);
        (*values[i])->setObjectName(QStringLiteral("lblKakunin%1").arg(i));
        if (i == 7)
            lblKakuninHonsitenT = caption;
    }
    note(p, QStringLiteral("内容を修正する場合は、[戻る]ボタンを押して下さい。"), 10, 305, 420, 16);
}

void TfmWizard::buildPage4(QWidget* p)
{
    note(p, QStringLiteral("データの初期化中です。しばらくお待ちください。"), 10, 120, 420, 16);
    prgProgress = new QProgressBar(p);
    prgProgress->setObjectName(QStringLiteral("prgProgress"));
    prgProgress->setGeometry(10, 150, 420, 20);
    prgProgress->setRange(0, 100);
    prgProgress->setValue(0);
}

void TfmWizard::resizeEvent(QResizeEvent* e)
{
    TmdlDefaultForm::resizeEvent(e);
    const int bodyHeight = height() - pnlFunction->height();
    picture_->setGeometry(0, 0, kPageLeft - 10, bodyHeight);
    pages_->setGeometry(kPageLeft, 0, width() - kPageLeft, bodyHeight);
    btnHelp->move(8, 4);
    btnBack->move(pnlFunction->width() - 276, 4);
}

int TfmWizard::CurrentPage() const
{
    return pages_->currentIndex();
}

void TfmWizard::HideHonsiten()
{
    for (QWidget* w : {static_cast<QWidget*>(lblHonsitenKbn), static_cast<QWidget*>(krgrpHonsitenKbn),
                       static_cast<QWidget*>(lblKakuninHonsitenT), static_cast<QWidget*>(lblKakuninHonsiten)})
        w->hide();
}

bool TfmWizard::isEra() const
{
    return krgrpYear->ItemIndex() == 0;
}

void TfmWizard::showPage(int page)
{
    pages_->setCurrentIndex(page);
    btnNext->setText(page == PageConfirm ? kRunCaption : kNextCaption);
    btnBack->setEnabled(page == PageSettings || page == PageConfirm);
    btnNext->setEnabled(page != PageProgress);
    btnEsc->setEnabled(!running_);
    // The focus never stays in a field of a page no longer shown, where
    // typing would change what the confirmation showed.
    if (page == PageChoice)
        (rbtnSettei->isChecked() ? rbtnSettei : rbtnDataOnly)->setFocus();
    else if (page == PageSettings)
        kdedtJimusyoNM->setFocus();
    else if (page == PageConfirm)
        btnNext->setFocus();
}

bool TfmWizard::enterGoesOn(const QWidget* w) const
{
    if (w == btnEsc || w == btnBack || w == btnHelp)
        return false;
    switch (CurrentPage()) {
    case PageChoice:
    case PageConfirm:
        return true;
    case PageSettings: {
        const QWidget* last = krgrpHonsitenKbn->isVisibleTo(this) ? krgrpHonsitenKbn : krgrpSyahoKaisiMM;
        return w == last || last->isAncestorOf(w);
    }
    default:
        return false;
    }
}

void TfmWizard::NextClick()
{
    switch (CurrentPage()) {
    case PageChoice:
        if (rbtnSettei->isChecked()) {
            showPage(PageSettings);
        } else {
            fillConfirmation();
            showPage(PageConfirm);
        }
        break;
    case PageSettings:
        if (checkSettings()) {
            fillConfirmation();
            showPage(PageConfirm);
        }
        break;
    case PageConfirm:
        run();
        break;
    default:
        break;
    }
}

void TfmWizard::BackClick()
{
    switch (CurrentPage()) {
    case PageSettings:
        showPage(PageChoice);
        break;
    case PageConfirm:
        showPage(rbtnSettei->isChecked() ? PageSettings : PageChoice);
        break;
    default:
        break;
    }
}

void TfmWizard::HelpClick()
{
    btnHelp->setFocus();
    funcHtmlHelp(HelpFileName, HH_DISPLAY_TOPIC, kHelpTopic);
}

bool TfmWizard::checkDay(TKeyEdit* edit)
{
    if (checking_ || funcDayValid(edit->text()))
        return true;
    // The box takes the focus; the edit gets it back afterwards.
    checking_ = true;
    funcMsgDlg(QStringLiteral("日の入力が範囲外です。"), MsgKind::Warning);
    checking_ = false;
    edit->setFocus();
    edit->selectAll();
    return false;
}

bool TfmWizard::checkSettings()
{
    if (!checkDay(kedtdSime) || !checkDay(kedtdSikyu))
        return false;
    if (donyuDate() == 0) {
        funcMsgDlg(QStringLiteral("導入年月が正しくありません。"), MsgKind::Warning);
        kmedtDonyu->setFocus();
        return false;
    }
    return true;
}

TDateTime TfmWizard::donyuDate() const
{
    const QString text = kmedtDonyu->text() + QStringLiteral("/01");
    TDateTime date = 0;
    if (isEra()) {
        date = funcGenStoDt(text, kdlcbDonyu->KeyValue().toInt(), kWizardCaption);
    } else if (!parseDate(text, date)) {
        date = 0;
    }
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    return date > 0 && y >= 1900 && y <= 9998 ? date : 0;
}

void TfmWizard::yearDisplayChanged()
{
    const QString text = kmedtDonyu->text() + QStringLiteral("/01");
    if (!isEra()) {
        const TDateTime date = funcGenStoDt(text, kdlcbDonyu->KeyValue().toInt(), kWizardCaption);
        kmedtDonyu->SetEditMask(QStringLiteral("0000/00;1; "));
        kmedtDonyu->setText(date > 0 ? toQDate(date).toString(QStringLiteral("yyyy/MM")) : QString());
        kdlcbDonyu->hide();
        kmedtDonyu->setGeometry(kdlcbDonyu->x(), kdlcbDonyu->y(), kdlcbDonyu->width(), kmedtDonyu->height());
    } else {
        TDateTime date = 0;
        if (!parseDate(text, date))
            date = 0;
        kdlcbDonyu->SetKeyValue(funcGenRecDt(kWizardCaption, date));
        const QString era = funcGenDtToS(date, kWizardCaption);
        kmedtDonyu->SetEditMask(QStringLiteral("00/00;1; "));
        kmedtDonyu->setText(era.left(5));
        kdlcbDonyu->show();
        kmedtDonyu->setGeometry(eraLeft_, kdlcbDonyu->y(), 60, kmedtDonyu->height());
    }
}

void TfmWizard::fillConfirmation()
{
    QLabel* values[] = {lblKakuninNM,    lblKakuninKN,    lblKakuninYear,  lblKakuninDonyu,
                        lblKakuninSime,  lblKakuninSikyu, lblKakuninSyaho, lblKakuninHonsiten};
    if (!rbtnSettei->isChecked()) {
        for (QLabel* l : values)
            l->setText(kNotSet);
        return;
    }
    lblKakuninNM->setText(kdedtJimusyoNM->text());
    lblKakuninKN->setText(xKanaJimusyoKN->text());
    lblKakuninYear->setText(isEra() ? QStringLiteral("和暦") : QStringLiteral("西暦"));
    const QString t = kmedtDonyu->text();
    if (isEra())
        lblKakuninDonyu->setText(QStringLiteral("%1年 %2月").arg(funcStrToInt(t.mid(0, 2)), 2).arg(funcStrToInt(t.mid(3, 2)), 2));
    else
        lblKakuninDonyu->setText(QStringLiteral("%1年 %2月").arg(funcStrToInt(t.mid(0, 4)), 4).arg(funcStrToInt(t.mid(5, 2)), 2));
    lblKakuninSime->setText(funcDayCaption(kedtdSime->text()));
    lblKakuninSikyu->setText(funcDayCaption(kedtdSikyu->text()));
    const QString syaho[] = {QStringLiteral("12月"), QStringLiteral(" 1月"), QStringLiteral(" 2月")};
    lblKakuninSyaho->setText(syaho[std::clamp(krgrpSyahoKaisiMM->ItemIndex(), 0, 2)]);
    lblKakuninHonsiten->setText(krgrpHonsitenKbn->ItemIndex() == 0 ? QStringLiteral("する") : QStringLiteral("しない"));
}

QStringList TfmWizard::SetupParams() const
{
    const bool withSettings = rbtnSettei->isChecked();
    int y = 0, m = 0, d = 0;
    decodeDate(withSettings ? donyuDate() : today(), y, m, d);
    const QString syaho[] = {QStringLiteral("12"), QStringLiteral(" 1"), QStringLiteral(" 2")};
    QStringList p;
    p << (withSettings ? QStringLiteral("0") : QStringLiteral("1"))
      << QString::number(y) << QString::number(m)
      << lblKakuninNM->text() << lblKakuninKN->text()
      << QString::number(krgrpYear->ItemIndex())
      << funcTrim(kedtdSime->text()) << funcTrim(kedtdSikyu->text())
      << syaho[std::clamp(krgrpSyahoKaisiMM->ItemIndex(), 0, 2)]
      << (krgrpHonsitenKbn->ItemIndex() == 0 ? QStringLiteral("1") : QStringLiteral("0"))
      << funcVersionIniNendo();
    return p;
}

void TfmWizard::run()
{
    const QStringList params = SetupParams();
    running_ = true;
    showPage(PageProgress);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = schema::funcNewCompanyMake(folder_, params, kWizardCaption, [this](int position) {
        prgProgress->setValue(position);
        // Drawn, but no input taken while the company is made.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QApplication::restoreOverrideCursor();
    running_ = false;
    btnEsc->setEnabled(true);
    if (ok) {
        completed_ = true;
        done(mrOk);
    }
}

void TfmWizard::reject()
{
    if (!running_)
        TmdlDefaultForm::reject();
}

void TfmWizard::closeEvent(QCloseEvent* e)
{
    if (running_)
        e->ignore();
    else
        TmdlDefaultForm::closeEvent(e);
}

bool TfmWizard::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && !running_) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* k = static_cast<QKeyEvent*>(e);
        if (w && w->window() == this && funcShiftState(k->modifiers()) == Qt::NoModifier) {
            if (k->key() == Qt::Key_F1) {
                HelpClick();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                reject();
                return true;
            }
            // Enter on a page without fields, or in the last field of the
            // settings, goes on as 次へ/作成 would. A held Enter does not, so
            // that it cannot run on through the confirmation.
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            if (enter && enterGoesOn(w)) {
                if (!k->isAutoRepeat())
                    NextClick();
                return true;
            }
            // The kana field moves on with Enter and Down, back with Up.
            if (watched == xKanaJimusyoKN
                && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down
                    || k->key() == Qt::Key_Up)) {
                procFocusMove(xKanaJimusyoKN, k->key() != Qt::Key_Up);
                return true;
            }
        }
    }
    return TmdlDefaultForm::eventFilter(watched, e);
}

// ---------------------------------------------------------------- entry

bool funcTableInit(TDataListRec& rec)
{
    const QString folder = dataListText(rec.Holder);
    HelpFileName = QStringLiteral("Quilloc.chm");
    bool completed = false;
    {
        TfmWizard wizard(folder);
        wizard.HideHonsiten();
        wizard.exec();
        completed = wizard.Completed();
    }
    if (!completed)
        return false;
    schema::procDataListRecRead(folder, rec, kWizardCaption);
    db::closeFolder(folder);
    return true;
}

}  // namespace wd
