// The take file image: "REC_", the collector version, the raw keyframe block, the platform
// rotation and the document.
#include "core/Log.h"
#include "persistence/JsonWrite.h"
#include "persistence/RecordingJson.h"
#include "takes/Recording.h"

namespace Tessaly
{

std::string Recording::Save() const
{
    std::string image(FileMagic);
    const uint32_t version = RawKeyframes ? RawKeyframes->Version : CollectorVersion;
    AppendBytes(image, version);
    if (RawKeyframes)
        RawKeyframes->Serialize(image);
    AppendBytes(image, PlatformInverseRotation);
    image += DumpDocument(RecordingToJSON(*this));
    return image;
}

bool Recording::Load(std::string_view image, const GlobalSettings& global)
{
    ByteReader in(image);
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
    const std::string_view text = in.Rest();
    const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded() || !RecordingFromJSON(document, *this, global))
        return false;
    // The document's smoothing decides the smoothed store.
    RebuildSmoothed();
    return ID != 0;
}

}
