// A line edit that collects the reading (the kana) of what is typed in
// another control. Japanese is typed as kana and then converted; while the
// input method composes, its preedit text holds the kana, and once the
// conversion is committed the reading of the committed text is the last kana
// the preedit showed. That reading is appended to this edit's text.
//
// The edit is an ordinary line edit besides: the user may correct it, and
// code may set it (ChangeText handlers typically turn it into half-width
// katakana and write it back).
#pragma once

#include <QLineEdit>
#include <QPointer>

class QInputMethodEvent;

namespace wd {

class KanaEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KanaEdit(QWidget* parent = nullptr);
    ~KanaEdit() override;

    // Reads the typing of source and of every control inside it (a grid's
    // cell editor, for instance). Null detaches.
    void attach(QWidget* source);
    void detach();
    QWidget* source() const { return source_; }
    // The edit attached to source, if any.
    static KanaEdit* readingOf(const QWidget* source);

    // Clear the reading when the source line edit is emptied.
    bool clearWithSource() const { return clearWithSource_; }
    void setClearWithSource(bool on) { clearWithSource_ = on; }

    // Takes one input method event as the source received it. The capture
    // calls this; tests may feed events directly. replacing: the commit
    // takes the place of the source's whole text (all of it selected, or
    // none there), so its reading takes the place of the whole reading.
    void capture(const QInputMethodEvent& event, bool replacing = false);

    // The reading as it stands is the one to go back to (the source's text
    // was taken); and going back to it, after the source's text was refused
    // or its composition left. What code or the user put here is kept as it
    // is put; only what the capture collected is taken back.
    void keepReading();
    void takeBackReading();

    // True for text that can be a reading: nothing converted into kanji.
    static bool isReading(const QString& text);

signals:
    // Whenever the text changes, by capture, by typing or by code.
    void ChangeText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sourceTextChanged(const QString& text);

    QPointer<QWidget> source_;
    QMetaObject::Connection sourceConnection_;
    QString pending_;  // the last kana of the running composition
    QString kept_;     // the reading before the capture changed it
    bool capturing_ = false;
    bool clearWithSource_ = true;
};

using TxKana = KanaEdit;

}  // namespace wd
