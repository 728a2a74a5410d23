// FStructOnScope: owns default-initialised memory for one instance of a struct or of a
// function's parameters, destroyed with the scope.
#pragma once

#include "UObject/Class.h"

#include <memory>

class COREUOBJECT_API FStructOnScope
{
public:
	FStructOnScope() = default;
	explicit FStructOnScope(const UStruct* InStruct);
	~FStructOnScope();
	FStructOnScope(const FStructOnScope&) = delete;
	FStructOnScope& operator=(const FStructOnScope&) = delete;

	uint8* GetStructMemory() { return Memory.get(); }
	const uint8* GetStructMemory() const { return Memory.get(); }
	const UStruct* GetStruct() const { return Struct; }
	bool IsValid() const { return Struct != nullptr; }

private:
	struct FFree
	{
		void operator()(uint8* Block) const;
	};

	const UStruct* Struct = nullptr;
	std::unique_ptr<uint8, FFree> Memory;
};
