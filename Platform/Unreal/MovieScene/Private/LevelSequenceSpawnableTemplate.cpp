/*
 * Turns a live object into a spawnable template under the movie scene: it makes a new object of
 * the same class, then copies property values onto it and, recursively, onto inner objects found
 * on both sides.
 */
#include "LevelSequence.h"

#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"
#include "UObject/UnrealType.h"

namespace
{
	// Values only: references would point at the source's inner objects, which the copy has its own of.
	void CopySpawnableTemplateState(const UObject& Source, UObject& Target)
	{
		for (TFieldIterator<FProperty> It(Source.GetClass()); It; ++It)
		{
			if (It->HasAnyPropertyFlags(CPF_Transient) || It->ContainsObjectReference()) continue;
			It->CopyCompleteValue(It->ContainerPtrToValuePtr<void>(&Target), It->ContainerPtrToValuePtr<void>(&Source));
		}
		TArray<UObject*> Inner;
		GetObjectsWithOuter(&Source, Inner, false);
		for (UObject* SourceInner : Inner)
		{
			// Matching is by class and name, so an inner object that the new template was not
			// constructed with is skipped.
			if (UObject* TargetInner = StaticFindObjectFast(SourceInner->GetClass(), &Target, SourceInner->GetFName()))
			{
				CopySpawnableTemplateState(*SourceInner, *TargetInner);
			}
		}
	}
}

UObject* ULevelSequence::MakeSpawnableTemplateFromInstance(UObject& InSourceObject, FName ObjectName)
{
	// NewObject with a name already in use would build over the existing object, so a taken name
	// is replaced by a unique one.
	const FName Name = StaticFindObjectFast(nullptr, MovieScene, ObjectName) ? MakeUniqueObjectName(MovieScene, InSourceObject.GetClass(), ObjectName) : ObjectName;
	UObject* Template = NewObject<UObject>(MovieScene, InSourceObject.GetClass(), Name, RF_Transactional);
	CopySpawnableTemplateState(InSourceObject, *Template);
	return Template;
}
