// What a program killed inside a commit leaves in a data folder kept with
// a rollback journal (a folder on a share): some pages of the commit in
// the tables file, and the hot journal holding what they replaced, which
// the next opening plays back. Made once by a helper process that is
// killed for real; put back as often as a test needs, its journal naming
// a super-journal when asked, as the journal of a commit over several
// files names one (the layout SQLite reads at its end).
//
//     KilledWrite killed(folder, QStringLiteral("DELETE FROM mSyain"));
//     ASSERT_TRUE(killed.isValid());
//     killed.plant(QFile::encodeName(outside.file()));
//     ... the opening, which must refuse the journal ...
//     killed.undo();
#pragma once

#include <QByteArray>
#include <QString>

namespace wd::test {

class KilledWrite {
public:
    // The folder's connections in this process are closed first. The
    // helper keeps the folder with a rollback journal whatever this
    // process does.
    KilledWrite(const QString& folder, const QString& sql);
    // The helper was killed inside the commit, its journal hot and some
    // of its pages written.
    bool isValid() const { return valid_; }
    QString journal() const;
    QString tablesFile() const;

    // The tables file and the journal as the kill left them, the journal
    // naming superJournal (SQLite's bytes of the name) when one is given.
    void plant(const QByteArray& superJournal = QByteArray()) const;
    // The bytes plant() writes into the journal, and into the tables file.
    QByteArray journalBytes(const QByteArray& superJournal = QByteArray()) const;
    const QByteArray& killedTables() const { return killed_; }
    // The journal alone, naming superJournal, written by a process of
    // another user (uid and gid 65534) who may write into the folder but
    // owns nothing else of it, with mode 0666; the tables stay as they
    // stand. False when it could not be: only the super-user can act as
    // another user.
    bool plantAsAnotherUser(const QByteArray& superJournal) const;
    // The tables file as it was before the write, and no journal.
    void undo() const;

private:
    QString folder_;
    QByteArray before_, killed_, journal_;
    bool valid_ = false;
};

}  // namespace wd::test
