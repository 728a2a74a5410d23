/*
 * Draws the composition guides laid over the viewport picture and converts their settings to and
 * from the core's overlay record. A record comes in through ApplyOverlayData and goes out through
 * MakeOverlayEntry; edits arrive through the change handlers, which store the value and then
 * notify listeners. Each Paint works in the local units of the geometry it is given, so the guides
 * follow the size of the pane. The safe frame and the letterbox also keep members derived from the
 * common values, which must be brought up to date whenever a record is applied.
 */
#include "Viewport/CompositionOverlays.h"

#include "Styles/QuillStyles.h"
#include "Styling/AppStyle.h"

#define LOCTEXT_NAMESPACE "CompositionOverlays"

namespace
{
	// Every kind draws its lines this thick.
	constexpr float OverlayLineThickness = 3.0f;

	// The points are in local units and are joined in order as one open line, without
	// anti-aliasing; a closed shape must repeat its start.
	void DrawLines(FSlateWindowElementList& OutDrawElements, int32 LayerId, const FGeometry& AllottedGeometry, const TArray<FVector2D>& Points, const FLinearColor& Color)
	{
		FSlateDrawElement::MakeLines(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), Points, ESlateDrawEffect::None, Color, false, OverlayLineThickness);
	}

	// X and Y place the top left corner in local units; the allotted geometry adds its own
	// position and scale.
	void DrawBox(FSlateWindowElementList& OutDrawElements, int32 LayerId, const FGeometry& AllottedGeometry, float X, float Y, float Width, float Height,
		const FSlateBrush* Brush, const FLinearColor& Color)
	{
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(FVector2D(Width, Height), FSlateLayoutTransform(FVector2D(X, Y))), Brush,
			ESlateDrawEffect::None, Color);
	}

	FLinearColor ToLinearColor(const Tessaly::LinearColor& Color)
	{
		return FLinearColor(Color.R, Color.G, Color.B, Color.A);
	}
}

void FCompositionOverlay::ApplyOverlayData(const Tessaly::OverlayEntry& Entry)
{
	Type = Entry.Type;
	// Any number but 0 counts as enabled, and MakeOverlayEntry writes it back as 1.
	Enabled = Entry.Enabled != 0;
	Tint = ToLinearColor(Entry.Tint);
	Value1 = Entry.Value1;
	Value2 = Entry.Value2;
}

Tessaly::OverlayEntry FCompositionOverlay::MakeOverlayEntry() const
{
	Tessaly::OverlayEntry Entry;
	Entry.Type = Type;
	Entry.Enabled = Enabled ? 1 : 0;
	Entry.Tint = {Tint.R, Tint.G, Tint.B, Tint.A};
	Entry.Value1 = Value1;
	Entry.Value2 = Value2;
	return Entry;
}

void FCompositionOverlay::OnTintChanged(FLinearColor NewTint)
{
	// The value is stored before the broadcast, so a listener that calls MakeOverlayEntry gets the
	// new one. The two handlers below do the same.
	Tint = NewTint;
	OnOverlayChanged.Broadcast();
}

void FCompositionOverlay::OnValue1Changed(float NewValue)
{
	Value1 = NewValue;
	OnOverlayChanged.Broadcast();
}

void FCompositionOverlay::OnValue2Changed(float NewValue)
{
	Value2 = NewValue;
	OnOverlayChanged.Broadcast();
}

FText FDisabledOverlay::GetDisplayName() const
{
	return LOCTEXT("Disabled", "Disabled");
}

const FSlateBrush* FDisabledOverlay::GetIcon() const
{
	return QuillStyles::Get().GetBrush(TEXT("Quill.Overlays.Disabled"));
}

// The icon name is built from the parameters, not the members, so the order in which the members
// are declared does not matter. A 3 by 3 grid asks for "Quill.Overlays.3x3Grid".
FGridOverlay::FGridOverlay(int32 InColumns, int32 InRows)
	: IconName(*FString::Printf(TEXT("Quill.Overlays.%dx%dGrid"), InColumns, InRows)), Columns(InColumns), Rows(InRows)
{
	Enabled = true;
	// Value1 is not a size here: Paint works from Columns and Rows and does not read it.
	Value1 = InColumns == 2 ? 2.0f : 1.0f;
}

FText FGridOverlay::GetDisplayName() const
{
	return FText::Format(LOCTEXT("Grid", "Grid ({0}x{1})"), FText::AsNumber(Columns), FText::AsNumber(Rows));
}

const FSlateBrush* FGridOverlay::GetIcon() const
{
	return QuillStyles::Get().GetBrush(IconName);
}

