// UEditableTextBox: a text box of a user widget, drawn with its own style.
#pragma once

#include "Components/Widget.h"
#include "Styling/SlateTypes.h"

#include "EditableTextBox.generated.h"

class SEditableTextBox;

UCLASS()
class UMG_API UEditableTextBox : public UWidget
{
	GENERATED_BODY()

public:
	FText GetText() const { return Text; }
	void SetText(FText InText) { Text = InText; }

	// The text box's look; the shown box draws with it as it is at each paint.
	FEditableTextBoxStyle WidgetStyle;

protected:
	TSharedRef<SWidget> RebuildWidget() override;

private:
	FText Text;
};
