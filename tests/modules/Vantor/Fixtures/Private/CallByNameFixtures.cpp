/*
 * Turns each call into a line of text such as "Pair(1, 2)" in its own library's static list, so a
 * test can check which function ran, with which arguments and in what order. The lists last as
 * long as the process and nothing here empties them, so earlier entries stay until a test clears
 * them.
 */
#include "CallByNameFixtures.h"

#include "CoreGlobals.h"
#include "Modules/ModuleManager.h"

// The fixtures stand for the project's own code.
IMPLEMENT_GAME_MODULE(FDefaultGameModuleImpl, VantorEditorTestFixtures)

TArray<FString> UCallByNameTestLibrary::Calls;
bool UCallByNameTestLibrary::bScriptExecutionAllowedInCall = false;
TArray<FString> UBindingActionTestLibrary::Calls;

void UCallByNameTestLibrary::SetValue(int32 Number, float Scale, const FString& Text)
{
	// Copied during the call because a caller may set the switch back before the test can look;
	// only SetValue records it.
	bScriptExecutionAllowedInCall = GAllowActorScriptExecutionInEditor;
	Calls.Add(FString::Printf(TEXT("SetValue(%d, %.1f, %s)"), Number, Scale, *Text));
}

void UCallByNameTestLibrary::Pair(int32 First, int32 Second)
{
	Calls.Add(FString::Printf(TEXT("Pair(%d, %d)"), First, Second));
}

int32 UCallByNameTestLibrary::Negate(int32 Value)
{
	Calls.Add(FString::Printf(TEXT("Negate(%d)"), Value));
	return -Value;
}

void UCallByNameTestLibrary::Tag(FName Name, bool bLoud)
{
	Calls.Add(FString::Printf(TEXT("Tag(%s, %s)"), *Name.ToString(), bLoud ? TEXT("loud") : TEXT("quiet")));
}

void UBindingActionTestLibrary::SetFocus(int32 Distance, int32 Focus, int32 Iris)
{
	Calls.Add(FString::Printf(TEXT("SetFocus(%d, %d, %d)"), Distance, Focus, Iris));
}

void UBindingActionTestLibrary::Hidden(int32 Value)
{
	Calls.Add(FString::Printf(TEXT("Hidden(%d)"), Value));
}
