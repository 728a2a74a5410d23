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
	// The HUD area the viewport gives, centred; beside the picture it reaches into the bands
	// above and below it, as the viewport's overlays button does. The lens's name sits at its
	// bottom left corner; the HUD takes no clicks from the picture.
	const auto AreaHeight = [this] {
		const float Band = bOverlapViewport ? 0.0f : FMath::Clamp(static_cast<float>(ViewportSize.X) / 24.0f, 10.0f, 65.0f);
		return FOptionalSize(static_cast<float>(ViewportSize.Y) + 2.0f * Band);
	};
	return SNew(SBox)
		.Visibility(EVisibility::HitTestInvisible)
		.HAlign(HAlign_Center)
		.VAlign(VAlign_Center)
		[
			SNew(SBox)
			.WidthOverride_Lambda([this] { return FOptionalSize(static_cast<float>(ViewportSize.X)); })
			.HeightOverride_Lambda(AreaHeight)
			.HAlign(HAlign_Left)
			.VAlign(VAlign_Bottom)
			.Padding(FMargin(4.0f))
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
			]
		];
}
