// IDetailChildrenBuilder: what a customization adds the rows below a property's header to.
#pragma once

#include "CoreMinimal.h"

class IDetailChildrenBuilder
{
public:
	virtual ~IDetailChildrenBuilder() = default;
};
