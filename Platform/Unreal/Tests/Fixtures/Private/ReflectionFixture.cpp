/*
 * Notes the name of the class being constructed, which for an object of a subclass is the
 * subclass.
 */
#include "ReflectionFixture.h"

UReflectionFixture::UReflectionFixture(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	MadeBy = ObjectInitializer.GetClass()->GetName();
}
