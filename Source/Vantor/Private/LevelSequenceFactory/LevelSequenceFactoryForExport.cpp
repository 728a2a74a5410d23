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

	bool FitsFrameNumber(int64 Ticks) { return Ticks >= std::numeric_limits<int32>::min() && Ticks <= std::numeric_limits<int32>::max(); }

	// A rate a movie scene can show and divide by: both terms positive 32-bit numbers.
	bool IsUsableRate(const Tessaly::FrameRatePreset& Rate)
	{
		constexpr uint64 Most = std::numeric_limits<int32>::max();
		return Rate.Numerator > 0 && Rate.Denominator > 0 && Rate.Numerator <= Most && Rate.Denominator <= Most;
	}

	// Moves the sections and the range to the take's timecode, when every one of their frame
	// numbers still fits after the move; false, with nothing moved, when one would wrap.
	bool MoveToTimecode(UMovieScene& MovieScene, const FTimecode& StartTimecode, FFrameNumber FirstTick, FFrameNumber EndTick)
	{
		const FFrameRate DisplayRate = MovieScene.GetDisplayRate();
		const FFrameRate TickResolution = MovieScene.GetTickResolution();
		// Display frame x (R.num x D.den) / (R.den x D.num), in exact integers.
		const int64 Start = FloorDivide(int64(StartTimecode.ToFrameNumber(DisplayRate).Value) * TickResolution.Numerator * DisplayRate.Denominator,
			int64(TickResolution.Denominator) * DisplayRate.Numerator);
		const int64 Shift = Start - MovieScene.GetPlaybackRange().GetLowerBoundValue().Value;
		// The range keeps its length: the take's first frame moves to the timecode.
		const int64 End = Start + int64(EndTick.Value) - int64(FirstTick.Value);
		bool bFits = FitsFrameNumber(Start) && FitsFrameNumber(End);
		for (const UMovieSceneSection* Section : MovieScene.GetAllSections())
		{
			const TRange<FFrameNumber> Range = Section->GetRange();
			if (Range.HasLowerBound()) bFits = bFits && FitsFrameNumber(Range.GetLowerBoundValue().Value + Shift);
			if (Range.HasUpperBound()) bFits = bFits && FitsFrameNumber(Range.GetUpperBoundValue().Value + Shift);
		}
		if (!bFits) return false;
		if (Shift != 0)
		{
			for (UMovieSceneSection* Section : MovieScene.GetAllSections()) Section->MoveSection(FFrameNumber(static_cast<int32>(Shift)));
		}
		MovieScene.SetPlaybackRange(TRange<FFrameNumber>(FFrameNumber(static_cast<int32>(Start)), FFrameNumber(static_cast<int32>(End))), false);
		return true;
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
	int32 FrameCount = 0;
	int32 RecordingId = 0;
	Tessaly::ReviewExportSettings TaskSettings;
	EXP_GetNextTaskSettings(&FrameCount, &TaskSettings, &RecordingId);
	Tessaly::FrameRatePreset Rate;
	if (RecordingId != 0 && REC_GetFrameRatePreset(RecordingId, &Rate) && !IsUsableRate(Rate))
	{
		UE_LOG(VantorLog, Error, TEXT("Take %d has the frame rate %llu/%llu, which a level sequence cannot use: no sequence is made for it."), RecordingId,
			static_cast<unsigned long long>(Rate.Numerator), static_cast<unsigned long long>(Rate.Denominator));
		return nullptr;
	}

	ULevelSequence* Sequence = NewObject<ULevelSequence>(InParent, ULevelSequence::StaticClass(), InName, static_cast<EObjectFlags>(Flags | RF_Transactional));
	Sequence->Initialize();
	UMovieScene* MovieScene = Sequence->GetMovieScene();
	const UMovieSceneToolsProjectSettings* Defaults = GetDefault<UMovieSceneToolsProjectSettings>();
	const FFrameRate TickResolution = MovieScene->GetTickResolution();
	MovieScene->SetPlaybackRange(FactoryTicks(Defaults->DefaultStartTime, TickResolution), FactoryTicks(Defaults->DefaultDuration, TickResolution).Value);
	if (RecordingId == 0) return Sequence;

	Tessaly::Timecode CoreTimecode;
	REC_GetStartingTimecode(RecordingId, &CoreTimecode);
	const FTimecode StartTimecode(CoreTimecode.Hours, CoreTimecode.Minutes, CoreTimecode.Seconds, CoreTimecode.Frames, CoreTimecode.DropFrameFormat);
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

	if (UVantorFunctions::GetReviewExportSettings().bStartAtEmbeddedTimecode && !MoveToTimecode(*MovieScene, StartTimecode, FirstTick, EndTick))
	{
		UE_LOG(VantorLog, Warning, TEXT("Take %d cannot start at its timecode %s: its frames would pass the sequence's last frame number. Its sequence starts at 0."),
			RecordingId, *StartTimecode.ToString());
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
