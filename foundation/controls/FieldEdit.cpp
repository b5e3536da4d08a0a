#include "foundation/controls/FieldEdit.h"

#include "foundation/controls/KeyDBLookupComboBox.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/controls/KeyStyles.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/storedtext.h"
#include "platform/widgets/kanaedit.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace wd {

namespace {

const char* const kGuardName = "wdFieldRule";
const char* const kEraGuardProperty = "wdFieldRuleOfEra";
const char* const kGridRulesName = "wdCellRules";

void tell(const QString& message)
{
    if (!message.isEmpty())
        funcMsgDlg(message, MsgKind::Information);
}

int eraKeyOf(const QComboBox* era)
{
    return era && era->currentIndex() >= 0 ? era->currentData().toInt() : 0;
}

// The watch on one tied edit (and the era list its date counts in).
class FieldGuard : public QObject {
public:
    FieldGuard(QLineEdit* edit, const FieldRule& rule, QComboBox* era) : QObject(edit), edit_(edit), rule_(rule), era_(era)
    {
        setObjectName(QLatin1String(kGuardName));
        if (era)
            era->setProperty(kEraGuardProperty, QVariant::fromValue(static_cast<QObject*>(this)));
        // A value the window shows (a record loaded, a value worked out) is
        // the one a refusal brings back, until the operator changes it.
        connect(edit, &QLineEdit::textEdited, this, [this] { edited_ = true; });
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!edited_ && !busy_)
                keepEntry();
        });
        keepEntry();
    }

    ~FieldGuard() override
    {
        if (era_)
            era_->setProperty(kEraGuardProperty, QVariant());
    }

    const FieldRule& rule() const { return rule_; }
    QComboBox* era() const { return era_; }

    void retie(const FieldRule& rule, QComboBox* era)
    {
        if (era_ && era_ != era)
            era_->setProperty(kEraGuardProperty, QVariant());
        rule_ = rule;
        era_ = era;
        if (era)
            era->setProperty(kEraGuardProperty, QVariant::fromValue(static_cast<QObject*>(this)));
        keepEntry();
    }

    // The text the rule reads: a bracketed amount's text without its "(".
    QString typed() const
    {
        QString t = edit_->text();
        if (auto* dt = qobject_cast<TKeyEditDt*>(edit_.data()))
            if (dt->Options().has(dtKakkoMode) && t.startsWith(u'('))
                t.remove(0, 1);
        // A code's mask ("999-9999") holds digits and its own separators.
        if (!edit_->inputMask().isEmpty() && rule_.kind == FieldKind::DigitCode)
            t.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        return t;
    }

    FieldRead read(FieldValue& value)
    {
        QString message;
        // An era's name typed apart from the digits is read where it was
        // typed, as the same text pasted would be.
        QString t = typed();
        if (!eraTyped_.isEmpty())
            t.insert(std::min<qsizetype>(eraTypedAt_, t.size()), eraTyped_);
        const QList<int> eras = offered();
        const FieldRead r = funcReadField(rule_, t, value, message, eraKeyOf(era_), nullptr, era_ ? &eras : nullptr);
        if (r == FieldRead::Refused) {
            busy_ = true;
            tell(message);
            busy_ = false;
            putBack(entryText_);
            edited_ = false;
            if (era_ && entryEra_ >= 0)
                era_->setCurrentIndex(entryEra_);
            if (KanaEdit* k = readingEdit())
                k->takeBackReading();
            eraTyped_.clear();
            return r;
        }
        chooseEra(value.era);
        show(value);
        if (r == FieldRead::Empty)
            clearEra();
        keepEntry();
        return r;
    }

    // The events of the edit and its era list, ahead of every filter of the
    // windows (see FieldWatch).
    bool watch(QObject* watched, QEvent* event)
    {
        if (busy_ || !edit_)
            return false;
        // A length or validator the window set after the rule was tied, even
        // while the edit has the focus, would cut or drop what comes: the
        // rule reads it whole.
        if (watched == edit_)
            switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::KeyPress:
            case QEvent::InputMethod:
            case QEvent::ContextMenu:
            case QEvent::Drop:
                loosen(edit_);
                break;
            default:
                break;
            }
        switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == edit_ && masksWhole() && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                edited_ = true;
                putWhole(QGuiApplication::clipboard()->text());
                return true;
            }
            if (watched == edit_ && masksWhole() && typedIntoMask(static_cast<QKeyEvent*>(event)))
                return true;
            [[fallthrough]];
        case QEvent::ContextMenu:
        case QEvent::MouseButtonPress:
        case QEvent::Drop:
            if (watched == edit_)
                edited_ = true;
            composing_ = false;
            return false;
        case QEvent::InputMethod:
            if (watched == edit_) {
                const auto* im = static_cast<QInputMethodEvent*>(event);
                edited_ = true;
                // A date committed whole into a mask is read whole: the
                // mask would drop its era's name and keep the digits. One
                // committed a character at a time, separators among them,
                // is typed as its keys are.
                if (masksWhole() && !im->commitString().isEmpty()) {
                    const QString commit = im->commitString();
                    QString keys;
                    const bool whole = funcMaskPut(edit_, commit, keys) != MaskPut::Keys ||
                                       (masksCode() && commit.size() > 1);
                    QInputMethodEvent rest(im->preeditString(), im->attributes());
                    QCoreApplication::sendEvent(edit_, &rest);
                    if (whole)
                        putTyped(commit);
                    else
                        procTypeKeys(edit_, keys);
                    return true;
                }
                // A composition puts its text in place of the selection at
                // once; until it is committed nothing is typed.
                if (!im->commitString().isEmpty()) {
                    composing_ = false;
                } else if (!im->preeditString().isEmpty() && !composing_) {
                    composing_ = true;
                    beforeComposition_ = edit_->text();
                }
            }
            return false;
        default:
            break;
        }
        if (event->type() == QEvent::FocusIn) {
            // Coming from its own era list, or going to it, is entering the
            // one date still.
            if (funcIsEnterExit(static_cast<QFocusEvent*>(event)) && !withinDate_)
                keepEntry();
            withinDate_ = false;
            return false;
        }
        if (event->type() != QEvent::FocusOut || !funcIsEnterExit(static_cast<QFocusEvent*>(event)))
            return false;
        // Leaving the edit for its own era list, or the list for its edit,
        // is still entering the one date.
        QWidget* now = QApplication::focusWidget();
        if (era_ && (now == era_ || now == edit_)) {
            withinDate_ = true;
            return false;
        }
        if (composing_) {
            // Left while composing: the composition is no value.
            composing_ = false;
            busy_ = true;
            putBack(beforeComposition_);
            if (KanaEdit* k = readingEdit())
                k->takeBackReading();
            busy_ = false;
        }
        // Nothing the operator changed is read again: a blank left blank
        // waits for the save, which tells what it cannot store.
        if (edit_->text() == entryText_ && (!era_ || era_->currentIndex() == entryEra_) && eraTyped_.isEmpty())
            return false;
        FieldValue value;
        if (read(value) != FieldRead::Refused)
            return false;
        QWidget* back = qobject_cast<QWidget*>(watched);
        QTimer::singleShot(0, back, [back] { back->setFocus(Qt::OtherFocusReason); });
        // The field's own leaving and the window's exit handler do not run.
        return true;
    }

