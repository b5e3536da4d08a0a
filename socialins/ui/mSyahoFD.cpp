/*
 * Runs the wizard that gathers the contents of the social insurance filing file and then has the
 * file made. procMakeFDSyaho reads the stored settings into a TFDRun, shows the wizard, lets
 * procFDInfoGet complete the run and passes it to funcFDFileMake. Page 1 picks the notices, and
 * sequence_ holds the pages they need, with page 7 last. On pages 2, 3 and 5 a panel shows one
 * employee, whose key is in current_: InfoLoad reads the entries and focusChanged has InfoSave
 * store them when the panel is left. These entries thus reach the database while the wizard is
 * still open, not at OK.
 */
#include "socialins/ui/mSyahoFD.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/ClosingFlags.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uFolder.h"
#include "foundation/forms/WaitCursor.h"
#include "masters/Sichouson.h"
#include "masters/ui/mTown.h"
#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/core/profile.h"
#include "platform/db/Database.h"
#include "socialins/GradeTable.h"
#include "socialins/SyoyoNotice.h"
#include "socialins/uSyaho.h"
#include "socialins/ui/mSyahoFDRes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>

#include <memory>

namespace wd::socialins {

namespace {

const QString kCaption = QStringLiteral("社会保険ＦＤ届書作成");
const QString kDefaultLink = QStringLiteral("https://www.nenkin.go.jp/");

// With w left at 0 the label takes the size of its text; a given width fixes it at w by 20.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 0)
{
    auto* l = new QLabel(text, parent);
    if (w > 0)
        l->setGeometry(x, y, w, 20);
    else {
        l->move(x, y);
        l->adjustSize();
    }
    return l;
}

// Makes a named child control at a fixed place. Callers that build several of a kind overwrite the
// name afterwards with one that carries a prefix or an index.
template <class T>
T* control(QWidget* parent, const char* name, int x, int y, int w, int h = 22)
{
    auto* c = new T(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(x, y, w, h);
    return c;
}

TKeyEdit* textEdit(QWidget* parent, const char* name, int x, int y, int w, int maxBytes)
{
    auto* e = control<TKeyEdit>(parent, name, x, y, w);
    e->setMaxLength(maxBytes);
    return e;
}

// The pension authority's page of its check program, a setting of the
// installation; only a web address is opened.
QUrl checkProgramPage()
{
    QString page = profile::readString(paths::resolve(QStringLiteral("\\Holdra\\Kelton\\InitDat\\Setup.ini")),
                                       QStringLiteral("SyahoFD"), QStringLiteral("CheckProgramPage"));
    // A null string means the setting was not found, and the built-in page takes its place. A
    // setting that is no web address gives an empty QUrl instead, and lblLinkClick then opens
    // nothing.
    if (page.isNull())
        page = kDefaultLink;
    const QUrl url(page);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) ? url : QUrl();
}

}  // namespace

// Turns a row of the postal code table into the form the address fields take. The code has to come
// without a hyphen: 1000001 becomes 100-0001.
TFDTownAddress funcFDTownAddress(const QString& yubin, const QStringList& address, const QStringList& kana)
{
    TFDTownAddress a;
    a.Yubin = yubin.left(3) + QLatin1Char('-') + yubin.mid(3, 4);
    // In such a row the third part is a remark that the town is not listed, not an address. Kanji
    // and kana then both stop after the second part.
    const bool noTown = address.size() > 2 && address[2] == QStringLiteral("以下に掲載がない場合");
    const int parts = noTown ? 2 : 3;
    // The limit of 74 counts CP932 bytes, which is 37 full-width characters.
    a.Jyusho = cp932::leftBytes(address.mid(0, parts).join(QString()), 74);
    a.Kana = cp932::leftBytes(kana.mid(0, parts).join(QString()), 74);
    return a;
}

// ------------------------------------------------------------------ layout

TmdlSyahoFD::TmdlSyahoFD(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlSyahoFD"));
    setWindowTitle(kCaption);
    caption_ = kCaption;
    resize(640, 470);
    pages = new QStackedWidget(this);
    pages->setGeometry(8, 8, 624, 420);
    // Pages are numbered from 1, as in listOf, panelOf and sequence_; page[0] stays unused.
    for (int p = 1; p <= 7; ++p) {
        page[size_t(p)] = new QWidget(pages);
        page[size_t(p)]->setObjectName(QStringLiteral("TabSheet%1").arg(p));
        pages->addWidget(page[size_t(p)]);
    }
    btnBack = new QPushButton(QStringLiteral("＜ 戻る"), pnlFunction);
    btnNext = new QPushButton(QStringLiteral("次へ ＞"), pnlFunction);
    btnHelp = new QPushButton(QStringLiteral("F1:ヘルプ"), pnlFunction);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    for (QPushButton* b : {btnBack, btnNext, btnHelp}) {
        b->resize(81, 24);
        // Qt lets an auto-default button in a dialog answer the Enter key. Switched off, these
        // buttons leave Enter to the fields, where it looks up a postal code or moves on.
        b->setAutoDefault(false);
    }
    btnBack->move(8, 4);
    btnNext->move(92, 4);
    btnHelp->move(200, 4);
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });

    // Page 1.
    QWidget* p1 = page[1];
    label(p1, QStringLiteral("届書選択"), 8, 4)->setObjectName(QStringLiteral("lblTitle1"));
    label(p1, QStringLiteral("社会保険ＦＤ届書の作成を行います。"), 24, 36);
    label(p1, QStringLiteral("作成対象の届書を選択して下さい。"), 24, 58);
    // The position in this list is the notice number used by chkNotice, TFDRun::Notice and the
    // pageOf table in btnNextClick, so the order can only change in all of them together.
    const char* const notices[FDNoticeCount] = {"被保険者資格取得届", "被保険者資格喪失届", "被保険者報酬月額変更届",
                                               "被保険者報酬月額算定基礎届", "被保険者住所変更届", "被保険者賞与支払届"};
    // The check boxes in file order; the annual determination stands after
    // the monthly change as the wizard lists it.
    for (int n = 0; n < FDNoticeCount; ++n) {
        auto* c = control<TKeyCheckBox>(p1, "chkNotice", 48, 92 + 30 * n, 260);
        c->setObjectName(QStringLiteral("chkNotice%1").arg(n));
        c->setText(QString::fromUtf8(notices[n]));
        chkNotice[size_t(n)] = c;
    }

    // Builds the part that pages 2, 3 and 5 share. The list and the select-all button are handed
    // back through the reference parameters, so the caller has to pass the members themselves.
    auto listPage = [this](QWidget* p, const QString& title, QListWidget*& list, QPushButton*& all) {
        label(p, title, 8, 4);
        label(p, title + QStringLiteral("を設定します。"), 16, 28);
        label(p, QStringLiteral("対象の社員を選択して必要な情報を登録して下さい。"), 16, 46);
        auto* head = new QLabel(QStringLiteral("選択可能な社員(ｺｰﾄﾞ順)"), p);
        head->setFrameShape(QFrame::Panel);
        head->setGeometry(8, 70, 180, 22);
        all = new QPushButton(QStringLiteral("全選択"), p);
        all->setGeometry(190, 70, 56, 22);
        all->setAutoDefault(false);
        list = new QListWidget(p);
        list->setGeometry(8, 94, 238, 320);
    };

    // Page 2: acquisition.
    QWidget* p2 = page[2];
    listPage(p2, QStringLiteral("被保険者資格取得届"), lstSikaGet, btnAllSikaGet);
    lstSikaGet->setObjectName(QStringLiteral("lstSikaGet"));
    pnlSikaGet = new QGroupBox(p2);
    pnlSikaGet->setObjectName(QStringLiteral("pnlSikaGet"));
    pnlSikaGet->setGeometry(254, 64, 366, 352);
    label(pnlSikaGet, QStringLiteral("取得区分"), 8, 14);
    cmbSGKbn = control<TKeyComboBox>(pnlSikaGet, "cmbSGKbn", 96, 10, 262);
    // InfoSave stores the position of the chosen item, 0 to 5. Reordering the items would change
    // the meaning of entries already stored.
    cmbSGKbn->addItems({QStringLiteral("－－－　省略する　－－－"), QStringLiteral("農林漁業職員共済組合に加入、７０才以上で健保のみ加入"),
                        QStringLiteral("厚生年金保険に初めて加入する者"), QStringLiteral("厚生年金保険に再度加入する者"),
                        QStringLiteral("共済組合から公庫等へ出向する者"), QStringLiteral("船員年金任意継続被保険者")});
    cmbSGKbn->DropDownWidth = 350;
    label(pnlSikaGet, QStringLiteral("対象の資格取得日"), 8, 40);
    cmbSGDateKbn = control<TKeyComboBox>(pnlSikaGet, "cmbSGDateKbn", 96, 36, 180);

    // Builds one address block and wires it up; it serves the acquisition page once and the
    // address change page twice. The prefix keeps the object names of the three blocks apart.
    auto addressBlock = [this](QWidget* parent, TFDAddressBlock& b, const QString& title, int y, const char* prefix) {
        b.box = new QGroupBox(title, parent);
        b.box->setObjectName(QLatin1String(prefix) + QStringLiteral("Box"));
        b.box->setGeometry(4, y, 358, 100);
        label(b.box, QStringLiteral("郵便番号"), 8, 20);
        b.txtYubin = control<TKeyMaskEdit>(b.box, prefix, 64, 16, 72);
        b.txtYubin->setObjectName(QLatin1String(prefix) + QStringLiteral("Yubin"));
        b.txtYubin->SetEditMask(QStringLiteral("000-0000;1; "));
        b.chkKokugai = control<TKeyCheckBox>(b.box, prefix, 144, 16, 150);
        b.chkKokugai->setObjectName(QLatin1String(prefix) + QStringLiteral("Kokugai"));
        b.chkKokugai->setText(QStringLiteral("国外に居住する者である"));
        b.btnJyusyo = new QPushButton(QStringLiteral("住所取得"), b.box);
        b.btnJyusyo->setObjectName(QLatin1String(prefix) + QStringLiteral("Get"));
        b.btnJyusyo->setGeometry(296, 14, 56, 24);
        b.btnJyusyo->setAutoDefault(false);
        label(b.box, QStringLiteral("漢字"), 8, 46);
        b.txtJyusho = textEdit(b.box, prefix, 64, 42, 288, 74);
        b.txtJyusho->setObjectName(QLatin1String(prefix) + QStringLiteral("Jyusho"));
        label(b.box, QStringLiteral("カナ"), 8, 72);
        b.txtKana = control<TxKana>(b.box, prefix, 64, 68, 288);
        b.txtKana->setObjectName(QLatin1String(prefix) + QStringLiteral("Kana"));
        b.txtKana->attach(b.txtJyusho);
        // The connections outlive this call, so they hold the address of the block. That works
        // because the blocks passed in are members of the dialog.
        TFDAddressBlock* block = &b;
        connect(b.btnJyusyo, &QPushButton::clicked, this, [this, block] { btnJyusyoClick(*block); });
        // Kana fields hold half-width katakana whatever was typed.
        connect(b.txtKana, &KanaEdit::ChangeText, this, [block] {
            const QString half = funcHankakuKana(block->txtKana->text());
            // The text is set only if the conversion changed it. Otherwise a change signal raised
            // by setText would start the same handler again without end.
            if (half != block->txtKana->text())
                block->txtKana->setText(half);
        });
        b.txtYubin->installEventFilter(this);
        b.txtKana->installEventFilter(this);
    };
    addressBlock(pnlSikaGet, sgAddress, QStringLiteral("被保険者住所"), 62, "sg");
    const char* const insurances[3] = {"厚年", "国年", "船保"};
    // The row index links the fields to the record: 0, 1 and 2 are the SGKou, SGKok and SGSen
    // fields in InfoLoad and InfoSave.
    for (int i = 0; i < 3; ++i) {
        const int y = 168 + 26 * i;
        label(pnlSikaGet, QString::fromUtf8(insurances[i]), 8, y + 4);
        label(pnlSikaGet, QStringLiteral("課所符号"), 48, y + 4);
        txtKaSyo[size_t(i)] = textEdit(pnlSikaGet, "txtKaSyo", 104, y, 56, 4);
        txtKaSyo[size_t(i)]->setObjectName(QStringLiteral("txtKaSyo%1").arg(i));
        label(pnlSikaGet, QStringLiteral("被保険者番号"), 172, y + 4);
        txtHiHoken[size_t(i)] = textEdit(pnlSikaGet, "txtHiHoken", 248, y, 72, 6);
        txtHiHoken[size_t(i)]->setObjectName(QStringLiteral("txtHiHoken%1").arg(i));
    }
    label(pnlSikaGet, QStringLiteral("金銭によるものの額"), 8, 254);
    txtKinsen = control<TKeyEditDt>(pnlSikaGet, "txtKinsen", 150, 250, 100);
    label(pnlSikaGet, QStringLiteral("現物によるものの額"), 8, 280);
    txtGenbutu = control<TKeyEditDt>(pnlSikaGet, "txtGenbutu", 150, 276, 100);
    for (TKeyEditDt* e : {txtKinsen, txtGenbutu}) {
        e->SetMaxDigit(8);
        // The amounts are shown with commas, which is why InfoSave reads them with
        // funcCommaStrToInt.
        e->SetOptions(TOptions{dtCammaMode});
        e->SetAlignment(taRightJustify);
    }
    label(pnlSikaGet, QStringLiteral("被扶養者の有無"), 8, 306);
    cmbFuyou = control<TKeyComboBox>(pnlSikaGet, "cmbFuyou", 104, 302, 254);
    cmbFuyou->addItems({QStringLiteral("政管健保に加入し、健保被扶養者届を提出する者"), QStringLiteral("その他")});

    // Page 3: loss.
    QWidget* p3 = page[3];
    listPage(p3, QStringLiteral("被保険者資格喪失届"), lstSikaLost, btnAllSikaLost);
    lstSikaLost->setObjectName(QStringLiteral("lstSikaLost"));
    pnlSikaLost = new QGroupBox(p3);
    pnlSikaLost->setObjectName(QStringLiteral("pnlSikaLost"));
    pnlSikaLost->setGeometry(254, 64, 366, 100);
    label(pnlSikaLost, QStringLiteral("資格喪失年月日"), 8, 20);
    cmbSLEra = control<TKeyDBLookupComboBox>(pnlSikaLost, "cmbSLEra", 104, 16, 64);
    txtSLDate = control<TKeyMaskEdit>(pnlSikaLost, "txtSLDate", 172, 16, 90);
    slDate = TEraDateInput(cmbSLEra, txtSLDate);
    label(pnlSikaLost, QStringLiteral("資格喪失原因"), 8, 52);
    cmbSLGenin = control<TKeyComboBox>(pnlSikaLost, "cmbSLGenin", 104, 48, 160);
    // The three reasons are stored as 4, 5 and 6, so InfoLoad subtracts 4 and InfoSave adds it.
    cmbSLGenin->addItems({QStringLiteral("その他"), QStringLiteral("死亡喪失"), QStringLiteral("７０才厚年喪失")});

    // Page 4: revision month.
    QWidget* p4 = page[4];
    label(p4, QStringLiteral("被保険者報酬月額変更届"), 8, 4);
    label(p4, QStringLiteral("被保険者報酬月額変更届を設定します。"), 16, 28);
    label(p4, QStringLiteral("作成対象月を選択して下さい。"), 16, 46);
    lstKaitei = control<QListWidget>(p4, "lstKaitei", 16, 72, 300, 300);

    // Page 5: address change.
    QWidget* p5 = page[5];
    listPage(p5, QStringLiteral("被保険者住所変更届"), lstJyuHen, btnAllJyuHen);
    lstJyuHen->setObjectName(QStringLiteral("lstJyuHen"));
    pnlJyuHen = new QGroupBox(p5);
    pnlJyuHen->setObjectName(QStringLiteral("pnlJyuHen"));
    pnlJyuHen->setGeometry(254, 64, 366, 260);
    addressBlock(pnlJyuHen, jhGo, QStringLiteral("変更後被保険者住所"), 8, "jhGo");
    addressBlock(pnlJyuHen, jhMae, QStringLiteral("変更前被保険者住所"), 112, "jhMae");
    label(pnlJyuHen, QStringLiteral("変更年月日"), 8, 226);
    cmbJHEra = control<TKeyDBLookupComboBox>(pnlJyuHen, "cmbJHEra", 104, 222, 64);
    txtJHDate = control<TKeyMaskEdit>(pnlJyuHen, "txtJHDate", 172, 222, 90);
    jhDate = TEraDateInput(cmbJHEra, txtJHDate);

    // Page 6: bonus round.
    QWidget* p6 = page[6];
    label(p6, QStringLiteral("被保険者賞与支払届"), 8, 4);
    label(p6, QStringLiteral("被保険者賞与支払届を設定します。"), 16, 28);
    label(p6, QStringLiteral("対象の賞与を選択して下さい。"), 16, 46);
    lstSyoyo = control<QListWidget>(p6, "lstSyoyo", 16, 72, 300, 160);

    // Page 7: common information.
    QWidget* p7 = page[7];
    label(p7, QStringLiteral("共通情報設定"), 8, 4);
    label(p7, QStringLiteral("共通の情報を入力して下さい。"), 16, 28);
    label(p7, QStringLiteral("ＦＤ通番"), 24, 62);
    txtFDNo = textEdit(p7, "txtFDNo", 120, 58, 48, 3);
    txtFDNo->setValidator(nullptr);
    label(p7, QStringLiteral("作成年月日"), 24, 92);
    cmbMakeEra = control<TKeyDBLookupComboBox>(p7, "cmbMakeEra", 120, 88, 64);
    txtMakeDate = control<TKeyMaskEdit>(p7, "txtMakeDate", 188, 88, 90);
    makeDate = TEraDateInput(cmbMakeEra, txtMakeDate);
    label(p7, QStringLiteral("ファイル名"), 24, 122);
    txtFileName = textEdit(p7, "txtFileName", 120, 118, 400, paths::kPathMax);
    btnBrowse = new QPushButton(QStringLiteral("参照"), p7);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setGeometry(526, 117, 60, 24);
    btnBrowse->setAutoDefault(false);
    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    label(p7, QStringLiteral("提出者"), 24, 152);
    cmbTeisyutu = control<TKeyComboBox>(p7, "cmbTeisyutu", 120, 148, 180);
    cmbTeisyutu->addItems({QStringLiteral("事業所である。"), QStringLiteral("社会保険労務士である。")});
    lblRoumusi = label(p7, QStringLiteral("労務士コード"), 312, 152);
    txtRoumusiCD = textEdit(p7, "txtRoumusiCD", 392, 148, 60, 4);
    // The attorney code is needed only for the second choice. Its label and edit are hidden, not
    // cleared, so a code typed earlier comes back when the choice returns.
    connect(cmbTeisyutu, &QComboBox::currentIndexChanged, this, [this](int i) {
        lblRoumusi->setVisible(i == 1);
        txtRoumusiCD->setVisible(i == 1);
    });
    auto* notice = new QFrame(p7);
    notice->setFrameShape(QFrame::Panel);
    notice->setAutoFillBackground(true);
    notice->setBackgroundRole(QPalette::ToolTipBase);
    notice->setGeometry(16, 200, 592, 96);
    auto* icon = new QLabel(notice);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setGeometry(8, 8, 32, 32);
    label(notice, QStringLiteral("作成したファイルは日本年金機構配布の『仕様チェックプログラム』で内容に問題がないかを"), 48, 10);
    label(notice, QStringLiteral("チェックすることができます。『仕様チェックプログラム』は下記のリンクからダウンロードできます。"), 48, 30);
    lblLink = label(notice, QStringLiteral("<a href=\"#\">日本年金機構－プログラムダウンロードページ</a>"), 48, 60);
    lblLink->setObjectName(QStringLiteral("lblLink"));
    lblLink->setCursor(Qt::PointingHandCursor);
    lblLink->setTextFormat(Qt::RichText);
    lblLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(lblLink, &QLabel::linkActivated, this, [this] { lblLinkClick(); });

    // Lists and panels of pages 2, 3 and 5.
    for (int p : {2, 3, 5}) {
        // Both signals are needed: a click on a row's text changes no check state, and a box
        // toggled with the keyboard is no click. Either way the panel follows the row.
        QListWidget* list = listOf(p);
        connect(list, &QListWidget::itemClicked, this, [this, p](QListWidgetItem* item) { itemClicked(p, item); });
        connect(list, &QListWidget::itemChanged, this, [this, p](QListWidgetItem* item) { itemChanged(p, item); });
    }
    connect(btnAllSikaGet, &QPushButton::clicked, this, [this] { allClick(2); });
    connect(btnAllSikaLost, &QPushButton::clicked, this, [this] { allClick(3); });
    connect(btnAllJyuHen, &QPushButton::clicked, this, [this] { allClick(5); });
    // The signal covers the whole application, so focusChanged has to work out for itself whether
    // one of its panels was left.
    connect(qApp, &QApplication::focusChanged, this, &TmdlSyahoFD::focusChanged);
}

