/*
 * Sets a media profile up for a timecode provider and a custom time step from Blackmagic, AJA or
 * Live Link, and searches for a configuration that synchronizes. The two SetCustom methods choose
 * a set-up by the provider's class; with detection on, it starts a search that is spread over many
 * ticks. The Poll methods drive that search: they ask the engine whether it is synchronized and,
 * if not, call the matching Detect method to try the next candidate. Pass, index, timers and
 * polling flags live in members between those calls. Set the timecode provider before the time
 * step, because the time step can take its configuration or frame rate from it.
 */
#include "Sync/VantorMediaProfile.h"

#include "AjaCustomTimeStep.h"
#include "AjaDeviceProvider.h"
#include "AjaMediaOutput.h"
#include "AjaMediaSource.h"
#include "AjaTimecodeProvider.h"
#include "AssetToolsModule.h"
#include "BlackmagicCustomTimeStep.h"
#include "BlackmagicMediaOutput.h"
#include "BlackmagicMediaSource.h"
#include "BlackmagicTimecodeProvider.h"
#include "Engine/Engine.h"
#include "Features/IModularFeatures.h"
#include "GenlockedFixedRateCustomTimeStep.h"
#include "HAL/PlatformFileManager.h"
#include "ILiveLinkClient.h"
#include "IMediaIOCoreModule.h"
#include "LiveLinkMessageBusFinder.h"
#include "LiveLinkTimecodeProvider.h"
#include "MediaAssets/ProxyMediaOutput.h"
#include "MediaAssets/ProxyMediaSource.h"
#include "MediaBundle.h"
#include "MediaTexture.h"
#include "Misc/App.h"
#include "Misc/CString.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "Profile/MediaProfileSettings.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include <cstdarg>

namespace
{
	// The folders below are built from this one, and constants in a file are initialised from top
	// to bottom, so it has to stay first. Each folder ends in a slash, which MediaAssetPath relies
	// on.
	const FString MediaProfileFolder = TEXT("/Game/Vantor/MediaProfile/");
	const FString MediaProfileAssetName = TEXT("VantorMediaProfile");
	const FString BlackmagicFolder = MediaProfileFolder + TEXT("Blackmagic/");
	const FString AjaFolder = MediaProfileFolder + TEXT("Aja/");
	const FString BundlesFolder = MediaProfileFolder + TEXT("Bundles/");
	const FString MediaBundle01Name = TEXT("MediaBundle_01");
	const FString MediaBundle02Name = TEXT("MediaBundle_02");
	const FString MediaBundleTexture01Name = TEXT("T_MediaBundle_01_BC");
	const FName BlackmagicDeviceProviderName(TEXT("BlackMagic"));
	// In seconds, as it is compared with the summed DeltaSeconds of PollForTimecode.
	constexpr float LiveLinkDetectionInterval = 5.0f;
	// LogError compares whole lines with these, ignoring case, so the wording has to be exactly
	// that of the card library. A device number above 4 is not matched.
	const TArray<FString> BlackmagicInUseErrors = {
		TEXT("Device 1 can't be used because it's already being used as an input."),
		TEXT("Device 2 can't be used because it's already being used as an input."),
		TEXT("Device 3 can't be used because it's already being used as an input."),
		TEXT("Device 4 can't be used because it's already being used as an input."),
	};

	FString MediaAssetPath(const FString& Folder, const FString& Name)
	{
		// An object path names the asset twice: folder /Game/Vantor/MediaProfile/ and name
		// VantorMediaProfile give /Game/Vantor/MediaProfile/VantorMediaProfile.VantorMediaProfile.
		return Folder + Name + TEXT(".") + Name;
	}

	// The asset at that path, or a new one made with the asset tools whose package is noted for
	// saving. One of another class counts as missing for the steps that need its class.
	template <typename AssetType>
	AssetType* LoadOrCreateMediaAsset(const FString& Folder, const FString& Name, TArray<UPackage*>& ToSave)
	{
		// Loaded as a plain UObject so that an asset of another class is noticed too: the cast
		// then returns null, and no new asset is made on top of it.
		if (UObject* Existing = StaticLoadObject(UObject::StaticClass(), nullptr, *MediaAssetPath(Folder, Name)))
		{
			return Cast<AssetType>(Existing);
		}
		IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
		// The asset tools expect the package path without its final slash, so that one character
		// is cut off.
		AssetType* Created = Cast<AssetType>(AssetTools.CreateAsset(Name, Folder.LeftChop(1), AssetType::StaticClass(), nullptr));
		// Only a newly made asset is noted; SetupMediaProxies uses this to tell a new bundle from
		// a loaded one.
		if (Created) ToSave.AddUnique(Created->GetOutermost());
		return Created;
	}

	IMediaIOCoreDeviceProvider* BlackmagicDevices()
	{
		// Null when no provider is registered under that name; the callers then go on with an
		// empty list.
		return IMediaIOCoreModule::Get().GetDeviceProvider(BlackmagicDeviceProviderName);
	}

