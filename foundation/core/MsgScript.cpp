#include "foundation/core/MsgScript.h"

#include <QByteArray>

#include <stdexcept>

namespace wd {

MsgScript::MsgScript() : lib_(QStringLiteral("noticelib"))
{
    const auto begin = lib_.function<noticelib_script_begin_fn>("noticelib_script_begin");
    push_ = lib_.function<noticelib_script_push_fn>("noticelib_script_push");
    pushNames_ = lib_.function<noticelib_script_push_names_fn>("noticelib_script_push_names");
    end_ = lib_.function<noticelib_script_end_fn>("noticelib_script_end");
    count_ = lib_.function<noticelib_script_count_fn>("noticelib_script_count");
    kind_ = lib_.function<noticelib_script_kind_fn>("noticelib_script_kind");
    text_ = lib_.function<noticelib_script_text_fn>("noticelib_script_text");
    pending_ = lib_.function<noticelib_script_pending_fn>("noticelib_script_pending");
    hook_ = lib_.function<noticelib_script_hook_set_fn>("noticelib_script_hook");
    if (!begin || !push_ || !pushNames_ || !end_ || !count_ || !kind_ || !text_ || !pending_ || !hook_)
        throw std::runtime_error(("MsgScript: " + libraryLoadFailureMessage(lib_.fileName()) + " " +
                                  lib_.errorText()).toStdString());
    if (!begin()) {
        end_ = nullptr;  // the running script is not ours to end
        throw std::logic_error("MsgScript: another script is already active");
    }
}

MsgScript::MsgScript(std::initializer_list<int> answers) : MsgScript()
{
    for (const int a : answers)
        push_(a);
}

MsgScript::~MsgScript()
{
    if (end_)
        end_();
}

MsgScript& MsgScript::answer(int answer)
{
    push_(answer);
    return *this;
}

MsgScript& MsgScript::typeNames(const QString& existingName, const QString& newName)
{
    pushNames_(existingName.toUtf8().constData(), newName.toUtf8().constData());
    return *this;
}

MsgScript& MsgScript::whileShown(int index, std::function<void(const Shown&)> action)
{
    actionIndex_ = index;
    action_ = std::move(action);
    hook_(action_ ? &MsgScript::onBox : nullptr, this);
    return *this;
}

void MsgScript::onBox(void* self, int index, int kind, const char* text)
{
    auto* script = static_cast<MsgScript*>(self);
    if (index == script->actionIndex_ && script->action_)
        script->action_({kind, QString::fromUtf8(text)});
}

QList<MsgScript::Shown> MsgScript::shown() const
{
    QList<Shown> out;
    const int n = count_();
    for (int i = 0; i < n; ++i) {
        const int size = text_(i, nullptr, 0);
        QByteArray text(qMax(size, 0) + 1, '\0');
        text_(i, text.data(), int(text.size()));
        text.truncate(qMax(size, 0));
        out.append({kind_(i), QString::fromUtf8(text)});
    }
    return out;
}

int MsgScript::count() const
{
    return count_();
}

int MsgScript::pending() const
{
    return pending_();
}

}  // namespace wd
