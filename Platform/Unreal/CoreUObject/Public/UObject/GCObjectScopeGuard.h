// TGCObjectScopeGuard: keeps one object from being collected while the guard is in scope, as a
// factory must outlive the modal dialog it shows.
#pragma once

#include "UObject/GCObject.h"

template <typename ObjectType>
class TGCObjectScopeGuard : public FGCObject
{
public:
	explicit TGCObjectScopeGuard(ObjectType* InObject) : Object(InObject) {}
	TGCObjectScopeGuard(const TGCObjectScopeGuard&) = delete;
	TGCObjectScopeGuard& operator=(const TGCObjectScopeGuard&) = delete;
	virtual ~TGCObjectScopeGuard() {}

	ObjectType* Get() const { return Object; }

	void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }
	FString GetReferencerName() const override { return TEXT("TGCObjectScopeGuard"); }

protected:
	ObjectType* Object;
};