	// None, LTC and VITC carry over; anything else is none.
	EMediaIOTimecodeFormat AjaTimecodeFormat(EMediaIOTimecodeFormat Format)
	{
		switch (Format)
		{
		case EMediaIOTimecodeFormat::LTC: return EMediaIOTimecodeFormat::LTC;
		case EMediaIOTimecodeFormat::VITC: return EMediaIOTimecodeFormat::VITC;
		default: return EMediaIOTimecodeFormat::None;
		}
	}
}

FString UVantorMediaProfile::GetMediaProfileFolderLocation() { return MediaProfileFolder; }
FString UVantorMediaProfile::GetMediaProfileName() { return MediaProfileAssetName; }
FString UVantorMediaProfile::GetMediaProfileFullName() { return MediaAssetPath(MediaProfileFolder, MediaProfileAssetName); }

FString UVantorMediaProfile::GetMediaBundle_01MediaTextureFullName()
{
	// The bundle keeps its texture in a folder of its own, which gives
	// /Game/Vantor/MediaProfile/Bundles/MediaBundle_01_InnerAssets/ followed by the texture's
	// name, twice.
	return MediaAssetPath(BundlesFolder + MediaBundle01Name + TEXT("_InnerAssets/"), MediaBundleTexture01Name);
}

void UVantorMediaProfile::ApplyAndSave()
{
	Apply();
	SavePackage(GetOutermost(), false);
}

// Fills the same slots as SetupMediaProxies, two inputs and one output, with proxies that have
// nothing set behind them.
void UVantorMediaProfile::ReplaceWithProxyPlaceholders()
{
	MediaSources = {NewObject<UProxyMediaSource>(GetTransientPackage()), NewObject<UProxyMediaSource>(GetTransientPackage())};
	MediaOutputs = {NewObject<UProxyMediaOutput>(GetTransientPackage())};
}

// Null clears the provider and its class and leaves the media sources as they are. The profile is
// applied and saved at the end, after the set-up has filled it.
void UVantorMediaProfile::SetCustomTimecodeProvider(UTimecodeProvider* Provider, bool bDetect)
{
	TimecodeProvider = Provider;
	TimeCodeClass = FSoftClassPath(Provider ? Provider->GetClass() : nullptr);
	LiveLinkSources.Empty();
	if (Provider)
	{
		// Compared by exact class: a subclass of one of these three gets the proxy placeholders.
		const UClass* Class = Provider->GetClass();
		if (Class == UBlackmagicTimecodeProvider::StaticClass()) SetupForBlackMagicTimecode(bDetect);
		else if (Class == UAjaTimecodeProvider::StaticClass()) SetupForAJATimecode(bDetect);
		else if (Class == ULiveLinkTimecodeProvider::StaticClass()) SetupForLiveLinkTimecode(bDetect);
		else ReplaceWithProxyPlaceholders();
	}
	ApplyAndSave();
}

// Leaves the media sources and outputs alone, since those belong to the timecode set-up.
void UVantorMediaProfile::SetCustomTimestepProvider(UEngineCustomTimeStep* TimeStep, bool bDetect)
{
	CustomTimeStep = TimeStep;
	TimeStepClass = FSoftClassPath(TimeStep ? TimeStep->GetClass() : nullptr);
	if (TimeStep)
	{
		const UClass* Class = TimeStep->GetClass();
		if (Class == UBlackmagicCustomTimeStep::StaticClass()) SetupForBlackMagicTimeStep(bDetect);
		else if (Class == UAjaCustomTimeStep::StaticClass()) SetupForAJATimeStep(bDetect);
		else if (UGenlockedFixedRateCustomTimeStep* Fixed = Cast<UGenlockedFixedRateCustomTimeStep>(TimeStep))
		{
			// This time step has no hardware configuration to search for. It takes over the frame
			// rate of a Live Link timecode provider if one is already set, and otherwise keeps its
			// own.
			if (const ULiveLinkTimecodeProvider* LiveLink = Cast<ULiveLinkTimecodeProvider>(TimecodeProvider)) Fixed->FrameRate = LiveLink->GetQualifiedFrameTime().Rate;
		}
	}
	ApplyAndSave();
}

void UVantorMediaProfile::SetupForBlackMagicTimecode(bool bDetect)
{
	// An error left over from an earlier run would end the new search at its first step.
	bDetectedBlackmagicError = false;
	MediaSources.Empty();
	MediaOutputs.Empty();
	Apply();
	SetupMediaProxies(true, false);
	if (bDetect)
	{
		// The search starts at the first configuration of the first pass. One candidate is applied
		// right away; PollForTimecode asks for the others.
		TimecodeDetectionPass = 0;
		TimecodeDetectionIndex = 0;
		bPollingTimecode = true;
		DetectBlackMagicTimecode();
	}
	else if (UBlackmagicTimecodeProvider* Blackmagic = Cast<UBlackmagicTimecodeProvider>(TimecodeProvider))
	{
		// Without detection the provider gets the stored configuration, which PollForTimecode
		// writes after a successful search and ResetSettings clears. The media sources are then
		// brought to the same mode.
		Blackmagic->TimecodeFormat = SavedTimecodeFormat;
		Blackmagic->MediaConfiguration = SavedTimecodeConfig;
		SetBlackmagicTimecodeConfiguration(SavedTimecodeConfig, SavedTimecodeFormat);
	}
}

