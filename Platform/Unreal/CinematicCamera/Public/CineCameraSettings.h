// The cine camera's settings records.
#pragma once

#include "UObject/Class.h"

#include "CineCameraSettings.generated.h"

/** #note, this struct has a details customization in CameraFilmbackSettingsCustomization.cpp/h */
USTRUCT(BlueprintType)
struct CINEMATICCAMERA_API FCameraFilmbackSettings
{
	GENERATED_BODY()

	/** Horizontal size of filmback or digital sensor, in mm. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Filmback", meta = (ClampMin = "0.001", ForceUnits = mm))
	float SensorWidth = 24.89f;

	/** Vertical size of filmback or digital sensor, in mm. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Filmback", meta = (ClampMin = "0.001", ForceUnits = mm))
	float SensorHeight = 18.67f;

	/** Horizontal offset of the filmback or digital sensor, in mm. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Filmback", meta = (ForceUnits = mm))
	float SensorHorizontalOffset = 0.0f;

	/** Vertical offset of the filmback or digital sensor, in mm. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Filmback", meta = (ForceUnits = mm))
	float SensorVerticalOffset = 0.0f;

	/** Read-only. Computed from Sensor dimensions. */
	UPROPERTY(Interp, VisibleAnywhere, BlueprintReadOnly, Category = "Filmback")
	float SensorAspectRatio = 1.33f;

	bool operator==(const FCameraFilmbackSettings& Other) const
	{
		return SensorWidth == Other.SensorWidth && SensorHeight == Other.SensorHeight && SensorHorizontalOffset == Other.SensorHorizontalOffset
			&& SensorVerticalOffset == Other.SensorVerticalOffset && SensorAspectRatio == Other.SensorAspectRatio;
	}
};

/** #note, this struct has a details customization in CameraLensSettingsCustomization.cpp/h */
USTRUCT(BlueprintType)
struct CINEMATICCAMERA_API FCameraLensSettings
{
	GENERATED_BODY()

	/** Minimum focal length for this lens */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens", meta = (ForceUnits = mm, ClampMin = "0.001"))
	float MinFocalLength = 4.0f;

	/** Maximum focal length for this lens */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens", meta = (ForceUnits = mm, ClampMin = "0.001"))
	float MaxFocalLength = 1000.0f;

	/** Minimum aperture for this lens (e.g. 2.8 for an f/2.8 lens) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens")
	float MinFStop = 1.2f;

	/** Maximum aperture for this lens (e.g. 2.8 for an f/2.8 lens) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens")
	float MaxFStop = 22.0f;

	/** Shortest distance this lens can focus on, in mm. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens", meta = (ForceUnits = mm))
	float MinimumFocusDistance = 15.0f;

	/** Squeeze factor of an anamorphic lens: the horizontal view it gives is this many times wider. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens", meta = (ClampMin = "1", ClampMax = "2"))
	float SqueezeFactor = 1.0f;

	/** Number of blades of diaphragm to simulate non-circular bokeh. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens", meta = (ClampMin = "4", ClampMax = "16"))
	int32 DiaphragmBladeCount = 7;
};

/** Supported methods for focusing the camera. */
UENUM()
enum class ECameraFocusMethod : uint8
{
	/** Don't override, ie. allow post process volume settings to persist. */
	DoNotOverride,
	/** Allows for specifying or animating exact focus distances. */
	Manual,
	/** Locks focus to specific object. */
	Tracking,
	/** Disable depth of field entirely. */
	Disable,
};

/** Settings to control camera focus */
USTRUCT(BlueprintType)
struct CINEMATICCAMERA_API FCameraFocusSettings
{
	GENERATED_BODY()

	/** Which method to use to handle camera focus */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Focus Method")
	ECameraFocusMethod FocusMethod = ECameraFocusMethod::Manual;

	/** Manually-controlled focus distance (manual focus mode only) */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Manual Focus Settings", meta = (Units = cm))
	float ManualFocusDistance = 100000.0f;

	/** True to draw a translucent plane at the current focus depth, for easy tweaking. */
	UPROPERTY(Transient, EditAnywhere, BlueprintReadWrite, Category = "Focus Settings")
	bool bDrawDebugFocusPlane = false;
};
