/*
 * Numbers new delegate handles from 1 with an atomic counter, so concurrent callers get different
 * IDs.
 */
#include "Delegates/Delegate.h"

#include <atomic>

FDelegateHandle::FDelegateHandle(EGenerateNewHandleType)
{
	static std::atomic<uint64> NextID{1};
	ID = NextID++;
}
