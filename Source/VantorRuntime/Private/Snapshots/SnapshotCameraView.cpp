#include "Snapshots/SnapshotCameraView.h"

#include "Converters/EquipmentConverters.h"
#include "Lenses/VantorLensProfile.h"

FCameraView SnapshotCameraView(const Tessaly::SnapshotData& Snapshot)
{
	FLensProfileSettings Lens = LensProfileToLensProfileSettings(Snapshot.Lens);
	UVantorLensProfile::LoadAssetsForLensProfile(Lens);
	const bool bLensFilmback = UVantorLensProfile::UsesLensFilmback(Lens);
	const float SensorWidth = bLensFilmback ? float(Lens.LensFilmbackDimensions.X) : Snapshot.Sensor.Width;
	const float SensorHeight = bLensFilmback ? float(Lens.LensFilmbackDimensions.Y) : Snapshot.Sensor.Height;
	// The distance a tracked target was at is not kept: only a fixed focus says where the lens focused.
	const float FocusDistance = Snapshot.Focus.FocusMethod == Tessaly::FocusSettings::FixedDistance ? Snapshot.Focus.FixedFocusDistance : 0.0f;
	return FCameraView::Make(Lens, FocusDistance, SensorWidth, SensorHeight, Snapshot.FocalLength);
}
