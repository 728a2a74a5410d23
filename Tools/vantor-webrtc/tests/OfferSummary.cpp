/*
 * Unwraps the streamer's offer and reduces its SDP to counts, names and ids that a test can
 * compare. Text goes through ReadOfferMessage first, and the Sdp it returns is what SummariseOffer
 * expects. Neither keeps state between calls.
 */
#include "OfferSummary.h"

#include <nlohmann/json.hpp>

#include <api/jsep.h>
#include <pc/session_description.h>

namespace Tessaly::WebRTC::Tests
{

OfferSummary SummariseOffer(const std::string& sdp)
{
    OfferSummary summary;
    const std::unique_ptr<webrtc::SessionDescriptionInterface> offer = webrtc::CreateSessionDescription(webrtc::SdpType::kOffer, sdp);
    // An SDP the library can't parse leaves Parsed false and the other fields at their defaults,
    // so check Parsed before reading them.
    if (!offer)
        return summary;
    summary.Parsed = true;
    for (const cricket::ContentInfo& content : offer->description()->contents())
    {
        const cricket::MediaContentDescription* media = content.media_description();
        if (media->type() != cricket::MEDIA_TYPE_VIDEO)
        {
            ++summary.OtherSections;
            continue;
        }
        ++summary.VideoSections;
        // Overwritten per video section: with two or more, the last one decides.
        summary.VideoSendOnly = media->direction() == webrtc::RtpTransceiverDirection::kSendOnly;
        // A set, so a codec listed under several payload types appears once.
        for (const cricket::VideoCodec& codec : media->as_video()->codecs())
            summary.VideoCodecs.insert(codec.name);
        for (const cricket::StreamParams& stream : media->streams())
        {
            summary.StreamIds.push_back(stream.first_stream_id());
            summary.TrackIds.push_back(stream.id);
        }
    }
    return summary;
}

std::optional<OfferMessage> ReadOfferMessage(const std::string& text)
{
    // Exceptions are off, so malformed text gives a discarded value, which the is_object() test
    // turns away.
    const auto message = nlohmann::json::parse(text, nullptr, false);
    // The library's objects keep keys sorted, so a compact dump is the text itself only when the
    // text was compact and in order.
    if (!message.is_object() || message.size() != 3 || message.dump() != text || message.value("type", "") != "offer" ||
        !message.contains("id") || !message["id"].is_string() || !message.contains("sdp") || !message["sdp"].is_string())
        return std::nullopt;
    return OfferMessage{message["id"].get<std::string>(), message["sdp"].get<std::string>()};
}

}
