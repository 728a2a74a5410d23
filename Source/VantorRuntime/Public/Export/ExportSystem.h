// The export of takes: the engine side of the core's export queue, served once per editor frame.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorIdentifierStructs.h"

class ASnapshotActor;
struct FMinimalViewInfo;

// Whether the export driver is serving a task, and that task's take (0 when idle).
struct FVantorExportStatus
{
	bool bIsExporting = false;
	FVantorIdentifier RecordingId;
};

// Replaces every character an asset name must not hold (punctuation, blanks, control
// characters) by "_"; letters, digits, "-" and "_" stay.
VANTORRUNTIME_API void SanitizeExportName(FString& Name);

class VANTORRUNTIME_API ExportSystem
{
public:
	FVantorExportStatus GetExportingStatus() const { return ExportingStatus; }
	// Queues the takes' export in the core; the export runs in the next editor frames.
	bool ExportRecordings(const TArray<FVantorIdentifier>& Recordings);
	void AbortAllExportProcesses();
	// Serves the core's queue until it needs nothing more from the engine; the editor calls it
	// once per frame, before it applies the core's camera state.
	void DoExportUpdate();

	// The package folder and asset name of a Native export of a take, from its export settings:
	// a folder outside the project's content folder is refused with a message, and the stored
	// export path becomes the content folder.
	static FString LevelSequenceFolderForExport(const FString& FilePath);
	static FString LevelSequenceNameForExport(const FString& FilePrefix, FVantorIdentifier Recording);

private:
	static void WorkPathChoices();
	void RenderFrameAndPushForExport(ASnapshotActor* Actor, const FMinimalViewInfo& View, uint32 FrameIndex, uint32 Width);

	FVantorExportStatus ExportingStatus;
};
