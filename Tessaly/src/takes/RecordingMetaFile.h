#pragma once

#include <string>

#include "Tessaly/TakeRecords.h"

// The ".meta" side file of a take: its name, version, master sequence, frame rate, output format
// and lens for tools that do not read take files, then the metadata the engine attached.
namespace Tessaly
{

class GlobalSettings;
class ProjectSettings;
class Recording;

std::string WriteRecordingMeta(const Recording& take, const GlobalSettings& global, const ProjectSettings& project);

// Takes the entries of an existing file that are not the fixed keys into the take's metadata
// lists, so that rewriting the file keeps them: texts, lists of texts (the first 16), and
// whatever else as it was. False, taking nothing, for text that is no JSON object or nests more
// than the settings documents may.
bool AdoptRecordingMeta(Recording& take, const std::string& text);

// The entry named by entry.Name in the file's text. False, with a warning naming the take, when
// the text holds no such entry or it is not of the entry's kind.
bool FindCustomMetadata(const std::string& text, uint32_t takeId, CustomMetadata& entry);
bool FindCustomMetadata(const std::string& text, uint32_t takeId, VectorCustomMetadata& entry);

}
