/*
 * Mirrors the operator's state to the companion app as small typed packages. The camera transform
 * goes out on every call, the NDI source name on a full refresh, and the others when their source
 * changed or on a full refresh. One call builds a UiPackageSender, which reads the change triggers
 * first, then sends the live or the review variant of the name, timeline, scaling, format and lens
 * packages, and last the packages both modes share. What was sent before stays in one SentUiState
 * that outlives the sender. That state has no lock, so calls must come one at a time.
 */
#include "devices/companion/CompanionUiPackages.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "core/Main.h"
#include "core/TimeTexts.h"
#include "core/camera/FieldOfView.h"
#include "devices/NdiOutputSlot.h"
#include "devices/companion/CompanionAppController.h"
#include "devices/webrtc/WebRTCOutputSlot.h"
#include "takes/Recording.h"

namespace Tessaly
{

namespace
{

constexpr char LogTag[] = "SendUIPackagesIfRequired";

// What was sent last, for the whole process: a server started again sends only what changed
// since, besides its one full refresh.
struct SentUiState
{
    // Catches takes added or removed; a change that leaves the count the same has to come through
    // the other two triggers in ReadTakeListChange.
    uint32_t RecordingCount = 0;
    // This and ReviewTime are written only during a review, so they go stale in live mode. That
    // does no harm, because entering a review forces a full refresh.
    uint32_t ReviewedId = 0;
    double ReviewTime = 0.0;
    bool ReviewMode = false;
    // The counters are only tested for being different, so it does not matter by how much a
    // section's counter moved between two calls.
    uint32_t ScalingCounter = 0;
    uint32_t RecordingSettingsCounter = 0;
    uint32_t LensProfilesCounter = 0;
    uint32_t OutputFormatsCounter = 0;
    uint32_t CameraProfilesCounter = 0;
    uint32_t CameraSelectionCounter = 0;
    uint32_t FocusCounter = 0;
    // From here on the values belong to the live packages and are not updated during a review.
    // Leaving the review is a full refresh, which stores and sends them again.
    uint8_t Recording = 0;
    float TakeLength = 0.0f;
    float PlaybackTime = 0.0f;
    float MasterStart = 0.0f;
    float MasterEnd = 0.0f;
    uint8_t HasMasterSequence = 0;
    float FStop = 0.0f;
    float FocalLength = 0.0f;
};

SentUiState& Sent()
{
    // A function-local static, built on first use and kept until the process ends, while a
    // UiPackageSender lives for a single call.
    static SentUiState sent;
    return sent;
}

// Stores the value and says whether it differed; floats compare exactly, NaN always differs.
template <typename T>
bool Remember(T& stored, const T& value)
{
    // Compared before the store, which would otherwise make both sides equal. Callers must run
    // this for every value they track, because a skipped call leaves the old value behind and
    // reports the change again later.
    const bool changed = !(stored == value);
    stored = value;
    return changed;
}

float FramesPerSecondOf(const FrameRatePreset* preset)
{
    // A missing preset gives 0 frames per second, and that 0 is also what the tablet receives and
    // what the frame numbers are computed with.
    return preset ? static_cast<float>(FramesPerSecond(*preset)) : 0.0f;
}

// One call's worth of work: the triggers are read once, then the packages go out in order.
class UiPackageSender
{
public:
    UiPackageSender(Main& main, CompanionAppNetworkManager& network) : Core(main), Network(network) {}

