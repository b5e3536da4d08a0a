/*
 * Guides the user through converting one company of the older product into a free data folder,
 * then runs the conversion. FormCreate fills the source and target lists; the pages then go from
 * State 0 to 5, and leaving page 1 opens the source databases. The choices gather in Ctx, which
 * the conversion steps read and add to. The last page starts funcConvertRun, which fills a staging
 * folder through runSteps and only then publishes it together with its row of the data list. A
 * failed run drops the staging folder and closes the wizard.
 */
#include "migrator/ui/gDatConv.h"

#include "dataselect/DataList.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/uGfunc.h"
#include "foundation/forms/gProgressBar.h"
#include "migrator/CompanyConv.h"
#include "migrator/EmployeeConv.h"
#include "migrator/ItemConv.h"
#include "migrator/OrgConv.h"
#include "migrator/TargetFolder.h"
#include "platform/core/datetime.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <functional>

namespace wd::migrator {

namespace {

const QString kCaption = QStringLiteral("データ変換ウィザード");
const QString kStop = QStringLiteral("データ変換ウィザードを中止します。");

// Places a label at fixed coordinates and gives it to the parent, which deletes it. The text wraps
// inside the given height, so longer texts pass a larger one than the default.
QLabel* text(QWidget* parent, const QString& s, int x, int y, int w = 420, int h = 20)
{
    auto* l = new QLabel(s, parent);
    l->setGeometry(x, y, w, h);
    l->setWordWrap(true);
    return l;
}

// An error of a step, reported under the step's name.
void reportStep(const std::exception_ptr& error, const QString& routine)
{
    // Rethrowing the stored error lets one set of handlers serve all callers, which catch
    // everything. The std::exception handler stays last, since it would take any class derived
    // from it that was listed after it.
    try {
        std::rethrow_exception(error);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, routine);
    } catch (const OlderDbError& e) {
        procDatabaseError(e.text(), kCaption, routine);
    } catch (const std::exception& e) {
        procDatabaseError(QString::fromUtf8(e.what()), kCaption, routine);
    }
}

}  // namespace

// Offers only rows whose content is the free mark and whose folder isn't assigned to a server. The
// order is that of the table, and the wizard's target list relies on it by index.
std::vector<TTargetSlot> funcTargetSlots()
{
    std::vector<TTargetSlot> out;
    db::Table list(dataselect::dbFolderDatabase(), dataselect::kDataListTable);
    for (list.first(); !list.eof(); list.next()) {
        const dataselect::DataListRow row = dataselect::readRow(list);
        const QString stored = list.field(QStringLiteral("Content")).asString();
        // The stored text is compared after trimming, so padding in the field doesn't hide a free
        // folder.
        if (funcTrim(stored) != dataselect::kFreeContent || dataselect::isServerFolder(row.holder))
            continue;
        out.push_back({funcSlotNumber(row.holder), row.holder.trimmed()});
    }
    return out;
}

// Creates the data list table and passes on the result. FormCreate calls it when the table doesn't
// exist, before the slots are read.
bool procRestoration(const QString& caption)
{
    (void)caption;
    return dataselect::createDataList();
}

// Takes the last three characters after trimming as the number: a name ending in 012 gives 12.
// toInt returns 0 when they aren't all digits, so a name ending in a12 gives 0.
int funcSlotNumber(const QString& holder)
{
    return holder.trimmed().right(3).toInt();
}

QString funcConvertedPassword()
{
    // An unset variable and an empty one both read as empty, so both fall back to the built-in
    // value.
    const QByteArray set = qgetenv("WAGEDESK_CONVERTED_PASSWORD");
    return set.isEmpty() ? QStringLiteral("5903") : QString::fromLocal8Bit(set);
}