void FGridOverlay::Paint(const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId) const
{
	// A grid without cells has no inner lines to draw.
	if (Columns <= 0 || Rows <= 0) return;
	const float Width = float(AllottedGeometry.GetLocalSize().X);
	const float Height = float(AllottedGeometry.GetLocalSize().Y);
	// Cells are cut to whole units, and the last one takes up the rest: a width of 1000 in three
	// columns puts lines at 333 and 666 and leaves 334.
	const float CellWidth = FMath::TruncToFloat(Width / float(Columns));
	const float CellHeight = FMath::TruncToFloat(Height / float(Rows));
	// Starting at 1 and stopping before Columns draws the inner lines only, so a single column
	// gives none.
	for (int32 Column = 1; Column < Columns; ++Column)
	{
		const float X = float(Column) * CellWidth;
		DrawLines(OutDrawElements, LayerId, AllottedGeometry, {FVector2D(X, 0.0f), FVector2D(X, Height)}, Tint);
	}
	for (int32 Row = 1; Row < Rows; ++Row)
	{
		const float Y = float(Row) * CellHeight;
		DrawLines(OutDrawElements, LayerId, AllottedGeometry, {FVector2D(0.0f, Y), FVector2D(Width, Y)}, Tint);
	}
}

FFocusRingOverlay::FFocusRingOverlay()
{
	Enabled = true;
	Value1 = 3.0f;
}

FText FFocusRingOverlay::GetDisplayName() const
{
	return LOCTEXT("FocusRing", "Focus Ring");
}

const FSlateBrush* FFocusRingOverlay::GetIcon() const
{
	return QuillStyles::Get().GetBrush(TEXT("Quill.Overlays.FocusRing"));
}

void FFocusRingOverlay::Paint(const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId) const
{
	const float Width = float(AllottedGeometry.GetLocalSize().X);
	const float Height = float(AllottedGeometry.GetLocalSize().Y);
	// The ring is 15 percent of the shorter side, so it stays square. At 1920 by 1080 it is 162
	// wide, with its corner at (879, 459).
	const float Side = 0.15f * FMath::Min(Width, Height);
	// The ring keeps its own colours whatever the tint.
	DrawBox(OutDrawElements, LayerId, AllottedGeometry, Width / 2.0f - Side / 2.0f, Height / 2.0f - Side / 2.0f, Side, Side,
		QuillStyles::Get().GetBrush(TEXT("Quill.FocusRing")), FLinearColor::White);
}

FCrosshairOverlay::FCrosshairOverlay()
{
	Enabled = true;
	Value1 = 4.0f;
}

FText FCrosshairOverlay::GetDisplayName() const
{
	return LOCTEXT("Crosshair", "Crosshair");
}

const FSlateBrush* FCrosshairOverlay::GetIcon() const
{
	return QuillStyles::Get().GetBrush(TEXT("Quill.Overlays.Crosshair"));
}

void FCrosshairOverlay::Paint(const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId) const
{
	const float Width = float(AllottedGeometry.GetLocalSize().X);
	const float Height = float(AllottedGeometry.GetLocalSize().Y);
	const float CentreX = Width / 2.0f;
	const float CentreY = Height / 2.0f;
	// Each arm ends a quarter of its length short of the centre, which keeps the subject there
	// visible. At 1920 by 1080 an arm reaches 108 out and stops at 27, so the upper one runs from
	// 432 to 513.
	const float Arm = 0.1f * FMath::Min(Width, Height);
	const float Gap = Arm / 4.0f;
	DrawLines(OutDrawElements, LayerId, AllottedGeometry, {FVector2D(CentreX, CentreY - Arm), FVector2D(CentreX, CentreY - Gap)}, Tint);
	DrawLines(OutDrawElements, LayerId, AllottedGeometry, {FVector2D(CentreX, CentreY + Arm), FVector2D(CentreX, CentreY + Gap)}, Tint);
	DrawLines(OutDrawElements, LayerId, AllottedGeometry, {FVector2D(CentreX - Arm, CentreY), FVector2D(CentreX - Gap, CentreY)}, Tint);
	DrawLines(OutDrawElements, LayerId, AllottedGeometry, {FVector2D(CentreX + Arm, CentreY), FVector2D(CentreX + Gap, CentreY)}, Tint);
}

FRabatmentOverlay::FRabatmentOverlay()
{
	Enabled = true;
	Value1 = 5.0f;
}

FText FRabatmentOverlay::GetDisplayName() const
{
	return LOCTEXT("Rabatment", "Rabatment");
}

const FSlateBrush* FRabatmentOverlay::GetIcon() const
{
	return QuillStyles::Get().GetBrush(TEXT("Quill.Overlays.Rabatment"));
}

