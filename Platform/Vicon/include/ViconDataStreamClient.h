#pragma once

#include <memory>
#include <string>

// Stand-in of the motion-capture data-stream SDK: the client calls the Vicon tracker makes.
// It connects over TCP to a server on this machine (ViconTestServer.h plays one) that pushes
// frames, or joins the multicast group the server transmits them on; the server streams in its
// own axes (x forward, y left, z up) and the client maps them to the axes it was asked for.

#if defined(VICON_STAND_IN_BUILD)
#define VICON_API __attribute__((visibility("default")))
#else
#define VICON_API
#endif

namespace ViconDataStreamSDK::CPP
{

namespace Result
{
enum Enum
{
    Unknown,
    NotImplemented,
    Success,
    InvalidHostName,
    InvalidMulticastIP,
    ClientAlreadyConnected,
    ClientConnectionFailed,
    ServerAlreadyTransmittingMulticast,
    ServerNotTransmittingMulticast,
    NotConnected,
    NoFrame,
    InvalidIndex,
    InvalidCameraName,
    InvalidSubjectName,
    InvalidSegmentName,
    InvalidMarkerName,
    InvalidDeviceName,
    InvalidDeviceOutputName,
    InvalidLatencySampleName,
    CoLinearAxes,
    LeftHandedAxes,
    HapticAlreadySet,
    EarlyDataRequested,
    LateDataRequested,
    InvalidOperation,
    NotSupported,
    ConfigurationFailed,
    NotPresent,
    ArgumentOutOfRange,
};
}

namespace StreamMode
{
enum Enum
{
    ClientPull,
    ClientPullPreFetch,
    ServerPush,
};
}

namespace Direction
{
enum Enum
{
    Up,
    Down,
    Left,
    Right,
    Forward,
    Backward,
};
}

struct Output_Result
{
    Result::Enum Result = Result::Unknown;
};

struct Output_ConfigureWireless
{
    Result::Enum Result = Result::Unknown;
    std::string Error;
};

struct Output_Count
{
    Result::Enum Result = Result::Unknown;
    unsigned int Count = 0;
};

struct Output_Name
{
    Result::Enum Result = Result::Unknown;
    std::string Name;
};

struct Output_Translation
{
    Result::Enum Result = Result::Unknown;
    double Translation[3] = {0.0, 0.0, 0.0}; // millimetres
    bool Occluded = false;
};

struct Output_RotationQuaternion
{
    Result::Enum Result = Result::Unknown;
    double Rotation[4] = {0.0, 0.0, 0.0, 1.0}; // x, y, z, w
    bool Occluded = false;
};

struct Output_IsConnected
{
    bool Connected = false;
};

class VICON_API Client
{
public:
    Client();
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    Output_ConfigureWireless ConfigureWireless();
    // Joins the group of "group:port" on the interface of localIP's host part; Success once a
    // first frame arrived within a second, ServerNotTransmittingMulticast when none did.
    Output_Result ConnectToMulticast(const std::string& localIP, const std::string& multicastIP);
    // "host:port", the port 801 when left out.
    Output_Result Connect(const std::string& hostName);
    // Any thread: a GetFrame waiting on another thread returns NotConnected.
    Output_Result Disconnect();
    // Any thread.
    Output_IsConnected IsConnected() const;

    Output_Result EnableSegmentData();
    Output_Result EnableCameraCalibrationData();
    // Only the server push is offered.
    Output_Result SetStreamMode(StreamMode::Enum mode);
    Output_Result SetAxisMapping(Direction::Enum xAxis, Direction::Enum yAxis, Direction::Enum zAxis);

    // Waits for the next frame the server pushes; on a group, NoFrame after a second without one.
    Output_Result GetFrame();
    Output_Count GetSubjectCount() const;
    Output_Name GetSubjectName(unsigned int subjectIndex) const;
    Output_Count GetSegmentCount(const std::string& subjectName) const;
    Output_Name GetSegmentName(const std::string& subjectName, unsigned int segmentIndex) const;
    Output_Translation GetSegmentGlobalTranslation(const std::string& subjectName, const std::string& segmentName) const;
    Output_Translation GetSegmentLocalTranslation(const std::string& subjectName, const std::string& segmentName) const;
    Output_Translation GetSegmentStaticTranslation(const std::string& subjectName, const std::string& segmentName) const;
    Output_RotationQuaternion GetSegmentGlobalRotationQuaternion(const std::string& subjectName,
                                                                 const std::string& segmentName) const;
    Output_RotationQuaternion GetSegmentLocalRotationQuaternion(const std::string& subjectName,
                                                                const std::string& segmentName) const;
    Output_RotationQuaternion GetSegmentStaticRotationQuaternion(const std::string& subjectName,
                                                                 const std::string& segmentName) const;

private:
    struct Link;
    std::unique_ptr<Link> State;
};

}