// Builds all pages up front. The order in which they are created is their index in the stack, and
// State uses the same numbers from 0 to 5. The progress page comes last as index 6 and is never a
// State.
TfmDatConv::TfmDatConv(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmDatConv"));
    setWindowTitle(kCaption);
    setFixedSize(638, 364);
    QFont f(QStringLiteral("ＭＳ ゴシック"));
    setFont(f);
    pages = new QStackedWidget(this);
    pages->setGeometry(170, 8, 460, 300);
    // Each call appends a page and the stack takes ownership of it. Inserting a page in the middle
    // shifts the later numbers, which showState, nextEnable and bbtnNextClick use as literals.
    auto page = [&] {
        auto* w = new QWidget;
        pages->addWidget(w);
        return w;
    };
    QWidget* p0 = page();
    text(p0, QStringLiteral("ＺＮＱ給与計算２のデータを変換後、作成します。"), 8, 8);
    text(p0, QStringLiteral("このウィザードでは、『Tarnavel』で使用したデータを『ＺＮＱ給与計算２』で使用するデータ形式に変換する事が可能です。"), 8, 40, 420, 60);
    text(p0, QStringLiteral("ウィザードを中止させるには、[ｷｬﾝｾﾙ]ボタンを押して下さい。"), 8, 110, 420, 40);

    QWidget* p1 = page();
    text(p1, QStringLiteral("変換元データフォルダを指定してください。"), 8, 8);
    kcboxConvMoto = new QComboBox(p1);
    kcboxConvMoto->setObjectName(QStringLiteral("kcboxConvMoto"));
    kcboxConvMoto->setGeometry(8, 32, 430, 24);
    kcboxConvMoto->setMaxVisibleItems(10);
    text(p1, QStringLiteral("変換先データフォルダを指定してください。"), 8, 80);
    text(p1, QStringLiteral("（サーバに割り当てているデータフォルダは表示されません。）"), 8, 100);
    kcboxConvSaki = new QComboBox(p1);
    kcboxConvSaki->setObjectName(QStringLiteral("kcboxConvSaki"));
    kcboxConvSaki->setGeometry(8, 124, 430, 24);
    kcboxConvSaki->setMaxVisibleItems(10);

    QWidget* p2 = page();
    // The list is a child of the dialog and not of page 2, as it stands to the left of the stack.
    // Changing the page doesn't hide it, so showState does.
    lboxKomoku = new QListWidget(this);
    lboxKomoku->setObjectName(QStringLiteral("lboxKomoku"));
    lboxKomoku->setGeometry(8, 8, 154, 300);
    lboxKomoku->hide();
    text(p2, QStringLiteral("左のリストで基本給項目が反転されていない場合は、基本給項目を選択して下さい。"), 8, 8, 430, 40);
    text(p2, QStringLiteral("(項目を変更していない限り、リストの一番上に表示されます。)"), 8, 48);
    stxtKihonkyuu = text(p2, QString(), 8, 76);
    stxtKihonkyuu->setObjectName(QStringLiteral("stxtKihonkyuu"));
    stxtKihonkyuu->setFrameShape(QFrame::Panel);
    text(p2, QStringLiteral("給与締日を指定してください。"), 8, 116);
    kcboxSimebi = new QComboBox(p2);
    kcboxSimebi->setObjectName(QStringLiteral("kcboxSimebi"));
    kcboxSimebi->setGeometry(8, 140, 60, 24);
    for (int d = 1; d <= 28; ++d)
        kcboxSimebi->addItem(QString::asprintf("%2d", d));
    // The month end must remain the last entry: FormCreate preselects it and runSteps recognises
    // it by position. Days 1 to 28 sit at index 0 to 27, this one at 28.
    kcboxSimebi->addItem(QStringLiteral("末"));
    text(p2, QStringLiteral("日"), 72, 142, 20);
    lblSikyubi = text(p2, QString(), 8, 180);
    lblSikyubi->setObjectName(QStringLiteral("lblSikyubi"));

    QWidget* p3 = page();
    text(p3, QStringLiteral("雇用保険料計算に用いる業種を指定して下さい。"), 8, 8);
    rgrpKoyo = new QButtonGroup(this);
    const char* kinds[] = {"一般事業所　(保険料率 11.5/1000)", "農林水産業　(保険料率 13.5/1000)", "建設業　　　(保険料率 14.5/1000)"};
    // The button ids 0 to 2 go into Ctx.industry as they are, so the order of the texts carries
    // meaning.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(kinds[i]), p3);
        b->setGeometry(16, 36 + i * 26, 400, 22);
        rgrpKoyo->addButton(b, i);
    }
    rgrpKoyo->button(0)->setChecked(true);
    text(p3, QStringLiteral("保険料率が当てはまらない場合はコンバート後、料率の変更を"), 8, 130);
    text(p3, QStringLiteral("行って下さい。"), 8, 150);

    QWidget* p4 = page();
    text(p4, QStringLiteral("給与処理月・賞与処理回の変換方法を指定して下さい。"), 8, 8);
    rbtn1 = new QRadioButton(QStringLiteral("現在の給与処理月・賞与処理回を使用して変換を行う。"), p4);
    rbtn1->setObjectName(QStringLiteral("rbtn1"));
    rbtn1->setGeometry(16, 36, 420, 22);
    rbtn1->setChecked(true);
    rbtn2 = new QRadioButton(QStringLiteral("給与処理月を年初に設定して変換を行う。"), p4);
    rbtn2->setObjectName(QStringLiteral("rbtn2"));
    rbtn2->setGeometry(16, 62, 420, 22);
    auto* yearLabel = text(p4, QStringLiteral("処理年"), 40, 92, 50);
    kedtdSyoriYY = new TKeyEdit(p4);
    kedtdSyoriYY->setObjectName(QStringLiteral("kedtdSyoriYY"));
    kedtdSyoriYY->setGeometry(92, 90, 60, 22);
    kedtdSyoriYY->setInputMask(QStringLiteral("0000"));
    kedtdSyoriYY->setText(QString::number(QDate::currentDate().year()));
    auto* yearUnit = text(p4, QStringLiteral("年"), 156, 92, 20);
    // Lets the year be edited only with the year-start option and keeps Ctx.yearStart in step with
    // the buttons. One click toggles both buttons and so runs this twice, with the same result.
    auto methods = [this, yearLabel, yearUnit] {
        const bool on = rbtn2->isChecked();
        for (QWidget* w : {static_cast<QWidget*>(yearLabel), static_cast<QWidget*>(yearUnit),
                           static_cast<QWidget*>(kedtdSyoriYY)})
            w->setEnabled(on);
        Ctx.yearStart = on;
    };
    connect(rbtn1, &QRadioButton::toggled, this, methods);
    connect(rbtn2, &QRadioButton::toggled, this, methods);
    // The first button was checked before the signals were connected, so the starting state has to
    // be set by hand.
    methods();
    // Leaving the field checks the year at once. The result is dropped here; bbtnNextClick checks
    // again before it goes on.
    kedtdSyoriYY->OnExit = [this](QObject*) { kedtdSyoriYYExit(); };

    QWidget* p5 = page();
    text(p5, QStringLiteral("以下の内容でデータ変換を行います。　　確認後、[変換]ボタンを押して下さい。"), 8, 8, 430, 40);
    text(p5, QStringLiteral("変換元"), 8, 56);
    text(p5, QStringLiteral("フォルダ名"), 24, 80, 90);
    pnlMotoFolder = text(p5, QString(), 120, 80, 320);
    text(p5, QStringLiteral("会社名"), 24, 104, 90);
    pnlMotoCompany = text(p5, QString(), 120, 104, 320);
    text(p5, QStringLiteral("変換先"), 8, 136);
    text(p5, QStringLiteral("フォルダ名"), 24, 160, 90);
    pnlSakiFolder = text(p5, QString(), 120, 160, 320);
    text(p5, QStringLiteral("内容を修正する場合は、[戻る]ボタンを押して下さい。"), 8, 200);

    QWidget* run = page();
    progress = new QProgressBar(run);
    progress->setGeometry(8, 60, 430, 22);
    progress->setRange(0, 100);
    text(run, QStringLiteral("データの初期化中です。しばらくお待ちください。"), 8, 30);

    bbtnBack = new QPushButton(QStringLiteral("< 戻る(&B)"), this);
    bbtnBack->setGeometry(330, 324, 90, 28);
    bbtnNext = new QPushButton(QStringLiteral("次へ(&N) >"), this);
    bbtnNext->setGeometry(424, 324, 100, 28);
    bbtnCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    bbtnCancel->setGeometry(536, 324, 90, 28);
    connect(bbtnNext, &QPushButton::clicked, this, [this] { bbtnNextClick(); });
    connect(bbtnBack, &QPushButton::clicked, this, [this] { bbtnBackClick(); });
    connect(bbtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    // The label always shows the selected item, and runSteps later reads the item code from the
    // label, not from the list.
    connect(lboxKomoku, &QListWidget::currentTextChanged, stxtKihonkyuu, &QLabel::setText);
    for (QComboBox* list : {kcboxConvMoto, kcboxConvSaki})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { nextEnable(); });
    // Has to come after the pages, the list and the buttons exist, as it touches all of them.
    showState(0);
}

