// UPackage: the outermost object of a path, with the dirty flag of unsaved changes.
#pragma once

#include "UObject/Object.h"

#include "Package.generated.h"

UCLASS()
class COREUOBJECT_API UPackage : public UObject
{
	GENERATED_BODY()

public:
	bool IsDirty() const { return bDirty; }
	void SetDirtyFlag(bool bIsDirty) { bDirty = bIsDirty; }

private:
	bool bDirty = false;
};
