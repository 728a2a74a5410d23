// FSlateIcon: a brush named in a style set, looked up when it is drawn.
#pragma once

#include "CoreMinimal.h"

struct FSlateBrush;

class SLATE_API FSlateIcon
{
public:
	FSlateIcon() = default;
	FSlateIcon(const FName InStyleSetName, const FName InStyleName) : StyleSetName(InStyleSetName), StyleName(InStyleName), bIsSet(true) {}

	bool IsSet() const { return bIsSet; }
	const FName& GetStyleSetName() const { return StyleSetName; }
	const FName& GetStyleName() const { return StyleName; }
	// Null when unset or when its style set is not registered.
	const FSlateBrush* GetIcon() const;

private:
	FName StyleSetName;
	FName StyleName;
	bool bIsSet = false;
};