// The child widgets are deleted in the base class destructor, and that can move the focus.
// Disconnecting first keeps focusChanged from running on a dialog whose own members are already
// gone.
TmdlSyahoFD::~TmdlSyahoFD()
{
    disconnect(qApp, &QApplication::focusChanged, this, &TmdlSyahoFD::focusChanged);
}

// Meant for pages 2, 3 and 5; any number other than 2 and 3 gives the list of page 5. panelOf
// works the same way.
QListWidget* TmdlSyahoFD::listOf(int p) const
{
    return p == 2 ? lstSikaGet : p == 3 ? lstSikaLost : lstJyuHen;
}

QGroupBox* TmdlSyahoFD::panelOf(int p) const
{
    return p == 2 ? pnlSikaGet : p == 3 ? pnlSikaLost : pnlJyuHen;
}

// ------------------------------------------------------------------ creation

void TmdlSyahoFD::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    const db::Database company(QStringLiteral("Kelton"));
    QStringList months;
    procSetKaiteiList(company, months, QString(), 0);
    lstKaitei->addItems(months);
    if (!months.isEmpty())
        lstKaitei->setCurrentRow(0);

    // With western years the date edits take four-digit years and the rules below get no era box;
    // otherwise the year has two digits and is read together with the era.
    const bool western = KaisyaDef.GengoKubun != 0;
    for (TEraDateInput* d : {&makeDate, &slDate, &jhDate})
        d->Setup(western, QStringLiteral("00/00/00;1; "), QStringLiteral("0000/00/00;1; "), EraList::Names, caption_);
    makeDate.SetDate(today());
    slDate.SetDate(today());
    jhDate.SetDate(today());
    // The filing file's own fields are read by their rules when left.
    for (const auto& [d, caption] : {std::pair{&makeDate, "作成年月日"}, {&slDate, "喪失年月日"}, {&jhDate, "変更年月日"}})
        procFieldRule(d->Edit(), FieldRule::eraDate(QString::fromUtf8(caption)), western ? nullptr : d->EraBox());
    procFieldRule(txtFDNo, FieldRule::digitCode(QStringLiteral("ＦＤ通番"), 3));
    procFieldRule(txtFileName, FieldRule::text(QStringLiteral("ファイル名"), 0));
    procFieldRule(txtRoumusiCD, FieldRule::digitCode(QStringLiteral("労務士コード"), 4));

    const QStringList rounds = funcSyoyoRoundNames();
    lstSyoyo->addItems(rounds);
    // The last round in the list is preselected.
    if (!rounds.isEmpty())
        lstSyoyo->setCurrentRow(int(rounds.size()) - 1);
    // A disabled box does not count even when it is checked: the page sequence, the run and
    // checkOk all ask for both states.
    chkNotice[FDSyoyo]->setEnabled(!rounds.isEmpty() && !funcSyahoNotJoined());

    // Besides disabling the panels this blanks their fields and sets current_ to 0, so nothing can
    // be stored before an employee is chosen.
    for (int p : {2, 3, 5})
        InfoEnable(p, false);
    try {
        employees_ = funcFDEmployees(company);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption_, QStringLiteral("FormCreate"));
    }
    // The three lists are filled from employees_ in the same order, so row i is employees_[i].
    // checkedKeys and itemClicked rely on that; sorting a list by itself would attach entries to
    // the wrong employee.
    for (int p : {2, 3, 5}) {
        QListWidget* list = listOf(p);
        for (const TFDEmployee& e : employees_) {
            auto* item = new QListWidgetItem(e.Code + QLatin1Char(' ') + e.Name, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Qt draws a check box only once the item has a state, so the flag alone would not be
            // enough.
            item->setCheckState(Qt::Unchecked);
        }
        if (list->count() > 0)
            list->setCurrentRow(0);
    }
    cmbTeisyutu->setCurrentIndex(0);
    lblRoumusi->hide();
    txtRoumusiCD->hide();

    // The annual determination is filed once July's pay (June's, May's for
    // the other starts) is finalised.
    const int month = KaisyaDef.SyahoKaisiMM == 0 ? 7 : KaisyaDef.SyahoKaisiMM == 1 ? 6 : 5;
    bool teiji = false;
    try {
        // A month without a closing flag counts as not finalised. If the read fails, teiji also
        // stays false and the notice cannot be chosen.
        teiji = closingFlag(company, ClosingKind::Salary, month).value_or(false);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption_, QStringLiteral("FormCreate"));
    }
    chkNotice[FDTeiji]->setEnabled(teiji);

    // A start value for the first display; btnNextClick builds the real sequence on leaving page
    // 1.
    sequence_ = {1, 7};
    index_ = 0;
    showPage(0);
    chkNotice[0]->setFocus();
}

