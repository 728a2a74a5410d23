// A class with reflected functions and dynamic delegates, for the tests of calls by name.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "FunctionFixture.generated.h"

DECLARE_DYNAMIC_DELEGATE(FFixtureEvent);
// Takes and returns an int32, the signature of Twice below.
DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(int32, FFixtureQuery, int32, Value);
// Has the signature of Changed below. Being multicast, it can call several bound functions and
// returns nothing.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FFixtureChanged, const FString&, Text);

UCLASS()
class STANDINFIXTURES_API UFunctionFixture : public UObject
{
	GENERATED_BODY()

public:
	/** Adds two numbers. */
	UFUNCTION(BlueprintPure, Category = "Fixture|Maths", meta = (DisplayName = "Add Two"))
	static int32 Add(int32 A, int32 B = 2);

	// UPARAM(ref) makes Counter an input as well as an output; without it, a non-const reference
	// such as OutText is reflected as output only.
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	bool Describe(const FString& Prefix, FString& OutText, UPARAM(ref) int32& Counter, float Scale = 1.5f, bool bLoud = false) const;

	// Dynamic delegates find their function by name, so a function to be bound needs UFUNCTION
	// even when it has no specifiers.
	UFUNCTION()
	void Ping() { ++Pings; }

	UFUNCTION()
	int32 Twice(int32 Value) { return Value * 2; }

	UFUNCTION()
	void Changed(const FString& Text) { Changes += Text; }

	// Doubles Value and says who did.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Fixture")
	int32 Scale(int32 Value, FString& OutNote) const;

	// Has no body written in C++: the header tool generates one that looks the event up by name.
	UFUNCTION(BlueprintImplementableEvent, Category = "Fixture")
	float Estimate(float Value);

	UPROPERTY()
	FFixtureEvent OnEvent;

	UPROPERTY(BlueprintAssignable)
	FFixtureChanged OnChanged;

	int32 Pings = 0;
	// Texts are joined without a separator: "a" and then "b" leave "ab".
	FString Changes;

private:
	// Private to C++ callers but still reflected under its name.
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	static void Hidden() {}
};

UCLASS()
class STANDINFIXTURES_API UFunctionFixtureChild : public UFunctionFixture
{
	GENERATED_BODY()

public:
	// The override is of the _Implementation function. Scale itself is generated and leads here
	// for a child object, and UFUNCTION is not repeated.
	int32 Scale_Implementation(int32 Value, FString& OutNote) const override;
};
