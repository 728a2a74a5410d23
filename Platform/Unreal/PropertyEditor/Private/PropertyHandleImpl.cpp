#include "PropertyHandleImpl.h"

#include "ScopedTransaction.h"
#include "UObject/Object.h"

namespace
{
	bool IsStructNamed(const FProperty* Property, const TCHAR* CppName)
	{
		const FStructProperty* Struct = CastField<FStructProperty>(Property);
		return Struct && Struct->Struct->GetCppName() == CppName;
	}
}

FPropertyHandleImpl::FPropertyHandleImpl(TWeakPtr<FDetailsViewContext> InView, FProperty* InProperty, FProperty* InMemberProperty, TArray<FValue> InValues,
	TWeakPtr<FPropertyHandleImpl> InParent, FPropertyPath InPath, FText InNameOverride)
	: View(InView), Property(InProperty), MemberProperty(InMemberProperty), Values(MoveTemp(InValues)), Parent(InParent), Path(MoveTemp(InPath)),
	  NameOverride(InNameOverride)
{
	if (Property->HasMetaData(TEXT("EditCondition")))
	{
		EditCondition = FEditCondition(Property->GetMetaData(TEXT("EditCondition")));
		bEditConditionHides = Property->HasMetaData(TEXT("EditConditionHides"));
	}
}

bool FPropertyHandleImpl::IsValidHandle() const
{
	if (!Property || Values.IsEmpty()) return false;
	for (const FValue& Value : Values)
	{
		if (!Value.Address || (!Value.Owner.IsExplicitlyNull() && !Value.Owner.IsValid())) return false;
	}
	// A member or element lives in its parent's memory; an element only while its array still
	// holds it there, since an emptied or grown array frees or moves its elements.
	const TSharedPtr<FPropertyHandleImpl> ParentHandle = Parent.Pin();
	if (!ParentHandle) return true;
	if (!ParentHandle->IsValidHandle()) return false;
	const FArrayProperty* Array = CastField<FArrayProperty>(ParentHandle->Property);
	if (!Array) return true;
	const int32 Index = Path.GetLeafMostProperty().ArrayIndex;
	const void* ArrayAddress = ParentHandle->Values[0].Address;
	return Index >= 0 && Index < Array->GetOps().Num(ArrayAddress) && Array->GetOps().GetElement(const_cast<void*>(ArrayAddress), Index) == Values[0].Address;
}

FText FPropertyHandleImpl::GetPropertyDisplayName() const
{
	return NameOverride.IsEmpty() ? Property->GetDisplayNameText() : NameOverride;
}

bool FPropertyHandleImpl::IsEditConst() const
{
	if (Property->HasAnyPropertyFlags(CPF_EditConst)) return true;
	const TSharedPtr<FPropertyHandleImpl> ParentHandle = Parent.Pin();
	return ParentHandle && ParentHandle->IsEditConst();
}

void FPropertyHandleImpl::GetOuterObjects(TArray<UObject*>& OuterObjects) const
{
	for (const FValue& Value : Values)
	{
		if (UObject* Owner = Value.Owner.Get()) OuterObjects.Add(Owner);
	}
}

