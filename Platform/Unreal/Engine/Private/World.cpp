#include "Engine/World.h"

#include "UObject/UObjectGlobals.h"

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, const FString& PackageName)
{
	UPackage* Package = CreatePackage(*PackageName);
	FString ShortName;
	PackageName.Split(TEXT("/"), nullptr, &ShortName, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	UWorld* World = NewObject<UWorld>(Package, FName(*ShortName), RF_Transactional);
	World->WorldType = InWorldType;
	return World;
}

void UWorld::DestroyWorld()
{
	GetOutermost()->MarkAsGarbage();
	MarkAsGarbage();
}