// ------------------------------------------------------------------ pages

void TmdlSyahoFD::showPage(int index)
{
    index_ = index;
    // index is a position in sequence_, p the page number found there. With sequence_ = {1, 3, 7},
    // index 1 shows page 3.
    const int p = sequence_[size_t(index)];
    pages->setCurrentWidget(page[size_t(p)]);
    btnBack->setVisible(index_ > 0);
    btnNext->setVisible(p != 7);
    // The focus moves to the main control of the page shown. If it was still in an employee panel,
    // this move makes focusChanged store that panel.
    QWidget* first = nullptr;
    switch (p) {
    case 1: first = chkNotice[0]; break;
    case 2: first = lstSikaGet; break;
    case 3: first = lstSikaLost; break;
    case 4: first = lstKaitei; break;
    case 5: first = lstJyuHen; break;
    case 6: first = lstSyoyo; break;
    default: first = txtFileName; break;
    }
    first->setFocus();
}

void TmdlSyahoFD::btnNextClick()
{
    // The sequence is built anew each time page 1 is left, so going back and changing the choice
    // takes effect. With notices 0 and 5 checked it becomes {1, 2, 6, 7}.
    if (CurrentPage() == 1) {
        sequence_ = {1};
        // 0 marks a notice without a page of its own: the annual determination has nothing to set.
        const int pageOf[FDNoticeCount] = {2, 3, 4, 0, 5, 6};
        for (int n = 0; n < FDNoticeCount; ++n)
            if (pageOf[n] && chkNotice[size_t(n)]->isChecked() && chkNotice[size_t(n)]->isEnabled())
                sequence_.push_back(pageOf[n]);
        sequence_.push_back(7);
        index_ = 0;
    }
    // On the last page there is no next position, and the call does nothing.
    if (index_ + 1 < int(sequence_.size()))
        showPage(index_ + 1);
}

