// FColorProfileCustomization: how the details panel edits a camera's colour profile
// (FColorProfileSettings).
#pragma once

#include "IPropertyTypeCustomization.h"

class FColorProfileCustomization : public IPropertyTypeCustomization
{
public:
	static TSharedRef<IPropertyTypeCustomization> MakeInstance() { return MakeShared<FColorProfileCustomization>(); }
};
