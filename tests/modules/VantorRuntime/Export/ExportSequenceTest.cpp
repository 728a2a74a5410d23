/*
 * Records takes in a scripted engine session, exports them as level sequences and reads the result
 * back through the movie scene's own tracks, sections and channels. Most tests take the same path:
 * set the rate, equipment and timecode, record a take, change or delete what the export will look
 * up, export, then compare keys and ranges with the frame times and states the session captured
 * while the sequence was being made. The order matters, because a take keeps what was equipped and
 * set while it was recorded, whereas delegates, folders and the ND filter are read when the export
 * runs. Timecode, equipped profiles, delegate bindings and project defaults outlive a single test,
 * so tests that change them put them back. The last two tests form a pair across two processes,
 * joined by a text file.
 */
#include "Export/ExportSequenceSession.h"
#include "Sync/SecondEditorProcess.h"

#include "CameraProfile/VantorCameraProfile.h"
#include "CineCameraActor.h"
#include "Converters/CoreTextConverters.h"
#include "Converters/CurvePairConverters.h"
#include "Lenses/VantorLensProfile.h"
#include "MovieScene/VantorMetadataSection.h"
#include "MovieScene/VantorMetadataTrack.h"
#include "Misc/App.h"
#include "MovieSceneToolsProjectSettings.h"
#include "Sections/MovieSceneCameraCutSection.h"
#include "Sections/MovieSceneSpawnSection.h"
#include "Tracks/MovieScene3DTransformTrack.h"
#include "Tracks/MovieSceneCameraCutTrack.h"
#include "Tracks/MovieSceneFloatTrack.h"
#include "Tracks/MovieSceneSpawnTrack.h"
#include "Tracks/MovieSceneSubTrack.h"
#include "UObject/UObjectIterator.h"
#include "VantorFunctions.h"

#include "Tessaly/API/PkgApi.h"

#include <fstream>
#include <sstream>

using namespace Tessaly::API;

namespace
{
	using FExportSequence = FExportSequenceSession;

	// Name of the file below HOME through which the first editor hands the sequence's path and
	// description to the second one. Both tests build the path from this constant.
	const char* const SavedSequenceTextFile = "ExportedSequence.txt";

	// Finds the one track of a class under a binding. No track, several tracks or a track of
	// another class all give null, so a caller's null check also proves that there is exactly one.
	template <typename TrackClass>
	TrackClass* OnlyTrack(UMovieScene& MovieScene, const FGuid& Binding)
	{
		// The search covers the tracks of this binding, so a track of the same class under another
		// object does not count.
		const TArray<UMovieSceneTrack*> Tracks = MovieScene.FindTracks(TrackClass::StaticClass(), Binding);
		return Tracks.Num() == 1 ? Cast<TrackClass>(Tracks[0]) : nullptr;
	}

	// Takes the track by pointer and accepts null, so it can wrap OnlyTrack directly: a missing
	// track, a section count other than one and a wrong section class all end in the same null.
	template <typename SectionClass>
	SectionClass* OnlySection(const UMovieSceneTrack* Track)
	{
		return Track && Track->GetAllSections().Num() == 1 ? Cast<SectionClass>(Track->GetAllSections()[0]) : nullptr;
	}

	// Compares the timecode stamped on a section with the core's, field by field because the two
	// types differ. The drop-frame flag is not compared. The checks do not stop the test, so one
	// run shows every field that differs.
	void ExpectTimecode(const UMovieSceneSection& Section, const Tessaly::Timecode& Expected)
	{
		const FTimecode Timecode = Section.GetTimecodeSource().Timecode;
		EXPECT_EQ(Timecode.Hours, Expected.Hours);
		EXPECT_EQ(Timecode.Minutes, Expected.Minutes);
		EXPECT_EQ(Timecode.Seconds, Expected.Seconds);
		EXPECT_EQ(Timecode.Frames, Expected.Frames);
	}

