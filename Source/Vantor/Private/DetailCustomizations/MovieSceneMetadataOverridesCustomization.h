// FMovieSceneMetadataOverridesCustomization: how the details panel edits the metadata section's
// overrides (FMovieSceneVantorMetadataOverrides).
#pragma once

#include "IPropertyTypeCustomization.h"

class FMovieSceneMetadataOverridesCustomization : public IPropertyTypeCustomization
{
public:
	static TSharedRef<IPropertyTypeCustomization> MakeInstance() { return MakeShared<FMovieSceneMetadataOverridesCustomization>(); }

	void CustomizeHeader(TSharedRef<IPropertyHandle>, FDetailWidgetRow&, IPropertyTypeCustomizationUtils&) override {}
	void CustomizeChildren(TSharedRef<IPropertyHandle>, IDetailChildrenBuilder&, IPropertyTypeCustomizationUtils&) override {}
};
