// The export of takes: the engine side of the core's export queue, served once per editor frame.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorIdentifierStructs.h"

class ASnapshotActor;
class ULevelSequence;
class UVantorCameraProfile;
class UVantorLensProfile;
class UVantorMetadataMovieSceneSection;
struct FMinimalViewInfo;
struct FTimecode;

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

	// A Native export's level sequence, built from the core's first unfinished export task
	// inside the sequence-creation broadcast; see ExportSequenceBuilding.cpp.
	// The camera's binding (a spawnable with its cine camera component as a possessable child,
	// a metadata track and section, a spawn track and the camera cut); zero when nothing was added.
	FGuid AddCameraToLevelSequence(ULevelSequence* Sequence, FVantorIdentifier RecordingId, FGuid& OutComponentBinding, UVantorMetadataMovieSceneSection*& OutSection, FTimecode Timecode);
	// Focal length, aperture and focus distance tracks on the component, and the section's ISO,
	// aperture and shutter keys.
	void AddCameraLensAnimation(ULevelSequence* Sequence, FGuid ComponentBinding, UVantorMetadataMovieSceneSection* Section, uint32 FrameCount, FTimecode Timecode);
	// The camera's transform track.
	void AddCameraAnimation(ULevelSequence* Sequence, FGuid CameraBinding, uint32 FrameCount, FTimecode Timecode);
	// Master as a sub-sequence over the playback range, played from StartSeconds on.
	void AddMasterSequenceToLevelSequence(ULevelSequence* Target, ULevelSequence* Master, double StartSeconds, FTimecode Timecode);

	// A frame's key: its time at the tick resolution, down to the whole tick (within a thousandth
	// of a tick below one counts as it), clamped to 32 bits.
	static FFrameNumber KeyTimeForExport(double Seconds, FFrameRate TickResolution);

	// The profile assets under the exported-defaults folders, by asset name.
	static TMap<FString, UVantorLensProfile*> FindExportedDefaultLenses();
	static TMap<FString, UVantorCameraProfile*> FindExportedDefaultCameras();

private:
	static void WorkPathChoices();
	// False when the frame came out without size: the core then fails the task, and the calls
	// after it would serve the next task.
	bool RenderFrameAndPushForExport(ASnapshotActor* Actor, const FMinimalViewInfo& View, uint32 FrameIndex, uint32 Width);

	FVantorExportStatus ExportingStatus;
};
