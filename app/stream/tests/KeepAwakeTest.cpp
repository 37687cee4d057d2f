#include "KeepAwake.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

bool SaverActive()
{
    BOOL active = FALSE;
    SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    return active != FALSE;
}

void SetSaver(bool active)
{
    SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, active ? TRUE : FALSE, nullptr, 0);
}

class KeepAwakeTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { m_before = SaverActive(); }
    void TearDown() override { SetSaver(m_before); }
    bool m_before = false;
};

}  // namespace

// The user's setting, whichever it is, comes back after a run.
TEST_P(KeepAwakeTest, TheScreenSaverIsOffWhileHeldAndAsTheUserHadItAfter)
{
    const bool userSetting = GetParam();
    SetSaver(userSetting);
    {
        CKeepAwake awake;
        awake.Begin();
        EXPECT_FALSE(SaverActive());
        awake.Begin();   // a second start keeps what was saved first
        awake.End();
        EXPECT_EQ(userSetting, SaverActive());
        SetSaver(!userSetting);   // the user changes it while nothing runs
        awake.End();              // a stop without a start touches nothing
        EXPECT_EQ(!userSetting, SaverActive());
    }
    EXPECT_EQ(!userSetting, SaverActive());   // nor does the end of the object
}

INSTANTIATE_TEST_SUITE_P(UserSetting, KeepAwakeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "on" : "off"; });
