// Reflected classes for the tests of class references, construction from the class default
// object, object pointer and set properties and interfaces.
#pragma once

#include "CoreMinimal.h"
#include "ItemFixture.h"
#include "Templates/SubclassOf.h"
#include "UObject/Interface.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"

#include "ReflectionFixture.generated.h"

// The config specifier names the configuration file from which properties marked config are read.
UCLASS(config = StandInFixture)
class STANDINFIXTURES_API UReflectionFixture : public UObject
{
	GENERATED_BODY()

public:
	// Takes the initializer because it carries the class being made, which MadeBy keeps.
	explicit UReflectionFixture(const FObjectInitializer& ObjectInitializer);

	// The 1 holds only as long as the configuration gives no other value.
	UPROPERTY(config)
	int32 Level = 1;

	// Can hold any object class, while FixtureKind below is limited to this class and those
	// derived from it.
	UPROPERTY()
	TSubclassOf<UObject> Kind;

	UPROPERTY()
	TSubclassOf<UReflectionFixture> FixtureKind;

	UPROPERTY()
	FFixtureDerivedItem Item;

	// A hard reference, which keeps its object alive in garbage collection. Lazy below refers by
	// path and does not.
	UPROPERTY()
	TObjectPtr<UReflectionFixture> Other;

	UPROPERTY()
	TSoftObjectPtr<UReflectionFixture> Lazy;

	UPROPERTY()
	TSet<int32> Takes;

	// Being a reflected property makes the object pointers inside the set visible to the garbage
	// collector.
	UPROPERTY()
	TSet<UReflectionFixture*> Peers;

	// The name of the class the constructor was given.
	UPROPERTY()
	FString MadeBy;
};

// Inherits the constructor that takes the initializer, so its objects store this class's name in
// MadeBy.
UCLASS()
class STANDINFIXTURES_API USubReflectionFixture : public UReflectionFixture
{
	GENERATED_BODY()

public:
	using Super::Super;
};

// Differs from its base only in the class flags set here.
UCLASS(Abstract, HideDropDown, Deprecated)
class STANDINFIXTURES_API UHiddenReflectionFixture : public USubReflectionFixture
{
	GENERATED_BODY()
};

// The reflected half of the interface, which has no functions of its own; they belong in
// IFixtureSpeaker.
UINTERFACE()
class STANDINFIXTURES_API UFixtureSpeaker : public UInterface
{
	GENERATED_BODY()
};

class STANDINFIXTURES_API IFixtureSpeaker
{
	GENERATED_BODY()

public:
	virtual FString Speak() const = 0;
};

UCLASS()
class STANDINFIXTURES_API UFixtureSpeakerObject : public UObject, public IFixtureSpeaker
{
	GENERATED_BODY()

public:
	FString Speak() const override { return TEXT("line"); }
};
