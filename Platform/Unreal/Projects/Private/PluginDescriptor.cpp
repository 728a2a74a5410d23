#include "PluginDescriptor.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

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
	Modules.Reset();
	const auto ModuleList = Descriptor.find("Modules");
	if (ModuleList == Descriptor.end()) return true;
	if (!ModuleList->is_array())
	{
		if (OutFailReason) *OutFailReason = FText::FromString(FString::Printf(TEXT("The plug-in descriptor %s lists its modules in something other than an array"), *FileName));
		return false;
	}
	for (const nlohmann::json& Module : *ModuleList)
	{
		const auto Name = Module.is_object() ? Module.find("Name") : Module.end();
		if (Name == Module.end() || !Name->is_string() || Name->get<std::string>().empty())
		{
			if (OutFailReason) *OutFailReason = FText::FromString(FString::Printf(TEXT("The plug-in descriptor %s lists a module without a name"), *FileName));
			return false;
		}
		FModuleDescriptor Entry;
		Entry.Name = FName(UTF8_TO_TCHAR(Name->get<std::string>().c_str()));
		const auto Phase = Module.find("LoadingPhase");
		if (Phase != Module.end())
		{
			Entry.LoadingPhase = Phase->is_string() ? ELoadingPhase::FromString(UTF8_TO_TCHAR(Phase->get<std::string>().c_str())) : ELoadingPhase::None;
			if (Entry.LoadingPhase == ELoadingPhase::None)
			{
				if (OutFailReason) *OutFailReason = FText::FromString(FString::Printf(TEXT("The plug-in descriptor %s gives the module %s an unknown loading phase"), *FileName, *Entry.Name.ToString()));
				return false;
			}
		}
		Modules.Add(Entry);
	}
	return true;
}

ELoadingPhase::Type ELoadingPhase::FromString(const FString& Text)
{
	static const TCHAR* const Names[] = {TEXT("PostConfigInit"), TEXT("PreDefault"), TEXT("Default"), TEXT("PostDefault"), TEXT("PostEngineInit")};
	for (int32 Index = 0; Index < int32(std::size(Names)); ++Index)
	{
		if (Text.Equals(Names[Index], ESearchCase::IgnoreCase)) return static_cast<Type>(Index);
	}
	return None;
}
