// An archive cut into numbered pieces for removable disks of fixed size.
// Each piece file (<base><n>, n from 1 without leading zeros) begins with a
// text header: the piece count and number as three digits each, the header
// length as four digits, the archive's path on the writing workstation
// (CP932) and a 17-character time stamp shared by all pieces of one cut.
// An archive whose size is a multiple of the piece size gets a last piece
// that holds only its header.
#pragma once

#include "platform/lha/lhaerror.h"

#include <QByteArray>
#include <QString>

namespace wd::lha {

struct PieceHeader {
    int count = 0;
    int number = 0;
    int headerLength = 0;
    QByteArray storedPath;
    QByteArray stamp;
};

// Reads the header of one piece file; false when the file is missing or its
// header is not one.
bool readPieceHeader(const QString& pieceFile, PieceHeader& header);

// Cuts archiveFile into folder/<base>1 … folder/<base>N; returns N.
int splitArchive(const QString& archiveFile, const QString& folder, const QString& baseName,
                 qint64 pieceSize, const QByteArray& storedPath, const QByteArray& stamp);

// Joins folder/<base>1 … <base>N into target. Every piece must carry the
// count, its own number and the time stamp of the first; target is written
// beside its name and renamed into place when whole.
void joinPieces(const QString& folder, const QString& baseName, const QString& target);

}  // namespace wd::lha