    void Send(bool full)
    {
        // All triggers below are read into locals before anything is sent. Read inside the later
        // "full || ..." conditions, they would be skipped on a full refresh and fire a second time
        // on the next call.
        SentUiState& sent = Sent();
        // Counting the takes may read them all again: the reviewed one is looked up afterwards.
        const bool takeListChanged = ReadTakeListChange();
        const int32_t reviewedId = static_cast<int32_t>(Core.ReviewRecordingID);
        // Id 0 means no review. An id whose take cannot be found gives null as well, and the call
        // then sends the live packages.
        const Recording* reviewed = reviewedId != 0 ? Core.FindTake(reviewedId) : nullptr;
        const bool reviewMode = reviewed != nullptr;
        // Reads the flag and clears it in one step, also when a full refresh would have sent the
        // selection anyway.
        const bool selectionResend = std::exchange(Core.SelectedRecordingChangedForCompanion, false);
        const bool overlayRequest = Core.Project().TakeOverlaysForCompanion();
        const bool additiveChanged = Core.TakeAdditiveChangeForCompanion();
        bool reviewedIdChanged = false;
        bool reviewTimeChanged = false;
        if (reviewMode)
        {
            // Two separate statements, so that the time is stored even when the id changed too.
            reviewedIdChanged = Remember(sent.ReviewedId, Core.ReviewRecordingID);
            reviewTimeChanged = Remember(sent.ReviewTime, Core.ReviewTime);
        }
        // Live and review fill the same package types from different sources. After a switch in
        // either direction everything the tablet shows is out of date, so the switch counts as a
        // full refresh.
        if (Remember(sent.ReviewMode, reviewMode))
            full = true;
        // Read in review mode too, where the result is not used. A settings change made during a
        // review is absorbed here and still reaches the tablet through the full refresh on leaving
        // it.
        const Counters counters = ReadCounters();

        if (reviewMode)
        {
            // Another take replaces its name, times, formats and lens together. A changed take
            // list resends just the name, and a moved review time just the timeline and lens.
            const bool takeDue = full || reviewedIdChanged;
            SendReview(*reviewed, {takeDue || takeListChanged, takeDue || reviewTimeChanged, full, takeDue});
        }
        else
            SendLive(full, counters);

        SendStreamResolution(full);
        uint8_t playback = 0;
        // The call stands before "|| full" so that it runs each time and can fill playback; the
        // other way round a full refresh would skip it and send the initial 0.
        if (Core.TakePlaybackStateChange(playback) || full)
            SendPackage(CompanionUiPackage::ReviewPlaybackState, Int32Payload(playback), PacketPriority::Medium);
        if (full || takeListChanged)
            SendPackage(CompanionUiPackage::TakeList, TakeListPayload(), PacketPriority::Medium);
        // Sends the id as the core holds it, even when no take was found for it and the live
        // packages went out.
        if (full || selectionResend)
            SendPackage(CompanionUiPackage::ReviewedRecording,
                        Int32Payload(reviewedId), PacketPriority::Medium);
        // One package per overlay entry, so a single request resends the whole set.
        if (full || overlayRequest)
            for (const OverlayEntry& entry : Core.Project().GetOverlayData().Entries)
                SendPackage(CompanionUiPackage::OverlayEntry, OverlayEntryPayload(entry), PacketPriority::Medium);
        if (full)
            SendNdiSourceName();
        // Sent without any comparison, in live and review mode alike.
        SendCameraTransform();
        if (full || additiveChanged)
            SendPackage(CompanionUiPackage::AdditiveRecording,
                        AdditivePayload(Core.Additive().InPreview, Core.Global().GetAdditiveRecordingSettings()),
                        PacketPriority::Medium);
    }

private:
    struct Counters
    {
        bool Scaling = false;
        bool RecordingSettings = false;
        bool LensProfiles = false;
        bool Formats = false;
        bool CameraSelection = false;
        bool Focus = false;
    };

    // The sorted flag is only consumed when nothing else already asks for the list.
    bool ReadTakeListChange()
    {
        // The count is stored before the early return. Returning there leaves the flag below set,
        // so a sort in the same pass brings one more list on a later call.
        const bool countChanged = Remember(Sent().RecordingCount, Core.CountTakes());
        if (countChanged || !Core.Takes().GetChangedRecordingIds().empty())
            return true;
        return std::exchange(Core.TakeListChangedForCompanion, false);
    }

