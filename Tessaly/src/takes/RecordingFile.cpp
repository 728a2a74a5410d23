// The take file image: "REC_", the collector version, the raw keyframe block, the platform
// rotation and the document.
#include "core/Log.h"
#include "persistence/JsonWrite.h"
#include "persistence/RecordingJson.h"
#include "takes/Recording.h"

namespace Tessaly
{

FileImage Recording::SaveImage() const
{
    FileImage image;
    image.Append(FileMagic);
    const uint32_t version = RawKeyframes ? RawKeyframes->Version : CollectorVersion;
    image.AppendValue(version);
    if (RawKeyframes)
        RawKeyframes->Serialize(image);
    image.AppendValue(PlatformInverseRotation);
    image.Hold(DumpDocument(RecordingToJSON(*this)));
    return image;
}

std::string Recording::Save() const
{
    return SaveImage().Join();
}

template <typename Reader>
bool Recording::Load(Reader& in, const GlobalSettings& global)
{
    char magic[FileMagic.size()] = {};
    if (!in.Read(magic) || std::string_view(magic, sizeof(magic)) != FileMagic)
    {
        TESSALY_LOG_AS("Recording", Level::Error, "Tried to load a recording with a bad magic header.");
        return false;
    }
    if (!in.Read(CollectorVersion))
        return false;
    RawKeyframes = MakeAnimationCollector(CollectorVersion);
    // Without a store of its version the take could be neither reviewed nor exported.
    if (!RawKeyframes)
    {
        TESSALY_LOG_AS("Recording", Level::Error,
                       "Unsupported recording version [" + std::to_string(CollectorVersion) + "]");
        return false;
    }
    if (!RawKeyframes->Deserialize(in) || !in.Read(PlatformInverseRotation))
        return false;
    const auto text = in.Rest();
    const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded() || !RecordingFromJSON(document, *this, global) || !SettleReadRateAndSpeed())
        return false;
    // The document's smoothing decides the smoothed store.
    RebuildSmoothed();
    return ID != 0;
}

template bool Recording::Load(ByteReader& in, const GlobalSettings& global);
template bool Recording::Load(FileByteReader& in, const GlobalSettings& global);

}
