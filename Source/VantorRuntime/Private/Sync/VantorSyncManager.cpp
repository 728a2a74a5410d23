/*
 * Applies timecode providers and custom time steps to the engine through one media profile asset
 * and records the resulting classes in the project's engine configuration. Init installs that
 * profile, or removes it outside Simulcam mode, and restores a configuration that was marked
 * valid. Update then caches the engine's current providers and their states before it advances the
 * scan, which judges candidates on that cache. Drop-downs, scan and restore all change providers
 * through HandleTimecodeChanged and HandleTimestepChanged. The two valid lists are shared: the
 * scan adds to them, and the drop-downs use positions in them as indices, so names and entries
 * must stay in step.
 */
#include "Sync/VantorSyncManager.h"

#include "AjaCustomTimeStep.h"
#include "AjaTimecodeProvider.h"
#include "AssetToolsModule.h"
#include "BlackmagicCustomTimeStep.h"
#include "BlackmagicTimecodeProvider.h"
#include "Engine/Engine.h"
#include "GenlockedCustomTimeStep.h"
#include "GenlockedFixedRateCustomTimeStep.h"
#include "Graph/MovieGraphEngineTimeStep.h"
#include "HAL/FileManager.h"
#include "Logging/LogSuppressionInterface.h"
#include "MediaTexture.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Profile/IMediaProfileManager.h"
#include "Profile/MediaProfileSettings.h"
#include "SystemTimeTimecodeProvider.h"
#include "UObject/Package.h"
#include "UObject/UObjectIterator.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorRuntimeDelegates.h"

namespace
{
	const TCHAR* const EngineSection = TEXT("/Script/Engine.Engine");
	const EClassFlags UnusableProviderClassFlags = CLASS_Abstract | CLASS_Deprecated | CLASS_NewerVersionExists;
	const TCHAR* const SilencedMediaLogCategories[] = {TEXT("LogBlackmagicMedia"), TEXT("LogBlackmagicCore"), TEXT("LogAjaMedia"), TEXT("LogMediaFrameworkUtilities")};

	// Points at the file in the project's source configuration folder, so what is written there
	// belongs to the project and not to the saved settings of one user. The path is built once, on
	// first use.
	const FString& DefaultEngineIni()
	{
		static const FString Path = FString::Printf(TEXT("%sDefaultEngine.ini"), *FPaths::SourceConfigDir());
		return Path;
	}

	void WriteEngineClassName(const TCHAR* Key, const FSoftClassPath& ClassName)
	{
		// A null class path converts to an empty string. It is written as None, so that clearing a
		// provider replaces the earlier class name with an explicit value.
		const FString Text = ClassName.ToString();
		GConfig->SetString(EngineSection, Key, Text.IsEmpty() ? TEXT("None") : *Text, DefaultEngineIni());
		GConfig->Flush(false, DefaultEngineIni());
	}

	template <typename BaseType>
	TArray<TSubclassOf<BaseType>> UsableProviderClasses(const UClass* Excluded)
	{
		TArray<TSubclassOf<BaseType>> Result;
		// Visits the classes in memory, so a Blueprint provider that has not been loaded is not
		// offered. IsChildOf also accepts the base class itself; the abstract flag is what drops
		// such a base.
		for (TObjectIterator<UClass> It; It; ++It)
		{
			UClass* Class = *It;
			if (!Class->IsChildOf(BaseType::StaticClass()) || (Excluded && Class->IsChildOf(Excluded))) continue;
			if (Class->HasAnyClassFlags(UnusableProviderClassFlags)) continue;
			const FString Name = Class->GetName();
			// These prefixes mark the temporary classes the editor makes while compiling and
			// reinstancing Blueprints. They derive from the same base but must not be instantiated
			// as providers.
			if (Name.StartsWith(TEXT("SKEL_")) || Name.StartsWith(TEXT("REINST_"))) continue;
			Result.Add(Class);
		}
		return Result;
	}

