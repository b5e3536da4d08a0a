#include "outside/noticelib/noticelib.h"

#include "platform/core/cp932.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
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

}  // namespace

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

extern "C" NOTICELIB_API void noticelib_script_end(void)
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    s.active = false;
    s.answers.clear();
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
