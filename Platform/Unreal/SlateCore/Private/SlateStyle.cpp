#include "Styling/SlateStyle.h"

#include "Brushes/SlateColorBrush.h"
#include "SlateGlobals.h"

namespace
{
	// What an unknown brush name draws, shared by every set: a plain magenta square.
	struct FSlateStyleMissingBrush : public FSlateColorBrush
	{
		FSlateStyleMissingBrush() : FSlateColorBrush(FLinearColor(1.0f, 0.0f, 1.0f, 1.0f)) { ImageSize = FVector2f(16.0f, 16.0f); }
	};
}

FSlateStyleSet::FSlateStyleSet(const FName& InStyleSetName) : StyleSetName(InStyleSetName)
{
}

FSlateStyleSet::~FSlateStyleSet() = default;

FString FSlateStyleSet::RootToContentDir(const FString& RelativePath, const TCHAR* Extension) const
{
	return ContentRootDir + TEXT("/") + RelativePath + Extension;
}

void FSlateStyleSet::Set(const FName PropertyName, FSlateBrush* InBrush)
{
	BrushResources.Add(PropertyName, MakeShareable(InBrush).ToSharedRef());
}

void FSlateStyleSet::LogMissingResource(const FName PropertyName, const FString& Message) const
{
	if (MissingResources.Contains(PropertyName)) return;
	MissingResources.Add(PropertyName);
	UE_LOG(LogSlateStyle, Warning, TEXT("%s"), *Message);
}

const FSlateBrush* FSlateStyleSet::GetBrush(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FName StyleName = Join(PropertyName, Specifier);
	if (const TSharedRef<FSlateBrush>* Found = BrushResources.Find(StyleName)) return &Found->Get();
	LogMissingResource(StyleName, FString::Printf(TEXT("Unable to find Slate brush '%s' in style set '%s'."), *StyleName.ToString(), *StyleSetName.ToString()));
	return GetDefaultBrush();
}

const FSlateBrush* FSlateStyleSet::GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier, const FSlateBrush* const DefaultBrush) const
{
	const TSharedRef<FSlateBrush>* Found = BrushResources.Find(Join(PropertyName, Specifier));
	return Found ? &Found->Get() : DefaultBrush;
}

const FSlateBrush* FSlateStyleSet::GetDefaultBrush() const
{
	static const FSlateStyleMissingBrush MissingBrush;
	return &MissingBrush;
}

FSlateFontInfo FSlateStyleSet::GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FName StyleName = Join(PropertyName, Specifier);
	if (const FSlateFontInfo* Found = FontInfoResources.Find(StyleName)) return *Found;
	LogMissingResource(StyleName, FString::Printf(TEXT("Unable to find Slate font '%s' in style set '%s'."), *StyleName.ToString(), *StyleSetName.ToString()));
	return FSlateFontInfo();
}

const FLinearColor& FSlateStyleSet::GetColor(const FName PropertyName, const ANSICHAR* Specifier) const
{
	static const FLinearColor Missing = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
	const FLinearColor* Found = ColorValues.Find(Join(PropertyName, Specifier));
	return Found ? *Found : Missing;
}

const FSlateColor FSlateStyleSet::GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FName StyleName = Join(PropertyName, Specifier);
	if (const FSlateColor* Found = SlateColorValues.Find(StyleName)) return *Found;
	if (const FLinearColor* Found = ColorValues.Find(StyleName)) return FSlateColor(*Found);
	return FSlateColor(FLinearColor::White);
}

const FMargin& FSlateStyleSet::GetMargin(const FName PropertyName, const ANSICHAR* Specifier) const
{
	static const FMargin Missing;
	const FMargin* Found = MarginValues.Find(Join(PropertyName, Specifier));
	return Found ? *Found : Missing;
}

float FSlateStyleSet::GetFloat(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const float* Found = FloatValues.Find(Join(PropertyName, Specifier));
	return Found ? *Found : 0.0f;
}

const FSlateWidgetStyle* FSlateStyleSet::GetWidgetStyleInternal(const FName DesiredTypeName, const FName StyleName, const FSlateWidgetStyle* DefaultStyle,
	bool bWarnIfNotFound) const
{
	const TSharedRef<FSlateWidgetStyle>* Found = WidgetStyleValues.Find(StyleName);
	if (!Found)
	{
		if (bWarnIfNotFound && !DefaultStyle)
		{
			LogMissingResource(StyleName, FString::Printf(TEXT("Unable to find Slate widget style '%s' in style set '%s'. Using %s defaults instead."),
				*StyleName.ToString(), *StyleSetName.ToString(), *DesiredTypeName.ToString()));
		}
		return DefaultStyle;
	}
	if ((*Found)->GetTypeName() != DesiredTypeName)
	{
		LogMissingResource(StyleName, FString::Printf(TEXT("The Slate widget style '%s' is a %s, not a %s."), *StyleName.ToString(),
			*(*Found)->GetTypeName().ToString(), *DesiredTypeName.ToString()));
		return DefaultStyle;
	}
	return &Found->Get();
}
