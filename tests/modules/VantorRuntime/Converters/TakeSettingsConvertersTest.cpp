// The recording, export and custom-property converters against the real core: what the engine
// sends is what the core stores and hands back, apart from what the Part drops by design.
#include "Converters/SettingsConverters.h"
#include "EnginePrinters.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Tessaly::API;

namespace
{
	// The text is exported without defaults to compare against, so it depends on the value alone,
	// and two records with equal reflected properties give equal texts. A field the engine's
	// reflection does not know takes no part in the comparison.
	template <typename StructType>
	FString AsText(const StructType& Value)
	{
		FString Text;
		StructType::StaticStruct()->ExportText(Text, &Value, nullptr, nullptr, PPF_None, nullptr);
		return Text;
	}

	// Comparing texts covers the nested structs too, and a failure prints both records one under
	// the other so the differing field can be found. The case-sensitive compare is needed because
	// FString's own == ignores case and would let "take_" pass for "Take_".
	template <typename StructType>
	void ExpectSameRecord(const StructType& Sent, const StructType& Received)
	{
		const FString SentText = AsText(Sent);
		const FString ReceivedText = AsText(Received);
		EXPECT_TRUE(SentText.Equals(ReceivedText, ESearchCase::CaseSensitive))
			<< TCHAR_TO_UTF8(*SentText) << "\n" << TCHAR_TO_UTF8(*ReceivedText);
	}

	// The getter fills the record it is given and hands the same pointer back, which is how
	// success is told here. The check is an EXPECT because an ASSERT returns without a value and
	// so cannot stand in a function that returns one.
	Tessaly::RecordingSettings CoreRecordingSettings()
	{
		Tessaly::RecordingSettings Settings;
		EXPECT_EQ(REC_GetRecordingSettings(&Settings), &Settings);
		return Settings;
	}

	// Works as CoreRecordingSettings does: the returned pointer has to be the address passed in,
	// and a failed read is reported while the record is still returned.
	Tessaly::ReviewExportSettings CoreExportSettings()
	{
		Tessaly::ReviewExportSettings Settings;
		EXPECT_EQ(REV_GetExportSettings(&Settings), &Settings);
		return Settings;
	}

	// The sample the recording tests start from, changing one field where they need to. Speed 0.5
	// and pre-roll 2.5 are exact in binary, so the tests may compare the floats with plain
	// equality.
	FRecordingSettings EngineRecordingSettings()
	{
		FRecordingSettings Engine;
		Engine.RecordingSpeed = 0.5f;
		// Frame rate ids belong to the core, so one is asked for by index and not written down as
		// a number.
		Engine.FrameRatePreset.Identifier = PKG_GetFrameRateIDByIndex(1);
		Engine.RecordingName = TEXT("Scene 12");
		Engine.Version = 3;
		Engine.PreRollSeconds = 2.5f;
		return Engine;
	}

	// Goes one way, from the engine's record through the converter into the core, and then reads
	// the core's own copy.
	TEST(TakeSettingsConverters, RecordingSettingsReachTheCoreAsTheEngineSentThem)
	{
		const FRecordingSettings Engine = EngineRecordingSettings();
		const Tessaly::RecordingSettings Sent = FRecordingSettingsToRecordingSettings(Engine);
		ASSERT_TRUE(REC_SetRecordingSettings(&Sent, 0));

		const Tessaly::RecordingSettings Stored = CoreRecordingSettings();
		// This only proves that the core kept what the converter made. The field checks after it
		// compare with the engine's values, so a mistake in the converter, which would be the same
		// in Sent and Stored, still shows.
		EXPECT_TRUE(Stored == Sent);
		EXPECT_EQ(Stored.RecordingSpeed, Engine.RecordingSpeed);
		EXPECT_EQ(Stored.FrameRatePreset, Engine.FrameRatePreset.Identifier);
		EXPECT_EQ(CoreStringToFString(Stored.RecordingName), Engine.RecordingName);
		EXPECT_EQ(Stored.Version, Engine.Version);
		EXPECT_EQ(Stored.PreRollSeconds, Engine.PreRollSeconds);
		// The take name is built from two stored fields: name "Scene 12" and version 3 give "Scene
		// 12_v3".
		EXPECT_STREQ(Stored.GetTakeName().c_str(), "Scene 12_v3");
	}

