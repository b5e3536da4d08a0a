// The engine notice of a window: messages and error reports in the shared
// message box, the progress of a run in the shared progress window.
#pragma once

#include "engine/EngineNotice.h"

namespace wd::processing {

class TWindowNotice : public EngineNotice {
public:
    void progressStart(int steps) override;
    void progressStep(const QString& text) override;
    void progressEnd() override;
};

}  // namespace wd::processing