public:
    // Nothing cuts or holds back what goes in.
    static void loosen(QLineEdit* edit)
    {
        if (const QValidator* v = edit->validator()) {
            edit->setValidator(nullptr);
            const_cast<QValidator*>(v)->deleteLater();
        }
        if (edit->inputMask().isEmpty() && edit->maxLength() != 32767) {
            // Setting a length sets the text again, which drops the
            // selection a key or paste is about to replace.
            const int start = edit->selectionStart(), length = edit->selectionLength(), cursor = edit->cursorPosition();
            edit->setMaxLength(32767);
            if (start >= 0)
                edit->setSelection(cursor == start ? start + length : start, cursor == start ? -length : length);
            else
                edit->setCursorPosition(cursor);
        }
    }

    // A date put in at once (pasted, committed) into a mask: read whole,
    // an era named in it chosen with it; refused with its message, the
    // edit as it was. False then.
    bool putWhole(const QString& text)
    {
        eraTyped_.clear();
        QString message;
        if (takeWhole(text, message))
            return true;
        busy_ = true;
        tell(message);
        busy_ = false;
        return false;
    }

private:
    // Reads a text put in at once whole and shows it, the era named in it
    // chosen: false with the refusal's message, the edit as it was.
    bool takeWhole(const QString& text, QString& message)
    {
        FieldValue value;
        // A code pasted with its mask's separator ("123-4567") is its digits.
        QString whole = text;
        if (masksCode())
            whole.remove(u'-').remove(QChar(0x2212)).remove(QChar(0xff0d));
        const QList<int> eras = offered();
        if (funcReadField(rule_, whole, value, message, eraKeyOf(era_), nullptr, era_ ? &eras : nullptr) ==
            FieldRead::Refused)
            return false;
        chooseEra(value.era);
        edit_->setText(value.text);
        edited_ = true;
        return true;
    }

    // A text typed or committed into a mask that has no place for it, read
    // whole as a paste is. Into a date whose era is chosen from a list, an
    // era's name or sign (a character at a time too, or with digits after
    // it) is the era of the date as in the same text pasted: one at the
    // date's start that the list offers is chosen at once; any other is
    // held and read with the digits when the field is left, which refuses
    // them whole rather than count them in the era the list shows.
    void putTyped(const QString& text)
    {
        if (!masksDate() || !era_) {
            putWhole(text);
            return;
        }
        // What was held before it is read with it.
        QString message;
        if (takeWhole(eraTyped_ + text, message)) {
            eraTyped_.clear();
            return;
        }
        // The era's part, and the digits and separators typed after it.
        qsizetype n = 0;
        QString keys;
        while (n < text.size() && funcMaskPut(edit_, text.at(n), keys) != MaskPut::Keys)
            ++n;
        const QString rest = text.mid(n);
        int key = 0;
        const bool era = n > 0 && funcEraTyped(eraTyped_ + text.left(n), key) != EraTyped::None;
        const bool typeable = std::all_of(rest.cbegin(), rest.cend(),
                                          [this, &keys](QChar c) { return funcMaskPut(edit_, c, keys) == MaskPut::Keys; });
        if (!era || !typeable) {
            eraTyped_.clear();
            busy_ = true;
            tell(message);
            busy_ = false;
            return;
        }
        if (eraTyped_.isEmpty())
            eraTypedAt_ = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
        eraTyped_ += text.left(n);
        edited_ = true;
        if (key != 0 && eraTypedAt_ == 0 && offered().contains(key)) {
            chooseEra(key);
            eraTyped_.clear();
        }
        for (const QChar c : rest)
            if (funcMaskPut(edit_, c, keys) == MaskPut::Keys)
                procTypeKeys(edit_, keys);
    }

    // The keys of the eras the list offers.
    QList<int> offered() const
    {
        QList<int> keys;
        if (era_)
            for (int i = 0; i < era_->count(); ++i)
                if (const QVariant k = era_->itemData(i); k.isValid() && !k.isNull() && k.toInt() != 0)
                    keys << k.toInt();
        return keys;
    }

    void chooseEra(int key)
    {
        if (!era_ || key == 0 || eraKeyOf(era_) == key)
            return;
        if (const int i = era_->findData(key); i >= 0)
            era_->setCurrentIndex(i);
    }

    bool masksDate() const { return rule_.kind == FieldKind::EraDate && !edit_->inputMask().isEmpty(); }
    bool masksCode() const { return rule_.kind == FieldKind::DigitCode && !edit_->inputMask().isEmpty(); }
    // A mask would lay a text put in at once into its places one by one,
    // dropping what has none: such a text is read whole instead.
    bool masksWhole() const { return masksDate() || masksCode(); }

    // A key typed into the mask that is not the key it takes there (a
    // full-width digit, another separator) is typed as that key; one it has
    // no place for is read whole, and refused, rather than dropped after
    // clearing the selection. True when the key was taken so.
    bool typedIntoMask(const QKeyEvent* e)
    {
        QString keys;
        const MaskPut how = funcMaskKeyPut(edit_, e, keys);
        if (how == MaskPut::AsIs)
            return false;
        edited_ = true;
        if (how == MaskPut::Whole)
            putTyped(e->text());
        else
            procTypeKeys(edit_, keys);
        return true;
    }

    // A date left empty counts in no era: its list shows none.
    void clearEra()
    {
        if (!era_ || rule_.kind != FieldKind::EraDate)
            return;
        if (auto* lookup = qobject_cast<TKeyDBLookupComboBox*>(era_.data()))
            lookup->SetKeyValue(QVariant());
        else
            era_->setCurrentIndex(-1);
    }

    void keepEntry()
    {
        edited_ = false;
        eraTyped_.clear();
        entryText_ = edit_->text();
        entryEra_ = era_ ? era_->currentIndex() : -1;
        if (KanaEdit* k = readingEdit())
            k->keepReading();
    }

    // Puts the value back as the operator's edit would, so that a window
    // keeping its record in step with its edits' changes keeps the value put
    // back, not the text refused.
    void putBack(const QString& text)
    {
        if (edit_->text() == text)
            return;
        edit_->setText(text);
        emit edit_->textEdited(text);
    }

    // The edit that collects the reading of what is typed here: a name
    // refused, or a composition left, takes back the reading it changed.
    KanaEdit* readingEdit() const { return KanaEdit::readingOf(edit_); }

    void show(const FieldValue& value)
    {
        if (auto* dt = qobject_cast<TKeyEditDt*>(edit_.data())) {
            dt->SetText(value.text);
            return;
        }
        if (rule_.kind == FieldKind::EraDate && value.text.isEmpty())
            return;  // a mask's blanks stay
        if (edit_->text() != value.text)
            edit_->setText(value.text);
    }

    QPointer<QLineEdit> edit_;
    FieldRule rule_;
    QPointer<QComboBox> era_;
    QString entryText_;
    int entryEra_ = -1;
    bool busy_ = false;
    bool edited_ = false;  // the operator changed the text since it was kept
    bool composing_ = false;
    bool withinDate_ = false;
    QString beforeComposition_;
    // An era's name or sign typed apart from the digits that the list did
    // not take (not offered, not finished, not at the date's start), and
    // where it was typed.
    QString eraTyped_;
    qsizetype eraTypedAt_ = 0;
};