// Builds the AJA sources and output. Without detection nothing more happens, and the provider
// keeps the configuration it came with.
void UVantorMediaProfile::SetupForAJATimecode(bool bDetect)
{
	MediaSources.Empty();
	MediaOutputs.Empty();
	Apply();
	SetupMediaProxies(false, true);
	if (bDetect)
	{
		TimecodeDetectionPass = 0;
		TimecodeDetectionIndex = 0;
		bPollingTimecode = true;
		DetectAJATimecode();
	}
}

void UVantorMediaProfile::SetupForLiveLinkTimecode(bool bDetect)
{
	ReplaceWithProxyPlaceholders();
	if (!bDetect) return;
	// Answers to the network poll arrive with a delay, so nothing is detected here;
	// PollForTimecode makes the first attempt after its interval.
	LiveLinkFinder = ULiveLinkMessageBusFinder::ConstructMessageBusFinder();
	LiveLinkFinder->PollNetwork();
	TimecodeDetectionPass = 0;
	TimecodeDetectionIndex = 0;
	bPollingTimecode = true;
	// Lets DetectLiveLinkTimecode wait once in this search for subjects to appear.
	bLiveLinkSubjectsAwaited = false;
}

void UVantorMediaProfile::SetupForBlackMagicTimeStep(bool bDetect)
{
	if (bDetect)
	{
		bPollingTimestep = true;
		// Makes the first attempt prefer the configuration of a timecode provider that is already
		// synchronized.
		bFirstTimestepDetection = true;
		TimestepDetectionIndex = 0;
		DetectBlackMagicTimestep();
	}
	else if (UBlackmagicCustomTimeStep* Blackmagic = Cast<UBlackmagicCustomTimeStep>(CustomTimeStep))
	{
		Blackmagic->MediaConfiguration = SavedTimestepConfig;
	}
}

void UVantorMediaProfile::SetupForAJATimeStep(bool bDetect)
{
	if (bDetect)
	{
		bPollingTimestep = true;
		bFirstTimestepDetection = true;
		TimestepDetectionIndex = 0;
		DetectAJATimestep();
	}
	else if (UAjaCustomTimeStep* Aja = Cast<UAjaCustomTimeStep>(CustomTimeStep))
	{
		Aja->MediaConfiguration = SavedTimestepConfig;
	}
}

// Loads or creates two sources, an output and two bundles, then connects them with the bundles,
// the project's proxies and this profile. Blackmagic wins if both flags are set; with neither, the
// inputs and the output stay null. Saving waits until the end so that the packages are written
// with their final links.
void UVantorMediaProfile::SetupMediaProxies(bool bBlackmagic, bool bAja)
{
	FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools"));
	TArray<UPackage*> ToSave;
	UMediaSource* Input1 = nullptr;
	UMediaSource* Input2 = nullptr;
	UMediaOutput* Output = nullptr;
	if (bBlackmagic)
	{
		UBlackmagicMediaSource* Source1 = LoadOrCreateMediaAsset<UBlackmagicMediaSource>(BlackmagicFolder, TEXT("BlackMagicInputSource_01"), ToSave);
		UBlackmagicMediaSource* Source2 = LoadOrCreateMediaAsset<UBlackmagicMediaSource>(BlackmagicFolder, TEXT("BlackMagicInputSource_02"), ToSave);
		for (UBlackmagicMediaSource* Source : {Source1, Source2})
		{
			// The mode is assigned by SetBlackmagicTimecodeConfiguration, so the source must not
			// look for one itself. A source is null when an asset of another class lies at its
			// path.
			if (Source) Source->bAutoDetectInput = false;
		}
		Input1 = Source1;
		Input2 = Source2;
		Output = LoadOrCreateMediaAsset<UBlackmagicMediaOutput>(BlackmagicFolder, TEXT("BlackMagicOutputSource_01"), ToSave);
	}
	else if (bAja)
	{
		Input1 = LoadOrCreateMediaAsset<UAjaMediaSource>(AjaFolder, TEXT("AjaInputSource_01"), ToSave);
		Input2 = LoadOrCreateMediaAsset<UAjaMediaSource>(AjaFolder, TEXT("AjaInputSource_02"), ToSave);
		Output = LoadOrCreateMediaAsset<UAjaMediaOutput>(AjaFolder, TEXT("AjaOutputSource_01"), ToSave);
	}

	UMediaBundle* Bundles[2] = {};
	const FString BundleNames[2] = {MediaBundle01Name, MediaBundle02Name};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		// A list for this bundle alone: an entry in it means that the bundle is new and still
		// needs its media player and texture, while a loaded bundle keeps the ones it has.
		TArray<UPackage*> Created;
		Bundles[Index] = LoadOrCreateMediaAsset<UMediaBundle>(BundlesFolder, BundleNames[Index], Created);
		if (Bundles[Index] && Created.Num() > 0 && Bundles[Index]->CreateInternalsEditor())
		{
			ToSave.AddUnique(Bundles[Index]->GetMediaPlayer()->GetOutermost());
			ToSave.AddUnique(Bundles[Index]->GetMediaTexture()->GetOutermost());
		}
	}
	// Set on loaded bundles too, so they follow when the profile changes from one make of card to
	// the other.
	if (Bundles[0]) Bundles[0]->MediaSource = Input1;
	if (Bundles[1]) Bundles[1]->MediaSource = Input2;

	UProxyMediaSource* Proxy1 = NewObject<UProxyMediaSource>(GetTransientPackage());
	UProxyMediaSource* Proxy2 = NewObject<UProxyMediaSource>(GetTransientPackage());
	UProxyMediaOutput* ProxyOutput = NewObject<UProxyMediaOutput>(GetTransientPackage());
	Proxy1->SetMediaSource(Input1);
	Proxy2->SetMediaSource(Input2);
	ProxyOutput->SetMediaOutput(Output);
	// The engine pairs these proxies with the profile's sources and outputs by position, so their
	// order has to match MediaSources and MediaOutputs below.
	GetMutableDefault<UMediaProfileSettings>()->SetMediaSourceProxy({Proxy1, Proxy2});
	GetMutableDefault<UMediaProfileSettings>()->SetMediaOutputProxy({ProxyOutput});

	// The set-ups before this empty the arrays, so they are grown to hold the two inputs and the output.
	if (MediaSources.Num() < 2) MediaSources.SetNum(2);
	if (MediaOutputs.Num() < 1) MediaOutputs.SetNum(1);
	MediaSources[0] = Input1;
	MediaSources[1] = Input2;
	MediaOutputs[0] = Output;

	for (UMediaBundle* Bundle : Bundles)
	{
		// Covers new and loaded bundles alike, since both had their source changed above.
		// AddUnique keeps a package from being saved twice.
		if (Bundle) ToSave.AddUnique(Bundle->GetOutermost());
	}
	ToSave.AddUnique(GetOutermost());
	for (UPackage* Package : ToSave) SavePackage(Package, false);
}

