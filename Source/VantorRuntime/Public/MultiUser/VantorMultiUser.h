// The multi-user integration: what this editor sends to the other editors of a multi-user
// session. Every send needs a joined session; the stand-in has no collaboration client yet, so
// no session is ever joined and the handlers bound to the event bus send nothing.
#pragma once

#include "CoreMinimal.h"

class VANTORRUNTIME_API FVantorMultiUser
{
public:
	bool IsRunningMultiUser() const { return bHasSession; }
	// Outside a session this editor drives the camera.
	bool HasAuthority() const { return !bHasSession; }
	bool IsRecording() const { return bIsRecording; }

	void OnGlobalConfigChanged() {}
	void OnProjectSettingsChanged() {}
	void OnRecordingDataChanged(uint32) {}
	void OnSnapshotDataChanged(uint32) {}
	void OnRecordingStart() {}
	void OnRecordingStop(uint32) {}
	// Tells the other editors that a plug-in viewport opened or closed.
	void SendVantorViewportEvent(bool) {}

private:
	bool bHasSession = false;
	bool bIsRecording = false;
};
