/*
 * Records synthetic takes and hands them to the core's table, where later benchmarks find them by
 * id.
 */
#include "BenchTakes.h"

#include <memory>

#include "BenchCore.h"
#include "core/Main.h"
#include "core/settings/RecordingTable.h"

namespace VantorBench
{

uint32_t AddTake(const char* name, double seconds, uint8_t platformMode)
{
    std::unique_ptr<Tessaly::Recording> take = RecordTake(name, seconds, platformMode);
    // Bound before AddRecording gets the pointer, because the id is still read after the
    // hand-over.
    Tessaly::Recording& added = *take;
    Tessaly::RecordingTable& takes = Tessaly::Main::Get().Takes();
    takes.AddRecording(take);
    // Kept in memory only: no frame of the benchmarks writes its file.
    takes.ClearChangedRecordingIds();
    DrainLog();
    return added.ID;
}

uint32_t AddLongTake(const char* name, uint8_t platformMode)
{
    return AddTake(name, TakeSeconds, platformMode);
}

uint32_t LongTake()
{
    InitializeOnce();
    // Later calls return the same id without recording again.
    static const uint32_t id = AddLongTake("LongTake");
    return id;
}

}
