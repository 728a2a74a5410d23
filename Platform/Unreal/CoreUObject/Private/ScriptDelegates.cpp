/*
 * Binds script functions by object and name, and calls them singly or as a list. The function is
 * looked up again at each test and each call, so a binding can stop being bound without being
 * removed. The list keeps such entries and passes over them when broadcasting.
 */
#include "UObject/ScriptDelegates.h"

void FScriptDelegate::BindUFunction(UObject* InObject, const FName& InFunctionName)
{
	// Nothing is checked here; a wrong function name shows only as IsBound returning false.
	Object = InObject;
	FunctionName = InFunctionName;
}

bool FScriptDelegate::IsBound() const
{
	const UObject* Bound = Object.Get();
	return Bound && !FunctionName.IsNone() && Bound->FindFunction(FunctionName);
}

void FScriptDelegate::Unbind()
{
	Object.Reset();
	FunctionName = NAME_None;
}

void FScriptDelegate::ProcessDelegateInternal(void* Parameters) const
{
	// Callers must test IsBound first, as the multicast loop does.
	checkf(IsBound(), "ProcessDelegate called on an unbound dynamic delegate");
	UObject* Bound = Object.Get();
	Bound->ProcessEvent(Bound->FindFunction(FunctionName), Parameters);
}

void FMulticastScriptDelegate::Add(const FScriptDelegate& Delegate)
{
	// Duplicates are kept, and each one is called; AddUnique avoids that.
	InvocationList.Add(Delegate);
}

void FMulticastScriptDelegate::AddUnique(const FScriptDelegate& Delegate)
{
	if (!Contains(Delegate)) Add(Delegate);
}

void FMulticastScriptDelegate::Remove(const FScriptDelegate& Delegate)
{
	InvocationList.Remove(Delegate);
}

void FMulticastScriptDelegate::Remove(const UObject* InObject, FName InFunctionName)
{
	InvocationList.RemoveAll([&](const FScriptDelegate& Delegate) { return Delegate.GetUObject() == InObject && Delegate.GetFunctionName() == InFunctionName; });
}

void FMulticastScriptDelegate::RemoveAll(const UObject* InObject)
{
	InvocationList.RemoveAll([&](const FScriptDelegate& Delegate) { return Delegate.GetUObject() == InObject; });
}

bool FMulticastScriptDelegate::IsBound() const
{
	// One bound entry is enough, so a list holding nothing but stale entries counts as unbound.
	return InvocationList.ContainsByPredicate([](const FScriptDelegate& Delegate) { return Delegate.IsBound(); });
}

void FMulticastScriptDelegate::ProcessMulticastDelegateInternal(void* Parameters) const
{
	// A copy: a bound function may add or remove bindings.
	const TArray<FScriptDelegate> Snapshot = InvocationList;
	for (const FScriptDelegate& Delegate : Snapshot)
	{
		// Tested just before each call, as an earlier function may have invalidated a later
		// target. An entry removed during the broadcast is still called from the snapshot, while
		// an added one waits for the next.
		if (Delegate.IsBound()) Delegate.ProcessDelegate<UObject>(Parameters);
	}
}
