// FCurvePairCustomization: how the details panel edits a lens value that is a constant or a
// curve, for the float, 2-D and 3-D vector pairs.
#pragma once

#include "IPropertyTypeCustomization.h"

template <typename PairType>
class FCurvePairCustomization : public IPropertyTypeCustomization
{
public:
	static TSharedRef<IPropertyTypeCustomization> MakeInstance() { return MakeShared<FCurvePairCustomization<PairType>>(); }
	// The rows are the engine's defaults until the details panel's window builds its own.
	void CustomizeHeader(TSharedRef<IPropertyHandle>, FDetailWidgetRow&, IPropertyTypeCustomizationUtils&) override {}
	void CustomizeChildren(TSharedRef<IPropertyHandle>, IDetailChildrenBuilder&, IPropertyTypeCustomizationUtils&) override {}
};
