// Host threads that set and get through the C API while the game thread runs the frame loop,
// and a thread that drains the log; remote-control datagrams handled on the listeners' threads
// while the host stops and starts them and goes to snapshots. Built on its own under
// ThreadSanitizer, which must stay silent; in the other builds it runs with the core's tests.

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/CfgApi.h"
#include "Tessaly/API/ExpApi.h"
#include "Tessaly/API/LogApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/NetApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/SnapApi.h"
#include "Tessaly/API/StreamApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/API/VideoApi.h"
#include "support/LogCapture.h"
#include "support/PortWait.h"
#include "support/RakNetTestClient.h"
#include "support/TempFolder.h"
#include "support/TrackerRig.h"
#include "support/UdpSender.h"
#include "devices/remote/OscBytes.h"

using namespace Tessaly;
using namespace Tessaly::API;

namespace
{

constexpr int FrameCount = 600;
constexpr int CallsPerThread = 4000;

void RunFrames()
{
    Timecode timecode;
    for (int frame = 0; frame < FrameCount; ++frame)
    {
        const double delta = 1.0 / 60.0;
        MAIN_Update(frame * delta, delta, 0, 0.0, false);
        timecode.Frames = frame % 60;
        MAIN_LateUpdate(delta, &timecode);
    }
}

void CallCameraApi(int call)
{
    CAM_SetFocalLength(20.0f + static_cast<float>(call % 30));
    CAM_SetFStop(2.0f + static_cast<float>(call % 8));
    CameraSettings settings;
    CAM_GetCameraSettings(&settings);
    FocusSettings focus;
    CAM_GetFocusSettings(&focus);
    AnimationState state;
    CAM_GetCameraState(&state);
}

void CallTrackingApi(int call)
{
    const float tilt = static_cast<float>(call % 10);
    TRACK_SetComfortTilt(&tilt);
    float readTilt = 0.0f;
    TRACK_GetComfortTilt(&readTilt);
    ScalingSettings scaling;
    TRACK_GetScalingSettings(&scaling);
    Vector position;
    Rotator rotation;
    TRACK_GetTrackingTransform(&position, &rotation);
    const Vector pushed{static_cast<float>(call), 1.0f, 2.0f};
    TRACK_UpdateCustomTracker(&pushed, &rotation, call / 60.0);
}

void CallPackageAndSettingsApi(int call)
{
    PKG_SetOutputColorSpace(String(call % 2 == 0 ? "ACEScg" : "sRGB"));
    String colorSpace;
    PKG_GetOutputColorSpace(&colorSpace);
    const uint32_t lenses = PKG_GetNumLensProfiles();
    AssetIdentifier id;
    PKG_GetLensIDByIndex(static_cast<int32_t>(call % (lenses + 1)), &id);
    LensProfile lens;
    PKG_GetLensProfile(id, &lens);
    if (call % 100 == 0)
        CFG_ForceSaveAll(false);
}

// A client that connects, announces itself and sends while the frame loop takes its packages
// and sends it the operator's state; viewport images go to it from this thread. The server goes
// down and up again under it.
std::atomic<int> CompanionConnections{0};

void CallCompanionApi(int rounds)
{
    CompanionAppSettings settings;
    MAIN_GetCompanionAppSettings(&settings);
    settings.Port = TessalyTest::UnusedUdpPort();
    MAIN_SetCompanionAppSettings(&settings);
    for (int round = 0; round < rounds; ++round)
    {
        MAIN_StartupCompanionApp();
        TessalyTest::RakNetTestClient client;
        // Generous: under the thread checker on a loaded machine the handshake is slow.
        if (client.Connect(settings.Port, "", std::chrono::seconds(10)))
        {
            ++CompanionConnections;
            client.Send({164, 0});
            for (uint8_t package = 0; package < 20; ++package)
                client.Send({140, package});
            std::vector<uint8_t> pixels(32 * 32 * 4, 128);
            ImageBuffer image;
            image.Data = pixels.data();
            image.Width = 32;
            image.Height = 32;
            image.Format = ImageFormat::RGBA;
            for (int frame = 0; frame < 5; ++frame)
                STREAM_SendViewportImageBuffer(&image);
            client.Run(std::chrono::milliseconds(100));
        }
        MAIN_GetCompanionAppConnectionState();
        MAIN_ShutdownCompanionApp();
    }
}

// The render thread hands viewport frames over while takes start and stop on other threads, as
// the media capture, the OSC server and the Shogun listener do.
void CallRecordingApi(int call)
{
    if (call % 400 == 0)
        REC_StartRecording();
    else if (call % 400 == 200)
        REC_StopRecording();
    float left = 0.0f;
    REC_IsPreRolling(&left);
    REC_IsRecording();
    REC_GetRecordingTime();
}

// The review panel selects, evaluates, renames and rates the takes the recording thread stops.
void CallReviewApi(int call)
{
    const auto id = static_cast<int32_t>(REV_GetRecordingIDFromIndex(call % 3));
    REV_SetReviewRecordingID(id);
    AnimationState state;
    double sampleTime = 0.0;
    REV_GetReviewState(&state, &sampleTime, call * 0.01);
    REV_GetAnimationState(id, &state, &sampleTime, call * 0.01);
    const Vector platform{static_cast<float>(call % 7), 0.0f, 1.0f};
    const Quaternion platformRotation;
    REV_CorrectAnimationState(id, call * 0.01, &state, &platform, &platformRotation);
    REV_SetReviewFormat(call % 2);
    if (call % 50 == 0)
        REV_SetRecordingName(id, String("Reviewed"), call);
    CustomFbxProperty rating;
    if (REV_GetCustomPropertyFromIndex(id, 1, &rating))
    {
        rating.IntValue = call % 5;
        REV_UpdateCustomPropertyValue(id, &rating, 2);
    }
    REV_GetNumRecordings();
}

std::string ExportFolder;

// The runtime module's export step: image sequences of the first take, driven tick by tick
// while the encoders' workers write the files, with an abort now and then.
void CallExportApi(int call)
{
    if (call % 500 == 0)
    {
        ReviewExportSettings settings;
        settings.Type = static_cast<uint8_t>(1 + (call / 500) % 2);
        settings.FilePath = ExportFolder.c_str();
        settings.FilePolicy = 2;
        settings.MaxNumExportThreads = 3;
        settings.ImageSettings.Width = 32;
        REV_SetExportSettings(&settings);
        const uint32_t id = REV_GetRecordingIDFromIndex(0);
        EXP_Export(&id, 1);
    }
    bool correction = false, choice = false, native = false, images = false;
    if (EXP_GetNextTaskRequirements(&correction, &choice, &native, &images))
    {
        int32_t frameCount = 0, id = 0;
        ReviewExportSettings settings;
        EXP_GetNextTaskSettings(&frameCount, &settings, &id);
        static thread_local std::vector<uint8_t> pixels(32 * 24 * 4, 90);
        const ImageBuffer frame{pixels.data(), 32, 24, 0, ImageFormat::BGRA, 0};
        for (int32_t i = 0; images && i < frameCount; ++i)
            EXP_NextTaskPushRenderedImage(i, &frame);
        if (correction)
            EXP_NextTaskFinishAnimationCorrection();
    }
    int32_t id = 0;
    uint32_t done = 0, total = 0;
    EXP_GetExportProgress(&id, &done, &total);
    ExportTaskResult result;
    EXP_GetNextTaskResult(&result);
    if (call % 1500 == 1499)
        EXP_AbortAll();
}

// The snapshot panel takes, goes to and restores framings while the frame loop writes their
// files and remote commands move the camera and its lens.
void CallSnapshotApi(int call)
{
    const uint32_t id = call % 40 == 0 ? SNAP_TakeSnapshot(nullptr) : SNAP_GetSnapShotIDFromIndex(call % 4);
    if (call % 40 == 20)
    {
        static thread_local std::vector<uint8_t> pixels(16 * 9 * 4, static_cast<uint8_t>(call));
        const ImageBuffer thumbnail{pixels.data(), 16, 9, 0, ImageFormat::BGRA, 0};
        SNAP_SetThumbnailBuffer(id, &thumbnail);
    }
    SnapshotData data;
    if (SNAP_GetSnapshotData(id, &data))
        SNAP_SetSnapshotData(id, &data);
    if (call % 2 == 0)
        SNAP_GotoSnapshot(id);
    else
    {
        double time = 0.0;
        bool lens = false;
        bool camera = false;
        SNAP_RestoreSnapshot(id, &time, &lens, &camera);
    }
    ImageBuffer thumbnail;
    SNAP_GetThumbnailBuffer(id, &thumbnail);
    if (call % 40 == 30)
        SNAP_RetakeData(id);
    if (call % 100 == 99)
        SNAP_DeleteSnapshot(SNAP_GetSnapShotIDFromIndex(0));
    if (call % 1000 == 500)
        SNAP_ReloadSnapshots();
}

void WriteViewportFrames(int call)
{
    static thread_local std::vector<uint8_t> pixels(32 * 24 * 4, static_cast<uint8_t>(call));
    ImageBuffer frame;
    frame.Data = pixels.data();
    frame.Width = 32;
    frame.Height = 24;
    frame.Format = ImageFormat::BGRA;
    VIDEO_WriteFramesToVideo(&frame);
}

void DrainLogUntil(const std::atomic<bool>& stop)
{
    std::vector<char> buffer;
    while (!stop)
        if (const uint32_t size = LOG_GetNextMessageSize())
        {
            buffer.resize(size);
            uint32_t length = size;
            uint8_t level = 0;
            LOG_GetNextMessage(buffer.data(), &length, &level);
        }
}

}

