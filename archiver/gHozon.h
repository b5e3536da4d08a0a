// The backup library: one company data folder saved as an LHA archive
// ("ORVELANDB.LZH") on a disk the operator picks, and such an archive (or
// the older "KELTONDB.LZH") restored into a data folder after it has been
// checked against the program's version and the company it replaces.
//
// Disks are folders: a drive letter names the directory the workstation
// maps it to (paths::driveDirectory). Letters A and B are floppy drives,
// whose archive is cut into volumes of kFloppyVolumeSize bytes when it does
// not fit on one; every other letter is a fixed disk that receives the
// folder DB_COMP. The work folders lie in the product folder, where the
// library's host program keeps its data-folder list and Version.ini.
#pragma once

#include "foundation/core/SysRecords.h"
#include "foundation/core/uFolder.h"
#include "platform/core/safefile.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace wd::archiver {

inline const QString kArchiveName = kSaveArchiveName;
inline const QString kOlderArchiveName = kOlderSaveArchiveName;
inline const QString kVolumeBaseName = kSaveVolumeBaseName;
constexpr qint64 kFloppyVolumeSize = 1457000;

enum class DiskKind { Floppy, Fixed };

// The state of one call of funcDllA_Hozon.
struct THozon {
    QString DataPath;
    QString OtherPath;
    QString Mode;        // the first two characters of the caller's mode
    QString ResultMode;  // "3" once the archive proved to be another company's
    bool Result = false;
    QChar Drive;
    QString ArchiveName;
    QStringList WorkFolders;  // recorded for the clean-up, in the order of recording
    // Each work folder claimed for this process while the command runs, so
    // that a run killed before its clean-up leaves nothing for good.
    std::vector<std::unique_ptr<safefile::WorkClaim>> Claims;
    TSystemDef SysDef{};
    TKaisyaDef KaisyaDef{};
    TKaisyaDef ArchiveKaisya{};
    qint64 VolumeSize = kFloppyVolumeSize;
    int VolumeCount = 0;

    bool isSave() const { return Mode == QLatin1String("0"); }
};

// The host folder: the product folder on the current drive.
QString hostFolder();
DiskKind diskKind(QChar drive);
// The letters the drive box offers: A and B when the workstation maps them,
// the current drive C, and every other mapped letter.
QStringList driveLetters();

// The save. Shows every failure itself; true only when the archive reached
// the disk.
bool procHozonShori(THozon& h);
// The restore. Shows every failure itself; true once DataPath holds the
// restored data (a failed follow-up is reported and leaves it true).
// A failure before that leaves DataPath exactly as it was.
bool procFukugenShori(THozon& h);

// Cuts the archive into the volumes DBDK1 … in the host folder.
bool funcFileBunkatu(THozon& h, const QString& archive);
// Joins the volumes of folder into folder\<archive name>.
bool funcFileKetugou(THozon& h, const QString& folder);

// The library's own version check: false when the folder's data version lies
// above the program version of the installation.
bool funcVerCheck(const QString& dataFolder, const QString& caption);

// Empties the recorded work folders.
void procWorkFoldersClear(THozon& h);

// The whole call: binds the shared libraries, runs the dialog, cleans up.
// The paths are taken whole. mode is the caller's buffer: with "2" the
// result mode is written back.
bool funcDllA_Hozon(const QString& dataPath, const QString& otherPath, char* mode);

class TfmHozon : public QDialog {
    Q_OBJECT
public:
    explicit TfmHozon(THozon& state, QWidget* parent = nullptr);

    QLabel* lblLabel1;
    QLabel* lblLabel2;
    QLabel* lblLabel3;
    QComboBox* dcboxDriveComboBox1;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancel;

    void bbtnOkClick();
    void bbtnCancelClick();
    void procDriveCheck();

protected:
    void showEvent(QShowEvent* e) override;

private:
    THozon& h_;
};

}  // namespace wd::archiver
