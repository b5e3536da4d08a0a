#include "platform/widgets/kanaedit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>

namespace wd {

namespace {
// The source's property naming the edit attached to it.
constexpr char kReadingProperty[] = "wdReadingEdit";
}  // namespace

KanaEdit::KanaEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!capturing_)
            kept_ = text();
        emit ChangeText();
    });
}

void KanaEdit::keepReading()
{
    kept_ = text();
}

void KanaEdit::takeBackReading()
{
    if (text() != kept_)
        setText(kept_);
}

KanaEdit::~KanaEdit()
{
    detach();
}

void KanaEdit::attach(QWidget* source)
{
    detach();
    if (!source)
        return;
    source_ = source;
    // Found from the source at once, not by a walk through its window.
    source->setProperty(kReadingProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    pending_.clear();
    // Input method events go to whichever control inside the source has
    // the focus, so they are watched application-wide and kept when they
    // land inside the source.
    qApp->installEventFilter(this);
    if (auto* line = qobject_cast<QLineEdit*>(source))
        sourceConnection_ = connect(line, &QLineEdit::textChanged, this, &KanaEdit::sourceTextChanged);
}

KanaEdit* KanaEdit::readingOf(const QWidget* source)
{
    return source ? qobject_cast<KanaEdit*>(source->property(kReadingProperty).value<QObject*>()) : nullptr;
}

void KanaEdit::detach()
{
    if (source_ || sourceConnection_) {
        qApp->removeEventFilter(this);
        disconnect(sourceConnection_);
        sourceConnection_ = {};
    }
    if (source_ && readingOf(source_) == this)
        source_->setProperty(kReadingProperty, QVariant());
    source_ = nullptr;
    pending_.clear();
}

void KanaEdit::sourceTextChanged(const QString& text)
{
    // A composition typed over the whole text empties the source first:
    // the kana it is collecting are the new name's, and stay.
    if (clearWithSource_ && text.isEmpty()) {
        capturing_ = true;
        clear();
        capturing_ = false;
    }
}

bool KanaEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::InputMethod && source_) {
        auto* w = qobject_cast<QWidget*>(watched);
        // A view hands composition on to its cell editor; the editor's copy
        // is the one kept.
        if (w && !qobject_cast<QAbstractItemView*>(w) && (w == source_ || source_->isAncestorOf(w))) {
            const auto* line = qobject_cast<const QLineEdit*>(w);
            const bool replacing =
                line && (line->text().isEmpty() || (line->hasSelectedText() && line->selectedText() == line->text()));
            capture(*static_cast<QInputMethodEvent*>(event), replacing);
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

bool KanaEdit::isReading(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // CJK ideographs (with the extensions outside the basic plane), and
        // the iteration and closing marks that only follow them.
        const bool ideograph = (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) ||
                               (u >= 0xF900 && u <= 0xFAFF) || c.isSurrogate() || u == 0x3005 || u == 0x3006;
        if (ideograph)
            return false;
    }
    return true;
}

void KanaEdit::capture(const QInputMethodEvent& e, bool replacing)
{
    const QString preedit = e.preeditString();
    const QString commit = e.commitString();
    if (!commit.isEmpty()) {
        QString reading;
        if (isReading(commit)) {
            // Kana committed as typed is its own reading.
            reading = commit;
        } else if (!pending_.isEmpty()) {
            reading = pending_;
            // Part of the composition committed, the rest still composing:
            // the rest's kana belong to a later commit.
            if (!preedit.isEmpty() && isReading(preedit) && reading.endsWith(preedit))
                reading.chop(preedit.size());
        }
        pending_.clear();
        // A name typed over the whole of the last one has its own reading.
        capturing_ = true;
        if (!reading.isEmpty())
            setText(replacing ? reading : text() + reading);
        else if (replacing)
            clear();
        capturing_ = false;
    }
    if (!preedit.isEmpty()) {
        // After conversion the preedit shows kanji; the kana before it stay.
        if (isReading(preedit))
            pending_ = preedit;
    } else if (commit.isEmpty()) {
        pending_.clear();  // composition abandoned
    }
}

}  // namespace wd
