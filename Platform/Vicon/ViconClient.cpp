/*
 * Connects to a motion-capture server over a TCP stream or a multicast group, decodes its frames
 * and answers queries about them in the axes the caller chose. Both connect calls install a socket
 * in the shared Link. GetFrame then gathers bytes in Pending, cuts them at newlines and decodes a
 * line into Frame, from which the queries look up names and turn the vectors by Mapping. Connect
 * first, then call GetFrame: until it succeeds, queries answer NoFrame. Disconnect may come from
 * another thread and ends a waiting GetFrame, but Frame, HasFrame and Mapping have no lock for the
 * queries.
 */
#include "ViconDataStreamClient.h"

#include <sys/socket.h>

#include <array>
#include <atomic>
#include <chrono>
#include <optional>
#include <cmath>
#include <mutex>

#include "StandInNet.h"
#include "ViconMulticast.h"
#include "ViconWire.h"

namespace ViconDataStreamSDK::CPP
{

namespace
{

using Axis = std::array<double, 3>;

// Each direction in the server's axes: x forward, y left, z up.
Axis DirectionVector(Direction::Enum direction)
{
    switch (direction)
    {
    case Direction::Up: return {0, 0, 1};
    case Direction::Down: return {0, 0, -1};
    case Direction::Left: return {0, 1, 0};
    case Direction::Right: return {0, -1, 0};
    case Direction::Forward: return {1, 0, 0};
    case Direction::Backward: return {-1, 0, 0};
    }
    // A value outside the enum gives the zero vector, which makes the triple product in
    // SetAxisMapping zero, so the mapping is refused as CoLinearAxes.
    return {0, 0, 0};
}

// The second operand is a bare pointer so that it can point into a pose, at its position or at the
// quaternion's vector part. Three doubles must be readable from it.
double Dot(const Axis& a, const double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Right-handed: forward {1, 0, 0} cross left {0, 1, 0} gives up {0, 0, 1}. SetAxisMapping relies
// on this sign.
Axis Cross(const Axis& a, const Axis& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

constexpr uint16_t DefaultPort = 801;

// How long a multicast client waits for a frame: the first one when it joins, and each one after.
constexpr std::chrono::seconds MulticastFrameWait{1};
// Room for the largest datagram.
constexpr size_t DatagramCapacity = 65536;

}

struct Client::Link
{
    // Atomic because Disconnect clears it and IsConnected reads it without taking ReadLock.
    std::atomic<bool> Connected{false};
    // Lets Disconnect end a wait on the socket that would otherwise last until data arrives.
    StandInNet::Wakeup Wake;
    // Held by GetFrame while it reads, so Disconnect closes the socket only after it.
    std::mutex ReadLock;
    StandInNet::UniqueFd Socket; // replaced only under ReadLock
    std::string Pending;         // bytes of the next frame line; under ReadLock
    bool Multicast = false;      // datagrams from a group rather than a stream; under ReadLock
    std::string Received;        // room for one read; under ReadLock
    // The rest belongs to the thread that calls GetFrame and the queries.
    ViconWire::Frame Frame;
    // False from each connect until GetFrame decodes a frame, so a frame of an earlier connection
    // is not served.
    bool HasFrame = false;
    // Row i is the caller's axis i written in the server's axes, so the dot product of row i with
    // a server vector is the caller's component i. The start value keeps the server's axes, and
    // connecting does not reset it.
    std::array<Axis, 3> Mapping{Axis{1, 0, 0}, Axis{0, 1, 0}, Axis{0, 0, 1}};

    // The pointer leads into Frame, so it holds only until GetFrame decodes the next one. It is
    // null exactly when result is not Success.
    const ViconWire::Segment* FindSegment(const std::string& subject, const std::string& segment,
                                          Result::Enum& result) const;
    Result::Enum QueryResult() const;

    // Space selects the pose to read, whose first three numbers are the position. With x Forward,
    // y Up and z Right the rows are {1, 0, 0}, {0, 0, 1} and {0, -1, 0}, so the server's {1, 2, 3}
    // becomes {1, 3, -2}.
    template <ViconWire::Pose ViconWire::Segment::*Space>
    Output_Translation Translation(const std::string& subject, const std::string& segment) const
    {
        // On a failed lookup the zeros stay beside the error result. Occluded keeps its default
        // false in either case.
        Output_Translation output;
        if (const ViconWire::Segment* part = FindSegment(subject, segment, output.Result))
            for (size_t axis = 0; axis < 3; ++axis)
                output.Translation[axis] = Dot(Mapping[axis], (part->*Space).data());
        return output;
    }

    // The vector part turns with the axes; the mapping is a proper rotation, so w stays.
    template <ViconWire::Pose ViconWire::Segment::*Space>
    Output_RotationQuaternion Rotation(const std::string& subject, const std::string& segment) const
    {
        Output_RotationQuaternion output;
        if (const ViconWire::Segment* part = FindSegment(subject, segment, output.Result))
        {
            // The quaternion follows the position in the pose: x, y, z at 3 to 5 and w at 6.
            for (size_t axis = 0; axis < 3; ++axis)
                output.Rotation[axis] = Dot(Mapping[axis], (part->*Space).data() + 3);
            output.Rotation[3] = (part->*Space)[6];
        }
        return output;
    }
};

Result::Enum Client::Link::QueryResult() const
{
    // Checked before HasFrame, because Frame and HasFrame outlive a disconnect and must not be
    // served after it.
    if (!Connected)
        return Result::NotConnected;
    return HasFrame ? Result::Success : Result::NoFrame;
}

// The first subject of that name decides: if it lacks the segment the answer is
// InvalidSegmentName, even when a later subject of the same name has it.
const ViconWire::Segment* Client::Link::FindSegment(const std::string& subject, const std::string& segment,
                                                    Result::Enum& result) const
{
    result = QueryResult();
    if (result != Result::Success)
        return nullptr;
    for (const ViconWire::Subject& candidate : Frame)
        if (candidate.Name == subject)
        {
            for (const ViconWire::Segment& part : candidate.Segments)
                if (part.Name == segment)
                    return &part;
            result = Result::InvalidSegmentName;
            return nullptr;
        }
    result = Result::InvalidSubjectName;
    return nullptr;
}

Client::Client() : State(std::make_unique<Link>()) {}

Client::~Client()
{
    Disconnect();
}

Output_ConfigureWireless Client::ConfigureWireless()
{
    return {Result::Success, {}};
}

// The client's state is touched only after a first frame has decoded, so each earlier return
// leaves it as it was and the local socket handle goes away with the call.
Output_Result Client::ConnectToMulticast(const std::string& localIP, const std::string& multicastIP)
{
    if (State->Connected)
        return {Result::ClientAlreadyConnected};
    in_addr local{};
    if (!ViconMulticast::ParseInterface(localIP, local))
        return {Result::InvalidHostName};
    sockaddr_in group{};
    if (!ViconMulticast::ParseGroup(multicastIP, group))
        return {Result::InvalidMulticastIP};
    StandInNet::UniqueFd socket = ViconMulticast::Join(group, local);
    if (!socket.Valid())
        return {Result::ClientConnectionFailed};
    // Joined: connected once the server is seen to transmit.
    std::string first;
    // Only proves that the datagram decodes; GetFrame decodes the same text again from Pending.
    ViconWire::Frame frame;
    // One deadline for the whole loop, so datagrams that do not decode cannot prolong the wait.
    const auto deadline = std::chrono::steady_clock::now() + MulticastFrameWait;
    std::string datagram(DatagramCapacity, '\0');
    // The text starts empty, which is no JSON, so the loop receives at least once.
    while (!ViconWire::DecodeFrame(first, frame))
    {
        // The cast drops fractions, so less than a whole millisecond left counts as zero and ends
        // the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || StandInNet::WaitReadable(socket.Get(), State->Wake, left) != StandInNet::WaitResult::Readable)
            return {Result::ServerNotTransmittingMulticast};
        const ssize_t size = ::recv(socket.Get(), datagram.data(), datagram.size(), 0);
        first.assign(datagram.data(), size > 0 ? static_cast<size_t>(size) : 0);
    }
    // GetFrame uses the socket, the mode and Pending under this lock, so they change together.
    // Connected is set last, once they all match.
    std::lock_guard lock(State->ReadLock);
    State->Socket = std::move(socket);
    State->Multicast = true;
    // The first frame is the first that GetFrame gives.
    State->Pending = first + "\n";
    State->HasFrame = false;
    State->Wake.Clear();
    State->Connected = true;
    return {Result::Success};
}

Output_Result Client::Connect(const std::string& hostName)
{
    if (State->Connected)
        return {Result::ClientAlreadyConnected};
    std::string host = hostName;
    uint16_t port = DefaultPort;
    // Without a colon the whole text is the host and the default port stays.
    if (hostName.find(':') != std::string::npos && !StandInNet::ParseHostPort(hostName, host, port))
        return {Result::InvalidHostName};
    sockaddr_in address{};
    if (!StandInNet::MakeAddress(host, port, address))
        return {Result::InvalidHostName};
    StandInNet::UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.Valid() || ::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {Result::ClientConnectionFailed};
    // Taken only after the blocking connect, so the lock is not held while the server answers.
    std::lock_guard lock(State->ReadLock);
    State->Socket = std::move(socket);
    State->Multicast = false;
    // Half a line left by an earlier stream would otherwise be joined to the first line of this
    // one.
    State->Pending.clear();
    State->HasFrame = false;
    // A signal left by an earlier Disconnect could otherwise end the first wait of GetFrame.
    State->Wake.Clear();
    State->Connected = true;
    return {Result::Success};
}

Output_Result Client::Disconnect()
{
    // Cleared before the signal, so a woken GetFrame finds the client disconnected. The exchange
    // lets just one of two simultaneous callers report Success.
    const bool wasConnected = State->Connected.exchange(false);
    // Must come before the lock: GetFrame holds ReadLock while it waits, so locking first would
    // block here until data arrived.
    State->Wake.Signal();
    std::lock_guard lock(State->ReadLock);
    State->Socket.Reset();
    return {wasConnected ? Result::Success : Result::NotConnected};
}

Output_IsConnected Client::IsConnected() const
{
    return {State->Connected};
}

// Switches nothing on, since DecodeFrame demands segments in each subject anyway; the answer only
// reflects the connection.
Output_Result Client::EnableSegmentData()
{
    return {State->Connected ? Result::Success : Result::NotConnected};
}

Output_Result Client::EnableCameraCalibrationData()
{
    return {State->Connected ? Result::Success : Result::NotConnected};
}

// The mode is not stored, and GetFrame reads the same way whatever was asked.
Output_Result Client::SetStreamMode(StreamMode::Enum mode)
{
    if (!State->Connected)
        return {Result::NotConnected};
    return {mode == StreamMode::ServerPush ? Result::Success : Result::NotImplemented};
}

// Takes effect at once, also for the frame already held, because queries apply the mapping when
// they are asked. A refused mapping leaves the former one in place, and no connection is needed.
Output_Result Client::SetAxisMapping(Direction::Enum xAxis, Direction::Enum yAxis, Direction::Enum zAxis)
{
    const std::array<Axis, 3> mapping{DirectionVector(xAxis), DirectionVector(yAxis), DirectionVector(zAxis)};
    const Axis normal = Cross(mapping[0], mapping[1]);
    // The triple product of axis vectors is exactly 1, 0 or -1, so comparing with zero needs no
    // tolerance. Forward, Left, Up gives 1; Forward, Left, Down gives -1; Forward, Backward, Up
    // gives 0.
    const double handedness = Dot(normal, mapping[2].data());
    if (handedness == 0.0)
        return {Result::CoLinearAxes};
    if (handedness < 0.0)
        return {Result::LeftHandedAxes};
    State->Mapping = mapping;
    return {Result::Success};
}

// Gives the frames in the order they arrived, one a call, not the newest: a caller that falls
// behind works through those waiting in Pending. Lines that do not decode are skipped.
Output_Result Client::GetFrame()
{
    Link& link = *State;
    std::lock_guard lock(link.ReadLock);
    std::string& chunk = link.Received;
    // A stream may be read in pieces, as Pending joins them, but recv drops the part of a datagram
    // that does not fit, so a group needs the full room.
    chunk.resize(link.Multicast ? DatagramCapacity : 4096);
    for (;;)
    {
        if (!link.Connected)
            return {Result::NotConnected};
        // Lines already buffered are used before the socket is read. From "A\nB" this takes A and
        // leaves B until its newline comes.
        const size_t end = link.Pending.find('\n');
        if (end != std::string::npos)
        {
            const std::string line = link.Pending.substr(0, end);
            link.Pending.erase(0, end + 1);
            // A failed decode leaves Frame untouched, so queries keep answering from the last good
            // one.
            if (ViconWire::DecodeFrame(line, link.Frame))
            {
                link.HasFrame = true;
                return {Result::Success};
            }
            continue;
        }
        // A group that falls silent is no lost connection: the server may transmit again.
        const std::optional<std::chrono::milliseconds> wait =
            link.Multicast ? std::optional<std::chrono::milliseconds>(MulticastFrameWait) : std::nullopt;
        const StandInNet::WaitResult ready = StandInNet::WaitReadable(link.Socket.Get(), link.Wake, wait);
        if (ready == StandInNet::WaitResult::TimedOut)
            return {Result::NoFrame};
        if (ready != StandInNet::WaitResult::Readable)
            return {Result::NotConnected};
        const ssize_t size = ::recv(link.Socket.Get(), chunk.data(), chunk.size(), 0);
        // EncodeFrame already ends its text with a newline, so the one added here leaves an empty
        // line, which fails to decode and is skipped on a later pass.
        if (link.Multicast)
        {
            // Each datagram is one frame, whatever it ends with.
            if (size > 0)
                link.Pending.append(chunk.data(), static_cast<size_t>(size)).push_back('\n');
            continue;
        }
        // This read happens only when Pending holds no complete line, so frames received before
        // the server closed have been handed out already.
        if (size <= 0)
        {
            // The server went away: the client is no longer connected.
            link.Connected = false;
            return {Result::NotConnected};
        }
        link.Pending.append(chunk.data(), static_cast<size_t>(size));
    }
}

Output_Count Client::GetSubjectCount() const
{
    const Result::Enum result = State->QueryResult();
    return {result, result == Result::Success ? static_cast<unsigned int>(State->Frame.size()) : 0u};
}

Output_Name Client::GetSubjectName(unsigned int subjectIndex) const
{
    Output_Name output{State->QueryResult(), {}};
    // Tested only on Success, so that NotConnected and NoFrame are not replaced by InvalidIndex.
    if (output.Result == Result::Success && subjectIndex >= State->Frame.size())
        output.Result = Result::InvalidIndex;
    if (output.Result == Result::Success)
        output.Name = State->Frame[subjectIndex].Name;
    return output;
}

// Zero with Success means the subject is there without segments; an unknown subject gives
// InvalidSubjectName instead.
Output_Count Client::GetSegmentCount(const std::string& subjectName) const
{
    Output_Count output{State->QueryResult(), 0};
    if (output.Result != Result::Success)
        return output;
    for (const ViconWire::Subject& subject : State->Frame)
        if (subject.Name == subjectName)
        {
            output.Count = static_cast<unsigned int>(subject.Segments.size());
            return output;
        }
    output.Result = Result::InvalidSubjectName;
    return output;
}

// The index follows the order in the current frame, so it may name another segment after the next
// GetFrame.
Output_Name Client::GetSegmentName(const std::string& subjectName, unsigned int segmentIndex) const
{
    Output_Name output{State->QueryResult(), {}};
    if (output.Result != Result::Success)
        return output;
    for (const ViconWire::Subject& subject : State->Frame)
        if (subject.Name == subjectName)
        {
            if (segmentIndex < subject.Segments.size())
                output.Name = subject.Segments[segmentIndex].Name;
            else
                output.Result = Result::InvalidIndex;
            return output;
        }
    output.Result = Result::InvalidSubjectName;
    return output;
}

Output_Translation Client::GetSegmentGlobalTranslation(const std::string& subject, const std::string& segment) const
{
    return State->Translation<&ViconWire::Segment::Global>(subject, segment);
}

Output_Translation Client::GetSegmentLocalTranslation(const std::string& subject, const std::string& segment) const
{
    return State->Translation<&ViconWire::Segment::Local>(subject, segment);
}

Output_Translation Client::GetSegmentStaticTranslation(const std::string& subject, const std::string& segment) const
{
    return State->Translation<&ViconWire::Segment::Static>(subject, segment);
}

Output_RotationQuaternion Client::GetSegmentGlobalRotationQuaternion(const std::string& subject,
                                                                     const std::string& segment) const
{
    return State->Rotation<&ViconWire::Segment::Global>(subject, segment);
}

Output_RotationQuaternion Client::GetSegmentLocalRotationQuaternion(const std::string& subject,
                                                                    const std::string& segment) const
{
    return State->Rotation<&ViconWire::Segment::Local>(subject, segment);
}

Output_RotationQuaternion Client::GetSegmentStaticRotationQuaternion(const std::string& subject,
                                                                     const std::string& segment) const
{
    return State->Rotation<&ViconWire::Segment::Static>(subject, segment);
}

}