FieldGuard* guardOf(const QWidget* w)
{
    return w ? w->findChild<FieldGuard*>(QLatin1String(kGuardName), Qt::FindDirectChildrenOnly) : nullptr;
}

// One watch on the application's events for every tied edit. The windows
// check their fields in filters of their own, on the application as on
// the fields; the watch stands ahead of them all (each tie puts it first
// again, and a window ties its fields after its base has put its own filter
// in), so that a window's check never sees, nor takes back, what a rule
// refuses.
class FieldWatch : public QObject {
public:
    explicit FieldWatch(QObject* parent) : QObject(parent) {}

    static void standFirst()
    {
        static QPointer<FieldWatch> watch;
        if (!qApp)
            return;
        if (!watch)
            watch = new FieldWatch(qApp);
        qApp->installEventFilter(watch);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::MouseButtonPress:
        case QEvent::Drop:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType())
            return false;
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            if (FieldGuard* g = guardOf(edit))
                return g->watch(watched, event);
        if (auto* box = qobject_cast<QComboBox*>(watched))
            if (QObject* o = box->property(kEraGuardProperty).value<QObject*>();
                o && o->objectName() == QLatin1String(kGuardName))
                return static_cast<FieldGuard*>(o)->watch(watched, event);
        return false;
    }
};

