// An archive cut into numbered volumes for removable disks of fixed size.
// Each volume file (<base><n>, n from 1 without leading zeros) begins with a
// text header: the volume count and number as three digits each, the header
// length as four digits, the archive's path on the writing workstation
// (CP932) and a 17-character time stamp shared by all volumes of one cut.
// An archive whose size is a multiple of the volume size gets a last volume
// that holds only its header.
#pragma once

#include "platform/lha/lhaerror.h"

#include <QByteArray>
#include <QString>

namespace wd::lha {

struct VolumeHeader {
    int count = 0;
    int number = 0;
    int headerLength = 0;
    QByteArray storedPath;
    QByteArray stamp;
};

// Reads the header of one volume file; false when the file is missing or its
// header is not one.
bool readVolumeHeader(const QString& volumeFile, VolumeHeader& header);

// Cuts archiveFile into folder/<base>1 … folder/<base>N; returns N.
int splitArchive(const QString& archiveFile, const QString& folder, const QString& baseName,
                 qint64 volumeSize, const QByteArray& storedPath, const QByteArray& stamp);

// Joins folder/<base>1 … <base>N into target. Every volume must carry the
// count, its own number and the time stamp of the first; target is written
// beside its name and renamed into place when whole.
void joinVolumes(const QString& folder, const QString& baseName, const QString& target);

}  // namespace wd::lha