// Pairs media sources with devices by position and stops at the shorter list: with two sources and
// one device, only the first source is set. The video mode comes from the configuration, the
// device from the card list, so the inputs do not all end up on the same device.
void UVantorMediaProfile::SetBlackmagicTimecodeConfiguration(const FMediaIOConfiguration& Configuration, EMediaIOAutoDetectableTimecodeFormat)
{
	IMediaIOCoreDeviceProvider* Provider = BlackmagicDevices();
	const TArray<FMediaIODevice> Devices = Provider ? Provider->GetDevices() : TArray<FMediaIODevice>();
	for (int32 Index = 0; Index < MediaSources.Num() && Index < Devices.Num(); ++Index)
	{
		UBlackmagicMediaSource* Source = Cast<UBlackmagicMediaSource>(MediaSources[Index]);
		if (!Source) continue;
		Source->bAutoDetectInput = false;
		Source->AutoDetectableTimecodeFormat = EMediaIOAutoDetectableTimecodeFormat::Auto;
		Source->MediaConfiguration.MediaConnection.Device = Devices[Index];
		Source->MediaConfiguration.MediaMode = Configuration.MediaMode;
	}
	Apply();
}

bool UVantorMediaProfile::OpenMediaBundleSource(UMediaTexture*& InOutTexture)
{
	UMediaBundle* Bundle = LoadObject<UMediaBundle>(nullptr, *MediaAssetPath(BundlesFolder, MediaBundle01Name));
	if (!Bundle) return false;
	if (InOutTexture)
	{
		// The texture is connected to the bundle's player before the source is opened, so it is
		// ready when the first frame comes.
		InOutTexture->AutoClear = true;
		InOutTexture->SetMediaPlayer(Bundle->GetMediaPlayer());
		InOutTexture->UpdateResource();
		// Rooting keeps the texture through garbage collection even when no other object refers to
		// it.
		InOutTexture->AddToRoot();
	}
	if (!Bundle->OpenMediaSource()) return false;
	// Subscribed only after a successful open; the handle is kept so that CloseMediaBundleSource
	// can remove exactly this binding.
	MediaStateChangedHandle = Bundle->OnMediaStateChanged().AddUObject(this, &UVantorMediaProfile::OnMediaStateChanged);
	return true;
}

bool UVantorMediaProfile::CloseMediaBundleSource()
{
	UMediaBundle* Bundle = LoadObject<UMediaBundle>(nullptr, *MediaAssetPath(BundlesFolder, MediaBundle01Name));
	if (!Bundle) return false;
	// The handler is removed before the source closes. Otherwise the state change caused by
	// closing could reach OnMediaStateChanged and set off its broadcast.
	if (MediaStateChangedHandle.IsValid()) Bundle->OnMediaStateChanged().Remove(MediaStateChangedHandle);
	MediaStateChangedHandle.Reset();
	Bundle->CloseMediaSource();
	UMediaPlayer* Player = Bundle->GetMediaPlayer();
	if (!Player) return false;
	Player->Close();
	return true;
}

