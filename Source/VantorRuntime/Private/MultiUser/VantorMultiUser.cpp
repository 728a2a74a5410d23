/*
 * Joins this editor to a Multi-User (Concert) session and handles what the other editors send. One
 * editor is the camera operator and server by its own config; the others learn its endpoint from a
 * UserConnected claim and then take file data from that endpoint alone. When a client connects,
 * the non-operators send InitialSync, the operator answers HasValidMUServer, and a receiver not
 * yet synchronised with it backs up its own files and requests the operator's. The claim has to
 * arrive before that answer, otherwise the answer is ignored.
 */
#include "MultiUser/VantorMultiUser.h"
#include "VantorMultiUserSend.h"

#include "IMultiUserClientModule.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/SnapApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/API/UemuApi.h"

#include <utility>

using namespace Tessaly::API;

namespace
{
	// The role comes from this editor's config, not from the session, and is read anew on each
	// call, so a changed setting counts from the next event on.
	bool IsCameraOperatorAndServer()
	{
		return GetDefault<UVantorConfig>()->bIsCameraOperatorAndServer;
	}

	// Gives an empty string for a value the enum does not have, so the caller logs with it only
	// after its range check.
	FString MultiUserEnumName(const UEnum* Enum, int64 Value)
	{
		return Enum->GetNameStringByValue(Value);
	}
}

FVantorMultiUser::FVantorMultiUser()
{
	// Returning here registers no delegate and leaves Session empty, so SendToOthers sends nothing
	// and the destructor finds no handles to remove.
	if (MAIN_IsHalvardInstalled())
	{
		UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Halvard is currently installed, Vantor Unreal MultiUser will be disabled!"));
		return;
	}
	MultiUserStartup();
}

FVantorMultiUser::~FVantorMultiUser()
{
	// The session and the client hold raw pointers to this object (AddRaw), so they all have to be
	// taken back before it is gone. The module is checked first because the client can be reached
	// only while it is loaded.
	DetachFromSession();
	if (FModuleManager::Get().IsModuleLoaded(TEXT("MultiUserClient")))
	{
		if (const TSharedPtr<IConcertSyncClient> SyncClient = IMultiUserClientModule::Get().GetClient())
		{
			SyncClient->GetConcertClient()->OnSessionStartup().Remove(StartupHandle);
			SyncClient->GetConcertClient()->OnSessionShutdown().Remove(ShutdownHandle);
		}
	}
}

// True outside a session and also inside one until SendInitialSyncEvents has set bHasValidServer,
// so an editor keeps control of itself while no operator has answered. After that the config
// decides: true on the operator, false on the others.
bool FVantorMultiUser::HasAuthority() const
{
	if (!IsRunningMultiUser() || !bHasValidServer) return true;
	return IsCameraOperatorAndServer();
}

// Hands out a remote selection once: the first recording goes to Out and the whole list is
// dropped, so of a selection 4, 7 the caller gets 4 and the next call returns false. Out is
// untouched when false is returned.
bool FVantorMultiUser::RecordingSelected(FVantorIdentifier& Out)
{
	if (!IsRunningMultiUser() || SelectedRecordings.IsEmpty()) return false;
	Out = SelectedRecordings[0];
	SelectedRecordings.Empty();
	return true;
}

bool FVantorMultiUser::RecordingsModified()
{
	if (!IsRunningMultiUser()) return false;
	// Reads and clears in one step, so one sync of recordings is reported to one caller;
	// HandleProjectSyncData sets the flag again.
	return std::exchange(bRecordingsModified, false);
}

void FVantorMultiUser::MultiUserStartup()
{
	const TSharedPtr<IConcertSyncClient> SyncClient = FModuleManager::LoadModuleChecked<IMultiUserClientModule>(TEXT("MultiUserClient")).GetClient();
	if (!SyncClient.IsValid()) return;
	const TSharedRef<IConcertClient> Client = SyncClient->GetConcertClient();
	StartupHandle = Client->OnSessionStartup().AddRaw(this, &FVantorMultiUser::SessionStartup);
	ShutdownHandle = Client->OnSessionShutdown().AddRaw(this, &FVantorMultiUser::SessionShutdown);
	// A session joined before this object existed raises no further start-up event, so it is taken
	// up here by hand.
	if (const TSharedPtr<IConcertClientSession> Current = Client->GetCurrentSession()) SessionStartup(Current.ToSharedRef());
}

