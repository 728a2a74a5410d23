/*
 * Reads a capture's start or stop and its name from a small XML text, such as a CaptureStart root
 * whose Name child has VALUE="walk".
 */
#include "devices/remote/ShogunMessage.h"

#include <cstring>

#include <pugixml.hpp>

namespace Tessaly
{

std::optional<ShogunCapture> ParseShogunMessage(std::string_view text)
{
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size()))
        return std::nullopt;
    const pugi::xml_node root = document.first_child();
    ShogunCapture capture;
    if (std::strcmp(root.name(), "CaptureStart") == 0)
        capture.Kind = ShogunCapture::Event::Start;
    else if (std::strcmp(root.name(), "CaptureStop") == 0)
        capture.Kind = ShogunCapture::Event::Stop;
    else
        return std::nullopt;
    // A missing child or attribute yields an empty string in pugixml, not null.
    capture.Name = root.child("Name").attribute("VALUE").value();
    return capture;
}

}
