#include "EditCondition.h"

#include "UObject/UnrealType.h"

DEFINE_LOG_CATEGORY_STATIC(LogPropertyEditorCondition, Log, All);

FEditCondition::FEditCondition(const FString& Expression)
{
	TArray<FString> Parts;
	Expression.ParseIntoArray(Parts, TEXT("&&"), true);
	for (FString Part : Parts)
	{
		Part = Part.TrimStartAndEnd();
		FTerm Term;
		FString Left;
		FString Right;
		if (Part.Split(TEXT("!="), &Left, &Right) || Part.Split(TEXT("=="), &Left, &Right))
		{
			Term.bNegated = Part.Contains(TEXT("!="));
			Term.PropertyName = Left.TrimStartAndEnd();
			Right = Right.TrimStartAndEnd();
			if (Right.Equals(TEXT("true"), ESearchCase::IgnoreCase)) {}
			else if (Right.Equals(TEXT("false"), ESearchCase::IgnoreCase)) Term.bNegated = !Term.bNegated;
			else Term.EnumValue = Right;
		}
		else if (Part.StartsWith(TEXT("!")))
		{
			Term.bNegated = true;
			Term.PropertyName = Part.Mid(1).TrimStartAndEnd();
		}
		else
		{
			Term.PropertyName = Part;
		}
		if (!Term.PropertyName.IsEmpty()) Terms.Add(Term);
	}
}

bool FEditCondition::Holds(const UStruct* Struct, const void* Container) const
{
	for (const FTerm& Term : Terms)
	{
		const FProperty* Property = Struct ? Struct->FindPropertyByName(FName(*Term.PropertyName)) : nullptr;
		if (!Property)
		{
			UE_LOG(LogPropertyEditorCondition, Warning, TEXT("EditCondition names no property %s"), *Term.PropertyName);
			continue;
		}
		const void* Value = Property->ContainerPtrToValuePtr<void>(Container);
		bool bValue = true;
		if (Term.EnumValue.IsEmpty())
		{
			const FBoolProperty* Bool = CastField<FBoolProperty>(Property);
			bValue = Bool && *static_cast<const bool*>(Value);
		}
		else if (const FEnumProperty* Enum = CastField<FEnumProperty>(Property))
		{
			bValue = Enum->GetValue(Value) == Enum->GetEnum()->GetValueByNameString(Term.EnumValue);
		}
		else if (const FByteProperty* Byte = CastField<FByteProperty>(Property); Byte && Byte->Enum)
		{
			bValue = *static_cast<const uint8*>(Value) == Byte->Enum->GetValueByNameString(Term.EnumValue);
		}
		if (bValue == Term.bNegated) return false;
	}
	return true;
}
