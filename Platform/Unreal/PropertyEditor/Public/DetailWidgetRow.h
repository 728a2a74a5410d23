// FDetailWidgetRow: the row a customization fills for a property's header.
#pragma once

#include "CoreMinimal.h"

class FDetailWidgetRow
{
};
