#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RecApi.h"
#include "support/LogCapture.h"
#include "support/PortWait.h"
#include "support/TempFolder.h"
#include "support/TrackerRig.h"

namespace TessalyTest
{

// A core initialised on a temporary project, whose companion-app server every case stops again.
class CompanionAppSession : public testing::Test
{
protected:
    void SetUp() override
    {
        using namespace Tessaly::API;
        ASSERT_TRUE(WaitForFreePort(CompanionDiscoveryPort));
        ASSERT_TRUE(MAIN_Initialize(::String("VantorTest"), ::String((folder / "Project").c_str()),
                                    ::String(folder.Path().c_str()), 100.0f));
        DrainLog();
    }
    void TearDown() override
    {
        using namespace Tessaly::API;
        // A hook may point into the finished case: it goes before the take is stopped.
        DELEGATE_HookOnRecordingStop(nullptr);
        REC_AbortPreRoll();
        if (REC_IsRecording())
            REC_StopRecording();
        MAIN_ShutdownCompanionApp();
    }

    void UsePort(uint16_t port)
    {
        Tessaly::CompanionAppSettings settings;
        Tessaly::API::MAIN_GetCompanionAppSettings(&settings);
        settings.Port = port;
        ASSERT_TRUE(Tessaly::API::MAIN_SetCompanionAppSettings(&settings));
    }

    // Frames until the condition holds; false when it still does not after a long while.
    bool UpdateUntil(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            Tessaly::API::MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false);
            return condition();
        });
    }

    TempFolder folder;
};

}
