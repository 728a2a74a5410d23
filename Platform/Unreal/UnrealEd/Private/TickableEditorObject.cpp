#include "TickableEditorObject.h"

#include "CoreGlobals.h"
#include "Misc/AssertionMacros.h"

#include <vector>

namespace
{
	// Both lists are never destroyed: a tickable object held by a static unregisters while the
	// process exits, after statics made before it are gone.
	// Null entries are objects that unregistered during a tick; they are dropped afterwards.
	std::vector<FTickableEditorObject*>& TickableObjects()
	{
		static std::vector<FTickableEditorObject*>* Objects = new std::vector<FTickableEditorObject*>;
		return *Objects;
	}

	std::vector<FTickableEditorObject*>& PendingObjects()
	{
		static std::vector<FTickableEditorObject*>* Objects = new std::vector<FTickableEditorObject*>;
		return *Objects;
	}
}

FTickableEditorObject::FTickableEditorObject()
{
	check(IsInGameThread());
	PendingObjects().push_back(this);
}

FTickableEditorObject::~FTickableEditorObject()
{
	std::erase(PendingObjects(), this);
	for (FTickableEditorObject*& Object : TickableObjects())
	{
		if (Object == this) Object = nullptr;
	}
}

void FTickableEditorObject::AddPendingObjects()
{
	std::vector<FTickableEditorObject*>& Objects = TickableObjects();
	std::erase(Objects, nullptr);
	Objects.insert(Objects.end(), PendingObjects().begin(), PendingObjects().end());
	PendingObjects().clear();
}

void FTickableEditorObject::TickObjects(float DeltaSeconds)
{
	std::vector<FTickableEditorObject*>& Objects = TickableObjects();
	for (size_t Index = 0; Index < Objects.size(); ++Index)
	{
		FTickableEditorObject* Object = Objects[Index];
		if (!Object) continue;
		const ETickableTickType Type = Object->GetTickableTickType();
		if (Type == ETickableTickType::Always || (Type == ETickableTickType::Conditional && Object->IsTickable()))
		{
			Object->Tick(DeltaSeconds);
		}
	}
	std::erase(Objects, nullptr);
}
