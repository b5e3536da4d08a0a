// An environment variable set (or, with a null value, unset) for the life
// of the object, and put back as it was however the test ends.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace wd::test {

class EnvSetting {
public:
    EnvSetting(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvSetting() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

}  // namespace wd::test
