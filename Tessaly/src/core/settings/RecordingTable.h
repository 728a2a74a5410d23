#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Tessaly/String.h"

namespace Tessaly
{

class GlobalSettings;
class Recording;

// The project's takes by id, with what the file store needs to know: the ids whose files must be
// written (take present) or deleted (take absent), and the files the loader refused, which no
// save may delete. Takes are kept in id order.
class RecordingTable
{
public:
    explicit RecordingTable(const GlobalSettings& global);
    ~RecordingTable();
    RecordingTable(const RecordingTable&) = delete;
    RecordingTable& operator=(const RecordingTable&) = delete;

    // A take without an id gets the next one and is marked changed. Refused for null, for an id
    // already held and, with one line, once the ids past 4294967295 would start again at 0; the
    // take then stays with the caller.
    bool AddRecording(std::unique_ptr<Recording>& take);
    // Marks the id changed whether a take has it or not, so its files go at the next save.
    bool DeleteRecording(uint32_t id);
    Recording* GetRecording(uint32_t id) const;
    // Destroys every take and starts the ids again at 1.
    void ClearRecordings();
    // The index-th id in id order; 0 when index is not below the number of takes. Constant time
    // once the ids are listed again after a change, so reading every take by index is linear.
    uint32_t GetRecordingIdAtIndex(uint32_t index) const;
    uint32_t GetNumRecordings() const { return static_cast<uint32_t>(Takes.size()); }
    const std::map<uint32_t, std::unique_ptr<Recording>>& All() const { return Takes; }

    // " " then "id;name;version;rating" per take, joined by "&": in the given order (ids of no
    // take skipped), then the takes it leaves out in id order, so none goes missing. In names,
    // ";", "&" and "%" are written "%3B", "%26" and "%25".
    std::string GetRecordings_ToString(const std::vector<uint32_t>& order = {}) const;
    // The highest version among the takes recorded under the name.
    std::optional<uint16_t> HighestVersion(const String& recordingName) const;

    void MarkRecordingChanged(uint32_t id);
    const std::set<uint32_t>& GetChangedRecordingIds() const { return ChangedIds; }
    // Every id but those whose files still wait to be written; not counted as a change.
    void ClearChangedRecordingIds(std::set<uint32_t> kept = {}) { ChangedIds = std::move(kept); }
    // The changed takes by id, null for a deleted one, taken out: what a reload must not give up
    // for what the files hold while their files still wait to be written or deleted. Their stored
    // file stems go with them, for a reload that cannot see the folder their files are in.
    struct PendingRecordings
    {
        std::map<uint32_t, std::unique_ptr<Recording>> Takes;
        std::map<uint32_t, std::string> FileStems;
    };
    PendingRecordings TakePendingRecordings();
    // Puts them back over what was loaded meanwhile, still changed; a stem found by the load holds.
    void RestorePendingRecordings(PendingRecordings pending);
    // Counts every mark, so a failed save can wait for the next change.
    uint64_t GetChangeCount() const { return ChangeCount; }

    // 0 once every id has been given.
    uint32_t GetNextRecordingId() const { return static_cast<uint32_t>(NextRecordingId); }
    // Keeps new ids above an id met on disk, also in a file that could not be read.
    void RaiseNextRecordingId(uint32_t usedId);

    // Files the loader refused, by path: kept on disk as they are.
    std::set<std::string> FailedRecordingFiles;
    // The name, without extension, each take's files lie under as loaded or last written; none
    // for a take not yet written.
    std::map<uint32_t, std::string> StoredFileStems;

private:
    // Every change of the set of takes goes through here.
    void NoteTakesChanged();

    const GlobalSettings& Global;
    std::map<uint32_t, std::unique_ptr<Recording>> Takes;
    // The ids of Takes in their order, listed on the first read by index after a change.
    mutable std::vector<uint32_t> IdsInOrder;
    mutable bool IdsListed = false;
    std::set<uint32_t> ChangedIds;
    uint64_t ChangeCount = 0;
    // Counts past the last id, so that running out is seen instead of wrapping to 0.
    uint64_t NextRecordingId = 1;
};

}
