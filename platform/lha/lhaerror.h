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

// A name the archive cannot carry (a character outside CP932).
class LhaNameError : public LhaError {
public:
    explicit LhaNameError(const QString& name)
        : LhaError(QStringLiteral("書庫に入れられない文字を含む名前です。(%1)").arg(name)), name_(name) {}
    QString name() const { return name_; }

private:
    QString name_;
};

}  // namespace wd::lha