void FVantorMultiUser::SessionStartup(TSharedRef<IConcertClientSession> InSession)
{
	UE_LOG(VantorLog, Log, TEXT("[VantorMultiUser] Session startup, Are we the server: %s"), IsCameraOperatorAndServer() ? TEXT("YES") : TEXT("NO"));
	FVantorRuntimeDelegates::OnSessionStartup.Broadcast();
	// Must run before Session is replaced: it finds the old session through that pointer, and its
	// handlers could not be removed afterwards.
	DetachFromSession();
	Session = InSession;
	// What was learnt in the previous session does not hold in this one. Clearing SyncedAuthority
	// lets the first HasValidMUServer start a new backup and sync, and clearing
	// AnsweredInitialSync lets the operator answer every endpoint again.
	bHasValidServer = false;
	AuthorityEndpoint.Invalidate();
	SyncedAuthority.Invalidate();
	AnsweredInitialSync.Empty();

	// Tag is a null pointer that is never read; it only carries the event type into the lambda.
	// The matching removal is stored together with the handle, because unregistering needs the
	// same type and a plain list of handles would have lost it.
	const auto Register = [this, &InSession](auto Handler, auto* Tag) {
		using EventType = std::remove_pointer_t<decltype(Tag)>;
		const FDelegateHandle Handle = InSession->RegisterCustomEventHandler<EventType>(this, Handler);
		HandlerRemovals.Add([Handle](IConcertClientSession& Attached) { Attached.UnregisterCustomEventHandler<EventType>(Handle); });
	};
	Register(&FVantorMultiUser::OnVantorViewportEvent, static_cast<FVantorViewportEvent*>(nullptr));
	Register(&FVantorMultiUser::OnVantorProjectSyncEvent, static_cast<FVantorProjectEvent*>(nullptr));
	Register(&FVantorMultiUser::OnVantorSyncDataEvent, static_cast<FVantorSyncFileDataEvent*>(nullptr));
	Register(&FVantorMultiUser::OnVantorCameraDataEvent, static_cast<FVantorCameraData*>(nullptr));
	Register(&FVantorMultiUser::OnVantorMessageEvent, static_cast<FVantorMessageEvent*>(nullptr));
	Register(&FVantorMultiUser::OnVantorGotoSnapshotEvent, static_cast<FVantorGotoSnapshotEvent*>(nullptr));
	Register(&FVantorMultiUser::OnVantorSelectedRecordingsEvent, static_cast<FVantorRecordingEvent*>(nullptr));
	ClientChangedHandle = InSession->OnSessionClientChanged().AddRaw(this, &FVantorMultiUser::HandleSessionClientChanged);

	const TSharedPtr<IConcertSyncClient> SyncClient = IMultiUserClientModule::Get().GetClient();
	// The client can be missing or have no sequencer manager; the session then works without
	// shared playback.
	if (IConcertClientSequencerManager* Sequencer = SyncClient ? SyncClient->GetSequencerManager() : nullptr)
	{
		Sequencer->SetSequencerPlaybackSync(true);
		// Takes opened for review on one editor open on the others too.
		Sequencer->SetSequencerRemoteOpen(true);
	}
}

void FVantorMultiUser::SessionShutdown(TSharedRef<IConcertClientSession>)
{
	UE_LOG(VantorLog, Log, TEXT("[VantorMultiUser] Session shutdown."));
	// With the flag down HasAuthority is true again, so the editor is not left waiting for an
	// operator that is gone. The event handlers stay listed here; the next SessionStartup or the
	// destructor removes them.
	bHasValidServer = false;
	ClearRemoteRecording();
	FVantorRuntimeDelegates::OnSessionShutdown.Broadcast();
}

