// FGCObject: a non-object that holds objects. While it lives, the collector asks it for them.
#pragma once

#include "UObject/UObjectGlobals.h"

class COREUOBJECT_API FGCObject
{
public:
	FGCObject();
	virtual ~FGCObject();
	FGCObject(const FGCObject&);
	FGCObject& operator=(const FGCObject&) { return *this; }

	virtual void AddReferencedObjects(FReferenceCollector& Collector) = 0;
	virtual FString GetReferencerName() const = 0;
};
