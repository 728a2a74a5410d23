// SThrobber: a row of pieces that pulse one after another while something is under way.
#pragma once

#include "Styling/SlateBrush.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SLATE_API SThrobber : public SCompoundWidget
{
public:
	enum EAnimation
	{
		None = 0x0,
		Vertical = 0x1 << 0,
		Horizontal = 0x1 << 1,
		Opacity = 0x1 << 2,
		VerticalAndOpacity = Vertical | Opacity,
		All = Vertical | Horizontal | Opacity,
	};

	SLATE_BEGIN_ARGS(SThrobber);

	SLATE_ARGUMENT(const FSlateBrush*, PieceImage)
	SLATE_ARGUMENT(int32, NumPieces)
	SLATE_ARGUMENT(EAnimation, Animate)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	void SetPieceImage(const FSlateBrush* InPieceImage);
	void SetNumPieces(int32 InNumPieces);
	void SetAnimate(EAnimation InAnimate);

private:
	void ConstructPieces();
	// The piece's opacity now: each piece peaks a third of a period after the one before it.
	FSlateColor GetPieceColor(int32 PieceIndex) const;
	FVector2D GetPieceScale(int32 PieceIndex) const;

	const FSlateBrush* PieceImage = nullptr;
	int32 NumPieces = 3;
	EAnimation Animate = All;
};
