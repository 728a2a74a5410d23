// A configuration file as the OpenColorIO library read it.
#pragma once

#include <OpenColorIO/OpenColorIO.h>

struct FOpenColorIOLoadedConfig
{
	OCIO_NAMESPACE::ConstConfigRcPtr Config;
};