// The rules of a grid's cells, kept with the grid.
class GridRules : public QObject {
public:
    GridRules(Grid* grid, CellRules rules) : QObject(grid), rules(std::move(rules))
    {
        setObjectName(QLatin1String(kGridRulesName));
    }
    CellRules rules;
};

GridRules* gridRulesOf(const Grid* grid)
{
    return grid ? grid->findChild<GridRules*>(QLatin1String(kGridRulesName), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void procFieldRule(QLineEdit* edit, const FieldRule& rule, QComboBox* era)
{
    if (!edit)
        return;
    FieldGuard::loosen(edit);
    if (FieldGuard* g = guardOf(edit))
        g->retie(rule, era);
    else
        new FieldGuard(edit, rule, era);
    FieldWatch::standFirst();
}

const FieldRule* funcFieldRuleOf(const QWidget* edit)
{
    const FieldGuard* g = guardOf(edit);
    return g ? &g->rule() : nullptr;
}

QComboBox* funcFieldEraOf(const QWidget* edit)
{
    const FieldGuard* g = guardOf(edit);
    return g ? g->era() : nullptr;
}

QString funcFieldText(const QLineEdit* edit)
{
    const FieldGuard* g = guardOf(edit);
    return g ? g->typed() : edit->text();
}

FieldRead funcFieldRead(QLineEdit* edit, FieldValue& value)
{
    if (FieldGuard* g = guardOf(edit))
        return g->read(value);
    value = FieldValue();
    value.text = edit ? edit->text() : QString();
    return value.text.isEmpty() ? FieldRead::Empty : FieldRead::Ok;
}

bool funcFieldPutIn(QLineEdit* edit, const QString& text)
{
    FieldGuard* g = guardOf(edit);
    if (!g) {
        edit->insert(text);
        return true;
    }
    return g->putWhole(text);
}

bool funcFocusedFieldRead()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return true;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* grid = qobject_cast<Grid*>(p))
            return !grid->isEditing() || grid->EndEdit(true);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        FieldValue value;
        return !guardOf(edit) || funcFieldRead(edit, value) != FieldRead::Refused;
    }
    // The era list of a date reads the date.
    for (QLineEdit* edit : w->window()->findChildren<QLineEdit*>())
        if (funcFieldEraOf(edit) == w) {
            FieldValue value;
            return funcFieldRead(edit, value) != FieldRead::Refused;
        }
    return true;
}

