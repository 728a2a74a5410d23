// FJsonObject: the fields of one JSON object, by name (names compare without regard to case).
#pragma once

#include "Dom/JsonValue.h"

class JSON_API FJsonObject
{
public:
	// The field's value; null when there is none.
	TSharedPtr<FJsonValue> TryGetField(const FString& FieldName) const;
	bool HasField(const FString& FieldName) const { return Values.Contains(FieldName); }

	// True, with the value, only when the field exists and is of that type.
	bool TryGetNumberField(const FString& FieldName, double& OutNumber) const;
	bool TryGetStringField(const FString& FieldName, FString& OutString) const;
	bool TryGetBoolField(const FString& FieldName, bool& OutBool) const;
	bool TryGetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>*& OutArray) const;
	bool TryGetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>*& OutObject) const;

	void SetField(const FString& FieldName, const TSharedPtr<FJsonValue>& Value) { Values.Add(FieldName, Value); }

	TMap<FString, TSharedPtr<FJsonValue>> Values;
};