    Counters ReadCounters()
    {
        // Each counter is compared and stored on every call, whatever the others say, so one
        // change is reported exactly once.
        SentUiState& sent = Sent();
        const GlobalSettings& global = Core.Global();
        const ProjectSettings& project = Core.Project();
        Counters changed;
        changed.Scaling = Remember(sent.ScalingCounter, global.GetChangeCounter(GlobalSection::Scaling));
        changed.RecordingSettings =
            Remember(sent.RecordingSettingsCounter, global.GetChangeCounter(GlobalSection::Recording));
        changed.LensProfiles = Remember(sent.LensProfilesCounter, global.GetChangeCounter(GlobalSection::LensProfiles));
        // Camera profiles count in the section they share with the HUD settings.
        const bool formats = Remember(sent.OutputFormatsCounter, global.GetChangeCounter(GlobalSection::OutputFormats));
        const bool cameras =
            Remember(sent.CameraProfilesCounter, global.GetChangeCounter(GlobalSection::HUDAndCameraProfiles));
        // Both counters were stored in locals first. Joined directly with ||, a format change
        // would skip the camera counter, and its change would surface one call late.
        changed.Formats = formats || cameras;
        changed.CameraSelection =
            Remember(sent.CameraSelectionCounter, project.GetChangeCounter(ProjectSection::Camera));
        changed.Focus = Remember(sent.FocusCounter, project.GetChangeCounter(ProjectSection::Focus));
        return changed;
    }

    void SendLive(bool full, const Counters& counters)
    {
        const GlobalSettings& global = Core.Global();
        if (full || counters.RecordingSettings)
            SendPackage(CompanionUiPackage::TakeName, TextPayload(global.GetRecordingSettings().GetTakeName()),
                        PacketPriority::High);
        // Called without a condition because the timeline has no change counter: it compares its
        // own values with the ones sent last.
        SendLiveTimeline(full);
        if (full || counters.Scaling)
        {
            const ScalingSettings& scaling = global.GetScalingSettings();
            SendPackage(CompanionUiPackage::ScalingState, ScalingPayload(scaling.X, scaling.Y, scaling.Z),
                        PacketPriority::High);
        }
        // The list depends on the format presets, on the camera profile that lists them and on the
        // selection, so a change in any of the three resends it.
        if (full || counters.Formats || counters.CameraSelection)
            SendPackage(CompanionUiPackage::OutputFormatList,
                        OutputFormatListPayload(LiveOutputFormats(global, Core.Project().GetCameraSettings())),
                        PacketPriority::High);
        // Focus values and the lens list travel in the lens package, so their counters trigger it
        // along with the camera selection.
        SendLiveLens(full || counters.CameraSelection || counters.Focus || counters.LensProfiles);
    }

    void SendLiveTimeline(bool full)
    {
        SentUiState& sent = Sent();
        const MasterSequenceSettings& master = Core.Project().GetMasterSequenceSettings();
        TimelineValues timeline;
        // Live mode knows only 0 and 1 here; 2 and 3 are set by ReviewTimeline.
        timeline.Mode = Core.IsRecording() ? 1 : 0;
        timeline.Length = static_cast<float>(Core.GetActiveRecordingDuration());
        timeline.Time = static_cast<float>(Core.LastUpdateTime);
        timeline.Start = static_cast<float>(master.MasterSequenceStartTime);
        timeline.End = static_cast<float>(master.MasterSequenceEndTime);
        timeline.HasMasterSequence = master.bHasMasterSequence != 0 ? 1 : 0;
        // Joined with |= and not ||, so every Remember runs. With ||, the first difference would
        // leave the later values unstored, and they would count as changed again on the next call.
        bool changed = Remember(sent.Recording, timeline.Mode);
        changed |= Remember(sent.TakeLength, timeline.Length);
        changed |= Remember(sent.PlaybackTime, timeline.Time);
        changed |= Remember(sent.MasterStart, timeline.Start);
        changed |= Remember(sent.MasterEnd, timeline.End);
        changed |= Remember(sent.HasMasterSequence, timeline.HasMasterSequence);
        if (!full && !changed)
            return;
        const GlobalSettings& global = Core.Global();
        timeline.FramesPerSecond =
            FramesPerSecondOf(global.GetFrameRatePreset(global.GetRecordingSettings().FrameRatePreset));
        // LengthFrame stays 0 unless a recording runs, and TimeFrame below stays 0 without a
        // master sequence.
        if (timeline.Mode == 1)
            timeline.LengthFrame = CurrentFrameNumber(timeline.Length, timeline.FramesPerSecond);
        if (timeline.HasMasterSequence != 0)
            timeline.TimeFrame = CurrentFrameNumber(timeline.Time, timeline.FramesPerSecond);
        SendPackage(CompanionUiPackage::TimelineState, TimelinePayload(timeline), PacketPriority::High);
    }

