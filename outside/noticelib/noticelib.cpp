#include "outside/noticelib/noticelib.h"

#include "platform/core/cp932.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <cstdlib>
#include <string>

namespace {

struct Shown {
    int kind;
    std::string text;
};

struct Script {
    std::mutex mutex;
    bool active = false;
    std::deque<int> answers;
    std::deque<std::pair<std::string, std::string>> names;
    std::deque<Shown> shown;
    noticelib_script_hook_fn hook = nullptr;
    void* hookContext = nullptr;
};

// The library is linked to stay loaded, so this state lives as long as the
// process and every loader of noticelib.so sees the same script.
Script& script()
{
    static Script s;
    return s;
}

const char* caption(int kind)
{
    switch (kind) {
    case NOTICE_WARNING:
        return "警告";
    case NOTICE_ERROR:
        return "エラー";
    case NOTICE_INFORMATION:
        return "情報";
    default:
        return "確認";
    }
}

bool haveWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QStringList linesOf(const char* textUtf8)
{
    return QString::fromUtf8(textUtf8 ? textUtf8 : "").split(QLatin1Char('\n'));
}

// The message face of the confirmation box: a fixed-pitch gothic, in which
// a line's width follows its byte count.
QFont messageFont()
{
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("ＭＳ ゴシック")});
    font.setStyleHint(QFont::Monospace);
    return font;
}

constexpr int kIconSize = 32;
constexpr int kMargin = 16;
constexpr int kLabelLeft = 60;

int longestLine(const QStringList& lines)
{
    int best = 0;
    int bestBytes = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const int bytes = wd::cp932::byteLength(lines.at(i));
        if (bytes > bestBytes) {
            bestBytes = bytes;
            best = i;
        }
    }
    return best;
}

void layout(const QStringList& lines, NoticeGeometry* out)
{
    const QFontMetrics fm(messageFont());
    const int longest = longestLine(lines);
    QPushButton probe(QStringLiteral("キャンセル"));
    const QSize hint = probe.sizeHint();
    noticelib_confirm_layout(fm.horizontalAdvance(lines.at(longest)), fm.lineSpacing(), int(lines.size()),
                             std::max(75, hint.width()), std::max(25, hint.height()), out);
    out->longestLine = longest;
}

int confirm(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    NoticeGeometry g{};
    layout(lines, &g);

    QDialog box(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setObjectName(QStringLiteral("noticeConfirm"));
    box.setWindowTitle(QString::fromUtf8(caption(NOTICE_CONFIRMATION)));
    box.setWindowModality(Qt::ApplicationModal);
    box.setFixedSize(g.boxWidth, g.boxHeight);

    auto* icon = new QLabel(&box);
    icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(kIconSize, kIconSize));
    icon->setGeometry(kMargin, kMargin, kIconSize, kIconSize);

    auto* label = new QLabel(&box);
    label->setObjectName(QStringLiteral("message"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(messageFont());
    label->setText(text);
    label->setGeometry(g.labelLeft, g.labelTop, g.labelWidth, g.labelHeight);

    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(g.okLeft, g.buttonTop, g.buttonWidth, g.buttonHeight);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), &box);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setGeometry(g.cancelLeft, g.buttonTop, g.buttonWidth, g.buttonHeight);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &box, &QDialog::reject);
    // The focused button is the default one, so Enter alone never confirms.
    cancel->setDefault(true);
    cancel->setFocus();

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        box.move(area.center() - QPoint(g.boxWidth / 2, g.boxHeight / 2));
    }
    return box.exec() == QDialog::Accepted ? 1 : 0;
}

void inform(const QString& text, int kind)
{
    static const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Information};
    QMessageBox box(icons[kind], QString::fromUtf8(caption(kind)), QString());
    box.setTextFormat(Qt::PlainText);  // messages carry paths and engine texts, never markup
    box.setText(text);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

// An edit that takes no more than maxBytes CP932 bytes: a longer text is
// cut back on a character boundary as it is typed.
void limitBytes(QLineEdit* edit, int maxBytes)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maxBytes](const QString& text) {
        if (maxBytes <= 0 || wd::cp932::byteLength(text) <= maxBytes)
            return;
        QString cut = text;
        while (!cut.isEmpty() && wd::cp932::byteLength(cut) > maxBytes)
            cut.chop(1);
        edit->setText(cut);
    });
}

// No way out but OK: the step needs two names to go on, so Esc and the
// close box do nothing.
class NamesDialog : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override {}
};