TfmDatConv::~TfmDatConv() = default;

// The one place where State changes. It brings the page, the item list and the buttons in line;
// page 5 gets the convert text because its button starts the run.
void TfmDatConv::showState(int state)
{
    State = state;
    pages->setCurrentIndex(state);
    lboxKomoku->setVisible(state == 2);
    bbtnBack->setEnabled(state > 0);
    bbtnNext->setText(state == 5 ? QStringLiteral("変換(&N) >") : QStringLiteral("次へ(&N) >"));
    nextEnable();
}

void TfmDatConv::nextEnable()
{
    // The list page goes on only with a source and a target chosen.
    bbtnNext->setEnabled(State != 1 || (kcboxConvMoto->currentIndex() >= 0 && kcboxConvSaki->currentIndex() >= 0));
}

// Loads what the wizard needs before it can be used. A false result means that the user has
// already been told the reason.
bool TfmDatConv::FormCreate()
{
    // The older product's folder may be moved by the setting.
    OlderRoot = funcOlderRoot(qEnvironmentVariable("WAGEDESK_OLDER_FOLDER"));
    if (!funcOlderInstalled(OlderRoot)) {
        funcMsgDlg(QStringLiteral("『Tarnavel』 がインストールされていません。,,") + kStop, MsgKind::Error);
        return false;
    }
    try {
        // Opened only for this block: the companies are copied out, and the environment file is
        // closed before the wizard waits for the user.
        const TOlderDatabase kankyo(funcKankyoPath(OlderRoot));
        companies_ = funcOlderCompanies(kankyo);
    } catch (const OlderDbError& e) {
        // An older product that is still running gets its own message, as the user can close it
        // and try again.
        if (e.kind() == OlderDbError::Running)
            funcMsgDlg(QStringLiteral("『Tarnavel』 が起動中です。,,") + kStop, MsgKind::Error);
        else
            procDatabaseError(e.text(), kCaption, QStringLiteral("FormCreate"));
        return false;
    }
    // Entries follow companies_ one by one, so the index chosen in the box is the index in the
    // vector. Sorting or filtering the box would pick the wrong company.
    kcboxConvMoto->clear();
    for (const TOlderCompany& c : companies_)
        kcboxConvMoto->addItem(c.entry());
    try {
        // The list is created first when it doesn't exist, as funcTargetSlots reads that table.
        if (!dataselect::dbFolderDatabase().tableExists(dataselect::kDataListTable))
            procRestoration(kCaption);
        slots_ = funcTargetSlots();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
        return false;
    }
    // As with the companies, the box index is used to pick from slots_ in funcConvertRun.
    kcboxConvSaki->clear();
    for (const TTargetSlot& s : slots_)
        kcboxConvSaki->addItem(s.entry());
    kcboxSimebi->setCurrentIndex(kcboxSimebi->count() - 1);
    // A starting value only; kedtdSyoriYYExit replaces it with the year it accepts.
    Ctx.syoriNen = 2000;
    return true;
}

