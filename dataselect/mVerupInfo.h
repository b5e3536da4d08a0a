// "バージョンアップ情報": the release notes shown once a version-up is done.
#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace wd::dataselect {

class TmdlVerupInfo : public QDialog {
    Q_OBJECT
public:
    explicit TmdlVerupInfo(QWidget* parent = nullptr);
    QPlainTextEdit* mmVerupInfo = nullptr;
    QPushButton* Button1 = nullptr;
};

// The version-up's progress window and release notes, shown by this
// library's windows while the selection runs.
void installVersionUpWindows();

}  // namespace wd::dataselect
