/*
 * Connects to a Vicon DataStream server and feeds the configured subject's pose to the tracker's
 * queue from a thread of its own. Startup connects, by multicast when possible, sets stream mode
 * and axes, and starts the thread last. The thread then loops: wait for a frame, read the subject,
 * stamp the time and queue the sample, or back off after a failure. Shutdown raises the stop flag,
 * wakes a pause, disconnects to end a wait and joins. The flag is shared under StopLock; the
 * settings and start time are written before the thread exists.
 */
#include "devices/trackers/vicon/ViconNetManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/Log.h"
#include "core/VectorMaths.h"
#include "devices/trackers/QueuedPoseTracker.h"

namespace Tessaly::Vicon
{

namespace SDK = ViconDataStreamSDK::CPP;

namespace
{

// The 32-bit factor, widened, as the tracker has always scaled.
constexpr double MillimetresToCentimetres = static_cast<double>(0.1f);

// A server that is gone is asked again soon, then less and less often.
constexpr std::chrono::milliseconds FirstRetryPause{10};
constexpr std::chrono::milliseconds LongestRetryPause{1000};
// While frames keep failing, one line in this time says how often.
constexpr std::chrono::seconds FailureLinePeriod{5};

// Puts the values into the first "{}" slots in turn; with one slot the second value goes unused,
// as for "Failed to connect to Host {}".
std::string Filled(const std::string& format, const std::string& first, const std::string& second = {})
{
    std::string text = format;
    for (const std::string* value : {&first, &second})
    {
        const size_t slot = text.find("{}");
        if (slot == std::string::npos)
            break;
        text.replace(slot, 2, *value);
    }
    return text;
}

}

MappedPose ToEngineAxes(const double (&translation)[3], const double (&rotation)[4], uint8_t coordinateSystem)
{
    const double tx = translation[0] * MillimetresToCentimetres;
    const double ty = translation[1] * MillimetresToCentimetres;
    const double tz = translation[2] * MillimetresToCentimetres;
    const auto f = [](double value) { return static_cast<float>(value); };
    // The client gives a quaternion as x, y, z, w, while Quaternion is built here with w first.
    const double qx = rotation[0], qy = rotation[1], qz = rotation[2], qw = rotation[3];
    switch (coordinateSystem)
    {
    case 0: // Z up
        // The client's (1000, 2000, 3000) mm is about (100, 200, 300) cm after scaling and comes
        // out at (-200, 300, 100).
        return {{f(-ty), f(tz), f(tx)}, Quaternion(f(qw), f(qy), f(-qz), f(-qx))};
    case 1: // Y up
        return {{f(-tx), f(ty), f(tz)}, Quaternion(f(qw), f(qx), f(-qy), f(-qz))};
    default: // X up
        return {{f(tz), f(-tx), f(ty)}, Quaternion(f(qw), f(qz), f(qx), f(-qy))};
    }
}

const char* ResultName(SDK::Result::Enum result)
{
    // Indexed by the result's number, so the entries must stay in the order of the client's enum.
    static constexpr std::array<const char*, 29> names{
        "Unknown",           "NotImplemented",
        "Success",           "InvalidHostName",
        "InvalidMulticastIP", "ClientAlreadyConnected",
        "ClientConnectionFailed", "ServerAlreadyTransmittingMulticast",
        "ServerNotTransmittingMulticast", "NotConnected",
        "NoFrame",           "InvalidIndex",
        "InvalidCameraName", "InvalidSubjectName",
        "InvalidSegmentName", "InvalidMarkerName",
        "InvalidDeviceName", "InvalidDeviceOutputName",
        "InvalidLatencySampleName", "CoLinearAxes",
        "LeftHandedAxes",    "HapticAlreadySet",
        "EarlyDataRequested", "LateDataRequested",
        "InvalidOperation",  "NotSupported",
        "ConfigurationFailed", "NotPresent",
        "ArgumentOutOfRange"};
    const auto index = static_cast<size_t>(result);
    return index < names.size() ? names[index] : "";
}

ViconNetManager::ViconNetManager(QueuedPoseTracker& samples) : Samples(samples) {}

ViconNetManager::~ViconNetManager()
{
    Shutdown();
}

bool ViconNetManager::Startup(const ViconTrackingSettings& settings)
{
    Settings = settings;
    const std::string local = Settings.LocalIP.c_str();
    const std::string multicast = Settings.MulticastAddress.c_str();
    TESSALY_LOG(Level::Info, "Attempting to connect to " + local + " ...");

    const SDK::Output_ConfigureWireless wireless = Client.ConfigureWireless();
    if (wireless.Result != SDK::Result::Success)
        TESSALY_LOG(Level::Warning, "Failed to enable wireless configuration: " + wireless.Error);

    bool connected = false;
    // Multicast needs both addresses; if one is empty or the attempt fails, the plain connection
    // below is tried with the local address as host.
    if (!local.empty() && !multicast.empty())
    {
        connected = Client.ConnectToMulticast(local, multicast).Result == SDK::Result::Success;
        if (connected)
            TESSALY_LOG(Level::Info, Filled("Successfully connected to LocalIP {} | MulticastIP {}", local, multicast));
        else
            TESSALY_LOG(Level::Warning,
                        Filled("Failed to connect to LocalIP {} | MulticastIP {}, Falling back to local connection.",
                               local, multicast));
    }
    if (!connected)
    {
        if (Client.Connect(local).Result != SDK::Result::Success)
        {
            TESSALY_LOG(Level::Warning, Filled("Failed to connect to Host {}", local));
            return false;
        }
        TESSALY_LOG(Level::Info, Filled("Successfully connected to Host {}", local));
    }

    Client.EnableSegmentData();
    Client.EnableCameraCalibrationData();
    // Failing here leaves the client connected with no thread started, so the connection stays
    // open until Shutdown.
    if (Client.SetStreamMode(SDK::StreamMode::ServerPush).Result != SDK::Result::Success)
    {
        TESSALY_LOG(Level::Error, "Failed to set stream mode!");
        return false;
    }
    using SDK::Direction::Forward, SDK::Direction::Left, SDK::Direction::Up, SDK::Direction::Right;
    // ToEngineAxes reads poses in the axes chosen here, so the two must change together: 0 goes
    // with its Z-up case, 1 with Y up and 2 with X up.
    if (Settings.CoordinateSystem == 0)
        Client.SetAxisMapping(Forward, Left, Up);
    else if (Settings.CoordinateSystem == 2)
        Client.SetAxisMapping(Up, Forward, Left);
    else
        Client.SetAxisMapping(Forward, Up, Right);

    {
        // Cleared before the thread starts; a flag left over from an earlier Shutdown would end
        // its loop at once.
        std::lock_guard lock(StopLock);
        Stopping = false;
    }
    StartTime = std::chrono::steady_clock::now();
    // Assigning over a thread that is still joinable would terminate the program, so a second
    // Startup needs a Shutdown first.
    UpdateThread = std::thread([this] { AsyncUpdateTrackerData(); });
    TESSALY_LOG(Level::Info, "Created ViconNetManager...");
    return true;
}

// The client is disconnected before the join: that is what ends a wait for a frame that
// may never come.
void ViconNetManager::Shutdown()
{
    {
        // Raised before the disconnect, so a thread that falls out of GetFrame finds it set and
        // leaves without logging a failure.
        std::lock_guard lock(StopLock);
        Stopping = true;
    }
    StopSignal.notify_all();
    const bool wasConnected = Client.IsConnected().Connected;
    Client.Disconnect();
    // Without a thread there is nothing to join, which allows a call after a failed Startup or a
    // second call from the destructor.
    if (UpdateThread.joinable())
        UpdateThread.join();
    if (wasConnected)
        TESSALY_LOG(Level::Info, "Disconnecting...");
}

void ViconNetManager::AsyncUpdateTrackerData()
{
    int failures = 0;
    while (!StopRequested())
    {
        const SDK::Result::Enum result = Client.GetFrame().Result;
        if (result != SDK::Result::Success)
        {
            // The frame that the shutdown's disconnect cut short is no failure.
            if (!StopRequested())
                BackOff(result, ++failures);
            continue;
        }
        // The next failure counts as the first again: logged at once and followed by the shortest
        // pause.
        failures = 0;
        // A frame without the subject queues nothing and is no failure either.
        if (std::optional<TrackerPose> sample = ReadSubjectPose())
        {
            // Stamped on arrival: seconds since the link was set up.
            sample->Time = std::chrono::duration<double>(std::chrono::steady_clock::now() - StartTime).count();
            Samples.Enqueue(*sample);
        }
    }
}

bool ViconNetManager::StopRequested()
{
    std::lock_guard lock(StopLock);
    return Stopping;
}

void ViconNetManager::BackOff(SDK::Result::Enum result, int failures)
{
    const auto now = std::chrono::steady_clock::now();
    const std::string line = Filled("Failed to get Vicon frame, reason: {}", ResultName(result));
    if (failures == 1)
    {
        TESSALY_LOG_AS("AsyncUpdateTrackerData", Level::Warning, line);
        LastFailureLine = now;
    }
    else if (now - LastFailureLine >= FailureLinePeriod)
    {
        TESSALY_LOG_AS("AsyncUpdateTrackerData", Level::Warning,
                       line + " (" + std::to_string(failures) + " failed frames in a row)");
        LastFailureLine = now;
    }
    // The pause doubles from 10 ms: the third failure waits 40 ms, the seventh 640, and the eighth
    // would wait 1280 but is held to 1000. The cap of 10 keeps the shift in range however long the
    // failures last.
    const int doublings = std::min(failures - 1, 10);
    const auto pause = std::min(LongestRetryPause, FirstRetryPause * (1 << doublings));
    std::unique_lock lock(StopLock);
    // The predicate ends the pause early on Shutdown and returns at once if the flag was already
    // set.
    StopSignal.wait_for(lock, pause, [this] { return Stopping; });
}

std::optional<TrackerPose> ViconNetManager::ReadSubjectPose() const
{
    const std::string wanted = Settings.SubjectName.c_str();
    std::optional<TrackerPose> sample;
    const unsigned int subjects = Client.GetSubjectCount().Count;
    for (unsigned int subject = 0; subject < subjects; ++subject)
    {
        if (Client.GetSubjectName(subject).Name != wanted)
            continue;
        const unsigned int segments = Client.GetSegmentCount(wanted).Count;
        for (unsigned int segment = 0; segment < segments; ++segment)
        {
            const std::string name = Client.GetSegmentName(wanted, segment).Name;
            SDK::Output_Translation translation;
            SDK::Output_RotationQuaternion rotation;
            if (Settings.SegmentSpace == 0)
            {
                translation = Client.GetSegmentGlobalTranslation(wanted, name);
                rotation = Client.GetSegmentGlobalRotationQuaternion(wanted, name);
            }
            else if (Settings.SegmentSpace == 1)
            {
                translation = Client.GetSegmentLocalTranslation(wanted, name);
                rotation = Client.GetSegmentLocalRotationQuaternion(wanted, name);
            }
            else
            {
                translation = Client.GetSegmentStaticTranslation(wanted, name);
                rotation = Client.GetSegmentStaticRotationQuaternion(wanted, name);
            }
            const MappedPose mapped = ToEngineAxes(translation.Translation, rotation.Rotation, Settings.CoordinateSystem);
            // Overwritten on each turn, so the last segment wins; the time stays 0 until
            // AsyncUpdateTrackerData stamps it.
            sample = TrackerPose{mapped.Position, QuaternionToRotator(mapped.Rotation), 0.0, {}};
        }
    }
    return sample;
}

}
