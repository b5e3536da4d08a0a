#include "foundation/core/uGlobal.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace wd;

namespace {

TEST(Globals, StartAsARunBeginsBeforeTheSettingsAreRead)
{
    static const TSystemDef zeroSys{};
    static const TKaisyaDef zeroKaisya{};
    EXPECT_EQ(std::memcmp(&SysDef, &zeroSys, sizeof SysDef), 0);
    EXPECT_EQ(std::memcmp(&KaisyaDef, &zeroKaisya, sizeof KaisyaDef), 0);
    EXPECT_EQ(PrnSetIndex, -1) << "the system's default printer";
    EXPECT_EQ(PrnSetValue, 7);
    EXPECT_EQ(PrnSetCopies, 1);
    EXPECT_EQ(PrnSetCheck, 0);
    EXPECT_FALSE(OpMNAdmin);
    EXPECT_FALSE(MenuCreated);
    EXPECT_EQ(sizeof MNBuffer, 201u);
    EXPECT_EQ(sizeof MNBuffer2, 52u);
    EXPECT_EQ(MNBuffer[0], '\0');
}

}  // namespace
