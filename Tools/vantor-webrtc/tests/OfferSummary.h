#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Tessaly::WebRTC::Tests
{

// What an offer's SDP says, as the library parses it.
struct OfferSummary
{
    bool Parsed = false;
    int VideoSections = 0;
    int OtherSections = 0;
    bool VideoSendOnly = false;
    std::set<std::string> VideoCodecs;
    std::vector<std::string> StreamIds;
    std::vector<std::string> TrackIds;
};

OfferSummary SummariseOffer(const std::string& sdp);

struct OfferMessage
{
    std::string Id;
    std::string Sdp;
};

// The streamer's offer message; nullopt unless it is compact JSON with exactly the keys "id",
// "sdp" and "type" ("offer"), in that order.
std::optional<OfferMessage> ReadOfferMessage(const std::string& text);

}