	// Gives one name per entry in the same order, because the chosen position comes back as an
	// index into the same list. An unusable entry therefore becomes None and is not skipped. The
	// list none, system time, AJA gives None, Default, AjaTimecodeProvider.
	template <typename BaseType>
	TArray<FString> ProviderDropDownNames(const TArray<TSubclassOf<BaseType>>& Valid, const TCHAR* DefaultClassName)
	{
		TArray<FString> Names;
		for (const TSubclassOf<BaseType>& Entry : Valid)
		{
			UClass* Class = Entry.Get();
			if (!Class || !Class->IsChildOf(BaseType::StaticClass()))
			{
				Names.Add(TEXT("None"));
				continue;
			}
			const FString Name = Class->GetName();
			// Case has to be ignored: the timecode caller spells TimeCode in its literal where the
			// class name has Timecode.
			Names.Add(Name.Equals(DefaultClassName, ESearchCase::IgnoreCase) ? FString(TEXT("Default")) : Name);
		}
		return Names;
	}

	// Without a provider the null class matches the null entry at index 0. A provider missing from
	// the list also yields 0, so the index alone cannot tell the two apart; IsCurrentTimecodeValid
	// and IsCurrentTimestepValid can.
	template <typename BaseType>
	int32 SelectedProviderIndex(const TArray<TSubclassOf<BaseType>>& Valid, const UObject* Cached)
	{
		const UClass* CachedClass = Cached ? Cached->GetClass() : nullptr;
		for (int32 Index = 0; Index < Valid.Num(); ++Index)
		{
			if (Valid[Index].Get() == CachedClass) return Index;
		}
		return 0;
	}

	template <typename BaseType>
	bool ContainsProviderClass(const TArray<TSubclassOf<BaseType>>& List, const UClass* Class)
	{
		for (const TSubclassOf<BaseType>& Entry : List)
		{
			if (Entry.Get() == Class) return true;
		}
		return false;
	}

	template <typename BaseType>
	void AddProviderClassUnique(TArray<TSubclassOf<BaseType>>& List, UClass* Class)
	{
		if (!ContainsProviderClass(List, Class)) List.Add(Class);
	}

	// Unset for a null time step, since Cast passes null through, and for a type that is neither
	// of these two. Callers must test the result before they divide by its denominator.
	TOptional<FFrameRate> FollowedTimeStepRate(const UEngineCustomTimeStep* TimeStep)
	{
		if (const UGenlockedCustomTimeStep* Genlocked = Cast<UGenlockedCustomTimeStep>(TimeStep)) return Genlocked->GetFixedFrameRate();
		if (const UGenlockedFixedRateCustomTimeStep* Fixed = Cast<UGenlockedFixedRateCustomTimeStep>(TimeStep)) return Fixed->GetFixedFrameRate();
		return {};
	}
}

FVantorSyncManager::FVantorSyncManager() = default;

FVantorSyncManager::~FVantorSyncManager()
{
	// The handler is bound with a raw pointer to this object, so it must be unbound before the
	// object goes away or the next profile change would call into freed memory.
	if (MediaProfileChangedHandle.IsValid()) IMediaProfileManager::Get().OnMediaProfileChanged().Remove(MediaProfileChangedHandle);
}

// The numbers follow the engine's synchronization states: 2 is synchronized, 3 synchronizing.
// Closed (0) and error (1) both show red.
FLinearColor FVantorSyncManager::StateColor(int32 State)
{
	if (State == 2) return FLinearColor::Green;
	if (State == 3) return FLinearColor::Yellow;
	return FLinearColor::Red;
}

