/*
 * Keeps the caller's attributes and event in members and wires the inner chooser to them through
 * lambdas, so bound values are read afresh at each query.
 */
#include "Slate/STargetChooser.h"

void STargetChooser::Construct(const FArguments& InArgs)
{
	// Stored before the base row is built, as the lambdas below read these members.
	ChooserToolTip = InArgs._ToolTip;
	SelectedIndex = InArgs._SelectedIndex;
	ChooserEnabled = InArgs._IsEnabled;
	Target = InArgs._Target;
	OnTargetChanged = InArgs._OnTargetChanged;

	Quill::Row::Construct(Quill::Row::FArguments()
		.Label(InArgs._Label)
		.ToolTip_Lambda([this]() { return ChooserToolTip.Get(); })
		+ Quill::Row::FillSlot()
		[
			SNew(SPlatformChooser)
			.Target_Lambda([this]() { return Target.Get(); })
			.SelectedIndex_Lambda([this]() { return SelectedIndex.Get(); })
			.IsEnabled_Lambda([this]() { return ChooserEnabled.Get(); })
			.OnTargetChanged_Lambda([this](FPlatformTarget Chosen) { OnTargetChanged.ExecuteIfBound(Chosen); })
		]);
}
