/*
 * Replaces the global new and delete with malloc and free so that a test can count the allocations
 * made during a scope. Opening a scope zeroes and switches on a per-thread counter that the
 * replaced forms of new raise, and closing it stops the count. Scopes on one thread share that
 * counter, so they must not nest.
 */
#include "CoreLog/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
	thread_local bool bCounting = false;
	thread_local std::size_t Allocations = 0;

	void* Allocate(std::size_t Size)
	{
		if (bCounting) ++Allocations;
		// malloc(0) may return null, which would read as a failure here, so a request for 0 bytes
		// takes 1.
		if (void* Block = std::malloc(Size ? Size : 1)) return Block;
		throw std::bad_alloc();
	}
}

// Every plain form of new and delete, so that each pair stays malloc and free.
void* operator new(std::size_t Size) { return Allocate(Size); }
void* operator new[](std::size_t Size) { return Allocate(Size); }
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
	if (bCounting) ++Allocations;
	return std::malloc(Size ? Size : 1);
}
// Leaves the counting to the form it calls, so one request adds 1, not 2.
void* operator new[](std::size_t Size, const std::nothrow_t& Tag) noexcept { return operator new(Size, Tag); }
void operator delete(void* Block) noexcept { std::free(Block); }
void operator delete[](void* Block) noexcept { std::free(Block); }
void operator delete(void* Block, std::size_t) noexcept { std::free(Block); }
void operator delete[](void* Block, std::size_t) noexcept { std::free(Block); }
void operator delete(void* Block, const std::nothrow_t&) noexcept { std::free(Block); }
void operator delete[](void* Block, const std::nothrow_t&) noexcept { std::free(Block); }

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
