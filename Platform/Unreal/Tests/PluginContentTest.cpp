/*
 * Writes plug-in descriptors into a temporary folder and checks how the plug-in manager finds and
 * mounts them, and how their assets then load by path. The fixture owns the folder and registers
 * it as a search path; a test adds a descriptor, mounts the plug-in, and may then save a texture
 * under the mounted root. That texture is dropped from memory before it is loaded again, so the
 * load has to read the file. Other tests cover plug-ins without content, unknown plug-ins, modules
 * without a library and malformed module lists.
 */
#include "EditorFrame.h"
#include "EditorLoadingAndSavingUtils.h"
#include "ForgetObjectsUnder.h"
#include "Engine/Texture2D.h"
#include "Interfaces/IPluginManager.h"
#include "LogCapture.h"
#include "Misc/PackageName.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
	// A folder of plug-ins the plug-in manager searches while the fixture lives.
	class PluginContent : public testing::Test
	{
	protected:
		PluginContent()
		{
			// mkdtemp replaces the six X characters in the buffer it is given, so the pattern has
			// to be a string that can be changed. The folder it creates is new for each test.
			std::string Pattern = (std::filesystem::temp_directory_path() / "PluginContent-XXXXXX").string();
			Root = mkdtemp(Pattern.data());
			IPluginManager::Get().AddPluginSearchPath(FString(UTF8_TO_TCHAR(Root.c_str())));
		}

		// The loaded objects go first, while the names of their roots are still known, then the
		// search paths, then the folder they point to.
		~PluginContent() override
		{
			ForgetThePluginsObjects();
			UE::StandIn::ForgetPluginSearchPaths();
			// With an error code remove_all reports failure without throwing; an exception leaving
			// a destructor would end the whole test program.
			std::error_code Ignored;
			std::filesystem::remove_all(Root, Ignored);
		}

		// What the case loaded from its plug-ins' content goes with their folder.
		void ForgetThePluginsObjects()
		{
			TArray<FString> Roots;
			// Turns each plug-in name into its content root, so Marker gives /Marker/.
			for (const std::string& Name : PluginNames) Roots.Add(FString(TEXT("/")) + UTF8_TO_TCHAR(Name.c_str()) + TEXT("/"));
			ForgetObjectsUnder(Roots);
		}

		// Creates Name/Name.uplugin under the search folder and remembers the name for the
		// clean-up. The descriptor is written unchecked, so a test can pass a malformed one. This
		// does not mount the plug-in.
		void AddPlugin(const std::string& Name, const std::string& Descriptor)
		{
			PluginNames.push_back(Name);
			std::filesystem::create_directories(Root / Name);
			std::ofstream(Root / Name / (Name + ".uplugin")) << Descriptor;
		}

		// Saved through the editor and dropped from memory, so that a load reads the file.
		static void SaveTextureAndForgetIt(const TCHAR* PackageName, const TCHAR* ObjectName)
		{
			// The package's root must already be mounted, because the save needs a file name for
			// it.
			UPackage* Package = CreatePackage(PackageName);
			UTexture2D* Texture = NewObject<UTexture2D>(Package, ObjectName, RF_Public | RF_Standalone);
			// The false asks for the package to be saved whether or not it is marked dirty.
			ASSERT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Package}, false));
			Texture->MarkAsGarbage();
			Package->MarkAsGarbage();
			CollectGarbage();
			// Looks the texture up by its full path, such as /Marker/Icons/Flag.Flag. Finding
			// nothing proves that a later load cannot simply return the object made here.
			ASSERT_EQ(FindObject<UTexture2D>(nullptr, *(FString(PackageName) + TEXT(".") + ObjectName), false), nullptr);
		}

		// Declared first and so destroyed last: the frame is still there while the destructor body
		// forgets the loaded objects.
		FEditorFrame Frame;
		std::filesystem::path Root;
		std::vector<std::string> PluginNames;
	};

	TEST_F(PluginContent, APluginThatCanContainContentHasItsContentFolderMountedAtItsName)
	{
		AddPlugin("Marker", R"({ "FileVersion": 3, "CanContainContent": true })");
		// The descriptor is already on disk, yet the root is unknown until the plug-in is mounted.
		EXPECT_FALSE(FPackageName::IsValidLongPackageName(TEXT("/Marker/Icons/Flag")));
		ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Marker")));
		EXPECT_TRUE(FPackageName::MountPointExists(TEXT("/Marker/")));
		// The root /Marker/ stands for the plug-in's Content folder, so Icons/Flag below it
		// becomes Marker/Content/Icons/Flag.uasset.
		EXPECT_EQ(FPackageName::LongPackageNameToFilename(TEXT("/Marker/Icons/Flag"), FPackageName::GetAssetPackageExtension()),
			FString(UTF8_TO_TCHAR((Root / "Marker/Content/Icons/Flag.uasset").c_str())));

		SaveTextureAndForgetIt(TEXT("/Marker/Icons/Flag"), TEXT("Flag"));
		ConstructorHelpers::FObjectFinderOptional<UTexture2D> Finder(TEXT("/Marker/Icons/Flag"));
		UTexture2D* Loaded = Finder.Get();
		ASSERT_NE(Loaded, nullptr);
		// This flag is set on objects read from a package, so it tells the loaded texture from a
		// newly made one.
		EXPECT_TRUE(Loaded->HasAnyFlags(RF_WasLoaded));
		EXPECT_EQ(Loaded->GetPathName(), FString(TEXT("/Marker/Icons/Flag.Flag")));

		ASSERT_TRUE(IPluginManager::Get().UnmountExplicitlyLoadedPlugin(TEXT("Marker"), nullptr));
		EXPECT_FALSE(FPackageName::MountPointExists(TEXT("/Marker/")));
	}

	// A soft path loads the package from its file; a bare package path means the asset of the
	// package's own name.
	TEST_F(PluginContent, ASoftPathLoadsItsAssetFromThePluginsContent)
	{
		AddPlugin("Marker", R"({ "FileVersion": 3, "CanContainContent": true })");
		ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Marker")));
		SaveTextureAndForgetIt(TEXT("/Marker/Icons/Flag"), TEXT("Flag"));

		UObject* Loaded = FSoftObjectPath(TEXT("/Marker/Icons/Flag")).TryLoad();
		ASSERT_NE(Loaded, nullptr);
		EXPECT_EQ(Loaded->GetPathName(), FString(TEXT("/Marker/Icons/Flag.Flag")));
		// The full path names the same object as the bare package path, so the second load returns
		// the one already in memory.
		EXPECT_EQ(FSoftObjectPath(TEXT("/Marker/Icons/Flag.Flag")).TryLoad(), Loaded);
		// A missing asset and an empty path both give null.
		EXPECT_EQ(FSoftObjectPath(TEXT("/Marker/Icons/Missing")).TryLoad(), nullptr);
		EXPECT_EQ(FSoftObjectPath().TryLoad(), nullptr);
		ASSERT_TRUE(IPluginManager::Get().UnmountExplicitlyLoadedPlugin(TEXT("Marker"), nullptr));
	}

	TEST_F(PluginContent, APluginWithoutContentMountsNoRoot)
	{
		AddPlugin("Plain", R"({ "FileVersion": 3 })");
		// Mounting succeeds although the descriptor does not ask for content; the plug-in just
		// gets no root for package names.
		EXPECT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Plain")));
		EXPECT_FALSE(FPackageName::MountPointExists(TEXT("/Plain/")));
		EXPECT_FALSE(FPackageName::IsValidLongPackageName(TEXT("/Plain/Icons/Flag")));
		EXPECT_TRUE(IPluginManager::Get().UnmountExplicitlyLoadedPlugin(TEXT("Plain"), nullptr));
	}

	TEST_F(PluginContent, AnUnknownPluginIsNotMountedAndSaysSo)
	{
		FLogCapture Log;
		EXPECT_FALSE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Nowhere")));
		EXPECT_TRUE(Log.Contains(TEXT("LogPluginManager"), ELogVerbosity::Error, TEXT("Cannot mount the plug-in Nowhere")));
		FText Reason;
		EXPECT_FALSE(IPluginManager::Get().UnmountExplicitlyLoadedPlugin(TEXT("Nowhere"), &Reason));
	}

	TEST_F(PluginContent, AModuleWhoseLibraryIsMissingFailsItsLoadingPhaseAndSaysSo)
	{
		// The two modules have different phases, so loading one phase can be seen to leave the
		// other alone.
		AddPlugin("Modular", R"({ "FileVersion": 3, "Modules": [ { "Name": "ModularEarly", "LoadingPhase": "PostConfigInit" },
			{ "Name": "ModularLate", "LoadingPhase": "PostEngineInit" } ] })");
		ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Modular")));
		FLogCapture Log;
		// No module of that phase: nothing to load.
		EXPECT_TRUE(IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::Default));
		// Only a descriptor was written, no library, so loading the early module fails. The late
		// module must not appear in the log, since its phase was never asked for.
		EXPECT_FALSE(IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::PostConfigInit));
		EXPECT_TRUE(Log.Contains(TEXT("LogPluginManager"), ELogVerbosity::Error, TEXT("Cannot load the module ModularEarly of the plug-in Modular")));
		EXPECT_FALSE(Log.Contains(TEXT("LogPluginManager"), ELogVerbosity::Error, TEXT("ModularLate")));
		EXPECT_TRUE(IPluginManager::Get().UnmountExplicitlyLoadedPlugin(TEXT("Modular"), nullptr));
	}

	TEST_F(PluginContent, ADescriptorWithAnUnreadableModuleListSaysSo)
	{
		// Each case breaks the module list at a different level: the list itself, an entry without
		// a name, and an entry with an unknown phase. Reason is the part of the warning to look
		// for.
		const struct { const char* Name; const char* Descriptor; const TCHAR* Reason; } Cases[] = {
			{"NoArray", R"({ "Modules": 3 })", TEXT("lists its modules in something other than an array")},
			{"NoName", R"({ "Modules": [ { "LoadingPhase": "Default" } ] })", TEXT("lists a module without a name")},
			{"BadPhase", R"({ "Modules": [ { "Name": "M", "LoadingPhase": "Sometime" } ] })", TEXT("gives the module M an unknown loading phase")},
		};
		for (const auto& Case : Cases)
		{
			AddPlugin(Case.Name, Case.Descriptor);
			// Starts anew for each case and before the lookup, so a warning from an earlier case
			// cannot satisfy this one.
			FLogCapture Log;
			// The plug-in is still found: a bad module list costs a warning, not the plug-in.
			EXPECT_NE(IPluginManager::Get().FindPlugin(UTF8_TO_TCHAR(Case.Name)), nullptr) << Case.Name;
			EXPECT_TRUE(Log.Contains(TEXT("LogPluginManager"), ELogVerbosity::Warning, Case.Reason)) << Case.Name;
		}
	}
	// As the engine does, a package name alone loads the package's main asset, named as the package.
	TEST_F(PluginContent, LoadingAPackageNameLoadsTheAssetNamedAfterItFromItsFile)
	{
		AddPlugin("Lenses", R"({ "FileVersion": 3, "CanContainContent": true })");
		ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Lenses")));
		SaveTextureAndForgetIt(TEXT("/Lenses/Maps/Grid"), TEXT("Grid"));
		// The bare package name is taken as /Lenses/Maps/Grid.Grid, as the path check below
		// confirms.
		const UObject* Loaded = StaticLoadObject(UTexture2D::StaticClass(), nullptr, TEXT("/Lenses/Maps/Grid"));
		ASSERT_NE(Loaded, nullptr);
		EXPECT_EQ(Loaded->GetPathName(), FString(TEXT("/Lenses/Maps/Grid.Grid")));
		EXPECT_EQ(StaticLoadObject(UTexture2D::StaticClass(), nullptr, TEXT("/Lenses/Maps/Missing")), nullptr);
		ASSERT_TRUE(IPluginManager::Get().UnmountExplicitlyLoadedPlugin(TEXT("Lenses"), nullptr));
	}
}
