#include "Behaviour/CoreActionEvents.h"

#include "Converters/CoreTextConverters.h"

#include "Tessaly/API/CtrlApi.h"

#include <cstring>

namespace
{
	bool HasPrefix(const String& Text, const char* Prefix)
	{
		return Text.len() >= 3 && std::strncmp(Text.c_str(), Prefix, 2) == 0;
	}

	FSoftObjectPath PathAfterPrefix(const String& Text)
	{
		return FSoftObjectPath(FString(ANSI_TO_TCHAR(Text.c_str() + 2)));
	}
}

FFunctionRef ActionEventToFunctionRef(const Tessaly::ActionEvent& Event)
{
	FFunctionRef Result;
	const String& ClassOrInstance = Event.ClassOrInstance;
	if (HasPrefix(ClassOrInstance, "A$"))
	{
		Result.Target = EFunctionRefTarget::Actor;
		const FSoftObjectPath Path = PathAfterPrefix(ClassOrInstance);
		// Never loaded: an actor is there only while its level is.
		if (AActor* Actor = Cast<AActor>(Path.ResolveObject())) Result.TargetActor = Actor;
		else UE_LOG(LogTemp, Warning, TEXT("WARNING: ClassOrInstance '%s' does not point to a valid Actor!"), *CoreStringToFString(ClassOrInstance));
	}
	else if (HasPrefix(ClassOrInstance, "B$"))
	{
		const FSoftObjectPath Path = PathAfterPrefix(ClassOrInstance);
		if (!Path.IsNull())
		{
			Path.TryLoad();
			Result.TargetLibrary = TSoftObjectPtr<UObject>(Path);
		}
		else UE_LOG(LogTemp, Warning, TEXT("WARNING: ClassOrInstance '%s' does not point to a valid Blueprint!"), *CoreStringToFString(ClassOrInstance));
	}
	else if (ClassOrInstance.len() != 0)
	{
		UE_LOG(LogTemp, Error, TEXT("ERROR: Unknown Prefix in ClassOrInstance '%s'"), *CoreStringToFString(ClassOrInstance));
	}
	Result.Function = CoreStringToFString(Event.Function);
	Result.FunctionParams = CoreStringToFString(Event.Parameters);
	return Result;
}

void ExecuteCoreActionEvents()
{
	// One event's strings serve every event of the frame.
	Tessaly::ActionEvent Event;
	while (Tessaly::API::CTRL_GetNextActionEvent(&Event))
	{
		ActionEventToFunctionRef(Event).Execute();
	}
}