bool askNames(const QString& message, QString& oldName, QString& newName, const int maxBytes[2], int focus)
{
    NamesDialog box(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setObjectName(QStringLiteral("noticeNames"));
    box.setWindowTitle(QStringLiteral("明細項目名の変更"));
    box.setWindowModality(Qt::ApplicationModal);
    constexpr int kWidth = 420;

    auto* panel = new QFrame(&box);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFrameShape(QFrame::Panel);
    panel->setAutoFillBackground(true);
    QPalette info = panel->palette();
    info.setColor(QPalette::Window, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::WindowText, info.color(QPalette::ToolTipText));
    panel->setPalette(info);
    auto* icon = new QLabel(panel);
    icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kIconSize, kIconSize));
    icon->setGeometry(8, 8, kIconSize, kIconSize);
    auto* text = new QLabel(panel);
    text->setObjectName(QStringLiteral("stxtMessage"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setText(message);
    const int textWidth = kWidth - 2 * kMargin - kIconSize - 24;
    const int textHeight = std::max(kIconSize, text->heightForWidth(textWidth));
    text->setGeometry(kIconSize + 16, 8, textWidth, textHeight);
    panel->setGeometry(kMargin, kMargin, kWidth - 2 * kMargin, textHeight + 16);

    int y = panel->geometry().bottom() + 12;
    QLineEdit* edits[2] = {};
    const char* labels[2] = {"＜既存の項目名＞", "＜新しく追加される項目名＞"};
    const char* names[2] = {"kedtItemMeiOld", "kedtItemMeiNew"};
    const QString* values[2] = {&oldName, &newName};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromUtf8(labels[i]), &box);
        label->setGeometry(kMargin, y, kWidth - 2 * kMargin, label->sizeHint().height());
        y += label->sizeHint().height() + 4;
        edits[i] = new QLineEdit(*values[i], &box);
        edits[i]->setObjectName(QString::fromLatin1(names[i]));
        limitBytes(edits[i], maxBytes[i]);
        edits[i]->setGeometry(kMargin, y, 220, edits[i]->sizeHint().height());
        y += edits[i]->sizeHint().height() + 10;
    }
    // Enter moves from the first name to the second, and on to OK.
    QObject::connect(edits[0], &QLineEdit::returnPressed, edits[1], [e = edits[1]] { e->setFocus(); });
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setObjectName(QStringLiteral("btnOk"));
    const QSize hint = ok->sizeHint();
    ok->setGeometry((kWidth - std::max(75, hint.width())) / 2, y + 4, std::max(75, hint.width()),
                    std::max(25, hint.height()));
    QObject::connect(edits[1], &QLineEdit::returnPressed, ok, [ok] { ok->setFocus(); });
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    box.setFixedSize(kWidth, ok->geometry().bottom() + 12);
    edits[focus == 1 ? 1 : 0]->setFocus();
    edits[focus == 1 ? 1 : 0]->selectAll();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        box.move(screen->availableGeometry().center() - QPoint(box.width() / 2, box.height() / 2));
    box.exec();
    oldName = edits[0]->text();
    newName = edits[1]->text();
    return true;
}

void copyOut(const QString& text, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    const QByteArray bytes = text.toUtf8();
    // Cut on a character boundary: never half a UTF-8 sequence.
    int n = std::min(int(bytes.size()), size - 1);
    while (n > 0 && n < bytes.size() && (uchar(bytes.at(n)) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, bytes.constData(), size_t(n));
    buffer[n] = '\0';
}

}  // namespace

extern "C" NOTICELIB_API int funcDllNameDlg(const char* messageUtf8, char* oldName, char* newName, int size,
                                            int maxOldBytes, int maxNewBytes, int focus)
{
    const QString message = QString::fromUtf8(messageUtf8 ? messageUtf8 : "");
    QString oldText = QString::fromUtf8(oldName ? oldName : "");
    QString newText = QString::fromUtf8(newName ? newName : "");
    {
        Script& s = script();
        std::unique_lock lock(s.mutex);
        if (s.active) {
            const std::string text = (message + QLatin1Char('\n') + oldText + QLatin1Char('\n') + newText).toStdString();
            s.shown.push_back({NOTICE_NAMES, text});
            const int index = int(s.shown.size()) - 1;
            if (s.names.empty())
                return 0;
            const auto typed = s.names.front();
            s.names.pop_front();
            const noticelib_script_hook_fn hook = s.hook;
            void* const context = s.hookContext;
            lock.unlock();
            if (hook)
                hook(context, index, NOTICE_NAMES, text.c_str());
            copyOut(QString::fromStdString(typed.first), oldName, size);
            copyOut(QString::fromStdString(typed.second), newName, size);
            return 1;
        }
    }
    if (qgetenv("WD_UNSCRIPTED_BOX") == "fail") {
        std::fprintf(stderr, "noticelib: a name dialog with no scripted names: %s\n", message.toUtf8().constData());
        std::fflush(stderr);
        std::_Exit(70);
    }
    if (!haveWidgets())
        return 0;
    const int limits[2] = {maxOldBytes, maxNewBytes};
    askNames(message, oldText, newText, limits, focus);
    copyOut(oldText, oldName, size);
    copyOut(newText, newName, size);
    return 1;
}

