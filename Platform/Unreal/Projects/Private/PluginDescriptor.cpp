/*
 * Turns a JSON descriptor into the structs the plug-in manager works with. Both entry points parse
 * the whole file first and refuse anything whose top level is not an object, then share one reader
 * for the "Plugins" list; the plug-in descriptor goes on to its modules. Absent keys fall back to
 * defaults, while a list of the wrong shape or an entry without a name ends the read with a
 * reason. Results are filled in as the read proceeds, so after a failure they may hold the entries
 * read before it.
 */
#include "PluginDescriptor.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace
{
	bool Fail(FText* OutFailReason, const FString& Reason)
	{
		if (OutFailReason) *OutFailReason = FText::FromString(Reason);
		return false;
	}

	// Does not throw on bad JSON: a file that cannot be opened and one that cannot be parsed both
	// come back as a discarded value, which is not an object, so the callers' single is_object()
	// test covers both.
	nlohmann::json ParseDescriptor(const FString& FileName)
	{
		std::ifstream File(TCHAR_TO_UTF8(*FileName), std::ios::binary);
		if (!File.is_open()) return nlohmann::json::value_t::discarded;
		return nlohmann::json::parse(File, nullptr, false);
	}

	bool ReadReferences(const nlohmann::json& Descriptor, const FString& FileName, TArray<FPluginReferenceDescriptor>& OutPlugins, FText* OutFailReason)
	{
		OutPlugins.Reset();
		const auto List = Descriptor.find("Plugins");
		if (List == Descriptor.end()) return true;
		if (!List->is_array()) return Fail(OutFailReason, FString::Printf(TEXT("The descriptor %s lists its plug-ins in something other than an array"), *FileName));
		for (const nlohmann::json& Entry : *List)
		{
			// end() stands for "not an object" as well as "no such key", so the next test handles
			// both before Name is dereferenced.
			const auto Name = Entry.is_object() ? Entry.find("Name") : Entry.end();
			if (Name == Entry.end() || !Name->is_string() || Name->get<std::string>().empty())
			{
				return Fail(OutFailReason, FString::Printf(TEXT("The descriptor %s names a plug-in without a name"), *FileName));
			}
			FPluginReferenceDescriptor Reference;
			Reference.Name = UTF8_TO_TCHAR(Name->get<std::string>().c_str());
			const auto Enabled = Entry.find("Enabled");
			// Only a literal true counts: a missing key, or a value such as "true" in quotes or 1,
			// reads as false.
			Reference.bEnabled = Enabled != Entry.end() && Enabled->is_boolean() && Enabled->get<bool>();
			const auto Optional = Entry.find("Optional");
			Reference.bOptional = Optional != Entry.end() && Optional->is_boolean() && Optional->get<bool>();
			OutPlugins.Add(Reference);
		}
		return true;
	}
}

bool ReadPluginReferences(const FString& FileName, TArray<FPluginReferenceDescriptor>& OutPlugins, FText* OutFailReason)
{
	const nlohmann::json Descriptor = ParseDescriptor(FileName);
	if (!Descriptor.is_object()) return Fail(OutFailReason, FString::Printf(TEXT("Failed to read the descriptor %s"), *FileName));
	return ReadReferences(Descriptor, FileName, OutPlugins, OutFailReason);
}

bool FPluginDescriptor::Load(const FString& FileName, FText* OutFailReason)
{
	const nlohmann::json Descriptor = ParseDescriptor(FileName);
	if (!Descriptor.is_object()) return Fail(OutFailReason, FString::Printf(TEXT("Failed to read the plug-in descriptor %s"), *FileName));
	const auto CanContainContent = Descriptor.find("CanContainContent");
	bCanContainContent = CanContainContent != Descriptor.end() && CanContainContent->is_boolean() && CanContainContent->get<bool>();
	if (!ReadReferences(Descriptor, FileName, Plugins, OutFailReason)) return false;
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
			// A module without the key keeps the Default phase. A value that is not a string
			// becomes None, as an unknown name does, and is refused below.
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
	// The position in this table is cast to the enum value, so the order must follow
	// ELoadingPhase::Type: "postdefault" matches index 3, which is PostDefault. "None" is not
	// listed, but gives None all the same.
	static const TCHAR* const Names[] = {TEXT("PostConfigInit"), TEXT("PreDefault"), TEXT("Default"), TEXT("PostDefault"), TEXT("PostEngineInit")};
	for (int32 Index = 0; Index < int32(std::size(Names)); ++Index)
	{
		if (Text.Equals(Names[Index], ESearchCase::IgnoreCase)) return static_cast<Type>(Index);
	}
	return None;
}