    void SendLiveLens(bool countersChanged)
    {
        SentUiState& sent = Sent();
        float fStop = 0.0f, focalLength = 0.0f, focusDistance = 0.0f, shutterAngle = 0.0f, nd = 0.0f;
        int32_t iso = 0;
        // The call fills six values, of which only the aperture and focal length are used. The
        // focus distance in the package comes from the project's focus settings instead.
        Core.CameraParams().GetCameraParameters(fStop, focalLength, focusDistance, shutterAngle, iso, nd);
        // These two are tracked by value because they come from the camera parameters, outside the
        // counted settings sections.
        bool valuesChanged = Remember(sent.FStop, fStop);
        valuesChanged |= Remember(sent.FocalLength, focalLength);
        if (!countersChanged && !valuesChanged)
            return;
        const GlobalSettings& global = Core.Global();
        const CameraSettings& selection = Core.Project().GetCameraSettings();
        const FocusSettings& focus = Core.Project().GetFocusSettings();
        const LensProfile* lens = global.GetLensProfile(selection.LensProfile);
        const OutputFormat* format = global.GetOutputFormat(selection.OutputFormat);
        LensStateValues values;
        values.FocalLength = focalLength;
        // Without a lens profile the range collapses to the current value: at 35 mm the tablet
        // gets 35 as minimum and maximum. The aperture limits below do the same.
        values.MinFocalLength = lens ? lens->MinFocalLength : focalLength;
        values.MaxFocalLength = lens ? lens->MaxFocalLength : focalLength;
        values.FStop = fStop;
        values.MinFStop = lens ? lens->MinFStop : fStop;
        values.MaxFStop = lens ? lens->MaxFStop : fStop;
        // Needs the format's width and the lens's squeeze ratio, so it is 0 when either profile is
        // missing.
        values.FieldOfView = lens && format ? ComputeFieldOfView(format->Width, focalLength, lens->SqueezeRatio) : 0.0f;
        values.FocusMethod = focus.FocusMethod;
        values.FocusDistance = focus.FixedFocusDistance;
        values.FocusOffset = focus.FocusTargetOffset;
        values.Lenses = LiveLensList(global, selection.LensProfile);
        SendPackage(CompanionUiPackage::LensState, LensStatePayload(values), PacketPriority::High);
    }

    // Which review packages go out: the timeline and lens ones follow the review time.
    struct ReviewDue
    {
        bool Name = false;
        bool Time = false;
        bool Scaling = false;
        bool Formats = false;
    };

    void SendReview(const Recording& take, const ReviewDue& due)
    {
        if (due.Name)
            SendPackage(CompanionUiPackage::TakeName, TextPayload(take.Settings.GetTakeName()), PacketPriority::High);
        // The timeline and the lens package share one trigger because both are computed for
        // Core.ReviewTime, and scrubbing moves them together.
        if (due.Time)
            SendPackage(CompanionUiPackage::TimelineState, TimelinePayload(ReviewTimeline(take)),
                        PacketPriority::High);
        // A review reports a scale of 1 on all three axes instead of the live scaling settings, so
        // only a full refresh needs to send it.
        if (due.Scaling)
            SendPackage(CompanionUiPackage::ScalingState, ScalingPayload(1.0f, 1.0f, 1.0f), PacketPriority::High);
        // The take's own format is the single entry, selected at index 0, so the tablet has
        // nothing else to choose during a review.
        if (due.Formats)
            SendPackage(CompanionUiPackage::OutputFormatList,
                        OutputFormatListPayload(OutputFormatChoice{0, {take.OutputFormat.Name.c_str()}}),
                        PacketPriority::High);
        if (due.Time)
            SendPackage(CompanionUiPackage::LensState, LensStatePayload(ReviewLens(take)), PacketPriority::High);
    }

