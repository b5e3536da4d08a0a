// Scripted answers to message boxes, for tests. While a MsgScript lives, no
// box is shown anywhere in the process (the program and every library
// loaded by name share noticelib.so): each box takes the next queued answer,
// or OK when none is left, and is recorded with its kind and lines.
//
//     MsgScript script{MsgScript::Cancel};
//     EXPECT_FALSE(funcMsgDlg("削除しますか？", MsgKind::Confirmation));
//     EXPECT_EQ(script.shown().at(0).lines(), QStringList{"削除しますか？"});
//
// Test programs that use it must have noticelib.so built beside them
// (add_dependencies(<tests> noticelib)).
#pragma once

#include "outside/noticelib/noticelib.h"
#include "platform/core/dynlib.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace wd {

class MsgScript {
public:
    static constexpr int Cancel = 0;
    static constexpr int Ok = 1;

    struct Shown {
        int kind = 0;
        QString text;  // lines separated by '\n'
        QStringList lines() const { return text.split(QLatin1Char('\n')); }
    };

    // Throws std::runtime_error when noticelib.so cannot be loaded and
    // std::logic_error when another script is already active.
    MsgScript();
    explicit MsgScript(std::initializer_list<int> answers);
    ~MsgScript();
    MsgScript(const MsgScript&) = delete;
    MsgScript& operator=(const MsgScript&) = delete;

    // Queues answers for the boxes still to come, in order.
    MsgScript& answer(int answer);
    MsgScript& ok() { return answer(Ok); }
    MsgScript& cancel() { return answer(Cancel); }
    // Queues the names that the next item-name dialog closes with (the
    // existing item's, then the new one's). A dialog finding none queued
    // closes unanswered.
    MsgScript& typeNames(const QString& existingName, const QString& newName);

    // Runs action while box number index (0 the first) is up, after it is
    // recorded and before its answer: what a user or another program does
    // at that moment. Replaces an earlier action.
    MsgScript& whileShown(int index, std::function<void(const Shown&)> action);

    // The boxes shown so far, oldest first.
    QList<Shown> shown() const;
    int count() const;
    // Answers queued and not yet taken by a box.
    int pending() const;

private:
    DynLib lib_;
    noticelib_script_push_fn push_ = nullptr;
    noticelib_script_push_names_fn pushNames_ = nullptr;
    noticelib_script_end_fn end_ = nullptr;
    noticelib_script_count_fn count_ = nullptr;
    noticelib_script_kind_fn kind_ = nullptr;
    noticelib_script_text_fn text_ = nullptr;
    noticelib_script_pending_fn pending_ = nullptr;
    noticelib_script_hook_set_fn hook_ = nullptr;
    int actionIndex_ = -1;
    std::function<void(const Shown&)> action_;

    static void onBox(void* self, int index, int kind, const char* text);
};

}  // namespace wd