void FVantorSyncManager::Init()
{
	if (UVantorFunctions::GetApplicationMode() != EUApplicationMode::Simulcam)
	{
		RemoveCurrentMediaProfile();
		return;
	}
	SetMediaProfileToVantor();
	// The lists are seeded before the restore, which adds the saved classes to them. Seeding
	// afterwards would drop those classes from the drop-downs.
	SetupValidTimecodes();
	SetupValidTimesteps();
	UVantorMediaProfile* Profile = GetCurrentMediaProfile();
	if (Profile && Profile->bIsCurrentConfigurationValid)
	{
		bool bRestored = false;
		if (!Profile->TimeCodeClass.IsNull())
		{
			// Yields null when the class cannot be loaded, for example because its plugin is
			// disabled, or does not derive from the base. The saved choice is then skipped and the
			// time step is still tried.
			if (UClass* Class = Profile->TimeCodeClass.TryLoadClass<UTimecodeProvider>())
			{
				HandleTimecodeChanged(Class, false);
				AddProviderClassUnique(ValidTimecodes, Class);
				Profile->bIsCurrentConfigurationValid = true;
				UVantorMediaProfile::SavePackage(Profile->GetOutermost(), true);
				bRestored = true;
			}
		}
		if (!Profile->TimeStepClass.IsNull())
		{
			if (UClass* Class = Profile->TimeStepClass.TryLoadClass<UEngineCustomTimeStep>())
			{
				HandleTimestepChanged(Class, false);
				AddProviderClassUnique(ValidTimesteps, Class);
				Profile->bIsCurrentConfigurationValid = true;
				UVantorMediaProfile::SavePackage(Profile->GetOutermost(), true);
				bRestored = true;
			}
		}
		// One restored class is enough to set both statuses to Valid. The following updates then
		// run ConfirmConfiguration, which sets up the SDI feed after its delays without a new
		// scan.
		if (bRestored)
		{
			TimecodeAutodetectStatus = EAutodetectSyncStatus::Valid;
			TimestepAutodetectStatus = EAutodetectSyncStatus::Valid;
		}
	}
	FVantorRuntimeDelegates::OnSyncManagerDropdownRefresh.Broadcast();
}

void FVantorSyncManager::Update(float DeltaTime)
{
	// The cache must be fresh before the scan runs, since the scan reads the states from it and
	// does not ask the engine itself.
	UpdateCachedProviders();
	ScanTimecodeAndTimestep(DeltaTime);
}

// A missing timecode provider gives 0, closed, while a missing time step gives 1, error. The
// difference matters in AutodetectTimestep, which clears the timecode provider on state 1 and so
// leaves a merely absent one alone.
void FVantorSyncManager::UpdateCachedProviders()
{
	CachedTimecodeProvider = GEngine ? GEngine->GetTimecodeProvider() : nullptr;
	TimecodeState = CachedTimecodeProvider ? static_cast<int32>(CachedTimecodeProvider->GetSynchronizationState()) : 0;
	CachedTimestep = GEngine ? GEngine->GetCustomTimeStep() : nullptr;
	TimestepState = CachedTimestep ? static_cast<int32>(CachedTimestep->GetSynchronizationState()) : 1;
}

TArray<TSubclassOf<UTimecodeProvider>> FVantorSyncManager::GetAllAvailableTimecodeProviders() const
{
	return UsableProviderClasses<UTimecodeProvider>(nullptr);
}

TArray<TSubclassOf<UEngineCustomTimeStep>> FVantorSyncManager::GetAllAvailableTimestepProviders() const
{
	// Movie graph's time step and its subclasses are left out, so neither the scan nor the lists
	// filled from it offer them.
	return UsableProviderClasses<UEngineCustomTimeStep>(UMovieGraphEngineTimeStep::StaticClass());
}

void FVantorSyncManager::SetupValidTimecodes()
{
	ValidTimecodes.Empty();
	// The null entry comes first so that index 0 means None, which is also what
	// SelectedProviderIndex falls back to. The class after it is there without detection, which
	// gives the scan something to choose when no candidate synchronizes.
	ValidTimecodes.Add(nullptr);
	ValidTimecodes.Add(USystemTimeTimecodeProvider::StaticClass());
}

void FVantorSyncManager::SetupValidTimesteps()
{
	ValidTimesteps.Empty();
	ValidTimesteps.Add(nullptr);
	ValidTimesteps.Add(UGenlockedFixedRateCustomTimeStep::StaticClass());
}

