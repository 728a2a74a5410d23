// A copy of the staged plug-in folder in a temporary folder, which the plug-in manager finds
// first while the copy lives; a test removes libraries from it to see start-up without them.
#pragma once

#include "Interfaces/IPluginManager.h"

#include <filesystem>
#include <string>

class FPluginFolderCopy
{
public:
	FPluginFolderCopy()
	{
		std::string Pattern = (std::filesystem::temp_directory_path() / "VantorPlugin-XXXXXX").string();
		Root = mkdtemp(Pattern.data());
		std::filesystem::copy(VANTOR_PLUGIN_DIR, Root, std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
		IPluginManager::Get().AddPluginSearchPath(FString(UTF8_TO_TCHAR(Root.c_str())));
	}

	~FPluginFolderCopy()
	{
		UE::StandIn::ForgetPluginSearchPaths();
		std::error_code Ignored;
		std::filesystem::remove_all(Root, Ignored);
	}

	void RemoveFromDeployFolder(const std::string& File) { std::filesystem::remove(Root / "Tessaly/x64/Deploy" / File); }

	std::filesystem::path Root;
};
