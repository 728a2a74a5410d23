#include "LevelSequenceFactory/LevelSequenceFactoryForExport.h"

#include "AssetToolsModule.h"
#include "LevelSequence.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "MovieScene.h"
#include "MovieSceneSection.h"
#include "MovieSceneToolsProjectSettings.h"
#include "MovieScene/VantorMetadataSection.h"
#include "UObject/Package.h"
#include "VantorFunctions.h"
#include "VantorEditorLog.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/ExpApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

#include <cmath>
#include <limits>

using namespace Tessaly::API;

namespace
{
	FFrameNumber FactoryTicks(double Seconds, FFrameRate TickResolution)
	{
		const double Ticks = std::floor(Seconds * TickResolution.Numerator / TickResolution.Denominator);
		return FFrameNumber(static_cast<int32>(FMath::Clamp(Ticks, double(std::numeric_limits<int32>::min()), double(std::numeric_limits<int32>::max()))));
	}

	int64 FloorDivide(int64 Dividend, int64 Divisor)
	{
		const int64 Quotient = Dividend / Divisor;
		return Quotient * Divisor > Dividend ? Quotient - 1 : Quotient;
	}

	// The exclusive end that lets the last frame play: the start of the display frame after the
	// one the last key lies in, so always after the key. Whole ticks in exact integers, since at
	// 30000/1001 a frame is 800.8 ticks.
	FFrameNumber EndAfterLastKey(FFrameNumber LastKey, FFrameRate DisplayRate, FFrameRate TickResolution)
	{
		const int64 TicksPerSecondNumerator = TickResolution.Numerator;
		const int64 TicksPerSecondDenominator = TickResolution.Denominator;
		int64 End = int64(LastKey.Value) + 1;
		if (DisplayRate.Numerator > 0 && DisplayRate.Denominator > 0 && TicksPerSecondNumerator > 0 && TicksPerSecondDenominator > 0)
		{
			// Display frame = key × (R.den × D.num) / (R.num × D.den).
			const int64 FrameDivisor = TicksPerSecondNumerator * DisplayRate.Denominator;
			const int64 Frame = FloorDivide(int64(LastKey.Value) * TicksPerSecondDenominator * DisplayRate.Numerator, FrameDivisor);
			const int64 TickDivisor = TicksPerSecondDenominator * DisplayRate.Numerator;
			End = -FloorDivide(-(Frame + 1) * FrameDivisor, TickDivisor);
		}
		return FFrameNumber(static_cast<int32>(FMath::Clamp<int64>(End, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max())));
	}
}

ULevelSequenceFactoryForExport::ULevelSequenceFactoryForExport(const FObjectInitializer& ObjectInitializer) : UFactory(ObjectInitializer)
{
	SupportedClass = ULevelSequence::StaticClass();
	bCreateNew = true;
	bEditAfterNew = false;
}

