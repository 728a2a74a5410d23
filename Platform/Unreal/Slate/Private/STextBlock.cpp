#include "Widgets/Text/STextBlock.h"

#include "Fonts/FontMeasure.h"

#include <limits>

void STextBlock::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	Font = InArgs._Font;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	AutoWrapText = InArgs._AutoWrapText;
	WrapTextAt = InArgs._WrapTextAt;
	Margin = InArgs._Margin;
	Justification = InArgs._Justification;
}

void STextBlock::UpdateAttributes()
{
	// Read in place and copied only when they changed: most texts stay from frame to frame.
	const FString& Text = BoundText.Get().ToString();
	const FSlateFontInfo& NewFont = Font.Get();
	const bool bFontChanged = !LinesWrapWidth.IsSet() || !(NewFont == FrameFont);
	// The lines broken last frame stay while their text and font do.
	if (bFontChanged || !Text.Equals(FrameText, ESearchCase::CaseSensitive))
	{
		FrameText = Text;
		if (bFontChanged)
		{
			FrameFont = NewFont;
			FrameLineHeight = FSlateFontMeasure::Get()->GetMaxCharacterHeight(FrameFont);
		}
		LinesWrapWidth.Reset();
	}
	FrameColor = ColorAndOpacity.Get();
	FrameMinDesiredWidth = MinDesiredWidth.Get();
	bFrameAutoWrap = AutoWrapText.Get();
	FrameWrapTextAt = WrapTextAt.Get();
	FrameMargin = Margin.Get();
	FrameJustification = Justification.Get();
}

const TArray<STextBlock::FTextLine>& STextBlock::GetLines(float WrapWidth) const
{
	if (!LinesWrapWidth.IsSet() || LinesWrapWidth.GetValue() != WrapWidth)
	{
		BreakIntoLines(WrapWidth, Lines);
		LinesWrapWidth = WrapWidth;
	}
	return Lines;
}

float STextBlock::GetWrapWidth(float AllottedWidth) const
{
	if (FrameWrapTextAt > 0.0f)
	{
		return FrameWrapTextAt;
	}
	const float ContentWidth = AllottedWidth - FrameMargin.Left - FrameMargin.Right;
	return bFrameAutoWrap && ContentWidth > 0.0f ? ContentWidth : std::numeric_limits<float>::infinity();
}

void STextBlock::BreakIntoLines(float WrapWidth, TArray<FTextLine>& Broken) const
{
	const TSharedRef<FSlateFontMeasure>& Measure = FSlateFontMeasure::Get();
	int32 NewLine = INDEX_NONE;
	if (WrapWidth == std::numeric_limits<float>::infinity() && !FrameText.FindChar(TEXT('\n'), NewLine))
	{
		// One line, written over last frame's so that its text keeps its storage.
		if (Broken.Num() != 1)
		{
			Broken.Reset();
			Broken.AddDefaulted();
		}
		Broken[0].Text = FrameText;
		Broken[0].Width = float(Measure->Measure(FrameText, FrameFont).X);
		return;
	}
	Broken.Reset();
	TArray<FString> Paragraphs;
	FrameText.ParseIntoArray(Paragraphs, TEXT("\n"), false);
	for (const FString& Paragraph : Paragraphs)
	{
		const float ParagraphWidth = float(Measure->Measure(Paragraph, FrameFont).X);
		if (ParagraphWidth <= WrapWidth)
		{
			Broken.Add({Paragraph, ParagraphWidth});
			continue;
		}
		TArray<FString> Words;
		Paragraph.ParseIntoArray(Words, TEXT(" "), true);
		FString Line;
		for (const FString& Word : Words)
		{
			const FString Candidate = Line.IsEmpty() ? Word : Line + TEXT(" ") + Word;
			if (!Line.IsEmpty() && Measure->Measure(Candidate, FrameFont).X > WrapWidth)
			{
				Broken.Add({Line, float(Measure->Measure(Line, FrameFont).X)});
				Line = Word;
			}
			else
			{
				Line = Candidate;
			}
		}
		Broken.Add({Line, float(Measure->Measure(Line, FrameFont).X)});
	}
}

FVector2D STextBlock::ComputeDesiredSize(float) const
{
	float Widest = 0.0f;
	const TArray<FTextLine>& TextLines = GetLines(GetWrapWidth(float(GetCachedGeometry().GetLocalSize().X)));
	for (const FTextLine& Line : TextLines) Widest = FMath::Max(Widest, Line.Width);
	const int32 LineCount = FMath::Max(1, TextLines.Num());
	const float Width = Widest + FrameMargin.Left + FrameMargin.Right;
	const float Height = LineCount * FrameLineHeight + FrameMargin.Top + FrameMargin.Bottom;
	return FVector2D(FMath::Max(FrameMinDesiredWidth, Width), Height);
}

int32 STextBlock::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const float ContentWidth = float(AllottedGeometry.GetLocalSize().X) - FrameMargin.Left - FrameMargin.Right;
	const FLinearColor Tint = FrameColor.GetColor(InWidgetStyle) * InWidgetStyle.GetColorAndOpacityTint();
	const ESlateDrawEffect Effect = DrawEffectFor(ShouldBeEnabled(bParentEnabled));
	const TArray<FTextLine>& TextLines = GetLines(GetWrapWidth(float(AllottedGeometry.GetLocalSize().X)));
	for (int32 Index = 0; Index < TextLines.Num(); ++Index)
	{
		const FTextLine& Line = TextLines[Index];
		float X = FrameMargin.Left;
		if (FrameJustification == ETextJustify::Center) X += (ContentWidth - Line.Width) / 2.0f;
		if (FrameJustification == ETextJustify::Right) X += ContentWidth - Line.Width;
		const FVector2D Offset(X, FrameMargin.Top + Index * FrameLineHeight);
		FSlateDrawElement::MakeText(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(Offset, FVector2D(Line.Width, FrameLineHeight)), Line.Text,
			FrameFont, Effect, Tint);
	}
	return LayerId;
}
