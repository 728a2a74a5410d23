// FFunctionRefCustomization: how a details panel edits a function reference: the target kind,
// the target of that kind, a drop-down of the target's Blueprint-callable functions and an
// editor of the chosen function's parameters, whose edits become the reference's argument text.
#pragma once

#include "IPropertyTypeCustomization.h"

class IPropertyHandle;
class UObject;
class IStructureDetailsView;
class SVerticalBox;

class FFunctionRefCustomization : public IPropertyTypeCustomization
{
public:
	static TSharedRef<IPropertyTypeCustomization> MakeInstance() { return MakeShared<FFunctionRefCustomization>(); }

	void CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow, IPropertyTypeCustomizationUtils& Utils) override;
	void CustomizeChildren(TSharedRef<IPropertyHandle> PropertyHandle, IDetailChildrenBuilder& ChildBuilder, IPropertyTypeCustomizationUtils& Utils) override;

private:
	// The target of the kind Target names, as its handle reports it; null when it does not resolve.
	UObject* ResolveTarget() const;
	TArray<FString> GetFunctionOptions() const;
	void HandleFunctionChosen(FString Name);
	// Shows the parameter editor of that function of the target; writes nothing, so a reference
	// whose target or function is missing keeps its argument text.
	void RebuildParameters(const FString& FunctionName);

	TSharedPtr<IPropertyHandle> TargetHandle;
	TSharedPtr<IPropertyHandle> LibraryHandle;
	TSharedPtr<IPropertyHandle> ActorHandle;
	TSharedPtr<IPropertyHandle> FunctionHandle;
	TSharedPtr<IPropertyHandle> ParamsHandle;
	TSharedPtr<SVerticalBox> ParametersBox;
	// The parameter editor of the chosen function; none without one.
	TSharedPtr<IStructureDetailsView> ParametersView;
};
