/*
 * A button in a row, drawn either as text or as an icon depending on whether an icon name is
 * given. Both forms nest a border, Face, inside an SButton, and both parts end in the same
 * OnClicked delegate. Face gets mouse events first and handles them itself, so a mouse click on it
 * does not also reach the SButton; that one answers what Face does not take, such as keyboard
 * activation. The colours depend on hover and on the enabled state, asked for again through
 * lambdas.
 */
#include "Widgets/SQuillButton.h"

#include "Styles/QuillStyles.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	const FSlateColorBrush QuillButtonWhiteBrush(FLinearColor::White);
	const FSlateColorBrush QuillButtonTransparentBrush(FLinearColor::Transparent);
}

void Quill::Button::Construct(const FArguments& InArgs)
{
	OnClicked = InArgs._OnClicked;
	Text = InArgs._Text;
	ToolTip = InArgs._ToolTip;
	Color = InArgs._Color;
	Icon = InArgs._Icon;
	IsEnabledAttribute = InArgs._IsEnabled;

	// The form is chosen once: an unset or empty icon name gives the text form, and later changes
	// of the name do not switch it.
	const bool bIconForm = !Icon.Get(FString()).IsEmpty();
	SHorizontalBox::FSlot::FSlotArguments Slot = Row::FillSlot();
	if (bIconForm)
	{
		// One unit of room on each side of the image: an icon 16 wide caps the slot at 18. The cap
		// is not updated if the icon changes.
		Slot.MaxWidth(QuillStyles::Get().GetBrush(FName(*Icon.Get()))->GetImageSize().X + 2.0f);
	}
	Slot[bIconForm ? MakeIconButton() : MakeTextButton()];
	Row::Construct(Row::FArguments() + MoveTemp(Slot));
}

TSharedRef<SWidget> Quill::Button::MakeTextButton()
{
	// The lambdas hold a raw this, so the child widgets must not outlive the button.
	return SNew(SButton)
		.ContentPadding(FMargin(0.0f))
		.ToolTipText_Lambda([this]() { return FText::FromString(ToolTip.Get(FString())); })
		.ButtonColorAndOpacity_Lambda([this]() { return GetButtonColor(); })
		.IsEnabled_Lambda([this]() { return IsEnabledAttribute.Get(); })
		.OnClicked_Lambda([this]() { return HandleClicked(); })
		[
			SAssignNew(Face, SBorder)
			.HAlign(HAlign_Center)
			.VAlign(VAlign_Center)
			.BorderBackgroundColor(FLinearColor(0.2f, 0.2f, 0.2f, 1.0f))
			.BorderImage_Lambda([this]() -> const FSlateBrush* { return IsHighlighted() ? &QuillButtonWhiteBrush : &QuillButtonTransparentBrush; })
			.OnMouseButtonDown_Lambda([this](const FGeometry& Geometry, const FPointerEvent& MouseEvent) { return HandleFacePressed(Geometry, MouseEvent); })
			.OnMouseButtonUp_Lambda([this](const FGeometry& Geometry, const FPointerEvent& MouseEvent) { return HandleFaceReleased(Geometry, MouseEvent); })
			[
				SNew(STextBlock)
				.Text_Lambda([this]() { return FText::FromString(Text.Get(FString())); })
				.ColorAndOpacity(FLinearColor::White)
			]
		];
}

TSharedRef<SWidget> Quill::Button::MakeIconButton()
{
	return SNew(SButton)
		.ButtonStyle(&QuillStyles::Get().GetWidgetStyle<FButtonStyle>(TEXT("Quill.Button")))
		.ContentPadding(FMargin(0.0f))
		.ButtonColorAndOpacity_Lambda([this]() { return GetButtonColor(); })
		.IsEnabled_Lambda([this]() { return IsEnabledAttribute.Get(); })
		.OnClicked_Lambda([this]() { return HandleClicked(); })
		[
			SAssignNew(Face, SBorder)
			.HAlign(HAlign_Center)
			.VAlign(VAlign_Center)
			.BorderBackgroundColor_Lambda([this]() { return FSlateColor(Color.Get()); })
			.BorderImage_Lambda([this]() -> const FSlateBrush* {
				if (!IsHighlighted()) return &QuillButtonTransparentBrush;
				// The hover brush is a member because Slate gets only a pointer to it; it is
				// tinted anew at each query to follow Color.
				IconHoverBrush.TintColor = FSlateColor(Color.Get());
				return &IconHoverBrush;
			})
			.OnMouseButtonDown_Lambda([this](const FGeometry& Geometry, const FPointerEvent& MouseEvent) { return HandleFacePressed(Geometry, MouseEvent); })
			.OnMouseButtonUp_Lambda([this](const FGeometry& Geometry, const FPointerEvent& MouseEvent) { return HandleFaceReleased(Geometry, MouseEvent); })
			[
				SNew(SImage)
				.Image_Lambda([this]() { return QuillStyles::Get().GetBrush(FName(*Icon.Get(FString()))); })
				.ToolTipText_Lambda([this]() { return FText::FromString(ToolTip.Get(FString())); })
				.ColorAndOpacity(FLinearColor::White)
			]
		];
}

bool Quill::Button::IsHighlighted() const
{
	return IsHovered() && IsEnabledAttribute.Get();
}

FSlateColor Quill::Button::GetButtonColor() const
{
	// While highlighted the outer button goes transparent, leaving the highlight to the face's
	// border.
	return FSlateColor(IsHighlighted() ? FLinearColor::Transparent : Color.Get());
}

FReply Quill::Button::HandleClicked()
{
	OnClicked.ExecuteIfBound();
	return FReply::Handled();
}

FReply Quill::Button::HandleFacePressed(const FGeometry&, const FPointerEvent&)
{
	bPressedOnFace = true;
	// The capture brings the release back to Face even when the cursor has left it by then.
	return FReply::Handled().CaptureMouse(Face.ToSharedRef());
}

FReply Quill::Button::HandleFaceReleased(const FGeometry& Geometry, const FPointerEvent& MouseEvent)
{
	// A press whose capture was taken away since does not count.
	const bool bClicks = bPressedOnFace && Face->HasMouseCapture() && Geometry.IsUnderLocation(MouseEvent.GetScreenSpacePosition());
	// Cleared after bClicks is worked out and before the delegate runs, so a handler that
	// re-enters finds no press pending. A press dragged off the face and released outside fails
	// the location test and clicks nothing.
	bPressedOnFace = false;
	if (bClicks)
	{
		OnClicked.ExecuteIfBound();
	}
	return FReply::Handled().ReleaseMouseCapture();
}
