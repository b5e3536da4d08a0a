// The municipality dictionary: "市区町村辞書", a tree of prefectures, their
// cities and the cities' towns from Citydic.txt, and its search dialog
// "検索条件の設定". A chosen city or town becomes the dictionary's current row.
#pragma once

#include "foundation/forms/mDftForm.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace wd {
class TCitydicClass;
class TKeyEdit;
class TKeyMaskEdit;
}  // namespace wd

namespace wd::masters {

class TmdlCitydic : public TmdlDefaultForm {
    Q_OBJECT
public:
    TmdlCitydic(TCitydicClass& dictionary, QWidget* parent = nullptr);

    QTreeWidget* tvCity;
    QPushButton* btnSearch;

    // Opens on a prefecture, city and town (zero-based); -1 for the first
    // prefecture.
    void ShowAt(int prefecture, int city = -1, int town = -1);
    // The SearchKey the dialog chose: a town's own, or a city's first town's.
    int ChosenKey() const;
    void btnSearchClick();

protected:
    void buttonClicked(QPushButton* button) override;

private:
    void fill();
    void updateOk();
    TCitydicClass& dic_;
};

class TmdlCitySearch : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlCitySearch(QWidget* parent = nullptr);
    TKeyEdit* kedtCode;
    TKeyMaskEdit* kmedtYubin;
    TKeyEdit* kedtAddress;
};

// Shows the picker; true when a row was chosen, which is then the
// dictionary's current row.
bool funcCitydicShow(TCitydicClass& dictionary, QWidget* parent, int prefecture = -1, int city = -1, int town = -1);

}  // namespace wd::masters
