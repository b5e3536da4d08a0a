/*
 * Turns the pages of a modal dialog into nine filter records, and turns the active records into
 * WHERE/AND lines with bound values on a caller's query. On OK, the widgets are read into a
 * TSyainSelectChoice, procSyainSelectBuild writes that into the dialog's Conditions, and
 * funcSyainSelect copies them to the caller, who passes them to funcSyainSelectSQL. The
 * TSyainSelectIndex position ties everything together: field names, tab pages, tick boxes and
 * records are all indexed by it, so their orders must change together. Between the two halves a
 * condition's value travels as plain text, which the SQL half parses back into integers or dates.
 * The dialog needs FormCreate after construction and before it is shown, because the constructor
 * leaves its lists empty.
 */
#include "foundation/selection/mSyainSelect.h"

#include "foundation/core/LikePattern.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/gDftForm.h"
#include "foundation/selection/BumonTree.h"
#include "platform/core/cp932.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace wd {

namespace {

const QString kCaption = QStringLiteral("社員抽出");

// Counted in cp932 bytes, not characters: a half-width kana takes one byte and a full-width one
// two, so ten full-width characters already fill it.
constexpr int kKanaBytes = 20;

// Indexed by TSyainSelectIndex. Each name serves both as the column and as the parameter name, and
// is joined into the SQL text as it stands, so it must remain a plain identifier.
const std::array<QString, 9> kFieldNames = {
    QStringLiteral("SikyuKbn"), QStringLiteral("Bumon"),     QStringLiteral("Town"),
    QStringLiteral("Post"),     QStringLiteral("BirthDay"),  QStringLiteral("NyusyaDay"),
    QStringLiteral("SyugyoKbn"), QStringLiteral("Sex"),      QStringLiteral("SyainKN"),
};

enum class Kind { Equal, In, Range, Prefix };

// Decides both the SQL form and how Value is parsed. Indexes without a case here, ssSikyu and
// ssSex, are compared for equality with a single value.
Kind kindOf(int index)
{
    switch (index) {
    case ssBumon:
    case ssTown:
    case ssPost:
    case ssSyugyo:
        return Kind::In;
    case ssBirth:
    case ssNyusya:
        return Kind::Range;
    case ssKana:
        return Kind::Prefix;
    default:
        return Kind::Equal;
    }
}

QString conditionText(int index)
{
    const QString& f = kFieldNames[index];
    switch (kindOf(index)) {
    case Kind::In:
        return f + QStringLiteral(" IN (:") + f + QLatin1Char(')');
    case Kind::Range:
        return f + QStringLiteral(" >= :") + f + QStringLiteral("1 AND ") + f + QStringLiteral(" <= :") + f
               + QLatin1Char('2');
    default:
        return f + QStringLiteral(" = :") + f;
    }
}

// Keys 3, 7 and 12 give "3,7,12", the form listValues splits again; no keys give an empty text.
QString keyList(const QList<int>& keys)
{
    QStringList parts;
    parts.reserve(keys.size());
    for (int k : keys)
        parts << QString::number(k);
    return parts.join(QLatin1Char(','));
}

// Despite the name it also records an inactive condition: a ticked page with nothing chosen gets
// its Condition text but active = false. FieldName is left alone, so the caller must have set it.
void setActive(TSyainSelectRec& r, int index, const QString& value, bool active)
{
    r.Condition = conditionText(index);
    r.Value = value;
    r.Reserved = 0;
    r.Active = active;
}

// The two dates of a range Value; false when it is not two date texts.
bool splitRange(const QString& value, TDateTime& from, TDateTime& to)
{
    // The first comma separates the two dates, so the date texts themselves must not contain one.
    // Only a missing comma returns false.
    const int comma = value.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    from = funcStrToDate(value.left(comma).trimmed());
    to = funcStrToDate(value.mid(comma + 1).trimmed());
    return true;
}

// A date of 0 means not entered, so a range open at either end never counts as backwards; equal
// dates are a valid one-day range.
bool runsBackwards(TDateTime from, TDateTime to)
{
    return from > 0 && to > 0 && from > to;
}

// The items of a comma list as bound values: whole numbers as integers, so
// that they compare with the integer columns; anything else stays text.
QVariantList listValues(const QString& value)
{
    QVariantList out;
    // Empty items are dropped, so "1,,5" gives two values. For the choice 退職, "1,2,5" becomes the
    // integers 1, 2 and 5.
    for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 n = part.trimmed().toLongLong(&ok);
        out << (ok ? QVariant(n) : QVariant(part));
    }
    return out;
}

