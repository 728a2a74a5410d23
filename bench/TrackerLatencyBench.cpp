// Pose latency of the networked trackers: from a frame leaving its server on this machine to
// CAM_GetCameraState showing it, with the host running MAIN_Update back to back. "frames" is the
// number of MAIN_Update calls it took; at most one frame means the pose is there by the first
// frame that starts after it arrived.
#include <chrono>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include <NatNetTestServer.h>
#include <ViconTestServer.h>

#include "BenchCore.h"
#include "LoopbackTcpServer.h"
#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/Main.h"
#include "TestPortLock.h"

namespace
{

bool StartTracker(const Tessaly::TrackerSettings& settings)
{
    VantorBench::InitializeOnce();
    Tessaly::Main::Get().Global().SetTrackerSettings(settings);
    const bool started = Tessaly::API::TRACK_Startup();
    VantorBench::DrainLog();
    return started;
}

float CameraX()
{
    Tessaly::AnimationState camera;
    Tessaly::API::CAM_GetCameraState(&camera);
    return camera.Position.x;
}

float TrackedX()
{
    Tessaly::Vector position;
    Tessaly::Rotator rotation;
    Tessaly::API::TRACK_GetTrackingTransform(&position, &rotation);
    return position.x;
}

// Each iteration has the server send a pose one unit further along x, then runs frames until
// the camera has moved. The first pose only gives the camera its starting point.
void MeasureLatency(benchmark::State& state, const std::function<void(int)>& sendPose)
{
    const Tessaly::Timecode timecode;
    double time = 0.0;
    int pose = 0;
    long frames = 0;
    sendPose(++pose);
    if (!VantorBench::RunFramesUntil(time, frames, [] { return TrackedX() != 0.0f; }))
        state.SkipWithError("no pose arrived");
    frames = 0;
    for (auto _ : state)
    {
        const float before = CameraX();
        sendPose(++pose);
        if (!VantorBench::RunFramesUntil(time, frames, [&] { return CameraX() != before; }))
        {
            state.SkipWithError("a pose did not arrive");
            break;
        }
        Tessaly::API::MAIN_LateUpdate(1.0 / 60.0, &timecode);
        VantorBench::DrainLog();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    Tessaly::API::TRACK_Shutdown();
    VantorBench::DrainLog();
}

void OptitrackPoseLatency(benchmark::State& state)
{
    NatNetTestServer server;
    Tessaly::TrackerSettings settings;
    settings.TrackingMode = Tessaly::TrackerType::Optitrack;
    settings.Optitrack.ConnectionType = 1;
    settings.Optitrack.ServerCommandPort = server.CommandPort();
    if (!StartTracker(settings) || !server.WaitForClient())
        return state.SkipWithError("the OptiTrack tracker did not connect");
    MeasureLatency(state, [&](int pose) {
        sRigidBodyData body;
        body.x = static_cast<float>(pose);
        body.params = RigidBodyTracked;
        server.SendFrame(pose / 240.0, {body});
    });
}

void ViconPoseLatency(benchmark::State& state)
{
    ViconTestServer server;
    Tessaly::TrackerSettings settings;
    settings.TrackingMode = Tessaly::TrackerType::Vicon;
    settings.Vicon.LocalIP = server.HostName().c_str();
    settings.Vicon.MulticastAddress = "";
    settings.Vicon.SubjectName = "Camera";
    if (!StartTracker(settings) || !server.WaitForClient())
        return state.SkipWithError("the Vicon tracker did not connect");
    MeasureLatency(state, [&](int pose) {
        ViconWire::Segment segment;
        segment.Name = "Root";
        segment.Global = {10.0 * pose, 0, 0, 0, 0, 0, 1};
        server.SendFrame({{"Camera", {segment}}});
    });
}

// The tracker service is played here, found running by the tracker. Its port is taken with the
// tests' lock of it, so that a test case of the same namespace never holds it meanwhile.
void VivePoseLatency(benchmark::State& state)
{
    const std::string portTaken = VantorBench::TakePortAsTheTestsDo(TessalyTest::TrackerServicePort);
    if (!portTaken.empty())
        return state.SkipWithError(portTaken.c_str());
    StandInNet::LoopbackTcpServer service(TessalyTest::TrackerServicePort.Number);
    if (!service.Listening())
        return state.SkipWithError("the tracker service port is taken");
    Tessaly::TrackerSettings settings;
    settings.TrackingMode = Tessaly::TrackerType::Vive;
    if (!StartTracker(settings) || !service.WaitForClient())
        return state.SkipWithError("the Vive tracker did not connect");
    service.Send(R"(%{"function":0,"trackerCount":1,"trackerID":[{"id":"A"}]}&)");
    MeasureLatency(state, [&](int pose) {
        const std::string at = std::to_string(pose);
        service.Send(R"(%{"function":1,"timing":{"ts":)" + at + R"(},"trackers":[{"transform":{"Tx":)" + at +
                     R"(,"Ty":0,"Tz":0,"Rx":0,"Ry":0,"Rz":0,"Rw":1}}]}&)");
    });
}

}

BENCHMARK(OptitrackPoseLatency)->Unit(benchmark::kMicrosecond);
BENCHMARK(ViconPoseLatency)->Unit(benchmark::kMicrosecond);
BENCHMARK(VivePoseLatency)->Unit(benchmark::kMicrosecond);
