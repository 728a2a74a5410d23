/*
 * Feeds capture messages in XML to the parser and checks the event and the name it returns. The
 * root element decides the event, and the VALUE of the first Name element gives the name.
 */
#include <gtest/gtest.h>

#include "devices/remote/ShogunMessage.h"

using namespace Tessaly;

namespace
{

TEST(ShogunMessage, ReadsTheEventAndTheFirstName)
{
    struct Case
    {
        const char* Text;
        ShogunCapture::Event Kind;
        const char* Name;
    };
    // A missing Name, or one whose attribute is spelled value in lower case, still gives a
    // capture, only with an empty name. Attribute names therefore have to match in case.
    const Case cases[] = {
        {R"(<?xml version="1.0"?><CaptureStart><Name VALUE="Walk_01"/><Notes VALUE=""/></CaptureStart>)",
         ShogunCapture::Event::Start, "Walk_01"},
        {R"(<CaptureStop RESULT="SUCCESS"><Name VALUE="Walk_01"/></CaptureStop>)", ShogunCapture::Event::Stop,
         "Walk_01"},
        {R"(<CaptureStart><Name VALUE="First"/><Name VALUE="Second"/></CaptureStart>)", ShogunCapture::Event::Start,
         "First"},
        {R"(<CaptureStart><Description VALUE="x"/></CaptureStart>)", ShogunCapture::Event::Start, ""},
        {R"(<CaptureStart><Name value="lower"/></CaptureStart>)", ShogunCapture::Event::Start, ""},
    };
    for (const Case& example : cases)
    {
        const std::optional<ShogunCapture> capture = ParseShogunMessage(example.Text);
        ASSERT_TRUE(capture) << example.Text;
        EXPECT_EQ(capture->Kind, example.Kind) << example.Text;
        EXPECT_EQ(capture->Name, example.Name) << example.Text;
    }
}

TEST(ShogunMessage, IgnoresOtherText)
{
    // An unclosed <CaptureStart> is not well-formed XML. <capturestart/> is, but element names
    // have to match in case too, and a Name under another root is not enough.
    for (const char* text : {"", "not xml", "<CaptureStart>", "<capturestart/>", "<Other><Name VALUE=\"x\"/></Other>"})
        EXPECT_FALSE(ParseShogunMessage(text)) << text;
}

}
