// Quill::Button: the kit's push button, a row holding one engine button, as a caption that fills
// the row or as an icon of the kit's style set that is only as wide as its picture.
#pragma once

#include "Brushes/SlateColorBrush.h"
#include "Widgets/SQuillRow.h"

class SBorder;

namespace Quill
{
	class VANTOR_API Button : public Row
	{
	public:
		SLATE_BEGIN_ARGS(Button) : _Color(FLinearColor(0.2f, 0.2f, 0.2f, 1.0f)) {}
		SLATE_ATTRIBUTE(FString, Text)
		SLATE_ATTRIBUTE(FString, ToolTip)
		SLATE_ATTRIBUTE(FString, Icon)
		SLATE_ATTRIBUTE(FLinearColor, Color)
		SLATE_EVENT(FSimpleDelegate, OnClicked)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

	private:
		TSharedRef<SWidget> MakeTextButton();
		TSharedRef<SWidget> MakeIconButton();
		bool IsHighlighted() const;
		FSlateColor GetButtonColor() const;
		FReply HandleClicked();
		// A press on the face is taken from the engine button, and the release clicks only when
		// that press started on the face, so a drag from elsewhere never clicks.
		FReply HandleFacePressed(const FGeometry& Geometry, const FPointerEvent& MouseEvent);
		FReply HandleFaceReleased(const FGeometry& Geometry, const FPointerEvent& MouseEvent);

		FSimpleDelegate OnClicked;
		TAttribute<FString> Text;
		TAttribute<FString> ToolTip;
		TAttribute<FLinearColor> Color;
		TAttribute<FString> Icon;
		TAttribute<bool> IsEnabledAttribute;
		FSlateColorBrush IconHoverBrush = FSlateColorBrush(FLinearColor::White);
		TSharedPtr<SBorder> Face;
		bool bPressedOnFace = false;
	};
}