    TimelineValues ReviewTimeline(const Recording& take) const
    {
        // The review time counts from the start of the take. With a master sequence start of 10 s
        // and a review time of 2.5 s, Time is 12.5 while Length is 2.5.
        const double start = take.GetMasterSequenceStartTime() + Core.ReviewTime;
        TimelineValues timeline;
        timeline.Mode = Core.Additive().Active ? 3 : 2;
        timeline.Length = static_cast<float>(Core.ReviewTime);
        timeline.Time = static_cast<float>(start);
        timeline.FramesPerSecond = FramesPerSecondOf(&take.FrameRate);
        timeline.LengthFrame = CurrentFrameNumber(Core.ReviewTime, timeline.FramesPerSecond);
        timeline.HasMasterSequence = take.GetMasterSequence().bHasMasterSequence != 0 ? 1 : 0;
        if (timeline.HasMasterSequence != 0)
            timeline.TimeFrame = CurrentFrameNumber(start, timeline.FramesPerSecond);
        // Start keeps its default 0, so the range runs from 0 to the take's duration and not in
        // master sequence time.
        timeline.End = static_cast<float>(take.GetDuration());
        return timeline;
    }

    LensStateValues ReviewLens(const Recording& take) const
    {
        AnimationState state;
        double masterSequenceTime = 0.0;
        // Fills state with the take's values at the review time. The call also gives a master
        // sequence time, which is not needed here.
        take.GetAnimationStateAtTime(Core.ReviewTime, Core.CameraState, state, masterSequenceTime);
        LensStateValues values;
        values.FocalLength = state.FocalLength;
        // Limits and lens name come from the take itself and not from the global profiles.
        // FocusMethod and FocusOffset keep their default 0.
        values.MinFocalLength = take.Lens.MinFocalLength;
        values.MaxFocalLength = take.Lens.MaxFocalLength;
        values.FStop = state.FStop;
        values.MinFStop = take.Lens.MinFStop;
        values.MaxFStop = take.Lens.MaxFStop;
        values.FieldOfView = state.FieldOfView;
        values.FocusDistance = state.FocusDistance;
        values.Lenses = LensChoice{0, {take.Lens.Name.c_str()}};
        return values;
    }

    // The size of the viewport stream: the NDI sender's, or without one the WebRTC controller's.
    void SendStreamResolution(bool full)
    {
        // The WebRTC controller is asked only when there is no NDI sender; with neither of them no
        // package goes out, even on a full refresh.
        if (const auto sender = GetNdiOutput().Get())
            SendStreamResolutionOf(*sender, full);
        else if (const auto controller = WebRTC::GetWebRTCOutput().Get())
            SendStreamResolutionOf(*controller, full);
    }

    template <typename Stream>
    void SendStreamResolutionOf(Stream& stream, bool full)
    {
        // TakeSizeChanged comes first so that it is called on a full refresh too, and the same
        // change is not left for the next call.
        if (!stream.TakeSizeChanged() && !full)
            return;
        const ViewportSize size = stream.GetViewportSize();
        SendPackage(CompanionUiPackage::StreamResolution, StreamResolutionPayload(size.Width, size.Height),
                    PacketPriority::High);
    }

    std::vector<uint8_t> TakeListPayload() const
    {
        return TextPayload(Core.Takes().GetRecordings_ToString(Core.GetTakeOrder()));
    }

    void SendNdiSourceName()
    {
        const auto sender = GetNdiOutput().Get();
        // An empty name would give an empty payload, which SendPackage logs as an error, so it is
        // held back here.
        if (!sender || sender->GetSourceName().len() == 0)
            return;
        SendPackage(CompanionUiPackage::NdiSourceName, TextPayload(sender->GetSourceName()), PacketPriority::Medium);
    }

    void SendCameraTransform()
    {
        AnimationState camera;
        Core.WriteLiveCameraState(camera);
        SendPackage(CompanionUiPackage::CameraTransform, CameraTransformPayload(camera.Position, camera.Rotation),
                    PacketPriority::Medium);
    }