	TEST(TakeSettingsConverters, ARecordingVersionBeyondSixteenBitsIsStoredAsItsLowBits)
	{
		FRecordingSettings Engine = EngineRecordingSettings();
		// 65537 is 65536 + 1, or 0x10001. Its low sixteen bits are 0x0001, so the core holds
		// version 1, neither the largest sixteen-bit value nor an error.
		Engine.Version = 65537;
		const Tessaly::RecordingSettings Sent = FRecordingSettingsToRecordingSettings(Engine);
		ASSERT_TRUE(REC_SetRecordingSettings(&Sent, 0));
		EXPECT_EQ(CoreRecordingSettings().Version, 1);
	}

	TEST(TakeSettingsConverters, TextsOutsideAsciiReachTheCoreAsUtf8AndComeBackTheSame)
	{
		FRecordingSettings Engine = EngineRecordingSettings();
		Engine.RecordingName = TEXT("Caf\u00e9 Sc\u00e8ne");
		const Tessaly::RecordingSettings Sent = FRecordingSettingsToRecordingSettings(Engine);
		ASSERT_TRUE(REC_SetRecordingSettings(&Sent, 0));
		// Compared as bytes: U+00E9 is C3 A9 in UTF-8 and U+00E8 is C3 A8. A hex escape runs on
		// until a character that is no hex digit, which here is the space and the "n", so the
		// literal needs no splitting.
		EXPECT_STREQ(CoreRecordingSettings().RecordingName.c_str(), "Caf\xC3\xA9 Sc\xC3\xA8ne");
		// The way back has its own converter, so the name is also compared after the full round
		// trip.
		EXPECT_EQ(RecordingSettingsToFRecordingSettings(CoreRecordingSettings()).RecordingName, Engine.RecordingName);
	}

	TEST(TakeSettingsConverters, ASpeedTheCoreCannotRecordAtLeavesItsStoredSpeed)
	{
		// A known speed of 0.5 is stored first, so the final check does not depend on what an
		// earlier test left in the core.
		const Tessaly::RecordingSettings Before = FRecordingSettingsToRecordingSettings(EngineRecordingSettings());
		ASSERT_TRUE(REC_SetRecordingSettings(&Before, 0));
		FRecordingSettings Engine = EngineRecordingSettings();
		Engine.RecordingSpeed = 0.0f;
		const Tessaly::RecordingSettings Sent = FRecordingSettingsToRecordingSettings(Engine);
		// The converter passes the zero on unchanged. It is the core that keeps its old speed, and
		// it does so without refusing the record: the setter still returns true.
		EXPECT_EQ(Sent.RecordingSpeed, 0.0f);
		ASSERT_TRUE(REC_SetRecordingSettings(&Sent, 0));
		EXPECT_EQ(CoreRecordingSettings().RecordingSpeed, 0.5f);
	}

	// Sample for the export tests. Of the five FBX flags only bYUp is false, so a converter that
	// swapped it with one of the others would change the exported text.
	FReviewExportSettings EngineExportSettings()
	{
		FReviewExportSettings Engine;
		Engine.FilePolicy = EUReviewExportFileAction::Overwrite;
		Engine.FilePath = TEXT("/tmp/exports");
		Engine.FilePrefix = TEXT("Take_");
		Engine.bCreateSubFoldersForMultiExport = true;
		Engine.bUseMasterSequenceRelativeExportFrameTimes = true;
		Engine.bStartAtEmbeddedTimecode = true;
		Engine.FrameStart = 10;
		Engine.FrameEnd = 250;
		Engine.Type = EUReviewExportType::JPG;
		Engine.FBXSettings.bAscii = true;
		Engine.FBXSettings.bYUp = false;
		Engine.FBXSettings.bXForward = true;
		Engine.FBXSettings.bInverseForward = true;
		Engine.FBXSettings.bLeftHanded = true;
		Engine.FBXSettings.UnitConversion = 0.01f;
		Engine.ImageSettings.Width = 1280;
		Engine.ImageSettings.JPGQuality = 90;
		return Engine;
	}

