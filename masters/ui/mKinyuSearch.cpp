/*
 * Builds a form of three edits and a guidance line and leaves the typed texts in the edits for the
 * caller to read once exec returns. The base class does all the work, while the two dialogs
 * derived from it supply captions and guidance. No search is run here.
 */
#include "masters/ui/mKinyuSearch.h"

#include "foundation/controls/KeyEdit.h"
#include "masters/ui/OrgWindows.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace wd::masters {

TmdlDicSearch::TmdlDicSearch(const QStringList& captions, const QStringList& texts, QWidget* parent)
    : TmdlDefaultForm(parent), texts_(texts)
{
    setWindowTitle(QStringLiteral("検索条件の設定"));
    resize(420, 190);
    // Rows are 30 pixels apart, so row 2 starts at 72 and ends above the guidance line at 104. The
    // event filter is set on each edit so that eventFilter learns of its focus.
    auto edit = [&](int row, int maxLength, bool ime) {
        funcOrgLabel(this, captions.value(row), 12, 12 + row * 30, 110);
        auto* e = new TKeyEdit(this);
        e->setGeometry(130, 12 + row * 30, 270, 22);
        e->setMaxLength(maxLength);
        e->setAttribute(Qt::WA_InputMethodEnabled, ime);
        e->installEventFilter(this);
        return e;
    };
    kedtCode = edit(0, 4, false);
    kedtCode->setObjectName(QStringLiteral("kedtCode"));
    kedtKanji = edit(1, 50, true);
    kedtKanji->setObjectName(QStringLiteral("kedtKanji"));
    kedtKana = edit(2, 50, true);
    kedtKana->setObjectName(QStringLiteral("kedtKana"));
    edtMessage = new QLineEdit(this);
    edtMessage->setObjectName(QStringLiteral("edtMessage"));
    edtMessage->setGeometry(12, 104, 396, 22);
    edtMessage->setReadOnly(true);
    edtMessage->setFocusPolicy(Qt::NoFocus);
    for (QPushButton* b : {btnOk, btnEsc})
        b->installEventFilter(this);
}

// The position of the focused widget in the list is the index into texts_, so this order must
// match the texts the derived constructors pass: btnOk is 3 and shows the fourth text. A widget
// outside the list gives -1, for which value() returns an empty string and the line is cleared.
// The event then goes on to the base class.
bool TmdlDicSearch::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        const QList<QObject*> order{kedtCode, kedtKanji, kedtKana, btnOk, btnEsc};
        edtMessage->setText(texts_.value(int(order.indexOf(watched))));
    }
    return TmdlDefaultForm::eventFilter(watched, e);
}

// QDialog's accept and reject both end in done, so OK and Cancel are treated alike.
void TmdlDicSearch::done(int r)
{
    // The input method goes off with the dialog.
    for (TKeyEdit* e : {kedtCode, kedtKanji, kedtKana})
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
    TmdlDefaultForm::done(r);
}

TmdlKinyuSearch::TmdlKinyuSearch(QWidget* parent)
    : TmdlDicSearch({QStringLiteral("金融機関コード"), QStringLiteral("金融機関名"), QStringLiteral("金融機関名カナ")},
                    {QStringLiteral("入力した金融機関コードを含む金融機関を抽出して表示します。"),
                     QStringLiteral("入力した金融機関名を含む金融機関を抽出して表示します。"),
                     QStringLiteral("入力した金融機関名カナを含む金融機関を抽出して表示します。"),
                     QStringLiteral("設定した条件に該当する金融機関を表示します。"),
                     QStringLiteral("金融機関の検索を中止します。")},
                    parent)
{
    setObjectName(QStringLiteral("mdlKinyuSearch"));
}

// A class of its own lets the branch picker name its search dialog as a template argument, as the
// bank picker does.
TmdlSitenSearch::TmdlSitenSearch(QWidget* parent)
    : TmdlDicSearch({QStringLiteral("支店コード"), QStringLiteral("支店名"), QStringLiteral("支店名カナ")},
                    {QStringLiteral("入力した支店コードを含む支店を抽出して表示します。"),
                     QStringLiteral("入力した支店名を含む支店を抽出して表示します。"),
                     QStringLiteral("入力した支店名カナを含む支店を抽出して表示します。"),
                     QStringLiteral("設定した条件に該当する支店を表示します。"),
                     QStringLiteral("支店の検索を中止します。")},
                    parent)
{
    setObjectName(QStringLiteral("mdlSitenSearch"));
}

}  // namespace wd::masters