void TmdlSyahoFD::btnBackClick()
{
    if (index_ == 0)
        return;
    showPage(index_ - 1);
}

void TmdlSyahoFD::btnHelpClick()
{
    btnHelp->setFocus();
    // The help pages are not installed: say so, as a missing help file does.
    funcMsgDlg(QStringLiteral("ヘルプファイルが見つかりません。"), MsgKind::Information);
}

void TmdlSyahoFD::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        btnHelpClick();
        return;
    }
    TmdlDefaultForm::keyPressEvent(e);
}

void TmdlSyahoFD::lblLinkClick()
{
    const QUrl url = checkProgramPage();
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

void TmdlSyahoFD::btnBrowseClick()
{
    QString start = funcTrim(txtFileName->text());
    // The file dialog opens at the default path if the field is blank, and at the usual file name
    // inside the folder if a folder was typed; any other text is used as it stands.
    if (start.isEmpty())
        start = funcFDDefaultPath();
    else if (QFileInfo(start).isDir())
        start = QDir(start).filePath(QStringLiteral("SHFD0006.TXT"));
    const QString chosen = QFileDialog::getSaveFileName(this, QString(), start,
                                                        QStringLiteral("Text files (*.txt);;Csv files (*.csv)"));
    if (chosen.isEmpty())
        return;
    txtFileName->setText(chosen);
    // The save dialog has already asked about replacing an existing file. Remembering the path
    // lets checkOk skip the same question, as long as the field still names that file.
    ConfirmedPath = chosen;
}

// ------------------------------------------------------------------ employee panels

QList<int> TmdlSyahoFD::checkedKeys(const QListWidget* list) const
{
    QList<int> keys;
    // The second bound guards the access to employees_ should the list ever hold more rows than
    // there are employees.
    for (int i = 0; i < list->count() && i < employees_.size(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            keys.append(employees_[i].Key);
    return keys;
}

void TmdlSyahoFD::itemClicked(int p, QListWidgetItem* item)
{
    // allClick passes the current item, which is null when the list is empty.
    if (!item)
        return;
    const int row = listOf(p)->row(item);
    if (item->checkState() == Qt::Checked) {
        // The key has to be set before InfoLoad, which reads the record by it. InfoEnable(p, true)
        // leaves the key alone, whereas switching off resets it.
        current_[size_t(p)] = employees_.value(row).Key;
        InfoEnable(p, true);
        InfoLoad(p);
    } else {
        // Unchecking blanks and locks the panel but deletes nothing: the stored entries are shown
        // again once the employee is checked.
        InfoEnable(p, false);
    }
}

void TmdlSyahoFD::itemChanged(int p, QListWidgetItem* item)
{
    // loading_ is set while allClick changes the boxes in bulk; without this test each box would
    // bring its own database read.
    if (loading_)
        return;
    QListWidget* list = listOf(p);
    // The panel always belongs to the row that changed, so that row also becomes the current one.
    if (list->currentItem() != item)
        list->setCurrentItem(item);
    itemClicked(p, item);
}

void TmdlSyahoFD::allClick(int p)
{
    QListWidget* list = listOf(p);
    // Each page remembers its own state, so repeated presses switch between all checked and none
    // checked.
    allOn_[size_t(p)] = !allOn_[size_t(p)];
    loading_ = true;
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(allOn_[size_t(p)] ? Qt::Checked : Qt::Unchecked);
    loading_ = false;
    // The panel is brought up to date once, for the current row, after all boxes are set.
    itemClicked(p, list->currentItem());
}

// Offers only the acquisition dates the employee has. The kind is kept as item data because the
// position can differ: without health insurance, the fund is the second item at the latest but
// still has kind 2.
void TmdlSyahoFD::fillSGDateKinds(const TFDFiling& f)
{
    cmbSGDateKbn->clear();
    const std::pair<bool, int> kinds[] = {{f.Health, 0}, {f.Pension, 1}, {f.Fund, 2}};
    const char* const texts[] = {"健康保険資格取得日", "厚生年金資格取得日", "厚生年金基金資格取得日"};
    for (const auto& [has, kind] : kinds)
        if (has)
            cmbSGDateKbn->addItem(QString::fromUtf8(texts[kind]), kind);
    // findData gives -1 for a kind that is not offered, which leaves the box without a selection.
    cmbSGDateKbn->setCurrentIndex(cmbSGDateKbn->findData(f.SGDateKbn));
}

// Switching on only unlocks the panel. Switching off also blanks its fields and forgets the
// employee, so the values of one employee cannot be stored under another.
void TmdlSyahoFD::InfoEnable(int p, bool on)
{
    panelOf(p)->setEnabled(on);
    if (on)
        return;
    // Keeps focusChanged from storing the panel while it is being emptied.
    loading_ = true;
    if (p == 2) {
        cmbSGKbn->setCurrentIndex(0);
        cmbSGDateKbn->clear();
        sgAddress.chkKokugai->setChecked(false);
        sgAddress.txtYubin->clear();
        sgAddress.txtJyusho->clear();
        sgAddress.txtKana->clear();
        for (int i = 0; i < 3; ++i) {
            txtKaSyo[size_t(i)]->clear();
            txtHiHoken[size_t(i)]->clear();
        }
        txtKinsen->setText(QStringLiteral("0"));
        txtGenbutu->setText(QStringLiteral("0"));
        cmbFuyou->setCurrentIndex(-1);
    } else if (p == 3) {
        slDate.Clear();
        cmbSLGenin->setCurrentIndex(-1);
    } else {
        for (TFDAddressBlock* b : {&jhGo, &jhMae}) {
            b->chkKokugai->setChecked(false);
            b->txtYubin->clear();
            b->txtJyusho->clear();
            b->txtKana->clear();
        }
        jhDate.Clear();
    }
    loading_ = false;
    // 0 means no employee: InfoSave and btnJyusyoClick both do nothing then.
    current_[size_t(p)] = 0;
}

void TmdlSyahoFD::InfoLoad(int p)
{
    TFDFiling f;
    try {
        f = funcFDFilingRead(db::Database(QStringLiteral("Kelton")), current_[size_t(p)]);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption_, QStringLiteral("InfoLoad"));
        return;
    }
    loading_ = true;
    auto loadBlock = [](TFDAddressBlock& b, bool abroad, const QString& yubin, const QString& jyusho,
                        const QString& kana) {
        b.chkKokugai->setChecked(abroad);
        b.txtYubin->setText(yubin);
        b.txtJyusho->setText(jyusho);
        b.txtKana->setText(kana);
    };
    if (p == 2) {
        // A value outside the six items falls back to the first one, which stands for leaving the
        // entry out.
        cmbSGKbn->setCurrentIndex(f.SGKbn >= 0 && f.SGKbn <= 5 ? f.SGKbn : 0);
        fillSGDateKinds(f);
        loadBlock(sgAddress, f.SGKokugai, f.SGYubin, f.SGJyusho, f.SGJyushoKN);
        const QString* kaSyo[3] = {&f.SGKouKaSyo, &f.SGKokKaSyo, &f.SGSenKaSyo};
        const QString* hiHoken[3] = {&f.SGKouHiHoken, &f.SGKokHiHoken, &f.SGSenHiHoken};
        for (int i = 0; i < 3; ++i) {
            txtKaSyo[size_t(i)]->setText(*kaSyo[i]);
            txtHiHoken[size_t(i)]->setText(*hiHoken[i]);
        }
        // The edits take whole amounts, so the stored value is rounded before it is shown.
        txtKinsen->setText(QString::number(qRound64(f.SGKinsen.toDouble())));
        txtGenbutu->setText(QString::number(qRound64(f.SGGenbutu.toDouble())));
        cmbFuyou->setCurrentIndex(f.SGFuyou == 0 || f.SGFuyou == 1 ? f.SGFuyou : -1);
    } else if (p == 3) {
        slDate.SetDate(f.SLDate);
        // The stored reason 5 selects item 1. Anything outside 4 to 6, including the 0 that
        // InfoSave writes for no choice, leaves the box empty.
        cmbSLGenin->setCurrentIndex(f.SLGenin >= 4 && f.SLGenin <= 6 ? f.SLGenin - 4 : -1);
    } else {
        loadBlock(jhGo, f.JHGoKokugai, f.JHGoYubin, f.JHGoJyusho, f.JHGoJyushoKN);
        loadBlock(jhMae, f.JHMaeKokugai, f.JHMaeYubin, f.JHMaeJyusho, f.JHMaeJyushoKN);
        jhDate.SetDate(f.JHDate);
    }
    loading_ = false;
}

// Collects the fields of one panel into a fresh TFDFiling and stores them under the current
// employee. Only the fields that belong to page p are filled, which is why p goes to
// procFDFilingWrite along with the record.
void TmdlSyahoFD::InfoSave(int p)
{
    const int key = current_[size_t(p)];
    // Without an employee, or with the panel locked, the fields hold nothing worth storing.
    if (key == 0 || !panelOf(p)->isEnabled())
        return;
    TFDFiling f;
    // An untouched mask still contains its hyphen, so the text is never quite empty. With the
    // hyphen removed and the blanks trimmed, such a field is stored as an empty string, while a
    // typed code keeps its hyphen.
    auto postal = [](const TKeyMaskEdit* e) {
        const QString t = e->text();
        return funcTrim(QString(t).remove(QLatin1Char('-'))).isEmpty() ? QString() : t;
    };
    if (p == 2) {
        f.SGKbn = cmbSGKbn->currentIndex() < 0 ? 0 : cmbSGKbn->currentIndex();
        // The item data is stored, not the position, to match fillSGDateKinds; -1 stands for no
        // choice.
        f.SGDateKbn = cmbSGDateKbn->currentIndex() < 0 ? -1 : cmbSGDateKbn->currentData().toInt();
        f.SGKokugai = sgAddress.chkKokugai->isChecked();
        f.SGYubin = postal(sgAddress.txtYubin);
        f.SGJyusho = sgAddress.txtJyusho->text();
        f.SGJyushoKN = sgAddress.txtKana->text();
        f.SGKouKaSyo = txtKaSyo[0]->text();
        f.SGKokKaSyo = txtKaSyo[1]->text();
        f.SGSenKaSyo = txtKaSyo[2]->text();
        f.SGKouHiHoken = txtHiHoken[0]->text();
        f.SGKokHiHoken = txtHiHoken[1]->text();
        f.SGSenHiHoken = txtHiHoken[2]->text();
        f.SGKinsen = funcCommaStrToInt(txtKinsen->text());
        f.SGGenbutu = funcCommaStrToInt(txtGenbutu->text());
        // No choice is stored as 0, so the next load shows the first item as chosen.
        f.SGFuyou = std::max(0, cmbFuyou->currentIndex());
    } else if (p == 3) {
        f.SLDate = slDate.Date();
        f.SLGenin = cmbSLGenin->currentIndex() < 0 ? 0 : cmbSLGenin->currentIndex() + 4;
    } else {
        f.JHGoKokugai = jhGo.chkKokugai->isChecked();
        f.JHGoYubin = postal(jhGo.txtYubin);
        f.JHGoJyusho = jhGo.txtJyusho->text();
        f.JHGoJyushoKN = jhGo.txtKana->text();
        f.JHDate = jhDate.Date();
        f.JHMaeKokugai = jhMae.chkKokugai->isChecked();
        f.JHMaeYubin = postal(jhMae.txtYubin);
        f.JHMaeJyusho = jhMae.txtJyusho->text();
        f.JHMaeJyushoKN = jhMae.txtKana->text();
    }
    try {
        procFDFilingWrite(db::Database(QStringLiteral("Kelton")), key, p, f);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption_, QStringLiteral("InfoSave"));
    }
}

// Stores a panel when the focus goes out of it. Clicking another employee moves the focus to the
// list before the list reports the click, so current_ still names the employee being left.
void TmdlSyahoFD::focusChanged(QWidget* old, QWidget* now)
{
    if (!old || loading_)
        return;
    for (int p : {2, 3, 5}) {
        QGroupBox* panel = panelOf(p);
        if (!panel->isAncestorOf(old))
            continue;
        // Moving between fields of the same panel is not leaving it. If now is null, for instance
        // when another application is activated, the panel is stored.
        if (now && panel->isAncestorOf(now))
            continue;
        // Leaving for Cancel stores nothing: the user means to drop it.
        if (now == btnEsc)
            continue;
        InfoSave(p);
    }
}

// Fills the block's postal code and address from the employee's own data in place of the filing
// entries. The fields are only shown here; they are stored when the focus leaves the panel.
void TmdlSyahoFD::btnJyusyoClick(TFDAddressBlock& b)
{
    // The block is recognised by its address, so callers have to pass the member and not a copy.
    const int p = &b == &sgAddress ? 2 : 5;
    if (current_[size_t(p)] == 0)
        return;
    if (!funcMsgDlg(QStringLiteral("社員マスタより住所を取得します。,よろしいですか？"), MsgKind::Confirmation))
        return;
    try {
        const TFDFiling f = funcFDFilingRead(db::Database(QStringLiteral("Kelton")), current_[size_t(p)]);
        b.txtYubin->setText(f.Yubin);
        // The two address lines are joined before the cut, so the limit of 74 applies to the whole
        // address.
        b.txtJyusho->setText(funcMidByte(f.Addr1 + f.Addr2, 1, 74));
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption_, QStringLiteral("btnJyusyoClick"));
    }
}

