/*
 * Routes engine messages, error reports and progress through one replaceable notice; with none
 * installed, a static default passes the first two to the shared routines and ignores progress.
 */
#include "engine/EngineNotice.h"

#include "foundation/core/uGfunc.h"

namespace wd {

namespace {
EngineNotice defaultNotice;
EngineNotice* installed = nullptr;
}  // namespace

EngineNotice::~EngineNotice() = default;

bool EngineNotice::message(const QString& text, int kind)
{
    return funcMsgDlg(text, kind);
}

void EngineNotice::databaseError(const db::DbError& error, const QString& caption, const QString& routine)
{
    procDBEngineError(error, caption, routine);
}

void EngineNotice::progressStart(int) {}
void EngineNotice::progressStep(const QString&) {}
void EngineNotice::progressEnd() {}
void EngineNotice::idle() {}

EngineNotice& engineNotice()
{
    return installed ? *installed : defaultNotice;
}

EngineNotice* procEngineNoticeSet(EngineNotice* notice)
{
    // Handing back the old pointer lets installations nest, as long as they are undone in reverse
    // order.
    EngineNotice* previous = installed;
    installed = notice;
    return previous;
}

}  // namespace wd
