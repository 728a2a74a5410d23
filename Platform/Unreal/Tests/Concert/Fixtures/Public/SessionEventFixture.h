// A custom event with every kind of property the multi-user wire carries.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Guid.h"

#include "SessionEventFixture.generated.h"

UENUM()
enum class EFixtureSessionKind : uint8
{
	None,
	First,
	Second,
};

USTRUCT()
struct FFixtureSessionEvent
{
	GENERATED_BODY()

	UPROPERTY()
	FString Text;
	UPROPERTY()
	TArray<uint8> Bytes;
	UPROPERTY()
	FVector Where = FVector::ZeroVector;
	UPROPERTY()
	FGuid Id;
	UPROPERTY()
	EFixtureSessionKind Kind = EFixtureSessionKind::None;
	UPROPERTY()
	bool bFlag = false;
	UPROPERTY()
	TArray<FGuid> Items;
};