// The single-value counterpart of listValues: "2" is bound as the integer 2, while a text that is
// no whole number is bound unchanged, spaces included.
QVariant scalarValue(const QString& value)
{
    bool ok = false;
    const qint64 n = value.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(value);
}

}  // namespace

// The position is the item index of the krgrpSyugyo radio group, so both must keep the same order.
// The texts are comma lists because the condition is an IN list, even for the single state "0".
const std::array<QString, 3> kSyugyoValues = {QStringLiteral("0"), QStringLiteral("1,2,5"),
                                              QStringLiteral("3,4,6")};

void procSyainSelectReset(TSyainSelectRecs& conditions)
{
    for (int i = 0; i < int(conditions.size()); ++i)
        conditions[i] = TSyainSelectRec{QString(), kFieldNames[i], QString(), 0, false};
}

// Whoever reads the result must test Active first: an unticked page keeps the Condition and Value
// of an earlier build. A ticked page without a usable choice becomes inactive too, so it widens
// the result instead of producing an empty IN list.
void procSyainSelectBuild(const TSyainSelectChoice& c, TSyainSelectRecs& conditions)
{
    for (int i = 0; i < int(conditions.size()); ++i) {
        TSyainSelectRec& r = conditions[i];
        r.FieldName = kFieldNames[i];
        if (!c.Ticked[i]) {
            r.Active = false;
            continue;
        }
        switch (i) {
        case ssSikyu:
            setActive(r, i, c.Sikyu >= 0 ? QString::number(c.Sikyu) : QString(), c.Sikyu >= 0);
            break;
        case ssBumon:
        case ssTown:
        case ssPost: {
            const QList<int>& keys = i == ssBumon ? c.Bumon : i == ssTown ? c.Town : c.Post;
            setActive(r, i, keyList(keys), !keys.isEmpty());
            break;
        }
        case ssBirth:
        case ssNyusya: {
            const TDateTime from = i == ssBirth ? c.Birth1 : c.Nyusya1;
            const TDateTime to = i == ssBirth ? c.Birth2 : c.Nyusya2;
            // One entered date is enough, and the other is written as the text of 0. formatDate
            // and the funcStrToDate in splitRange must agree on the format, since the dates are
            // read back from this text.
            setActive(r, i, formatDate(from) + QLatin1Char(',') + formatDate(to),
                      (from > 0 || to > 0) && !runsBackwards(from, to));
            break;
        }
        case ssSyugyo: {
            // The range test also guards the array access: -1, no item chosen, must not reach
            // kSyugyoValues.
            const bool chosen = c.Syugyo >= 0 && c.Syugyo < int(kSyugyoValues.size());
            setActive(r, i, chosen ? kSyugyoValues[c.Syugyo] : QString(), chosen);
            break;
        }
        case ssSex:
            setActive(r, i, c.Sex >= 0 ? QString::number(c.Sex) : QString(), c.Sex >= 0);
            break;
        case ssKana:
            // Trimming only decides whether something was typed. The text itself is stored
            // untrimmed, so a leading space is part of the prefix that is searched.
            setActive(r, i, c.Kana, !funcTrim(c.Kana).isEmpty());
            break;
        }
    }
}

