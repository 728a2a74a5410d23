// FVantorMultiUser: this editor's part in a multi-user session. It announces itself, finds the
// camera operator and server (the authority), copies the authority's takes, snapshots and
// settings on joining, and keeps camera, takes, snapshots, settings, review selection, go-home
// and viewport switches in step with the other editors through the events of
// VantorMultiUserMessages.h. Every event is checked for who may send it. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Math/Transform.h"
#include "MultiUser/VantorMultiUserMessages.h"
#include "Records/VantorIdentifierStructs.h"
#include "Templates/SharedPointer.h"

class IConcertClientSession;
struct FConcertSessionClientInfo;
struct FConcertSessionContext;
enum class EConcertClientStatus : uint8;

class VANTORRUNTIME_API FVantorMultiUser
{
public:
	FVantorMultiUser();
	~FVantorMultiUser();
	// The bindings it holds are its own.
	FVantorMultiUser(const FVantorMultiUser&) = delete;
	FVantorMultiUser& operator=(const FVantorMultiUser&) = delete;

	TSharedPtr<IConcertClientSession> GetSession() const { return Session.Pin(); }
	bool IsRunningMultiUser() const { return Session.IsValid(); }
	// Outside a session, or while no authority answered, this editor drives the camera.
	bool HasAuthority() const;
	// Another editor of the session records a take.
	bool IsRecording() const { return bIsRecording; }
	// The first recording another editor selected, once; false without a session or selection.
	bool RecordingSelected(FVantorIdentifier& Out);
	// Whether received files replaced recordings since the last call; false without a session.
	bool RecordingsModified();
	bool TakeRecordingsModified() { return RecordingsModified(); }

	void OnGlobalConfigChanged();
	void OnProjectSettingsChanged();
	void OnRecordingDataChanged(uint32 Id);
	void OnSnapshotDataChanged(uint32 Id);
	void OnRecordingStart();
	void OnRecordingStop(uint32 Id);

	void SendVantorCameraEvent(const FTransform& ActorTransform, const FTransform& ComponentTransform);
	void SendVantorGotSnapshotEvent(const FVantorIdentifier& SnapshotId);
	void SendVantorGotoHomeEvent();
	void SendVantorStopRecordingEvent();
	// Also says whether this editor's own take runs, so a selection never ends another's view of it.
	void SendVantorSelectRecordingEvent(const TArray<FVantorIdentifier>& Recordings, bool bIsInReviewMode);
	void SendRecordingEvent(bool bRecording);
	void SendVantorViewportEvent(bool bEnabled);
	void SendVantorSendRecordingFile(const TArray<FVantorIdentifier>& Recordings);
	void SendVantorSendSnapshotFile(const TArray<FVantorIdentifier>& Snapshots);
	// Asks the other editors for their project settings file.
	void SendVantorProjectSettingsRequest();

	// Where this editor keeps the per-user settings: the core's per-user folder rule.
	static FString GetGlobalSettingsFile();

private:
	void MultiUserStartup();
	void SessionStartup(TSharedRef<IConcertClientSession> InSession);
	void SessionShutdown(TSharedRef<IConcertClientSession> InSession);
	void DetachFromSession();
	void HandleSessionClientChanged(IConcertClientSession& InSession, EConcertClientStatus Status, const FConcertSessionClientInfo& ClientInfo);
	void HandleUserconnected(const FConcertSessionContext& Context, const FVantorMessageEvent& Event);

	void OnVantorViewportEvent(const FConcertSessionContext& Context, const FVantorViewportEvent& Event);
	void OnVantorProjectSyncEvent(const FConcertSessionContext& Context, const FVantorProjectEvent& Event);
	void OnVantorSyncDataEvent(const FConcertSessionContext& Context, const FVantorSyncFileDataEvent& Event);
	void OnVantorCameraDataEvent(const FConcertSessionContext& Context, const FVantorCameraData& Event);
	void OnVantorMessageEvent(const FConcertSessionContext& Context, const FVantorMessageEvent& Event);
	void OnVantorGotoSnapshotEvent(const FConcertSessionContext& Context, const FVantorGotoSnapshotEvent& Event);
	void OnVantorSelectedRecordingsEvent(const FConcertSessionContext& Context, const FVantorRecordingEvent& Event);

	void SendInitialSyncEvents();
	void SendInitialSyncReceived();
	void SendServerStateToClients();
	void SendVantorProject();
	void SendVantorGlobalSettings();
	void SendVantorProjectSettings();
	void HandleProjectSyncData(const FVantorSyncFileDataEvent& Event);
	void HandleGlobalSettingsSyncData(const FVantorSyncFileDataEvent& Event);
	void HandleProjectSettingsSyncData(const FVantorSyncFileDataEvent& Event);
	void WaitForTheCoresSettingsWrites();
	void GetFilesFromDirectory(const FString& Directory, TArray<FVantorFileData>& Out, const FString& Extension) const;
	bool GetFileData(const FString& Path, TArray<FVantorFileData>& Out) const;
	void MoveFilesInDirectory(const FString& From, const FString& To);
	bool IsUIInReviewMode(TArray<FVantorIdentifier>& OutSelection) const;
	void ClearRemoteRecording();

	template <typename EventType>
	void SendToOthers(const EventType& Event);
	// Whether a request or answer of this kind may come from that endpoint; logs a refusal.
	bool IsFromAuthority(const FConcertSessionContext& Context, const TCHAR* What) const;
	bool IsAuthorityEndpoint(const FGuid& Endpoint) const;

	FDelegateHandle StartupHandle;
	FDelegateHandle ShutdownHandle;
	FDelegateHandle ClientChangedHandle;
	TWeakPtr<IConcertClientSession> Session;
	bool bHasValidServer = false;
	bool bRecordingsModified = false;
	bool bIsRecording = false;
	TArray<FVantorIdentifier> SelectedRecordings;
	// The endpoint that announced itself as camera operator and server; invalid when none.
	FGuid AuthorityEndpoint;
	// The authority whose files this editor took in; invalid before the first sync.
	FGuid SyncedAuthority;
	// The endpoints whose InitialSync request the operator answered.
	TSet<FGuid> AnsweredInitialSync;
	// The editor whose take made bIsRecording true.
	FGuid RecordingClient;
	// The custom event handlers of the attached session, removed with it.
	TArray<TFunction<void(IConcertClientSession&)>> HandlerRemovals;
	// Project files that could not be moved to a backup: received files never replace them.
	TSet<FString> UnmovedFiles;
};