void procGridRules(Grid* grid, CellRules rules)
{
    if (!grid)
        return;
    if (GridRules* old = gridRulesOf(grid))
        delete old;
    auto* kept = new GridRules(grid, std::move(rules));
    grid->setCellReader([kept](int row, int col) { return kept->rules(row, col).has_value(); },
                        [kept](int row, int col, QString& text) {
                            const std::optional<FieldRule> rule = kept->rules(row, col);
                            return !rule || funcFieldTaken(*rule, text);
                        });
}

std::optional<FieldRule> funcCellRuleOf(const Grid* grid, int row, int col)
{
    const GridRules* r = gridRulesOf(grid);
    if (!r || !grid->CellIsRuled(row, col))
        return std::nullopt;
    return r->rules(row, col);
}

FieldRead funcCellRead(Grid* grid, int row, int col, QString& message)
{
    const std::optional<FieldRule> rule = funcCellRuleOf(grid, row, col);
    if (!rule)
        return FieldRead::Ok;
    const QString text = grid->CellText(row, col);
    FieldValue value;
    const FieldRead read = funcReadField(*rule, text, value, message);
    // Kept as the field keeps it, as its editor would have put it.
    if (read == FieldRead::Ok && value.text != text)
        grid->setCellText(row, col, value.text);
    return read;
}

bool funcGridRowFits(Grid* grid, int row)
{
    if (!grid || !grid->RowEnabled(row))
        return true;
    for (int col = 0; col < grid->Cols(); ++col) {
        QString message;
        if (grid->ColEnabled(col) && funcCellRead(grid, row, col, message) == FieldRead::Refused) {
            tell(message);
            grid->setCurrentCell(row, col);
            return false;
        }
    }
    return true;
}

bool funcFieldTaken(const FieldRule& rule, QString& text, int eraKey)
{
    FieldValue value;
    QString message;
    if (funcReadField(rule, text, value, message, eraKey) == FieldRead::Refused) {
        tell(message);
        return false;
    }
    text = value.text;
    return true;
}

}  // namespace wd
