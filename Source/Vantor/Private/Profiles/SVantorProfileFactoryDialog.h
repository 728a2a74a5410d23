// The template dialog of the profile factories: an existing profile to copy, or "None" for a new
// one from scratch, confirmed with OK. The camera and lens dialogs differ only in texts and list.
#pragma once

#include "CoreMinimal.h"
#include "Input/Reply.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SWindow.h"

class SVantorProfileFactoryDialog : public SCompoundWidget
{
public:
	// "None", then the name of each core profile in the core's order.
	virtual TArray<FString> GetTemplateOptions() const = 0;

protected:
	void ConstructDialog(int32* InTemplateIndex, bool* InConfirmed, const TSharedPtr<SWindow>& InParentWindow, const FText& DialogText, const FString& DropdownLabel);

	void OnTemplateSelected(int32 Index);
	FReply OnOkClicked();
	FReply OnCancelClicked();
	void CloseDialog(bool bConfirm);

	// The owning factory's members, written through.
	int32* TemplateIndex = nullptr;
	bool* bConfirmed = nullptr;
	TWeakPtr<SWindow> ParentWindow;
	int32 SelectedIndex = 0;
};

class SVantorLensProfileFactoryDialog : public SVantorProfileFactoryDialog
{
public:
	SLATE_BEGIN_ARGS(SVantorLensProfileFactoryDialog) {}
	SLATE_ARGUMENT(int32*, TemplateIndex)
	SLATE_ARGUMENT(bool*, bConfirmed)
	SLATE_ARGUMENT(TSharedPtr<SWindow>, ParentWindow)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	TArray<FString> GetTemplateOptions() const override;
};

class SVantorCameraProfileFactoryDialog : public SVantorProfileFactoryDialog
{
public:
	SLATE_BEGIN_ARGS(SVantorCameraProfileFactoryDialog) {}
	SLATE_ARGUMENT(int32*, TemplateIndex)
	SLATE_ARGUMENT(bool*, bConfirmed)
	SLATE_ARGUMENT(TSharedPtr<SWindow>, ParentWindow)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	TArray<FString> GetTemplateOptions() const override;
};

namespace VantorProfileFactoryDialog
{
	// Shows the dialog in a modal window of that title over the editor; true when confirmed.
	template <typename DialogType>
	bool Show(const FText& Title, int32& TemplateIndex, bool& bConfirmed);
}