// The query's text must end where a WHERE may follow, with no WHERE or ORDER BY of its own. Only
// Active and Value are read from a record; the column comes from its position, so altering
// Condition or FieldName does not change the SQL. With sex 1 and departments 3 and 7, the added
// lines are "WHERE Bumon IN (:Bumon)" and "AND Sex = :Sex".
int funcSyainSelectSQL(db::Query& query, const TSyainSelectRecs& conditions)
{
    try {
        QStringList lines;
        struct Binding {
            QString name;
            QVariant value;
            bool list = false;
            bool date = false;
        };
        // Values are collected first and bound only after the complete text is set, because the
        // markers they belong to are part of that text. The two flags choose the bind call; a date
        // is carried as a number in the variant.
        std::vector<Binding> bindings;

        for (int i = 0; i < int(conditions.size()); ++i) {
            const TSyainSelectRec& r = conditions[i];
            if (!r.Active)
                continue;
            const QString& f = kFieldNames[i];
            QString term;
            switch (kindOf(i)) {
            case Kind::Equal:
                term = f + QStringLiteral(" = :") + f;
                bindings.push_back({f, scalarValue(r.Value)});
                break;
            case Kind::In:
                term = f + QStringLiteral(" IN (:") + f + QLatin1Char(')');
                bindings.push_back({f, listValues(r.Value), true});
                break;
            case Kind::Range: {
                TDateTime from = 0, to = 0;
                // Checked again although procSyainSelectBuild refuses such ranges, since the
                // records arrive as text from the caller. This continue acts on the for loop, so
                // the condition adds neither a line nor a binding.
                if (!splitRange(r.Value, from, to) || runsBackwards(from, to))
                    continue;
                // Done after the backwards check, so a start date later than today with no end
                // date still adds its line and then matches no employee.
                if (to == 0)
                    to = today();
                term = QLatin1Char('(') + conditionText(i) + QLatin1Char(')');
                bindings.push_back({f + QLatin1Char('1'), from, false, true});
                bindings.push_back({f + QLatin1Char('2'), to, false, true});
                break;
            }
            case Kind::Prefix:
                // The reading is a field of 20 bytes: a longer text begins no
                // employee's, and as a pattern could only end in the
                // engine's error.
                if (cp932::byteLength(r.Value) > kKanaBytes) {
                    // A false term, without a parameter, makes the whole AND chain match nobody.
                    // Skipping the condition instead would list employees as if no kana had been
                    // typed.
                    term = QStringLiteral("1 = 0");
                    break;
                }
                // The escape clause belongs to the pattern made by funcLikePrefix; together they
                // let a typed "%" or "_" stand for itself.
                term = f + QStringLiteral(" LIKE :") + f + QLatin1String(kLikeEscapeClause);
                bindings.push_back({f, funcLikePrefix(r.Value)});
                break;
            }
            // The prefix depends on the lines added so far, not on the index, so skipped
            // conditions before the first active one do not matter.
            lines << (lines.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + term;
        }
        // With nothing to add, the caller's query is left exactly as it came.
        if (lines.isEmpty())
            return 0;

        QString sql = query.sql();
        // Without the line break, the word WHERE could run into the last word of the caller's
        // text.
        if (!sql.isEmpty() && !sql.endsWith(QLatin1Char('\n')))
            sql += QLatin1Char('\n');
        query.setSQL(sql + lines.join(QLatin1Char('\n')));
        for (const Binding& b : bindings) {
            if (b.list)
                query.bindList(b.name, b.value.toList());
            else if (b.date)
                query.bindDateTime(b.name, b.value.toDouble());
            else
                query.bind(b.name, b.value);
        }
        return 1;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcSyainSelectSQL"));
        return -1;
    }
}

}  // namespace wd

// ---------------------------------------------------------------------------
// The dialog

