// IPropertyHandle: a property of the objects a details panel shows, as a customization gets it.
#pragma once

#include "CoreMinimal.h"

class IPropertyHandle : public TSharedFromThis<IPropertyHandle>
{
public:
	virtual ~IPropertyHandle() = default;
};