// Opens the chosen company's databases and fills the item page from them. It returns false only
// when salary or bonus isn't finally confirmed, which ends the wizard. Other errors are shown and
// return true; if a database couldn't be opened its pointer stays empty, and funcConvertRun then
// refuses to run.
bool TfmDatConv::procKihonKyuuSelectPanel()
{
    const int i = kcboxConvMoto->currentIndex();
    if (i < 0)
        return true;
    // The user may come back and choose another company, so the databases of the earlier choice
    // are dropped before anything can fail.
    kyuyo_.reset();
    nencho_.reset();
    const std::optional<QString> folder = funcOlderCompanyFolder(OlderRoot, companies_[size_t(i)].folder);
    if (!folder) {
        procDatabaseError(companies_[size_t(i)].folder, kCaption, QStringLiteral("procKihonKyuuSelectPanel"));
        return true;
    }
    companyFolder_ = *folder;
    try {
        kyuyo_ = std::make_unique<TOlderDatabase>(funcKyuyoPath(companyFolder_));
        nencho_ = std::make_unique<TOlderDatabase>(funcNenchoPath(companyFolder_));
        const QStringList flags = {QStringLiteral("明細登録処理済"), QStringLiteral("明細確定")};
        const TOlderRows salary = kyuyo_->read(QStringLiteral("給与支給テーブル"), flags);
        const TOlderRows bonus = kyuyo_->read(QStringLiteral("賞与支給テーブル"),
                                              {QStringLiteral("賞与処理月"), flags[0], flags[1]});
        // The older product must have closed all its payments, because figures that can still
        // change there would no longer match the converted ones.
        if (!funcKakuteiCheck(salary, bonus)) {
            funcMsgDlg(QStringLiteral("給与又は賞与が最終確定されていません。,『Tarnavel』で全ての給与・賞与を確定後、データ変換を行って下さい。"),
                       MsgKind::Error);
            funcMsgDlg(kStop, MsgKind::Error);
            return false;
        }
        // Cleared for the same reason as the databases: the page can be entered again with another
        // company.
        lboxKomoku->clear();
        lboxKomoku->addItems(funcKihonKyuList(
            kyuyo_->read(QStringLiteral("給与項目テーブル"), {QStringLiteral("項目コード"), QStringLiteral("項目名")})));
        // Selecting the first row also fills the label, through the signal connected in the
        // constructor.
        if (lboxKomoku->count() > 0)
            lboxKomoku->setCurrentRow(0);
        lblSikyubi->setText(funcSikyubiLine(kyuyo_->read(QStringLiteral("コントロールマスター"), {QStringLiteral("給与支給日")})));
    } catch (const OlderDbError& e) {
        if (e.kind() == OlderDbError::Running)
            funcMsgDlg(QStringLiteral("『Tarnavel』 が起動中です。,,") + kStop, MsgKind::Error);
        else
            procDatabaseError(e.text(), kCaption, QStringLiteral("procKihonKyuuSelectPanel"));
    }
    return true;
}