namespace wd {

namespace {

// Tab captions in TSyainSelectIndex order; the constructor adds the tabs by the same index, so the
// current tab index is also the condition index.
const QStringList kPageCaptions = {
    QStringLiteral("支給形態"), QStringLiteral("部門"),     QStringLiteral("市町村"),
    QStringLiteral("役職"),     QStringLiteral("生年月日"), QStringLiteral("入社年月日"),
    QStringLiteral("就業状況"), QStringLiteral("性別"),     QStringLiteral("社員名カナ"),
};

TKeyRadioGroup* radioGroup(QWidget* page, const QStringList& items)
{
    auto* g = new TKeyRadioGroup(page);
    // The height follows the number of items: four items give 30 + 24 * 4 = 126 pixels, two give
    // 78.
    g->setGeometry(16, 40, 200, 30 + 24 * int(items.size()));
    g->SetItems(items);
    return g;
}

}  // namespace

TmdlSyainSelect::TmdlSyainSelect(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlSyainSelect"));
    setWindowTitle(kCaption);
    resize(480, 380);

    lblTitle = new QLabel(QStringLiteral("抽出条件を指定してください。（AND検索）"), this);
    lblTitle->setGeometry(12, 8, 456, 20);
    pgctlTerm = new QTabWidget(this);
    pgctlTerm->setObjectName(QStringLiteral("pgctlTerm"));
    pgctlTerm->setGeometry(8, 32, 464, 300);
    for (int i = 0; i < 9; ++i) {
        TabSheet[i] = new QWidget;
        TabSheet[i]->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        pgctlTerm->addTab(TabSheet[i], kPageCaptions[i]);
        kdcboxTerm[i] = new TKeyCheckBox(TabSheet[i]);
        kdcboxTerm[i]->setObjectName(QStringLiteral("kdcboxTerm%1").arg(i + 1));
        kdcboxTerm[i]->setText(QStringLiteral("条件に追加する"));
        kdcboxTerm[i]->setGeometry(16, 10, 200, 22);
        // clicked is emitted for the user's clicks but not for setChecked, so code that changes a
        // tick box itself must call enablePage afterwards, as Button1Click does.
        connect(kdcboxTerm[i], &QCheckBox::clicked, this, &TmdlSyainSelect::kdcboxTerm1Click);
    }
    krgrpSikyu = radioGroup(TabSheet[ssSikyu], {QStringLiteral("月給"), QStringLiteral("日給月給"),
                                                QStringLiteral("日給"), QStringLiteral("時給")});
    treeNTBumon = new QTreeWidget(TabSheet[ssBumon]);
    treeNTBumon->setObjectName(QStringLiteral("treeNTBumon"));
    treeNTBumon->setGeometry(16, 40, 430, 220);
    treeNTBumon->setHeaderHidden(true);
    treeNTBumon->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(treeNTBumon, &QTreeWidget::itemSelectionChanged, this, &TmdlSyainSelect::treeNTBumonClick);
    klstTown = new TKeyListBox(TabSheet[ssTown]);
    klstTown->setObjectName(QStringLiteral("klstTown"));
    klstPost = new TKeyListBox(TabSheet[ssPost]);
    klstPost->setObjectName(QStringLiteral("klstPost"));
    for (TKeyListBox* l : {klstTown, klstPost}) {
        l->setGeometry(16, 40, 300, 220);
        l->setSelectionMode(QAbstractItemView::MultiSelection);
    }

    const auto datePair = [this](QWidget* page, int y, TKeyDBLookupComboBox*& era, TKeyMaskEdit*& edit,
                                 const QString& name) {
        era = new TKeyDBLookupComboBox(page);
        era->setObjectName(QStringLiteral("kdlcb") + name);
        era->setGeometry(16, y, 80, 22);
        edit = new TKeyMaskEdit(page);
        edit->setObjectName(QStringLiteral("kmedt") + name);
        edit->setGeometry(100, y, 100, 22);
        // edit is a reference to a member pointer, and the capture copies the pointer it holds at
        // this moment; the assignment above must therefore come first.
        edit->OnExit = [this, edit](QObject*) { DateExit(edit); };
        dates_.emplace_back(era, edit);
    };
    // The order of these four calls fixes the positions in dates_ that Choice reads: 0 and 1 for
    // birth, 2 and 3 for hire.
    datePair(TabSheet[ssBirth], 50, kdlcbBirth1, kmedtBirth1, QStringLiteral("Birth1"));
    datePair(TabSheet[ssBirth], 90, kdlcbBirth2, kmedtBirth2, QStringLiteral("Birth2"));
    datePair(TabSheet[ssNyusya], 50, kdlcbNyusya1, kmedtNyusya1, QStringLiteral("Nyusya1"));
    datePair(TabSheet[ssNyusya], 90, kdlcbNyusya2, kmedtNyusya2, QStringLiteral("Nyusya2"));
    for (QWidget* page : {TabSheet[ssBirth], TabSheet[ssNyusya]}) {
        auto* tilde = new QLabel(QStringLiteral("～"), page);
        tilde->setGeometry(210, 70, 20, 20);
    }

    krgrpSyugyo = radioGroup(TabSheet[ssSyugyo], {QStringLiteral("在職"), QStringLiteral("退職"), QStringLiteral("休職")});
    krgrpSex = radioGroup(TabSheet[ssSex], {QStringLiteral("男"), QStringLiteral("女")});
    kedtSyainKN = new TKeyEdit(TabSheet[ssKana]);
    kedtSyainKN->setObjectName(QStringLiteral("kedtSyainKN"));
    kedtSyainKN->setGeometry(16, 50, 200, 22);
    // This limits characters, not bytes: 20 full-width characters are 40 bytes in cp932, so
    // funcSyainSelectSQL still has to measure the text.
    kedtSyainKN->setMaxLength(20);

    Button1 = new QPushButton(QStringLiteral("新しい条件"), pnlFunction);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(99, 4, 81, 24);
    Button1->setAutoDefault(false);
    btnF1 = new QPushButton(QStringLiteral("F1:ヘルプ"), pnlFunction);
    btnF1->setObjectName(QStringLiteral("btnF1"));
    btnF1->setGeometry(9, 4, 81, 24);
    btnF1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TmdlSyainSelect::Button1Click);
    connect(btnF1, &QPushButton::clicked, this, &TmdlSyainSelect::btnF1Click);
    procSyainSelectReset(Conditions);
}

