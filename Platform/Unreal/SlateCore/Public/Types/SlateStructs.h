// FOptionalSize: a size that may be left to the content.
#pragma once

#include "CoreTypes.h"

struct FOptionalSize
{
	constexpr FOptionalSize() = default;
	constexpr FOptionalSize(float InSize) : Size(InSize) {}

	bool IsSet() const { return Size != Unspecified; }
	float Get() const { return Size; }

private:
	static constexpr float Unspecified = -1.0f;
	float Size = Unspecified;
};
