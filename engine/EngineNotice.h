// How the engine reaches the user without a window of its own: messages,
// database error reports and the progress of long runs go through one
// notice object that the caller (a window, a test, a batch program)
// installs. Without one, messages and error reports go to the shared
// message routines and progress is not shown.
#pragma once

#include "platform/db/DbError.h"

#include <QString>

namespace wd {

class EngineNotice {
public:
    virtual ~EngineNotice();

    // A message box of funcMsgDlg's kinds; false only when a confirmation
    // was cancelled.
    virtual bool message(const QString& text, int kind);
    // A database error of an engine routine: the caller's caption and the
    // routine's name head the report.
    virtual void databaseError(const db::DbError& error, const QString& caption, const QString& routine);
    // A run of steps: start, one call per step, end (also after a failure).
    virtual void progressStart(int steps);
    virtual void progressStep(const QString& text);
    virtual void progressEnd();
    // Called between the files of a long copy, so that a window can repaint.
    virtual void idle();
};

// The notice in force: the installed one, else the default.
EngineNotice& engineNotice();
// Installs a notice (nullptr restores the default); the previous one is
// returned. The caller keeps ownership.
EngineNotice* procEngineNoticeSet(EngineNotice* notice);

// Installs a notice for the life of a scope.
class EngineNoticeScope {
public:
    explicit EngineNoticeScope(EngineNotice& notice) : previous_(procEngineNoticeSet(&notice)) {}
    ~EngineNoticeScope() { procEngineNoticeSet(previous_); }
    EngineNoticeScope(const EngineNoticeScope&) = delete;
    EngineNoticeScope& operator=(const EngineNoticeScope&) = delete;

private:
    EngineNotice* previous_;
};

// One pass of progress over a number of steps, ended in every case.
class EngineProgress {
public:
    explicit EngineProgress(int steps) { engineNotice().progressStart(steps); }
    ~EngineProgress() { engineNotice().progressEnd(); }
    EngineProgress(const EngineProgress&) = delete;
    EngineProgress& operator=(const EngineProgress&) = delete;
    void step(const QString& text) { engineNotice().progressStep(text); }
};

// A failure the engine reports as a message, not as a database error (a
// missing step, a rounding code no company may hold).
class EngineError : public std::exception {
public:
    explicit EngineError(QString text) : text_(std::move(text)), what_(text_.toUtf8()) {}
    const QString& text() const { return text_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString text_;
    QByteArray what_;
};

}  // namespace wd
