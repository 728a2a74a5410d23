#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "CallByNameFixtures.h"
#include "Reflection/FunctionsByName.h"
#include "UObject/StructOnScope.h"
#include "UObject/UnrealType.h"

namespace
{
	// A joystick action as the editor runs it: found by name ignoring case, its arguments read
	// from "5||abc" with the middle one's declared default, called on the library.
	void ActionCalledByName(benchmark::State& State)
	{
		UClass* Library = UCallByNameTestLibrary::StaticClass();
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(InvokeFunctionByName(Library, TEXT("setvalue"), TEXT("5||abc")));
			UCallByNameTestLibrary::Calls.Reset();
		}
	}

	// The same call through ProcessEvent with a parameter block prepared once.
	void ProcessEventWithAPreparedBlock(benchmark::State& State)
	{
		UClass* Library = UCallByNameTestLibrary::StaticClass();
		UFunction* Function = Library->FindFunctionByName(TEXT("SetValue"));
		const TSharedPtr<FStructOnScope> Params = MakeFunctionParams(Function, TEXT("5||abc"));
		UObject* Defaults = Library->GetDefaultObject();
		for (auto _ : State)
		{
			Defaults->ProcessEvent(Function, Params->GetStructMemory());
			UCallByNameTestLibrary::Calls.Reset();
		}
	}
}

BENCHMARK(ActionCalledByName);
BENCHMARK(ProcessEventWithAPreparedBlock);

VANTOR_BENCH_PAIR(ActionCalledByName, ProcessEventWithAPreparedBlock, "joystick action called by name");