const TArray<TSharedRef<FPropertyHandleImpl>>& FPropertyHandleImpl::GetChildren() const
{
	if (Children.IsSet() && !AreElementsMoved()) return Children.GetValue();
	Children.Emplace();
	TArray<TSharedRef<FPropertyHandleImpl>>& Built = Children.GetValue();
	const TWeakPtr<FPropertyHandleImpl> Self = StaticCastSharedRef<FPropertyHandleImpl>(ConstCastSharedRef<IPropertyHandle>(AsShared()));
	auto ChildPath = [this](FProperty* Child, int32 Index) {
		FPropertyPath Result = Path;
		Result.AddProperty({Child, Index});
		return Result;
	};
	if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
	{
		for (TFieldIterator<FProperty> It(Struct->Struct); It; ++It)
		{
			if (!It->HasAnyPropertyFlags(CPF_Edit)) continue;
			TArray<FValue> ChildValues;
			for (const FValue& Value : Values) ChildValues.Add({Value.Address, It->ContainerPtrToValuePtr<void>(Value.Address), Value.Owner});
			Built.Add(MakeShared<FPropertyHandleImpl>(View, *It, MemberProperty, ChildValues, Self, ChildPath(*It, INDEX_NONE)));
		}
	}
	// The elements of a container are shown for a single edited value only.
	else if (const FArrayProperty* Array = CastField<FArrayProperty>(Property); Array && Values.Num() == 1)
	{
		const int32 Num = Array->GetOps().Num(Values[0].Address);
		for (int32 Index = 0; Index < Num; ++Index)
		{
			void* Element = Array->GetOps().GetElement(Values[0].Address, Index);
			Built.Add(MakeShared<FPropertyHandleImpl>(View, Array->Inner, MemberProperty, TArray<FValue>{{Element, Element, Values[0].Owner}}, Self,
				ChildPath(Array->Inner, Index), FText::FromString(FString::Printf(TEXT("Index [ %d ]"), Index))));
		}
	}
	else if (const FMapProperty* Map = CastField<FMapProperty>(Property); Map && Values.Num() == 1)
	{
		int32 Index = 0;
		Map->GetOps().ForEach(Values[0].Address, [&](void* Key, void* Value) {
			FString KeyText;
			Map->KeyProp->ExportTextItem(KeyText, Key, 0);
			Built.Add(MakeShared<FPropertyHandleImpl>(View, Map->ValueProp, MemberProperty, TArray<FValue>{{Value, Value, Values[0].Owner}}, Self,
				ChildPath(Map->ValueProp, Index++), FText::FromString(KeyText)));
		});
	}
	return Built;
}

bool FPropertyHandleImpl::AreElementsMoved() const
{
	const FArrayProperty* Array = CastField<FArrayProperty>(Property);
	if (!Array || Values.Num() != 1 || !IsValidHandle()) return false;
	const TArray<TSharedRef<FPropertyHandleImpl>>& Built = Children.GetValue();
	if (Built.Num() != Array->GetOps().Num(Values[0].Address)) return true;
	for (int32 Index = 0; Index < Built.Num(); ++Index)
	{
		if (Built[Index]->Values[0].Address != Array->GetOps().GetElement(Values[0].Address, Index)) return true;
	}
	return false;
}

TSharedPtr<IPropertyHandle> FPropertyHandleImpl::GetChildHandle(FName ChildName, bool bRecurse) const
{
	for (const TSharedRef<FPropertyHandleImpl>& Child : GetChildren())
	{
		if (Child->GetPropertyName() == ChildName && Child->Path.GetLeafMostProperty().ArrayIndex == INDEX_NONE) return Child;
	}
	if (!bRecurse) return nullptr;
	for (const TSharedRef<FPropertyHandleImpl>& Child : GetChildren())
	{
		if (TSharedPtr<IPropertyHandle> Found = Child->GetChildHandle(ChildName, true)) return Found;
	}
	return nullptr;
}

TSharedPtr<IPropertyHandle> FPropertyHandleImpl::GetChildHandle(uint32 Index) const
{
	const TArray<TSharedRef<FPropertyHandleImpl>>& All = GetChildren();
	return Index < uint32(All.Num()) ? TSharedPtr<IPropertyHandle>(All[Index]) : nullptr;
}

FPropertyAccess::Result FPropertyHandleImpl::GetNumChildren(uint32& OutNumChildren) const
{
	OutNumChildren = GetChildren().Num();
	return FPropertyAccess::Success;
}

template <typename T>
FPropertyAccess::Result FPropertyHandleImpl::ReadAll(T& OutValue, TFunctionRef<bool(const void* Address, T& Value)> Read) const
{
	if (!IsValidHandle()) return FPropertyAccess::Fail;
	for (int32 Index = 0; Index < Values.Num(); ++Index)
	{
		T Value{};
		if (!Read(Values[Index].Address, Value)) return FPropertyAccess::Fail;
		if (Index == 0) OutValue = Value;
		else if (!(Value == OutValue)) return FPropertyAccess::MultipleValues;
	}
	return FPropertyAccess::Success;
}

