#include "OfferSummary.h"

#include <api/jsep.h>
#include <pc/session_description.h>

namespace Tessaly::WebRTC::Tests
{

OfferSummary SummariseOffer(const std::string& sdp)
{
    OfferSummary summary;
    const std::unique_ptr<webrtc::SessionDescriptionInterface> offer = webrtc::CreateSessionDescription(webrtc::SdpType::kOffer, sdp);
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
        summary.VideoSendOnly = media->direction() == webrtc::RtpTransceiverDirection::kSendOnly;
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

}
