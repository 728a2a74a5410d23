#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "devices/companion/raknet/RakNetDatagram.h"
#include "devices/companion/raknet/RakNetWire.h"

namespace Tessaly::RakNet
{

// The reliability layer of one connection, without a socket: messages in, datagrams out, and
// the other way round. Reliable frames are sent again on a NAK or when their acknowledgement is
// late; large messages travel split and are put together again; ordered and sequenced messages
// keep the order of their channel. Time is handed in, so the layer can be driven by a test.
class RakNetConnection
{
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;
    using DatagramSink = std::function<void(std::span<const uint8_t>)>;

    static constexpr uint8_t ChannelCount = 32;
    // Fragments of one message; RakNet's own limit is far above what the link sends.
    static constexpr uint32_t MaximumSplitCount = 8192;

    RakNetConnection(uint16_t mtu, TimePoint now);

    // Queues a message; false when it is empty, too large or for a channel that does not exist.
    bool Send(std::span<const uint8_t> message, PacketReliability reliability, uint8_t channel);
    // Takes one datagram; the messages it completes are appended to delivered. False when the
    // bytes are no datagram.
    bool Receive(std::span<const uint8_t> bytes, TimePoint now, std::vector<std::vector<uint8_t>>& delivered);
    // Writes what is due: acknowledgements, reliable frames that are late, queued messages.
    void Flush(TimePoint now, const DatagramSink& sink);

    // Reliable frames sent or queued and not yet acknowledged.
    bool HasUnacknowledged() const { return !Unacked.empty() || !SendQueue.empty(); }
    // Nothing heard for the timeout, or a reliable frame unacknowledged for that long.
    bool IsDead(TimePoint now, std::chrono::milliseconds timeout) const;
    uint16_t Mtu() const { return static_cast<uint16_t>(DatagramSize + UdpHeaderSize); }

private:
    struct OutFrame
    {
        FrameHeader Header;
        std::vector<uint8_t> Payload;
        TimePoint FirstSent;
        TimePoint ResendAt;
        bool ResendQueued = false;
    };

    struct SentDatagram
    {
        TimePoint Sent;
        std::vector<uint32_t> ReliableIndices;
    };

    struct Assembly
    {
        uint32_t Count = 0;
        uint32_t Received = 0;
        size_t Bytes = 0;
        uint64_t Age = 0;
        std::vector<std::vector<uint8_t>> Parts;
    };

    void QueueFrame(const FrameHeader& header, std::span<const uint8_t> payload);
    void HandleAcknowledgements(const Datagram& datagram, TimePoint now);
    void ForEachInFlight(const NumberRange& range, const std::function<void(uint32_t)>& action);
    void NoteDatagramNumber(uint32_t number);
    void HandleFrame(const Frame& frame, std::vector<std::vector<uint8_t>>& delivered);
    bool AcceptReliableIndex(uint32_t index);
    std::optional<std::vector<uint8_t>> Assemble(const Frame& frame);
    void Deliver(const FrameHeader& header, std::vector<uint8_t> message, std::vector<std::vector<uint8_t>>& delivered);
    void WriteAcknowledgementDatagrams(std::vector<NumberRange>& ranges, bool nak, const DatagramSink& sink);
    void SampleRoundTrip(std::chrono::duration<double, std::milli> sample);
    Clock::duration RetransmissionTimeout() const;

    uint16_t DatagramSize;
    TimePoint LastReceive;

    // Sending.
    uint32_t NextDatagram = 0;
    uint32_t NextReliable = 0;
    uint16_t NextSplitId = 0;
    std::array<uint32_t, ChannelCount> OrderWrite{};
    std::array<uint32_t, ChannelCount> SequenceWrite{};
    std::deque<OutFrame> SendQueue;
    std::map<uint32_t, OutFrame> Unacked;
    std::vector<uint32_t> ResendQueue;
    std::map<uint32_t, SentDatagram> InFlight;
    double SmoothedRoundTripMs = -1.0;
    double RoundTripVarianceMs = 0.0;

    // Receiving.
    uint32_t ExpectedDatagram = 0;
    std::vector<NumberRange> PendingAcks;
    std::vector<NumberRange> PendingNaks;
    uint32_t ReliableBase = 0;
    std::set<uint32_t> ReliableAhead;
    std::array<uint32_t, ChannelCount> OrderRead{};
    std::array<uint32_t, ChannelCount> HighestSequence{};
    std::array<std::map<uint32_t, std::vector<uint8_t>>, ChannelCount> OrderHeld;
    std::map<uint16_t, Assembly> Assemblies;
    size_t AssemblyBytes = 0;
    uint64_t NextAssemblyAge = 0;
};

}
