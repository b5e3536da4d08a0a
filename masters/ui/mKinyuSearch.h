// "検索条件の設定" of the bank and branch pickers: a code, a name and a
// reading, each to be contained in the entries listed.
#pragma once

#include "foundation/forms/mDftForm.h"

#include <QStringList>

class QLineEdit;

namespace wd {
class TKeyEdit;
}

namespace wd::masters {

class TmdlDicSearch : public TmdlDefaultForm {
    Q_OBJECT
public:
    TKeyEdit* kedtCode;
    TKeyEdit* kedtKanji;
    TKeyEdit* kedtKana;
    QLineEdit* edtMessage;

protected:
    // captions: code, name, reading; texts: the guidance of code, name,
    // reading, OK and Cancel.
    TmdlDicSearch(const QStringList& captions, const QStringList& texts, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* e) override;
    void done(int r) override;

private:
    QStringList texts_;
};

class TmdlKinyuSearch : public TmdlDicSearch {
    Q_OBJECT
public:
    explicit TmdlKinyuSearch(QWidget* parent = nullptr);
};

class TmdlSitenSearch : public TmdlDicSearch {
    Q_OBJECT
public:
    explicit TmdlSitenSearch(QWidget* parent = nullptr);
};

}  // namespace wd::masters