// Looks up the address for the typed postal code. It goes ahead only if the code differs from the
// remembered one or both address fields are empty, so Enter on an unchanged code does not
// overwrite an address corrected by hand.
void TmdlSyahoFD::txtYubinKeyPress(TFDAddressBlock& b)
{
    const QString typed = funcTrim(b.txtYubin->text());
    const bool changed = typed != b.rememberedYubin;
    const bool blank = b.txtJyusho->text().isEmpty() && b.txtKana->text().isEmpty();
    if (!changed && !blank)
        return;
    const db::Database kubun(QStringLiteral("KeltonKubun"));
    try {
        if (!kubun.tableExists(QStringLiteral("tTown.db")))
            return;
        const QString code = masters::funcYubinKey(b.txtYubin->text());
        std::vector<masters::TTownRow> rows = masters::funcTownRows(kubun, 1, code);
        if (rows.empty())
            return;
        // Several towns can share one code, and the user then picks one from a list. Key 0 means
        // none was picked, and the fields stay as they were.
        if (rows.size() > 1) {
            const int key = masters::funcTownListShow(QString(), code, 1, this);
            if (key == 0)
                return;
            rows = masters::funcTownRowByKey(kubun, key);
            if (rows.empty())
                return;
        }
        const masters::TTownRow& r = rows.front();
        const TFDTownAddress a = funcFDTownAddress(r.yubin, {r.address1, r.address2, r.address3},
                                                   {r.addressKana1, r.addressKana2, r.addressKana3});
        b.txtYubin->setText(a.Yubin);
        b.txtJyusho->setText(a.Jyusho);
        b.txtKana->setText(funcHankakuKana(a.Kana));
        // The code just filled in becomes the remembered one, so a second Enter leaves the address
        // alone.
        b.rememberedYubin = funcTrim(b.txtYubin->text());
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption_, QStringLiteral("txtYubinKeyPress"));
    }
}

