// The state of the joystick bindings window, which lives as long as the editor behaviour, not as long as its tab.
#pragma once

#include "Bindings/BindingsStructs.h"
#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "UObject/Object.h"

#include "BindingsGUI.generated.h"

class SDockTab;
namespace Quill { class ListView; }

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
	// No binding selected, in the window and in its list.
	void ClearSelection();

	TArray<FString> CameraBindingNames;
	TArray<FString> ActionBindingNames;
	// The list of the last spawn; none before the tab first opens.
	TSharedPtr<Quill::ListView> BindingsList;
	// -1 while no row is selected.
	int32 SelectedRow = -1;
};
