/*
 * Fills in and sizes the version dialog. The constructor lays out the fixed parts at absolute
 * coordinates and leaves the version and dataset labels empty. FormShow then fetches the program
 * version, KaisyaDef.Version and the dataset lines, and stretches the layout to fit them.
 * showEvent calls FormShow, so the values are read anew at each showing.
 */
#include "shell/About.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "kubun/KubunInstall.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace wd {

QString funcVersionLine(const QString& major, const QString& minor, const QString& revision)
{
    return QStringLiteral("バージョン: ") +
           QString::asprintf("%d.%d.%d", funcStrToInt(major), funcStrToInt(minor), funcStrToInt(revision));
}

QString funcDataVersionLine(int version)
{
    const QString digits = QString::number(version);
    const int n = digits.size();
    QString text = QStringLiteral("0.0.0");
    // The digits are cut from the right: three for the revision, two for the minor, the rest for
    // the major, so 1203004 gives 12.3.4. The sign is tested too, since "-12345" is also six
    // characters long.
    if (version >= 0 && (n == 6 || n == 7)) {
        text = QString::asprintf("%d.%d.%d", funcStrToInt(digits.left(n - 5)), funcStrToInt(digits.mid(n - 5, 2)),
                                 funcStrToInt(digits.right(3)));
    }
    return QStringLiteral("ご利用中のデータバージョン: ") + text;
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(336, 235);
    imgIcon = new QLabel(this);
    imgIcon->setGeometry(16, 16, 37, 37);
    imgIcon->setPixmap(QApplication::windowIcon().isNull()
                           ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32)
                           : QApplication::windowIcon().pixmap(32, 32));
    lblLabel2 = new QLabel(QStringLiteral("ルフェリオ１６"), this);
    QFont big(QStringLiteral("IPAGothic"));
    big.setPixelSize(27);
    big.setBold(true);
    lblLabel2->setFont(big);
    lblLabel2->move(83, 20);
    lblLabel1 = new QLabel(QStringLiteral("クライアント"), this);
    QFont mid(QStringLiteral("IPAGothic"));
    mid.setPixelSize(16);
    mid.setBold(true);
    lblLabel1->setFont(mid);
    lblLabel1->move(185, 56);
    lblVersion = new QLabel(this);
    lblVersion->setGeometry(88, 117, 240, 15);
    lblRevision = new QLabel(this);
    lblRevision->setGeometry(88, 132, 240, 15);
    lblDatasets = new QLabel(this);
    lblDatasets->setGeometry(88, 156, 240, 0);
    bvlBevel = new QFrame(this);
    bvlBevel->setFrameShape(QFrame::HLine);
    bvlBevel->setFrameShadow(QFrame::Sunken);
    bvlBevel->setGeometry(72, 176, 250, 2);
    btnOk = new QPushButton(QStringLiteral("ＯＫ"), this);
    btnOk->setGeometry(196, 196, 89, 25);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::FormShow()
{
    const TProgramVersion v = funcProgramVersion();
    lblVersion->setText(funcVersionLine(v.major, v.minor, v.revision));
    lblRevision->setText(funcDataVersionLine(KaisyaDef.Version));
    const QStringList datasets = kubun::installedDatasetLines();
    // The dialog grows by the lines, and widens for the longest one, so
    // that every dataset's name and date show whole.
    const QFontMetrics fm(lblDatasets->font());
    // Each line gets at least 15 pixels: two lines at a spacing of 12 add 30, at a spacing of 18
    // they add 36. An empty list adds 0 and leaves the dialog at 336 by 235.
    const int extra = std::max(15, fm.lineSpacing()) * int(datasets.size());
    int widest = 240;
    for (const QString& line : datasets)
        widest = std::max(widest, fm.horizontalAdvance(line));
    lblDatasets->setText(datasets.join(QLatin1Char('\n')));
    lblDatasets->setGeometry(88, 156, widest, extra);
    // Sizes and positions start from the constructor's base values, not from the current geometry,
    // so a second showing does not make the dialog grow further. 88 is the label's left edge and 8
    // the right margin: a widest line of 300 gives 396.
    setFixedSize(std::max(336, 88 + widest + 8), 235 + extra);
    bvlBevel->move(72, 176 + extra);
    btnOk->move(196, 196 + extra);
}

void TAboutBox::showEvent(QShowEvent* e)
{
    // Runs before the base handler, which places the dialog on the screen, so that the final size
    // is already known there.
    FormShow();
    QDialog::showEvent(e);
}

}  // namespace wd
