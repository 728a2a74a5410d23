#include "Bindings/BindingsStructs.h"

#include "Reflection/FunctionsByName.h"

void FFunctionRef::Execute() const
{
	// Resolving never loads: an actor is found only while its level is loaded.
	UObject* Candidate = Target == EFunctionRefTarget::BlueprintLibrary ? TargetLibrary.Get()
		: Target == EFunctionRefTarget::Actor ? TargetActor.Get() : nullptr;
	if (!Candidate) return;
	if (!GetFunctionNames(Candidate, 255).Contains(Function)) return;
	InvokeFunctionByName(Candidate, Function, FunctionParams);
}
