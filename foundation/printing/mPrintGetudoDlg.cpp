/*
 * Builds the monthly reports' extra option groups on the top panel of the employee-selection
 * dialog. The constructor places all of them and leaves only the month choice visible. Afterwards
 * two handlers act on them: a change of order switches the item checkboxes on or off, and the memo
 * button fills the upper memo line from the company record. No choice made here is copied to a
 * global, so the values live in the public controls alone.
 */
#include "foundation/printing/mPrintGetudoDlg.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/uGlobal.h"

namespace wd {

namespace {

QGroupBox* group(const QString& title, QWidget* parent, int x, int y, int w, int h, const char* name, bool shown)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(x, y, w, h);
    g->setVisible(shown);
    return g;
}

TKeyCheckBox* check(const QString& text, QWidget* parent, int x, int y, bool checked)
{
    auto* c = new TKeyCheckBox(parent);
    c->setText(text);
    c->setGeometry(x, y, 96, 22);
    c->setChecked(checked);
    return c;
}

}  // namespace

// Several groups share a place because they are not meant to be seen together: items, upper memo
// and title all start at (8, 56), rounds and months at (336, 56). The items end at 328 and so fit
// beside rounds or months; the upper memo ends at 438 and fits beside the lower memo at 444. Check
// these edges before showing a new combination or widening a group.
TmdlGetudoDlg::TmdlGetudoDlg(QWidget* parent) : TmdlPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlGetudoDlg"));
    gboxGetudo = group(QStringLiteral("月選択"), pnlLTop, 444, 4, 120, 50, "gboxGetudo", true);
    kcmbGetudo = new TKeyComboBox(gboxGetudo);
    kcmbGetudo->setObjectName(QStringLiteral("kcmbGetudo"));
    kcmbGetudo->setGeometry(8, 18, 104, 22);
    kcmbGetudo->setMaxVisibleItems(12);

    gboxKoumoku = group(QStringLiteral("印刷項目指定"), pnlLTop, 8, 56, 320, 50, "gboxKoumoku", false);
    chkbSikyu = check(QStringLiteral("支給項目"), gboxKoumoku, 8, 18, true);
    chkbKoujo = check(QStringLiteral("控除項目"), gboxKoumoku, 108, 18, true);
    chkbGoukei = check(QStringLiteral("合計項目"), gboxKoumoku, 208, 18, true);

    gboxSelectKai = group(QStringLiteral("回数"), pnlLTop, 336, 56, 120, 50, "gboxSelectKai", false);
    pnlKikan2 = new TKikanPanel(gboxSelectKai);
    pnlKikan2->setObjectName(QStringLiteral("pnlKikan2"));
    pnlKikan2->setGeometry(8, 18, 104, 24);
    // The rounds start as the full range 1 to 4. The month panel below is given only its length of
    // 12, with no start or end.
    pnlKikan2->SetKikan(4);
    pnlKikan2->SetStno(1);
    pnlKikan2->SetEdno(4);

    gboxSelectMonth = group(QStringLiteral("月選択"), pnlLTop, 336, 56, 300, 50, "gboxSelectMonth", false);
    pnlKikan = new TKikanPanel(gboxSelectMonth);
    pnlKikan->setObjectName(QStringLiteral("pnlKikan"));
    pnlKikan->setGeometry(8, 18, 284, 24);
    pnlKikan->SetKikan(12);

    gboxUse = group(QStringLiteral("使用区分"), pnlLTop, 572, 4, 120, 50, "gboxUse", false);
    kcbox2000Use = check(QStringLiteral("2000円札を使用する"), gboxUse, 8, 18, false);
    // check() makes every box 96 wide, too narrow for this caption; 8 + 108 still ends inside the
    // 120 wide group.
    kcbox2000Use->resize(108, 22);

    gboxMeisaiMemo = group(QStringLiteral("メモ欄上段（全社員）"), pnlLTop, 8, 56, 430, 50, "gboxMeisaiMemo", false);
    kedtMeisaiMemo = new TKeyEdit(gboxMeisaiMemo);
    kedtMeisaiMemo->setObjectName(QStringLiteral("kedtMeisaiMemo"));
    kedtMeisaiMemo->setGeometry(8, 18, 330, 22);
    // The length limit stands both in the edit and in its field rule, so change the two together;
    // the title below does the same with 30.
    kedtMeisaiMemo->setMaxLength(100);
    procFieldRule(kedtMeisaiMemo, FieldRule::text(QStringLiteral("メモ欄上段"), 100));
    bbtnMemsaiMemo = new QPushButton(QStringLiteral("会社メモ"), gboxMeisaiMemo);
    bbtnMemsaiMemo->setObjectName(QStringLiteral("bbtnMemsaiMemo"));
    bbtnMemsaiMemo->setToolTip(QStringLiteral("会社情報の明細メモをセットします。"));
    bbtnMemsaiMemo->setGeometry(344, 17, 78, 24);

    gboxMemoGedan = group(QStringLiteral("メモ欄下段の扱い"), pnlLTop, 444, 56, 250, 50, "gboxMemoGedan", false);
    krbtnMemo = new TKeyRadioButton(gboxMemoGedan);
    krbtnMemo->setText(QStringLiteral("メモで使用"));
    krbtnMemo->setGeometry(8, 18, 76, 22);
    krbtnMemo->setChecked(true);
    krbtnKingaku = new TKeyRadioButton(gboxMemoGedan);
    krbtnKingaku->setText(QStringLiteral("累計額で使用"));
    krbtnKingaku->setGeometry(86, 18, 80, 22);
    krbtnKingakuH = new TKeyRadioButton(gboxMemoGedan);
    krbtnKingakuH->setText(QStringLiteral("保険料で使用"));
    krbtnKingakuH->setGeometry(166, 18, 80, 22);

    gboxTitle = group(QStringLiteral("タイトル名"), pnlLTop, 8, 56, 260, 50, "gboxTitle", false);
    kedtTitle = new TKeyEdit(gboxTitle);
    kedtTitle->setObjectName(QStringLiteral("kedtTitle"));
    kedtTitle->setGeometry(8, 18, 244, 22);
    kedtTitle->setMaxLength(30);
    procFieldRule(kedtTitle, FieldRule::text(QStringLiteral("タイトル名"), 30));

    connect(bbtnMemsaiMemo, &QPushButton::clicked, this, &TmdlGetudoDlg::bbtnMemsaiMemoClick);
}

// The base handler must still run, as this override replaces it for the order box. Disabling a
// checkbox does not clear it: a ticked item group still reads as ticked in order 2 and is usable
// again when the order goes back to 0 or 1.
void TmdlGetudoDlg::kcboxSortChange()
{
    TmdlPrintForm1::kcboxSortChange();
    const bool byGroup = kcboxSort->currentIndex() == 2;
    for (TKeyCheckBox* c : {chkbSikyu, chkbKoujo, chkbGoukei})
        c->setEnabled(!byGroup);
}

void TmdlGetudoDlg::bbtnMemsaiMemoClick()
{
    // Replaces whatever has been typed in the memo line, without asking.
    kedtMeisaiMemo->setText(recordText(KaisyaDef.MeisaiMemo));
}

}  // namespace wd
