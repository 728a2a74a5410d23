#include "Styling/SlateStyleRegistry.h"

#include "SlateGlobals.h"

namespace
{
	TMap<FName, const ISlateStyle*>& RegisteredSlateStyles()
	{
		static TMap<FName, const ISlateStyle*> Styles;
		return Styles;
	}
}

void FSlateStyleRegistry::RegisterSlateStyle(const ISlateStyle& InSlateStyle)
{
	const FName Name = InSlateStyle.GetStyleSetName();
	if (RegisteredSlateStyles().Contains(Name))
	{
		UE_LOG(LogSlateStyle, Warning, TEXT("A style set named '%s' is registered already; the second one is not."), *Name.ToString());
		return;
	}
	RegisteredSlateStyles().Add(Name, &InSlateStyle);
}

void FSlateStyleRegistry::UnRegisterSlateStyle(const ISlateStyle& InSlateStyle)
{
	const FName Name = InSlateStyle.GetStyleSetName();
	const ISlateStyle* const* Registered = RegisteredSlateStyles().Find(Name);
	if (Registered && *Registered == &InSlateStyle) RegisteredSlateStyles().Remove(Name);
}

void FSlateStyleRegistry::UnRegisterSlateStyle(const FName StyleSetName)
{
	RegisteredSlateStyles().Remove(StyleSetName);
}

const ISlateStyle* FSlateStyleRegistry::FindSlateStyle(const FName& InSlateStyleName)
{
	const ISlateStyle* const* Registered = RegisteredSlateStyles().Find(InSlateStyleName);
	return Registered ? *Registered : nullptr;
}

bool FSlateStyleRegistry::IterateAllStyles(TFunctionRef<bool(const ISlateStyle& Style)> Iter)
{
	for (const TPair<FName, const ISlateStyle*>& Registered : RegisteredSlateStyles())
	{
		if (!Iter(*Registered.Value)) return false;
	}
	return true;
}
