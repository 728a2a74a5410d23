#include "PropertyEditorModule.h"

#include "Modules/ModuleManager.h"
#include "SDetailsView.h"
#include "UObject/Class.h"

TSharedRef<IDetailsView> FPropertyEditorModule::CreateDetailView(const FDetailsViewArgs& DetailsViewArgs)
{
	const TSharedRef<SDetailsView> View = SNew(SDetailsView);
	View->Initialize(DetailsViewArgs, *this);
	return View;
}

TSharedRef<IStructureDetailsView> FPropertyEditorModule::CreateStructureDetailView(const FDetailsViewArgs& DetailsViewArgs, const FStructureDetailsViewArgs&,
	TSharedPtr<FStructOnScope> StructData, const FText& CustomName)
{
	const TSharedRef<SDetailsView> View = SNew(SDetailsView);
	View->Initialize(DetailsViewArgs, *this);
	View->SetTitle(CustomName);
	View->SetStructureData(StructData);
	return MakeShared<FStructureDetailsView>(View);
}

void FPropertyEditorModule::RegisterCustomPropertyTypeLayout(FName PropertyTypeName, FOnGetPropertyTypeCustomizationInstance PropertyTypeLayoutDelegate,
	TSharedPtr<IPropertyTypeIdentifier> Identifier)
{
	if (PropertyTypeName == NAME_None) return;
	// A name and identifier registered again replace their layout.
	UnregisterCustomPropertyTypeLayout(PropertyTypeName, Identifier);
	Layouts.Add({PropertyTypeName, PropertyTypeLayoutDelegate, Identifier});
}

void FPropertyEditorModule::UnregisterCustomPropertyTypeLayout(FName PropertyTypeName, TSharedPtr<IPropertyTypeIdentifier> Identifier)
{
	Layouts.RemoveAll([&](const FPropertyTypeLayout& Layout) { return Layout.TypeName == PropertyTypeName && Layout.Identifier == Identifier; });
}

bool FPropertyEditorModule::IsCustomizedStruct(const UStruct* Struct, const FCustomPropertyTypeLayoutMap&) const
{
	if (!Struct) return false;
	const FName Name = Struct->GetFName();
	return Layouts.ContainsByPredicate([Name](const FPropertyTypeLayout& Layout) { return Layout.TypeName == Name && Layout.Delegate.IsBound(); });
}

namespace UE::StandIn
{
	TArray<FName> GetCustomPropertyTypeLayoutNames(const FPropertyEditorModule& PropertyEditor)
	{
		TArray<FName> Names;
		for (const FPropertyEditorModule::FPropertyTypeLayout& Layout : PropertyEditor.Layouts) Names.Add(Layout.TypeName);
		return Names;
	}

	FOnGetPropertyTypeCustomizationInstance FindCustomPropertyTypeLayout(const FPropertyEditorModule& PropertyEditor, FName TypeName)
	{
		const FPropertyEditorModule::FPropertyTypeLayout* Found = PropertyEditor.Layouts.FindByPredicate(
			[TypeName](const FPropertyEditorModule::FPropertyTypeLayout& Layout) { return Layout.TypeName == TypeName; });
		return Found ? Found->Delegate : FOnGetPropertyTypeCustomizationInstance();
	}
}

IMPLEMENT_MODULE(FPropertyEditorModule, PropertyEditor)
