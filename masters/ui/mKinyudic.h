// The pickers over the installed bank dictionary: "金融機関辞書" lists the
// banks, "金融機関支店辞書" the branches of one bank. Each shows its
// dictionary's entries, narrows them through its search dialog and leaves
// the entry chosen with OK, Enter or a double click in the dictionary.
#pragma once

#include "foundation/core/uDicClass.h"
#include "foundation/forms/mDftForm.h"

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace wd::masters {

struct TDicEntry {
    QString code, kanji, kana;
};

// What the two pickers share: the list, the search and its release, the
// guidance line.
class TmdlDicPicker : public TmdlDefaultForm {
    Q_OBJECT
public:
    QTreeWidget* lvwDic;
    QPushButton* btnSearch;   // 検索
    QPushButton* btnRelease;  // 検索解除
    QLineEdit* edtMessage;

    // The list from the dictionary as it is now; the first line chosen.
    void procListSet();
    // The search dialog; a search that finds entries narrows the list.
    void btnSearchClick();
    void btnReleaseClick();
    // OK, Enter or a double click: the chosen line into the dictionary's
    // choice; false (the dialog stays) when no line is chosen.
    bool procChoose();

protected:
    struct Access {
        std::function<std::vector<TDicEntry>()> entries;
        std::function<bool()> filtered;
        // Opens the search dialog and runs the search it sets; true when the
        // list was narrowed.
        std::function<bool(QWidget* parent)> search;
        std::function<void()> releaseAll;
        std::function<void(const TDicEntry&)> choose;
    };
    TmdlDicPicker(const QString& caption, const QStringList& heads, const QString& okText, Access access,
                  QWidget* parent);
    void buttonClicked(QPushButton* button) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void guide(QWidget* now);
    Access access_;
    QString okText_;
};

class TmdlKinyudic : public TmdlDicPicker {
    Q_OBJECT
public:
    TmdlKinyudic(TKinyudicClass& dic, QWidget* parent = nullptr);
};

class TmdlSitendic : public TmdlDicPicker {
    Q_OBJECT
public:
    TmdlSitendic(TSitendicClass& dic, const QString& bankCode, QWidget* parent = nullptr);
};

// Every bank into the dictionary, then the picker; true for OK, with the
// choice in SelectCode, SelectKanji and SelectKana.
bool funcKinyudicShow(TKinyudicClass& dic, QWidget* parent = nullptr);
// The branches of the bank into the dictionary, then the picker.
bool funcSitendicShow(TSitendicClass& dic, const QString& bankCode, QWidget* parent = nullptr);

}  // namespace wd::masters
