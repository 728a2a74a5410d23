#include "Layout/ArrangedChildren.h"

namespace
{
	// Arrays kept for reuse, a few per thread: arrangements nest as deep as the tree.
	struct FArrangedStoragePool
	{
		static constexpr int32 MaxKept = 64;
		TArray<TArray<FArrangedWidget>> Free;
		~FArrangedStoragePool();
	};

	// Trivially destructible, so it can still be read after the pool is gone at thread exit.
	thread_local bool bPoolGone = false;
	thread_local FArrangedStoragePool Pool;

	FArrangedStoragePool::~FArrangedStoragePool()
	{
		bPoolGone = true;
	}
}

TArray<FArrangedWidget> FArrangedChildren::TakeStorage()
{
	if (bPoolGone || Pool.Free.IsEmpty())
	{
		return TArray<FArrangedWidget>();
	}
	return Pool.Free.Pop();
}

void FArrangedChildren::ReturnStorage(TArray<FArrangedWidget>&& Storage)
{
	if (bPoolGone || Storage.Max() == 0 || Pool.Free.Num() >= FArrangedStoragePool::MaxKept)
	{
		return;
	}
	// The arranged widgets are released now; only the capacity is kept.
	Storage.Reset(Storage.Max());
	Pool.Free.Add(MoveTemp(Storage));
}