TmdlSyainSelect::~TmdlSyainSelect()
{
    FormDestroy();
}

// Fills the lists from the company database and sets the starting state. After a database error,
// which is reported, the dialog still opens with whatever was loaded until then.
void TmdlSyainSelect::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    procSyainSelectReset(Conditions);
    const bool western = KaisyaDef.GengoKubun != 0;
    for (TEraDateInput& d : dates_)
        d.Setup(western, QStringLiteral("99/99/99;1; "), QStringLiteral("0000/00/00;1; "), EraList::Names, kCaption);

    treeNTBumon->clear();
    klstTown->clear();
    klstPost->clear();
    // The key lists run parallel to the list boxes, row for row, so they are emptied and filled
    // together. Sorting or filtering a box alone would attach the wrong keys to its rows.
    townKeys_.clear();
    postKeys_.clear();
    try {
        const db::Database company(QStringLiteral("Kelton"));
        procBumonTreeFill(treeNTBumon, funcBumonNodes(company));
        db::Query q(company, QStringLiteral("SELECT SearchKey, PostCD, PostNM FROM \"mPost.DB\" WHERE SearchKey <> 0 ORDER BY PostCD"));
        for (q.open(); !q.eof(); q.next()) {
            klstPost->addItem(q.field(QStringLiteral("PostNM")).asString());
            postKeys_ << q.field(QStringLiteral("SearchKey")).asInteger();
        }
        q.close();
        q.setSQL(QStringLiteral("SELECT SearchKey, SichousonCode, SichousonMei FROM \"mSichou.db\""
                                " WHERE SearchKey <> 0 ORDER BY SichousonCode"));
        for (q.open(); !q.eof(); q.next()) {
            klstTown->addItem(q.field(QStringLiteral("SichousonMei")).asString());
            townKeys_ << q.field(QStringLiteral("SearchKey")).asInteger();
        }
        q.close();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
    treeNTBumon->expandAll();
    // The first post and municipality start selected, so merely ticking one of these pages already
    // gives a condition. In multi-selection mode that row stays chosen until the user clicks it
    // off.
    for (TKeyListBox* l : {klstPost, klstTown})
        if (l->count() > 0)
            l->item(0)->setSelected(true);
    for (int i = 0; i < 9; ++i)
        enablePage(i);
    pgctlTerm->setCurrentIndex(0);
}

void TmdlSyainSelect::FormDestroy() {}

void TmdlSyainSelect::enablePage(int page)
{
    const bool on = kdcboxTerm[page]->isChecked();
    // Direct children are enough, since Qt disables a widget's own children along with it. The
    // tick box is left out because, once disabled, it could not be ticked again.
    for (QWidget* w : TabSheet[page]->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != kdcboxTerm[page])
            w->setEnabled(on);
}

void TmdlSyainSelect::kdcboxTerm1Click()
{
    // The box just clicked sits on the visible page, so the current tab index identifies it.
    enablePage(pgctlTerm->currentIndex());
}

void TmdlSyainSelect::treeNTBumonClick()
{
    procBumonSubtreeSelect(treeNTBumon);
}

