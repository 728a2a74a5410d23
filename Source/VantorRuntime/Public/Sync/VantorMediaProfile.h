// The plug-in's own media profile asset: through it the sync manager sets the engine's timecode
// provider and genlock, the capture-card inputs and output, and the media bundle of the Simulcam
// media plate. It keeps the last confirmed choice with its device configurations, and runs the
// device polling that finds a configuration that synchronizes.
#pragma once

#include "CoreMinimal.h"
#include "MediaIOCoreDefinitions.h"
#include "Profile/MediaProfile.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"

#include "VantorMediaProfile.generated.h"

class UMediaTexture;
class ULiveLinkMessageBusFinder;

/** A media profile that derives from UMediaProfile so we can access it's protected members */
UCLASS(BlueprintType)
class VANTORRUNTIME_API UVantorMediaProfile : public UMediaProfile
{
	GENERATED_BODY()

public:
	/** Is the current Timecode and/or Timestep valid. */
	UPROPERTY()
	bool bIsCurrentConfigurationValid = false;
	/** Class path to the current Timecode. */
	UPROPERTY()
	FSoftClassPath TimeCodeClass;
	/** Class path to the current Timestep. */
	UPROPERTY()
	FSoftClassPath TimeStepClass;
	/** The current Timecodes media configuration. */
	UPROPERTY()
	FMediaIOConfiguration SavedTimecodeConfig;
	/** The current Timesteps media configuration. */
	UPROPERTY()
	FMediaIOConfiguration SavedTimestepConfig;
	/** The current Timecodes timecode format. */
	UPROPERTY()
	EMediaIOAutoDetectableTimecodeFormat SavedTimecodeFormat = EMediaIOAutoDetectableTimecodeFormat::Auto;

	static FString GetMediaProfileFolderLocation();
	static FString GetMediaProfileName();
	static FString GetMediaProfileFullName();
	static FString GetMediaBundle_01MediaTextureFullName();

	void SetCustomTimecodeProvider(UTimecodeProvider* Provider, bool bDetect);
	void SetCustomTimestepProvider(UEngineCustomTimeStep* TimeStep, bool bDetect);
	// The flag does not change what is saved.
	static void SavePackage(UPackage* Package, bool bFromInit);
	void ResetSettings();
	void ResetLiveLinkSources() { LiveLinkSources.Empty(); }
	bool OpenMediaBundleSource(UMediaTexture*& InOutTexture);
	bool CloseMediaBundleSource();

	/** Callback when the media bundles media state is changed. */
	UFUNCTION()
	void OnMediaStateChanged(bool bIsPlaying);

	// Device polling: true once it has finished, successfully or not.
	bool PollForTimecode(float DeltaSeconds);
	bool PollForTimestep(float DeltaSeconds);
	bool IsPollingTimecode() const { return bPollingTimecode; }
	bool IsPollingTimestep() const { return bPollingTimestep; }
	void CancelTimecodePolling() { bPollingTimecode = false; }
	void CancelTimestepPolling() { bPollingTimestep = false; }

	void SetOverrideTimecodeProvider(bool bOverride) { bOverrideTimecodeProvider = bOverride; }
	void SetOverrideCustomTimestepProvider(bool bOverride) { bOverrideCustomTimeStep = bOverride; }
	void SetDetectedBlackmagicError(bool bDetected) { bDetectedBlackmagicError = bDetected; }

	static void LogError(const TCHAR* Format, ...);
	static void LogWarning(const TCHAR* Format, ...);
	static void LogInfo(const TCHAR* Format, ...);
	static void LogVerbose(const TCHAR* Format, ...);

private:
	void SetupForAJATimecode(bool bDetect);
	void SetupForBlackMagicTimecode(bool bDetect);
	void SetupForLiveLinkTimecode(bool bDetect);
	void SetupForAJATimeStep(bool bDetect);
	void SetupForBlackMagicTimeStep(bool bDetect);
	void SetupMediaProxies(bool bBlackmagic, bool bAja);
	void ReplaceWithProxyPlaceholders();
	void SetBlackmagicTimecodeConfiguration(const FMediaIOConfiguration& Configuration, EMediaIOAutoDetectableTimecodeFormat Format);
	bool DetectBlackMagicTimecode();
	bool DetectBlackMagicTimestep();
	bool DetectLiveLinkTimecode();
	bool DetectAJATimecode();
	bool DetectAJATimestep();
	void ApplyAndSave();

	TWeakObjectPtr<ULiveLinkMessageBusFinder> LiveLinkFinder;
	bool bLiveLinkSubjectsAwaited = false;
	TArray<FGuid> LiveLinkSources;
	int32 TimecodePollThreshold = 1;
	int32 TimecodePollCount = 0;
	bool bPollingTimecode = false;
	int32 TimecodeDetectionPass = 0;
	int32 TimecodeDetectionIndex = 0;
	float TimecodePollTimer = 0.0f;
	float TimecodePollInterval = 0.5f;
	int32 TimestepPollThreshold = 1;
	int32 TimestepPollCount = 0;
	bool bPollingTimestep = false;
	float TimestepPollTimer = 0.0f;
	float TimestepPollInterval = 0.5f;
	int32 TimestepDetectionIndex = 0;
	bool bFirstTimestepDetection = true;
	bool bDetectedBlackmagicError = false;
	FDelegateHandle MediaStateChangedHandle;
};
