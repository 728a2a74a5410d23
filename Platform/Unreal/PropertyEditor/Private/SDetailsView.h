// SDetailsView and FStructureDetailsView: the details panels the property editor makes.
#pragma once

#include "CoreMinimal.h"
#include "DetailLayout.h"
#include "IDetailsView.h"
#include "IStructureDetailsView.h"

class SBox;
class FStructOnScope;

// Shows either Objects or Struct, never both: setting one resets the other. The editing state and
// the change delegate live in Context, which the layouts share.
class SDetailsView : public IDetailsView
{
public:
	SLATE_BEGIN_ARGS(SDetailsView) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	void Initialize(const FDetailsViewArgs& InArgs, const FPropertyEditorModule& PropertyEditor);

	void SetObject(UObject* InObject, bool bForceRefresh = false) override;
	void SetObjects(const TArray<UObject*>& InObjects, bool bForceRefresh = false, bool bOverrideLock = false) override;
	const TArray<TWeakObjectPtr<UObject>>& GetSelectedObjects() const override { return Objects; }
	void SetIsPropertyEditingEnabledDelegate(FIsPropertyEditingEnabled IsPropertyEditingEnabled) override;
	bool IsPropertyEditingEnabled() const override { return Context->IsEditingEnabled(); }
	FOnFinishedChangingProperties& OnFinishedChangingProperties() const override { return Context->FinishedChangingProperties; }
	void ForceRefresh() override;

	void SetStructureData(TSharedPtr<FStructOnScope> InStruct);
	void SetTitle(const FText& InTitle);
	// Null until the first refresh. Each refresh replaces the layout, so the pointer and rows
	// taken from it must not be kept across one.
	const FDetailLayout* GetLayout() const { return Layout.Get(); }

private:
	// Made with the view, so delegates can be bound before Initialize fills in the arguments.
	TSharedRef<FDetailsViewContext> Context = MakeShared<FDetailsViewContext>();
	// Weak, so the panel does not keep the edited objects alive.
	TArray<TWeakObjectPtr<UObject>> Objects;
	// Shared ownership keeps the struct's memory holder alive while its rows are shown.
	TSharedPtr<FStructOnScope> Struct;
	FText Title;
	TUniquePtr<FDetailLayout> Layout;
	TSharedPtr<SBox> Content;
};

// Adapts an SDetailsView to the struct interface by forwarding every call to it.
class FStructureDetailsView : public IStructureDetailsView
{
public:
	explicit FStructureDetailsView(const TSharedRef<SDetailsView>& InView) : View(InView) {}

	// Not an owning pointer: it is good only while something still holds the view.
	IDetailsView* GetDetailsView() override { return &View.Get(); }
	TSharedPtr<SWidget> GetWidget() override { return View; }
	void SetStructureData(TSharedPtr<FStructOnScope> StructData) override { View->SetStructureData(StructData); }
	FOnFinishedChangingProperties& GetOnFinishedChangingPropertiesDelegate() override { return View->OnFinishedChangingProperties(); }
	void SetCustomName(const FText& Text) override { View->SetTitle(Text); }

private:
	TSharedRef<SDetailsView> View;
};
