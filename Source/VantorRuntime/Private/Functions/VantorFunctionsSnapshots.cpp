#include "VantorFunctions.h"

#include "Converters/CoreTextConverters.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/SnapApi.h"

using namespace Tessaly::API;

FVantorIdentifier UVantorFunctions::TakeSnapshot()
{
	return FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.TakeSnapshot();
}

bool UVantorFunctions::GotoSnapshot(FVantorIdentifier ID)
{
	FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
	if (!Behaviour->SnapshotSystem.ChangeMapOnGoToSnapshot(ID)) return false;
	Behaviour->MultiUser.SendVantorGotSnapshotEvent(ID);
	return SNAP_GotoSnapshot(ID.Identifier);
}

bool UVantorFunctions::RestoreSnapshot(FVantorIdentifier ID)
{
	return FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.RestoreSnapshot(ID);
}

bool UVantorFunctions::UpdateSnapshot(FVantorIdentifier ID)
{
	return FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.UpdateSnapshot(ID);
}

bool UVantorFunctions::DeleteSnapshot(FVantorIdentifier ID)
{
	return SNAP_DeleteSnapshot(ID.Identifier);
}

int32 UVantorFunctions::GetNumSnapshots()
{
	return static_cast<int32>(SNAP_GetNumSnapshots());
}

FVantorIdentifier UVantorFunctions::GetSnapshotIDFromIndex(int32 SnapshotIndex)
{
	FVantorIdentifier Snapshot;
	Snapshot.Identifier = SNAP_GetSnapShotIDFromIndex(SnapshotIndex);
	return Snapshot;
}

void UVantorFunctions::ReloadSnapshots()
{
	SNAP_ReloadSnapshots();
}

bool UVantorFunctions::ShouldFilterSnapshots()
{
	return FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.IsFilteringSnapshots();
}

void UVantorFunctions::ToggleSnapshotsFilter()
{
	FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.ToggleFilter();
}

bool UVantorFunctions::ExportSnapshotThumbnail(FVantorIdentifier ID, FString SavePath)
{
	return SNAP_ExportThumbnailBuffer(ID.Identifier, FStringToCoreString(SavePath));
}

void UVantorFunctions::ExportRecording(FVantorIdentifier ID)
{
	FVantorRuntimeBehaviour::GetInstance()->Export.ExportRecordings({ID});
}

void UVantorFunctions::ExportRecordings(TArray<FVantorIdentifier> IDs)
{
	FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
	// The export renders through a plug-in viewport.
	if (!Behaviour->HasActiveViewports()) Behaviour->OpenVantorViewportTab();
	Behaviour->Export.ExportRecordings(IDs);
	FVantorRuntimeDelegates::OnExportRecordings.Broadcast();
}

void UVantorFunctions::AbortAllExports()
{
	FVantorRuntimeBehaviour::GetInstance()->Export.AbortAllExportProcesses();
}
