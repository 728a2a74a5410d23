// The multi-user integration: what this editor sends to the other editors of a multi-user
// session. Every send needs a joined session of the multi-user client; the stand-in's client is
// in process, so there are no other editors to reach and the handlers send nothing.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorIdentifierStructs.h"

class VANTORRUNTIME_API FVantorMultiUser
{
public:
	// Whether the multi-user client has joined a session.
	bool IsRunningMultiUser() const;
	// Outside a session this editor drives the camera.
	bool HasAuthority() const { return !IsRunningMultiUser(); }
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
	// Tells the other clients that this editor's take along the master sequence stopped; nothing
	// without a session.
	void SendVantorStopRecordingEvent() {}
	// Tells the other editors that a plug-in viewport opened or closed.
	void SendVantorViewportEvent(bool) {}

private:
	TArray<FVantorIdentifier> PendingSelectedRecordings;
	bool bRecordingsModified = false;
	bool bIsRecording = false;
};
