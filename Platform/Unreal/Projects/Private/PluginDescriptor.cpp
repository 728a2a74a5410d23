#include "PluginDescriptor.h"

#include <nlohmann/json.hpp>

#include <fstream>

bool FPluginDescriptor::Load(const FString& FileName, FText* OutFailReason)
{
	std::ifstream File(TCHAR_TO_UTF8(*FileName), std::ios::binary);
	const nlohmann::json Descriptor = nlohmann::json::parse(File, nullptr, false);
	if (!File.is_open() || !Descriptor.is_object())
	{
		if (OutFailReason) *OutFailReason = FText::FromString(FString::Printf(TEXT("Failed to read the plug-in descriptor %s"), *FileName));
		return false;
	}
	const auto CanContainContent = Descriptor.find("CanContainContent");
	bCanContainContent = CanContainContent != Descriptor.end() && CanContainContent->is_boolean() && CanContainContent->get<bool>();
	return true;
}
