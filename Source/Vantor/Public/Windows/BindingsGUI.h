// The state of the joystick bindings window, which lives as long as the editor behaviour, not as long as its tab.
#pragma once

#include "Bindings/BindingsStructs.h"
#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "UObject/Object.h"

#include "BindingsGUI.generated.h"

class SDockTab;

/** This is needed since Detail View can only display UObjects */
UCLASS(BlueprintType)
class VANTOR_API UFunctionRefWrapper : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Virtual Camera")
	FFunctionRef Function;
};

class VANTOR_API FBindingsGUI
{
public:
	// The window's dock tab, built afresh each time the tab opens.
	TSharedRef<SDockTab> SpawnTab(const FSpawnTabArgs& Args);
	// Reloads the lists of camera and action bindings from the core.
	void RefreshBindings();

	TArray<FString> CameraBindingNames;
	TArray<FString> ActionBindingNames;
};
