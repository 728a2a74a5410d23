#include "core/settings/RecordingTable.h"

#include <algorithm>
#include <string_view>

#include "core/Log.h"
#include "core/settings/GlobalSettings.h"
#include "takes/MasterSequenceChanges.h"
#include "takes/Recording.h"

namespace Tessaly
{

namespace
{

constexpr uint32_t RatingIndex = 1;

// The list's separators in a name would split its record: they, and the escape character itself,
// go as "%" and two hex digits, which a plain split by ";" and "&" leaves whole.
std::string EscapedTakeListName(std::string_view name)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : name)
    {
        if (c == ';' || c == '&' || c == '%')
        {
            const auto byte = static_cast<unsigned char>(c);
            escaped += {'%', Digits[byte >> 4], Digits[byte & 15]};
        }
        else
            escaped += c;
    }
    return escaped;
}

}

RecordingTable::RecordingTable(const GlobalSettings& global) : Global(global) {}

RecordingTable::~RecordingTable()
{
    NoteMasterSequenceChange();
}

bool RecordingTable::AddRecording(std::unique_ptr<Recording>& take)
{
    if (!take)
        return false;
    if (take->ID == 0)
    {
        if (NextRecordingId > UINT32_MAX)
        {
            TESSALY_LOG(Level::Error, "Every take id up to 4294967295 has been given: the new take cannot be stored.");
            return false;
        }
        take->ID = static_cast<uint32_t>(NextRecordingId++);
        MarkRecordingChanged(take->ID);
    }
    RaiseNextRecordingId(take->ID);
    if (take->OutputFormat.Name.len() == 0)
        if (const OutputFormat* first = Global.GetOutputFormat(1))
            take->OutputFormat = *first;
    if (Takes.contains(take->ID))
        return false;
    const uint32_t id = take->ID;
    Takes.emplace(id, std::move(take));
    NoteTakesChanged();
    return true;
}

bool RecordingTable::DeleteRecording(uint32_t id)
{
    MarkRecordingChanged(id);
    const bool deleted = Takes.erase(id) != 0;
    NoteTakesChanged();
    return deleted;
}

Recording* RecordingTable::GetRecording(uint32_t id) const
{
    const auto found = Takes.find(id);
    return found == Takes.end() ? nullptr : found->second.get();
}

void RecordingTable::ClearRecordings()
{
    Takes.clear();
    NoteTakesChanged();
    ChangedIds.clear();
    StoredFileStems.clear();
    NextRecordingId = 1;
}

uint32_t RecordingTable::GetRecordingIdAtIndex(uint32_t index) const
{
    if (index >= Takes.size())
        return 0;
    if (!IdsListed)
    {
        IdsInOrder.clear();
        IdsInOrder.reserve(Takes.size());
        for (const auto& [id, take] : Takes)
            IdsInOrder.push_back(id);
        IdsListed = true;
    }
    return IdsInOrder[index];
}

std::string RecordingTable::GetRecordings_ToString(const std::vector<uint32_t>& order) const
{
    std::vector<const Recording*> listed;
    std::set<uint32_t> seen;
    for (const uint32_t id : order)
        if (const Recording* take = GetRecording(id); take && seen.insert(id).second)
            listed.push_back(take);
    for (const auto& [id, take] : Takes)
        if (!seen.contains(id))
            listed.push_back(take.get());

    std::string text = " ";
    for (const Recording* take : listed)
    {
        if (take != listed.front())
            text += "&";
        CustomFbxProperty rating;
        take->GetCustomPropertyFromIndex(RatingIndex, rating);
        if (!(rating.Name == "Rating"))
            TESSALY_LOG(Level::Error,
                        std::string("Second Custom Property should be rating, found ") + rating.Name.c_str());
        const RecordingSettings& settings = take->Settings;
        text += std::to_string(take->ID) + ";" + EscapedTakeListName(settings.RecordingName.c_str()) + ";" +
                std::to_string(settings.Version) + ";" + std::to_string(rating.IntValue);
    }
    return text;
}

std::optional<uint16_t> RecordingTable::HighestVersion(const String& recordingName) const
{
    std::optional<uint16_t> highest;
    for (const auto& [id, take] : Takes)
        if (take->Settings.RecordingName == recordingName && (!highest || take->Settings.Version > *highest))
            highest = take->Settings.Version;
    return highest;
}

void RecordingTable::MarkRecordingChanged(uint32_t id)
{
    ChangedIds.insert(id);
    ++ChangeCount;
}

RecordingTable::PendingRecordings RecordingTable::TakePendingRecordings()
{
    PendingRecordings pending;
    for (const uint32_t id : ChangedIds)
    {
        if (const auto stem = StoredFileStems.find(id); stem != StoredFileStems.end())
            pending.FileStems.emplace(id, stem->second);
        const auto found = Takes.find(id);
        if (found == Takes.end())
        {
            pending.Takes.emplace(id, nullptr);
            continue;
        }
        pending.Takes.emplace(id, std::move(found->second));
        Takes.erase(found);
    }
    ChangedIds.clear();
    NoteTakesChanged();
    return pending;
}

void RecordingTable::RestorePendingRecordings(PendingRecordings pending)
{
    for (auto& [id, take] : pending.Takes)
    {
        if (take)
            Takes.insert_or_assign(id, std::move(take));
        else
            Takes.erase(id);
        RaiseNextRecordingId(id);
        ChangedIds.insert(id);
    }
    for (auto& [id, stem] : pending.FileStems)
        StoredFileStems.try_emplace(id, std::move(stem));
    NoteTakesChanged();
}

void RecordingTable::NoteTakesChanged()
{
    IdsListed = false;
    NoteMasterSequenceChange();
}

void RecordingTable::RaiseNextRecordingId(uint32_t usedId)
{
    NextRecordingId = std::max(NextRecordingId, uint64_t{usedId} + 1);
}

}
