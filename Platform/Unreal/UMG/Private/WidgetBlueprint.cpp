#include "WidgetBlueprint.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetBlueprintGeneratedClass.h"
#include "Serialization/Archive.h"

namespace
{
	// The generated class of the widget Blueprint: made at its first load, the same one after.
	UClass* CompiledClass(const UWidgetBlueprint& Blueprint, UClass* Parent)
	{
		const FString PackageName = Blueprint.GetPackage()->GetName();
		const FString ClassName = Blueprint.GetName() + TEXT("_C");
		if (UClass* Existing = FindObject<UClass>(nullptr, *(PackageName + TEXT(".") + ClassName))) return Existing;
		UClass* Class = new UWidgetBlueprintGeneratedClass(*PackageName, *ClassName, *(TEXT("U") + ClassName), Parent, Parent->GetStructureSize(),
			Parent->GetConstructor(), CLASS_CompiledFromBlueprint);
		UE::StandIn::RegisterGeneratedClass(Class, UWidgetBlueprintGeneratedClass::StaticClass());
		return Class;
	}
}

void UWidgetBlueprint::Serialize(FArchive& Ar)
{
	Super::Serialize(Ar);
	UClass* Parent = ParentClass.Get();
	if (Ar.IsLoading() && !GeneratedClass.Get() && Parent && Parent->IsChildOf(UUserWidget::StaticClass()))
	{
		GeneratedClass = CompiledClass(*this, Parent);
	}
}
