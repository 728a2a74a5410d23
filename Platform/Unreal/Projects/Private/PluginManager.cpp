#include "Interfaces/IPluginManager.h"

#include "Misc/Paths.h"

#include <filesystem>
#include <utility>

namespace
{
	class FPlugin final : public IPlugin
	{
	public:
		FPlugin(FString InName, FString InBaseDir) : Name(std::move(InName)), BaseDir(std::move(InBaseDir)) {}
		const FString& GetName() const override { return Name; }
		const FString& GetBaseDir() const override { return BaseDir; }
		FString GetContentDir() const override { return BaseDir / TEXT("Content"); }

	private:
		FString Name;
		FString BaseDir;
	};

	class FPluginManager final : public IPluginManager
	{
	public:
		TSharedPtr<IPlugin> FindPlugin(const FString& Name) override
		{
			// Extra paths first, newest first: a program's own plug-in folder wins over a copy in
			// the project.
			for (int32 Index = SearchPaths.Num() - 1; Index >= 0; --Index)
			{
				if (TSharedPtr<IPlugin> Found = FindIn(SearchPaths[Index], Name)) return Found;
			}
			return FindIn(FPaths::ProjectDir() + TEXT("Plugins"), Name);
		}

		bool AddPluginSearchPath(const FString& ExtraDiscoveryPath, bool /*bRefresh*/) override
		{
			if (SearchPaths.Contains(ExtraDiscoveryPath)) return false;
			SearchPaths.Add(ExtraDiscoveryPath);
			return true;
		}

		void Forget() { SearchPaths.Reset(); }

	private:
		// The descriptor in the folder itself or one level down.
		static TSharedPtr<IPlugin> FindIn(const FString& Folder, const FString& Name)
		{
			const std::filesystem::path Root(TCHAR_TO_UTF8(*Folder));
			const std::string File = std::string(TCHAR_TO_UTF8(*Name)) + ".uplugin";
			std::error_code Error;
			if (std::filesystem::is_regular_file(Root / File, Error))
			{
				return MakeShared<FPlugin>(Name, FPaths::ConvertRelativePathToFull(Folder));
			}
			for (const auto& Entry : std::filesystem::directory_iterator(Root, Error))
			{
				if (Entry.is_directory(Error) && std::filesystem::is_regular_file(Entry.path() / File, Error))
				{
					return MakeShared<FPlugin>(Name, FPaths::ConvertRelativePathToFull(FString(UTF8_TO_TCHAR(Entry.path().c_str()))));
				}
			}
			return TSharedPtr<IPlugin>();
		}

		TArray<FString> SearchPaths;
	};

	FPluginManager& Manager()
	{
		static FPluginManager Instance;
		return Instance;
	}
}

IPluginManager& IPluginManager::Get()
{
	return Manager();
}

void UE::StandIn::ForgetPluginSearchPaths()
{
	Manager().Forget();
}
