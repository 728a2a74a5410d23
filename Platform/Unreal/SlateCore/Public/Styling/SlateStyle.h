// FSlateStyleSet: a style set filled in code. It owns the brushes handed to it and keeps its own
// copies of fonts, colours and widget styles; its files are found below its content root.
#pragma once

#include "Styling/ISlateStyle.h"

#include <type_traits>

class SLATECORE_API FSlateStyleSet : public ISlateStyle
{
public:
	explicit FSlateStyleSet(const FName& InStyleSetName);
	~FSlateStyleSet() override;

	const FName& GetStyleSetName() const override { return StyleSetName; }

	void SetContentRoot(const FString& InContentRootDir) { ContentRootDir = InContentRootDir; }
	const FString& GetContentRootDir() const { return ContentRootDir; }
	// The root, a "/", the relative path and the extension.
	FString RootToContentDir(const FString& RelativePath, const TCHAR* Extension) const;
	FString RootToContentDir(const ANSICHAR* RelativePath, const TCHAR* Extension) const { return RootToContentDir(FString(RelativePath), Extension); }

	// The set owns the brush from now on.
	void Set(const FName PropertyName, FSlateBrush* InBrush);
	void Set(const FName PropertyName, const FSlateFontInfo& InFontStyle) { FontInfoResources.Add(PropertyName, InFontStyle); }
	void Set(const FName PropertyName, const FLinearColor& InColor) { ColorValues.Add(PropertyName, InColor); }
	void Set(const FName PropertyName, const FSlateColor& InColor) { SlateColorValues.Add(PropertyName, InColor); }
	void Set(const FName PropertyName, const FMargin& InMargin) { MarginValues.Add(PropertyName, InMargin); }
	void Set(const FName PropertyName, float InFloat) { FloatValues.Add(PropertyName, InFloat); }
	template <typename DefinitionType>
		requires std::is_base_of_v<FSlateWidgetStyle, DefinitionType>
	void Set(const FName PropertyName, const DefinitionType& InStyleDefinition)
	{
		WidgetStyleValues.Add(PropertyName, MakeShared<DefinitionType>(InStyleDefinition));
	}

	const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	const FSlateBrush* GetDefaultBrush() const override;
	const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier, const FSlateBrush* const DefaultBrush) const override;
	FSlateFontInfo GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	const FLinearColor& GetColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	const FSlateColor GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	const FMargin& GetMargin(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	float GetFloat(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;

protected:
	const FSlateWidgetStyle* GetWidgetStyleInternal(const FName DesiredTypeName, const FName StyleName, const FSlateWidgetStyle* DefaultStyle,
		bool bWarnIfNotFound) const override;

private:
	void LogMissingResource(const FName PropertyName, const FString& Message) const;

	FName StyleSetName;
	FString ContentRootDir;
	TMap<FName, TSharedRef<FSlateBrush>> BrushResources;
	TMap<FName, FSlateFontInfo> FontInfoResources;
	TMap<FName, FLinearColor> ColorValues;
	TMap<FName, FSlateColor> SlateColorValues;
	TMap<FName, FMargin> MarginValues;
	TMap<FName, float> FloatValues;
	TMap<FName, TSharedRef<FSlateWidgetStyle>> WidgetStyleValues;
	mutable TSet<FName> MissingResources;
};