TArray<FString> FVantorSyncManager::GetAllValidTimecodeProviderNames() const
{
	return ProviderDropDownNames(ValidTimecodes, TEXT("SystemTimeTimeCodeProvider"));
}

TArray<FString> FVantorSyncManager::GetAllValidTimestepProviderNames() const
{
	return ProviderDropDownNames(ValidTimesteps, TEXT("GenlockedFixedRateCustomTimeStep"));
}

int32 FVantorSyncManager::GetSelectedTimecodeIndex() const { return SelectedProviderIndex(ValidTimecodes, CachedTimecodeProvider); }
int32 FVantorSyncManager::GetSelectedTimestepIndex() const { return SelectedProviderIndex(ValidTimesteps, CachedTimestep); }

// An index outside the list clears the provider, just as choosing None does.
void FVantorSyncManager::SetTimecodeProviderFromIndex(int32 Index)
{
	HandleTimecodeChanged(ValidTimecodes.IsValidIndex(Index) ? ValidTimecodes[Index].Get() : nullptr, true);
}

void FVantorSyncManager::SetTimestepProviderFromIndex(int32 Index)
{
	HandleTimestepChanged(ValidTimesteps.IsValidIndex(Index) ? ValidTimesteps[Index].Get() : nullptr, true);
}

// Having no provider counts as valid, since None is a regular choice.
bool FVantorSyncManager::IsCurrentTimecodeValid() const
{
	return !CachedTimecodeProvider || ContainsProviderClass(ValidTimecodes, CachedTimecodeProvider->GetClass());
}

bool FVantorSyncManager::IsCurrentTimestepValid() const
{
	return !CachedTimestep || ContainsProviderClass(ValidTimesteps, CachedTimestep->GetClass());
}

// Replaces the timecode provider through the profile; a null Class clears it. Without a profile
// nothing is replaced, and the provider the engine already has is recorded. The open media source
// is closed before the switch.
bool FVantorSyncManager::HandleTimecodeChanged(UClass* Class, bool bDetect)
{
	UVantorMediaProfile* Profile = GetCurrentMediaProfile();
	if (Profile)
	{
		Profile->CloseMediaBundleSource();
		Profile->SetOverrideTimecodeProvider(true);
		UTimecodeProvider* Provider = IsValid(Class) ? NewObject<UTimecodeProvider>(GEngine, Class) : nullptr;
		Profile->SetCustomTimecodeProvider(Provider, bDetect);
	}
	// Read back from the engine and not taken from Class, so the configuration names the provider
	// in use even when the requested one was not applied.
	UTimecodeProvider* Applied = GEngine ? GEngine->GetTimecodeProvider() : nullptr;
	if (GEngine) GEngine->TimecodeProviderClassName = FSoftClassPath(Applied ? Applied->GetClass() : nullptr);
	WriteEngineClassName(TEXT("TimecodeProviderClassName"), GEngine ? GEngine->TimecodeProviderClassName : FSoftClassPath());
	// A scan switches providers once per candidate. Holding the broadcast back while it runs
	// avoids a feed setup for each of them; ConfirmConfiguration sends one at the end.
	if (TimecodeAutodetectStatus != EAutodetectSyncStatus::Scanning) FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(false);
	return false;
}

