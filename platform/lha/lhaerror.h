#pragma once

#include <QString>
#include <stdexcept>

namespace wd::lha {

// A damaged or unsafe archive, or a file that cannot be read or written.
class LhaError : public std::runtime_error {
public:
    explicit LhaError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

}  // namespace wd::lha
