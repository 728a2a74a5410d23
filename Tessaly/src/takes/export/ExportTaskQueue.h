#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Tessaly/ExportTaskResult.h"
#include "Tessaly/ImageBuffer.h"
#include "takes/export/ExportTask.h"

namespace Tessaly
{

class GlobalSettings;

// The export tasks, oldest first. Requests queue a task per take; the runtime module advances
// the first unfinished one each tick, and a task is removed once its output is complete. How
// each task ended is kept until the host asks.
class ExportTaskQueue
{
public:
    ExportTaskQueue(const GlobalSettings& global, const ExportContext& context);
    // Every task is aborted.
    ~ExportTaskQueue();
    ExportTaskQueue(const ExportTaskQueue&) = delete;
    ExportTaskQueue& operator=(const ExportTaskQueue&) = delete;

    // Checks the request against the current export settings and queues one task per
    // existing take, in the given order; false, with the reason logged, queues nothing.
    bool Export(const std::vector<uint32_t>& recordingIds);
    void RemoveFinishedTasks();
    void AbortAll();
    // The first unfinished task fails and leaves with its result; false without one.
    bool FailNextTask();
    // The first pending path of the first task that has one.
    bool GetNextPathChoice(std::string& out) const;
    // Answers the first task with pending choices, or every such task with applyToAll.
    void MakeNextPathChoice(bool overwrite, bool applyToAll);
    // After removing finished tasks: the first unfinished task, or null.
    ExportTask* GetNextTask();
    bool NextTaskPushRenderedImage(int32_t frameIndex, const ImageBuffer& image);

    // The oldest task still in the queue, finished or not.
    bool GetProgress(ExportTaskProgress& out) const;
    // The oldest result not yet taken.
    bool TakeResult(ExportTaskResult& out);
    size_t GetNumTasks() const { return Tasks.size(); }
    // The takes the queued tasks read, and a count that moves whenever a task comes or goes.
    std::vector<uint32_t> TakesRead() const;
    uint64_t GetTaskChanges() const { return TaskChanges; }

private:
    // Refusals of the request itself; the copy may be changed (a capped width).
    bool CheckRequest(const std::vector<uint32_t>& recordingIds, ReviewExportSettings& settings) const;
    void KeepResult(const ExportTask& task, bool aborted);

    const GlobalSettings& Global;
    const ExportContext Context;
    std::vector<std::unique_ptr<ExportTask>> Tasks;
    std::deque<ExportTaskResult> Results;
    uint64_t TaskChanges = 0;
};

}
