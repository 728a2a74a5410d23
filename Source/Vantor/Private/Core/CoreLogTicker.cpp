#include "Core/CoreLogTicker.h"

#include "Core/CoreHelper.h"

void FCoreLogTicker::Tick(float /*DeltaTime*/)
{
	ForwardCoreLogMessages();
}

TStatId FCoreLogTicker::GetStatId() const
{
	RETURN_QUICK_DECLARE_CYCLE_STAT(FCoreLogTicker, STATGROUP_Tickables);
}