void UVantorMediaProfile::OnMediaStateChanged(bool bIsPlaying)
{
	// Only a stop is passed on, with true; PollForTimecode broadcasts false once the timecode has
	// synchronized.
	if (!bIsPlaying) FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(true);
}

// Writes the package to the file that belongs to its long name; a null package is ignored, and a
// failed save is logged.
void UVantorMediaProfile::SavePackage(UPackage* Package, bool)
{
	if (!Package) return;
	const FString Filename = FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension());
	Package->SetDirtyFlag(true);
	// The save would refuse a read-only file, as source control leaves one.
	if (FPackageName::DoesPackageExist(Package->GetName())) FPlatformFileManager::Get().GetPlatformFile().SetReadOnly(*Filename, false);
	FSavePackageArgs Args;
	// The save starts from objects that carry one of these flags, as assets do, and takes along
	// what they refer to within the package.
	Args.TopLevelFlags = RF_Public | RF_Standalone;
	// The package stays dirty, so the editor still offers to save it.
	if (!UPackage::SavePackage(Package, nullptr, *Filename, Args))
	{
		UE_LOG(VantorLog, Error, TEXT("Could not save %s to %s; it stays unsaved."), *Package->GetName(), *Filename);
	}
}

// Forgets the stored classes and configurations and saves, so that the reset outlasts the session.
// The provider and time step in use are not touched.
void UVantorMediaProfile::ResetSettings()
{
	bIsCurrentConfigurationValid = false;
	TimeCodeClass.Reset();
	TimeStepClass.Reset();
	SavedTimecodeConfig = FMediaIOConfiguration();
	SavedTimestepConfig = FMediaIOConfiguration();
	SavedTimecodeFormat = EMediaIOAutoDetectableTimecodeFormat::Auto;
	SavePackage(GetOutermost(), false);
}

// False means that polling should go on, true that it is over, whether the timecode synchronized
// or the candidates ran out. The timer lets time pass between attempts, so that a configuration
// can take hold before it is judged.
bool UVantorMediaProfile::PollForTimecode(float DeltaSeconds)
{
	TimecodePollTimer += DeltaSeconds;
	if (TimecodePollTimer < TimecodePollInterval) return false;
	UTimecodeProvider* EngineProvider = GEngine ? GEngine->GetTimecodeProvider() : nullptr;
	if (EngineProvider && EngineProvider->GetSynchronizationState() == ETimecodeProviderSynchronizationState::Synchronized && FApp::GetCurrentFrameTime().IsSet())
	{
		// The signal has to be seen several times before it is accepted. With a threshold of 3,
		// four polls raise the count from 0 to 4 and the fifth accepts it.
		if (TimecodePollCount <= TimecodePollThreshold)
		{
			++TimecodePollCount;
			TimecodePollTimer = 0.0f;
			return false;
		}
		TimecodePollCount = 0;
		bPollingTimecode = false;
		FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(false);
		if (UBlackmagicTimecodeProvider* Blackmagic = Cast<UBlackmagicTimecodeProvider>(TimecodeProvider))
		{
			// Stores what worked for a later set-up without detection, then gives the media
			// sources the same mode.
			SavedTimecodeConfig = Blackmagic->MediaConfiguration;
			SavedTimecodeFormat = Blackmagic->TimecodeFormat;
			SetBlackmagicTimecodeConfiguration(SavedTimecodeConfig, SavedTimecodeFormat);
		}
		return true;
	}
	// Not synchronized yet, so the next candidate is tried. True from a Detect method means that
	// the search goes on, and the timer starts again; false means that it has ended.
	if (Cast<UBlackmagicTimecodeProvider>(TimecodeProvider))
	{
		TimecodePollTimer = 0.0f;
		if (DetectBlackMagicTimecode()) return false;
		UE_LOG(VantorLog, Error, TEXT("No valid configuration was for an Blackmagic Timecode Provider!"));
	}
	else if (Cast<UAjaTimecodeProvider>(TimecodeProvider))
	{
		TimecodePollTimer = 0.0f;
		if (DetectAJATimecode()) return false;
		UE_LOG(VantorLog, Error, TEXT("No valid configuration was for an AJA Timecode Provider!"));
	}
	else if (Cast<ULiveLinkTimecodeProvider>(TimecodeProvider))
	{
		// Live Link providers answer slowly: the synchronized test above runs every tick meanwhile.
		if (TimecodePollTimer < LiveLinkDetectionInterval) return false;
		TimecodePollTimer = 0.0f;
		if (DetectLiveLinkTimecode()) return false;
		UE_LOG(VantorLog, Error, TEXT("No valid configuration was for an LiveLink Timecode Provider!"));
	}
	// Reached when the search has failed and also for a provider of another class, which has
	// nothing to detect.
	bPollingTimecode = false;
	return true;
}

