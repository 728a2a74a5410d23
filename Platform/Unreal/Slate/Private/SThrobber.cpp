#include "Widgets/Images/SThrobber.h"

#include "Framework/Application/SlateApplication.h"
#include "Styling/AppStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/SBoxPanel.h"

#include <cmath>

namespace
{
	constexpr double ThrobberPeriodSeconds = 0.75;

	// 0 to 1 and back over one period, the piece's share of the period later than the one before.
	float PiecePulse(int32 PieceIndex, int32 NumPieces)
	{
		const double Now = FSlateApplication::IsInitialized() ? FSlateApplication::Get().GetCurrentTime() : 0.0;
		const double Phase = Now / ThrobberPeriodSeconds - double(PieceIndex) / double(FMath::Max(NumPieces, 1));
		return 0.5f - 0.5f * static_cast<float>(std::cos(2.0 * PI * (Phase - std::floor(Phase))));
	}
}

SThrobber::FArguments::FArguments()
	: _PieceImage(FAppStyle::Get().GetBrush(TEXT("Throbber.Chunk"))), _NumPieces(3), _Animate(SThrobber::All)
{
}

void SThrobber::Construct(const FArguments& InArgs)
{
	PieceImage = InArgs._PieceImage;
	NumPieces = InArgs._NumPieces;
	Animate = InArgs._Animate;
	ConstructPieces();
}

void SThrobber::ConstructPieces()
{
	const TSharedRef<SHorizontalBox> Pieces = SNew(SHorizontalBox);
	for (int32 Index = 0; Index < NumPieces; ++Index)
	{
		Pieces->AddSlot().AutoWidth().VAlign(VAlign_Center)[SNew(SImage)
			.Image(PieceImage)
			.ColorAndOpacity_Lambda([this, Index] { return GetPieceColor(Index); })
			.DesiredSizeOverride_Lambda([this, Index] { return TOptional<FVector2D>(GetPieceScale(Index)); })];
	}
	ChildSlot[Pieces];
}

void SThrobber::SetPieceImage(const FSlateBrush* InPieceImage)
{
	PieceImage = InPieceImage;
	ConstructPieces();
}

void SThrobber::SetNumPieces(int32 InNumPieces)
{
	NumPieces = InNumPieces;
	ConstructPieces();
}

void SThrobber::SetAnimate(EAnimation InAnimate)
{
	Animate = InAnimate;
}

FSlateColor SThrobber::GetPieceColor(int32 PieceIndex) const
{
	const float Alpha = (Animate & Opacity) ? PiecePulse(PieceIndex, NumPieces) : 1.0f;
	return FSlateColor(FLinearColor(1.0f, 1.0f, 1.0f, Alpha));
}

FVector2D SThrobber::GetPieceScale(int32 PieceIndex) const
{
	const FVector2D Size = PieceImage ? FVector2D(PieceImage->ImageSize.X, PieceImage->ImageSize.Y) : FVector2D::ZeroVector;
	const float Pulse = PiecePulse(PieceIndex, NumPieces);
	// The pieces keep their slot: a piece grows into its brush's size and shrinks to half of it.
	const double Grow = 0.5 + 0.5 * Pulse;
	return FVector2D((Animate & Horizontal) ? Size.X * Grow : Size.X, (Animate & Vertical) ? Size.Y * Grow : Size.Y);
}