FPropertyAccess::Result FPropertyHandleImpl::WriteAll(EPropertyValueSetFlags::Type Flags, TFunctionRef<bool(void* Address)> Write)
{
	if (!IsValidHandle() || IsEditConst()) return FPropertyAccess::Fail;
	TUniquePtr<FScopedTransaction> Transaction;
	if (!(Flags & EPropertyValueSetFlags::NotTransactable))
	{
		Transaction = MakeUnique<FScopedTransaction>(FText::FromString(TEXT("Edit ") + GetPropertyDisplayName().ToString()));
		for (const FValue& Value : Values)
		{
			if (UObject* Owner = Value.Owner.Get()) Owner->Modify();
		}
	}
	for (const FValue& Value : Values)
	{
		if (!Write(Value.Address)) return FPropertyAccess::Fail;
	}
	for (const FValue& Value : Values)
	{
		if (UObject* Owner = Value.Owner.Get())
		{
			// Undoable or not, an edit is a change to save.
			Owner->MarkPackageDirty();
			FPropertyChangedEvent Event(Property, EPropertyChangeType::ValueSet);
			Event.MemberProperty = MemberProperty;
			Owner->PostEditChangeProperty(Event);
		}
	}
	if (!(Flags & EPropertyValueSetFlags::InteractiveChange)) NotifyFinishedChangingProperties();
	return FPropertyAccess::Success;
}

void FPropertyHandleImpl::NotifyFinishedChangingProperties()
{
	const TSharedPtr<FDetailsViewContext> ViewContext = View.Pin();
	if (!ViewContext) return;
	FPropertyChangedEvent Event(Property, EPropertyChangeType::ValueSet);
	Event.MemberProperty = MemberProperty;
	ViewContext->FinishedChangingProperties.Broadcast(Event);
}

bool FPropertyHandleImpl::EditConditionsHold(bool bHiding) const
{
	if (EditCondition.IsSet() && bEditConditionHides == bHiding)
	{
		for (const FValue& Value : Values)
		{
			if (!EditCondition.Holds(Property->GetOwnerStruct(), Value.Container)) return false;
		}
	}
	const TSharedPtr<FPropertyHandleImpl> ParentHandle = Parent.Pin();
	return !ParentHandle || ParentHandle->EditConditionsHold(bHiding);
}

bool FPropertyHandleImpl::IsValueEditable() const
{
	const TSharedPtr<FDetailsViewContext> ViewContext = View.Pin();
	return ViewContext && ViewContext->IsEditingEnabled() && !IsEditConst() && EditConditionsHold(false);
}

using FObjectValue = UObject*;

// Typed access: each reads and writes the property kinds that hold that C++ type.
#define VANTOR_PROPERTY_ACCESS(CppType, ReadBody, WriteBody) \
	FPropertyAccess::Result FPropertyHandleImpl::GetValue(CppType& OutValue) const \
	{ \
		return ReadAll<CppType>(OutValue, [this](const void* Address, CppType& Value) { ReadBody }); \
	} \
	FPropertyAccess::Result FPropertyHandleImpl::SetValue(const CppType& InValue, EPropertyValueSetFlags::Type Flags) \
	{ \
		return WriteAll(Flags, [this, &InValue](void* Address) { WriteBody }); \
	}

VANTOR_PROPERTY_ACCESS(bool,
	if (!CastField<FBoolProperty>(Property)) return false; Value = *static_cast<const bool*>(Address); return true;,
	if (!CastField<FBoolProperty>(Property)) return false; *static_cast<bool*>(Address) = InValue; return true;)
VANTOR_PROPERTY_ACCESS(uint8,
	if (const FEnumProperty* Enum = CastField<FEnumProperty>(Property)) { Value = uint8(Enum->GetValue(Address)); return true; }
	if (!CastField<FByteProperty>(Property)) return false; Value = *static_cast<const uint8*>(Address); return true;,
	if (const FEnumProperty* Enum = CastField<FEnumProperty>(Property)) { Enum->SetValue(Address, InValue); return true; }
	if (!CastField<FByteProperty>(Property)) return false; *static_cast<uint8*>(Address) = InValue; return true;)
VANTOR_PROPERTY_ACCESS(int32,
	if (!CastField<FIntProperty>(Property)) return false; Value = *static_cast<const int32*>(Address); return true;,
	if (!CastField<FIntProperty>(Property)) return false; *static_cast<int32*>(Address) = InValue; return true;)
VANTOR_PROPERTY_ACCESS(float,
	if (CastField<FFloatProperty>(Property)) { Value = *static_cast<const float*>(Address); return true; }
	if (!CastField<FDoubleProperty>(Property)) return false; Value = float(*static_cast<const double*>(Address)); return true;,
	if (CastField<FFloatProperty>(Property)) { *static_cast<float*>(Address) = InValue; return true; }
	if (!CastField<FDoubleProperty>(Property)) return false; *static_cast<double*>(Address) = InValue; return true;)