// Same course as HandleTimecodeChanged, except that the media source is left open. The time step
// is created anew on each call, so a frame rate set on the previous object is lost unless it is
// set again, as RestorePreviousTimestep does.
bool FVantorSyncManager::HandleTimestepChanged(UClass* Class, bool bDetect)
{
	UVantorMediaProfile* Profile = GetCurrentMediaProfile();
	if (Profile)
	{
		Profile->SetOverrideCustomTimestepProvider(true);
		UEngineCustomTimeStep* TimeStep = IsValid(Class) ? NewObject<UEngineCustomTimeStep>(GEngine, Class) : nullptr;
		Profile->SetCustomTimestepProvider(TimeStep, bDetect);
	}
	UEngineCustomTimeStep* Applied = GEngine ? GEngine->GetCustomTimeStep() : nullptr;
	if (GEngine) GEngine->CustomTimeStepClassName = FSoftClassPath(Applied ? Applied->GetClass() : nullptr);
	WriteEngineClassName(TEXT("CustomTimeStepClassName"), GEngine ? GEngine->CustomTimeStepClassName : FSoftClassPath());
	if (TimestepAutodetectStatus != EAutodetectSyncStatus::Scanning) FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(false);
	return false;
}

// Looks for the profile in memory, then on disk, and creates and saves it when there is no package
// at all. Even a plain query can therefore create the asset and make it current. Null means that
// it could not be loaded or created.
UVantorMediaProfile* FVantorSyncManager::GetCurrentMediaProfile()
{
	if (MediaProfile.IsValid()) return MediaProfile.Get();
	const FString FullName = UVantorMediaProfile::GetMediaProfileFullName();
	const FString PackageName = UVantorMediaProfile::GetMediaProfileFolderLocation() + UVantorMediaProfile::GetMediaProfileName();
	const FString Filename = FPackageName::LongPackageNameToFilename(PackageName, FPackageName::GetAssetPackageExtension());
	auto FileState = [&Filename] { return FProfileFileState{IFileManager::Get().GetTimeStamp(*Filename), IFileManager::Get().FileSize(*Filename)}; };
	UVantorMediaProfile* Profile = FindObject<UVantorMediaProfile>(nullptr, *FullName);
	// After a failed load, the file's time stamp and size are kept. While both are unchanged,
	// calls return null without loading and logging again, which matters for callers that run on
	// each update. A changed file gets a new attempt.
	if (!Profile && UnloadableProfileFile.IsSet())
	{
		if (FileState() == UnloadableProfileFile.GetValue()) return nullptr;
		UnloadableProfileFile.Reset();
	}
	if (!Profile) Profile = LoadObject<UVantorMediaProfile>(nullptr, *FullName);
	if (!Profile)
	{
		// A package that is there but does not load is the user's: it is neither used nor replaced.
		if (FPackageName::DoesPackageExist(PackageName))
		{
			UE_LOG(VantorLog, Error, TEXT("The media profile %s exists but could not be loaded; it is left as it is"), *FullName);
			UnloadableProfileFile = FileState();
			return nullptr;
		}
		IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
		// The folder location ends in a slash, as its use in PackageName shows, but CreateAsset
		// expects the path without one: /Game/Sync/ would become /Game/Sync.
		Profile = Cast<UVantorMediaProfile>(AssetTools.CreateAsset(UVantorMediaProfile::GetMediaProfileName(),
			UVantorMediaProfile::GetMediaProfileFolderLocation().LeftChop(1), UVantorMediaProfile::StaticClass(), nullptr));
		if (Profile) UVantorMediaProfile::SavePackage(Profile->GetOutermost(), false);
	}
	// Must be stored before the next call, because SetMediaProfileToVantor calls back into this
	// method. The stored profile makes that inner call return at the top; otherwise the two would
	// call each other without end.
	MediaProfile = Profile;
	if (Profile) SetMediaProfileToVantor();
	return MediaProfile.Get();
}

void FVantorSyncManager::SetMediaProfileToVantor()
{
	if (UVantorMediaProfile* Profile = GetCurrentMediaProfile())
	{
		GetMutableDefault<UMediaProfileEditorSettings>()->SetUserMediaProfile(Profile);
		IMediaProfileManager::Get().SetCurrentMediaProfile(Profile);
		for (const TCHAR* Category : SilencedMediaLogCategories)
		{
			GConfig->SetString(TEXT("Core.Log"), Category, TEXT("all off"), DefaultEngineIni());
		}
		GConfig->Flush(false, DefaultEngineIni());
		// Makes the log system read the configuration again, so the categories fall silent in this
		// session and not just after a restart.
		FLogSuppressionInterface::Get().ProcessConfigAndCommandLine();
		// Set directly because on the first call the change handler is not bound until below and
		// so does not see this switch.
		bUsingVantorMediaProfile = true;
	}
	// This method runs more than once, and the handle keeps the handler from being bound twice.
	if (!MediaProfileChangedHandle.IsValid())
	{
		MediaProfileChangedHandle = IMediaProfileManager::Get().OnMediaProfileChanged().AddRaw(this, &FVantorSyncManager::OnMediaProfileChanged);
	}
}

