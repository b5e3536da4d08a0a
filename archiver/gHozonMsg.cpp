/*
 * Builds the restore's yes/no box and puts the question about a differing company name or period
 * through it. Both public functions turn their values into text and hand them to ask(), which
 * fills a fresh box, runs it modally and turns the button into a bool. The button はい accepts and
 * いいえ rejects, so true means "stop the restore" and not "go ahead".
 */
#include "archiver/gHozonMsg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wd::archiver {

TfmMsg::TfmMsg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmMsg"));
    setWindowTitle(QStringLiteral("復元"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック")));
    lblLabel1 = new QLabel(this);
    lblLabel1->setStyleSheet(QStringLiteral("color: red"));
    lblLabel2 = new QLabel(QStringLiteral("復元前のデータ　："), this);
    lblLabel3 = new QLabel(QStringLiteral("復元後のデータ　："), this);
    lblLabel4 = new QLabel(QStringLiteral("はいを押すと処理を中止します。いいえを押すとデータが上書きされます。"), this);
    edtEdit1 = new QLineEdit(this);
    edtEdit2 = new QLineEdit(this);
    for (QLineEdit* e : {edtEdit1, edtEdit2}) {
        e->setReadOnly(true);
        // Neither field takes the focus, so the Tab key moves between the two buttons.
        e->setFocusPolicy(Qt::NoFocus);
    }
    bbtnOk = new QPushButton(QStringLiteral("はい"), this);
    bbtnOk->setObjectName(QStringLiteral("bbtnOk"));
    bbtnCancel = new QPushButton(QStringLiteral("いいえ"), this);
    bbtnCancel->setObjectName(QStringLiteral("bbtnCancel"));
    connect(bbtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblLabel1, 0, 0, 1, 2);
    grid->addWidget(lblLabel2, 1, 0);
    grid->addWidget(edtEdit1, 1, 1);
    grid->addWidget(lblLabel3, 2, 0);
    grid->addWidget(edtEdit2, 2, 1);
    grid->addWidget(lblLabel4, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnOk);
    buttons->addWidget(bbtnCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
}

namespace {

// Escape and the close box end a QDialog as rejected, just like いいえ, so they come back as false
// and the restore goes on.
bool ask(const QString& question, const QString& current, const QString& archived)
{
    TfmMsg dlg;
    dlg.lblLabel1->setText(question);
    dlg.edtEdit1->setText(current);
    dlg.edtEdit2->setText(archived);
    return dlg.exec() == QDialog::Accepted;
}

}  // namespace

bool funcKaisyaMeiMsg(const QString& current, const QString& archived)
{
    return ask(QStringLiteral("会社名が違います。処理を中止しますか？"), current, archived);
}

bool funcSyoriMsg(int current, int archived, int kind)
{
    static const char* const questions[] = {"処理年が違います。処理を中止しますか？",
                                            "処理月が違います。処理を中止しますか？",
                                            "賞与回が違います。処理を中止しますか？"};
    // A kind outside 0 to 2 falls back to the year question instead of reading past the array:
    // kind 1 asks about the month, while 5 or -1 asks about the year.
    return ask(QString::fromUtf8(questions[kind < 0 || kind > 2 ? 0 : kind]), QString::number(current),
               QString::number(archived));
}

}  // namespace wd::archiver
