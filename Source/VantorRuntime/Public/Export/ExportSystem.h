// The export of takes, one step per editor frame.
#pragma once

#include "CoreMinimal.h"

struct FVantorExportStatus
{
	bool bIsExporting = false;
	int32 Progress = 0;
};

class VANTORRUNTIME_API ExportSystem
{
public:
	FVantorExportStatus GetExportingStatus() const { return ExportingStatus; }

private:
	FVantorExportStatus ExportingStatus;
};
