// noticelib: the one place where the system's message boxes are shown.
// Every deliverable loads noticelib.so by name and takes these exports with
// dlsym, so a test script set up in one place answers the boxes of the
// whole process, whichever deliverable asks.
#pragma once

#define NOTICELIB_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Box kinds.
enum {
    NOTICE_WARNING = 0,      // "警告", OK
    NOTICE_ERROR = 1,        // "エラー", OK
    NOTICE_INFORMATION = 2,  // "情報", OK
    NOTICE_CONFIRMATION = 3, // "確認", OK and キャンセル, Cancel focused
    NOTICE_NAMES = 4         // the item-name dialog below, as a script records it
};

// Shows one box of the kind with textUtf8, whose lines are separated by
// '\n', and waits for the user. Gives 0 only when a confirmation was
// cancelled (キャンセル, Esc or closing the box), else 1. Other kinds show
// nothing and give 1. Without a widget application the text goes to stderr
// and a confirmation counts as cancelled.
NOTICELIB_API int funcDllMsgDlg(const char* textUtf8, int kind);

// The item-name dialog of the version-up, "明細項目名の変更": messageUtf8
// in the panel at its top, the existing item's name ("＜既存の項目名＞") and
// the name of the item being added ("＜新しく追加される項目名＞") in two edits
// that take at most maxOldBytes and maxNewBytes CP932 bytes, and one OK
// button. oldName
// and newName are UTF-8 buffers of size bytes, read when the dialog opens
// and written when it closes; focus 0 starts on the existing name, 1 on
// the new one. Gives 1 when the user closed it, 0 when nobody could be
// asked (no widget application, or a script with no names queued).
// Under a script it takes the next queued pair of names and is recorded
// with kind NOTICE_NAMES and the text message, existing name and new name
// as they were offered, one per line; it takes no answer of the queue.
NOTICELIB_API int funcDllNameDlg(const char* messageUtf8, char* oldName, char* newName, int size, int maxOldBytes,
                                 int maxNewBytes, int focus);

// Scripted answers, for tests. While a script is active no box is shown:
// each box takes the next queued answer (1 OK, 0 cancel; OK when none is
// queued) and is recorded. Answers only matter to confirmations, but every
// box takes one, so a queue lines up with the boxes in the order shown.
// begin gives 0 (and changes nothing) when a script is already active.
NOTICELIB_API int noticelib_script_begin(void);
NOTICELIB_API void noticelib_script_push(int answer);
// The names the next item-name dialog is closed with, in order.
NOTICELIB_API void noticelib_script_push_names(const char* oldNameUtf8, const char* newNameUtf8);
NOTICELIB_API void noticelib_script_end(void);
NOTICELIB_API int noticelib_script_active(void);
// Answers queued and not yet taken.
NOTICELIB_API int noticelib_script_pending(void);
// The boxes recorded so far, in order: their number, and the kind and text
// of one of them (-1 for an index out of range). The text is copied into
// buffer (at most size - 1 bytes and a zero); the result is its full
// length in bytes, so a caller can ask with size 0 first.
NOTICELIB_API int noticelib_script_count(void);
NOTICELIB_API int noticelib_script_kind(int index);
NOTICELIB_API int noticelib_script_text(int index, char* buffer, int size);

// Where the parts of a confirmation box go, in pixels of the box.
struct NoticeGeometry {
    int boxWidth;
    int boxHeight;
    int labelLeft;
    int labelTop;
    int labelWidth;
    int labelHeight;
    int buttonTop;
    int buttonWidth;
    int buttonHeight;
    int okLeft;
    int cancelLeft;
    int longestLine;  // index of the line the label is sized by
};

// The layout rule alone: the box is 100 pixels wider than its label and at
// least 250 wide; the first button ends 5 pixels left of the centre, the
// second starts 5 pixels right of it.
NOTICELIB_API void noticelib_confirm_layout(int labelWidth, int lineHeight, int lineCount, int buttonWidth,
                                            int buttonHeight, struct NoticeGeometry* out);
// The geometry of the confirmation box that textUtf8 would get: the label
// is as wide as the longest line (in CP932 bytes; the first of equally long
// lines wins) measured in the box's font. 0 without a GUI application.
NOTICELIB_API int noticelib_confirm_geometry(const char* textUtf8, struct NoticeGeometry* out);

// A function called for each box the script takes, after it is recorded
// and before its answer is given, with the box's index, kind and text:
// tests act there as a user would while the box is up. nullptr ends it;
// the script's end ends it too.
typedef void (*noticelib_script_hook_fn)(void* context, int index, int kind, const char* textUtf8);
NOTICELIB_API void noticelib_script_hook(noticelib_script_hook_fn hook, void* context);

// Where no box may wait for a person (test programs set the environment
// variable WD_UNSCRIPTED_BOX=fail), a box shown while no script is active
// is written to stderr and ends the process at once with status 70,
// instead of waiting for an answer that never comes.

typedef int (*funcDllMsgDlg_fn)(const char*, int);
typedef int (*funcDllNameDlg_fn)(const char*, char*, char*, int, int, int, int);
typedef void (*noticelib_script_push_names_fn)(const char*, const char*);
typedef void (*noticelib_script_hook_set_fn)(noticelib_script_hook_fn, void*);
typedef int (*noticelib_script_begin_fn)(void);
typedef void (*noticelib_script_push_fn)(int);
typedef void (*noticelib_script_end_fn)(void);
typedef int (*noticelib_script_active_fn)(void);
typedef int (*noticelib_script_pending_fn)(void);
typedef int (*noticelib_script_count_fn)(void);
typedef int (*noticelib_script_kind_fn)(int);
typedef int (*noticelib_script_text_fn)(int, char*, int);
typedef void (*noticelib_confirm_layout_fn)(int, int, int, int, int, struct NoticeGeometry*);
typedef int (*noticelib_confirm_geometry_fn)(const char*, struct NoticeGeometry*);

#ifdef __cplusplus
}
#endif
