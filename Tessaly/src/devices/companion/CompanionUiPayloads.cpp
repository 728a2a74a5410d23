/*
 * Turns the values for the companion app into the bytes of its packages. Each function starts with
 * an empty CompanionPayloadWriter, appends its fields in a fixed order and returns the bytes,
 * without any shared state. The fields carry no names or tags, so their order and types are the
 * format itself: a change here needs the same change in the reader.
 */
#include "devices/companion/CompanionUiPayloads.h"

#include <cmath>
#include <limits>

#include "devices/companion/CompanionPayloadWriter.h"

namespace Tessaly
{

namespace
{

// Truncated toward zero and held within int32, so no size the host sets is undefined.
int32_t TruncatedSize(float value)
{
    // NaN and both infinities become 0, so an infinite size does not end up at the int32 limit.
    if (!std::isfinite(value))
        return 0;
    // 1919.9 gives 1919 and -3.7 gives -3. The limits are compared in double because float cannot
    // hold 2147483647 exactly and would round it up to 2147483648.
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(truncated);
}

}

std::vector<uint8_t> TimelinePayload(const TimelineValues& timeline)
{
    CompanionPayloadWriter out;
    out.U8(timeline.Mode);
    out.F32(timeline.Length);
    out.F32(timeline.Time);
    // Both times come first, then their two frame numbers in the same order.
    out.I32(timeline.LengthFrame);
    out.I32(timeline.TimeFrame);
    out.F32(timeline.FramesPerSecond);
    out.F32(timeline.Start);
    out.F32(timeline.End);
    out.U8(timeline.HasMasterSequence);
    return out.Bytes;
}

std::vector<uint8_t> ScalingPayload(float x, float y, float z)
{
    CompanionPayloadWriter out;
    out.F32(x);
    out.F32(y);
    out.F32(z);
    return out.Bytes;
}

std::vector<uint8_t> OutputFormatListPayload(const std::optional<OutputFormatChoice>& formats)
{
    CompanionPayloadWriter out;
    if (!formats)
    {
        // A count of 0 followed by a text is special to this case; in the normal case below, the
        // count equals the number of texts.
        out.I32(0);
        out.I32(0);
        out.LengthAndText("Invalid Format");
        return out.Bytes;
    }
    out.I32(formats->Selected);
    // Two formats with the second selected are written as 1, 2 and then the two names.
    out.I32(static_cast<int32_t>(formats->Names.size()));
    for (const std::string& name : formats->Names)
        out.LengthAndText(name);
    return out.Bytes;
}

std::vector<uint8_t> LensStatePayload(const LensStateValues& lens)
{
    CompanionPayloadWriter out;
    // The order in this list is the order in the package.
    for (const float value : {lens.FocalLength, lens.MinFocalLength, lens.MaxFocalLength, lens.FStop, lens.MinFStop,
                              lens.MaxFStop, lens.FieldOfView})
        out.F32(value);
    out.I32(lens.FocusMethod);
    out.F32(lens.FocusDistance);
    out.F32(lens.FocusOffset);
    // No marker tells that the list is missing; the reader sees it only from the package ending
    // here.
    if (lens.Lenses)
    {
        out.I32(lens.Lenses->Selected);
        out.I32(static_cast<int32_t>(lens.Lenses->Names.size()));
        for (const std::string& name : lens.Lenses->Names)
            out.LengthAndText(name);
    }
    return out.Bytes;
}

std::vector<uint8_t> StreamResolutionPayload(float width, float height)
{
    CompanionPayloadWriter out;
    out.I32(TruncatedSize(width));
    out.I32(TruncatedSize(height));
    return out.Bytes;
}

std::vector<uint8_t> Int32Payload(int32_t value)
{
    CompanionPayloadWriter out;
    out.I32(value);
    return out.Bytes;
}

std::vector<uint8_t> OverlayEntryPayload(const OverlayEntry& entry)
{
    CompanionPayloadWriter out;
    out.I32(entry.Type);
    // Any value other than 0 is sent as 1.
    out.I32(entry.Enabled != 0 ? 1 : 0);
    out.F32(entry.Value1);
    out.F32(entry.Value2);
    for (const float channel : {entry.Tint.R, entry.Tint.G, entry.Tint.B, entry.Tint.A})
        out.F32(channel);
    return out.Bytes;
}

std::vector<uint8_t> CameraTransformPayload(const Vector& position, const Quaternion& rotation)
{
    CompanionPayloadWriter out;
    // Position first, then the rotation with w last.
    for (const float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w})
        out.F32(value);
    return out.Bytes;
}

std::vector<uint8_t> AdditivePayload(bool inPreview, const AdditiveRecordingSettings& settings)
{
    CompanionPayloadWriter out;
    out.U8(inPreview ? 1 : 0);
    // These go out unchanged, while the preview flag above is reduced to 0 or 1.
    for (const uint8_t keep :
         {settings.Location, settings.Rotation, settings.FocusDistance, settings.FocalLength, settings.FStop})
        out.U8(keep);
    return out.Bytes;
}

}
