// A metadata track that ends while an export runs is the export's own: the modes it lent stay.
#include "Export/ExportSession.h"
#include "MetadataTrack/ScopedEditorModule.h"

#include "Misc/Paths.h"
#include "Simulcam/SimulcamLevel.h"
#include "VantorFunctions.h"

namespace
{
	// Ends a metadata track twice, once from inside a running export and once after it, and
	// compares the editor's modes each time. The end is a broadcast of the runtime delegate, sent
	// first from a handler on the export's level sequence delegate. SetUp starts from Unreal
	// exposure, so the Physical exposure lent by the track can be told from the one given back.
	// TearDown needs the editor module still loaded when it resets the mode.
	class FMetadataTrackDuringExport : public FExportSession
	{
	protected:
		void SetUp() override
		{
			FExportSession::SetUp();
			SwitchAlphaChannelSetting(true);
			EditorModule = MakeUnique<FScopedEditorModule>();
			UVantorFunctions::SetExposureMode(EUExposureMode::Unreal);
		}

		void TearDown() override
		{
			EditorModule->Behaviour->SetApplicationMode(EUApplicationMode::VirtualCamera);
			EditorModule.Reset();
			FExportSession::TearDown();
		}

		TUniquePtr<FScopedEditorModule> EditorModule;
	};

	TEST_F(FMetadataTrackDuringExport, AnEndDuringAnExportChangesNothingAndAnEndAfterItRestores)
	{
		const FVantorIdentifier Take = RecordTake("Lent", 10);
		FVantorRuntimeDelegates::OnMetadataTrackInitialized.Broadcast(
			FCameraProfileSettings(), FString(), EUApplicationMode::Simulcam, EUExposureMode::Physical, FColorProfileSettings{TEXT("Output - sRGB")});
		ASSERT_EQ(EditorModule->Behaviour->ApplicationMode, EUApplicationMode::Simulcam);
		UseExportSettings(3, 1, 64, TCHAR_TO_UTF8(*(FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir()) + TEXT("Takes/Lent"))));
		int32 EndsDuringExport = 0;
		const FDelegateHandle Native = FVantorRuntimeDelegates::OnCreateLevelSequenceForExport.AddLambda([&](uint32, FString, FString) {
			// A failed assertion here leaves only the lambda, so the counter stays at 0 and the
			// check after the frame stops the test.
			ASSERT_TRUE(Behaviour().Export.GetExportingStatus().bIsExporting);
			FVantorRuntimeDelegates::OnMetadataTrackDestroyed.Broadcast();
			++EndsDuringExport;
		});
		ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
		RunEditorFrame();
		FVantorRuntimeDelegates::OnCreateLevelSequenceForExport.Remove(Native);
		ASSERT_EQ(EndsDuringExport, 1);
		EXPECT_EQ(EditorModule->Behaviour->ApplicationMode, EUApplicationMode::Simulcam);
		EXPECT_EQ(UVantorFunctions::GetApplicationMode(), EUApplicationMode::Simulcam);
		EXPECT_EQ(UVantorFunctions::GetExposureMode(), EUExposureMode::Physical);

		// The same broadcast outside an export now restores: Simulcam goes back to VirtualCamera
		// and Physical to Unreal. The ignored end therefore did not use up the saved modes.
		FVantorRuntimeDelegates::OnMetadataTrackDestroyed.Broadcast();
		EXPECT_EQ(EditorModule->Behaviour->ApplicationMode, EUApplicationMode::VirtualCamera);
		EXPECT_EQ(UVantorFunctions::GetExposureMode(), EUExposureMode::Unreal);
	}
}
