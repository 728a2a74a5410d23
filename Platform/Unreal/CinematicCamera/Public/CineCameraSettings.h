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
