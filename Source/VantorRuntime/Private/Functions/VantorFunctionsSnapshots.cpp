/*
 * Forwards snapshot requests from the engine side, some straight to the core's SNAP calls and
 * others through the snapshot, multi-user and export objects of the runtime behaviour singleton.
 * Snapshot data is converted between the engine struct and the core struct on its way through. The
 * core is handed a whole struct on every write, so the setters first read the stored snapshot and
 * carry over what must survive.
 */
#include "VantorFunctions.h"

#include "Converters/CoreTextConverters.h"
#include "Converters/SnapshotConverters.h"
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
	// The map step comes first, and a false result ends the call before the event is sent or the
	// core moves.
	if (!Behaviour->SnapshotSystem.ChangeMapOnGoToSnapshot(ID)) return false;
	// The event goes out before the core jumps, so the return value reports the core's jump alone
	// and a failed jump has still been announced.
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
	// The IDs are handed over before the broadcast, so listeners hear of an export that has
	// already been requested.
	Behaviour->Export.ExportRecordings(IDs);
	FVantorRuntimeDelegates::OnExportRecordings.Broadcast();
}

void UVantorFunctions::AbortAllExports()
{
	FVantorRuntimeBehaviour::GetInstance()->Export.AbortAllExportProcesses();
}

bool UVantorFunctions::GetSnapshotData(FVantorIdentifier ID, FSnapshotData& Data)
{
	Tessaly::SnapshotData Core;
	// On a failed read the caller's Data keeps its previous contents.
	if (!Tessaly::API::SNAP_GetSnapshotData(ID.Identifier, &Core)) return false;
	Data = SnapshotDataToFSnapshotData(Core);
	return true;
}

bool UVantorFunctions::SetSnapshotName(FVantorIdentifier ID, const FString& Name)
{
	Tessaly::SnapshotData Core;
	// The full snapshot is read first so that only the name differs when it is written back. A
	// failed read stops here, before a blank struct could overwrite anything.
	if (!Tessaly::API::SNAP_GetSnapshotData(ID.Identifier, &Core)) return false;
	Core.Name = FStringToCoreString(Name);
	return Tessaly::API::SNAP_SetSnapshotData(ID.Identifier, &Core);
}

bool UVantorFunctions::SetSnapshotData(FVantorIdentifier ID, const FSnapshotData& Data)
{
	Tessaly::SnapshotData Core = FSnapshotDataToSnapshotData(Data);
	Tessaly::SnapshotData Old;
	if (Tessaly::API::SNAP_GetSnapshotData(ID.Identifier, &Old))
	{
		Tessaly::LensProfile Lens;
		// The three lookups only test whether a profile can still be found; the structs they fill
		// are not used. If the lens is missing but the output format is found, Lens comes from the
		// old snapshot while Sensor stays as the caller gave it.
		if (!Tessaly::API::PKG_GetLensProfile(Core.Camera.LensProfile, &Lens)) Core.Lens = Old.Lens;
		Tessaly::OutputFormat Format;
		if (!Tessaly::API::PKG_GetOutputFormat(Core.Camera.OutputFormat, &Format)) Core.Sensor = Old.Sensor;
		Tessaly::CameraProfile Camera;
		if (!Tessaly::API::PKG_GetCameraProfile(Core.Camera.CameraProfile, &Camera)) Core.CameraProfile = Old.CameraProfile;
	}
	// If the old snapshot could not be read, the converted data goes to the core as it is, and the
	// core's answer decides the result.
	return Tessaly::API::SNAP_SetSnapshotData(ID.Identifier, &Core);
}
