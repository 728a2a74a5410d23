// Counts the allocations this thread makes through operator new while a scope is open; the
// program's operator new counts and hands on to the one it replaces.
#pragma once

#include <cstddef>

class FAllocationCounterScope
{
public:
	FAllocationCounterScope();
	~FAllocationCounterScope();
	FAllocationCounterScope(const FAllocationCounterScope&) = delete;
	FAllocationCounterScope& operator=(const FAllocationCounterScope&) = delete;

	std::size_t Count() const;
};