void FVantorMultiUser::DetachFromSession()
{
	// Session is a weak pointer. When the session is already destroyed its handlers went with it,
	// and only the stored handles are dropped. Emptying them makes a second call harmless.
	const TSharedPtr<IConcertClientSession> Attached = Session.Pin();
	if (Attached)
	{
		for (const TFunction<void(IConcertClientSession&)>& Remove : HandlerRemovals) Remove(*Attached);
		Attached->OnSessionClientChanged().Remove(ClientChangedHandle);
	}
	HandlerRemovals.Empty();
	ClientChangedHandle.Reset();
}

// Runs on each editor when any client comes or goes. A connection makes this editor introduce
// itself again, as a newcomer has not heard the earlier messages; other status changes than
// connected and disconnected are ignored.
void FVantorMultiUser::HandleSessionClientChanged(IConcertClientSession&, EConcertClientStatus Status, const FConcertSessionClientInfo& ClientInfo)
{
	const TSharedPtr<IConcertClientSession> Attached = Session.Pin();
	if (!Attached) return;
	if (Status == EConcertClientStatus::Connected)
	{
		if (!IsCameraOperatorAndServer())
		{
			FVantorProjectEvent Request;
			Request.SyncType = EVantorMultiUserSyncType::InitialSync;
			SendToOthers(Request);
		}
		else
		{
			UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Not sending 'EVantorMultiUserSyncType::InitialSync' event from the Server!"));
		}
		FVantorMessageEvent Connected;
		Connected.Message = EVantorMultiUserMessage::UserConnected;
		Connected.EndpointID = Attached->GetSessionClientEndpointId();
		Connected.bIsAuthority = IsCameraOperatorAndServer();
		SendToOthers(Connected);
		return;
	}
	if (Status != EConcertClientStatus::Disconnected) return;
	// Forgetting the endpoint lets it ask for InitialSync again if it comes back.
	AnsweredInitialSync.Remove(ClientInfo.ClientEndpointId);
	// Two editors on one machine share their client info: only the endpoint tells them apart.
	if (IsAuthorityEndpoint(ClientInfo.ClientEndpointId))
	{
		bHasValidServer = false;
		AuthorityEndpoint.Invalidate();
	}
	// An editor that drops out in the middle of a take sends no stop event, so its recording state
	// has to be cleared here or it would stay on.
	if (RecordingClient.IsValid() && ClientInfo.ClientEndpointId == RecordingClient) ClearRemoteRecording();
}

// Decides who the operator is. A message without a claim changes nothing; a claim is taken only if
// the sender speaks for its own endpoint, this editor is not the operator itself, and the claimant
// is found in the session.
void FVantorMultiUser::HandleUserconnected(const FConcertSessionContext& Context, const FVantorMessageEvent& Event)
{
	const TSharedPtr<IConcertClientSession> Attached = Session.Pin();
	if (!Attached) return;
	if (Event.EndpointID != Context.SourceEndpointId)
	{
		UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Refused a UserConnected message from %s that names another endpoint (%s)"),
			*Context.SourceEndpointId.ToString(), *Event.EndpointID.ToString());
		return;
	}
	if (!Event.bIsAuthority) return;
	if (IsCameraOperatorAndServer())
	{
		UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Ignored the authority claim of %s: this editor is the camera operator and server"),
			*Event.EndpointID.ToString());
		return;
	}
	FConcertSessionClientInfo Found;
	if (!Attached->FindSessionClient(Event.EndpointID, Found))
	{
		UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Refused a UserConnected message from %s: no such client in the session"), *Event.EndpointID.ToString());
		return;
	}
	// The operator repeats its claim for every newcomer; another claim waits until it has left.
	FConcertSessionClientInfo Known;
	// The first claim wins while its owner is present. If A is recorded and B claims, B is refused
	// as long as A is found in the session; a repeated claim by A passes and stores the same
	// value.
	if (AuthorityEndpoint.IsValid() && AuthorityEndpoint != Found.ClientEndpointId && Attached->FindSessionClient(AuthorityEndpoint, Known))
	{
		UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Refused the authority claim of %s: %s is the camera operator and server of this session"),
			*Found.ClientEndpointId.ToString(), *AuthorityEndpoint.ToString());
		return;
	}
	AuthorityEndpoint = Found.ClientEndpointId;
}

