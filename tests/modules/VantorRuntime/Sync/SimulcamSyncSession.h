// An editor in Simulcam mode whose sync manager started on the first frame, with no capture card
// inserted, and a project without a media profile or "DefaultEngine.ini" of earlier tests.
#pragma once

#include "../Behaviour/EditorSession.h"
#include "Engine/Engine.h"
#include "ForgetPackages.h"
#include "MediaCards.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Profile/IMediaProfileManager.h"
#include "Sync/VantorMediaProfile.h"
#include "UObject/Package.h"

#include <fstream>
#include <sstream>

class FSimulcamSyncSession : public FEditorSession
{
protected:
	void SetUp() override
	{
		FEditorSession::SetUp();
		ForgetMediaAssets();
		std::filesystem::remove_all(ContentFolder());
		std::filesystem::remove(EngineIni());
		Tessaly::API::MAIN_SetApplicationMode(1);
	}

	void TearDown() override
	{
		UE::StandIn::RemoveMediaCards();
		Tessaly::API::MAIN_SetApplicationMode(0);
		GEngine->SetTimecodeProvider(nullptr);
		GEngine->SetCustomTimeStep(nullptr);
		FEditorSession::TearDown();
		ForgetMediaAssets();
	}

	// The media profile's assets leave memory, so the next load reads them from disk.
	static void ForgetMediaAssets()
	{
		IMediaProfileManager::Get().SetCurrentMediaProfile(nullptr);
		PackageTest::ForgetPackagesUnder(UVantorMediaProfile::GetMediaProfileFolderLocation());
	}

	static std::filesystem::path ContentFolder()
	{
		return std::filesystem::path(TCHAR_TO_UTF8(*FPackageName::LongPackageNameToFilename(TEXT("/Game/Vantor/MediaProfile/X")))).parent_path();
	}

	static std::filesystem::path ProfileFile()
	{
		return TCHAR_TO_UTF8(*FPackageName::LongPackageNameToFilename(TEXT("/Game/Vantor/MediaProfile/VantorMediaProfile"), FPackageName::GetAssetPackageExtension()));
	}

	static std::filesystem::path EngineIni() { return TCHAR_TO_UTF8(*(FPaths::SourceConfigDir() + TEXT("DefaultEngine.ini"))); }

	static std::string ReadText(const std::filesystem::path& Path)
	{
		std::ifstream Stream(Path);
		std::stringstream Text;
		Text << Stream.rdbuf();
		return Text.str();
	}

	// The value of Key in [Section] of the project's "DefaultEngine.ini" as written on disk.
	static std::string EngineIniValue(const std::string& Section, const std::string& Key)
	{
		std::istringstream Text(ReadText(EngineIni()));
		std::string Line, Current;
		while (std::getline(Text, Line))
		{
			if (!Line.empty() && Line.front() == '[') Current = Line.substr(1, Line.size() - 2);
			else if (Current == Section && Line.rfind(Key + "=", 0) == 0) return Line.substr(Key.size() + 1);
		}
		return "<missing>";
	}

	static UVantorMediaProfile* Profile()
	{
		return FindObject<UVantorMediaProfile>(nullptr, *UVantorMediaProfile::GetMediaProfileFullName());
	}

	FVantorSyncManager& Sync() { return Behaviour().SyncManager; }

	// Frames of Delta seconds, until Seconds have passed.
	void RunFor(float Seconds, float Delta = 0.1f)
	{
		for (float Passed = 0.0f; Passed < Seconds - 1e-4f; Passed += Delta) Frame->Run(Delta);
	}

	void StartSimulcam()
	{
		Behaviour();
		Frame->Run(0.016f);
	}
};
