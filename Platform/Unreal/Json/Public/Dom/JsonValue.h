// FJsonValue: one value of a JSON document, of the type it was read as.
#pragma once

#include "CoreMinimal.h"

class FJsonObject;

enum class EJson
{
	None,
	Null,
	String,
	Number,
	Boolean,
	Array,
	Object
};

class JSON_API FJsonValue
{
public:
	virtual ~FJsonValue() = default;

	// True, with the value, only when it is of that type.
	virtual bool TryGetNumber(double& /*OutNumber*/) const { return false; }
	virtual bool TryGetString(FString& /*OutString*/) const { return false; }
	virtual bool TryGetBool(bool& /*OutBool*/) const { return false; }
	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& /*OutArray*/) const { return false; }
	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& /*OutObject*/) const { return false; }

	bool IsNull() const { return Type == EJson::Null || Type == EJson::None; }

	EJson Type = EJson::None;
};

class JSON_API FJsonValueNumber : public FJsonValue
{
public:
	explicit FJsonValueNumber(double InNumber) : Value(InNumber) { Type = EJson::Number; }
	bool TryGetNumber(double& OutNumber) const override
	{
		OutNumber = Value;
		return true;
	}

private:
	double Value;
};

class JSON_API FJsonValueString : public FJsonValue
{
public:
	explicit FJsonValueString(const FString& InString) : Value(InString) { Type = EJson::String; }
	bool TryGetString(FString& OutString) const override
	{
		OutString = Value;
		return true;
	}

private:
	FString Value;
};

class JSON_API FJsonValueBoolean : public FJsonValue
{
public:
	explicit FJsonValueBoolean(bool InBool) : Value(InBool) { Type = EJson::Boolean; }
	bool TryGetBool(bool& OutBool) const override
	{
		OutBool = Value;
		return true;
	}

private:
	bool Value;
};

class JSON_API FJsonValueArray : public FJsonValue
{
public:
	explicit FJsonValueArray(const TArray<TSharedPtr<FJsonValue>>& InArray) : Value(InArray) { Type = EJson::Array; }
	bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const override
	{
		OutArray = &Value;
		return true;
	}

private:
	TArray<TSharedPtr<FJsonValue>> Value;
};

class JSON_API FJsonValueObject : public FJsonValue
{
public:
	explicit FJsonValueObject(TSharedPtr<FJsonObject> InObject) : Value(InObject) { Type = EJson::Object; }
	bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const override
	{
		OutObject = &Value;
		return true;
	}

private:
	TSharedPtr<FJsonObject> Value;
};

class JSON_API FJsonValueNull : public FJsonValue
{
public:
	FJsonValueNull() { Type = EJson::Null; }
};
