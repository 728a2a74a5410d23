#include "Bindings/BindingsStructs.h"

#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "Reflection/FunctionsByName.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

namespace
{
	// The plug-in's own native modules; its content is mounted under its name.
	const TCHAR* const PluginModules[] = {TEXT("Vantor"), TEXT("VantorRuntime"), TEXT("VantorRendering")};
	const FString ScriptRoot(TEXT("/Script/"));

	// A function declared by the plug-in or by the project (its content or its game modules).
	// The engine's libraries, which run console commands or quit the editor, are not for buttons
	// that a settings file binds.
	bool IsPluginOrProjectFunction(const UFunction& Function)
	{
		const FString Package = Function.GetOutermost()->GetName();
		if (!Package.StartsWith(ScriptRoot)) return Package.StartsWith(TEXT("/Game/")) || Package.StartsWith(TEXT("/Vantor/"));
		const FString Module = Package.RightChop(ScriptRoot.Len());
		for (const TCHAR* PluginModule : PluginModules)
		{
			if (Module.Equals(PluginModule, ESearchCase::CaseSensitive)) return true;
		}
		const IModuleInterface* Loaded = FModuleManager::Get().GetModule(FName(*Module));
		return Loaded && Loaded->IsGameModule();
	}

	// The object the reference calls on, resolved without loading: the kind Target names only.
	UObject* ResolveCandidate(const FFunctionRef& Reference)
	{
		switch (Reference.Target)
		{
		case EFunctionRefTarget::BlueprintLibrary: return Reference.TargetLibrary.Get();
		case EFunctionRefTarget::Actor: return Reference.TargetActor.Get();
		default: return nullptr;
		}
	}

	// The function a call would run: Blueprint-callable, and for a library the plug-in's or the
	// project's. A refused engine function is said once per attempt.
	UFunction* FindCallableFunction(const FFunctionRef& Reference, UObject*& OutCandidate, bool bWarnOnRefusal)
	{
		OutCandidate = ResolveCandidate(Reference);
		if (!OutCandidate || Reference.Function.IsEmpty()) return nullptr;
		UFunction* Function = FindFunctionByNameIgnoreCase(ResolveFunctionOwnerClass(OutCandidate), Reference.Function);
		if (!Function || !Function->HasAnyFunctionFlags(FUNC_BlueprintCallable)) return nullptr;
		if (Reference.Target == EFunctionRefTarget::BlueprintLibrary && !IsPluginOrProjectFunction(*Function))
		{
			if (bWarnOnRefusal)
			{
				UE_LOG(LogTemp, Warning, TEXT("WARNING: Function '%s' of '%s' is an engine function outside the plug-in and the project and is not called!"),
					*Function->GetName(), *Function->GetOuter()->GetPathName());
			}
			return nullptr;
		}
		return Function;
	}
}

void FFunctionRef::Execute() const
{
	UObject* Candidate = nullptr;
	if (UFunction* Function = FindCallableFunction(*this, Candidate, true))
	{
		InvokeFunctionByName(Candidate, Function->GetName(), FunctionParams);
	}
}

bool FFunctionRef::IsValid() const
{
	UObject* Candidate = nullptr;
	return FindCallableFunction(*this, Candidate, false) != nullptr;
}