bool TmdlSyahoFD::eventFilter(QObject* watched, QEvent* e)
{
    for (TFDAddressBlock* b : {&sgAddress, &jhGo, &jhMae}) {
        if (watched == b->txtYubin) {
            // The code is noted on entry, so that txtYubinKeyPress can tell whether it was changed
            // during this visit.
            if (e->type() == QEvent::FocusIn)
                b->rememberedYubin = funcTrim(b->txtYubin->text());
            if (e->type() == QEvent::KeyPress) {
                const auto* k = static_cast<QKeyEvent*>(e);
                if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                    txtYubinKeyPress(*b);
            }
        }
        if (watched == b->txtKana && e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            // In the kana field Enter moves on and Up moves back. Returning true ends the key
            // press here, so it does not also reach the edit or the dialog. Enter in the postal
            // code field, by contrast, is passed on after the lookup.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
            if (k->key() == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
    }
    return TmdlDefaultForm::eventFilter(watched, e);
}

// ------------------------------------------------------------------ settings

void TmdlSyahoFD::procFDInfoSet(const TFDRun& run)
{
    txtFileName->setText(run.Path);
    txtFDNo->setText(QString::number(run.FDNo));
    cmbTeisyutu->setCurrentIndex(run.Teisyutu == 1 ? 1 : 0);
    txtRoumusiCD->setText(run.RoumusiCD);
    // The visibility is set here as well because the combo box sends no change signal when its
    // index stays the same.
    const bool attorney = run.Teisyutu == 1;
    lblRoumusi->setVisible(attorney);
    txtRoumusiCD->setVisible(attorney);
}

// Gathers the dialog into the run. It checks nothing itself and relies on checkOk having passed
// for the path and the file number.
void TmdlSyahoFD::procFDInfoGet(TFDRun& run) const
{
    for (int n = 0; n < FDNoticeCount; ++n)
        run.Notice[size_t(n)] = chkNotice[size_t(n)]->isChecked() && chkNotice[size_t(n)]->isEnabled();
    run.Path = funcTrim(txtFileName->text());
    run.FDNo = funcStrToInt(txtFDNo->text());
    run.MakeDate = makeDate.Date();
    run.Teisyutu = cmbTeisyutu->currentIndex() == 1 ? 1 : 0;
    run.RoumusiCD = txtRoumusiCD->text();
    // Employees count only if their notice is chosen, so boxes left checked on a page that was
    // later dropped from the sequence do not get into the file.
    run.SikaGetKeys = run.Notice[FDSikaGet] ? checkedKeys(lstSikaGet) : QList<int>();
    run.SikaLostKeys = run.Notice[FDSikaLost] ? checkedKeys(lstSikaLost) : QList<int>();
    run.JyuHenKeys = run.Notice[FDJyuHen] ? checkedKeys(lstJyuHen) : QList<int>();
    run.KaiteiEntry = lstKaitei->currentItem() ? lstKaitei->currentItem()->text() : QString();
    // Rounds are numbered from 1 and rows from 0: the first row gives 1, and 0 means no bonus
    // notice.
    run.SyoyoKai = run.Notice[FDSyoyo] && lstSyoyo->currentRow() >= 0 ? lstSyoyo->currentRow() + 1 : 0;
}

// ------------------------------------------------------------------ OK

bool TmdlSyahoFD::checkOk()
{
    // Checks in turn the choice of notices, the file name, the file number and the target, and
    // stops at the first failure with a message. The question about overwriting comes last, so it
    // is asked only about a path that can be used.
    bool any = false;
    for (TKeyCheckBox* c : chkNotice)
        any = any || (c->isChecked() && c->isEnabled());
    if (!any) {
        funcMsgDlg(QStringLiteral("作成する届出が選択されていません。"), MsgKind::Error);
        return false;
    }
    const QString path = funcTrim(txtFileName->text());
    if (path.isEmpty()) {
        funcMsgDlg(QStringLiteral("作成するファイル名を入力して下さい。"), MsgKind::Error);
        txtFileName->setFocus();
        return false;
    }
    // Numbers from 1 to 999 are accepted; 0 is refused.
    if (funcStrToInt(txtFDNo->text()) == 0 || funcStrToInt(txtFDNo->text()) > 999) {
        funcMsgDlg(QStringLiteral("ＦＤ通番が正しくありません。"), MsgKind::Error);
        txtFDNo->setFocus();
        return false;
    }
    // The file is put in place at the end of the run; what can be known now
    // is that its folder is there and takes a new file.
    const QFileInfo info(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    const QFileInfo folder(info.absolutePath());
    // Refuses a path without a file name, a path that is itself a folder, a folder that is missing
    // or not writable, and an existing file that is write-protected.
    if (info.fileName().isEmpty() || info.isDir() || !folder.isDir() || !folder.isWritable() ||
        (info.exists() && !info.isWritable())) {
        funcMsgDlg(QStringLiteral("ファイル名が正しくありません。"), MsgKind::Information);
        txtFileName->setFocus();
        return false;
    }
    if (const QString refusal = funcOutputRefusal(info.absoluteFilePath()); !refusal.isEmpty()) {
        funcMsgDlg(refusal, MsgKind::Information);
        txtFileName->setFocus();
        return false;
    }
    // The absolute path goes back into the field because procFDInfoGet reads it from there; the
    // run then writes to the same file that was checked, even if a relative name was typed.
    txtFileName->setText(info.absoluteFilePath());
    if (info.exists() && info.absoluteFilePath() != ConfirmedPath &&
        !funcMsgDlg(info.absoluteFilePath() + QStringLiteral("は既に存在します。,上書きしてもよろしいですか？"),
                    MsgKind::Confirmation)) {
        txtFileName->setFocus();
        return false;
    }
    return true;
}

// Only OK is held back by the checks; other buttons, such as Cancel, close the dialog without
// them.
void TmdlSyahoFD::buttonClicked(QPushButton* button)
{
    if (button == btnOk && !checkOk())
        KeepOpen();
}

// ------------------------------------------------------------------ the run

void procMakeFDSyaho()
{
    QWidget* parent = QApplication::activeWindow();
    auto wizard = std::make_unique<TmdlSyahoFD>(parent);
    auto result = std::make_unique<TmdlSyahoFDRes>(parent);
    TFDRun run;
    const db::Database company(QStringLiteral("Kelton"));
    try {
        procSyahoFDRead(run, company);
    } catch (const db::DbError& e) {
        procDBEngineError(e, QString(), QStringLiteral("procMakeFDSyaho"));
        return;
    }
    // The order matters: FormCreate resets the submitter and hides the attorney code, so it would
    // undo the stored settings if it ran after procFDInfoSet.
    wizard->FormCreate();
    wizard->procFDInfoSet(run);
    // Cancelling makes no file, but employee entries stored on leaving a panel stay in the
    // database.
    if (wizard->exec() != mrOk)
        return;
    int mode = FDWriteError;
    {
        WaitCursor wait;
        // The inner block ends the wait cursor before the result window opens.
        wizard->procFDInfoGet(run);
        GradeTable grades;
        const bool written = funcFDFileMake(run, company, db::Database(QStringLiteral("KeltonHolder")), grades);
        mode = funcFDResult(run, written, company);
    }
    result->ResultShow(mode, run.Path, run.Messages);
    // The result window is opened only if the file was not lost to a write error.
    if (mode != FDWriteError)
        result->exec();
}

}  // namespace wd::socialins
