#include "CoreLog/AllocationCounter.h"

#include <dlfcn.h>

#include <new>

namespace
{
	thread_local bool bCounting = false;
	thread_local std::size_t Allocations = 0;

	using FAllocate = void* (*)(std::size_t);

	// The implementation this one stands in front of (the C++ library's, or a sanitizer's), so
	// that every block still goes back through its own delete.
	FAllocate NextAllocator(const char* Symbol)
	{
		return reinterpret_cast<FAllocate>(dlsym(RTLD_NEXT, Symbol));
	}

	void* Allocate(std::size_t Size, FAllocate Next)
	{
		if (bCounting) ++Allocations;
		return Next(Size);
	}
}

void* operator new(std::size_t Size)
{
	static const FAllocate Next = NextAllocator("_Znwm");
	return Allocate(Size, Next);
}

void* operator new[](std::size_t Size)
{
	static const FAllocate Next = NextAllocator("_Znam");
	return Allocate(Size, Next);
}

FAllocationCounterScope::FAllocationCounterScope()
{
	Allocations = 0;
	bCounting = true;
}

FAllocationCounterScope::~FAllocationCounterScope()
{
	bCounting = false;
}

std::size_t FAllocationCounterScope::Count() const
{
	return Allocations;
}
