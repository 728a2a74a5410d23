#include "Logging/LogSuppressionInterface.h"

FLogSuppressionInterface& FLogSuppressionInterface::Get()
{
	static FLogSuppressionInterface Instance;
	return Instance;
}