UObject* ULevelSequenceFactoryForExport::FactoryCreateNew(UClass*, UObject* InParent, FName InName, EObjectFlags Flags, UObject*, FFeedbackContext*)
{
	ULevelSequence* Sequence = NewObject<ULevelSequence>(InParent, ULevelSequence::StaticClass(), InName, static_cast<EObjectFlags>(Flags | RF_Transactional));
	Sequence->Initialize();
	UMovieScene* MovieScene = Sequence->GetMovieScene();
	const UMovieSceneToolsProjectSettings* Defaults = GetDefault<UMovieSceneToolsProjectSettings>();
	const FFrameRate TickResolution = MovieScene->GetTickResolution();
	MovieScene->SetPlaybackRange(FactoryTicks(Defaults->DefaultStartTime, TickResolution), FactoryTicks(Defaults->DefaultDuration, TickResolution).Value);

	int32 FrameCount = 0;
	int32 RecordingId = 0;
	Tessaly::ReviewExportSettings TaskSettings;
	EXP_GetNextTaskSettings(&FrameCount, &TaskSettings, &RecordingId);
	if (RecordingId == 0) return Sequence;

	Tessaly::Timecode CoreTimecode;
	REC_GetStartingTimecode(RecordingId, &CoreTimecode);
	const FTimecode StartTimecode(CoreTimecode.Hours, CoreTimecode.Minutes, CoreTimecode.Seconds, CoreTimecode.Frames, CoreTimecode.DropFrameFormat);
	Tessaly::FrameRatePreset Rate;
	REC_GetFrameRatePreset(RecordingId, &Rate);
	MovieScene->SetDisplayRate(FFrameRate(static_cast<int32>(Rate.Numerator), static_cast<int32>(Rate.Denominator)));

	double FirstTime = 0.0;
	double LastTime = 1.0;
	Tessaly::AnimationState Scratch;
	EXP_GetNextTaskFrameState(0, &FirstTime, &Scratch);
	EXP_GetNextTaskFrameState(static_cast<uint32>(FrameCount - 1), &LastTime, &Scratch);
	const FFrameNumber FirstTick = FactoryTicks(FirstTime, TickResolution);
	// From the last key's own tick, which counts a hair below a whole tick as that tick.
	const FFrameNumber EndTick = FrameCount > 0
		? EndAfterLastKey(ExportSystem::KeyTimeForExport(LastTime, TickResolution), MovieScene->GetDisplayRate(), TickResolution)
		: FirstTick;
	MovieScene->SetPlaybackRange(TRange<FFrameNumber>(FirstTick, EndTick));

	ExportSystem& Export = FVantorRuntimeBehaviour::GetInstance()->Export;
	const FVantorIdentifier Recording{static_cast<uint32>(RecordingId)};
	FGuid ComponentBinding;
	UVantorMetadataMovieSceneSection* MetadataSection = nullptr;
	const FGuid CameraBinding = Export.AddCameraToLevelSequence(Sequence, Recording, ComponentBinding, MetadataSection, StartTimecode);
	Export.AddCameraLensAnimation(Sequence, ComponentBinding, MetadataSection, static_cast<uint32>(FrameCount), StartTimecode);
	Export.AddCameraAnimation(Sequence, CameraBinding, static_cast<uint32>(FrameCount), StartTimecode);

	if (UVantorFunctions::GetReviewExportSettings().bStartAtEmbeddedTimecode)
	{
		const FFrameRate DisplayRate = MovieScene->GetDisplayRate();
		const FFrameNumber Start = FFrameRate::TransformTime(FFrameTime(StartTimecode.ToFrameNumber(DisplayRate)), DisplayRate, TickResolution).GetFrame();
		const FFrameNumber Shift = Start - MovieScene->GetPlaybackRange().GetLowerBoundValue();
		if (Shift.Value != 0)
		{
			for (UMovieSceneSection* Section : MovieScene->GetAllSections()) Section->MoveSection(Shift);
		}
		// The range keeps its length: the take's first frame moves to the timecode.
		const int64 End = int64(Start.Value) + int64(EndTick.Value) - int64(FirstTick.Value);
		MovieScene->SetPlaybackRange(TRange<FFrameNumber>(Start, FFrameNumber(static_cast<int32>(FMath::Clamp<int64>(End, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max())))), false);
	}

	if (ULevelSequence* Master = UVantorFunctions::GetRecordingMasterSequence(Recording))
	{
		Tessaly::MasterSequenceSettings MasterSettings;
		REV_GetMasterSequenceSettings(RecordingId, &MasterSettings);
		double MasterTime = 0.0;
		if (MasterSettings.bHasCustomFrameOffset) Export.AddMasterSequenceToLevelSequence(Sequence, Master, MasterSettings.MasterSequenceStartOffset, StartTimecode);
		else if (EXP_GetNextTaskMSTTime(0, &MasterTime)) Export.AddMasterSequenceToLevelSequence(Sequence, Master, MasterTime, StartTimecode);
	}
	return Sequence;
}

UObject* ULevelSequenceFactoryForExport::CreateLevelSequenceForExport(uint32 RecordingId, FString Name, FString Folder)
{
	// The factory builds the queue's next task: a request for any other take would get its data.
	int32 FrameCount = 0;
	int32 NextRecordingId = 0;
	Tessaly::ReviewExportSettings TaskSettings;
	EXP_GetNextTaskSettings(&FrameCount, &TaskSettings, &NextRecordingId);
	if (static_cast<uint32>(NextRecordingId) != RecordingId)
	{
		UE_LOG(VantorLog, Error, TEXT("No level sequence made for take %u: the next export task is of take %d."), RecordingId, NextRecordingId);
		return nullptr;
	}
	IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
	ULevelSequenceFactoryForExport* Factory = NewObject<ULevelSequenceFactoryForExport>(GetTransientPackage(), ULevelSequenceFactoryForExport::StaticClass());
	UObject* Asset = AssetTools.CreateAsset(Name, Folder, ULevelSequence::StaticClass(), Factory);
	if (!Asset)
	{
		UE_LOG(VantorLog, Error, TEXT("Could not create the level sequence %s in %s."), *Name, *Folder);
		return nullptr;
	}
	UPackage* Package = Asset->GetPackage();
	const FString File = FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension());
	FSavePackageArgs Args;
	Args.TopLevelFlags = RF_Public | RF_Standalone;
	if (UPackage::SavePackage(Package, Asset, *File, Args)) return Asset;
	// Kept in memory with its package dirty, so the editor still offers to save it.
	UE_LOG(VantorLog, Error, TEXT("Could not save the level sequence %s to %s."), *Package->GetName(), *File);
	return nullptr;
}
