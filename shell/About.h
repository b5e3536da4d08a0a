// The version dialog "ﾊﾞｰｼﾞｮﾝ情報": the program version of the installation
// and the data version of the open company, and the dates of the
// installed reference data.
#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace wd {

// "バージョン: 7.0.5" from the values of Version.ini, each read leniently
// (missing or not a number: 0).
QString funcVersionLine(const QString& major, const QString& minor, const QString& revision);
// "ご利用中のデータバージョン: 7.0.5" from a data version (major × 100000 +
// minor × 1000 + revision); versions of the older numbering give 0.0.0.
QString funcDataVersionLine(int version);

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* imgIcon;
    QLabel* lblLabel2;
    QLabel* lblLabel1;
    QLabel* lblVersion;
    QLabel* lblRevision;
    // The installed reference datasets with their dates, one a line; the
    // dialog grows by the lines it shows.
    QLabel* lblDatasets;
    QFrame* bvlBevel;
    QPushButton* btnOk;

    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace wd
