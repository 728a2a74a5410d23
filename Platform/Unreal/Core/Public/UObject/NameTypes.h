// FName: a name from the global name table. Two names are equal when their text is equal
// ignoring case and their number suffix is equal ("Actor_2" is "Actor" with number 3 inside);
// each name keeps the casing it was made with, as in the engine's editor builds.
#pragma once

#include "Containers/UnrealString.h"

enum EName : uint32
{
	NAME_None = 0,
};

#define NAME_NO_NUMBER_INTERNAL 0
#define NAME_EXTERNAL_TO_INTERNAL(x) ((x) + 1)
#define NAME_INTERNAL_TO_EXTERNAL(x) ((x) - 1)

class CORE_API FName
{
public:
	FName() = default;
	FName(EName) {}
	FName(const TCHAR* Name);
	FName(const ANSICHAR* Name) : FName(*FString(Name)) {}
	FName(const FString& Name) : FName(*Name) {}
	// Number is the internal number: 0 for none, n + 1 for the suffix "_n".
	FName(const TCHAR* Name, int32 InNumber);
	FName(FName Other, int32 InNumber) : ComparisonIndex(Other.ComparisonIndex), DisplayIndex(Other.DisplayIndex), Number(InNumber) {}

	FString ToString() const;
	void ToString(FString& Out) const { Out = ToString(); }
	FString GetPlainNameString() const;
	int32 GetNumber() const { return Number; }
	void SetNumber(int32 InNumber) { Number = InNumber; }
	bool IsNone() const { return ComparisonIndex == 0 && Number == 0; }
	bool IsValid() const { return true; }
	uint32 GetComparisonIndex() const { return ComparisonIndex; }

	bool IsEqual(const FName& Other) const { return ComparisonIndex == Other.ComparisonIndex && Number == Other.Number; }
	bool operator==(const FName& Other) const { return IsEqual(Other); }
	bool operator!=(const FName& Other) const { return !IsEqual(Other); }
	bool operator==(EName Other) const { return IsEqual(FName(Other)); }
	bool operator!=(EName Other) const { return !IsEqual(FName(Other)); }
	bool operator==(const TCHAR* Other) const { return IsEqual(FName(Other)); }
	// Order by text, ignoring case, then by number.
	bool LexicalLess(const FName& Other) const;
	bool FastLess(const FName& Other) const
	{
		return ComparisonIndex != Other.ComparisonIndex ? ComparisonIndex < Other.ComparisonIndex : Number < Other.Number;
	}

	// The engine's display form of a property or enumerator name ("bUseAdvanced" -> "Use Advanced").
	static FString NameToDisplayString(const FString& Name, bool bIsBool);

private:
	uint32 ComparisonIndex = 0;
	uint32 DisplayIndex = 0;
	int32 Number = 0;
};

inline uint32 GetTypeHash(const FName& Name)
{
	return HashCombine(Name.GetComparisonIndex(), static_cast<uint32>(Name.GetNumber()));
}

inline FString LexToString(const FName& Name) { return Name.ToString(); }

// The name of a member, checked at compile time to exist.
#define GET_MEMBER_NAME_CHECKED(ClassName, MemberName) ((void)sizeof(&ClassName::MemberName), FName(TEXT(#MemberName)))
