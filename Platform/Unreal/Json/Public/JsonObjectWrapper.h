// FJsonObjectWrapper: a JSON object kept with its text.
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"

#include "JsonObjectWrapper.generated.h"

USTRUCT(BlueprintType)
struct JSON_API FJsonObjectWrapper
{
	GENERATED_BODY()

	// Reads the text as one JSON object into JsonObject; false, with JsonObject null, when the
	// text is no JSON object.
	bool JsonObjectFromString(const FString& InString);

	UPROPERTY(EditAnywhere, Category = "JSON")
	FString JsonString;

	TSharedPtr<FJsonObject> JsonObject;
};