void FVantorSyncManager::OnMediaProfileChanged(UMediaProfile*, UMediaProfile* New)
{
	// Compared by path, so the flag also holds for another object loaded under the same name. A
	// null profile clears it.
	bUsingVantorMediaProfile = New && New->GetPathName().Equals(UVantorMediaProfile::GetMediaProfileFullName(), ESearchCase::IgnoreCase);
}

void FVantorSyncManager::RemoveCurrentMediaProfile()
{
	// Loaded directly, since GetCurrentMediaProfile would create a missing asset and make it
	// current just to remove it again.
	if (UVantorMediaProfile* Profile = LoadObject<UVantorMediaProfile>(nullptr, *UVantorMediaProfile::GetMediaProfileFullName()))
	{
		Profile->ResetSettings();
	}
	IMediaProfileManager::Get().OnMediaProfileChanged().Remove(MediaProfileChangedHandle);
	// Cleared, so that the next Init binds the handler again.
	MediaProfileChangedHandle.Reset();
	GetMutableDefault<UMediaProfileEditorSettings>()->SetUserMediaProfile(nullptr);
	IMediaProfileManager::Get().SetCurrentMediaProfile(nullptr);
	MediaProfile.Reset();
}

// A profile that cannot be obtained counts as invalid, the same as one not yet confirmed.
bool FVantorSyncManager::IsInvalid()
{
	const UVantorMediaProfile* Profile = GetCurrentMediaProfile();
	return !Profile || !Profile->bIsCurrentConfigurationValid;
}

void FVantorSyncManager::SetDetectedBlackmagicError(bool bDetected)
{
	if (UVantorMediaProfile* Profile = GetCurrentMediaProfile()) Profile->SetDetectedBlackmagicError(bDetected);
}

// The first of the two sources that is set gives the name; a dash stands for no source or no
// profile.
FString FVantorSyncManager::GetCurrentMediaIn()
{
	const UVantorMediaProfile* Profile = GetCurrentMediaProfile();
	if (!Profile) return TEXT("-");
	if (const UMediaSource* Source = Profile->GetMediaSource(0)) return Source->GetName();
	if (const UMediaSource* Source = Profile->GetMediaSource(1)) return Source->GetName();
	return TEXT("-");
}

bool FVantorSyncManager::OpenMediaBundleSourceForSDI(UMediaTexture*& InOutTexture)
{
	UVantorMediaProfile* Profile = GetCurrentMediaProfile();
	if (!Profile) return false;
	// Replaces the caller's texture, with null if the asset does not load or is of another type.
	// Without a profile the texture is left as it was.
	InOutTexture = Cast<UMediaTexture>(StaticLoadObject(UObject::StaticClass(), nullptr, *UVantorMediaProfile::GetMediaBundle_01MediaTextureFullName()));
	return Profile->OpenMediaBundleSource(InOutTexture);
}

bool FVantorSyncManager::CloseMediaBundleSourceForSDI()
{
	UVantorMediaProfile* Profile = GetCurrentMediaProfile();
	return Profile && Profile->CloseMediaBundleSource();
}

