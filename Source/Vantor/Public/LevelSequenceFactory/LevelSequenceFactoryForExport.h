// The factory of a Native export's level sequence: the first unfinished export task's take,
// with its rate, range, camera, animation and master sequence.
#pragma once

#include "CoreMinimal.h"
#include "Factories/Factory.h"

#include "LevelSequenceFactoryForExport.generated.h"

/** Implements a custom factory for ULevelSequence objects for Export usage. */
UCLASS(hidecategories = Object)
class VANTOR_API ULevelSequenceFactoryForExport : public UFactory
{
	GENERATED_BODY()

public:
	explicit ULevelSequenceFactoryForExport(const FObjectInitializer& ObjectInitializer);

	UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;

	// The editor's handler of a Native export's sequence request: the asset made with this
	// factory in Folder under Name, its package saved; null when it could not be made or saved
	// (an unsaved one stays in memory, its package dirty) or the next export task is not of that
	// take.
	static UObject* CreateLevelSequenceForExport(uint32 RecordingId, FString Name, FString Folder);
};
