#include <string>

#include <gtest/gtest.h>

#include "devices/webrtc/link/ControlMessage.h"

using namespace Tessaly::WebRTC;

namespace
{

std::string Bytes(std::initializer_list<int> values)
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
        {ReadyMessage{}, Bytes({1})},
        {LogMessage{3, "hi"}, Bytes({2, 3, 'h', 'i'})},
        {LogMessage{0, ""}, Bytes({2, 0})},
        {PeersMessage{0x01020304}, Bytes({3, 4, 3, 2, 1})},
        {FrameReadyMessage{2}, Bytes({4, 2, 0, 0, 0})},
        {ShutdownMessage{}, Bytes({5})},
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
        Bytes({0}),
        Bytes({6}),
        Bytes({1, 0}),
        Bytes({5, 1}),
        Bytes({2}),
        Bytes({2, 5, 'x'}),
        Bytes({3, 1, 0, 0}),
        Bytes({3, 1, 0, 0, 0, 0}),
        Bytes({4}),
        Bytes({4, 1, 0, 0, 0, 9}),
        Bytes({2, 1}) + std::string(MaxLogTextBytes + 1, 'a'),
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
