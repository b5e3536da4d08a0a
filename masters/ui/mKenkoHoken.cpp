/*
 * Shows the company's rates in eight grids, reads them back out and hands them to funcHokenStore
 * on OK. Page and prefecture code together select a grid and a row, and kPages selects the two
 * rate fields, so ShowRates and GridRates walk one mapping in opposite directions. Until OK the
 * grids alone hold the edits, and the defaults button merely redraws them.
 */
#include "masters/ui/mKenkoHoken.h"

#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGfunc.h"
#include "masters/ui/RateGrid.h"
#include "masters/ui/WindowProgress.h"
#include "platform/db/Database.h"
#include "platform/widgets/grid.h"

#include <QPushButton>
#include <QTabWidget>

namespace wd::masters {

namespace {

const QString kCaption = QString::fromUtf8(kKenkoHokenCaption);

// The two fields of each page: the employee's and the employer's share.
using Member = double THokenRates::*;
// The index is the page number and has to agree with the tab titles in the constructor and with
// grids 2p and 2p + 1. Swapping two entries would still compile but would show and store rates
// under the wrong fields.
const std::array<std::pair<Member, Member>, 4> kPages = {{
    {&THokenRates::kihonKyuyoS, &THokenRates::kihonKyuyoB},
    {&THokenRates::tokuteiKyuyoS, &THokenRates::tokuteiKyuyoB},
    {&THokenRates::kihonSyoyoS, &THokenRates::kihonSyoyoB},
    {&THokenRates::tokuteiSyoyoS, &THokenRates::tokuteiSyoyoB},
}};

db::Database companyDb()
{
    return db::Database(QString::fromLatin1(kAliasKelton));
}

}  // namespace

TmdlKenkoHoken::TmdlKenkoHoken(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlKenkoHoken"));
    setWindowTitle(kCaption);
    resize(640, 600);
    pgctlHoken = new QTabWidget(this);
    pgctlHoken->setObjectName(QStringLiteral("pgctlHoken"));
    pgctlHoken->setGeometry(8, 8, 624, 550);
    const char* pages[4] = {"給与（基本保険料）", "給与（特定保険料）", "賞与（基本保険料）", "賞与（特定保険料）"};
    const auto& names = prefectureNames();
    for (int p = 0; p < 4; ++p) {
        auto* page = new QWidget;
        pgctlHoken->addTab(page, QString::fromUtf8(pages[p]));
        for (int side = 0; side < 2; ++side) {
            auto* g = new Grid(page);
            g->setObjectName(QStringLiteral("pgridHoken%1").arg(2 * p + side));
            g->setGeometry(4 + side * 306, 4, 300, 510);
            QStringList captions;
            // The captions must follow the order rowOf counts in: code 26 is row 0 of the right
            // grid and code 47 its row 21.
            for (int code = side == 0 ? 1 : 26; code <= (side == 0 ? 25 : 47); ++code)
                captions << QStringLiteral("　") + QString::fromUtf8(names[size_t(code - 1)]);
            procRateGridSetup(g, captions, 75);
            g->setDefHeight(18);
            g->setHeightSizing(false);
            grids[size_t(2 * p + side)] = g;
        }
    }
    btnDefault = new QPushButton(QStringLiteral("規定値に戻す"), pnlFunction);
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    btnDefault->setGeometry(8, 4, 100, 24);
    btnDefault->setFocusPolicy(Qt::ClickFocus);
    btnDefault->setAutoDefault(false);
    connect(btnDefault, &QPushButton::clicked, this, [this] { btnDefaultClick(); });
}

// Pages count from 0: on page 1, code 25 lies in grid 2 and code 26 in grid 3.
Grid* TmdlKenkoHoken::gridOf(int page, int code) const
{
    return grids[size_t(2 * page + (code <= 25 ? 0 : 1))];
}

void TmdlKenkoHoken::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    // A failed read is reported and the dialog still opens, with the grids as the constructor left
    // them.
    try {
        ShowRates(funcHokenRead(companyDb()));
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
    pgctlHoken->setCurrentIndex(0);
    grids[0]->SelectCell(0, kRateS);
    grids[0]->setFocus();
}

void TmdlKenkoHoken::ShowRates(const THokenTable& rates)
{
    for (int code = 1; code <= kPrefectures; ++code) {
        const std::optional<THokenRates>& r = rates[size_t(code - 1)];
        if (!r)
            continue;
        for (int p = 0; p < 4; ++p)
            procRateSet(gridOf(p, code), rowOf(code), {(*r).*kPages[size_t(p)].first, (*r).*kPages[size_t(p)].second});
    }
}

// Fills an entry for each prefecture, including one that ShowRates skipped for lack of rates. Both
// shares pass through funcCut2, so the table holds the cut values and not the cells' raw ones.
THokenTable TmdlKenkoHoken::GridRates() const
{
    THokenTable table;
    for (int code = 1; code <= kPrefectures; ++code) {
        THokenRates r;
        for (int p = 0; p < 4; ++p) {
            const TRate rate = funcRateOf(gridOf(p, code), rowOf(code));
            r.*kPages[size_t(p)].first = funcCut2(rate.s);
            r.*kPages[size_t(p)].second = funcCut2(rate.b);
        }
        table[size_t(code - 1)] = r;
    }
    return table;
}

void TmdlKenkoHoken::btnDefaultClick()
{
    try {
        const THokenTable defaults = funcHokenRead(db::Database(QString::fromLatin1(kAliasKubun)));
        // A prefecture the installed table lacks keeps what the grid shows.
        ShowRates(defaults);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("btnDefaultClick"));
    }
    pgctlHoken->setCurrentIndex(0);
    grids[0]->SelectCell(0, kRateS);
}

// The current cell of each of the eight grids is committed first, because GridRates reads the
// grids right afterwards.
bool TmdlKenkoHoken::btnOkClick()
{
    for (Grid* g : grids)
        procRateCellCommit(g, g->Row(), g->Col());
    const TSaveProgress progress = funcWindowProgress();
    return funcHokenStore(companyDb(), GridRates(), kCaption, progress);
}

void TmdlKenkoHoken::buttonClicked(QPushButton* button)
{
    // Cancel clears HokenRituHenkou, which is declared outside this class; OK does not touch it
    // here.
    if (button == btnOk && !btnOkClick())
        KeepOpen();
    if (button == btnEsc)
        HokenRituHenkou = false;
}

}  // namespace wd::masters
