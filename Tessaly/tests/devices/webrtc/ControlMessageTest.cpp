#include <string>

#include <gtest/gtest.h>

#include "devices/webrtc/link/ControlMessage.h"

using namespace Tessaly::WebRTC;

namespace
{

std::string MessageBytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

}

TEST(ControlMessage, EachKindHasItsWireLayout)
{
    const struct
    {
        ControlMessage Message;
        std::string Wire;
    } cases[] = {
        {ReadyMessage{}, MessageBytes({1})},
        {LogMessage{3, "hi"}, MessageBytes({2, 3, 'h', 'i'})},
        {LogMessage{0, ""}, MessageBytes({2, 0})},
        {PeersMessage{0x01020304}, MessageBytes({3, 4, 3, 2, 1})},
        {FrameReadyMessage{2}, MessageBytes({4, 2, 0, 0, 0})},
        {ShutdownMessage{}, MessageBytes({5})},
    };
    for (const auto& entry : cases)
    {
        EXPECT_EQ(EncodeControlMessage(entry.Message), entry.Wire);
        const std::optional<ControlMessage> decoded = DecodeControlMessage(entry.Wire);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->index(), entry.Message.index());
        EXPECT_EQ(EncodeControlMessage(*decoded), entry.Wire);
    }
}

TEST(ControlMessage, RefusesWhatIsMalformed)
{
    const std::string cases[] = {
        "",
        MessageBytes({0}),
        MessageBytes({6}),
        MessageBytes({1, 0}),
        MessageBytes({5, 1}),
        MessageBytes({2}),
        MessageBytes({2, 5, 'x'}),
        MessageBytes({3, 1, 0, 0}),
        MessageBytes({3, 1, 0, 0, 0, 0}),
        MessageBytes({4}),
        MessageBytes({4, 1, 0, 0, 0, 9}),
        MessageBytes({2, 1}) + std::string(MaxLogTextBytes + 1, 'a'),
    };
    for (const std::string& bytes : cases)
        EXPECT_FALSE(DecodeControlMessage(bytes)) << bytes.size() << " bytes";
}

TEST(ControlMessage, TakesLogTextUpToItsLimit)
{
    const std::string text(MaxLogTextBytes, 'a');
    const std::optional<ControlMessage> decoded = DecodeControlMessage(EncodeControlMessage(LogMessage{4, text}));
    ASSERT_TRUE(decoded && std::holds_alternative<LogMessage>(*decoded));
    EXPECT_EQ(std::get<LogMessage>(*decoded).Level, 4);
    EXPECT_EQ(std::get<LogMessage>(*decoded).Text, text);
}
