// Reflected targets of calls by name: a function library, a class whose member functions run on
// its default object, an actor, and an owner of a Blueprint-assignable event. Each records its
// calls for the tests to read.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Kismet/BlueprintFunctionLibrary.h"

#include "CallByNameFixtures.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCallByNameSignal, int32, Value);

UCLASS()
class VANTOREDITORTESTFIXTURES_API UCallByNameTestLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	static void SetValue(int32 Number, float Scale = 2.5f, const FString& Text = TEXT("none"));

	UFUNCTION(BlueprintCallable, Category = "Fixture")
	static void Pair(int32 First, int32 Second);

	UFUNCTION(BlueprintPure, Category = "Fixture")
	static int32 Negate(int32 Value);

	UFUNCTION(BlueprintCallable, Category = "Fixture")
	static void Tag(FName Name, bool bLoud);

	// "SetValue(5, 2.5, abc)" and the like, in call order.
	static TArray<FString> Calls;
	// The editor's actor-script switch as the last call saw it.
	static bool bScriptExecutionAllowedInCall;
};

// A library a joystick action binding calls, as a project's library would be.
UCLASS()
class VANTOREDITORTESTFIXTURES_API UBindingActionTestLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Only the second parameter declares a default, as a Blueprint function may.
	UFUNCTION(BlueprintCallable, Category = "Fixture", meta = (CPP_Default_Focus = "7"))
	static void SetFocus(int32 Distance, int32 Focus, int32 Iris);

	// Reflected but not for Blueprints: no reference may call it.
	UFUNCTION()
	static void Hidden(int32 Value);

	// "SetFocus(1, 7, 3)" and the like, in call order.
	static TArray<FString> Calls;
};

UCLASS()
class VANTOREDITORTESTFIXTURES_API UCallCounter : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Count(int32 Times) { Calls += Times; }

	int32 Calls = 0;
};

UCLASS()
class VANTOREDITORTESTFIXTURES_API UCallCounterChild : public UCallCounter
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Reset() { Calls = 0; }
};

UCLASS()
class VANTOREDITORTESTFIXTURES_API ACallTargetActor : public AActor
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	void Ping(int32 Times) { Pings += Times; }

	UFUNCTION()
	void Receive(int32 Value) { Received.Add(Value); }

	UPROPERTY(BlueprintAssignable)
	FCallByNameSignal OnSignal;

	int32 Pings = 0;
	TArray<int32> Received;
};

// A library whose functions a function-reference drop-down lists: names that sort differently
// with and without case, one with two defaulted parameters, and one Blueprints cannot call.
UCLASS()
class VANTOREDITORTESTFIXTURES_API UFunctionMenuTestLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	static void beta() {}

	UFUNCTION(BlueprintCallable, Category = "Fixture")
	static void Alpha(int32 Count = 3, float Scale = 2.5f) { static_cast<void>(Count + Scale); }

	UFUNCTION(BlueprintCallable, Category = "Fixture")
	static void gamma() {}

	UFUNCTION()
	static void Delta(int32 Value) { static_cast<void>(Value); }
};
