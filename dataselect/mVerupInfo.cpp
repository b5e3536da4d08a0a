#include "dataselect/mVerupInfo.h"

#include "dataselect/versionup/VersionUpUi.h"
#include "foundation/forms/gProgressBar.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace wd::dataselect {

TmdlVerupInfo::TmdlVerupInfo(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("mdlVerupInfo"));
    setWindowTitle(QStringLiteral("バージョンアップ情報"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    auto* title = new QLabel(QStringLiteral("更新情報"), this);
    title->setObjectName(QStringLiteral("qzTitle"));
    title->setAlignment(Qt::AlignCenter);
    QPalette white = title->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(white);
    auto rule = [this] {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color: white"));
        return line;
    };

    mmVerupInfo = new QPlainTextEdit(this);
    mmVerupInfo->setObjectName(QStringLiteral("mmVerupInfo"));
    mmVerupInfo->setReadOnly(true);
    mmVerupInfo->setFrameShape(QFrame::NoFrame);
    mmVerupInfo->setFocusPolicy(Qt::NoFocus);
    mmVerupInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmVerupInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmVerupInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette info = mmVerupInfo->palette();
    info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::Text, info.color(QPalette::ToolTipText));
    mmVerupInfo->setPalette(info);

    Button1 = new QPushButton(QStringLiteral("閉じる"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rule());
    layout->addWidget(title);
    layout->addWidget(rule());
    layout->addWidget(mmVerupInfo, 1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    setFixedSize(560, 420);
    Button1->setFocus();
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void installVersionUpWindows()
{
    versionup::TVersionUpUi& ui = versionup::versionUpUi();
    ui.progressStart = [](int maximum) { procProgressSetCount(1, maximum); };
    ui.progressLabel = [](const QString& text) {
        TfmProgressBar* w = procProgressBarCreate();
        w->lblProgressBar->setText(text);
        w->lblProgressBar->repaint();
    };
    ui.progressStep = [] {
        if (fmProgressBar)
            procProgressStep(fmProgressBar->lblProgressBar->text());
    };
    ui.progressEnd = [] {
        if (fmProgressBar)
            fmProgressBar->hide();
    };
    ui.releaseNotes = [](const QStringList& lines) {
        TmdlVerupInfo dialog;
        dialog.mmVerupInfo->setPlainText(lines.join(QLatin1Char('\n')));
        dialog.exec();
    };
}

}  // namespace wd::dataselect