TEST(ApiStress, HostThreadsCallTheApiWhileTheFrameLoopRuns)
{
    // The companion-app server's discovery responder takes a fixed port another run may hold.
    ASSERT_TRUE(TessalyTest::WaitForFreePort(TessalyTest::CompanionDiscoveryPort));
    TessalyTest::TempFolder folder;
    ASSERT_TRUE(MAIN_Initialize(String("VantorStress"), String((folder / "Project").c_str()), String(folder.Path().c_str()),
                                100.0f));
    ExportFolder = (folder / "Exports").string();
    RecordingSettings recording;
    REC_GetRecordingSettings(&recording);
    recording.FrameRatePreset = PKG_GetFrameRateIDByIndex(0);
    ASSERT_TRUE(REC_SetRecordingSettings(&recording, 0));
    VideoRecordingSettings video;
    VIDEO_GetVideoRecordingSettings(&video);
    video.Type = 1;
    VIDEO_SetVideoRecordingSettings(&video);
    TessalyTest::DrainLog();

    std::atomic<bool> stopDraining{false};
    std::thread drainer(DrainLogUntil, std::cref(stopDraining));
    std::vector<std::thread> callers;
    for (void (*calls)(int) :
         {CallCameraApi, CallTrackingApi, CallPackageAndSettingsApi, CallRecordingApi, CallReviewApi,
          CallSnapshotApi, WriteViewportFrames, CallExportApi})
        callers.emplace_back([calls] {
            for (int call = 0; call < CallsPerThread; ++call)
                calls(call);
        });
    callers.emplace_back(CallCompanionApi, 3);
    RunFrames();
    for (std::thread& caller : callers)
        caller.join();
    // The encoders' workers are joined before their folder goes.
    EXP_AbortAll();
    stopDraining = true;
    drainer.join();

    float tilt = -1.0f;
    TRACK_GetComfortTilt(&tilt);
    EXPECT_EQ(tilt, static_cast<float>((CallsPerThread - 1) % 10));
    String colorSpace;
    ASSERT_TRUE(PKG_GetOutputColorSpace(&colorSpace));
    EXPECT_STREQ(colorSpace.c_str(), (CallsPerThread - 1) % 2 == 0 ? "ACEScg" : "sRGB");
    EXPECT_GT(CompanionConnections.load(), 0);
}

