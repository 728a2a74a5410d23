#include "UObject/StructOnScope.h"

#include <cstdlib>

void FStructOnScope::FFree::operator()(uint8* Block) const
{
	std::free(Block);
}

FStructOnScope::FStructOnScope(const UStruct* InStruct) : Struct(InStruct)
{
	if (!Struct) return;
	// Aligned for any member; never empty, so that a function without parameters has memory too.
	const size_t Alignment = alignof(std::max_align_t);
	const size_t Size = (size_t(FMath::Max(Struct->GetStructureSize(), 1)) + Alignment - 1) / Alignment * Alignment;
	Memory.reset(static_cast<uint8*>(std::aligned_alloc(Alignment, Size)));
	Struct->InitializeStruct(Memory.get());
}

FStructOnScope::~FStructOnScope()
{
	if (Struct && Memory) Struct->DestroyStruct(Memory.get());
}
