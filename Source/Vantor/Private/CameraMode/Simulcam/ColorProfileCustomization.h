// FColorProfileCustomization: how the details panel edits a camera's colour profile
// (FColorProfileSettings).
#pragma once

#include "IPropertyTypeCustomization.h"

class FColorProfileCustomization : public IPropertyTypeCustomization
{
public:
	static TSharedRef<IPropertyTypeCustomization> MakeInstance() { return MakeShared<FColorProfileCustomization>(); }
	// The rows are the engine's defaults until the details panel's window builds its own.
	void CustomizeHeader(TSharedRef<IPropertyHandle>, FDetailWidgetRow&, IPropertyTypeCustomizationUtils&) override {}
	void CustomizeChildren(TSharedRef<IPropertyHandle>, IDetailChildrenBuilder&, IPropertyTypeCustomizationUtils&) override {}
};
