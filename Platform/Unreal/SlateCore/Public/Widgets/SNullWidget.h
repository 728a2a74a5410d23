// SNullWidget::NullWidget: the one empty widget that fills a slot nobody filled. It takes no
// space, never ticks, draws nothing, takes no clicks and is nobody's child.
#pragma once

#include "CoreMinimal.h"

class SWidget;

class SLATECORE_API SNullWidget
{
public:
	static TSharedRef<SWidget> NullWidget;
};
