// Console variables: named settings that engine modules register and code or the console sets.
// A value set with a lower priority than the one it holds is ignored, as in the engine.
#pragma once

#include "CoreMinimal.h"

enum EConsoleVariableFlags : uint32
{
	ECVF_Default = 0x0,
	ECVF_SetByConstructor = 0x0000000,
	ECVF_SetByCode = 0x0b00000,
	ECVF_SetByConsole = 0x0e00000,
	ECVF_SetByMask = 0xff00000,
};

class CORE_API IConsoleVariable
{
public:
	virtual ~IConsoleVariable() = default;
	virtual void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;
	virtual FString GetString() const = 0;
	virtual int32 GetInt() const = 0;
};

class CORE_API IConsoleManager
{
public:
	static IConsoleManager& Get();
	virtual ~IConsoleManager() = default;

	// Null when no module registered that name (names ignore case).
	virtual IConsoleVariable* FindConsoleVariable(const TCHAR* Name) const = 0;
	// A variable over a bool the registering module owns; the variable writes it.
	virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help) = 0;
	virtual void UnregisterConsoleObject(const TCHAR* Name) = 0;
};

// Registers a variable over a module's bool while the module is loaded.
class CORE_API FAutoConsoleVariableRef
{
public:
	FAutoConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help);
	~FAutoConsoleVariableRef();
	FAutoConsoleVariableRef(const FAutoConsoleVariableRef&) = delete;
	FAutoConsoleVariableRef& operator=(const FAutoConsoleVariableRef&) = delete;

private:
	FString Name;
};
