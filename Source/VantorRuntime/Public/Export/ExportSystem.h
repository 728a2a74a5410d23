// The export of takes, one step per editor frame.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorIdentifierStructs.h"

struct FVantorExportStatus
{
	bool bIsExporting = false;
	int32 Progress = 0;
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
