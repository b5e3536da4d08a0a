#include "payreports/ui/mPrintFuriMotoBank.h"

#include "foundation/core/YearEndMethod.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/mPrintForm1.h"
#include "payreports/FuriSakiRows.h"
#include "platform/db/DbError.h"

#include <QFont>
#include <QKeyEvent>

namespace wd {

QString PrnSelectSyainKeys;
QString PrnSelectRowIDs;

TmdlPrintFuriMotoBank::TmdlPrintFuriMotoBank(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrintFuriMotoBank"));
    resize(700, 560);
    pnlLeft->setGeometry(0, 0, 700, 390);
    pnlClient->setGeometry(0, 390, 700, 137);

    pnlLTop = new QWidget(pnlLeft);
    pnlLTop->setGeometry(0, 0, 700, 60);
    gboxSort = new QGroupBox(QStringLiteral("並び順"), pnlLTop);
    gboxSort->setGeometry(8, 4, 330, 50);
    kcboxSort = new TKeyComboBox(gboxSort);
    kcboxSort->setObjectName(QStringLiteral("kcboxSort"));
    kcboxSort->setGeometry(8, 18, 314, 22);
    kcboxSort->addItems({QStringLiteral("振込元口座ごとの振込先金融機関順"), QStringLiteral("振込元口座ごとの振込先口座名カナ順"),
                         QStringLiteral("振込元口座ごとの振込先社員コード順")});
    makeDay_.Create(pnlLTop, 346, 4);
    gboxMakeDay = makeDay_.gboxMakeDay;
    ChkbDate = makeDay_.ChkbDate;
    gboxKikan = new QGroupBox(QStringLiteral("月選択"), pnlLTop);
    gboxKikan->setGeometry(8, 56, 454, 50);
    pnlKikan = new TKikanPanel(gboxKikan);
    pnlKikan->setGeometry(8, 18, 436, 26);
    pnlKikan->SetKikan(12);
    pnlKikan->SetKikanMove(false);
    gboxKikan->hide();

    pnlLists = new QWidget(pnlLeft);
    pnlLists->setGeometry(0, 60, 700, 330);
    QFont gothic(QStringLiteral("ＭＳ ゴシック"));
    lblFuriMoto = new QLabel(QStringLiteral("振込元口座選択"), pnlLists);
    lblFuriMoto->setGeometry(8, 0, 200, 20);
    klstFuriMoto = new TKeyListBox(pnlLists);
    klstFuriMoto->setObjectName(QStringLiteral("klstFuriMoto"));
    klstFuriMoto->setGeometry(8, 20, 684, 80);
    klstFuriMoto->setSelectionMode(QAbstractItemView::MultiSelection);
    klstFuriMoto->setFont(gothic);
    lblSyain = new QLabel(QStringLiteral("社員選択"), pnlLists);
    lblSyain->setGeometry(8, 106, 80, 22);
    kcboxSyain = new TKeyComboBox(pnlLists);
    kcboxSyain->setObjectName(QStringLiteral("kcboxSyain"));
    kcboxSyain->setGeometry(90, 106, 200, 22);
    kcboxSyain->addItems({QStringLiteral("全社員（退職者含む）"), QStringLiteral("全社員（退職者除く）"),
                          QStringLiteral("退職者のみ")});
    klstSyain = new TKeyListBox(pnlLists);
    klstSyain->setObjectName(QStringLiteral("klstSyain"));
    klstSyain->setGeometry(8, 132, 684, 192);
    klstSyain->setSelectionMode(QAbstractItemView::MultiSelection);
    klstSyain->setFont(gothic);

    connect(kcboxSort, &QComboBox::activated, this, [this] { procSelectSyainExec(); });
    connect(kcboxSyain, &QComboBox::activated, this, [this] { procSelectSyainExec(); });
    connect(klstFuriMoto, &QListWidget::itemClicked, this, [this] { procSelectSyainExec(); });
    // Moving through the accounts with the arrow keys rebuilds too.
    connect(klstFuriMoto, &QListWidget::currentRowChanged, this, [this] {
        if (klstFuriMoto->hasFocus())
            procSelectSyainExec();
    });
}

void TmdlPrintFuriMotoBank::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    const QString caption = windowTitle();
    makeDay_.Setup(caption);
    kcboxSort->setCurrentIndex(0);
    kcboxSyain->setCurrentIndex(0);
    klstFuriMoto->clear();
    accountKeys_.clear();
    try {
        for (const payreports::TFuriMotoLine& l : payreports::funcFuriMotoLines()) {
            auto* item = new QListWidgetItem(l.line, klstFuriMoto);
            item->setSelected(true);
            accountKeys_ << l.key;
        }
        if (klstFuriMoto->count() > 0)
            klstFuriMoto->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("FormCreate"));
    }
    procSelectSyainExec();
}

QList<int> TmdlPrintFuriMotoBank::ChosenAccounts() const
{
    QList<int> keys;
    for (int r = 0; r < klstFuriMoto->count(); ++r)
        if (klstFuriMoto->item(r)->isSelected())
            keys << accountKeys_.value(r);
    return keys.isEmpty() ? accountKeys_ : keys;
}

void TmdlPrintFuriMotoBank::procSelectSyainExec()
{
    const QString caption = windowTitle();
    klstSyain->clear();
    for (QPushButton* b : {btnOk, btnPreview, btnText, btnCopy})
        b->setEnabled(false);
    payreports::TFuriSakiFilter f;
    f.mode = PrnSikyuKbn;
    for (int r = 0; r < klstFuriMoto->count(); ++r)
        if (klstFuriMoto->item(r)->isSelected())
            f.accounts << accountKeys_.value(r);
    f.range = std::max(0, kcboxSyain->currentIndex());
    f.sort = std::max(0, kcboxSort->currentIndex());
    f.nenchoOnly = PrnNenchoOnly;
    f.nenchoKijunbi = funcNenchoKijunbi(KaisyaDef);
    try {
        f.lastClosing = funcBeforeLastSimebi(caption);
        const QList<payreports::TFuriSakiLine> lines = payreports::funcFuriSakiLines(f);
        for (const payreports::TFuriSakiLine& l : lines) {
            auto* item = new QListWidgetItem(l.line, klstSyain);
            item->setData(Qt::UserRole, l.syain);
            item->setData(Qt::UserRole + 1, l.rowID);
            item->setSelected(true);
        }
        if (!lines.isEmpty()) {
            for (QPushButton* b : {btnOk, btnPreview, btnText, btnCopy})
                b->setEnabled(true);
            klstSyain->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procSelectSyainExec"));
    }
}

void TmdlPrintFuriMotoBank::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    MakeDay = makeDay_.Date();
    QStringList accounts;
    for (int key : ChosenAccounts())
        accounts << QString::number(key);
    PrnSelectKeys = accounts.join(u',');
    QStringList keys, rows;
    for (int r = 0; r < klstSyain->count(); ++r) {
        const QListWidgetItem* item = klstSyain->item(r);
        if (!item->isSelected())
            continue;
        keys << QString::number(item->data(Qt::UserRole).toInt());
        rows << QString::number(item->data(Qt::UserRole + 1).toInt());
    }
    PrnSelectSyainKeys = keys.join(u',');
    PrnSelectRowIDs = rows.join(u',');
    PrnSortKind = std::max(0, kcboxSort->currentIndex());
    PrnOption1 = std::max(0, kcboxSyain->currentIndex());
}

}  // namespace wd
