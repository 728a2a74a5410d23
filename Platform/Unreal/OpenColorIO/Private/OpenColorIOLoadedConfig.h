// A configuration file as the OpenColorIO library read it, with the conversions made of it.
#pragma once

#include <OpenColorIO/OpenColorIO.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

struct FOpenColorIOLoadedConfig
{
	explicit FOpenColorIOLoadedConfig(OCIO_NAMESPACE::ConstConfigRcPtr InConfig) : Config(std::move(InConfig)) {}

	OCIO_NAMESPACE::ConstConfigRcPtr Config;

	// The conversion of each source and destination colour space converted between, made once:
	// a reload reads the file into a new configuration.
	std::mutex ConversionsLock;
	std::map<std::pair<std::string, std::string>, std::shared_ptr<const struct FOpenColorIOConversion>> Conversions;
};