	// What the core hands back, read field by field into the engine's record.
	FReviewExportSettings EngineExportSettingsFromCore(const Tessaly::ReviewExportSettings& Core)
	{
		// The position in each table is the core's number for the value: policy 0 is Prompt, 1
		// Overwrite and 2 Autorename. The order must stay that of the core's numbers, not that of
		// the engine's enum.
		const EUReviewExportFileAction Policies[] = {EUReviewExportFileAction::Prompt, EUReviewExportFileAction::Overwrite,
			EUReviewExportFileAction::Autorename};
		const EUReviewExportType Types[] = {EUReviewExportType::FBX, EUReviewExportType::PNG, EUReviewExportType::JPG,
			EUReviewExportType::Native};
		FReviewExportSettings Engine;
		// The cap keeps a number above the table's end from reading past the array. A policy of 5,
		// for example, would read as Autorename, the last entry.
		Engine.FilePolicy = Policies[FMath::Min<int32>(Core.FilePolicy, 2)];
		Engine.FilePath = CoreStringToFString(Core.FilePath);
		Engine.FilePrefix = CoreStringToFString(Core.FilePrefix);
		// The core holds its flags as numbers, so anything other than zero counts as set.
		Engine.bCreateSubFoldersForMultiExport = Core.bCreateSubFoldersForMultiExport != 0;
		Engine.bUseMasterSequenceRelativeExportFrameTimes = Core.bUseMasterSequenceRelativeExportFrameTimes != 0;
		Engine.bStartAtEmbeddedTimecode = Core.bStartAtEmbeddedTimecode != 0;
		Engine.FrameStart = static_cast<int32>(Core.FrameStart);
		Engine.FrameEnd = static_cast<int32>(Core.FrameEnd);
		// Same cap as for the policy: the last valid index is 3, so a larger type number reads as
		// Native.
		Engine.Type = Types[FMath::Min<int32>(Core.Type, 3)];
		Engine.FBXSettings.bAscii = Core.FBXSettings.bAscii != 0;
		Engine.FBXSettings.bYUp = Core.FBXSettings.bYUp != 0;
		Engine.FBXSettings.bXForward = Core.FBXSettings.bXForward != 0;
		Engine.FBXSettings.bInverseForward = Core.FBXSettings.bInverseForward != 0;
		Engine.FBXSettings.bLeftHanded = Core.FBXSettings.bLeftHanded != 0;
		Engine.FBXSettings.UnitConversion = Core.FBXSettings.UnitConversion;
		Engine.ImageSettings.Width = Core.ImageSettings.Width;
		Engine.ImageSettings.JPGQuality = Core.ImageSettings.JPGQuality;
		return Engine;
	}

	// The way back is the hand-written reader above and not a converter under test, so an error in
	// the converter cannot be cancelled by the same error in reverse.
	TEST(TakeSettingsConverters, ExportSettingsComeBackFromTheCoreAsTheEngineSentThem)
	{
		const FReviewExportSettings Engine = EngineExportSettings();
		const Tessaly::ReviewExportSettings Sent = FReviewExportSettingsToReviewExportSettings(Engine);
		REV_SetExportSettings(&Sent);
		const Tessaly::ReviewExportSettings Stored = CoreExportSettings();
		EXPECT_TRUE(Stored == Sent);
		ExpectSameRecord(Engine, EngineExportSettingsFromCore(Stored));
	}

	TEST(TakeSettingsConverters, EveryExportTypeAndFilePolicyCrossesTheCore)
	{
		const EUReviewExportType Types[] = {EUReviewExportType::FBX, EUReviewExportType::PNG, EUReviewExportType::JPG,
			EUReviewExportType::Native};
		// There are three policies but four types. Autorename is repeated so that one index can
		// run through both arrays, and the loop bound of 4 has to match the length of each.
		const EUReviewExportFileAction Policies[] = {EUReviewExportFileAction::Prompt, EUReviewExportFileAction::Overwrite,
			EUReviewExportFileAction::Autorename, EUReviewExportFileAction::Autorename};
		for (int32 Index = 0; Index < 4; ++Index)
		{
			FReviewExportSettings Engine = EngineExportSettings();
			Engine.Type = Types[Index];
			Engine.FilePolicy = Policies[Index];
			const Tessaly::ReviewExportSettings Sent = FReviewExportSettingsToReviewExportSettings(Engine);
			REV_SetExportSettings(&Sent);
			const FReviewExportSettings Back = EngineExportSettingsFromCore(CoreExportSettings());
			// The index is added to the message because every round fails at the same line.
			EXPECT_EQ(Back.Type, Engine.Type) << Index;
			EXPECT_EQ(Back.FilePolicy, Engine.FilePolicy) << Index;
		}
	}

