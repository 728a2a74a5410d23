// TGetterCallCounter: an attribute getter that counts how often it ran.
#pragma once

#include "CoreMinimal.h"

template <typename ValueType>
class TGetterCallCounter
{
public:
	explicit TGetterCallCounter(TFunction<ValueType()> InGetter) : Getter(MoveTemp(InGetter)) {}

	// An attribute bound to the counted getter; valid while the counter lives.
	TAttribute<ValueType> Attribute()
	{
		return TAttribute<ValueType>::Create(TAttribute<ValueType>::FGetter::CreateLambda([this] {
			++Calls;
			return Getter();
		}));
	}
	int32 GetCalls() const { return Calls; }

private:
	TFunction<ValueType()> Getter;
	int32 Calls = 0;
};
