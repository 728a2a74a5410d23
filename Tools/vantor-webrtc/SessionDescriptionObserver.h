#pragma once

#include <functional>
#include <memory>
#include <string>

#include <api/jsep.h>

namespace Tessaly::WebRTC
{

// A session-description observer over the library's create or set form, with std::function
// slots; an unset slot does nothing. Made with rtc::make_ref_counted: once handed to the library
// its reference counting owns it.
template <class LibraryObserver>
class TSessionDescriptionObserver;

template <>
class TSessionDescriptionObserver<webrtc::CreateSessionDescriptionObserver> : public webrtc::CreateSessionDescriptionObserver
{
public:
    std::function<void(const std::string& type, const std::string& sdp)> OnSuccessSlot;
    std::function<void(const std::string& error)> OnFailureSlot;

    void OnSuccess(webrtc::SessionDescriptionInterface* description) override
    {
        // The library hands over the description.
        const std::unique_ptr<webrtc::SessionDescriptionInterface> owned(description);
        std::string sdp;
        owned->ToString(&sdp);
        if (OnSuccessSlot)
            OnSuccessSlot(owned->type(), sdp);
    }

    void OnFailure(webrtc::RTCError error) override
    {
        if (OnFailureSlot)
            OnFailureSlot(error.message());
    }
};

template <>
class TSessionDescriptionObserver<webrtc::SetSessionDescriptionObserver> : public webrtc::SetSessionDescriptionObserver
{
public:
    std::function<void()> OnSuccessSlot;
    std::function<void(const std::string& error)> OnFailureSlot;

    void OnSuccess() override
    {
        if (OnSuccessSlot)
            OnSuccessSlot();
    }

    void OnFailure(webrtc::RTCError error) override
    {
        if (OnFailureSlot)
            OnFailureSlot(error.message());
    }
};

using CreateDescriptionObserver = TSessionDescriptionObserver<webrtc::CreateSessionDescriptionObserver>;
using SetDescriptionObserver = TSessionDescriptionObserver<webrtc::SetSessionDescriptionObserver>;

}