	// The engine record has no thread count or memory budget: a converted record always carries the
	// core's defaults, so the core's own tuning does not survive it.
	TEST(TakeSettingsConverters, AConvertedExportRecordResetsTheCoresThreadCountAndMemoryBudget)
	{
		// Starts from what the core holds now, so only the two tuned fields differ when the record
		// is stored.
		Tessaly::ReviewExportSettings Tuned = CoreExportSettings();
		Tuned.MaxNumExportThreads = 4;
		Tuned.MaxExportRamUseMB = 256;
		REV_SetExportSettings(&Tuned);
		// Without this check the test could pass for the wrong reason: if the core had ignored the
		// 4, finding the default of 16 afterwards would prove no reset.
		ASSERT_EQ(CoreExportSettings().MaxNumExportThreads, 4);

		const Tessaly::ReviewExportSettings Sent = FReviewExportSettingsToReviewExportSettings(EngineExportSettings());
		REV_SetExportSettings(&Sent);
		const Tessaly::ReviewExportSettings Stored = CoreExportSettings();
		EXPECT_EQ(Stored.MaxNumExportThreads, 16);
		EXPECT_EQ(Stored.MaxExportRamUseMB, 1024u);
	}

	// Each number is moved to the nearest value the core can hold: frame -3 becomes 0 and width
	// 70000 becomes 65535, the largest sixteen-bit number.
	TEST(TakeSettingsConverters, OutOfRangeExportNumbersReachTheCoreAtItsBounds)
	{
		FReviewExportSettings Engine = EngineExportSettings();
		Engine.FrameStart = -3;
		Engine.ImageSettings.Width = 70000;
		Engine.ImageSettings.JPGQuality = -1;
		const Tessaly::ReviewExportSettings Sent = FReviewExportSettingsToReviewExportSettings(Engine);
		// The quality is bounded in two steps, so it is checked between them: the converter turns
		// -1 into 0, then the core raises 0 to 1.
		EXPECT_EQ(Sent.ImageSettings.JPGQuality, 0);
		REV_SetExportSettings(&Sent);
		const FReviewExportSettings Back = EngineExportSettingsFromCore(CoreExportSettings());
		EXPECT_EQ(Back.FrameStart, 0);
		EXPECT_EQ(Back.ImageSettings.Width, 65535);
		// The core keeps no quality below 1.
		EXPECT_EQ(Back.ImageSettings.JPGQuality, 1);
	}

	// A project of its own with one recorded take, whose custom properties the tests use.
	class TakeCustomProperties : public testing::Test
	{
	protected:
		// Order matters here: the core is initialized before any other call, the settings are
		// stored before recording starts, and updates run while recording so the take has frames.
		// A failed ASSERT ends the set-up, and the test body is then not run.
		void SetUp() override
		{
			// HOME has to be set in the environment, as a path cannot be built from a null
			// pointer. The project folder lies below it.
			const std::filesystem::path Home(std::getenv("HOME"));
			Project = Home / "Project";
			ASSERT_TRUE(MAIN_Initialize(String("VantorRuntimeTest"), String(Project.c_str()), String(Home.c_str()), 100.0f));
			const Tessaly::RecordingSettings Settings = FRecordingSettingsToRecordingSettings(EngineRecordingSettings());
			Tessaly::RecordingSettings WithoutPreRoll = Settings;
			// The sample's pre-roll of 2.5 seconds would last 60 updates at 24 a second, and only
			// two are run before the stop.
			WithoutPreRoll.PreRollSeconds = 0.0f;
			ASSERT_TRUE(REC_SetRecordingSettings(&WithoutPreRoll, 0));
			ASSERT_TRUE(REC_StartRecording());
			Frame();
			Frame();
			// Stopping returns the id of the take, and zero means that none was made. The tests
			// pass this id to every custom-property call.
			TakeId = static_cast<int32>(REC_StopRecording());
			ASSERT_NE(TakeId, 0);
			Frame();
		}

		// One engine tick at 24 frames a second: the clock moves first, then the update and the
		// late update run with the same step of 1/24 second.
		void Frame()
		{
			Time += 1.0 / 24.0;
			MAIN_Update(Time, 1.0 / 24.0, 0, 0.0, false);
			const Tessaly::Timecode Timecode;
			MAIN_LateUpdate(1.0 / 24.0, &Timecode);
		}