// Accepts the year into Ctx or puts the current year back, tells the user and returns the focus to
// the field. After a refusal Ctx keeps its earlier year. Both leaving the field and the next
// button come through here.
bool TfmDatConv::kedtdSyoriYYExit()
{
    const int year = funcStrToInt(kedtdSyoriYY->text());
    if (funcSyoriYYValid(year)) {
        Ctx.syoriNen = year;
        return true;
    }
    kedtdSyoriYY->setText(QString::number(QDate::currentDate().year()));
    funcMsgDlg(QStringLiteral("処理年は2000年以降を入力して下さい。"), MsgKind::Error);
    kedtdSyoriYY->setFocus();
    return false;
}

void TfmDatConv::bbtnNextClick()
{
    switch (State) {
    case 0:
        showState(1);
        kcboxConvMoto->setFocus();
        break;
    case 1: {
        // Both lists must offer an entry: a run needs a source and a target.
        if (kcboxConvMoto->currentIndex() < 0 || kcboxConvSaki->currentIndex() < 0)
            return;
        // An entry has the form folder, colon, company. The folder is the part before the first
        // colon and the company everything after it, so "A: B:C" gives A and B:C, and a colon in
        // the company name survives.
        const QString moto = kcboxConvMoto->currentText();
        pnlMotoFolder->setText(moto.section(QLatin1Char(':'), 0, 0).trimmed());
        pnlMotoCompany->setText(moto.section(QLatin1Char(':'), 1).trimmed());
        pnlSakiFolder->setText(kcboxConvSaki->currentText().section(QLatin1Char(':'), 0, 0).trimmed());
        // The user has already seen the reason, so the wizard closes without a further message.
        if (!procKihonKyuuSelectPanel()) {
            reject();
            return;
        }
        showState(2);
        break;
    }
    case 2: showState(3); break;
    case 3: showState(4); break;
    case 4:
        // The year counts only with the year-start option. On a refusal the page stays, with the
        // focus back in the field.
        if (Ctx.yearStart && !kedtdSyoriYYExit())
            return;
        showState(5);
        break;
    case 5: {
        // The progress page is set directly and State stays 5. Going through showState would
        // enable both buttons again, while here they are switched off so that a second run can't
        // start during the first.
        pages->setCurrentIndex(6);
        bbtnNext->setEnabled(false);
        bbtnBack->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool ok = funcConvertRun();
        // Restored before the result is shown, so the message doesn't appear under the wait
        // cursor.
        QApplication::restoreOverrideCursor();
        // What the run changed against the older data is told with it.
        if (ok)
            funcMsgDlg((QStringList{QStringLiteral("データ変換が成功しました。")} + Ctx.notes).join(QLatin1Char(',')),
                       MsgKind::Information);
        else
            funcMsgDlg(kStop, MsgKind::Error);
        // The wizard closes after a failed run too; another try starts from the beginning.
        done(ok ? Accepted : Rejected);
        break;
    }
    default: break;
    }
}