// Works like PollForTimecode and has the same meaning of true and false, but watches the engine's
// custom time step.
bool UVantorMediaProfile::PollForTimestep(float DeltaSeconds)
{
	TimestepPollTimer += DeltaSeconds;
	if (TimestepPollTimer < TimestepPollInterval) return false;
	UEngineCustomTimeStep* EngineStep = GEngine ? GEngine->GetCustomTimeStep() : nullptr;
	const ECustomTimeStepSynchronizationState State = EngineStep ? EngineStep->GetSynchronizationState() : ECustomTimeStepSynchronizationState::Closed;
	if (EngineStep && State == ECustomTimeStepSynchronizationState::Synchronized)
	{
		// Counts confirmations as the timecode does: with a threshold of 3, the fifth synchronized
		// poll is accepted.
		if (TimestepPollCount <= TimestepPollThreshold)
		{
			++TimestepPollCount;
			TimestepPollTimer = 0.0f;
			return false;
		}
		TimestepPollCount = 0;
		bPollingTimestep = false;
		if (UBlackmagicCustomTimeStep* Blackmagic = Cast<UBlackmagicCustomTimeStep>(CustomTimeStep)) SavedTimestepConfig = Blackmagic->MediaConfiguration;
		return true;
	}
	// The current candidate is still locking on, and changing the configuration now would
	// interrupt it. The timer is not reset, so the state is looked at again on the next call.
	if (EngineStep && State == ECustomTimeStepSynchronizationState::Synchronizing) return false;
	if (Cast<UBlackmagicCustomTimeStep>(CustomTimeStep))
	{
		TimestepPollTimer = 0.0f;
		if (DetectBlackMagicTimestep()) return false;
		UE_LOG(VantorLog, Error, TEXT("No valid configuration was for an Blackmagic Timestep Provider!"));
	}
	else if (Cast<UAjaCustomTimeStep>(CustomTimeStep))
	{
		TimestepPollTimer = 0.0f;
		if (DetectAJATimestep()) return false;
		UE_LOG(VantorLog, Error, TEXT("No valid configuration was for an AJA Timestep Provider!"));
	}
	// A time step that is neither Blackmagic nor AJA comes straight here, since there are no
	// configurations to try for it.
	bPollingTimestep = false;
	return true;
}

// Applies one configuration per call and goes through the list twice. With 3 configurations, calls
// 1 to 3 try indices 0, 1 and 2, calls 4 to 6 try them again, and call 7 returns false. A reported
// Blackmagic error ends the search sooner.
bool UVantorMediaProfile::DetectBlackMagicTimecode()
{
	UBlackmagicTimecodeProvider* Blackmagic = Cast<UBlackmagicTimecodeProvider>(TimecodeProvider);
	if (!Blackmagic) return true;
	if (TimecodeDetectionPass >= 2 || bDetectedBlackmagicError)
	{
		bPollingTimecode = false;
		return false;
	}
	Blackmagic->TimecodeFormat = EMediaIOAutoDetectableTimecodeFormat::Auto;
	IMediaIOCoreDeviceProvider* Provider = BlackmagicDevices();
	const TArray<FMediaIOConfiguration> Configurations = Provider ? Provider->GetConfigurations(true, false) : TArray<FMediaIOConfiguration>();
	if (Configurations.Num() == 0) return false;
	// The list is fetched anew on each call and may have become shorter since the last one; the
	// minimum keeps the index within it.
	Blackmagic->MediaConfiguration = Configurations[FMath::Min(TimecodeDetectionIndex, Configurations.Num() - 1)];
	// The inputs have to run in the mode being tried, so they follow the provider; this call also
	// applies the profile.
	SetBlackmagicTimecodeConfiguration(Blackmagic->MediaConfiguration, Blackmagic->TimecodeFormat);
	if (++TimecodeDetectionIndex >= Configurations.Num())
	{
		++TimecodeDetectionPass;
		TimecodeDetectionIndex = 0;
	}
	return true;
}

// Tries one configuration per call like the timecode search, but goes through the list once and
// has no pass counter.
bool UVantorMediaProfile::DetectBlackMagicTimestep()
{
	UBlackmagicCustomTimeStep* Blackmagic = Cast<UBlackmagicCustomTimeStep>(CustomTimeStep);
	if (!Blackmagic) return true;
	IMediaIOCoreDeviceProvider* Provider = BlackmagicDevices();
	const TArray<FMediaIOConfiguration> Configurations = Provider ? Provider->GetConfigurations(true, false) : TArray<FMediaIOConfiguration>();
	if (Configurations.Num() == 0)
	{
		TimestepDetectionIndex = 0;
		bPollingTimestep = false;
		return false;
	}
	FMediaIOConfiguration Chosen = Configurations[FMath::Min(TimestepDetectionIndex, Configurations.Num() - 1)];
	// A timecode provider that is already synchronized shows which configuration carries a signal,
	// so the first attempt takes that one in place of the list's entry.
	if (bFirstTimestepDetection)
	{
		bFirstTimestepDetection = false;
		const UBlackmagicTimecodeProvider* Timecode = Cast<UBlackmagicTimecodeProvider>(TimecodeProvider);
		if (Timecode && Timecode->GetSynchronizationState() == ETimecodeProviderSynchronizationState::Synchronized) Chosen = Timecode->MediaConfiguration;
	}
	Blackmagic->MediaConfiguration = Chosen;
	Apply();
	if (++TimestepDetectionIndex < Configurations.Num()) return true;
	TimestepDetectionIndex = 0;
	bPollingTimestep = false;
	return false;
}

