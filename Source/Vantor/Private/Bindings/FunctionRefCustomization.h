// FFunctionRefCustomization: how the details panel edits a function reference.
#pragma once

#include "IPropertyTypeCustomization.h"

class FFunctionRefCustomization : public IPropertyTypeCustomization
{
public:
	static TSharedRef<IPropertyTypeCustomization> MakeInstance() { return MakeShared<FFunctionRefCustomization>(); }
	// The rows are the engine's defaults until the details panel's window builds its own.
	void CustomizeHeader(TSharedRef<IPropertyHandle>, FDetailWidgetRow&, IPropertyTypeCustomizationUtils&) override {}
	void CustomizeChildren(TSharedRef<IPropertyHandle>, IDetailChildrenBuilder&, IPropertyTypeCustomizationUtils&) override {}
};
