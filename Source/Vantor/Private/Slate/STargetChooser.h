// STargetChooser: a labelled row of the operator window holding one platform chooser; it passes
// the owner's target, list position and enabled state down and the chooser's picks up.
#pragma once

#include "Slate/SPlatformChooser.h"
#include "Widgets/SQuillRow.h"

class VANTOR_API STargetChooser : public Quill::Row
{
public:
	SLATE_BEGIN_ARGS(STargetChooser) {}
	SLATE_ARGUMENT(FString, Label)
	SLATE_ATTRIBUTE(FString, ToolTip)
	SLATE_ATTRIBUTE(FPlatformTarget, Target)
	SLATE_ATTRIBUTE(int32, SelectedIndex)
	SLATE_EVENT(SPlatformChooser::FOnTargetChanged, OnTargetChanged)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

private:
	TAttribute<FString> ChooserToolTip;
	TAttribute<int32> SelectedIndex;
	TAttribute<bool> ChooserEnabled;
	TAttribute<FPlatformTarget> Target;
	SPlatformChooser::FOnTargetChanged OnTargetChanged;
};
