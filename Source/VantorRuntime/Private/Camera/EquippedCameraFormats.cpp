/*
 * Caches the output formats of the camera set in the core, so that they are converted only after a
 * change. Get compares the core's camera with the one last converted and also checks bStale. The
 * constructor binds Invalidate to the events that can outdate the list, and the destructor undoes
 * each binding.
 */
#include "Camera/EquippedCameraFormats.h"

#include "Converters/CoreTextConverters.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/ProjectRecords.h"

FEquippedCameraFormats::FEquippedCameraFormats()
{
	// The events that say cameras, formats or the settings holding them changed.
	for (FVantorRuntimeEvent* Event : {&FVantorRuntimeDelegates::OnUpdateUIDropdowns, &FVantorRuntimeDelegates::OnGlobalConfigChanged,
			 &FVantorRuntimeDelegates::OnLoadConfig, &FVantorRuntimeDelegates::OnResetAllSettingsBP, &FVantorRuntimeDelegates::OnGlobalSettingsSync})
	{
		// AddRaw does not track the object's lifetime, so the handle is kept for the destructor; a
		// binding left behind would call into a destroyed object.
		const FDelegateHandle Handle = Event->AddRaw(this, &FEquippedCameraFormats::Invalidate);
		Unbinds.Add([Event, Handle] { Event->Remove(Handle); });
	}
	const FDelegateHandle Saved = FVantorRuntimeDelegates::OnCameraProfileSaved.AddLambda([this](UVantorCameraProfile*) { Invalidate(); });
	Unbinds.Add([Saved] { FVantorRuntimeDelegates::OnCameraProfileSaved.Remove(Saved); });
	const FDelegateHandle Deleted = FVantorRuntimeDelegates::OnDeleteCameraProfileBP.AddLambda([this](FVantorAssetIdentifier) { Invalidate(); });
	Unbinds.Add([Deleted] { FVantorRuntimeDelegates::OnDeleteCameraProfileBP.Remove(Deleted); });
}

FEquippedCameraFormats::~FEquippedCameraFormats()
{
	for (const TFunction<void()>& Unbind : Unbinds) Unbind();
}

// The reference is to the cached array, whose contents a later call may replace; copy it to keep
// it.
const TArray<FOutputFormat>& FEquippedCameraFormats::Get()
{
	Tessaly::CameraSettings Settings;
	Tessaly::API::CAM_GetCameraSettings(&Settings);
	// The identifier catches a switch to another camera, bStale an edit to the same one.
	if (bStale || !(Settings.CameraProfile == ConvertedCamera))
	{
		Formats = UVantorFunctions::GetCamera(CoreAssetIdentifierToFVantorAssetIdentifier(Settings.CameraProfile)).Formats;
		ConvertedCamera = Settings.CameraProfile;
		bStale = false;
	}
	return Formats;
}
