// "賞与処理設定": the bonus side of the payroll year, round by round.
#pragma once

#include "processing/ui/ProcessingDialog.h"

namespace wd::processing {

class TmdlSyoyoDialog : public TProcessingDialog {
    Q_OBJECT
public:
    explicit TmdlSyoyoDialog(QWidget* parent = nullptr) : TProcessingDialog(1, parent) {}

protected:
    QString helpTopic() const override { return QStringLiteral("html\\topic4-1-2-1.htm"); }
};

}  // namespace wd::processing