// Marks the square of full height at each side of the picture: at 1920 by 1080 the lines stand at
// 1080 and 840.
void FRabatmentOverlay::Paint(const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId) const
{
	const float Width = float(AllottedGeometry.GetLocalSize().X);
	const float Height = float(AllottedGeometry.GetLocalSize().Y);
	DrawLines(OutDrawElements, LayerId, AllottedGeometry, {FVector2D(Height, 0.0f), FVector2D(Height, Height)}, Tint);
	DrawLines(OutDrawElements, LayerId, AllottedGeometry, {FVector2D(Width - Height, 0.0f), FVector2D(Width - Height, Height)}, Tint);
}

FSafeFrameOverlay::FSafeFrameOverlay(const FText& InName, int32 InPercentage, const FLinearColor& InColor, int32 InType)
	: Percentage(InPercentage), Name(InName)
{
	Tint = InColor;
	Type = InType;
	Value1 = float(InPercentage);
}

void FSafeFrameOverlay::Paint(const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId) const
{
	const float Width = float(AllottedGeometry.GetLocalSize().X);
	const float Height = float(AllottedGeometry.GetLocalSize().Y);
	// Half of what the percentage leaves over goes to each side: 90 percent of 1920 by 1080 gives
	// insets of 96 and 54. Value1 is used, so fractions count.
	const float InsetX = (100.0f - Value1) * Width * 0.5f * 0.01f;
	const float InsetY = (100.0f - Value1) * Height * 0.5f * 0.01f;
	// The fifth point closes the frame, running one unit past the first corner.
	DrawLines(OutDrawElements, LayerId, AllottedGeometry,
		{FVector2D(InsetX, InsetY), FVector2D(Width - InsetX, InsetY), FVector2D(Width - InsetX, Height - InsetY), FVector2D(InsetX, Height - InsetY),
			FVector2D(InsetX - 1.0f, InsetY - 1.0f)},
		Tint);
}

void FSafeFrameOverlay::ApplyOverlayData(const Tessaly::OverlayEntry& Entry)
{
	// The base must run first, since Percentage is taken from the Value1 it sets. The fraction is
	// cut off: 92.7 gives 92.
	FCompositionOverlay::ApplyOverlayData(Entry);
	Percentage = FMath::TruncToInt(Value1);
}

FLetterboxMaskOverlay::FLetterboxMaskOverlay()
{
	Type = 4;
	// The common values are filled from the letterbox's own defaults, so a record made before one
	// is applied describes the bars as drawn.
	Tint = BarColor;
	Value1 = AspectWidth;
	Value2 = AspectHeight;
}

FText FLetterboxMaskOverlay::GetDisplayName() const
{
	return LOCTEXT("LetterboxMask", "Letterbox Mask");
}

void FLetterboxMaskOverlay::Paint(const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId) const
{
	const float Aspect = AspectWidth / AspectHeight;
	// Both aspect values 0 make no aspect at all: no bars of undefined size.
	if (FMath::IsNaN(Aspect)) return;
	const float Width = float(AllottedGeometry.GetLocalSize().X);
	const float Height = float(AllottedGeometry.GetLocalSize().Y);
	const FSlateBrush* Brush = FAppStyle::GetBrush(TEXT("WhiteBrush"));
	if (Width / Height > Aspect)
	{
		// The picture is wider than the aspect, so bars go left and right: 4 by 3 in 1920 by 1080
		// leaves 1440 and makes each bar 240.
		const float Bar = (Width - Height * Aspect) * 0.5f;
		DrawBox(OutDrawElements, LayerId, AllottedGeometry, 0.0f, 0.0f, Bar, Height, Brush, BarColor);
		DrawBox(OutDrawElements, LayerId, AllottedGeometry, Width - Bar, 0.0f, Bar, Height, Brush, BarColor);
	}
	else if (Width / Height != Aspect)
	{
		// The picture is taller than the aspect, so bars go above and below: 2 by 1 in 1920 by
		// 1080 leaves 960 and makes each bar 60. An exact match draws nothing.
		const float Bar = (Height - Width / Aspect) * 0.5f;
		DrawBox(OutDrawElements, LayerId, AllottedGeometry, 0.0f, 0.0f, Width, Bar, Brush, BarColor);
		DrawBox(OutDrawElements, LayerId, AllottedGeometry, 0.0f, Height - Bar, Width, Bar, Brush, BarColor);
	}
}

void FLetterboxMaskOverlay::ApplyOverlayData(const Tessaly::OverlayEntry& Entry)
{
	// Paint reads the aspect and bar colour members, not the common values, so they are copied
	// once the base has stored the record.
	FCompositionOverlay::ApplyOverlayData(Entry);
	AspectWidth = Value1;
	AspectHeight = Value2;
	BarColor = Tint;
}

#undef LOCTEXT_NAMESPACE