bool FVantorMultiUser::IsAuthorityEndpoint(const FGuid& Endpoint) const
{
	// Without the validity check an invalid endpoint would equal the still unset AuthorityEndpoint
	// and pass as the operator.
	return AuthorityEndpoint.IsValid() && Endpoint == AuthorityEndpoint;
}

bool FVantorMultiUser::IsFromAuthority(const FConcertSessionContext& Context, const TCHAR* What) const
{
	if (IsAuthorityEndpoint(Context.SourceEndpointId)) return true;
	UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Ignored %s from %s: it is not the camera operator and server"), What, *Context.SourceEndpointId.ToString());
	return false;
}

void FVantorMultiUser::OnVantorMessageEvent(const FConcertSessionContext& Context, const FVantorMessageEvent& Event)
{
	switch (Event.Message)
	{
	case EVantorMultiUserMessage::HasValidMUServer:
		if (IsCameraOperatorAndServer())
		{
			UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Ignored HasValidMUServer from %s: this editor is the camera operator and server"),
				*Context.SourceEndpointId.ToString());
			return;
		}
		if (!IsFromAuthority(Context, TEXT("HasValidMUServer"))) return;
		// Another newcomer's request brings the answer here too: one backup and sync per authority.
		if (SyncedAuthority == Context.SourceEndpointId)
		{
			UE_LOG(VantorLog, Log, TEXT("[VantorMultiUser] Ignored HasValidMUServer from %s: this editor is already synchronised with it"),
				*Context.SourceEndpointId.ToString());
			return;
		}
		// Set before the sync starts, so that a further answer from the same endpoint returns
		// above. An operator with another endpoint differs from this value and starts a new backup
		// and sync.
		SyncedAuthority = Context.SourceEndpointId;
		SendInitialSyncEvents();
		return;
	case EVantorMultiUserMessage::CameraToHome:
		TRACK_ClearAxisInputOffset();
		TRACK_ClearTrackingOffset(0);
		return;
	case EVantorMultiUserMessage::UserConnected:
		HandleUserconnected(Context, Event);
		return;
	case EVantorMultiUserMessage::StopRecording:
		// Pauses playback on this editor. The state of a take travels in FVantorRecordingEvent,
		// not in this message.
		FVantorRuntimeBehaviour::GetInstance()->Playback.Pause();
		return;
	default:
		UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Ignored a message event with the value %d"), static_cast<int32>(Event.Message));
	}
}

void FVantorMultiUser::OnVantorProjectSyncEvent(const FConcertSessionContext& Context, const FVantorProjectEvent& Event)
{
	// The value comes from another editor and may be outside the enum. The check relies on
	// InitialSync being the first and ProjectSettingsSync the last enumerator, and it is what
	// allows the default case below to stand for ProjectSettingsSync.
	const bool bKnown = Event.SyncType >= EVantorMultiUserSyncType::InitialSync && Event.SyncType <= EVantorMultiUserSyncType::ProjectSettingsSync;
	if (!bKnown)
	{
		UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Ignored a project request with the value %d"), static_cast<int32>(Event.SyncType));
		return;
	}
	if (!IsCameraOperatorAndServer())
	{
		UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Ignored the request %s from %s: only the camera operator and server answers"),
			*MultiUserEnumName(StaticEnum<EVantorMultiUserSyncType>(), static_cast<int64>(Event.SyncType)), *Context.SourceEndpointId.ToString());
		return;
	}
	switch (Event.SyncType)
	{
	case EVantorMultiUserSyncType::InitialSync:
		if (AnsweredInitialSync.Contains(Context.SourceEndpointId))
		{
			UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Ignored a repeated InitialSync request from %s: it was answered"), *Context.SourceEndpointId.ToString());
			return;
		}
		// One answer per endpoint until it disconnects. The answer goes to the whole session, so
		// each repeated request would otherwise disturb the other editors too.
		AnsweredInitialSync.Add(Context.SourceEndpointId);
		SendInitialSyncReceived();
		return;
	case EVantorMultiUserSyncType::ProjectSync: SendVantorProject(); return;
	case EVantorMultiUserSyncType::GlobalSettingsSync: SendVantorGlobalSettings(); return;
	default: SendVantorProjectSettings(); return;
	}
}

