#include "Composure/CompositingCaptureActors.h"

#include "CompositingElement.h"
#include "UObject/UnrealType.h"

namespace
{
	const FName CaptureActorsName(TEXT("CaptureActors"));

	const FStructProperty* EntryOf(const FArrayProperty* Entries)
	{
		return Entries ? CastField<FStructProperty>(Entries->Inner) : nullptr;
	}
}

const FArrayProperty* VantorCaptureActors::FindProperty(const UClass* ElementClass)
{
	return ElementClass ? FindFProperty<FArrayProperty>(ElementClass, CaptureActorsName) : nullptr;
}

bool VantorCaptureActors::Append(ACompositingElement& Element, TOptional<int64> Kind, FName Layer)
{
	const FArrayProperty* Entries = FindProperty(Element.GetClass());
	const FStructProperty* Entry = EntryOf(Entries);
	if (!Entry) return false;
	FScriptArrayHelper Array(Entries, Entries->ContainerPtrToValuePtr<void>(&Element));
	uint8* Added = Array.GetRawPtr(Array.AddValue());
	const TFieldIterator<FProperty> First(Entry->Struct);
	if (Kind && First)
	{
		if (const FEnumProperty* Selection = CastField<FEnumProperty>(*First)) Selection->SetValue(Selection->ContainerPtrToValuePtr<void>(Added), *Kind);
	}
	if (const TFieldIterator<FNameProperty> Name(Entry->Struct); Name) Name->SetPropertyValue_InContainer(Added, Layer);
	return true;
}

void VantorCaptureActors::Empty(ACompositingElement& Element)
{
	if (const FArrayProperty* Entries = FindProperty(Element.GetClass()))
	{
		FScriptArrayHelper(Entries, Entries->ContainerPtrToValuePtr<void>(&Element)).EmptyValues();
	}
}
