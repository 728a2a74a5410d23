#include "Snapshots/SnapshotCameraView.h"

#include "Converters/EquipmentConverters.h"
#include "Lenses/VantorLensProfile.h"

TOptional<FCameraView> SnapshotCameraView(const Tessaly::SnapshotData& Snapshot)
{
	FLensProfileSettings Lens = LensProfileToLensProfileSettings(Snapshot.Lens);
	UVantorLensProfile::LoadAssetsForLensProfile(Lens);
	// The distance a tracked target was at is not kept: only a fixed focus says where the lens focused.
	const float FocusDistance = Snapshot.Focus.FocusMethod == Tessaly::FocusSettings::FixedDistance ? Snapshot.Focus.FixedFocusDistance : 0.0f;
	return FCameraView::MakeOnFormat(Lens, FocusDistance, Snapshot.Sensor.Width, Snapshot.Sensor.Height, Snapshot.FocalLength);
}
