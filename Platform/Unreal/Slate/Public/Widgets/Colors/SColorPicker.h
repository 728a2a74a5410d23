// SColorPicker: the colour picker of the application framework. It shows the colour it starts
// from beside the one being picked, with a spin box for each channel (alpha only when it edits
// alpha). Every colour reached while a channel is dragged or typed is committed at once, unless
// it refreshes only on OK; the inline form has no OK or Cancel of its own.
#pragma once

#include "Framework/SlateDelegates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

struct FColorPickerTestSeam;

class SLATE_API SColorPicker : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SColorPicker)
		: _TargetColorAttribute(FLinearColor::White), _UseAlpha(true), _OnlyRefreshOnMouseUp(false), _OnlyRefreshOnOk(false),
		  _DisplayInlineVersion(false)
	{
	}
	SLATE_ATTRIBUTE(FLinearColor, TargetColorAttribute)
	SLATE_ATTRIBUTE(bool, UseAlpha)
	SLATE_ATTRIBUTE(bool, OnlyRefreshOnMouseUp)
	SLATE_ATTRIBUTE(bool, OnlyRefreshOnOk)
	SLATE_EVENT(FOnLinearColorValueChanged, OnColorCommitted)
	SLATE_EVENT(FOnLinearColorValueChanged, OnColorPickerCancelled)
	SLATE_ARGUMENT(bool, DisplayInlineVersion)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

private:
	friend struct FColorPickerTestSeam;

	// A colour the user reached: shown, and committed unless the picker waits for OK.
	void SetNewColor(const FLinearColor& Color);
	TSharedRef<SWidget> MakeChannelRow(const FText& Label, int32 Channel);

	TAttribute<FLinearColor> TargetColorAttribute;
	TAttribute<bool> UseAlpha;
	TAttribute<bool> OnlyRefreshOnOk;
	FOnLinearColorValueChanged OnColorCommitted;
	FLinearColor OldColor;
	FLinearColor CurrentColor;
};
