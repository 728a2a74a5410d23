// A read-out's text kept until the value it shows changes: the HUD reads its texts every frame,
// while their values change seldom.
#pragma once

#include "CoreMinimal.h"

template <typename ValueType, typename TextType = FText>
class TTextOfValue
{
public:
	// The text of Value, made by Make(Value) when Value differs from the last one asked for.
	template <typename MakeType>
	const TextType& Get(const ValueType& Value, MakeType&& Make)
	{
		if (!bMade || !(Value == Last))
		{
			Text = Make(Value);
			Last = Value;
			bMade = true;
		}
		return Text;
	}

private:
	ValueType Last{};
	TextType Text;
	bool bMade = false;
};