    // The text goes out as bare bytes without length or terminator, so its end is the end of the
    // package.
    static std::vector<uint8_t> TextPayload(const std::string& text) { return {text.begin(), text.end()}; }
    // Goes through c_str, so the text ends at the first null character.
    static std::vector<uint8_t> TextPayload(const String& text) { return TextPayload(std::string(text.c_str())); }

    void SendPackage(CompanionUiPackage type, const std::vector<uint8_t>& payload, PacketPriority priority)
    {
        // An empty text ends up here: it is logged and not sent, and the tablet keeps what it had.
        if (payload.empty())
        {
            TESSALY_LOG_AS(LogTag, Level::Error, "There is no data to send, this shouldn't happen!");
            return;
        }
        // Unreliable means that a lost package is not repeated by the transport. The next change
        // or full refresh carries the value again.
        Network.SendData(static_cast<uint8_t>(type), payload.data(), static_cast<uint32_t>(payload.size()), priority,
                         PacketReliability::Unreliable);
    }

    Main& Core;
    CompanionAppNetworkManager& Network;
};

}

std::vector<uint32_t> ListedOutputFormats(const GlobalSettings& global, const CameraProfile& camera)
{
    std::vector<uint32_t> listed;
    // Held to 0..16 before it indexes Items: a count of -1 lists nothing, and a count of 20 reads
    // 16 entries.
    const int32_t count = std::clamp(camera.OutputFormats.Count, int32_t{0}, int32_t{16});
    // Ids without a format are left out and the rest move up. Items 5, 9 and 7 with 9 missing give
    // the list 5, 7, so format 7 has index 1.
    for (int32_t i = 0; i < count; ++i)
        if (global.GetOutputFormat(camera.OutputFormats.Items[i]) != nullptr)
            listed.push_back(camera.OutputFormats.Items[i]);
    return listed;
}

std::optional<OutputFormatChoice> LiveOutputFormats(const GlobalSettings& global, const CameraSettings& selection)
{
    if (const CameraProfile* camera = global.GetCameraProfile(selection.CameraProfile))
    {
        const std::vector<uint32_t> listed = ListedOutputFormats(global, *camera);
        const auto selected = std::find(listed.begin(), listed.end(), selection.OutputFormat);
        if (selected != listed.end())
        {
            OutputFormatChoice choice;
            // A position in the shortened list, not in the profile's Items. Names is built from
            // the same list, so index and names match.
            choice.Selected = static_cast<int32_t>(selected - listed.begin());
            // The pointer is not null here, because ListedOutputFormats kept only ids that have a
            // format.
            for (const uint32_t id : listed)
                choice.Names.emplace_back(global.GetOutputFormat(id)->Name.c_str());
            return choice;
        }
    }
    return std::nullopt;
}

std::optional<LensChoice> LiveLensList(const GlobalSettings& global, const AssetIdentifier& equipped)
{
    LensChoice choice;
    bool found = false;
    for (int32_t i = 0; i < global.GetNumLensProfiles(); ++i)
    {
        const AssetIdentifier id = global.GetLensIDByIndex(i);
        const LensProfile* lens = global.GetLensProfile(id);
        // A lens that cannot be found still gets an entry with an empty name. Skipping it would
        // shift the names behind it against the index stored in Selected.
        choice.Names.emplace_back(lens ? lens->Name.c_str() : "");
        if (id == equipped)
        {
            choice.Selected = i;
            found = true;
        }
    }
    // The missing list is passed on as it is, and LensStatePayload then ends the package after the
    // focus values.
    if (!found)
    {
        TESSALY_LOG_AS(LogTag, Level::Error, "Could not find currently selected lens in preset list! This should not happen!");
        return std::nullopt;
    }
    return choice;
}

void CompanionAppController::SendUIPackagesIfRequired(bool full)
{
    // The sender is a temporary for this one call; what later calls compare with stays in Sent().
    UiPackageSender(Main::Get(), NetworkManager).Send(full);
}

}
