/*
 * Turns a take's metadata into a JSON document and back, and looks up single entries in such a
 * document. Writing starts with fixed keys describing the take and the project's camera setup,
 * then lays the take's own entries over them. Reading back skips the fixed keys and sorts the rest
 * into texts, text lists and a remainder kept as JSON. The lookups work on the document text alone
 * and need the take's ID only for their warnings.
 */
#include "takes/RecordingMetaFile.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "persistence/DocumentDepth.h"
#include "persistence/JsonWrite.h"
#include "persistence/RecordArrayJson.h"
#include "takes/FormatString.h"
#include "takes/Recording.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

constexpr char NotAvailable[] = "N/A";
// These must match the keys WriteRecordingMeta sets itself. One left out would come back from
// AdoptRecordingMeta as custom metadata.
constexpr std::array<std::string_view, 6> FixedKeys{"Recording Name", "Version",     "Master Sequence",
                                                    "Frame Rate",     "OutputFormat", "LensProfile"};
constexpr int32_t MaxValues = 16;

// Discarded for text that is no JSON or nests too deep to copy.
Json Parse(const std::string& text)
{
    // Checked before parsing, so such text never becomes a document. Callers need no separate test
    // for a discarded value, since it is not an object either.
    if (NestsTooDeep(text))
        return Json(Json::value_t::discarded);
    // The last argument turns exceptions off; a syntax error yields a discarded value instead.
    return Json::parse(text, nullptr, false);
}

bool IsTextList(const Json& value)
{
    if (!value.is_array() && !value.is_object() && !value.is_string())
        return false;
    // Starts as true, so a list without elements counts as a text list.
    bool texts = true;
    ForEachListElement(value, [&](const Json& element) { texts = texts && element.is_string(); });
    return texts;
}

// IsTextList must have accepted the value first: get_ref throws on an element that is not a
// string.
FixedArray<String, MaxValues> TextList(const Json& value)
{
    FixedArray<String, MaxValues> values;
    ForEachListElement(value, [&](const Json& element) { values.Add(element.get_ref<const std::string&>().c_str()); });
    return values;
}

// The entry's value; null (and a warning) when the text or the key is missing.
const Json* FindEntry(const Json& document, uint32_t takeId, const String& name)
{
    if (!document.is_object())
    {
        TESSALY_LOG_AS("GetCustomMetadata", Level::Warning,
                       "Could not read metadata for recording: " + std::to_string(takeId));
        return nullptr;
    }
    const auto found = document.find(name.c_str());
    if (found == document.end())
    {
        TESSALY_LOG_AS("GetCustomMetadata", Level::Warning,
                       std::string("Could not find a property ") + name.c_str() + " in recording " +
                           std::to_string(takeId));
        return nullptr;
    }
    // Points into the caller's document, which has to outlive the pointer.
    return &*found;
}

void ReportWrongKind(uint32_t takeId, const String& name)
{
    TESSALY_LOG_AS("GetCustomMetadata", Level::Warning,
                   std::string("The property ") + name.c_str() + " in recording " + std::to_string(takeId) +
                       " is not of the kind asked for");
}

}

// The order of the steps decides which value stays under a shared key: fixed keys first, then the
// kept entries, then single texts, then lists. Each later write replaces an earlier one of the
// same name.
std::string WriteRecordingMeta(const Recording& take, const GlobalSettings& global, const ProjectSettings& project)
{
    Json document = Json::object();
    document["Recording Name"] = StringToJSON(take.Settings.RecordingName);
    document["Version"] = uint32_t{take.Settings.Version};
    document["Master Sequence"] = StringToJSON(project.GetMasterSequenceSettings().MasterSequence.Name);
    // The take's own rate: its preset may have been edited since.
    document["Frame Rate"] = FormatString("%f", FramesPerSecond(take.FrameRate));
    const CameraSettings& camera = project.GetCameraSettings();
    // The camera settings hold only an id; when no format or lens is found for it, the entry is
    // still written, as "N/A".
    const OutputFormat* format = global.GetOutputFormat(camera.OutputFormat);
    document["OutputFormat"] = format != nullptr ? StringToJSON(format->Name) : Json(NotAvailable);
    const LensProfile* lens = global.GetLensProfile(camera.LensProfile);
    document["LensProfile"] = lens != nullptr ? StringToJSON(lens->Name) : Json(NotAvailable);
    // Kept text that does not parse to an object adds nothing.
    if (const Json kept = Parse(take.KeptMetadata); kept.is_object())
        document.update(kept);
    for (const CustomMetadata& entry : UsedElements(take.Metadata))
        document[entry.Name.c_str()] = StringToJSON(entry.Value);
    for (const VectorCustomMetadata& entry : UsedElements(take.VectorMetadata))
    {
        Json values = Json::array();
        for (const String& value : UsedElements(entry.Values))
            values.push_back(StringToJSON(value));
        document[entry.Name.c_str()] = std::move(values);
    }
    return DumpDocument(document);
}

// Returns false with the take untouched when the text is no JSON object. From {"Version": 2,
// "Rating": "5", "Tags": ["a", "b"], "Count": 3}, Version is skipped, Rating becomes a single
// text, Tags a list, and Count goes to the kept entries.
bool AdoptRecordingMeta(Recording& take, const std::string& text)
{
    const Json document = Parse(text);
    if (!document.is_object())
        return false;
    Json kept = Json::object();
    for (const auto& [key, value] : document.items())
    {
        if (std::find(FixedKeys.begin(), FixedKeys.end(), key) != FixedKeys.end())
            continue;
        // Tested before IsTextList, which accepts a plain string as well and would turn each
        // single text into a list.
        if (value.is_string())
            take.AddCustomMetadata({key.c_str(), value.get_ref<const std::string&>().c_str()});
        else if (IsTextList(value))
            take.AddVectorCustomMetadata({key.c_str(), TextList(value)});
        else
            kept[key] = value;
    }
    // With nothing left over, the take's earlier kept text stays as it is.
    if (!kept.empty())
        take.KeptMetadata = kept.dump();
    return true;
}

// The entry's name is the key to look for; its value is written only when a string is found, and
// each failure logs a warning.
bool FindCustomMetadata(const std::string& text, uint32_t takeId, CustomMetadata& entry)
{
    const Json document = Parse(text);
    const Json* value = FindEntry(document, takeId, entry.Name);
    if (value == nullptr)
        return false;
    if (!value->is_string())
    {
        ReportWrongKind(takeId, entry.Name);
        return false;
    }
    entry.Value = value->get_ref<const std::string&>().c_str();
    return true;
}

bool FindCustomMetadata(const std::string& text, uint32_t takeId, VectorCustomMetadata& entry)
{
    const Json document = Parse(text);
    const Json* value = FindEntry(document, takeId, entry.Name);
    if (value == nullptr)
        return false;
    // A plain string passes too, so a single text can also be asked for as a list, while a list
    // asked for as a single text is refused.
    if (!IsTextList(*value))
    {
        ReportWrongKind(takeId, entry.Name);
        return false;
    }
    entry.Values = TextList(*value);
    return true;
}

}
