// What a hostile user of a shared folder links to: a folder and a file
// outside every folder of the program, in a temporary folder of their own,
// and links to them planted where the program keeps a folder or a file.
//
//     OutsideTarget outside;
//     ASSERT_TRUE(outside.linkFolderAt(dataFolder + "/Backup03"));
//     ... the run ...
//     EXPECT_TRUE(outside.untouched());
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace wd::test {

class OutsideTarget {
public:
    // The folder "victim" with three files and a sub-folder with one, and
    // the file "victim.txt" beside it.
    OutsideTarget();
    bool isValid() const { return dir_.isValid(); }
    QString folder() const { return dir_.path() + QStringLiteral("/victim"); }
    QString file() const { return dir_.path() + QStringLiteral("/victim.txt"); }

    // A link at path leading to the folder or the file (what stood at path
    // goes first). False when it cannot be made.
    bool linkFolderAt(const QString& path) const;
    bool linkFileAt(const QString& path) const;
    // A second name of the file at path, a hard link (on the same file
    // system only).
    bool hardLinkFileAt(const QString& path) const;

    // The folder and the file hold what they held at the start, and
    // nothing else.
    bool untouched() const;
    // What differs, for a failure's message.
    QString difference() const;

private:
    QTemporaryDir dir_;
    QMap<QString, QByteArray> start_;
};

}  // namespace wd::test
