// "役職設定": the posts of the company. The list on the left, the code and
// name of the current post on the right; leaving the edit panel, adding and
// closing save the post after its key check, and a failed check keeps the
// window open.
#pragma once

#include "masters/Posts.h"
#include "masters/ui/OrgWindows.h"

#include <QList>

class QPushButton;

namespace wd {
class Grid;
class TKeyEdit;
}  // namespace wd

namespace wd::masters {

class TfmPost : public TfmOrgMaster {
    Q_OBJECT
public:
    explicit TfmPost(QWidget* parent = nullptr);

    QPushButton* bbtn1;  // 追加(&A)
    QPushButton* bbtn2;  // 削除(&D)
    QWidget* pnlList;
    Grid* dbgrdGroup;
    QWidget* pnlEdit;
    TKeyEdit* kedtPostCD;
    TKeyEdit* kdedtPostNM;

    bool SaveFlag = true;

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void btnF3Click() override;
    void RestoreData() override;

    void bbtn1Click();
    void bbtn2Click();
    // The save step: false when the key check refused.
    bool DbUpdate();
    // Makes a list row the current post.
    void showRow(int row);
    int currentKey() const;
    bool isInserting() const { return inserting_; }

protected:
    void enterPanel() override;
    void leavePanel(QWidget* now) override;

private:
    void reload(int key);
    void startInsert();
    void setButtons();

    QList<TPostRow> rows_;
    TPostRow edit_;
    bool inserting_ = false;
    bool dirty_ = false;
};

// Makes the window in its mode (0 a child work window, 1 a single window).
QWidget* procPostShow(int mode, QWidget* parent = nullptr);

}  // namespace wd::masters
