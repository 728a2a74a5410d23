// The multi-user integration: what this editor sends to the other editors of a multi-user
// session. Every send needs a joined session; the stand-in has no collaboration client yet, so
// no session is ever joined and the handlers bound to the event bus send nothing.
#pragma once

#include "CoreMinimal.h"
#include "VantorRuntimeStructs.h"

class VANTORRUNTIME_API FVantorMultiUser
{
public:
	bool IsRunningMultiUser() const { return bHasSession; }
	// Outside a session this editor drives the camera.
	bool HasAuthority() const { return !bHasSession; }
	bool IsRecording() const { return bIsRecording; }
	// A recording another client selected, once: the pending list is cleared; false without a
	// session or a pending selection.
	bool RecordingSelected(FVantorIdentifier& Out);
	// Whether another client's project data was applied since the last read; false and kept
	// without a session.
	bool TakeRecordingsModified();

	void OnGlobalConfigChanged() {}
	void OnProjectSettingsChanged() {}
	void OnRecordingDataChanged(uint32) {}
	void OnSnapshotDataChanged(uint32) {}
	void OnRecordingStart() {}
	void OnRecordingStop(uint32) {}
	// Tells the other clients to go to the snapshot; nothing without a session.
	void SendVantorGotSnapshotEvent(const FVantorIdentifier&) {}

private:
	TArray<FVantorIdentifier> PendingSelectedRecordings;
	bool bRecordingsModified = false;
	bool bHasSession = false;
	bool bIsRecording = false;
};
