#pragma once

#include <QString>
#include <stdexcept>

class QIODevice;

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

// A write into the archive refused by the system; cause says why in words
// ("ディスクの空き容量が足りません。").
class LhaWriteError : public LhaError {
public:
    explicit LhaWriteError(const QString& cause)
        : LhaError(QStringLiteral("書き込みに失敗しました。") + cause), cause_(cause) {}
    QString cause() const { return cause_; }

private:
    QString cause_;
};

// The write to out just failed: the system's cause, taken at once, or the
// device's own when the system gave none.
LhaWriteError writeFailure(const QIODevice& out);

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