// The controls keep their values. Going forward from page 1 again reopens the source and refills
// the item list.
void TfmDatConv::bbtnBackClick()
{
    if (State > 0)
        showState(State - 1);
}

void TfmDatConv::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier)
        reject();
    else
        QDialog::keyReleaseEvent(e);
}

// Runs the conversion steps in order on the staging folder and stops at the first that returns
// false or throws. The steps use both source databases without a check, so the caller has to make
// sure that they are open. Removing the half-filled folder is the caller's part as well.
bool TfmDatConv::runSteps(const QString& staging)
{
    const db::Database target(staging);
    // The last entry stands for the month end and becomes 99; otherwise the day is the index plus
    // one, so index 9 gives day 10.
    Ctx.simebi = kcboxSimebi->currentIndex() == kcboxSimebi->count() - 1 ? 99 : kcboxSimebi->currentIndex() + 1;
    Ctx.industry = rgrpKoyo->checkedId() < 0 ? 0 : rgrpKoyo->checkedId();
    // The item text begins with its code, of which the first two characters are read as a number.
    Ctx.kihonKyuCode = funcStrToInt(stxtKihonkyuu->text().left(2));
    struct Step {
        const char* progress;
        const char* routine;
        std::function<bool()> run;
    };
    // The order matters: transfers and dependants are attached to employees already in the target,
    // so funcSyainConv comes before them. The lambdas hold references to target and this object
    // and are run before either goes away.
    const std::vector<Step> steps = {
        {"金融機関マスタ変換中...", "funcBankConv", [&] { return funcBankConv(*kyuyo_, target); }},
        {"市町村マスタ変換中...", "funcTownConv", [&] { return funcTownConv(*kyuyo_, target); }},
        {"部門マスタ変換中...", "funcBumonConv", [&] { return funcBumonConv(*kyuyo_, target); }},
        {"役職マスタ変換中...", "funcPostConv", [&] { return funcPostConv(*kyuyo_, target); }},
        {"会社マスタ変換中...", "funcKaisyaConv", [&] { return funcKaisyaConv(*kyuyo_, target, Ctx); }},
        {"締・支給日マスタ変換中...", "funcSimeConv", [&] {
             // The pay days are checked in the target, so only after their conversion has
             // succeeded.
             return funcSimeConv(*kyuyo_, *nencho_, target, Ctx) && funcSikyubiCheck(target);
         }},
        {"社員マスタ変換中...", "funcSyainConv", [&] { return funcSyainConv(*kyuyo_, *nencho_, target, Ctx); }},
        {"有給休暇設定テーブル変換中...", "funcYuukyuConv", [&] { return funcYuukyuConv(*kyuyo_, target); }},
        {"社員振込先テーブル変換中...", "funcFurikomiConv", [&] { return funcFurikomiConv(*kyuyo_, target, Ctx); }},
        {"社員通勤テーブル変換中...", "funcTsuukinConv", [&] { return funcTsuukinConv(*kyuyo_, target); }},
        {"扶養親族テーブル変換中...", "funcFuyouConv", [&] { return funcFuyouConv(*nencho_, target); }},
        {"計算単価名称セット...", "funcKeisanTSet", [&] { return funcKeisanTSet(*kyuyo_, Ctx); }},
        {"項目マスタ変換前処理...", "funcKomokuBeforeConv", [] { return true; }},
        {"項目マスタ変換中...", "funcKomokuKintaiConv", [&] { return funcKomokuKintaiConv(*kyuyo_, target, Ctx); }},
        {"計算単価マスタ変換中...", "funcKeisanTankaConv", [&] { return funcKeisanTankaConv(*kyuyo_, target, Ctx); }},
        {"項目マスタ変換中...", "funcKomokuKeisanConv", [&] { return funcKomokuKeisanConv(*kyuyo_, target, Ctx); }},
        {"項目マスタ変換中...", "funcKomokuConv", [&] { return funcKomokuConv(*kyuyo_, target, Ctx); }},
        {"社員固定単価テーブル変換中...", "funcKoteiTanka", [&] { return funcKoteiTanka(*kyuyo_, target, Ctx); }},
        {"明細書設計テーブル変換中...", "funcMeisaiDesignConv", [] { return true; }},
        {"計算単価オブジェクトテーブル変換中...", "funcKeisanTankaObjConv", [&] { return funcKeisanTankaObjConv(*kyuyo_, target); }},
        {"明細項目分類別データの変換中...", "funcMeisaiKmkPointUp", [&] { return funcMeisaiKmkPointUp(target, kCaption); }},
        // With the year-start option the year's totals start afresh.
        {"年調明細テーブルの変換中...", "funcNenchoMeisaiConv",
         [&] { return Ctx.yearStart || funcNenchoMeisaiConv(*nencho_, target); }},
    };
    // The total is the 22 steps of this list plus the data list update in funcConvertRun. A step
    // added or removed here changes the number too.
    procProgressSetCount(1, 23);
    for (const Step& s : steps) {
        procProgressStep(QString::fromUtf8(s.progress));
        try {
            // A plain false ends the run without a report from here; only thrown errors go through
            // reportStep, under the step's routine name.
            if (!s.run())
                return false;
        } catch (...) {
            reportStep(std::current_exception(), QString::fromLatin1(s.routine));
            return false;
        }
    }
    return true;
}

