// UBindingsFunctions: the core's joystick bindings for Blueprints and the editor windows. "Axis"
// always means the core's camera bindings. Every change marks the per-user settings changed, so
// the core's next update writes them.
#pragma once

#include "Bindings/BindingsStructs.h"
#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

#include "BindingsFunction.generated.h"

UCLASS()
class VANTOR_API UBindingsFunctions : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Abort Selected Vantor Binding"))
	static void AbortBinding();

	// The core captures the next joystick input into that binding; nothing for a negative index.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Binding", meta = (DisplayName = "Bind Selected Vantor Binding"))
	static void BindIndexToMapping(int32 Index, bool bIsActionBinding);

	UFUNCTION(BlueprintCallable, Category = "Vantor|Binding", meta = (DisplayName = "Create Vantor Action Binding"))
	static int32 CreateActionBinding();

	UFUNCTION(BlueprintCallable, Category = "Vantor|Binding", meta = (DisplayName = "Create Vantor Axis Binding"))
	static int32 CreateAxisBinding();

	UFUNCTION(BlueprintCallable, Category = "Vantor|Binding", meta = (DisplayName = "Delete Selected Vantor Binding"))
	static bool DeleteBinding(int32 Index, bool bIsActionBinding);

	// Binding is left as passed when the core has no binding at that index.
	UFUNCTION(BlueprintPure, Category = "Vantor|Binding", meta = (DisplayName = "Get Vantor Action Binding Settings"))
	static bool GetActionBindingAtIndex(int32 Index, FActionBindSettings& Binding);

	UFUNCTION(BlueprintPure, Category = "Vantor|Binding", meta = (DisplayName = "Get Vantor Axis Binding Settings"))
	static bool GetAxisBindingAtIndex(int32 Index, FAxisBindSettings& Binding);

	UFUNCTION(BlueprintPure, Category = "Vantor|Binding", meta = (DisplayName = "Get Vantor Binding Action String"))
	static void GetBindingActionString(int32 Index, bool bIsActionBinding, FString& ActionString);

	UFUNCTION(BlueprintPure, Category = "Vantor|Binding", meta = (DisplayName = "Get Vantor Binding Mapping"))
	static void GetBindingMapping(int32 Index, bool bIsActionBinding, FString& MappingString);

	UFUNCTION(BlueprintPure, Category = "Vantor|Binding", meta = (DisplayName = "Get Vantor Binding Name"))
	static void GetBindingName(int32 Index, bool bIsActionBinding, FString& BindingName);

	UFUNCTION(BlueprintPure, Category = "Vantor|Binding", meta = (DisplayName = "Get Vantor Action Binding Count"))
	static int32 GetNumActionBindings();

	UFUNCTION(BlueprintPure, Category = "Vantor|Binding", meta = (DisplayName = "Get Vantor Axis Binding Count"))
	static int32 GetNumAxisBindings();

	// True while a capture waits for input.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Binding", meta = (DisplayName = "Is Vantor Binding"))
	static bool IsBusyBinding();

	UFUNCTION(BlueprintCallable, Category = "Vantor|Binding", meta = (DisplayName = "Set Vantor Action Binding"))
	static bool SetActionBindingAtIndex(int32 Index, const FActionBindSettings& Binding);

	// Stores Binding with Function as its function part; Binding itself is not changed.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Binding", meta = (DisplayName = "Set Vantor Action Binding Function"))
	static void SetActionFunction(int32 Index, UPARAM(ref) FActionBindSettings& Binding, const FFunctionRef& Function);

	// A tilt binding always turns in local space.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Binding", meta = (DisplayName = "Set Vantor Axis Binding"))
	static bool SetAxisBindingAtIndex(int32 Index, FAxisBindSettings Binding);
};