VANTOR_PROPERTY_ACCESS(double,
	if (CastField<FDoubleProperty>(Property)) { Value = *static_cast<const double*>(Address); return true; }
	if (!CastField<FFloatProperty>(Property)) return false; Value = *static_cast<const float*>(Address); return true;,
	if (CastField<FDoubleProperty>(Property)) { *static_cast<double*>(Address) = InValue; return true; }
	if (!CastField<FFloatProperty>(Property)) return false; *static_cast<float*>(Address) = float(InValue); return true;)
VANTOR_PROPERTY_ACCESS(FString,
	if (!CastField<FStrProperty>(Property)) return false; Value = *static_cast<const FString*>(Address); return true;,
	if (!CastField<FStrProperty>(Property)) return false; *static_cast<FString*>(Address) = InValue; return true;)
VANTOR_PROPERTY_ACCESS(FName,
	if (!CastField<FNameProperty>(Property)) return false; Value = *static_cast<const FName*>(Address); return true;,
	if (!CastField<FNameProperty>(Property)) return false; *static_cast<FName*>(Address) = InValue; return true;)
// A soft reference reads as the object it names when that is in memory, without loading it.
VANTOR_PROPERTY_ACCESS(FObjectValue,
	if (CastField<FSoftObjectProperty>(Property)) { Value = static_cast<const FSoftObjectPath*>(Address)->ResolveObject(); return true; }
	if (!CastField<FObjectProperty>(Property)) return false; Value = *static_cast<UObject* const*>(Address); return true;,
	if (const FSoftObjectProperty* Soft = CastField<FSoftObjectProperty>(Property))
	{
		if (InValue && Soft->PropertyClass && !InValue->IsA(Soft->PropertyClass)) return false;
		*static_cast<FSoftObjectPath*>(Address) = FSoftObjectPath(InValue);
		return true;
	}
	const FObjectProperty* Object = CastField<FObjectProperty>(Property);
	if (!Object || (InValue && !InValue->IsA(Object->PropertyClass))) return false; *static_cast<UObject**>(Address) = InValue; return true;)
VANTOR_PROPERTY_ACCESS(FVector2D,
	if (!IsStructNamed(Property, TEXT("FVector2D"))) return false; Value = *static_cast<const FVector2D*>(Address); return true;,
	if (!IsStructNamed(Property, TEXT("FVector2D"))) return false; *static_cast<FVector2D*>(Address) = InValue; return true;)
VANTOR_PROPERTY_ACCESS(FVector,
	if (!IsStructNamed(Property, TEXT("FVector"))) return false; Value = *static_cast<const FVector*>(Address); return true;,
	if (!IsStructNamed(Property, TEXT("FVector"))) return false; *static_cast<FVector*>(Address) = InValue; return true;)
#undef VANTOR_PROPERTY_ACCESS

// Texts compare by what they show.
FPropertyAccess::Result FPropertyHandleImpl::GetValue(FText& OutValue) const
{
	FString Shown;
	const FPropertyAccess::Result Result = ReadAll<FString>(Shown, [this](const void* Address, FString& Value) {
		if (!CastField<FTextProperty>(Property)) return false;
		Value = static_cast<const FText*>(Address)->ToString();
		return true;
	});
	if (Result == FPropertyAccess::Success) OutValue = *static_cast<const FText*>(Values[0].Address);
	return Result;
}

FPropertyAccess::Result FPropertyHandleImpl::SetValue(const FText& InValue, EPropertyValueSetFlags::Type Flags)
{
	return WriteAll(Flags, [this, &InValue](void* Address) {
		if (!CastField<FTextProperty>(Property)) return false;
		*static_cast<FText*>(Address) = InValue;
		return true;
	});
}

FPropertyAccess::Result FPropertyHandleImpl::GetValueAsFormattedString(FString& OutValue) const
{
	return ReadAll<FString>(OutValue, [this](const void* Address, FString& Value) {
		Property->ExportTextItem(Value, Address, 0);
		return true;
	});
}

FPropertyAccess::Result FPropertyHandleImpl::SetValueFromFormattedString(const FString& InValue, EPropertyValueSetFlags::Type Flags)
{
	return WriteAll(Flags, [this, &InValue](void* Address) { return Property->ImportTextItem(*InValue, Address, 0) != nullptr; });
}
