/*
 * Checks an export request against the global settings, turns each known take into a task and
 * keeps the tasks in order until they are complete. Rendered images go to the first unfinished
 * task, while earlier ones may still be writing files. Completed tasks leave a result in a bounded
 * list that the host empties oldest first. RemoveFinishedTasks destroys tasks, so a pointer from
 * GetNextTask is good only until a later call removes its task.
 */
#include "takes/export/ExportTaskQueue.h"

#include <filesystem>
#include <map>
#include <set>

#include "core/Log.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/RecordingTable.h"
#include "takes/Recording.h"
#include "takes/export/ImageExportChecks.h"

namespace Tessaly
{
namespace
{

// Results the host never collects are dropped oldest first.
constexpr size_t MaxKeptResults = 256;

}

ExportTaskQueue::ExportTaskQueue(const GlobalSettings& global, const ExportContext& context)
    : Global(global), Context(context)
{
}

ExportTaskQueue::~ExportTaskQueue()
{
    AbortAll();
}

bool ExportTaskQueue::CheckRequest(const std::vector<uint32_t>& recordingIds, ReviewExportSettings& settings) const
{
    if (settings.Type > ExportType::Native)
    {
        TESSALY_LOG_AS("Export", Level::Error,
                       "Unknown export type " + std::to_string(settings.Type) + "! Aborting export!");
        return false;
    }
    if (!CheckImageExportSettings(settings))
        return false;
    // A relative folder would land wherever the editor happens to run.
    if (settings.Type != ExportType::Native && !std::filesystem::path(settings.FilePath.c_str()).is_absolute())
    {
        TESSALY_LOG_AS("Export", Level::Error,
                       std::string("Trying to export to a folder that is not an absolute path: \"") +
                           settings.FilePath.c_str() + "\"! Aborting export!");
        return false;
    }
    // Several takes are exported whole, so the range does not matter for them. An empty list
    // passes too, and Export then creates no task.
    if (recordingIds.size() != 1)
        return true;
    // Refused here because ExportTask computes FrameEnd - FrameStart + 1 in unsigned arithmetic.
    if (settings.FrameEnd < settings.FrameStart)
    {
        TESSALY_LOG_AS("Export", Level::Error, "Trying to export with FrameEnd < FrameStart! Aborting export!");
        return false;
    }
    const Recording* take = Context.Takes.GetRecording(recordingIds.front());
    // FrameEnd is included, so a take of 100 frames allows 99 at most. A missing take passes this
    // check; Export logs and skips it.
    if (take != nullptr && settings.FrameEnd >= take->GetNumFrames())
    {
        TESSALY_LOG_AS("Export", Level::Error,
                       "Trying to export until frame #" + std::to_string(settings.FrameEnd) + " for recording with " +
                           std::to_string(take->GetNumFrames()) + " frames! Aborting export!");
        return false;
    }
    return true;
}

bool ExportTaskQueue::Export(const std::vector<uint32_t>& recordingIds)
{
    ReviewExportSettings settings = Global.GetExportSettings();
    if (!CheckRequest(recordingIds, settings))
        return false;
    // An FBX file is keyed from where its take starts in the master sequence.
    std::map<uint32_t, ReviewExportSettings> takeSettings;
    if (settings.Type == ExportType::FBX)
        for (const uint32_t id : recordingIds)
        {
            if (takeSettings.contains(id))
                continue;
            const Recording* take = Context.Takes.GetRecording(id);
            ReviewExportSettings& own = takeSettings.emplace(id, settings).first->second;
            own.FBXSettings.MasterSequenceStartFrame = take ? take->GetStartFrame() : -1;
            own.FBXSettings.MasterSequenceEndFrame = take ? take->GetEndFrame() : -1;
        }
    const bool wholeTakes = recordingIds.size() > 1;
    std::set<std::filesystem::path> claimed;
    // Files of waiting tasks may not be on disk yet, so they are collected as claimed. Each new
    // task adds its own below before the next is built, so two takes of one name in a request see
    // each other's paths.
    for (const std::unique_ptr<ExportTask>& task : Tasks)
        claimed.insert(task->GetFilesToBeWritten().begin(), task->GetFilesToBeWritten().end());
    for (const uint32_t id : recordingIds)
    {
        if (Context.Takes.GetRecording(id) == nullptr)
        {
            TESSALY_LOG_AS("Export", Level::Error, "Failed to find recording with ID: " + std::to_string(id));
            continue;
        }
        const auto own = takeSettings.find(id);
        Tasks.push_back(std::make_unique<ExportTask>(Context, id, wholeTakes,
                                                     own != takeSettings.end() ? own->second : settings, claimed));
        claimed.insert(Tasks.back()->GetFilesToBeWritten().begin(), Tasks.back()->GetFilesToBeWritten().end());
        ++TaskChanges;
    }
    // A task can be complete when its constructor returns, through a failure or an FBX file
    // written at once, and its result is stored here. Returning true means the request passed the
    // checks, not that a task was created.
    RemoveFinishedTasks();
    return true;
}

void ExportTaskQueue::KeepResult(const ExportTask& task, bool aborted)
{
    if (Results.size() >= MaxKeptResults)
        Results.pop_front();
    Results.push_back(task.GetResult(aborted));
}

void ExportTaskQueue::RemoveFinishedTasks()
{
    // The test is IsComplete and not IsFinished, since a finished image task may still have
    // workers writing. The predicate also stores the result, while the task still exists.
    TaskChanges += std::erase_if(Tasks, [this](const std::unique_ptr<ExportTask>& task) {
        if (!task->IsComplete())
            return false;
        KeepResult(*task, false);
        return true;
    });
}

void ExportTaskQueue::AbortAll()
{
    for (std::unique_ptr<ExportTask>& task : Tasks)
    {
        // The result is read before reset destroys the task and joins its encoder's workers. Tasks
        // keeps its size through the resets, so the count added after the loop is the number of
        // tasks removed.
        KeepResult(*task, true);
        task.reset();
    }
    TaskChanges += Tasks.size();
    Tasks.clear();
}

std::vector<uint32_t> ExportTaskQueue::TakesRead() const
{
    std::vector<uint32_t> ids;
    ids.reserve(Tasks.size());
    for (const std::unique_ptr<ExportTask>& task : Tasks)
        ids.push_back(task->GetRecordingId());
    return ids;
}

bool ExportTaskQueue::FailNextTask()
{
    ExportTask* task = GetNextTask();
    if (task == nullptr)
        return false;
    task->Fail();
    RemoveFinishedTasks();
    return true;
}

bool ExportTaskQueue::GetNextPathChoice(std::string& out) const
{
    for (const std::unique_ptr<ExportTask>& task : Tasks)
        if (const std::optional<std::filesystem::path> path = task->GetFirstPendingPath())
        {
            out = path->string();
            return true;
        }
    return false;
}

void ExportTaskQueue::MakeNextPathChoice(bool overwrite, bool applyToAll)
{
    // Walks the tasks in the same order as GetNextPathChoice, so a single answer goes to the path
    // reported there.
    for (const std::unique_ptr<ExportTask>& task : Tasks)
    {
        if (!task->HasPendingPathChoice())
            continue;
        task->MakePathChoice(overwrite, applyToAll);
        if (!applyToAll)
            return;
    }
}

ExportTask* ExportTaskQueue::GetNextTask()
{
    RemoveFinishedTasks();
    // An image task that has received its last frame can be finished and still writing. It is
    // passed over, so the next take can begin meanwhile, and FailNextTask leaves it alone.
    for (const std::unique_ptr<ExportTask>& task : Tasks)
        if (!task->IsFinished())
            return task.get();
    return nullptr;
}

bool ExportTaskQueue::NextTaskPushRenderedImage(int32_t frameIndex, const ImageBuffer& image)
{
    ExportTask* task = GetNextTask();
    if (task == nullptr || !task->NeedsImages())
        return false;
    if (image.Width == 0 || image.Height == 0)
    {
        TESSALY_LOG_AS("NextTaskPushRenderedImage", Level::Error,
                       "Received image with invalid dimension for export! Aborting export!");
        // Only this take's export fails: the other tasks do not depend on its images.
        FailNextTask();
        return false;
    }
    return task->PushRenderedImage(frameIndex, image);
}

bool ExportTaskQueue::GetProgress(ExportTaskProgress& out) const
{
    // A complete task stays until the next protocol call, so its last frame is seen done.
    if (Tasks.empty())
        return false;
    // The front task may be finished and still writing, so it can differ from the one GetNextTask
    // returns.
    out = Tasks.front()->GetProgress();
    return true;
}

bool ExportTaskQueue::TakeResult(ExportTaskResult& out)
{
    // Finished tasks are collected first, so an image task whose workers have just ended can yield
    // its result in this same call.
    RemoveFinishedTasks();
    if (Results.empty())
        return false;
    out = Results.front();
    Results.pop_front();
    return true;
}

}