TEST(ApiStress, RemoteCommandsArriveWhileTheFrameLoopRuns)
{
    TessalyTest::TempFolder folder;
    ASSERT_TRUE(MAIN_Initialize(String("VantorStress"), String((folder / "Project").c_str()), String(folder.Path().c_str()),
                                100.0f));
    const int32_t oscPort = TessalyTest::UnusedUdpPort();
    const int32_t capturePort = TessalyTest::UnusedUdpPort();
    ASSERT_TRUE(NET_StartOSCServer(oscPort));
    ASSERT_TRUE(NET_StartViconShogunListener(capturePort));

    std::atomic<bool> stop{false};
    std::thread drainer(DrainLogUntil, std::cref(stop));
    std::thread sender([&] {
        using TessalyTest::OscBytes;
        const std::string capture = R"(<CaptureStop><Name VALUE="Stress"/></CaptureStop>)";
        for (int datagram = 0; !stop; ++datagram)
        {
            const float value = static_cast<float>(datagram % 20);
            TessalyTest::SendDatagram(oscPort, OscBytes("/vantor_setfstop", "f", {2.0f + value}));
            TessalyTest::SendDatagram(oscPort, OscBytes("/vantor_setlocation", "fff", {value, value, value}));
            TessalyTest::SendDatagram(oscPort, OscBytes("/vantor_lockcameralocation", datagram % 2 ? "T" : "F"));
            TessalyTest::SendDatagram(oscPort, OscBytes("/vantor_setshotname", "s", {std::string("Take")}));
            TessalyTest::SendDatagram(capturePort, std::vector<uint8_t>(capture.begin(), capture.end()));
        }
    });
    std::thread restarter([&] {
        for (int restart = 0; restart < 20; ++restart)
        {
            NET_StopOSCServer();
            NET_StartOSCServer(oscPort);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    std::thread snapshots([] {
        for (int call = 0; call < CallsPerThread / 4; ++call)
            CallSnapshotApi(call);
    });
    RunFrames();
    restarter.join();
    snapshots.join();
    stop = true;
    sender.join();
    drainer.join();
    NET_StopOSCServer();
    NET_StopViconShogunListener();
    EXPECT_FALSE(NET_IsOSCServerRunning());
}
