// The data-creation command: the exchange set written, then the dialog in
// which the operator chooses the folder the communication library writes
// the package into.
#pragma once

#include "exchange/ui/ExchangeFolderDialog.h"

namespace wd::exchange {

class TmdlDaikouExport : public ExchangeFolderDialog {
    Q_OBJECT
public:
    explicit TmdlDaikouExport(const QString& startFolder, QWidget* parent = nullptr);

protected:
    QString folderForLibrary(const QString& folder) override;
    QString helpTopic() const override { return QStringLiteral("html\\topic4-1-6.htm"); }
};

// Mode 1, Kind 2 is the one pair in use.
void procDaikouExportShow(int mode, int kind, QWidget* parent = nullptr);

}  // namespace wd::exchange
