/*
 * Runs one background thread that turns handed-over document states into text and writes them to
 * their files. HandOver puts a job into the document's slot and wakes the thread; Run moves it
 * out, writes it with the lock released and notes its number as written or failed, which
 * GetProgress reports. Guard covers the slots and the stop flag, and one condition variable wakes
 * both the thread and the callers of WaitUntilWritten.
 */
#include "persistence/SettingsWriter.h"

#include <string>
#include <utility>

#include "core/FileSystem.h"
#include "core/RetryLines.h"
#include "persistence/JsonWrite.h"

namespace Tessaly
{

namespace
{

// The state is made into its document and released here too, outside the writer's lock.
// A quiet write is a retry: its failure was told before.
bool WriteDocument(std::filesystem::path target, SettingsWriter::DocumentState state, bool quiet)
{
    RetryLines lines(quiet);
    return lines.Outcome(
        FileSystem::WriteInSweptFolder(FolderSet{}, target, DumpDocument(state()), FileSystem::Location::AsGiven));
}

}

// Thread is declared last, so the lock, the slots and the flag exist before Run touches them.
SettingsWriter::SettingsWriter() : Thread([this] { Run(); }) {}

SettingsWriter::~SettingsWriter()
{
    {
        const std::lock_guard<std::mutex> lock(Guard);
        Stopping = true;
    }
    Changed.notify_all();
    Thread.join();
}

bool SettingsWriter::IsReady(size_t document) const
{
    const std::lock_guard<std::mutex> lock(Guard);
    const Slot& slot = Slots[document];
    return !slot.Next && !slot.Writing &&
           (!slot.LastStart || std::chrono::steady_clock::now() - *slot.LastStart >= MinInterval);
}

void SettingsWriter::HandOver(size_t document, std::filesystem::path target, DocumentState state, uint64_t number,
                              bool quiet)
{
    {
        const std::lock_guard<std::mutex> lock(Guard);
        // A job replaced here never gets an outcome: if 5 is overwritten by 6, Progress only ever
        // shows 6.
        Slots[document].Next = Job{std::move(target), std::move(state), number, quiet};
    }
    Changed.notify_all();
}

void SettingsWriter::WaitUntilWritten()
{
    std::unique_lock<std::mutex> lock(Guard);
    Changed.wait(lock, [this] {
        for (const Slot& slot : Slots)
            if (slot.Next || slot.Writing)
                return false;
        return true;
    });
}

SettingsWriter::Progress SettingsWriter::GetProgress(size_t document) const
{
    const std::lock_guard<std::mutex> lock(Guard);
    return Slots[document].Done;
}

// Takes no lock itself, so the caller must hold Guard, as Run does.
bool SettingsWriter::HasWork() const
{
    for (const Slot& slot : Slots)
        if (slot.Next)
            return true;
    return false;
}

void SettingsWriter::Run()
{
    std::unique_lock<std::mutex> lock(Guard);
    for (;;)
    {
        Changed.wait(lock, [this] { return Stopping || HasWork(); });
        // Reached without work only when stopping, so waiting jobs are written before the thread
        // ends.
        if (!HasWork())
            return;
        for (Slot& slot : Slots)
        {
            if (!slot.Next)
                continue;
            Job job = std::move(*slot.Next);
            slot.Next.reset();
            slot.Writing = true;
            slot.LastStart = std::chrono::steady_clock::now();
            // While the lock is free, HandOver may fill this slot's Next again; the outer loop
            // then finds it without sleeping.
            lock.unlock();
            const bool written = WriteDocument(std::move(job.Target), std::move(job.State), job.Quiet);
            lock.lock();
            slot.Writing = false;
            (written ? slot.Done.Written : slot.Done.Failed) = job.Number;
            Changed.notify_all();
        }
    }
}

}
