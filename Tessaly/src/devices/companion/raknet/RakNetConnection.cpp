/*
 * Carries messages over datagrams for one RakNet connection, adding repetition, ordering and
 * splitting. Send only cuts a message into frames and queues them; Flush packs them into datagrams
 * for the sink, repeats overdue ones and writes the pending acknowledgements, so it has to be
 * called regularly. Receive parses a datagram, notes its number for the next Flush, drops repeated
 * frames, joins split messages and delivers in order. InFlight maps a datagram number to the
 * reliable frames it carried, and Unacked holds those frames until acknowledged. There is no lock,
 * so calls must not overlap.
 */
#include "devices/companion/raknet/RakNetConnection.h"

#include <algorithm>
#include <cmath>

namespace Tessaly::RakNet
{

namespace
{

// Counts reliable frames that are sent but not acknowledged; Flush stops taking new frames once
// this many are waiting.
constexpr size_t SendWindowFrames = 256;
// After a wider gap the missing datagrams are not reported, and the remote side's own timeout has
// to bring their frames back.
constexpr uint32_t LargestNakGap = 1024;
// Reliable indices further ahead than this are taken as nonsense, not as a gap to remember.
constexpr uint32_t LargestReliableGap = 1u << 20;
constexpr size_t MaximumHeldPerChannel = 8192;
constexpr size_t MaximumAssemblies = 64;
constexpr size_t MaximumMessageBytes = 16u << 20;
// All messages in pieces of one connection together.
constexpr size_t MaximumAssemblyBytes = 32u << 20;
constexpr double InitialRetransmissionMs = 300.0;
constexpr double MinimumRetransmissionMs = 30.0;
constexpr double MaximumRetransmissionMs = 1000.0;
// The peer acknowledges on its own update tick, not at once.
constexpr double AcknowledgementDelayMs = 10.0;
constexpr auto ForgetUnacknowledgedDatagram = std::chrono::seconds(5);

uint32_t Next24(uint32_t value)
{
    return (value + 1) & Uint24Mask;
}

void AppendNumber(std::vector<NumberRange>& ranges, uint32_t number)
{
    // Only the last range can grow: 7, 8, 9 become one range, while 7, 9, 8 become three. No range
    // runs across the wrap from the largest 24-bit number to 0.
    if (!ranges.empty() && ranges.back().Last != Uint24Mask && ranges.back().Last + 1 == number)
        ranges.back().Last = number;
    else
        ranges.push_back({number, number});
}

}

RakNetConnection::RakNetConnection(uint16_t mtu, TimePoint now)
    : DatagramSize(static_cast<uint16_t>(std::clamp(mtu, MinimumMtu, MaximumMtu) - UdpHeaderSize)), LastReceive(now)
{
}

bool RakNetConnection::Send(std::span<const uint8_t> message, PacketReliability reliability, uint8_t channel)
{
    // True from this method means queued, not sent and not received.
    if (message.empty() || channel >= ChannelCount)
        return false;
    FrameHeader header;
    header.Reliability = WireReliability(reliability);
    header.Channel = channel;
    // The whole message is measured with its real header. Pieces use the largest possible header,
    // because the split fields and a switch to reliable make it longer.
    const size_t wholeLimit = DatagramSize - DataDatagramHeaderSize - FrameHeaderSize(header);
    const size_t fragmentSize = DatagramSize - DataDatagramHeaderSize - MaximumFrameHeaderSize;
    // Rounded up: with room for 1400 bytes, a message of 3000 makes 3 pieces of 1400, 1400 and
    // 200.
    const size_t fragments = (message.size() + fragmentSize - 1) / fragmentSize;
    // Refused before any index is taken. A used order index without a message would leave the
    // receiver waiting for it.
    if (message.size() > wholeLimit && fragments > MaximumSplitCount)
        return false;

    if (IsSequenced(header.Reliability))
    {
        // A sequenced message takes the current order index without using it up. After ordered
        // message 5, two sequenced ones carry order 6 with sequence 0 and 1, and the next ordered
        // message is also 6.
        header.OrderIndex = OrderWrite[channel];
        header.SequenceIndex = SequenceWrite[channel];
        SequenceWrite[channel] = Next24(SequenceWrite[channel]);
    }
    else if (IsOrdered(header.Reliability))
    {
        header.OrderIndex = OrderWrite[channel];
        OrderWrite[channel] = Next24(OrderWrite[channel]);
        // Sequence numbers restart behind each ordered message; Deliver resets its side at the
        // same point.
        SequenceWrite[channel] = 0;
    }
    if (message.size() <= wholeLimit)
    {
        QueueFrame(header, message);
        return true;
    }
    // A message in pieces is only whole when every piece arrives.
    if (header.Reliability == PacketReliability::Unreliable)
        header.Reliability = PacketReliability::Reliable;
    else if (header.Reliability == PacketReliability::UnreliableSequenced)
        header.Reliability = PacketReliability::ReliableSequenced;
    // All pieces share one split id and order index, while QueueFrame gives each its own reliable
    // index.
    header.Split = SplitInfo{static_cast<uint32_t>(fragments), NextSplitId++, 0};
    for (size_t index = 0; index < fragments; ++index)
    {
        header.Split->Index = static_cast<uint32_t>(index);
        const size_t offset = index * fragmentSize;
        QueueFrame(header, message.subspan(offset, std::min(fragmentSize, message.size() - offset)));
    }
    return true;
}

void RakNetConnection::QueueFrame(const FrameHeader& header, std::span<const uint8_t> payload)
{
    OutFrame frame;
    frame.Header = header;
    if (IsReliable(header.Reliability))
    {
        // The index stays with the frame when it is sent again; only the datagram number is new.
        // That lets the receiver recognise a repeat.
        frame.Header.ReliableIndex = NextReliable;
        NextReliable = Next24(NextReliable);
    }
    // Copied, so the caller's bytes are not needed after Send.
    frame.Payload.assign(payload.begin(), payload.end());
    SendQueue.push_back(std::move(frame));
}

bool RakNetConnection::Receive(std::span<const uint8_t> bytes, TimePoint now,
                               std::vector<std::vector<uint8_t>>& delivered)
{
    const std::optional<Datagram> datagram = ParseDatagram(bytes);
    // A datagram that cannot be parsed does not count as a sign of life: LastReceive stays as it
    // was.
    if (!datagram)
        return false;
    LastReceive = now;
    if (datagram->Type != Datagram::Kind::Data)
    {
        HandleAcknowledgements(*datagram, now);
        return true;
    }
    // Noted before the frames are looked at, so a repeated datagram is acknowledged again.
    // Otherwise a lost acknowledgement would keep the remote side repeating it.
    NoteDatagramNumber(datagram->Number);
    for (const Frame& frame : datagram->Frames)
        HandleFrame(frame, delivered);
    return true;
}

void RakNetConnection::HandleAcknowledgements(const Datagram& datagram, TimePoint now)
{
    const bool nak = datagram.Type == Datagram::Kind::Nak;
    for (const NumberRange& range : datagram.Ranges)
        ForEachInFlight(range, [&](uint32_t number) {
            // Always found, because ForEachInFlight passes on only numbers that are in the map.
            const auto sent = InFlight.find(number);
            for (uint32_t index : sent->second.ReliableIndices)
            {
                const auto frame = Unacked.find(index);
                // The frame may be gone already, when another datagram that carried it was
                // acknowledged first.
                if (frame == Unacked.end())
                    continue;
                if (!nak)
                    Unacked.erase(frame);
                else if (!frame->second.ResendQueued)
                {
                    frame->second.ResendQueued = true;
                    ResendQueue.push_back(index);
                }
            }
            // Each repeat travels under a new datagram number, so the time belongs to exactly this
            // transmission.
            if (!nak)
                SampleRoundTrip(now - sent->second.Sent);
            InFlight.erase(sent);
        });
}

// A wide range is walked through what is in flight rather than number by number.
void RakNetConnection::ForEachInFlight(const NumberRange& range, const std::function<void(uint32_t)>& action)
{
    // The numbers are collected first because the action erases from InFlight, which would break a
    // running iteration.
    std::vector<uint32_t> numbers;
    // A range of 10 to 12 with 200 datagrams in flight costs three lookups. A range over all
    // numbers walks the map instead.
    if (range.Last - range.First < InFlight.size())
    {
        for (uint32_t number = range.First;; ++number)
        {
            if (InFlight.count(number))
                numbers.push_back(number);
            if (number == range.Last)
                break;
        }
    }
    else
        for (auto it = InFlight.lower_bound(range.First); it != InFlight.end() && it->first <= range.Last; ++it)
            numbers.push_back(it->first);
    for (uint32_t number : numbers)
        action(number);
}

void RakNetConnection::NoteDatagramNumber(uint32_t number)
{
    AppendNumber(PendingAcks, number);
    if (number == ExpectedDatagram)
        ExpectedDatagram = Next24(number);
    else if (Uint24Ahead(number, ExpectedDatagram))
    {
        // When 5 is expected and 8 arrives, 5 to 7 are reported missing and 9 is expected next. If
        // 6 still arrives, it is just acknowledged.
        if (((number - ExpectedDatagram) & Uint24Mask) <= LargestNakGap)
            for (uint32_t missing = ExpectedDatagram; missing != number; missing = Next24(missing))
                AppendNumber(PendingNaks, missing);
        ExpectedDatagram = Next24(number);
    }
}

void RakNetConnection::HandleFrame(const Frame& frame, std::vector<std::vector<uint8_t>>& delivered)
{
    // Repeats are dropped before joining and delivery, so neither step sees the same reliable
    // frame twice.
    if (IsReliable(frame.Header.Reliability) && !AcceptReliableIndex(frame.Header.ReliableIndex))
        return;
    if (!frame.Header.Split)
    {
        Deliver(frame.Header, std::vector<uint8_t>(frame.Payload.begin(), frame.Payload.end()), delivered);
        return;
    }
    if (std::optional<std::vector<uint8_t>> whole = Assemble(frame))
        Deliver(frame.Header, std::move(*whole), delivered);
}

// False for an index seen before.
bool RakNetConnection::AcceptReliableIndex(uint32_t index)
{
    // ReliableBase is the lowest index not yet seen. With a base of 10, index 9 wraps to a
    // distance of 16777215 and is refused as old.
    const uint32_t distance = (index - ReliableBase) & Uint24Mask;
    if (distance >= LargestReliableGap || ReliableAhead.count(index))
        return false;
    ReliableAhead.insert(index);
    // Moves the base over the indices that arrived early. With base 11 and 12 already there, the
    // arrival of 11 moves it to 13 and empties the set.
    while (ReliableAhead.erase(ReliableBase))
        ReliableBase = Next24(ReliableBase);
    return true;
}

std::optional<std::vector<uint8_t>> RakNetConnection::Assemble(const Frame& frame)
{
    const SplitInfo& split = *frame.Header.Split;
    if (split.Count > MaximumSplitCount)
        return std::nullopt;
    auto assembly = Assemblies.find(split.Id);
    if (assembly == Assemblies.end())
    {
        // A piece of an unreliable message that never completes must not block the others.
        if (Assemblies.size() >= MaximumAssemblies)
        {
            // Age counts when an assembly was started, not when its last piece came.
            const auto oldest = std::min_element(Assemblies.begin(), Assemblies.end(),
                                                 [](const auto& a, const auto& b) { return a.second.Age < b.second.Age; });
            // AssemblyBytes is the sum over all open assemblies, so each erase has to take its
            // share off first.
            AssemblyBytes -= oldest->second.Bytes;
            Assemblies.erase(oldest);
        }
        Assembly fresh;
        fresh.Count = split.Count;
        fresh.Age = NextAssemblyAge++;
        fresh.Parts.resize(split.Count);
        assembly = Assemblies.emplace(split.Id, std::move(fresh)).first;
    }
    Assembly& parts = assembly->second;
    // A filled slot means that the piece has arrived. A repeated piece, or one that disagrees
    // about the count, changes nothing.
    if (parts.Count != split.Count || !parts.Parts[split.Index].empty())
        return std::nullopt;
    if (parts.Bytes + frame.Payload.size() > MaximumMessageBytes ||
        AssemblyBytes + frame.Payload.size() > MaximumAssemblyBytes)
    {
        AssemblyBytes -= parts.Bytes;
        Assemblies.erase(assembly);
        return std::nullopt;
    }
    parts.Parts[split.Index].assign(frame.Payload.begin(), frame.Payload.end());
    parts.Bytes += frame.Payload.size();
    AssemblyBytes += frame.Payload.size();
    // Pieces may come in any order; they are joined by index once the last one is there.
    if (++parts.Received < parts.Count)
        return std::nullopt;
    std::vector<uint8_t> whole;
    whole.reserve(parts.Bytes);
    for (const std::vector<uint8_t>& part : parts.Parts)
        whole.insert(whole.end(), part.begin(), part.end());
    AssemblyBytes -= parts.Bytes;
    Assemblies.erase(assembly);
    return whole;
}

void RakNetConnection::Deliver(const FrameHeader& header, std::vector<uint8_t> message,
                               std::vector<std::vector<uint8_t>>& delivered)
{
    const uint8_t channel = header.Channel;
    if (IsOrdered(header.Reliability))
    {
        if (channel >= ChannelCount)
            return;
        if (header.OrderIndex != OrderRead[channel])
        {
            // A message from the future waits for its turn, an older one is dropped. With 4
            // expected, 5 is held, and the arrival of 4 delivers 4 and 5.
            if (Uint24Ahead(header.OrderIndex, OrderRead[channel]) && OrderHeld[channel].size() < MaximumHeldPerChannel)
                OrderHeld[channel].emplace(header.OrderIndex, std::move(message));
            return;
        }
        delivered.push_back(std::move(message));
        OrderRead[channel] = Next24(OrderRead[channel]);
        // The sequenced messages that follow count from 0 again, as in Send.
        HighestSequence[channel] = 0;
        auto& held = OrderHeld[channel];
        for (auto next = held.find(OrderRead[channel]); next != held.end(); next = held.find(OrderRead[channel]))
        {
            delivered.push_back(std::move(next->second));
            held.erase(next);
            OrderRead[channel] = Next24(OrderRead[channel]);
        }
        return;
    }
    if (IsSequenced(header.Reliability))
    {
        // A sequenced message counts only between the two ordered messages it was sent between.
        if (channel >= ChannelCount || header.OrderIndex != OrderRead[channel])
            return;
        if (header.SequenceIndex != HighestSequence[channel] &&
            !Uint24Ahead(header.SequenceIndex, HighestSequence[channel]))
            return;
        // Holds the next sequence number and not the highest one seen. After 3 it is 4; when 6
        // then arrives it is delivered, and a late 5 is dropped.
        HighestSequence[channel] = Next24(header.SequenceIndex);
    }
    delivered.push_back(std::move(message));
}

void RakNetConnection::Flush(TimePoint now, const DatagramSink& sink)
{
    WriteAcknowledgementDatagrams(PendingAcks, false, sink);
    WriteAcknowledgementDatagrams(PendingNaks, true, sink);

    // Overdue frames join the ones reported missing. The flag keeps an index from being queued
    // twice.
    for (auto& [index, frame] : Unacked)
        if (!frame.ResendQueued && frame.ResendAt <= now)
        {
            frame.ResendQueued = true;
            ResendQueue.push_back(index);
        }

    std::vector<uint8_t> datagram;
    std::vector<uint32_t> reliable;
    uint32_t number = 0;
    const auto finish = [&] {
        if (datagram.empty())
            return;
        sink(datagram);
        // A datagram with only unreliable frames is not remembered, as nothing in it would be
        // repeated. The clear below makes the moved-from list usable again.
        if (!reliable.empty())
            InFlight[number] = SentDatagram{now, std::move(reliable)};
        datagram.clear();
        reliable.clear();
    };
    const auto add = [&](const OutFrame& frame) {
        // A frame that does not fit closes the current datagram and opens the next. Send has
        // already limited each frame so that it fits into an empty one.
        if (datagram.size() + FrameHeaderSize(frame.Header) + frame.Payload.size() > DatagramSize)
            finish();
        if (datagram.empty())
        {
            number = NextDatagram;
            NextDatagram = Next24(NextDatagram);
            WriteDataHeader(datagram, number);
        }
        WriteFrame(datagram, frame.Header, frame.Payload);
    };

    const Clock::duration timeout = RetransmissionTimeout();
    for (uint32_t index : ResendQueue)
    {
        const auto frame = Unacked.find(index);
        if (frame == Unacked.end())
            continue;
        add(frame->second);
        // Must follow add, which may close the previous datagram and empty this list. Added
        // earlier, the index would be filed under the wrong datagram.
        reliable.push_back(index);
        frame->second.ResendQueued = false;
        frame->second.ResendAt = now + timeout;
    }
    ResendQueue.clear();

    while (!SendQueue.empty())
    {
        OutFrame& frame = SendQueue.front();
        const bool isReliable = IsReliable(frame.Header.Reliability);
        // Stops the whole queue, so unreliable frames behind a waiting reliable one wait as well
        // and the order is kept.
        if (isReliable && Unacked.size() >= SendWindowFrames)
            break;
        add(frame);
        if (isReliable)
        {
            const uint32_t index = frame.Header.ReliableIndex;
            reliable.push_back(index);
            // Set once and not renewed by repeats, because IsDead measures from the first attempt.
            frame.FirstSent = now;
            frame.ResendAt = now + timeout;
            Unacked.insert_or_assign(index, std::move(frame));
        }
        SendQueue.pop_front();
    }
    finish();

    // An acknowledgement that got lost leaves its datagram behind; its frames went again anyway.
    for (auto it = InFlight.begin(); it != InFlight.end();)
        it = now - it->second.Sent > ForgetUnacknowledgedDatagram ? InFlight.erase(it) : std::next(it);
}

void RakNetConnection::WriteAcknowledgementDatagrams(std::vector<NumberRange>& ranges, bool nak,
                                                     const DatagramSink& sink)
{
    std::span<const NumberRange> left(ranges);
    std::vector<uint8_t> datagram;
    while (!left.empty())
    {
        datagram.clear();
        // The call returns how many ranges it wrote. It must take at least one each time for the
        // loop to end.
        left = left.subspan(WriteAcknowledgements(datagram, nak, left, DatagramSize));
        sink(datagram);
    }
    ranges.clear();
}

bool RakNetConnection::IsDead(TimePoint now, std::chrono::milliseconds timeout) const
{
    if (now - LastReceive > timeout)
        return true;
    // Catches a remote system that still sends but has left a reliable frame unacknowledged for
    // the whole timeout.
    return std::any_of(Unacked.begin(), Unacked.end(),
                       [&](const auto& entry) { return now - entry.second.FirstSent > timeout; });
}

void RakNetConnection::SampleRoundTrip(std::chrono::duration<double, std::milli> sample)
{
    const double ms = sample.count();
    if (SmoothedRoundTripMs < 0.0)
    {
        SmoothedRoundTripMs = ms;
        RoundTripVarianceMs = ms / 2.0;
        return;
    }
    // Uses the old average, so it has to come before the next line. After samples of 80 and 120 ms
    // the variance stays 40 and the average becomes 85.
    RoundTripVarianceMs = 0.75 * RoundTripVarianceMs + 0.25 * std::abs(SmoothedRoundTripMs - ms);
    SmoothedRoundTripMs = 0.875 * SmoothedRoundTripMs + 0.125 * ms;
}

RakNetConnection::Clock::duration RakNetConnection::RetransmissionTimeout() const
{
    // A negative average means no sample yet. A first sample of 80 ms gives 80 + 4 * 40 + 10 = 250
    // ms; one of 2 ms gives 16, raised to 30.
    const double ms = SmoothedRoundTripMs < 0.0
                          ? InitialRetransmissionMs
                          : std::clamp(SmoothedRoundTripMs + 4.0 * RoundTripVarianceMs + AcknowledgementDelayMs,
                                       MinimumRetransmissionMs, MaximumRetransmissionMs);
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

}
