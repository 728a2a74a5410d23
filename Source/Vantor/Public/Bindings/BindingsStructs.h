// The reflected joystick-binding records of the editor module.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorTrackingStructs.h"
#include "UObject/SoftObjectPtr.h"

#include "BindingsStructs.generated.h"

UENUM(BlueprintType)
enum class EUJoyType : uint8
{
	Button = 0,
	Axis = 1,
	DPad = 2,
};

UENUM(BlueprintType)
enum class EUActionType : uint8
{
	Pressed = 0,
	Release = 1,
	ContinuousPressed = 2,
	ContinuousReleased = 3,
};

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
	// memory and offers a Blueprint-callable function of that name; otherwise does nothing. A
	// library function of the engine, outside the plug-in and the project, is refused with a
	// warning.
	void Execute() const;
	// Whether Execute would call a function.
	bool IsValid() const;
};

/** The joystick part of every binding. */
USTRUCT(BlueprintType)
struct VANTOR_API FBindSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString Name;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 JoystickID = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUJoyType JoyType = EUJoyType::Button;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	uint8 BoundJoyNumber = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float DeadZone = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float Sensitivity = 1.0f;
};

/** A joystick input that drives a camera value. */
USTRUCT(BlueprintType)
struct VANTOR_API FAxisBindSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FBindSettings Binding;

	/** axis binding type */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUCameraProperty Property = EUCameraProperty::ForwardMovement;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUSpace Space = EUSpace::LocalUpAligned;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bInvert = false;
};

/** A joystick input that calls a function when it fires. */
USTRUCT(BlueprintType)
struct VANTOR_API FActionBindSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FBindSettings Binding;

	/** action binding type */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUActionType ActionBehaviour = EUActionType::Pressed;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FFunctionRef Function;
};
