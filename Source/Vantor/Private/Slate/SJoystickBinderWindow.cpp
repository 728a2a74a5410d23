/*
 * Lays out fixed text in a column and passes it to the base window as its content. The two text
 * styles are members filled first, because the text blocks take font and colour from them while
 * the column is built.
 */
#include "Slate/SJoystickBinderWindow.h"

#include "Styling/CoreStyle.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	FTextBlockStyle WhiteTextOfSize(float Size)
	{
		// The setters return the temporary style itself, so the chain ends in a copy that the
		// caller stores.
		return FTextBlockStyle().SetFont(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), Size)).SetColorAndOpacity(FSlateColor(FLinearColor::White));
	}
}

void SJoystickBinderWindow::Construct(const FArguments& InArgs)
{
	// The pointer is only stored; nothing here reads through it or frees it.
	Binding = InArgs._Binding;
	HeadingStyle = WhiteTextOfSize(18.0f);
	BodyStyle = WhiteTextOfSize(14.0f);
	// Gives the fixed lines one look; the blocks holding a single space serve as blank rows
	// between the sections.
	auto BodyText = [this](const TCHAR* Text) {
		return SNew(STextBlock).Text(FText::FromString(Text)).Font(BodyStyle.Font).ColorAndOpacity(BodyStyle.ColorAndOpacity);
	};

	const TSharedRef<SWidget> Content = SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(HeadingText, STextBlock).Font(HeadingStyle.Font).ColorAndOpacity(HeadingStyle.ColorAndOpacity)]
		+ SVerticalBox::Slot().AutoHeight()[BodyText(TEXT(" "))]
		+ SVerticalBox::Slot().AutoHeight()
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth()[SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight()[BodyText(TEXT("Action/Axis:"))]]
			+ SHorizontalBox::Slot().AutoWidth()
			[
				SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight()[SAssignNew(NameText, STextBlock)
					.Text(FText::FromString(TEXT("<ACTION/AXIS NAME>")))
					.Font(BodyStyle.Font)
					.ColorAndOpacity(BodyStyle.ColorAndOpacity)]
			]
		]
		+ SVerticalBox::Slot().AutoHeight()[BodyText(TEXT(" "))]
		+ SVerticalBox::Slot().AutoHeight()[BodyText(TEXT("Press an Axis or a Button on a Joystick to bind!"))];

	// The size is that of the client area, without the window's border and title bar.
	SWindow::Construct(SWindow::FArguments().ClientSize(FVector2D(450.0, 350.0))[Content]);
}
