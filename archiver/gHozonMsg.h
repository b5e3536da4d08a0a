// The question of the restore when the archive's company or period differs
// from the folder it replaces: both values side by side, はい stops.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace wd::archiver {

class TfmMsg : public QDialog {
    Q_OBJECT
public:
    explicit TfmMsg(QWidget* parent = nullptr);

    QLabel* lblLabel1;
    QLabel* lblLabel2;
    QLabel* lblLabel3;
    QLabel* lblLabel4;
    QLineEdit* edtEdit1;
    QLineEdit* edtEdit2;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancel;
};

// True when the operator chose to stop (はい); いいえ and the close box go on.
bool funcKaisyaMeiMsg(const QString& current, const QString& archived);
// kind 0 the processing year, 1 the salary month, 2 the bonus round.
bool funcSyoriMsg(int current, int archived, int kind);

}  // namespace wd::archiver
