// The data-import command: the dialog in which the operator chooses the
// folder holding the host's package, the library's restore, and the merge
// of the received set.
#pragma once

#include "exchange/ui/ExchangeFolderDialog.h"

#include "foundation/controls/KeyListBox.h"

namespace wd::exchange {

class TmdlDaikouInport : public ExchangeFolderDialog {
    Q_OBJECT
public:
    explicit TmdlDaikouInport(const QString& startFolder, QWidget* parent = nullptr);

    TKeyListBox* klstFilelist;
    void FileListSet(const QString& path);

protected:
    void folderChanged(const QString& folder) override { FileListSet(folder); }
    QString helpTopic() const override { return QStringLiteral("html\\topic4-2-2.htm"); }
};

void procDaikouInportShow(int mode, int kind, QWidget* parent = nullptr);

}  // namespace wd::exchange
