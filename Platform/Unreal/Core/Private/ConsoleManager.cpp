/*
 * Lets bool variables be found, read and set by name as console variables. FAutoConsoleVariableRef
 * registers its name on construction and removes it on destruction. The manager owns the wrapper
 * objects but not the bools, which must outlive their entries.
 */
#include "HAL/IConsoleManager.h"

#include "Containers/Map.h"
#include "Templates/UniquePtr.h"

namespace
{
	class FConsoleVariableBoolRef final : public IConsoleVariable
	{
	public:
		explicit FConsoleVariableBoolRef(bool& InValue) : Value(InValue) {}

		void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy) override
		{
			const uint32 Priority = SetBy & ECVF_SetByMask;
			// An equal priority passes, so among setters of the same level the last one wins.
			if (Priority < SetByPriority) return;
			SetByPriority = Priority;
			const FString Text(InValue);
			// Text that is neither "true" nor a number counts as 0: "2" sets true, "on" sets
			// false.
			Value = Text == TEXT("true") || FCString::Atoi(*Text) != 0;
		}
		FString GetString() const override { return Value ? TEXT("1") : TEXT("0"); }
		int32 GetInt() const override { return Value ? 1 : 0; }

	private:
		bool& Value;
		uint32 SetByPriority = ECVF_SetByConstructor;
	};

	class FConsoleManager final : public IConsoleManager
	{
	public:
		IConsoleVariable* FindConsoleVariable(const TCHAR* Name) const override
		{
			const TUniquePtr<IConsoleVariable>* Found = Variables.Find(FString(Name));
			return Found ? Found->Get() : nullptr;
		}
		IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* /*Help*/) override
		{
			TUniquePtr<IConsoleVariable>& Variable = Variables.Add(FString(Name), MakeUnique<FConsoleVariableBoolRef>(RefValue));
			// The map keeps ownership, so this pointer is good only while the entry is registered.
			return Variable.Get();
		}
		void UnregisterConsoleObject(const TCHAR* Name) override { Variables.Remove(FString(Name)); }

	private:
		TMap<FString, TUniquePtr<IConsoleVariable>> Variables;
	};
}

IConsoleManager& IConsoleManager::Get()
{
	// Built on first use, so static FAutoConsoleVariableRef objects in other files can register
	// whatever the initialisation order.
	static FConsoleManager Manager;
	return Manager;
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* InName, bool& RefValue, const TCHAR* Help) : Name(InName)
{
	IConsoleManager::Get().RegisterConsoleVariableRef(InName, RefValue, Help);
}

FAutoConsoleVariableRef::~FAutoConsoleVariableRef()
{
	IConsoleManager::Get().UnregisterConsoleObject(*Name);
}
