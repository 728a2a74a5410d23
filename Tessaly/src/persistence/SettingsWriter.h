#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

namespace Tessaly
{

// Writes the settings documents on a thread of its own, so that no frame waits on the disk.
// The frame hands over a copy of a document's state; the thread turns it into text and replaces
// the file with it (temporary file, flush to the disk, rename). Each document is written at most
// once per MinInterval unless a caller waits for the newest state. The thread never takes the core
// lock; its own lock is held only to pass states and outcomes, never while it writes.
class SettingsWriter
{
public:
    static constexpr size_t DocumentCount = 2;
    static constexpr std::chrono::milliseconds MinInterval{250};

    // How far the writes of one document have come: the numbers of the newest hand-overs that
    // were written and that failed, 0 for none.
    struct Progress
    {
        uint64_t Written = 0;
        uint64_t Failed = 0;
    };

    // Starts the thread: made on the frame's first hand-over it would cost that frame a thread's start.
    SettingsWriter();
    // Writes what it was handed before the thread ends.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    // A document's state as handed over: it makes the document on the writer's thread.
    using DocumentState = std::function<nlohmann::json()>;

    // Whether a state handed over now would be written at once: none waits or is being written,
    // and the last write of the document began at least MinInterval ago.
    bool IsReady(size_t document) const;
    // Hands over the newest state of a document to be written to target, under a number that
    // grows with every hand-over; it replaces a state of the document not yet begun. A quiet
    // write logs nothing when it fails: the failure before it was told.
    void HandOver(size_t document, std::filesystem::path target, DocumentState state, uint64_t number,
                  bool quiet);
    // Returns once every state handed over so far has been written or has failed.
    void WaitUntilWritten();
    Progress GetProgress(size_t document) const;

private:
    struct Job
    {
        std::filesystem::path Target;
        DocumentState State;
        uint64_t Number = 0;
        bool Quiet = false;
    };

    struct Slot
    {
        std::optional<Job> Next;
        bool Writing = false;
        std::optional<std::chrono::steady_clock::time_point> LastStart;
        Progress Done;
    };

    void Run();
    bool HasWork() const;

    mutable std::mutex Guard;
    std::condition_variable Changed;
    std::array<Slot, DocumentCount> Slots;
    bool Stopping = false;
    std::thread Thread;
};

}