// Converts into a staging folder and publishes it at the end, so the slot folder isn't written
// before every step has succeeded. Each failure after the preparation has begun drops the staging
// folder, and those from the steps on also reset the progress display.
bool TfmDatConv::funcConvertRun()
{
    const int i = kcboxConvSaki->currentIndex();
    // The pointers are empty when the source couldn't be opened on page 1, and no step could run
    // then.
    if (i < 0 || !kyuyo_ || !nencho_)
        return false;
    const TTargetSlot slot = slots_[size_t(i)];
    Ctx.slot = funcSlotNumber(slot.holder);
    const QString slotFolder = dataselect::nativeFolder(slot.holder);
    // The list calls the slot free, but the folder itself is asked too, so that company data
    // already in it is never replaced.
    if (funcFolderHasCompany(slotFolder)) {
        funcMsgDlg(slot.holder + QStringLiteral(" には既に会社のデータがあります。"), MsgKind::Error);
        return false;
    }
    const QString staging = funcStagingFolder(slotFolder);
    try {
        const QDate today = QDate::currentDate();
        // The initial data is set up for the current year and month, independent of the processing
        // year chosen in the wizard.
        procPrepareTarget(staging, today.year(), today.month(), kCaption);
        progress->setValue(100);
    } catch (...) {
        reportStep(std::current_exception(), QStringLiteral("procInitTable"));
        procDropStaging(staging);
        return false;
    }
    if (!runSteps(staging)) {
        procDropStaging(staging);
        procProgressSetCount(0, 0);
        return false;
    }
    // The folder and its row of the list are published together.
    procProgressStep(QStringLiteral("データリストの更新中..."));
    try {
        const db::Database list = dataselect::dbFolderDatabase();
        // The row is changed inside a transaction that is committed only after the folder has been
        // published. When the publish fails, the function returns before the commit.
        db::Transaction tx(list);
        db::Table t(list, dataselect::kDataListTable);
        // The row is found by the number taken from the folder name. Without it the new folder
        // would have no entry in the list, so the run is given up.
        if (!t.locate(QStringLiteral("HolderNo"), {Ctx.slot})) {
            funcMsgDlg(QStringLiteral("データフォルダの一覧に ") + slot.holder + QStringLiteral(" の行がありません。"),
                       MsgKind::Error);
            procDropStaging(staging);
            procProgressSetCount(0, 0);
            return false;
        }
        t.edit();
        // The row's values come from Ctx, which the conversion steps receive, so it is written
        // after runSteps and not before.
        t.field(QStringLiteral("Content")).setAsString(dataselect::storedContent(Ctx.companyName));
        t.field(QStringLiteral("Password1")).setAsString(funcConvertedPassword());
        t.field(QStringLiteral("GengoKubun")).setAsInteger(Ctx.gengoKubun);
        t.field(QStringLiteral("SyoriNen")).setAsInteger(Ctx.syoriNen);
        t.field(QStringLiteral("SyoriTuki")).setAsInteger(Ctx.kyuyoSyoriMM);
        t.post();
        // Called after the row has been posted and before the commit, so an error in the row's
        // data shows up while the slot is still untouched.
        if (!funcPublishTarget(staging, slotFolder)) {
            procDatabaseError(slot.holder, kCaption, QStringLiteral("funcDataListUp"));
            procDropStaging(staging);
            procProgressSetCount(0, 0);
            return false;
        }
        tx.commit();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcDataListUp"));
        procDropStaging(staging);
        procProgressSetCount(0, 0);
        return false;
    }
    procProgressSetCount(0, 0);
    return true;
}

}  // namespace wd::migrator
