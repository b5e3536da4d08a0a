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
// What follows an OK of the dialog: the settings and the company record
// re-read, the company database reconnected, and on "fukugen" the merge
// (the folder put back from Mt_bak when it fails or finds no set).
void procDaikouInportAfter(const QString& reply);

}  // namespace wd::exchange
