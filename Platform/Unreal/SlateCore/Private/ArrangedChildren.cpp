#include "Layout/ArrangedChildren.h"

namespace
{
	// Trivially destructible, so it can still be read after the pool is gone at thread exit.
	thread_local bool bPoolGone = false;
}

// Arrays kept for reuse, a few per thread: arrangements nest as deep as the tree.
struct FArrangedChildren::FStoragePool
{
	static constexpr int32 MaxKept = 64;
	TArray<FStorage> Free;
	~FStoragePool() { bPoolGone = true; }
};

thread_local FArrangedChildren::FStoragePool FArrangedChildren::Pool;

FArrangedChildren::FStorage FArrangedChildren::TakeStorage()
{
	if (bPoolGone || Pool.Free.IsEmpty())
	{
		return FStorage();
	}
	return Pool.Free.Pop();
}

void FArrangedChildren::ReturnStorage(FStorage&& InStorage)
{
	if (bPoolGone || InStorage.Widgets.Max() == 0 || Pool.Free.Num() >= FStoragePool::MaxKept)
	{
		return;
	}
	// The arranged widgets are released now; only the capacity is kept.
	InStorage.Widgets.Reset(InStorage.Widgets.Max());
	InStorage.Visibilities.Reset(InStorage.Visibilities.Max());
	Pool.Free.Add(MoveTemp(InStorage));
}
