// A property's EditCondition in the forms the records use: terms joined by "&&", each a bool
// ("X", "!X", "X == true", "X == false") or an enum comparison ("X == E::V", "X != E::V"),
// read from the sibling properties of the container the property lives in.
#pragma once

#include "CoreMinimal.h"

class FProperty;
class UStruct;

class FEditCondition
{
public:
	FEditCondition() = default;
	explicit FEditCondition(const FString& Expression);

	bool IsSet() const { return !Terms.IsEmpty(); }
	// Whether it holds for the container of a property of Struct; a term naming no property holds.
	bool Holds(const UStruct* Struct, const void* Container) const;

private:
	struct FTerm
	{
		FString PropertyName;
		// Empty for a bool term.
		FString EnumValue;
		bool bNegated = false;
	};

	TArray<FTerm> Terms;
};
