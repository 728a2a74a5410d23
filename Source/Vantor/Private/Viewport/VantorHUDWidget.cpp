#include "Viewport/VantorHUDWidget.h"

#include "Brushes/SlateColorBrush.h"
#include "Styling/CoreStyle.h"
#include "VantorFunctions.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	const FSlateColorBrush LensLabelBrush(FLinearColor(0.0f, 0.0f, 0.0f, 0.6f));
}

void UVantorHUDWidget::SetID(int64 InViewportID)
{
	ViewportID = InViewportID;
}

void UVantorHUDWidget::SetHUDConfiguration(EUApplicationMode Mode)
{
	ApplicationMode = Mode;
}

void UVantorHUDWidget::OnLensChanged(FVantorIdentifier /*Lens*/)
{
	ReadEquippedLensName();
}

void UVantorHUDWidget::LoadLensOptions()
{
	ReadEquippedLensName();
}

void UVantorHUDWidget::SetViewportSize(FVector2D Size)
{
	ViewportSize = Size;
}

void UVantorHUDWidget::ReadEquippedLensName()
{
	LensName = FText::FromString(UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens()).Name);
}

TSharedRef<SWidget> UVantorHUDWidget::RebuildWidget()
{
	ReadEquippedLensName();
	// The lens's name in the HUD's bottom left corner; the HUD takes no clicks from the picture.
	return SNew(SBox)
		.Visibility(EVisibility::HitTestInvisible)
		.HAlign(HAlign_Left)
		.VAlign(VAlign_Bottom)
		.Padding(FMargin(16.0f))
		[
			SNew(SBorder)
			.BorderImage(&LensLabelBrush)
			.Padding(FMargin(10.0f, 4.0f))
			[
				SNew(STextBlock)
				.Text_Lambda([this] { return LensName; })
				.Font(FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 14.0f))
				.ColorAndOpacity(FLinearColor::White)
			]
		];
}