// Both providers must come from the same card vendor. AJA timecode with a Blackmagic time step
// gives false, and so does system time with either. Synchronization is not looked at.
bool FVantorSyncManager::IsValidForDisplay()
{
	UpdateCachedProviders();
	if (!CachedTimecodeProvider || !CachedTimestep) return false;
	return (CachedTimecodeProvider->IsA<UAjaTimecodeProvider>() && CachedTimestep->IsA<UAjaCustomTimeStep>())
		|| (CachedTimecodeProvider->IsA<UBlackmagicTimecodeProvider>() && CachedTimestep->IsA<UBlackmagicCustomTimeStep>());
}

// Out is untouched when false is returned. The name is made from the numerator alone: 24000/1001
// gives the name 24000 and a value of about 23.976.
bool FVantorSyncManager::GetTimeStepFrameRate(FFrameRatePreset& Out)
{
	UpdateCachedProviders();
	if (!CachedTimestep) return false;
	const TOptional<FFrameRate> Rate = FollowedTimeStepRate(CachedTimestep);
	if (!Rate.IsSet()) return false;
	Out.Numerator = Rate.GetValue().Numerator;
	Out.Denominator = Rate.GetValue().Denominator;
	Out.Name = FString::FromInt(Out.Numerator);
	Out.Value = static_cast<float>(Out.Numerator) / static_cast<float>(Out.Denominator);
	return true;
}

// Changes the rate on the live time step object. Types other than the three below are left as they
// are.
void FVantorSyncManager::SetTimeStepFrameRate(const FFrameRatePreset& Rate)
{
	UpdateCachedProviders();
	if (!CachedTimestep)
	{
		HandleTimestepChanged(UGenlockedFixedRateCustomTimeStep::StaticClass(), true);
		// The new time step exists in the engine but not yet in the cache. Without this second
		// read the casts below would see null and the rate would be dropped.
		UpdateCachedProviders();
	}
	const FFrameRate NewRate(Rate.Numerator, Rate.Denominator);
	if (UGenlockedFixedRateCustomTimeStep* Fixed = Cast<UGenlockedFixedRateCustomTimeStep>(CachedTimestep)) Fixed->FrameRate = NewRate;
	else if (UBlackmagicCustomTimeStep* Blackmagic = Cast<UBlackmagicCustomTimeStep>(CachedTimestep)) Blackmagic->MediaConfiguration.MediaMode.FrameRate = NewRate;
	else if (UAjaCustomTimeStep* Aja = Cast<UAjaCustomTimeStep>(CachedTimestep)) Aja->MediaConfiguration.MediaMode.FrameRate = NewRate;
}

float FVantorSyncManager::GetCurrentTimestepRate()
{
	UpdateCachedProviders();
	if (const TOptional<FFrameRate> Rate = FollowedTimeStepRate(CachedTimestep); Rate.IsSet())
	{
		return static_cast<float>(Rate.GetValue().Numerator) / static_cast<float>(Rate.GetValue().Denominator);
	}
	// With no time step, or one without a fixed rate, the equipped frame rate stands in.
	return UVantorFunctions::GetFrameRate(UVantorFunctions::GetEquippedFrameRate()).Value;
}

void FVantorSyncManager::SavePreviousTimestep()
{
	// A second save before a restore is ignored, so the original time step is not overwritten by
	// the temporary one that replaced it.
	if (bHasSavedPreviousTimestep) return;
	UpdateCachedProviders();
	PreviousTimestepClass = CachedTimestep ? CachedTimestep->GetClass() : nullptr;
	GetTimeStepFrameRate(PreviousTimestepFrameRate);
	bHasSavedPreviousTimestep = true;
}

void FVantorSyncManager::RestorePreviousTimestep()
{
	if (!bHasSavedPreviousTimestep) return;
	bHasSavedPreviousTimestep = false;
	// The class was saved and not the object, so a new instance is made and its rate has to be set
	// afterwards.
	HandleTimestepChanged(PreviousTimestepClass, true);
	// Skipped when there was no time step before: SetTimeStepFrameRate would install a fixed rate
	// one and undo the restore.
	if (PreviousTimestepClass) SetTimeStepFrameRate(PreviousTimestepFrameRate);
}