bool UVantorMediaProfile::DetectAJATimecode()
{
	UAjaTimecodeProvider* Aja = Cast<UAjaTimecodeProvider>(TimecodeProvider);
	if (!Aja) return true;
	// The pass number also chooses the LTC reference: pass 0 takes the first, pass 1 the second.
	// With 2 references and 4 configurations, eight combinations are tried before the search gives
	// up.
	if (TimecodeDetectionPass >= 2)
	{
		bPollingTimecode = false;
		return false;
	}
	const FAjaDeviceProvider Devices;
	const TArray<FMediaIOVideoTimecodeConfiguration> Configurations = Devices.GetTimecodeConfiguration();
	const TArray<FMediaIOTimecodeReference> References = Devices.GetTimecodeReferences();
	const TArray<FMediaIODevice> CardDevices = Devices.GetDevices();
	if (Configurations.Num() == 0) return false;
	// A card with a single reference keeps it for the second pass.
	if (References.Num() > 0) Aja->LTCConfiguration = References[FMath::Min(TimecodeDetectionPass, References.Num() - 1)];
	const FMediaIOVideoTimecodeConfiguration& Chosen = Configurations[FMath::Min(TimecodeDetectionIndex, Configurations.Num() - 1)];
	Aja->VideoTimecodeConfiguration = Chosen;
	for (int32 Index = 0; Index < MediaSources.Num() && Index < CardDevices.Num(); ++Index)
	{
		UAjaMediaSource* Source = Cast<UAjaMediaSource>(MediaSources[Index]);
		if (!Source) continue;
		Source->MediaConfiguration = Chosen.MediaConfiguration;
		// Has to follow the line above, which copies the whole configuration with its device; each
		// source then gets the device at its own position.
		Source->MediaConfiguration.MediaConnection.Device = CardDevices[Index];
		Source->TimecodeFormat = AjaTimecodeFormat(Chosen.TimecodeFormat);
	}
	Apply();
	// At the end of the list the next pass begins at index 0, and with it the next reference.
	if (++TimecodeDetectionIndex >= Configurations.Num())
	{
		++TimecodeDetectionPass;
		TimecodeDetectionIndex = 0;
	}
	return true;
}

// The AJA counterpart of DetectBlackMagicTimestep: one candidate per call and one pass through the
// list.
bool UVantorMediaProfile::DetectAJATimestep()
{
	UAjaCustomTimeStep* Aja = Cast<UAjaCustomTimeStep>(CustomTimeStep);
	if (!Aja) return true;
	const TArray<FMediaIOVideoTimecodeConfiguration> Configurations = FAjaDeviceProvider().GetTimecodeConfiguration();
	if (Configurations.Num() == 0)
	{
		TimestepDetectionIndex = 0;
		bPollingTimestep = false;
		return false;
	}
	// A copy and not a reference, because the first attempt may replace it with the timecode
	// provider's configuration.
	FMediaIOVideoTimecodeConfiguration Chosen = Configurations[FMath::Min(TimestepDetectionIndex, Configurations.Num() - 1)];
	if (bFirstTimestepDetection)
	{
		bFirstTimestepDetection = false;
		const UAjaTimecodeProvider* Timecode = Cast<UAjaTimecodeProvider>(TimecodeProvider);
		if (Timecode && Timecode->GetSynchronizationState() == ETimecodeProviderSynchronizationState::Synchronized) Chosen = Timecode->VideoTimecodeConfiguration;
	}
	Aja->MediaConfiguration = Chosen.MediaConfiguration;
	Aja->TimecodeFormat = AjaTimecodeFormat(Chosen.TimecodeFormat);
	Apply();
	if (++TimestepDetectionIndex < Configurations.Num()) return true;
	TimestepDetectionIndex = 0;
	bPollingTimestep = false;
	return false;
}

