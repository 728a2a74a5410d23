// The reflected joystick-binding records of the editor module.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/SoftObjectPtr.h"

#include "BindingsStructs.generated.h"

UENUM(BlueprintType)
enum class EFunctionRefTarget : uint8
{
	BlueprintLibrary = 0,
	Actor = 1,
};

/** A function called by name on a Blueprint function library or a level actor. */
USTRUCT(BlueprintType)
struct VANTOR_API FFunctionRef
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EFunctionRefTarget Target = EFunctionRefTarget::BlueprintLibrary;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	TSoftObjectPtr<UObject> TargetLibrary;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	TSoftObjectPtr<AActor> TargetActor;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString Function;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString FunctionParams;

	// Calls Function with FunctionParams on the target of the chosen kind when that object is in
	// memory and offers a function of that name; otherwise does nothing.
	void Execute() const;
};
