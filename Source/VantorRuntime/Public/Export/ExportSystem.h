// The export of takes, one step per editor frame.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorIdentifierStructs.h"

// Whether the export driver is serving a task, and that task's take (0 when idle).
struct FVantorExportStatus
{
	bool bIsExporting = false;
	FVantorIdentifier RecordingId;
};

class VANTORRUNTIME_API ExportSystem
{
public:
	FVantorExportStatus GetExportingStatus() const { return ExportingStatus; }
	// Queues the takes' export in the core; the export runs one step per editor frame.
	bool ExportRecordings(const TArray<FVantorIdentifier>& Recordings);
	void AbortAllExportProcesses();

private:
	FVantorExportStatus ExportingStatus;
};
