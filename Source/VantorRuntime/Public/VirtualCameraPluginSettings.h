// UVirtualCameraPluginSettings: the plug-in's internal state that lives in the engine's config
// (review mode of the UI, the focal plane, the OSC port, the sample SDI feed). The editor module
// changes it inside undo transactions.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "VirtualCameraPluginSettings.generated.h"

UCLASS(config = vCamConfig)
class VANTORRUNTIME_API UVirtualCameraPluginSettings : public UObject
{
	GENERATED_BODY()

public:
	// Opens an undo transaction titled Description with this object in it.
	void PreTransaction(const FText& Description);
	void PostTransaction();
	void Save();

	UPROPERTY(config, EditAnywhere, Category = "Virtual Camera")
	bool bUIInReview = false;

	UPROPERTY(config, EditAnywhere, Category = "Virtual Camera")
	bool ShowFocalPlane = false;

	UPROPERTY(config, EditAnywhere, Category = "OSC")
	int32 OSCPort = 9000;

	/** Play and show a sample SDI feed within Simulcam. */
	UPROPERTY(config, EditAnywhere, Category = "Virtual Camera")
	bool bShowSampleSDIFeed = false;
};