extern "C" NOTICELIB_API int funcDllMsgDlg(const char* textUtf8, int kind)
{
    if (kind < NOTICE_WARNING || kind > NOTICE_CONFIRMATION)
        return 1;
    const char* text = textUtf8 ? textUtf8 : "";
    {
        Script& s = script();
        std::unique_lock lock(s.mutex);
        if (s.active) {
            s.shown.push_back({kind, text});
            const int index = int(s.shown.size()) - 1;
            int answer = 1;
            if (!s.answers.empty()) {
                answer = s.answers.front();
                s.answers.pop_front();
            }
            const noticelib_script_hook_fn hook = s.hook;
            void* const context = s.hookContext;
            lock.unlock();
            if (hook)
                hook(context, index, kind, text);
            return kind == NOTICE_CONFIRMATION ? (answer != 0 ? 1 : 0) : 1;
        }
    }
    if (qgetenv("WD_UNSCRIPTED_BOX") == "fail") {
        std::fprintf(stderr, "noticelib: a box with no scripted answer: [%s] %s\n", caption(kind), text);
        std::fflush(stderr);
        std::_Exit(70);
    }
    if (!haveWidgets()) {
        std::fprintf(stderr, "[%s] %s\n", caption(kind), text);
        return kind == NOTICE_CONFIRMATION ? 0 : 1;
    }
    const QString message = QString::fromUtf8(text);
    if (kind == NOTICE_CONFIRMATION)
        return confirm(message);
    inform(message, kind);
    return 1;
}

extern "C" NOTICELIB_API int noticelib_script_begin(void)
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    if (s.active)
        return 0;
    s.active = true;
    s.answers.clear();
    s.names.clear();
    s.shown.clear();
    return 1;
}

extern "C" NOTICELIB_API void noticelib_script_push(int answer)
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    if (s.active)
        s.answers.push_back(answer);
}

extern "C" NOTICELIB_API void noticelib_script_push_names(const char* oldNameUtf8, const char* newNameUtf8)
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    if (s.active)
        s.names.emplace_back(oldNameUtf8 ? oldNameUtf8 : "", newNameUtf8 ? newNameUtf8 : "");
}

extern "C" NOTICELIB_API void noticelib_script_end(void)
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    s.active = false;
    s.answers.clear();
    s.names.clear();
    s.shown.clear();
    s.hook = nullptr;
    s.hookContext = nullptr;
}

extern "C" NOTICELIB_API void noticelib_script_hook(noticelib_script_hook_fn hook, void* context)
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    s.hook = s.active ? hook : nullptr;
    s.hookContext = s.active ? context : nullptr;
}

extern "C" NOTICELIB_API int noticelib_script_active(void)
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    return s.active ? 1 : 0;
}

extern "C" NOTICELIB_API int noticelib_script_pending(void)
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    return int(s.answers.size());
}

extern "C" NOTICELIB_API int noticelib_script_count(void)
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    return int(s.shown.size());
}

extern "C" NOTICELIB_API int noticelib_script_kind(int index)
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    if (index < 0 || size_t(index) >= s.shown.size())
        return -1;
    return s.shown[size_t(index)].kind;
}

extern "C" NOTICELIB_API int noticelib_script_text(int index, char* buffer, int size)
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    if (index < 0 || size_t(index) >= s.shown.size())
        return -1;
    const std::string& text = s.shown[size_t(index)].text;
    if (buffer && size > 0) {
        const size_t n = std::min(text.size(), size_t(size) - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return int(text.size());
}

extern "C" NOTICELIB_API void noticelib_confirm_layout(int labelWidth, int lineHeight, int lineCount,
                                                       int buttonWidth, int buttonHeight, NoticeGeometry* out)
{
    if (!out)
        return;
    NoticeGeometry g{};
    g.labelLeft = kLabelLeft;
    g.labelTop = kMargin;
    g.labelWidth = std::max(0, labelWidth);
    g.labelHeight = std::max(0, lineHeight) * std::max(1, lineCount);
    g.boxWidth = std::max(g.labelWidth + 100, 250);
    g.buttonWidth = buttonWidth;
    g.buttonHeight = buttonHeight;
    g.buttonTop = kMargin + std::max(g.labelHeight, kIconSize) + kMargin;
    g.boxHeight = g.buttonTop + buttonHeight + 12;
    g.okLeft = g.boxWidth / 2 - buttonWidth - 5;
    g.cancelLeft = g.boxWidth / 2 + 5;
    *out = g;
}

extern "C" NOTICELIB_API int noticelib_confirm_geometry(const char* textUtf8, NoticeGeometry* out)
{
    if (!out || !haveWidgets())
        return 0;
    layout(linesOf(textUtf8), out);
    return 1;
}
