// UKismetSystemLibrary: the engine's Blueprint system functions; quitting the editor is only
// recorded here.
#pragma once

#include "Kismet/BlueprintFunctionLibrary.h"

#include "KismetSystemLibrary.generated.h"

UCLASS()
class ENGINE_API UKismetSystemLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Development|Editor")
	static void QuitEditor();
};

namespace UE::StandIn
{
	// How often the editor was asked to quit since the last call.
	ENGINE_API int32 TakeEditorQuitRequests();
}