// Goes through the providers that answered the network poll, connects to those the client does not
// have yet, and points the timecode provider at one of their subjects. TimecodeDetectionIndex
// moves on through the client's subjects across calls. False ends the search: no provider
// answered, there is no Live Link client, or the subjects are used up.
bool UVantorMediaProfile::DetectLiveLinkTimecode()
{
	if (!LiveLinkFinder.IsValid())
	{
		// Without a finder there are no results to read yet, so this call just sends the poll and
		// leaves reading to the next one.
		LiveLinkFinder = ULiveLinkMessageBusFinder::ConstructMessageBusFinder();
		LiveLinkFinder->PollNetwork();
		return true;
	}
	TArray<FProviderPollResultPtr> Results;
	LiveLinkFinder->GetPollResults(Results);
	if (Results.Num() == 0) return false;
	ULiveLinkTimecodeProvider* Provider = Cast<ULiveLinkTimecodeProvider>(TimecodeProvider);
	if (!Provider) return true;
	IModularFeatures& Features = IModularFeatures::Get();
	if (!Features.IsModularFeatureAvailable(ILiveLinkClient::ModularFeatureName)) return false;
	ILiveLinkClient& Client = Features.GetModularFeature<ILiveLinkClient>(ILiveLinkClient::ModularFeatureName);
	LiveLinkSources.Empty();
	for (const FProviderPollResultPtr& Result : Results)
	{
		auto FindSource = [&]() -> TOptional<FGuid> {
			for (const FGuid& Source : Client.GetSources())
			{
				// A source belongs to the provider when its type text equals the provider's name,
				// ignoring case.
				if (Client.GetSourceType(Source).ToString().Equals(Result->Name, ESearchCase::IgnoreCase)) return Source;
			}
			return {};
		};
		TOptional<FGuid> Match = FindSource();
		if (!Match.IsSet())
		{
			FLiveLinkSourceHandle Handle;
			// A new source gets its identifier from the client, so the search is repeated after
			// connecting.
			ULiveLinkMessageBusFinder::ConnectToProvider(*Result, Handle);
			Match = FindSource();
		}
		if (Match.IsSet()) LiveLinkSources.Add(Match.GetValue());

		// Both fields are reached by name through reflection. If the engine renamed one, the
		// compiler would not notice; the lookup would return null and the provider would be passed
		// over.
		FProperty* SubjectKeyProperty = Provider->GetClass()->FindPropertyByName(TEXT("SubjectKey"));
		FProperty* EvaluationProperty = Provider->GetClass()->FindPropertyByName(TEXT("Evaluation"));
		if (!SubjectKeyProperty || !EvaluationProperty) continue;
		const TArray<FLiveLinkSubjectKey> Subjects = Client.GetSubjects(true, true);
		// A source that has just been connected may not have announced its subjects. One further
		// interval is granted per search; if the list is still empty then, index 0 is invalid and
		// the search ends below.
		if (Subjects.Num() == 0 && !bLiveLinkSubjectsAwaited)
		{
			bLiveLinkSubjectsAwaited = true;
			return true;
		}
		if (!Subjects.IsValidIndex(TimecodeDetectionIndex))
		{
			TimecodeDetectionIndex = 0;
			return false;
		}
		const FGuid Source = Match.Get(FGuid());
		const FLiveLinkSubjectKey& Subject = Subjects[TimecodeDetectionIndex];
		// A subject from another source is passed over, but the index still moves on, so the next
		// attempt looks at the one after it.
		if (Subject.Source == Source)
		{
			// The name as the engine's text export quotes it, so that it cannot end the field early.
			const FString Name = Subject.SubjectName.ToString().Replace(TEXT("\\"), TEXT("\\\\")).Replace(TEXT("\""), TEXT("\\\""));
			// Backslashes are doubled before quotes are escaped; the other order would double the
			// backslashes just put before the quotes. A subject named Cam "A" appears in the field
			// as Cam \"A\".
			const FString KeyText = TEXT("(Source=") + Source.ToString(EGuidFormats::Digits) + TEXT(",SubjectName=(Name=\"") + Name + TEXT("\"))");
			SubjectKeyProperty->ImportText_InContainer(*KeyText, Provider, Provider, 0);
			EvaluationProperty->ImportText_InContainer(TEXT("Latest"), Provider, Provider, 0);
			// The imports only write the fields. This notification lets the provider react to its
			// new key as it would to an edit in the details panel, so it has to follow both.
			FPropertyChangedEvent Changed(SubjectKeyProperty);
			Provider->PostEditChangeProperty(Changed);
		}
		++TimecodeDetectionIndex;
	}
	return true;
}

// Takes error lines in printf style and looks for one kind: a device that is already in use as an
// input. Such a line is logged and reported to the sync manager; other lines are dropped.
void UVantorMediaProfile::LogError(const TCHAR* Format, ...)
{
	va_list Arguments;
	va_start(Arguments, Format);
	// The card library's lines are short; longer ones are cut, as the engine's buffer does.
	TCHAR Buffer[1024];
	FCString::GetVarArgs(Buffer, UE_ARRAY_COUNT(Buffer), Format, Arguments);
	const FString Text(Buffer);
	va_end(Arguments);
	for (const FString& InUse : BlackmagicInUseErrors)
	{
		// The whole line must be equal, so one with any further text does not count.
		if (Text.Equals(InUse, ESearchCase::IgnoreCase))
		{
			UE_LOG(VantorLog, Error, TEXT("Detected error [%s] with Blackmagic detection"), *Text);
			FVantorRuntimeBehaviour::GetInstance()->SyncManager.SetDetectedBlackmagicError(true);
			return;
		}
	}
}

// The lower levels are accepted and dropped; only LogError looks at what it is given.
void UVantorMediaProfile::LogWarning(const TCHAR*, ...) {}
void UVantorMediaProfile::LogInfo(const TCHAR*, ...) {}
void UVantorMediaProfile::LogVerbose(const TCHAR*, ...) {}