// The pointer leads into the dates_ vector and stays valid only while that does not grow; the
// constructor is the one place that adds to it.
TEraDateInput* TmdlSyainSelect::dateOf(TKeyMaskEdit* edit)
{
    for (TEraDateInput& d : dates_)
        if (d.Edit() == edit)
            return &d;
    return nullptr;
}

bool TmdlSyainSelect::DateExit(TKeyMaskEdit* edit)
{
    TEraDateInput* d = dateOf(edit);
    if (!d || d->Normalise())
        return true;
    funcMsgDlg(QStringLiteral("入力した日付は有効ではありません。"), MsgKind::Error);
    edit->setText(QString());
    // The focus is still moving when the exit handler runs, so it is set back once control returns
    // to the event loop. With edit as the timer's context, the call is dropped if the edit is
    // destroyed first.
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
    return false;
}

// Reads every page, ticked or not; procSyainSelectBuild decides by Ticked what counts.
TSyainSelectChoice TmdlSyainSelect::Choice() const
{
    TSyainSelectChoice c;
    for (int i = 0; i < 9; ++i)
        c.Ticked[i] = kdcboxTerm[i]->isChecked();
    c.Sikyu = krgrpSikyu->ItemIndex();
    c.Bumon = funcBumonSelectedKeys(treeNTBumon);
    for (int r = 0; r < klstTown->count(); ++r)
        if (klstTown->item(r)->isSelected())
            c.Town << townKeys_.value(r);
    for (int r = 0; r < klstPost->count(); ++r)
        if (klstPost->item(r)->isSelected())
            c.Post << postKeys_.value(r);
    c.Birth1 = dates_[0].Date();
    c.Birth2 = dates_[1].Date();
    c.Nyusya1 = dates_[2].Date();
    c.Nyusya2 = dates_[3].Date();
    c.Syugyo = krgrpSyugyo->ItemIndex();
    c.Sex = krgrpSex->ItemIndex();
    c.Kana = kedtSyainKN->text();
    return c;
}

void TmdlSyainSelect::btnOkClick()
{
    procSyainSelectBuild(Choice(), Conditions);
}

// Returns the pages to an unticked, empty state without touching Conditions, which change only at
// OK. Unlike FormCreate it leaves no post or municipality selected, so a page ticked afterwards
// needs a choice before its condition becomes active.
void TmdlSyainSelect::Button1Click()
{
    for (TKeyCheckBox* b : kdcboxTerm)
        b->setChecked(false);
    for (TKeyRadioGroup* g : {krgrpSikyu, krgrpSyugyo, krgrpSex})
        g->SetItemIndex(-1);
    kedtSyainKN->clear();
    {
        // Keeps itemSelectionChanged from running treeNTBumonClick, and with it the subtree
        // selection, while the tree is being cleared.
        const QSignalBlocker block(treeNTBumon);
        treeNTBumon->clearSelection();
    }
    klstTown->clearSelection();
    klstPost->clearSelection();
    for (TEraDateInput& d : dates_) {
        d.Edit()->setText(QString());
        d.EraBox()->SetKeyValue(QVariant());
    }
    for (int i = 0; i < 9; ++i)
        enablePage(i);
}

void TmdlSyainSelect::btnF1Click()
{
    // HelpViewer may be unset; F1 then does nothing.
    if (TfmDefaultForm::HelpViewer)
        TfmDefaultForm::HelpViewer(QStringLiteral("html\\topic5-1.htm"));
}

void TmdlSyainSelect::keyReleaseEvent(QKeyEvent* e)
{
    // Only F1 without modifiers opens the help; other keys, and F1 with Shift or Ctrl, go on to
    // the base form.
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        btnF1Click();
        return;
    }
    TmdlDefaultForm::keyReleaseEvent(e);
}

void TmdlSyainSelect::buttonClicked(QPushButton* button)
{
    if (button == btnOk)
        btnOkClick();
}

// The caller's records are overwritten on either result: cancelling clears an earlier filter
// instead of keeping it.
int funcSyainSelect(TSyainSelectRecs& conditions)
{
    TmdlSyainSelect dialog(QApplication::activeWindow());
    dialog.FormCreate();
    const int result = dialog.exec();
    if (result == mrOk)
        conditions = dialog.Conditions;
    else
        procSyainSelectReset(conditions);
    return result;
}

}  // namespace wd
