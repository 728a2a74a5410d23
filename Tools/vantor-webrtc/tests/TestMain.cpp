#include <gtest/gtest.h>

#include <rtc_base/logging.h>

int main(int argc, char** argv)
{
    // The library's own diagnostics would drown the test output.
    rtc::LogMessage::LogToDebug(rtc::LS_NONE);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
