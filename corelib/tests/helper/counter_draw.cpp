// corelib_counter_draw <data folder> <counter> <count>
// Binds corelib.so from its own folder, reads the company record of the
// folder and draws the counter count times, printing each key on a line of
// its own. Exit status 0 when every draw succeeded. The drive comes from
// WAGEDESK_DRIVE.
#include "foundation/core/SysRecords.h"
#include "foundation/core/uFunction.h"
#include "platform/core/dynlib.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    wd::DynLib lib{QStringLiteral("corelib")};
    const auto globalRead = lib.function<wd::GlobalReadFn>("funcDllGlobalRead");
    const auto reCount = lib.function<wd::ReCountFn>("funcDllReCount");
    if (!globalRead || !reCount)
        return 3;
    static wd::TKaisyaDef company{};
    wd::setRecordText(company.DataPas, QString::fromLocal8Bit(argv[1]));
    if (!globalRead(&company, argv[1]))
        return 4;
    const int count = std::atoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        std::int32_t key = 0;
        if (!reCount(argv[2], &key))
            return 5;
        std::printf("%d\n", key);
    }
    std::fflush(stdout);
    return 0;
}
