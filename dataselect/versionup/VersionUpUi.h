// What the version-up shows while it runs. The routines build on Qt Core
// alone: the data selection's windows fill in the progress window and the
// release-notes dialog; a process without them (the settings library)
// upgrades without either. Questions and the item-name dialog go through
// noticelib, which every deliverable of the process shares.
#pragma once

#include <QString>
#include <QStringList>

namespace wd::versionup {

struct TVersionUpUi {
    // The progress window: shown at 0 for maximum steps, its label, one step
    // of the bar under the label, closed.
    void (*progressStart)(int maximum) = nullptr;
    void (*progressLabel)(const QString& text) = nullptr;
    void (*progressStep)() = nullptr;
    void (*progressEnd)() = nullptr;
    // The release notes of the program's data version ("バージョンアップ情報").
    void (*releaseNotes)(const QStringList& lines) = nullptr;
};

TVersionUpUi& versionUpUi();

// The calls the routines make; each does nothing without its hook.
void progressStart(int maximum);
void progressLabel(const QString& text);
void progressStep();
void progressEnd();

// The item-name dialog "明細項目名の変更": message over the name of the
// existing item and the name of the item being added, edited within
// maxOldBytes and maxNewBytes CP932 bytes; focus 0 the existing name, 1 the
// new one. It closes
// with OK only; the names as the user left them come back. False when
// nobody could be asked (no dialog library, no windows, or a test that
// queued no names).
bool askItemNames(const QString& message, QString& existingName, QString& newName, int maxOldBytes, int maxNewBytes,
                  int focus);

}  // namespace wd::versionup
