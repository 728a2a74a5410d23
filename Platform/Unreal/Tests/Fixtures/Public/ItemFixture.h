// A reflected enum, a struct that extends another and a class holding it, in a header that
// includes only what a plug-in header needs.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "ItemFixture.generated.h"

UENUM()
enum class EFixtureCount : uint8
{
	Unit = 1U,
	Dozen = 12u UMETA(DisplayName = "Twelve"),
	Gross = Dozen * 12U,
};

USTRUCT()
struct FFixtureBaseItem
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Count = 0;

	UPROPERTY()
	UObject* Held = nullptr;
};

USTRUCT()
struct FFixtureDerivedItem : public FFixtureBaseItem
{
	GENERATED_BODY()

	UPROPERTY()
	FString Label;
};

UCLASS()
class STANDINFIXTURES_API UFixtureItemHolder : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FFixtureDerivedItem Item;

	UPROPERTY()
	EFixtureCount Count = EFixtureCount::Unit;
};
