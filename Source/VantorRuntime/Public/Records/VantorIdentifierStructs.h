// The identifiers by which the engine modules name the core's records and packages.
#pragma once

#include "CoreMinimal.h"

#include "VantorIdentifierStructs.generated.h"

// Identifiers. Their fields carry no edit or Blueprint flags: Blueprints pass them whole.

USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FVantorIdentifier
{
	GENERATED_BODY()

	UPROPERTY()
	uint32 Identifier = 0;
};

USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FVantorAssetIdentifier
{
	GENERATED_BODY()

	// "ID [n]" for a package the core names by id, "AssetPath [path]" for an asset reference.
	FString ToString() const
	{
		if (AssetPath.IsEmpty() || Identifier.Identifier != 0) return FString::Printf(TEXT("ID [%u]"), Identifier.Identifier);
		return FString::Printf(TEXT("AssetPath [%s]"), *AssetPath.ToString());
	}

	UPROPERTY()
	FVantorIdentifier Identifier;

	UPROPERTY()
	FText AssetPath;
};