	// The first of the core's own profiles of a kind equipped, so that later takes of the process
	// have one.
	void EquipBuiltIn(int32 Count, FVantorAssetIdentifier (*ByIndex)(int32), bool (*Equip)(FVantorAssetIdentifier))
	{
		// Equipping another profile is what lets a test delete the one it recorded with, since the
		// core holds on to the equipped one. If no index has a usable identifier, nothing is
		// equipped and nothing is reported.
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// An identifier of 0 names no profile of the core, so that entry is passed over and
			// the next one is tried.
			if (ByIndex(Index).Identifier.Identifier == 0) continue;
			EXPECT_TRUE(Equip(ByIndex(Index)));
			return;
		}
	}

	// Called after the takes are recorded: they keep the lens they were made with, and the next
	// take gets a built-in one.
	void EquipBuiltInLens()
	{
		EquipBuiltIn(UVantorFunctions::GetNumLenses(), &UVantorFunctions::GetLensIDByIndex, &UVantorFunctions::SetEquippedLens);
	}

	// Checks the conversion from seconds to ticks that the other tests use to work out their
	// expected keys. It rounds down, except that a product a hair below a whole tick counts as
	// that tick.
	TEST(FExportKeyTimes, AreTheFramesTicksDownToTheWholeTick)
	{
		// One conversion: a time in seconds, the ticks per second and the whole tick expected for
		// it.
		struct FCase
		{
			double Seconds;
			FFrameRate Resolution;
			int32 Tick;
		};
		// Plain truncation would give 3002 for frame 3 and 1000 for the float time, one tick
		// early, while plain rounding would turn 0.96 into 1. The rate 48000/2 is 24000 ticks a
		// second, so 2.5 seconds give 60000. A billion seconds either way is 2.4e13 ticks, far
		// outside 32 bits, and must stop at the type's limits instead of wrapping.
		const FCase Cases[] = {
			{0.0, FFrameRate(24000, 1), 0},
			{0.5, FFrameRate(24000, 1), 12000},
			{1.0, FFrameRate(24000, 1), 24000},
			// 0.96 ticks.
			{0.00004, FFrameRate(24000, 1), 0},
			// Frame 3 at 24000/1001: 3002.9999999999995 ticks.
			{3 * 1001 / 24000.0, FFrameRate(24000, 1), 3003},
			// Frame 1 as a float time: 1000.99996 ticks.
			{static_cast<double>(1001.0f / 24000.0f), FFrameRate(24000, 1), 1001},
			{2.5, FFrameRate(48000, 2), 60000},
			{1.0e9, FFrameRate(24000, 1), std::numeric_limits<int32>::max()},
			{-1.0e9, FFrameRate(24000, 1), std::numeric_limits<int32>::min()},
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(ExportSystem::KeyTimeForExport(Case.Seconds, Case.Resolution).Value, Case.Tick) << Case.Seconds;
		}
	}

	// Walks one whole exported sequence: its name, the spawned camera and its component, then the
	// transform, lens, metadata, spawn and cut tracks. Each section must cover exactly the
	// playback range, and the keyed ones checked here carry the take's starting timecode.
	TEST_F(FExportSequence, ANativeExportBindsASpawnedCameraWithItsAnimationMetadataSpawnAndCut)
	{
		// Set before recording so that the frames hold it, as the ISO key is compared with the
		// first frame's state further down.
		CAM_SetISO(800);
		const FVantorIdentifier Take = RecordTakeNamed("Take 3", 10);
		// Counted before the export, because making the sequence puts a camera into the level for
		// a while and the count must be back to this afterwards.
		const int32 CamerasBefore = CineCamerasInLevel();
		ULevelSequence* Sequence = ExportNative(Take);
		ASSERT_NE(Sequence, nullptr);
		FRecordingSettings Settings;
		ASSERT_TRUE(UVantorFunctions::GetRecordingConfiguration(Take, Settings));
		// The space in the take's name becomes an underscore and the take's version follows a "v":
		// version 1 gives Ep1-Take_3v1. The folder Takes/Day1 below the content folder becomes
		// /Game/Takes/Day1.
		EXPECT_EQ(Sequence->GetPathName(), FString::Printf(TEXT("/Game/Takes/Day1/Ep1-Take_3v%d.Ep1-Take_3v%d"), Settings.Version, Settings.Version));
		EXPECT_TRUE(QueueIsEmpty());
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		// Frames 0 to 9 with both ends included. The loops below run over this array, so a short
		// read must stop the test here.
		ASSERT_EQ(FrameTimes.Num(), 10);

		ASSERT_EQ(MovieScene->GetSpawnableCount(), 1);
		const FMovieSceneSpawnable& Camera = MovieScene->GetSpawnable(0);
		EXPECT_EQ(Camera.GetName(), TEXT("Vantor Camera"));
		const ACineCameraActor* Template = Cast<ACineCameraActor>(Camera.GetObjectTemplate());
		ASSERT_NE(Template, nullptr);
		// The template has to live inside the movie scene, otherwise it would not be saved with
		// the sequence.
		EXPECT_EQ(Template->GetOuter(), MovieScene);
		// The camera component is bound as a possessable below the spawnable, and the lens tracks
		// hang on that binding. Its name has to match the template's component, as that is how it
		// is found on the spawned actor.
		ASSERT_EQ(MovieScene->GetPossessableCount(), 1);
		const FMovieScenePossessable& Component = MovieScene->GetPossessable(0);
		EXPECT_EQ(Component.GetParent(), Camera.GetGuid());
		EXPECT_EQ(Component.GetPossessedObjectClass(), UCineCameraComponent::StaticClass());
		EXPECT_EQ(Component.GetName(), Template->GetCineCameraComponent()->GetName());
		// The temporary camera left the level again.
		EXPECT_EQ(CineCamerasInLevel(), CamerasBefore);

		const TRange<FFrameNumber> Playback = MovieScene->GetPlaybackRange();
		const FFrameRate Ticks = MovieScene->GetTickResolution();
		// The range starts at the first exported frame's time rounded down to a tick, which need
		// not be 0.
		EXPECT_EQ(Playback.GetLowerBoundValue(), FFrameNumber(static_cast<int32>(std::floor(FrameTimes[0] * Ticks.AsDecimal()))));
		Tessaly::Timecode Start;
		// The core's timecode for the take's start, which the transform, lens and metadata
		// sections must all carry.
		REC_GetStartingTimecode(static_cast<int32>(Take.Identifier), &Start);

		// The transform: every frame's corrected pose over the whole sequence.
		UMovieScene3DTransformSection* Transform = OnlySection<UMovieScene3DTransformSection>(OnlyTrack<UMovieScene3DTransformTrack>(*MovieScene, Camera.GetGuid()));
		ASSERT_NE(Transform, nullptr);
		const TArray<FMovieSceneDoubleChannel*> Channels = Transform->GetChannelProxy().GetChannels<FMovieSceneDoubleChannel>();
		// Three channels each for location, rotation and scale, in that order: 0 to 2, 3 to 5 and
		// 6 to 8. Index 5 is therefore the rotation about Z, which the turning test reads as yaw.
		ASSERT_EQ(Channels.Num(), 9);
		EXPECT_EQ(Transform->GetChannelProxy().GetMetaData<FMovieSceneDoubleChannel>()[5].Name, FName(TEXT("Rotation.Z")));
		for (int32 Frame = 0; Frame < FrameTimes.Num(); ++Frame)
		{
			// The same conversion the export uses, so each channel is evaluated on its key and not
			// between two keys, where interpolation would blur the comparison.
			const FFrameNumber Key = ExportSystem::KeyTimeForExport(FrameTimes[Frame], Ticks);
			const FVector Location = CoreVectorToFVector(FrameStates[Frame].Position);
			// X and Z stand for the location. The scale has no counterpart in the frame state and
			// has to be 1 at every frame.
			double X = 0.0, Z = 0.0, Scale = 0.0;
			ASSERT_TRUE(Channels[0]->Evaluate(FFrameTime(Key), X));
			ASSERT_TRUE(Channels[2]->Evaluate(FFrameTime(Key), Z));
			ASSERT_TRUE(Channels[8]->Evaluate(FFrameTime(Key), Scale));
			EXPECT_NEAR(X, Location.X, 1e-3) << Frame;
			EXPECT_NEAR(Z, Location.Z, 1e-3) << Frame;
			EXPECT_EQ(Scale, 1.0);
		}
		// Without movement in the take, the loop above would also pass for a transform that holds
		// a single pose.
		EXPECT_NE(CoreVectorToFVector(FrameStates[0].Position), CoreVectorToFVector(FrameStates.Last().Position));
		const TRange<FFrameNumber> TransformRange = Transform->GetRange();
		EXPECT_TRUE(TransformRange.Contains(ExportSystem::KeyTimeForExport(FrameTimes.Last(), Ticks)));
		// Equal to the playback range, not merely containing the keys: a shorter section would
		// drop the camera's pose at the edge of the sequence.
		EXPECT_EQ(TransformRange, Playback);
		ExpectTimecode(*Transform, Start);

		// The lens, on the component.
		const TArray<UMovieSceneTrack*> LensTracks = MovieScene->FindTracks(UMovieSceneFloatTrack::StaticClass(), Component.GetGuid());
		ASSERT_EQ(LensTracks.Num(), 3);
		// Property name and property path for each lens track. They differ for the focus distance,
		// which sits in a struct: the name is the last part, the path includes the struct. A path
		// without it would not reach the property.
		const TCHAR* const Paths[][2] = {{TEXT("CurrentFocalLength"), TEXT("CurrentFocalLength")}, {TEXT("CurrentAperture"), TEXT("CurrentAperture")},
			{TEXT("ManualFocusDistance"), TEXT("FocusSettings.ManualFocusDistance")}};
		for (int32 Index = 0; Index < 3; ++Index)
		{
			const UMovieSceneFloatTrack* Lens = Cast<UMovieSceneFloatTrack>(LensTracks[Index]);
			EXPECT_EQ(Lens->GetPropertyName(), FName(Paths[Index][0]));
			EXPECT_EQ(Lens->GetPropertyPath(), Paths[Index][1]);
			UMovieSceneFloatSection* Section = OnlySection<UMovieSceneFloatSection>(Lens);
			ASSERT_NE(Section, nullptr);
			EXPECT_EQ(Section->GetRange(), Playback);
			ExpectTimecode(*Section, Start);
		}
		float FocalLength = 0.0f;
		// The first lens track is the focal length, as the table above has just proved, so its
		// value at the range's start must be the first frame's.
		ASSERT_TRUE(OnlySection<UMovieSceneFloatSection>(LensTracks[0])->GetChannel().Evaluate(FFrameTime(Playback.GetLowerBoundValue()), FocalLength));
		EXPECT_FLOAT_EQ(FocalLength, FrameStates[0].FocalLength);

		// The metadata: the take's format and this sequence, ISO keyed without an ND filter.
		UVantorMetadataMovieSceneSection* Metadata = OnlySection<UVantorMetadataMovieSceneSection>(OnlyTrack<UVantorMetadataMovieSceneTrack>(*MovieScene, Camera.GetGuid()));
		ASSERT_NE(Metadata, nullptr);
		// The metadata names the very sequence that contains it, by full object path.
		EXPECT_EQ(Metadata->VantorMetadata.ExportSequencePath, Sequence->GetPathName());
		Tessaly::OutputFormat Format;
		ASSERT_TRUE(REV_GetFormat(static_cast<int32>(Take.Identifier), &Format));
		EXPECT_EQ(Metadata->VantorMetadata.OutputFormat.Name, CoreStringToFString(Format.Name));
		// The two profiles only have to be present here. Which asset is referenced, and what
		// happens when there is none, is covered by the tests on deleted and missing profiles.
		EXPECT_NE(Metadata->VantorMetadata.LensProfile, nullptr);
		EXPECT_NE(Metadata->VantorMetadata.CameraProfile, nullptr);
		EXPECT_EQ(Metadata->GetRange(), Playback);
		ExpectTimecode(*Metadata, Start);
		float ISO = 0.0f;
		// Evaluated at the range's lower bound, which is also the first frame's key.
		ASSERT_TRUE(Metadata->CameraISOChannel.Evaluate(FFrameTime(Playback.GetLowerBoundValue()), ISO));
		EXPECT_FLOAT_EQ(ISO, static_cast<float>(FrameStates[0].ISO));

		// Spawned for the whole sequence, and cut to.
		UMovieSceneSpawnSection* Spawn = OnlySection<UMovieSceneSpawnSection>(OnlyTrack<UMovieSceneSpawnTrack>(*MovieScene, Camera.GetGuid()));
		ASSERT_NE(Spawn, nullptr);
		// The channel relies on its default value of true without a single key, so it evaluates to
		// true at any time.
		EXPECT_EQ(Spawn->GetChannel().GetDefault(), TOptional<bool>(true));
		EXPECT_EQ(Spawn->GetChannel().GetNumKeys(), 0);
		// Checked at both ends, the start of the range and the last key, since a camera that is
		// not spawned at either would leave the cut without a view.
		for (const FFrameNumber At : {Playback.GetLowerBoundValue(), ExportSystem::KeyTimeForExport(FrameTimes.Last(), Ticks)})
		{
			bool bSpawned = false;
			EXPECT_TRUE(Spawn->GetChannel().Evaluate(FFrameTime(At), bSpawned));
			EXPECT_TRUE(bSpawned) << At.Value;
		}
		EXPECT_EQ(Spawn->GetRange(), Playback);
		const UMovieSceneCameraCutSection* Cut = OnlySection<UMovieSceneCameraCutSection>(MovieScene->GetCameraCutTrack());
		ASSERT_NE(Cut, nullptr);
		// The cut points at the spawnable's binding and not at the component's.
		EXPECT_EQ(Cut->GetCameraBindingID().GetGuid(), Camera.GetGuid());
		EXPECT_EQ(Cut->GetRange(), Playback);
		// This export adds no sub track. Those come from AddMasterSequenceToLevelSequence, which
		// has its own test below.
		EXPECT_EQ(MovieScene->FindTrack<UMovieSceneSubTrack>(), nullptr);
	}

	// At 24000/1001 frames a second and 24000 ticks a second, one frame lasts exactly 1001 ticks,
	// so every key has a whole tick to land on and an error of one tick shows.
	TEST_F(FExportSequence, KeysOfAFractionalRateLieOnTheirFramesTicks)
	{
		UseTakeRate(24000, 1001, "Fractional");
		const FVantorIdentifier Take = RecordTakeNamed("Fractional", 10);
		ULevelSequence* Sequence = ExportNative(Take, 3);
		ASSERT_NE(Sequence, nullptr);
		// Last frame 3 is included, which makes four frames, 0 to 3.
		ASSERT_EQ(FrameTimes.Num(), 4);
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		const FGuid Camera = MovieScene->GetSpawnable(0).GetGuid();
		const UMovieScene3DTransformSection* Transform = OnlySection<UMovieScene3DTransformSection>(OnlyTrack<UMovieScene3DTransformTrack>(*MovieScene, Camera));
		ASSERT_NE(Transform, nullptr);
		// Frame 3 lies 3003 ticks after frame 0 (its product is 3002.9999999999995 ticks).
		const int32 First = ExportSystem::KeyTimeForExport(FrameTimes[0], MovieScene->GetTickResolution()).Value;
		// Three frames of 1001 ticks. Measured from the first key, so the test does not depend on
		// where in the take the sequence starts.
		EXPECT_EQ(Transform->GetChannelProxy().GetChannels<FMovieSceneDoubleChannel>()[0]->GetTimes().Last().Value - First, 3 * 1001);
		// The range holds frame 3 whole: it ends where frame 4 would start.
		EXPECT_EQ(MovieScene->GetPlaybackRange().GetUpperBoundValue().Value - First, 4 * 1001);
		const UVantorMetadataMovieSceneSection* Metadata = OnlySection<UVantorMetadataMovieSceneSection>(OnlyTrack<UVantorMetadataMovieSceneTrack>(*MovieScene, Camera));
		ASSERT_NE(Metadata, nullptr);
		// With a single key, the last key would be the first one and the next check would say
		// nothing about frame 3.
		ASSERT_GE(Metadata->CameraISOChannel.GetNumKeys(), 2);
		EXPECT_EQ(Metadata->CameraISOChannel.GetTimes().Last().Value - First, 3 * 1001);
	}

	// A take at Numerator/Denominator frames a second, of Steps tenths of a second, started while
	// the engine's timecode reads Start.
	FVantorIdentifier RecordTakeAtTimecode(FExportSequence& Session, uint32 Numerator, uint32 Denominator, const FTimecode& Start)
	{
		FExportSequence::UseTakeRate(Numerator, Denominator, "Embedded");
		// The engine's timecode is global to the process. It is set before recording begins, so
		// the take picks it up as its start, and cleared afterwards so that later takes do not
		// inherit it.
		FApp::SetTimecode(Start);
		const FVantorIdentifier Take = Session.RecordTakeNamed("Embedded", 10);
		FApp::SetTimecode(FTimecode());
		return Take;
	}

	// Where every section of the sequence starts, and its range.
	struct FExportedStarts
	{
		// The movie scene's playback range in ticks.
		TRange<FFrameNumber> Playback;
		// One entry for each section, in the movie scene's order, so that two exports of one take
		// can be compared index by index.
		TArray<int32> SectionStarts;
		// The first key of the location's X channel. It stays 0 when the sequence does not have
		// exactly one transform section.
		int32 FirstTransformKey = 0;
	};

	FExportedStarts ExportedStarts(ULevelSequence& Sequence)
	{
		FExportedStarts Starts;
		UMovieScene* MovieScene = Sequence.GetMovieScene();
		Starts.Playback = MovieScene->GetPlaybackRange();
		for (const UMovieSceneSection* Section : MovieScene->GetAllSections())
		{
			// A section without a lower bound gets the smallest integer instead of being left out,
			// which keeps the indices of two exports aligned.
			Starts.SectionStarts.Add(Section->GetRange().HasLowerBound() ? Section->GetRange().GetLowerBoundValue().Value : std::numeric_limits<int32>::min());
		}
		const UMovieScene3DTransformSection* Transform =
			OnlySection<UMovieScene3DTransformSection>(OnlyTrack<UMovieScene3DTransformTrack>(*MovieScene, MovieScene->GetSpawnable(0).GetGuid()));
		if (Transform) Starts.FirstTransformKey = Transform->GetChannelProxy().GetChannels<FMovieSceneDoubleChannel>()[0]->GetTimes()[0].Value;
		return Starts;
	}

	// One take rate and starting timecode, with the frame number the timecode stands for, written
	// out by hand so that the expected start does not come from the code under test.
	struct FEmbeddedTimecodeCase
	{
		uint32 Numerator;
		uint32 Denominator;
		FTimecode Start;
		// The timecode's frame at the take's rate.
		int32 DisplayFrame;
	};

	// The session fixture combined with a parameter, so each timecode case gets a fresh set-up and
	// tear-down.
	class FExportEmbeddedTimecode : public FExportSequenceSession, public testing::WithParamInterface<FEmbeddedTimecodeCase> {};

	// Frames 3 to 9, so that the first exported frame lies after the take's start.
	TEST_P(FExportEmbeddedTimecode, MovesSectionsAndRangeToTheTimecodeKeepingTheRangesLength)
	{
		// Exports one take twice, first at its own time and then at its timecode, and expects
		// everything in the second sequence to be moved by one and the same distance.
		const FEmbeddedTimecodeCase& Case = GetParam();
		const FVantorIdentifier Take = RecordTakeAtTimecode(*this, Case.Numerator, Case.Denominator, Case.Start);
		Tessaly::Timecode Recorded;
		ASSERT_TRUE(REC_GetStartingTimecode(static_cast<int32>(Take.Identifier), &Recorded));
		// Makes sure that the core recorded the timecode that was set, with its drop-frame flag.
		// Otherwise a later mismatch would look like a fault of the placement.
		ASSERT_EQ(Recorded.Minutes, Case.Start.Minutes);
		ASSERT_EQ(Recorded.DropFrameFormat, Case.Start.bDropFrameFormat);

		// Names of their own, so that each sequence is a new asset, also after another case's take
		// of the same id in this process.
		const std::string Prefix = "Take" + std::to_string(Take.Identifier) + "-" + std::to_string(Case.Numerator) + "-" + std::to_string(Case.Denominator);
		ULevelSequence* AtTakeTime = ExportNative(Take, 9, 3, false, (Prefix + "-").c_str());
		ASSERT_NE(AtTakeTime, nullptr);
		const FExportedStarts Before = ExportedStarts(*AtTakeTime);
		// Frame 3 lies after the take's start, so the unplaced range must begin above 0. This
		// keeps an offset from the take's start distinct from the start itself.
		ASSERT_GT(Before.Playback.GetLowerBoundValue().Value, 0);
		ULevelSequence* AtTimecode = ExportNative(Take, 9, 3, true, (Prefix + "-Timecode-").c_str());
		ASSERT_NE(AtTimecode, nullptr);
		const FExportedStarts After = ExportedStarts(*AtTimecode);
		const UMovieScene* MovieScene = AtTimecode->GetMovieScene();
		EXPECT_EQ(MovieScene->GetDisplayRate(), FFrameRate(Case.Numerator, Case.Denominator));

		const FFrameRate Ticks = MovieScene->GetTickResolution();
		// The expected start in ticks. At 24000 ticks a second, frame 86400 at 24 a second is 3600
		// seconds or 86400000 ticks, and frame 1800 at 30000/1001 is 60.06 seconds or 1441440
		// ticks.
		const int32 Start = FFrameRate::TransformTime(FFrameTime(FFrameNumber(Case.DisplayFrame)), MovieScene->GetDisplayRate(), Ticks).GetFrame().Value;
		EXPECT_EQ(After.Playback.GetLowerBoundValue().Value, Start);
		// The length must survive the move. Moving just the lower bound would stretch or shrink
		// the range.
		EXPECT_EQ(After.Playback.GetUpperBoundValue().Value - Start, Before.Playback.GetUpperBoundValue().Value - Before.Playback.GetLowerBoundValue().Value);
		// The distance every section and key has to move, taken from the two range starts.
		const int32 Shift = Start - Before.Playback.GetLowerBoundValue().Value;
		ASSERT_EQ(After.SectionStarts.Num(), Before.SectionStarts.Num());
		// The comparison below runs over the sections, so it would prove little with hardly any.
		// The transform, three lens sections and the metadata alone make five.
		ASSERT_GT(After.SectionStarts.Num(), 4);
		for (int32 Index = 0; Index < After.SectionStarts.Num(); ++Index)
		{
			EXPECT_EQ(After.SectionStarts[Index], Before.SectionStarts[Index] + Shift) << Index;
		}
		// Keys are stored apart from the section's range, so they have to be moved as well.
		// Otherwise the camera would hold its first pose until long after its keys had passed.
		EXPECT_EQ(After.FirstTransformKey, Before.FirstTransformKey + Shift);
	}

	// One hour at 24 frames a second is 3600 * 24 = 86400. With drop-frame counting, 00:01:00:02
	// is 60 * 30 + 2 = 1802 less the two dropped numbers, which is 1800.
	INSTANTIATE_TEST_SUITE_P(Timecodes, FExportEmbeddedTimecode, testing::Values(
		FEmbeddedTimecodeCase{24, 1, FTimecode(1, 0, 0, 0, false), 86400},
		// Frame numbers 0 and 1 of minute 1 are dropped.
		FEmbeddedTimecodeCase{30000, 1001, FTimecode(0, 1, 0, 2, true), 1800}));

	// The engine's timecode moves on a frame each frame from 10:00:00:00. The take's first frame is
	// recorded in the frame after the start, or in the frame its pre-roll ends in; the sequence
	// placed at the take's timecode starts at that frame's timecode.
	TEST_F(FExportSequence, APlacementAtTheTimecodeStartsAtTheFirstRecordedFrame)
	{
		const FFrameRate Rate(24, 1);
		// Ten hours at 24 frames a second: 36000 * 24 = 864000. Each engine frame below adds one
		// to it.
		const int32 TenOClock = FTimecode(10, 0, 0, 0, false).ToFrameNumber(Rate).Value;
		// Without pre-roll recording begins at once. With half a second it begins about 12 frames
		// later, and the timecode of the start command would then be wrong by that much.
		for (const float PreRoll : {0.0f, 0.5f})
		{
			SCOPED_TRACE(PreRoll);
			UseTakeRate(24, 1, "Placed", PreRoll);
			ScriptNeverSavedLevelAnswers();
			int32 Index = 0;
			FApp::SetTimecode(FTimecode::FromFrameNumber(FFrameNumber(TenOClock), Rate, false));
			Frame->Run(1.0f / 24.0f);
			ASSERT_TRUE(REC_StartRecording());
			// If the core already records when the command returns, the next engine frame, index
			// 1, is the first one recorded. Otherwise -1 stands for not known yet, until the loop
			// sees the pre-roll end.
			int32 FirstRecorded = REC_IsRecording() ? 1 : -1;
			// Thirty frames leave enough recorded ones after a 12-frame pre-roll for the export of
			// frames 0 to 9.
			while (Index < 30)
			{
				++Index;
				FApp::SetTimecode(FTimecode::FromFrameNumber(FFrameNumber(TenOClock + Index), Rate, false));
				// Read before the frame runs, so that a change during this very frame is noticed
				// and its index kept.
				const bool bWasRecording = REC_IsRecording();
				Frame->Run(1.0f / 24.0f);
				if (!bWasRecording && REC_IsRecording()) FirstRecorded = Index;
			}
			FVantorIdentifier Take;
			Take.Identifier = REC_StopRecording();
			Frame->Run(0.016f);
			FApp::SetTimecode(FTimecode());
			// Rejects the -1 of a recording that did not begin and, with pre-roll, an index of 1,
			// which would mean that the pre-roll was ignored.
			ASSERT_GT(FirstRecorded, PreRoll > 0.0f ? 1 : 0);

			// The take's identifier in the prefix gives each pass a sequence of its own.
			const std::string Prefix = "Placed" + std::to_string(Take.Identifier) + "-";
			ULevelSequence* Sequence = ExportNative(Take, 9, 0, true, Prefix.c_str());
			ASSERT_NE(Sequence, nullptr);
			const FFrameRate Ticks = Sequence->GetMovieScene()->GetTickResolution();
			// The first recorded frame's number in ticks. For index 1 at 24000 ticks a second that
			// is 864001 * 1000 = 864001000.
			const int32 Expected = FFrameRate::TransformTime(FFrameTime(FFrameNumber(TenOClock + FirstRecorded)), Rate, Ticks).GetFrame().Value;
			EXPECT_EQ(ExportedStarts(*Sequence).Playback.GetLowerBoundValue().Value, Expected);
		}
	}

	// At 24000 ticks a second the sequence's frame numbers end at 24:51:18: a long take started
	// shortly before midnight would pass them at its timecode.
	TEST_F(FExportSequence, APlacementAtTheTimecodeThatWouldWrapIsRefusedAndTheSequenceStartsAtZero)
	{
		// A take rate, the timecode it starts at and its length in seconds. The rate is a whole
		// number, with a denominator of 1.
		struct FCase
		{
			uint32 Numerator;
			FTimecode Start;
			float Seconds;
		};
		// The start itself fits in both cases and the end does not. 23:59:00 is 86340 seconds, and
		// 3600 more make 89940. 23:55:00 is 86100, and 3420 more make 89520. The largest 32-bit
		// frame number is reached at about 89478 seconds, so a check of the start alone would let
		// both through.
		for (const FCase& Case : {FCase{1, FTimecode(23, 59, 0, 0, false), 3600.0f}, FCase{24, FTimecode(23, 55, 0, 0, false), 57.0f * 60.0f}})
		{
			SCOPED_TRACE(Case.Numerator);
			UseTakeRate(Case.Numerator, 1, "Midnight");
			ScriptNeverSavedLevelAnswers();
			FApp::SetTimecode(Case.Start);
			Frame->Run(0.016f);
			ASSERT_TRUE(REC_StartRecording());
			// Minute-long frames: the take's frames come from its length and rate.
			for (float Elapsed = 0.0f; Elapsed < Case.Seconds; Elapsed += 60.0f) Frame->Run(60.0f);
			FVantorIdentifier Take;
			Take.Identifier = REC_StopRecording();
			Frame->Run(0.016f);
			FApp::SetTimecode(FTimecode());
			ASSERT_NE(Take.Identifier, 0u);

			// The last index is one less than the number of frames: 3600 * 1 - 1 = 3599 for the
			// first case and 3420 * 24 - 1 = 82079 for the second.
			const uint32 LastFrame = static_cast<uint32>(Case.Seconds) * Case.Numerator - 1;
			const std::string Prefix = "Midnight" + std::to_string(Case.Numerator) + "-";
			// The export without placement is the reference: the refused placement has to give the
			// same range, section starts and first key.
			ULevelSequence* AtTakeTime = ExportNative(Take, LastFrame, 0, false, Prefix.c_str());
			ASSERT_NE(AtTakeTime, nullptr);
			const FExportedStarts Before = ExportedStarts(*AtTakeTime);
			ULevelSequence* AtTimecode = ExportNative(Take, LastFrame, 0, true, (Prefix + "Timecode-").c_str());
			ASSERT_NE(AtTimecode, nullptr);
			const FExportedStarts After = ExportedStarts(*AtTimecode);
			// The refusal is a warning that names the take and its timecode. The export still goes
			// through, as the sequence asserted above shows.
			EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning,
				FString::Printf(TEXT("Take %u cannot start at its timecode %s: its frames would pass the sequence's last frame number. Its sequence starts at 0."),
					Take.Identifier, *Case.Start.ToString())));
			EXPECT_EQ(After.Playback, Before.Playback);
			// A wrapped upper bound would be negative and lie below the lower one, which comparing
			// the two exports alone would not reveal if both had wrapped.
			EXPECT_LT(After.Playback.GetLowerBoundValue(), After.Playback.GetUpperBoundValue());
			EXPECT_EQ(After.SectionStarts, Before.SectionStarts);
			EXPECT_EQ(After.FirstTransformKey, Before.FirstTransformKey);
			const UMovieScene3DTransformSection* Transform = OnlySection<UMovieScene3DTransformSection>(
				OnlyTrack<UMovieScene3DTransformTrack>(*AtTimecode->GetMovieScene(), AtTimecode->GetMovieScene()->GetSpawnable(0).GetGuid()));
			ASSERT_NE(Transform, nullptr);
			// The key times themselves must still rise. A wrapped last key would sort or lie
			// before the first.
			const auto& Keys = Transform->GetChannelProxy().GetChannels<FMovieSceneDoubleChannel>()[0]->GetTimes();
			ASSERT_GT(Keys.Num(), 1);
			EXPECT_GT(Keys.Last(), Keys[0]);
		}
	}

	// The last frame plays: the exclusive end lies after the last key, no further than the start
	// of the display frame after it, at fractional rates as at a whole one.
	TEST_F(FExportSequence, ThePlaybackRangeEndsAfterTheLastKeyAtEveryRate)
	{
		// Three fractional rates, whose frame times are not exact in floating point, and one whole
		// rate for comparison.
		const FFrameRate Rates[] = {FFrameRate(24000, 1001), FFrameRate(30000, 1001), FFrameRate(60000, 1001), FFrameRate(24, 1)};
		for (const FFrameRate Rate : Rates)
		{
			// The default timecode is all zeros. The helper is used here for its rate, and the
			// export below does not ask for placement.
			const FVantorIdentifier Take = RecordTakeAtTimecode(*this, Rate.Numerator, Rate.Denominator, FTimecode());
			const std::string Prefix = "Rate" + std::to_string(Rate.Numerator) + "-";
			ULevelSequence* Sequence = ExportNative(Take, 9, 0, false, Prefix.c_str());
			ASSERT_NE(Sequence, nullptr) << Prefix;
			UMovieScene* MovieScene = Sequence->GetMovieScene();
			ASSERT_EQ(MovieScene->GetDisplayRate(), Rate) << Prefix;
			const UMovieScene3DTransformSection* Transform =
				OnlySection<UMovieScene3DTransformSection>(OnlyTrack<UMovieScene3DTransformTrack>(*MovieScene, MovieScene->GetSpawnable(0).GetGuid()));
			ASSERT_NE(Transform, nullptr) << Prefix;
			// Computed from the captured time of the last frame and then compared with the
			// channel's real last key, so the range checks below rest on a key that exists.
			const FFrameNumber LastKey = ExportSystem::KeyTimeForExport(FrameTimes.Last(), MovieScene->GetTickResolution());
			EXPECT_EQ(Transform->GetChannelProxy().GetChannels<FMovieSceneDoubleChannel>()[0]->GetTimes().Last(), LastKey) << Prefix;
			const TRange<FFrameNumber> Playback = MovieScene->GetPlaybackRange();
			// The distance checked below counts from an exclusive end. With an inclusive one, the
			// same number would mean one tick more.
			ASSERT_TRUE(Playback.GetUpperBound().IsExclusive()) << Prefix;
			EXPECT_TRUE(Playback.Contains(LastKey)) << Prefix << ": ends at " << Playback.GetUpperBoundValue().Value << ", last key at " << LastKey.Value;
			const double TicksPerFrame = MovieScene->GetTickResolution().AsDecimal() / Rate.AsDecimal();
			// At 24000 ticks a second a frame at 30000/1001 lasts 800.8 ticks, so the end may lie
			// up to 801 ticks after the last key. A larger gap would show an extra, empty frame.
			EXPECT_LE(Playback.GetUpperBoundValue().Value - LastKey.Value, static_cast<int32>(std::ceil(TicksPerFrame))) << Prefix;
			// The end is a display frame's start, so the Sequencer's last frame is whole.
			const FFrameTime EndFrame = FFrameRate::TransformTime(FFrameTime(Playback.GetUpperBoundValue()), MovieScene->GetTickResolution(), Rate);
			// Converted back to display frames, the end must be a whole number. The tolerance is
			// one tick expressed in frames, for example 1/1001 at 24000/1001, because a frame's
			// start may itself have been rounded to a tick.
			EXPECT_NEAR(EndFrame.AsDecimal(), std::round(EndFrame.AsDecimal()), 1.0 / TicksPerFrame) << Prefix;
		}
	}

	// 300 engine frames at 29.97, each delta a float as the editor hands it: the review offers
	// every one of them, and a Native export of frames 0 to 299 keys every one.
	TEST_F(FExportSequence, ATakeOfTheEditorsFloatDeltasExportsEveryFrameItRecorded)
	{
		// The rounding error of a float delta adds up over 299 steps. If the total falls a hair
		// short of the last frame's time, a plain division by the frame length loses that frame.
		UseTakeRate(30000, 1001, "Shot");
		const FVantorIdentifier Take = RecordTakeNamed("Shot", 299, static_cast<float>(1001.0 / 30000.0));
		// 299 steps give 300 frames, as the frame at the take's start counts too.
		ASSERT_EQ(REV_GetNumFrames(static_cast<int32>(Take.Identifier)), 300);
		REV_SetReviewRecordingID(static_cast<int32>(Take.Identifier));
		// Selecting the take in the review is what fills the export range, so the range offered
		// must be 0 to 299 without anyone typing it in.
		ASSERT_TRUE(Behaviour().ReviewTools.NotifySelectionChange({Take}, false));
		EXPECT_EQ(UVantorFunctions::GetReviewExportSettings().FrameStart, 0);
		EXPECT_EQ(UVantorFunctions::GetReviewExportSettings().FrameEnd, 299);

		ULevelSequence* Sequence = ExportNative(Take, 299);
		ASSERT_NE(Sequence, nullptr);
		ASSERT_EQ(FrameTimes.Num(), 300);
		// Frame 299 lies at 299 * 1001 / 30000, about 9.97663 seconds. The time must come from the
		// frame's index and rate and not from the sum of the float deltas, hence the tight
		// tolerance.
		EXPECT_NEAR(FrameTimes.Last(), 299 * 1001 / 30000.0, 1e-9);
		// The camera's moving channel keys frame 299, and the range plays it.
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		const UMovieScene3DTransformSection* Transform =
			OnlySection<UMovieScene3DTransformSection>(OnlyTrack<UMovieScene3DTransformTrack>(*MovieScene, MovieScene->GetSpawnable(0).GetGuid()));
		ASSERT_NE(Transform, nullptr);
		const FFrameNumber LastKey = ExportSystem::KeyTimeForExport(FrameTimes.Last(), MovieScene->GetTickResolution());
		EXPECT_EQ(Transform->GetChannelProxy().GetChannels<FMovieSceneDoubleChannel>()[0]->GetTimes().Last(), LastKey);
		EXPECT_TRUE(MovieScene->GetPlaybackRange().Contains(LastKey));
	}

	// A rotation read from a quaternion jumps from 180 to -180 at the back. Keyed like that, the
	// camera would spin the long way round between two frames, so the keys must run on past 180
	// and still name the same rotation.
	TEST_F(FExportSequence, ATurnThroughTheBackKeysUnwoundAnglesThatStillNameEachFramesRotation)
	{
		ULevelSequence* Sequence = ExportNative(RecordTurningTake("Turning", 12, 40.0f), 9);
		ASSERT_NE(Sequence, nullptr);
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		const UMovieScene3DTransformSection* Transform = OnlySection<UMovieScene3DTransformSection>(OnlyTrack<UMovieScene3DTransformTrack>(*MovieScene, MovieScene->GetSpawnable(0).GetGuid()));
		ASSERT_NE(Transform, nullptr);
		// Channel 5 is the rotation about Z, as the first export test checks by name.
		const FMovieSceneDoubleChannel* Yaw = Transform->GetChannelProxy().GetChannels<FMovieSceneDoubleChannel>()[5];
		double Turned = 0.0;
		double Previous = 0.0;
		for (int32 Frame = 0; Frame < FrameTimes.Num(); ++Frame)
		{
			double Keyed = 0.0;
			ASSERT_TRUE(Yaw->Evaluate(FFrameTime(ExportSystem::KeyTimeForExport(FrameTimes[Frame], MovieScene->GetTickResolution())), Keyed));
			// The yaw taken from a quaternion lies between -180 and 180, so it is the wound form
			// of the keyed angle.
			const double Recorded = CoreQuaternionToFQuat(FrameStates[Frame].Rotation).Rotator().Yaw;
			// Compares the angles apart from full turns. A key of 200 and a recorded -160 differ
			// by 360, whose remainder is 0.
			EXPECT_NEAR(std::remainder(Keyed - Recorded, 360.0), 0.0, 1e-3) << Frame;
			if (Frame > 0)
			{
				// Neighbouring keys must be less than half a turn apart. A jump from 160 to -160
				// would be 320 degrees and fail here.
				EXPECT_LT(std::abs(Keyed - Previous), 180.0) << Frame;
				Turned += Keyed - Previous;
			}
			Previous = Keyed;
		}
		// The take turned through the back: the keys run past 180 instead of jumping.
		EXPECT_GT(std::abs(Turned), 180.0);
	}

	// Two cases: a filter with an ordinary shutter, and a negative strength with a shutter angle
	// of 0, which must neither brighten the ISO nor divide by zero.
	TEST_F(FExportSequence, ISOFollowsTheNDFilterAndShutterSpeedTheAngle)
	{
		struct FCase
		{
			float NDStrength;
			float ShutterAngle;
			float ISO;
			float ShutterSpeed;
		};
		// A strength of 0.6 divides the ISO by 10 to the power of 0.6, so 800 becomes about
		// 200.95. An angle of 180 gives 360 / 180 = 2. A negative strength leaves 800 as it is,
		// and an angle of 0 gives a speed of 0.
		const FCase Cases[] = {{0.6f, 180.0f, 800.0f * std::pow(10.0f, -0.6f), 2.0f}, {-1.0f, 0.0f, 800.0f, 0.0f}};
		int32 Index = 0;
		for (const FCase& Case : Cases)
		{
			CAM_SetISO(800);
			CAM_SetShutterAngle(Case.ShutterAngle);
			const FVantorIdentifier Take = RecordTakeNamed(Index++ == 0 ? "Filtered" : "Open", 5);
			// Set after the take was recorded and before it is exported. The frames still hold the
			// plain 800, so the filter is applied while the sequence is being made.
			UVantorFunctions::SetNDFilterStrength(Case.NDStrength);
			ULevelSequence* Sequence = ExportNative(Take, 3);
			ASSERT_NE(Sequence, nullptr);
			UMovieScene* MovieScene = Sequence->GetMovieScene();
			const UVantorMetadataMovieSceneSection* Metadata = OnlySection<UVantorMetadataMovieSceneSection>(OnlyTrack<UVantorMetadataMovieSceneTrack>(*MovieScene, MovieScene->GetSpawnable(0).GetGuid()));
			ASSERT_NE(Metadata, nullptr);
			// Confirms that the recorded values are the unfiltered inputs, so that the difference
			// in the keys can come from nothing but the export.
			ASSERT_EQ(FrameStates[0].ISO, 800);
			ASSERT_FLOAT_EQ(FrameStates[0].ShutterAngle, Case.ShutterAngle);
			// The shutter starts at -1 because 0 is a valid expected result, and a value that was
			// not written must not look like it.
			float ISO = 0.0f, Shutter = -1.0f;
			const FFrameTime At(MovieScene->GetPlaybackRange().GetLowerBoundValue());
			ASSERT_TRUE(Metadata->CameraISOChannel.Evaluate(At, ISO));
			ASSERT_TRUE(Metadata->CameraShutterSpeedChannel.Evaluate(At, Shutter));
			EXPECT_NEAR(ISO, Case.ISO, 0.01f) << Case.NDStrength;
			EXPECT_FLOAT_EQ(Shutter, Case.ShutterSpeed) << Case.ShutterAngle;
		}
		// Pins the expected value to a literal, so that a slip in the table's formula does not go
		// unnoticed.
		EXPECT_NEAR(Cases[0].ISO, 200.95f, 0.01f);
		// The strength is not part of a take and would otherwise dim the ISO of later exports.
		UVantorFunctions::SetNDFilterStrength(0.0f);
	}

	TEST_F(FExportSequence, ADeletedLensIsExportedOnceUnderItsSanitisedNameAndReusedLater)
	{
		// Deletes a lens that two takes were recorded with. The first export has to make a copy of
		// it from the take's own data, and the second has to find that copy again instead of
		// making another.
		FLensProfileSettings Lens;
		Lens.Name = TEXT("Prime 50/1.4");
		const FVantorAssetIdentifier Created = UVantorFunctions::CreateLens(Lens);
		ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Created));
		const FVantorIdentifier First = RecordTakeNamed("First", 5);
		const FVantorIdentifier Second = RecordTakeNamed("Second", 5);
		// The core keeps the lens it has equipped.
		EquipBuiltInLens();
		// Both the editor's asset and the core's profile have to go, because the export could
		// still refer to the lens if either were left. Collecting garbage then removes the deleted
		// object itself.
		ObjectTools::ForceDeleteObjects({UVantorLensProfile::GetLensFromID(Created)}, false);
		ASSERT_TRUE(PKG_DeleteLensProfile(ToCoreAssetIdentifier(Created)));
		Frame->CollectGarbage();

		TArray<UVantorLensProfile*> Exported;
		for (const FVantorIdentifier& Take : {First, Second})
		{
			ULevelSequence* Sequence = ExportNative(Take, 3);
			ASSERT_NE(Sequence, nullptr);
			UMovieScene* MovieScene = Sequence->GetMovieScene();
			const UVantorMetadataMovieSceneSection* Metadata = OnlySection<UVantorMetadataMovieSceneSection>(OnlyTrack<UVantorMetadataMovieSceneTrack>(*MovieScene, MovieScene->GetSpawnable(0).GetGuid()));
			ASSERT_NE(Metadata, nullptr);
			Exported.Add(Metadata->VantorMetadata.LensProfile);
		}
		const TMap<FString, UVantorLensProfile*> Defaults = ExportSystem::FindExportedDefaultLenses();
		int32 Prime = 0;
		// Counts by prefix and not by exact name, so a second copy under a numbered name would be
		// noticed too.
		for (const TPair<FString, UVantorLensProfile*>& Default : Defaults) Prime += Default.Key.StartsWith(TEXT("Exported_Prime")) ? 1 : 0;
		EXPECT_EQ(Prime, 1);
		// The space, the slash and the dot each become an underscore, so "Prime 50/1.4" turns into
		// Prime_50_1_4 behind the prefix.
		UVantorLensProfile* const* Asset = Defaults.Find(TEXT("Exported_Prime_50_1_4"));
		ASSERT_NE(Asset, nullptr);
		EXPECT_EQ((*Asset)->LensProfile.Name, TEXT("Exported_Prime_50_1_4"));
		EXPECT_EQ((*Asset)->GetPathName(), TEXT("/Game/Vantor/ExportedDefaultLenses/Exported_Prime_50_1_4.Exported_Prime_50_1_4"));
		// The same object in both sequences and not merely the same name: this is the proof that
		// the copy was reused.
		EXPECT_EQ(Exported[0], *Asset);
		EXPECT_EQ(Exported[1], *Asset);
	}

	// Sequences go to the default folder or to a stored one whose name no package may have, and
	// the export makes profile assets for a deleted lens: every package in memory and on disk
	// afterwards has a name the engine accepts, and each sequence is on disk.
	TEST_F(FExportSequence, EveryPackageAnExportMakesHasANameTheEngineAccepts)
	{
		// The slash, the dot and the space in this name are not allowed in a package name, so the
		// copy the export makes of the lens puts the cleaning of profile names to the test.
		FLensProfileSettings Lens;
		Lens.Name = TEXT("Zoom 24-70/2.8");
		const FVantorAssetIdentifier Zoom = UVantorFunctions::CreateLens(Lens);
		ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Zoom));
		const FVantorIdentifier Take = RecordTakeNamed("Take 1", 5);
		EquipBuiltInLens();
		ObjectTools::ForceDeleteObjects({UVantorLensProfile::GetLensFromID(Zoom)}, false);
		ASSERT_TRUE(PKG_DeleteLensProfile(ToCoreAssetIdentifier(Zoom)));
		Frame->CollectGarbage();

		const FString Content = FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir());
		// Each pair holds the folder in the settings and the package path expected for it. The
		// content folder itself leads to the default sequence folder. In "Day 1.Takes" the space
		// and the dot both become underscores.
		const FString Cases[][2] = {{Content, TEXT("/Game/Vantor_LevelSequences/")}, {Content + TEXT("Day 1.Takes"), TEXT("/Game/Day_1_Takes/")}};
		for (const auto& Case : Cases)
		{
			// Sets the export up by hand, since ExportNative has a fixed folder.
			UseExportSettings(3, 1, 64, TCHAR_TO_UTF8(*Case[0]), "Ep1-", 3);
			ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
			RunEditorFrame();
			ASSERT_FALSE(Created.IsEmpty());
			EXPECT_TRUE(Created.Last().StartsWith(Case[1])) << TCHAR_TO_UTF8(*Created.Last());
			// Looks on disk, so a sequence that was made in memory but not saved fails here.
			EXPECT_TRUE(FPackageName::DoesPackageExist(Created.Last())) << TCHAR_TO_UTF8(*Created.Last());
		}
		EXPECT_EQ(Created.Num(), 2);
		// Shows that a profile copy was really made. Without one, the checks below would look at
		// the sequences alone.
		EXPECT_FALSE(ExportSystem::FindExportedDefaultLenses().IsEmpty());

		int32 Packages = 0;
		for (TObjectIterator<UPackage> It; It; ++It)
		{
			// Engine and plugin packages are none of the export's making, so the check keeps to
			// those below /Game/.
			if (!It->GetName().StartsWith(TEXT("/Game/"))) continue;
			++Packages;
			EXPECT_TRUE(FPackageName::IsValidLongPackageName(It->GetName())) << TCHAR_TO_UTF8(*It->GetName());
		}
		// Two sequences and at least one profile, so more than two. It also shows that the loop
		// found anything at all.
		EXPECT_GT(Packages, 2);
		int32 Files = 0;
		// Goes over the files as well as the loaded packages, because a file can lie on disk with
		// no package in memory. Turning its path back into a package name fails for characters
		// that a name may not have.
		for (const auto& Entry : std::filesystem::recursive_directory_iterator(TCHAR_TO_UTF8(*Content)))
		{
			if (Entry.path().extension() != ".uasset") continue;
			++Files;
			FString PackageName;
			EXPECT_TRUE(FPackageName::TryConvertFilenameToLongPackageName(FString(UTF8_TO_TCHAR(Entry.path().string().c_str())), PackageName)) << Entry.path();
		}
		EXPECT_GT(Files, 2);
	}

	// The take's name and the prefix as the sequence's name holds them, from the core's UTF-8.
	TEST_F(FExportSequence, ATakeNameOutsideAsciiKeepsItsCharactersInTheSequenceName)
	{
		// The bytes are UTF-8, where each accented letter takes two. Read one byte at a time, each
		// would turn into two wrong characters, and replacing everything outside ASCII would lose
		// them.
		const FVantorIdentifier Take = RecordTakeNamed("Caf\xC3\xA9 \xC3\xA9t\xC3\xA9", 5);
		ULevelSequence* Sequence = ExportNative(Take, 3, 0, false, "\xC3\x89p1-");
		ASSERT_NE(Sequence, nullptr);
		FRecordingSettings Settings;
		ASSERT_TRUE(UVantorFunctions::GetRecordingConfiguration(Take, Settings));
		// The space still becomes an underscore while the accented letters stay. The version
		// follows as usual.
		const FString Expected = TEXT("\u00C9p1-Caf\u00E9_\u00E9t\u00E9v") + FString::FromInt(Settings.Version);
		EXPECT_EQ(Sequence->GetName(), Expected);
		// The characters also have to survive in the file's name on disk.
		EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Takes/Day1/") + Expected));
	}

	// A 200-character take name behind a 60-character prefix: the name is cut at whole
	// characters so that its package file can be written, and keeps its version.
	TEST_F(FExportSequence, ALongTakeNameIsCutSoThatItsSequenceIsWritten)
	{
		// A label for messages and the character the name is filled with, as UTF-8.
		struct FCase
		{
			const char* Label;
			std::string Unit;
		};
		// One, two and four bytes to a character. The limit counts bytes, so the same length in
		// characters gives very different cuts, and a cut at an arbitrary byte would split the
		// longer characters.
		const FCase Cases[] = {{"ASCII", "A"}, {"two bytes", "\xC3\xA9"}, {"beyond 16 bits", "\xF0\x9F\x8E\xAC"}};
		// Fifty-nine letters and a dash make 60 characters. The whole prefix has to survive the
		// cut, so it is the take's part that gives way.
		const std::string Prefix = std::string(59, 'P') + "-";
		int32 Index = 0;
		for (const FCase& Case : Cases)
		{
			// The number comes first, where the cut does not reach it, so the three names stay
			// different after shortening.
			std::string Name = "Take" + std::to_string(Index++);
			while (FString(UTF8_TO_TCHAR(Name.c_str())).Len() < 200) Name += Case.Unit;
			const FVantorIdentifier Take = RecordTakeNamed(Name.c_str(), 5);
			ExportNative(Take, 3, 0, false, Prefix.c_str());
			ASSERT_FALSE(Created.IsEmpty()) << Case.Label;
			const FString Package = Created.Last();
			// Emptied so that the next case cannot pass its check with this case's sequence.
			Created.Reset();
			EXPECT_TRUE(FPackageName::DoesPackageExist(Package)) << Case.Label << ": " << TCHAR_TO_UTF8(*Package);
			const FString SequenceName = FPackageName::GetShortName(Package);
			FRecordingSettings Settings;
			ASSERT_TRUE(UVantorFunctions::GetRecordingConfiguration(Take, Settings));
			EXPECT_TRUE(SequenceName.StartsWith(FString(UTF8_TO_TCHAR(Prefix.c_str())))) << Case.Label;
			// The version stands at the end, where simple shortening would cut first. Without it,
			// two versions of one long take would share a name.
			EXPECT_TRUE(SequenceName.EndsWith(TEXT("v") + FString::FromInt(Settings.Version))) << Case.Label;
			// Measured in UTF-8 bytes. Together with the next check the length must lie between
			// 191 and 200, so the name is cut, but by little more than needed: dropping one whole
			// character of four bytes leaves at most three bytes unused.
			EXPECT_LE(FTCHARToUTF8(*SequenceName).Length(), 200) << Case.Label;
			EXPECT_GT(FTCHARToUTF8(*SequenceName).Length(), 190) << Case.Label;
			// Whole characters: the name reads back as the same text.
			EXPECT_EQ(FString(UTF8_TO_TCHAR(FTCHARToUTF8(*SequenceName).Get())), SequenceName) << Case.Label;
			// The replacement character is what a decoder puts in place of half a character, so
			// its presence would show a cut in the middle of one.
			EXPECT_FALSE(SequenceName.Contains(TEXT("\uFFFD"))) << Case.Label;
		}
	}

	// The editor cannot save a sequence (a folder stands where its file goes): that take's export
	// fails and says why, and the take exported after it still gets its sequence.
	TEST_F(FExportSequence, ASequenceThatCannotBeWrittenFailsItsExportAlone)
	{
		// Both takes go into one export with the failing one first, so the second shows whether
		// the queue moves on after a failure.
		const FVantorIdentifier Blocked = RecordTakeNamed("Blocked", 5);
		const FVantorIdentifier Free = RecordTakeNamed("Free", 5);
		FRecordingSettings Blocking, Freeing;
		ASSERT_TRUE(UVantorFunctions::GetRecordingConfiguration(Blocked, Blocking));
		ASSERT_TRUE(UVantorFunctions::GetRecordingConfiguration(Free, Freeing));
		const FString Folder = FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir()) + TEXT("Takes/Day1");
		const FString BlockedSequence = TEXT("/Game/Takes/Day1/Ep1-Blockedv") + FString::FromInt(Blocking.Version);
		const FString FreeSequence = TEXT("/Game/Takes/Day1/Ep1-Freev") + FString::FromInt(Freeing.Version);
		// Exactly the file the sequence would be saved to, extension included. A directory of that
		// name makes writing it impossible.
		const std::filesystem::path InTheWay = TCHAR_TO_UTF8(*FPackageName::LongPackageNameToFilename(BlockedSequence, FPackageName::GetAssetPackageExtension()));
		std::filesystem::create_directories(InTheWay);
		UseExportSettings(3, 1, 64, TCHAR_TO_UTF8(*Folder), "Ep1-", 3);
		ASSERT_TRUE(Behaviour().Export.ExportRecordings({Blocked, Free}));
		RunEditorFrame();
		// Removed before any assertion can end the test, because a directory left here would also
		// block later exports to that name.
		std::filesystem::remove_all(InTheWay);

		const std::vector<Tessaly::ExportTaskResult> Results = WaitForResults(2);
		ASSERT_EQ(Results.size(), 2u);
		// Results come in the order the takes were given. The identifiers are checked too, so that
		// success and failure are tied to the right take.
		EXPECT_EQ(Results[0].RecordingId, Blocked.Identifier);
		EXPECT_FALSE(Results[0].bSucceeded);
		EXPECT_EQ(Results[1].RecordingId, Free.Identifier);
		EXPECT_TRUE(Results[1].bSucceeded);
		EXPECT_TRUE(FPackageName::DoesPackageExist(FreeSequence));
		EXPECT_TRUE(QueueIsEmpty());
		const FString Reason = FString::Printf(TEXT("The level sequence %s of recording %u was not written: its export fails!"), *BlockedSequence, Blocked.Identifier);
		int32 Errors = 0;
		// Counts matching error lines instead of searching for one, as the reason should be logged
		// once and not again on every editor frame.
		for (const FLogCapture::FLine& Line : Log.Lines())
		{
			Errors += Line.Category == FName(TEXT("VantorLog")) && Line.Verbosity == ELogVerbosity::Error && Line.Text.Contains(Reason) ? 1 : 0;
		}
		EXPECT_EQ(Errors, 1);
	}

	// The counterpart to the deleted lens: while the core still knows it, the metadata points at
	// the lens asset itself and no exported copy is made.
	TEST_F(FExportSequence, ALensStillInTheCoreIsReferencedAsItIs)
	{
		FLensProfileSettings Lens;
		Lens.Name = TEXT("Cooke 32");
		const FVantorAssetIdentifier Created = UVantorFunctions::CreateLens(Lens);
		ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Created));
		ULevelSequence* Sequence = ExportNative(RecordTakeNamed("Kept", 5), 3);
		ASSERT_NE(Sequence, nullptr);
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		const UVantorMetadataMovieSceneSection* Metadata = OnlySection<UVantorMetadataMovieSceneSection>(OnlyTrack<UVantorMetadataMovieSceneTrack>(*MovieScene, MovieScene->GetSpawnable(0).GetGuid()));
		ASSERT_NE(Metadata, nullptr);
		EXPECT_EQ(Metadata->VantorMetadata.LensProfile, UVantorLensProfile::GetLensFromID(Created));
		EXPECT_EQ(ExportSystem::FindExportedDefaultLenses().Find(TEXT("Exported_Cooke_32")), nullptr);
		// Equips a built-in lens again so that takes of later tests do not record this one.
		EquipBuiltInLens();
	}

	// Crosses lens or camera with an unbound delegate or one that returns nothing. Unbound, the
	// runtime makes the profile asset itself. Bound but empty-handed, the sequence is still made,
	// names no profile and an error says so.
	TEST_F(FExportSequence, WithoutAnEditorTheExportMakesTheProfileAndAnEditorThatMakesNoneIsLogged)
	{
		// The name the profile gets, whether it is a camera instead of a lens, and the state of
		// the delegate during the export. The names differ in every case, so an error logged by
		// one case cannot satisfy the search of another.
		struct FCase
		{
			const char* Name;
			bool bCamera;
			// Bound to a handler that makes nothing, else unbound.
			bool bBound;
		};
		// A lens only the core knows; a camera whose asset and core profile are gone. Unbound, the
		// runtime makes the exported asset itself.
		const FCase Cases[] = {{"Unmade 85", false, false}, {"Unmade 50", false, true}, {"Unmade Alexa", true, false}, {"Unmade Venice", true, true}};
		for (const FCase& Case : Cases)
		{
			FVantorIdentifier Take;
			if (!Case.bCamera)
			{
				Tessaly::LensProfile Lens;
				Lens.Name = String(Case.Name);
				Tessaly::AssetIdentifier Stored;
				// Written straight into the core with an empty identifier, so it is stored as a
				// new lens and the identifier comes back in the last argument. No editor asset is
				// made for it.
				PKG_SetLensProfile({}, &Lens, &Stored);
				ASSERT_TRUE(UVantorFunctions::SetEquippedLens(CoreAssetIdentifierToFVantorAssetIdentifier(Stored)));
				Take = RecordTakeNamed("Bare", 5);
				// Changed after the take, which keeps the lens it was recorded with.
				EquipBuiltInLens();
			}
			else
			{
				FCameraProfileSettings Camera;
				Camera.Name = UTF8_TO_TCHAR(Case.Name);
				const FVantorAssetIdentifier Created = UVantorFunctions::CreateCamera(Camera);
				ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(Created));
				Take = RecordTakeNamed("Bare", 5);
				EquipBuiltIn(UVantorFunctions::GetNumCameras(), &UVantorFunctions::GetCameraIDByIndex, &UVantorFunctions::SetEquippedCamera);
				// The camera was made with an asset, so asset and core profile are deleted after
				// another camera has been equipped. The take's own record is then what the export
				// has left to work from.
				ObjectTools::ForceDeleteObjects({UVantorCameraProfile::GetCameraFromID(Created)}, false);
				ASSERT_TRUE(PKG_DeleteCameraProfile(ToCoreAssetIdentifier(Created)));
				Frame->CollectGarbage();
			}
			if (Case.bCamera)
			{
				// Unbound in every case, then bound to the empty handler where the case asks for
				// it. The editor's own handler must not answer in either.
				FVantorRuntimeDelegates::OnCreateCameraProfileAsset.Unbind();
				if (Case.bBound) FVantorRuntimeDelegates::OnCreateCameraProfileAsset.BindLambda([](FCameraProfileSettings, bool, FString, FString) -> UVantorCameraProfile* { return nullptr; });
			}
			else
			{
				FVantorRuntimeDelegates::OnCreateLensProfileAsset.Unbind();
				if (Case.bBound) FVantorRuntimeDelegates::OnCreateLensProfileAsset.BindLambda([](FLensProfileSettings, FString, FString) -> UVantorLensProfile* { return nullptr; });
			}
			ULevelSequence* Sequence = ExportNative(Take, 3);
			// Bound again before the assertions and before the next case, which again needs the
			// editor's handlers to create its profile.
			RebindProfileHandlers();
			ASSERT_NE(Sequence, nullptr) << Case.Name;
			UMovieScene* MovieScene = Sequence->GetMovieScene();
			const UVantorMetadataMovieSceneSection* Metadata = OnlySection<UVantorMetadataMovieSceneSection>(OnlyTrack<UVantorMetadataMovieSceneTrack>(*MovieScene, MovieScene->GetSpawnable(0).GetGuid()));
			ASSERT_NE(Metadata, nullptr) << Case.Name;
			FString Exported = FString(TEXT("Exported_")) + UTF8_TO_TCHAR(Case.Name);
			// Runs the expected name through the exporter's own cleaning, so "Unmade 85" becomes
			// Exported_Unmade_85.
			SanitizeExportName(Exported);
			const FMovieSceneVantorMetadataOverrides& Named = Metadata->VantorMetadata;
			// The full expected message. It names the kind of profile, the cleaned name and the
			// folder, so an error about the other kind does not count.
			const FString Error = Case.bCamera
				? TEXT("Could not create the CameraProfile '") + Exported + TEXT("' in '/Game/Vantor/ExportedDefaultCameras'; the exported sequence names no camera.")
				: TEXT("Could not create the LensProfile '") + Exported + TEXT("' in '/Game/Vantor/ExportedDefaultLenses'; the exported sequence names no lens.");
			// Only an editor that made nothing leaves the profile missing, and says so.
			EXPECT_EQ(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, Error), Case.bBound) << Case.Name;
			// The profile is missing in just one combination for each kind. The check is an
			// equality, so it also fails when a profile that should be there is absent.
			EXPECT_EQ(Named.CameraProfile == nullptr, Case.bCamera && Case.bBound) << Case.Name;
			EXPECT_EQ(Named.LensProfile == nullptr, !Case.bCamera && Case.bBound) << Case.Name;
			if (Case.bCamera)
			{
				const TMap<FString, UVantorCameraProfile*> Cameras = ExportSystem::FindExportedDefaultCameras();
				UVantorCameraProfile* const* Made = Cameras.Find(Exported);
				// The folder must agree with the metadata: the asset found there is the one the
				// sequence names, or there is none where nothing was made.
				EXPECT_EQ(Made ? *Made : nullptr, Case.bBound ? nullptr : Named.CameraProfile) << Case.Name;
			}
			else
			{
				const TMap<FString, UVantorLensProfile*> Lenses = ExportSystem::FindExportedDefaultLenses();
				UVantorLensProfile* const* Made = Lenses.Find(Exported);
				EXPECT_EQ(Made ? *Made : nullptr, Case.bBound ? nullptr : Named.LensProfile) << Case.Name;
				// The lens pointer is null in the bound case, so its name is read in the unbound
				// one alone.
				if (!Case.bBound) { EXPECT_EQ(Named.LensProfile->LensProfile.Name, Exported) << Case.Name; }
			}
		}
	}

	// Without the editor, an exported lens whose file cannot be written (a plain file stands where
	// its folder goes) is not made: the sequence names no lens rather than one gone at the next start.
	TEST_F(FExportSequence, WithoutAnEditorAProfileThatCannotBeWrittenIsNotMade)
	{
		Tessaly::LensProfile Lens;
		Lens.Name = String("Unwritten 35");
		Tessaly::AssetIdentifier Stored;
		PKG_SetLensProfile({}, &Lens, &Stored);
		ASSERT_TRUE(UVantorFunctions::SetEquippedLens(CoreAssetIdentifierToFVantorAssetIdentifier(Stored)));
		const FVantorIdentifier Take = RecordTakeNamed("Unwritten", 5);
		EquipBuiltInLens();
		// The folder for exported lenses. Whatever earlier exports left there is cleared, its
		// parent is made, and a plain file takes its name, so that neither the folder nor an asset
		// in it can be created.
		const std::filesystem::path InTheWay = TCHAR_TO_UTF8(*(FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir()) + TEXT("Vantor/ExportedDefaultLenses")));
		std::filesystem::remove_all(InTheWay);
		std::filesystem::create_directories(InTheWay.parent_path());
		std::ofstream(InTheWay) << "in the way";
		// Just the lens delegate is unbound, so the runtime itself has to write the lens and runs
		// into the file.
		FVantorRuntimeDelegates::OnCreateLensProfileAsset.Unbind();
		ULevelSequence* Sequence = ExportNative(Take, 3);
		RebindProfileHandlers();
		// Taken away before the assertions, as later exports need this name for their folder.
		std::filesystem::remove(InTheWay);
		ASSERT_NE(Sequence, nullptr);
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		const UVantorMetadataMovieSceneSection* Metadata = OnlySection<UVantorMetadataMovieSceneSection>(OnlyTrack<UVantorMetadataMovieSceneTrack>(*MovieScene, MovieScene->GetSpawnable(0).GetGuid()));
		ASSERT_NE(Metadata, nullptr);
		EXPECT_EQ(Metadata->VantorMetadata.LensProfile, nullptr);
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Could not create the LensProfile 'Exported_Unwritten_35' in '/Game/Vantor/ExportedDefaultLenses'; the exported sequence names no lens.")));
		// The failed lens must not be found as an exported default either, or a later export would
		// reuse an asset that has no file.
		EXPECT_EQ(ExportSystem::FindExportedDefaultLenses().Find(TEXT("Exported_Unwritten_35")), nullptr);
	}

	// As a runtime without the editor module builds it: the built-in lens and camera are named by
	// exported copies in their folders, and nothing is logged as missing.
	TEST_F(FExportSequence, WithoutAnEditorATakeOfTheBuiltInEquipmentNamesExportedCopies)
	{
		// Recorded with the equipment that is already in place. Nothing is created, deleted or
		// equipped by this test.
		const FVantorIdentifier Take = RecordTakeNamed("BuiltIn", 5);
		FVantorRuntimeDelegates::OnCreateLensProfileAsset.Unbind();
		FVantorRuntimeDelegates::OnCreateCameraProfileAsset.Unbind();
		ULevelSequence* Sequence = ExportNative(Take, 3);
		RebindProfileHandlers();
		ASSERT_NE(Sequence, nullptr);
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		const UVantorMetadataMovieSceneSection* Metadata = OnlySection<UVantorMetadataMovieSceneSection>(OnlyTrack<UVantorMetadataMovieSceneTrack>(*MovieScene, MovieScene->GetSpawnable(0).GetGuid()));
		ASSERT_NE(Metadata, nullptr);
		const UVantorLensProfile* Lens = Metadata->VantorMetadata.LensProfile;
		const UVantorCameraProfile* Camera = Metadata->VantorMetadata.CameraProfile;
		ASSERT_TRUE(Lens && Camera);
		// The profiles named are copies with the prefix, each in the folder of its kind.
		EXPECT_TRUE(Lens->LensProfile.Name.StartsWith(TEXT("Exported_")));
		EXPECT_TRUE(Camera->CameraProfile.Name.StartsWith(TEXT("Exported_")));
		EXPECT_TRUE(Lens->GetOutermost()->GetName().StartsWith(TEXT("/Game/Vantor/ExportedDefaultLenses/")));
		EXPECT_TRUE(Camera->GetOutermost()->GetName().StartsWith(TEXT("/Game/Vantor/ExportedDefaultCameras/")));
		// Searches for the common beginning of the two error messages, so it covers lens and
		// camera alike.
		EXPECT_FALSE(Log.Lines().ContainsByPredicate([](const FLogCapture::FLine& Line) { return Line.Text.StartsWith(TEXT("Could not create the")); }));
	}

	// A sequence of its own, with a playback range of [Start, End] in ticks at 24000 a second.
	ULevelSequence* NewSequence(const TCHAR* Name, int32 Start, int32 End)
	{
		// Lives in the transient package, so it is not saved and leaves no file behind.
		ULevelSequence* Sequence = NewObject<ULevelSequence>(GetTransientPackage(), FName(Name));
		Sequence->Initialize();
		Sequence->GetMovieScene()->SetPlaybackRange(TRange<FFrameNumber>(TRangeBound<FFrameNumber>::Inclusive(FFrameNumber(Start)), TRangeBound<FFrameNumber>::Inclusive(FFrameNumber(End))));
		return Sequence;
	}

	// The sub section must begin at the master's own start plus the take's start time, so the
	// offset is the take's time in ticks less the master's lower bound.
	TEST_F(FExportSequence, TheMasterSequencePlaysFromTheTakesStartOnItsOwnTimeLine)
	{
		ULevelSequence* Target = NewSequence(TEXT("Target"), 0, 48000);
		// The master starts at 1000 and not at 0, so that leaving out the subtraction gives a
		// wrong offset.
		ULevelSequence* Master = NewSequence(TEXT("Master"), 1000, 200000);
		const FTimecode Timecode(1, 2, 3, 4, false);
		// 2.5 seconds are 60000 ticks, less 1000 make 59000. The second call's 0.5 seconds are
		// 12000, less 1000 make 11000.
		Behaviour().Export.AddMasterSequenceToLevelSequence(Target, Master, 2.5, Timecode);
		Behaviour().Export.AddMasterSequenceToLevelSequence(Target, Master, 0.5, Timecode);

		UMovieScene* MovieScene = Target->GetMovieScene();
		// Both calls share one sub track: the second adds a section to it and not another track.
		ASSERT_EQ(MovieScene->GetTracks().Num(), 1);
		const UMovieSceneSubTrack* SubTrack = MovieScene->FindTrack<UMovieSceneSubTrack>();
		ASSERT_NE(SubTrack, nullptr);
		ASSERT_EQ(SubTrack->GetAllSections().Num(), 2);
		const UMovieSceneSubSection* Sub = Cast<UMovieSceneSubSection>(SubTrack->GetAllSections()[0]);
		EXPECT_EQ(Sub->GetSequence(), Master);
		EXPECT_EQ(Sub->Parameters.StartFrameOffset.Value, 59000);
		EXPECT_EQ(Cast<UMovieSceneSubSection>(SubTrack->GetAllSections()[1])->Parameters.StartFrameOffset.Value, 11000);
		// The section fills the target's playback range, not the master's much longer one.
		EXPECT_EQ(Sub->GetInclusiveStartFrame().Value, 0);
		EXPECT_EQ(Sub->GetExclusiveEndFrame().Value, 48000);
		EXPECT_EQ(Sub->GetTimecodeSource().Timecode.Minutes, 2);

		// A read-only movie scene must be left alone, without even an empty sub track.
		ULevelSequence* ReadOnly = NewSequence(TEXT("ReadOnly"), 0, 48000);
		ReadOnly->GetMovieScene()->SetReadOnly(true);
		Behaviour().Export.AddMasterSequenceToLevelSequence(ReadOnly, Master, 2.5, Timecode);
		EXPECT_TRUE(ReadOnly->GetMovieScene()->GetTracks().IsEmpty());
	}

	TEST_F(FExportSequence, AnExistingCameraCutStaysAndNoSequenceOrAReadOnlyOneGetsNothing)
	{
		Behaviour();
		// An identifier that no take has. The camera is still added, built from default records.
		const FVantorIdentifier Unknown{999999};
		ULevelSequence* Sequence = NewSequence(TEXT("WithCut"), 0, 24000);
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		// A cut track with no sections. The export must neither replace it nor put a cut of its
		// own into it.
		UMovieSceneTrack* Existing = MovieScene->AddCameraCutTrack(UMovieSceneCameraCutTrack::StaticClass());
		FGuid Component;
		UVantorMetadataMovieSceneSection* Section = nullptr;
		const FGuid Camera = Behaviour().Export.AddCameraToLevelSequence(Sequence, Unknown, Component, Section, FTimecode());
		EXPECT_TRUE(Camera.IsValid());
		EXPECT_TRUE(Component.IsValid());
		EXPECT_NE(Section, nullptr);
		EXPECT_EQ(MovieScene->GetCameraCutTrack(), Existing);
		EXPECT_TRUE(Existing->GetAllSections().IsEmpty());
		// An unknown take's records are the defaults: no focus, a 0 by 0 filmback.
		const ACineCameraActor* Template = Cast<ACineCameraActor>(MovieScene->GetSpawnable(0).GetObjectTemplate());
		ASSERT_NE(Template, nullptr);
		EXPECT_EQ(Template->GetCineCameraComponent()->FocusSettings.FocusMethod, ECameraFocusMethod::Disable);

		ULevelSequence* ReadOnly = NewSequence(TEXT("ReadOnlyCamera"), 0, 24000);
		ReadOnly->GetMovieScene()->SetReadOnly(true);
		// A recognisable value for the output arguments: a refused call has to leave them as they
		// were, not clear them.
		const FGuid Untouched = FGuid::NewGuid();
		// A read-only sequence and none at all have to be refused in the same way, with an invalid
		// camera identifier.
		for (ULevelSequence* Refused : {ReadOnly, static_cast<ULevelSequence*>(nullptr)})
		{
			FGuid Kept = Untouched;
			UVantorMetadataMovieSceneSection* KeptSection = Section;
			EXPECT_FALSE(Behaviour().Export.AddCameraToLevelSequence(Refused, Unknown, Kept, KeptSection, FTimecode()).IsValid());
			EXPECT_EQ(Kept, Untouched);
			EXPECT_EQ(KeptSection, Section);
		}
		EXPECT_EQ(ReadOnly->GetMovieScene()->GetSpawnableCount(), 0);
	}

	TEST_F(FExportSequence, WithoutATaskTheSequenceHasTheProjectsDefaultPlaybackRange)
	{
		struct FCase
		{
			float StartSeconds;
			float DurationSeconds;
			int32 Lower;
			int32 Upper;
		};
		// At 24000 ticks a second, 5 seconds from 0 end at 120000. From 1.5 seconds the range
		// starts at 36000, and its end is start plus duration: 3.5 seconds or 84000.
		const FCase Cases[] = {{0.0f, 5.0f, 0, 120000}, {1.5f, 2.0f, 36000, 84000}};
		// The class's default object is shared by the whole process, so the loop's changes are
		// seen by the factory and by whatever reads the settings later.
		UMovieSceneToolsProjectSettings* Defaults = GetMutableDefault<UMovieSceneToolsProjectSettings>();
		for (const FCase& Case : Cases)
		{
			Defaults->DefaultStartTime = Case.StartSeconds;
			Defaults->DefaultDuration = Case.DurationSeconds;
			// The factory is called directly, with no export queued, so there is no take whose
			// frames could set the range.
			ULevelSequenceFactoryForExport* Factory = NewObject<ULevelSequenceFactoryForExport>(GetTransientPackage(), ULevelSequenceFactoryForExport::StaticClass());
			const ULevelSequence* Sequence = Cast<ULevelSequence>(Factory->FactoryCreateNew(ULevelSequence::StaticClass(), GetTransientPackage(), MakeUniqueObjectName(GetTransientPackage(), ULevelSequence::StaticClass(), TEXT("NoTask")), RF_NoFlags, nullptr, nullptr));
			ASSERT_NE(Sequence, nullptr);
			const TRange<FFrameNumber> Range = Sequence->GetMovieScene()->GetPlaybackRange();
			EXPECT_EQ(Range.GetLowerBoundValue().Value, Case.Lower) << Case.StartSeconds;
			EXPECT_EQ(Range.GetUpperBoundValue().Value, Case.Upper) << Case.StartSeconds;
			// Without a task there is no camera to bind either.
			EXPECT_TRUE(Sequence->GetMovieScene()->GetBindings().IsEmpty());
		}
		// Goes back to the first case's start of 0 and duration of 5 seconds for the tests that
		// follow.
		Defaults->DefaultStartTime = 0.0f;
		Defaults->DefaultDuration = 5.0f;
	}

	// Describes the saved sequence as text and lets a second editor process load it and compare.
	// Loading it again in this process could return the object still in memory and prove nothing
	// about the file.
	TEST_F(FExportSequence, TheSavedSequenceLoadsBackEqualInASecondEditor)
	{
		ULevelSequence* Sequence = ExportNative(RecordTakeNamed("Saved", 10));
		ASSERT_NE(Sequence, nullptr);
		const std::string Text = DescribeSavedSequence(*Sequence);
		// The comparison is of equal texts, so an almost empty description would pass as well.
		// These two searches make sure that it holds the transform and a reference to an exported
		// profile.
		ASSERT_NE(Text.find("MovieScene3DTransformSection"), std::string::npos);
		ASSERT_NE(Text.find("ExportedDefault"), std::string::npos);
		// The camera is spawned throughout: the spawn section saves its channel's default.
		const size_t Spawn = Text.find("MovieSceneSpawnSection ");
		ASSERT_NE(Spawn, std::string::npos);
		// Searched from the spawn section on, to read that section's curve and not one of another
		// object.
		const size_t Curve = Text.find("BoolCurve=", Spawn);
		ASSERT_NE(Curve, std::string::npos);
		EXPECT_EQ(Text.substr(Curve, Text.find('\n', Curve) - Curve), "BoolCurve=(Times=(),Values=(),DefaultValue=True,bHasDefaultValue=True)");
		// The first line is the object path and the rest is the description, which is how the
		// second editor reads it. The temporary stream is closed at the end of this statement, so
		// the file is complete before the other process starts.
		std::ofstream(std::filesystem::path(std::getenv("HOME")) / SavedSequenceTextFile) << TCHAR_TO_UTF8(*Sequence->GetPathName()) << "\n" << Text;
		// Runs the next test in the new process. Its failure comes back as a result other than 0.
		EXPECT_EQ(RunSecondEditor("FExportSequence.LoadsTheSequenceSavedByTheFirstEditor"), 0);
	}

	TEST_F(FExportSequence, LoadsTheSequenceSavedByTheFirstEditor)
	{
		// In an ordinary run there may be no file to compare with, so the test skips itself unless
		// it was started by the one above.
		if (!IsSecondEditor()) GTEST_SKIP() << "runs as the second editor of TheSavedSequenceLoadsBackEqualInASecondEditor";
		std::ifstream File(std::filesystem::path(std::getenv("HOME")) / SavedSequenceTextFile);
		std::string Path;
		// Takes the path off the first line, so what remains in the stream is exactly the
		// description.
		ASSERT_TRUE(std::getline(File, Path));
		std::stringstream Saved;
		Saved << File.rdbuf();
		const ULevelSequence* Sequence = LoadObject<ULevelSequence>(nullptr, UTF8_TO_TCHAR(Path.c_str()));
		ASSERT_NE(Sequence, nullptr);
		// Objects are sorted in the description, so the order in which either process created or
		// loaded them does not matter.
		EXPECT_EQ(DescribeSavedSequence(*Sequence), Saved.str());
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		ASSERT_EQ(MovieScene->GetSpawnableCount(), 1);
		UMovieSceneSpawnSection* Spawn = OnlySection<UMovieSceneSpawnSection>(OnlyTrack<UMovieSceneSpawnTrack>(*MovieScene, MovieScene->GetSpawnable(0).GetGuid()));
		ASSERT_NE(Spawn, nullptr);
		bool bSpawned = false;
		// Equal text shows that the default was saved. Evaluating the loaded channel shows that it
		// also works as a default, with no keys to fall back on.
		EXPECT_TRUE(Spawn->GetChannel().Evaluate(FFrameTime(MovieScene->GetPlaybackRange().GetLowerBoundValue()), bSpawned));
		EXPECT_TRUE(bSpawned);
	}
}