		// A failed read is reported but does not stop the test. The caller then gets the
		// conversion of a default core record.
		FCustomFbxProperty PropertyAt(int32 Index) const
		{
			Tessaly::CustomFbxProperty Core;
			EXPECT_TRUE(REV_GetCustomPropertyFromIndex(TakeId, Index, &Core));
			return CustomFbxPropertyToFCustomFbxProperty(Core);
		}

		std::filesystem::path Project;
		int32 TakeId = 0;
		// Kept between calls of Frame so that the core sees time move forward. The test framework
		// builds a new fixture for each test, so it starts from zero again.
		double Time = 0.0;
	};

	// These two properties are already on a freshly recorded take, at index 0 and 1, before
	// anything is added.
	TEST_F(TakeCustomProperties, TheTakesDateAndRatingReachTheEngine)
	{
		const FCustomFbxProperty Date = PropertyAt(0);
		EXPECT_EQ(Date.Name, FString(TEXT("Date")));
		EXPECT_EQ(Date.Type, EUCustomFbxPropertyType::StringType);
		EXPECT_FALSE(Date.IsVisibleInGUI);
		// The date changes with the day of the run, so only its length of ten characters can be
		// checked.
		EXPECT_EQ(Date.StringValue.Len(), 10);
		const FCustomFbxProperty Rating = PropertyAt(1);
		EXPECT_EQ(Rating.Name, FString(TEXT("Rating")));
		EXPECT_EQ(Rating.Type, EUCustomFbxPropertyType::IntType);
		EXPECT_EQ(Rating.IntValue, 0);
	}

	TEST_F(TakeCustomProperties, APropertyTheEngineSetComesBackFromTheTakeFile)
	{
		// Filled in by the add call. The same index is used to the end of the test, so the
		// property has to keep its place through the update, the rename and the reload.
		int32 Index = -1;
		ASSERT_TRUE(REV_AddCustomProperty(TakeId, &Index));
		const FCustomFbxProperty Added = PropertyAt(Index);
		// The core numbers a new property's name after the properties the take already has.
		EXPECT_TRUE(Added.Name.StartsWith(TEXT("New Property")));
		// The name is the one field the core chooses, so it is copied over. All else in a new
		// property has to equal a default engine record.
		FCustomFbxProperty Default;
		Default.Name = Added.Name;
		ExpectSameRecord(Default, Added);

		FCustomFbxProperty Engine = Added;
		Engine.Type = EUCustomFbxPropertyType::FloatType;
		// The type is float, yet the integer and the text are set as well: the fields that do not
		// belong to the current type have to survive the take file too.
		Engine.IntValue = -4;
		Engine.FloatValue = 2.5f;
		Engine.StringValue = TEXT("Soft focus");
		Engine.IsVisibleInGUI = false;
		const Tessaly::CustomFbxProperty Sent = FCustomFbxPropertyToCustomFbxProperty(Engine);
		ASSERT_TRUE(REV_UpdateCustomPropertyValue(TakeId, &Sent, 1));
		// Converted while Engine still has the old name, which is how the record passed to the
		// rename identifies the property. Engine gets the new name only afterwards, for the final
		// comparison.
		const Tessaly::CustomFbxProperty Renamed = FCustomFbxPropertyToCustomFbxProperty(Engine);
		ASSERT_TRUE(REV_RenameCustomProperty(TakeId, &Renamed, String("Lens Note")));
		Engine.Name = TEXT("Lens Note");
		// Written at the next update, then every take read again from its file.
		Frame();
		REC_ReloadRecordings();

		ExpectSameRecord(Engine, PropertyAt(Index));
	}

	// The new name goes through the text converter, as UTF-8, and is read back through the
	// property converter. No reload comes in between, so this checks the core's current state and
	// not the take file.
	TEST_F(TakeCustomProperties, APropertyNameOutsideAsciiIsStoredAsGiven)
	{
		int32 Index = -1;
		ASSERT_TRUE(REV_AddCustomProperty(TakeId, &Index));
		FCustomFbxProperty Engine = PropertyAt(Index);
		const Tessaly::CustomFbxProperty Current = FCustomFbxPropertyToCustomFbxProperty(Engine);
		ASSERT_TRUE(REV_RenameCustomProperty(TakeId, &Current, FStringToCoreString(TEXT("Sch\u00e4rfe"))));
		EXPECT_EQ(PropertyAt(Index).Name, FString(TEXT("Sch\u00e4rfe")));
	}
}