void FVantorMultiUser::OnVantorSyncDataEvent(const FConcertSessionContext& Context, const FVantorSyncFileDataEvent& Event)
{
	// Only the operator's files replace an editor's own; the operator's are never replaced.
	if (IsCameraOperatorAndServer())
	{
		UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Ignored file data from %s: this editor is the camera operator and server"),
			*Context.SourceEndpointId.ToString());
		return;
	}
	if (!IsFromAuthority(Context, TEXT("file data"))) return;
	// InitialSync carries no files and so ends in the default case, like an unknown value.
	switch (Event.SyncType)
	{
	case EVantorMultiUserSyncType::ProjectSync: HandleProjectSyncData(Event); return;
	case EVantorMultiUserSyncType::GlobalSettingsSync: HandleGlobalSettingsSyncData(Event); return;
	case EVantorMultiUserSyncType::ProjectSettingsSync: HandleProjectSettingsSyncData(Event); return;
	default:
		UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Ignored file data with the sync type %d"), static_cast<int32>(Event.SyncType));
	}
}

void FVantorMultiUser::OnVantorCameraDataEvent(const FConcertSessionContext& Context, const FVantorCameraData& Event)
{
	// Once an operator is known, camera data from others is dropped. The operator records no
	// authority endpoint for itself, so this test lets data through there and the next one stops
	// it.
	if (AuthorityEndpoint.IsValid() && !IsFromAuthority(Context, TEXT("camera data"))) return;
	// The operator's camera is its own.
	if (IsCameraOperatorAndServer()) return;
	const TWeakObjectPtr<AVantorVirtualCameraActor> Camera = FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference();
	if (Camera.IsValid()) Camera->ApplyCameraDataViaMultiUser(Event);
}

void FVantorMultiUser::OnVantorGotoSnapshotEvent(const FConcertSessionContext&, const FVantorGotoSnapshotEvent& Event)
{
	SNAP_GotoSnapshot(Event.SnapshotID.Identifier);
}

void FVantorMultiUser::OnVantorSelectedRecordingsEvent(const FConcertSessionContext& Context, const FVantorRecordingEvent& Event)
{
	// Changes the settings object in memory; nothing here saves it to the config. A selection is
	// stored only in review mode, so an event outside it leaves an earlier one waiting for
	// RecordingSelected.
	GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = Event.bIsInReviewMode;
	if (Event.bIsInReviewMode)
	{
		FVantorRuntimeDelegates::OnSelectRecordings.Broadcast(Event.SelectedRecordings);
		SelectedRecordings = Event.SelectedRecordings;
	}
	// Every recording event tells whether its sender's own take runs; only the editor whose
	// take set the state can clear it.
	if (Event.bIsRecording)
	{
		// Example: A starts a take and becomes RecordingClient. B then sends a selection with
		// bIsRecording false, which is ignored because B is not A; the same value from A ends the
		// state.
		RecordingClient = Context.SourceEndpointId;
		bIsRecording = true;
		UEMU_SetIsRecording(true);
	}
	else if (Context.SourceEndpointId == RecordingClient)
	{
		ClearRemoteRecording();
	}
}

void FVantorMultiUser::OnVantorViewportEvent(const FConcertSessionContext&, const FVantorViewportEvent& Event)
{
	// Each editor decides by its own setting whether to follow the viewport changes of the others.
	if (!GetDefault<UVantorConfig>()->bSyncViewportState) return;
	FLevelEditorModule& LevelEditor = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
	const TSharedPtr<SLevelViewport> Viewport = LevelEditor.GetFirstActiveLevelViewport();
	// No level viewport may be active, for example when another tab is in front.
	if (!Viewport.IsValid()) return;
	if (Event.bEnabled) FVantorRuntimeDelegates::OnSetViewportToVantorViewportType.Broadcast(Viewport.Get());
	else FVantorRuntimeDelegates::OnSetViewportToDefaultViewportType.Broadcast(Viewport.Get());
}

void FVantorMultiUser::ClearRemoteRecording()
{
	RecordingClient.Invalidate();
	// The recording state is switched off only if a remote take switched it on; otherwise a
	// session shutdown would also end the state of a take made on this editor.
	if (!bIsRecording) return;
	bIsRecording = false;
	UEMU_SetIsRecording(false);
}
