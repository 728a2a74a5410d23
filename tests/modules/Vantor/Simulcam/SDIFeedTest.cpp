// Simulcam's media plate takes its video feed from the sample video while the developer setting
// asks for it, else from the SDI media bundle once the sync manager can display it, and shows
// nothing otherwise; the runtime's feed event reaches it through the editor behaviour.
#include "Sync/SimulcamSyncSession.h"

#include "AjaCustomTimeStep.h"
#include "AjaTimecodeProvider.h"
#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "CompositingElement.h"
#include "CompositingElements/CompositingElementInputs.h"
#include "Editor.h"
#include "MediaBundle.h"
#include "MediaTexture.h"
#include "VirtualCameraPluginSettings.h"

#include <vector>

namespace
{
	const TCHAR* const SamplePackage = TEXT("/Vantor/Composure/Media/VN_MediaPlayer_Video");

	class FSDIFeed : public FSimulcamSyncSession
	{
	protected:
		void SetUp() override
		{
			FSimulcamSyncSession::SetUp();
			StartSimulcam();
			ASSERT_NE(Profile(), nullptr);
			MakeMediaBundle();
			FVirtualCameraBehaviour::GetInstance();
			UWorld* World = GEditor->GetEditorWorldContext().World();
			ACompositingElement* Main = World->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
			Main->SetActorLabel(TEXT("VN_Compositing"));
			Plate = World->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
			Plate->SetActorLabel(TEXT("VN_Composure_MediaPlate"));
			ASSERT_TRUE(Main->AttachAsChildLayer(Plate));
			Video = NewObject<UMediaTextureCompositingInput>(Plate);
			Plate->Inputs.Add(Video);
			Behaviour().SetMainCompositingElement(Main);
			ChromaHandle = FVantorRuntimeDelegates::OnSimulcamChromaUpdated.AddLambda([this](bool bFound) { Found.push_back(bFound); });
		}

		void TearDown() override
		{
			FVantorRuntimeDelegates::OnSimulcamChromaUpdated.Remove(ChromaHandle);
			GetMutableDefault<UVirtualCameraPluginSettings>()->bShowSampleSDIFeed = false;
			if (Sample)
			{
				Sample->ClearFlags(RF_Standalone);
				Sample->MarkAsGarbage();
			}
			FVirtualCameraBehaviour::ResetInstance();
			FSimulcamSyncSession::TearDown();
		}

		void MakeSampleVideo() { Sample = NewObject<UMediaTexture>(CreatePackage(SamplePackage), TEXT("VN_MediaPlayer_Video"), RF_Public | RF_Standalone); }

		// Cards of one maker for timecode and genlock: the sync manager can display the feed.
		static void SyncToAjaCard()
		{
			GEngine->SetTimecodeProvider(NewObject<UAjaTimecodeProvider>(GEngine));
			GEngine->SetCustomTimeStep(NewObject<UAjaCustomTimeStep>(GEngine));
		}

		// The SDI input's media bundle of a project whose media inputs were set up, with its player
		// and texture.
		static void MakeMediaBundle()
		{
			const FString Texture = UVantorMediaProfile::GetMediaBundle_01MediaTextureFullName();
			const FString Folder = Texture.Left(Texture.Find(TEXT("MediaBundle_01_InnerAssets/")));
			UMediaBundle* Bundle = NewObject<UMediaBundle>(CreatePackage(*(Folder + TEXT("MediaBundle_01"))), TEXT("MediaBundle_01"), RF_Public | RF_Standalone);
			ASSERT_TRUE(Bundle->CreateInternalsEditor());
		}

		static UMediaTexture* BundleTexture()
		{
			return Cast<UMediaTexture>(StaticLoadObject(UObject::StaticClass(), nullptr, *UVantorMediaProfile::GetMediaBundle_01MediaTextureFullName()));
		}

		void ExpectFeed(const UMediaTexture* Texture) const
		{
			EXPECT_EQ(Video->MediaSource, Texture);
			EXPECT_EQ(Video->bEnabled, Texture != nullptr);
			EXPECT_EQ(Plate->bAutoRun, Texture != nullptr);
		}

		ACompositingElement* Plate = nullptr;
		UMediaTextureCompositingInput* Video = nullptr;
		UMediaTexture* Sample = nullptr;
		std::vector<bool> Found;
		FDelegateHandle ChromaHandle;
	};

	TEST_F(FSDIFeed, TheSampleSettingShowsTheSampleVideoAndSetsTheKeyerUpEvenWhenTheVideoIsMissing)
	{
		GetMutableDefault<UVirtualCameraPluginSettings>()->bShowSampleSDIFeed = true;
		FSimulcamSetup::Get().SetupSDIFeed(false);
		EXPECT_EQ(Found, std::vector<bool>({true}));
		ExpectFeed(nullptr);

		MakeSampleVideo();
		SyncToAjaCard();
		Found.clear();
		FSimulcamSetup::Get().SetupSDIFeed(false);
		EXPECT_EQ(Found, std::vector<bool>({true}));
		ExpectFeed(Sample);
		EXPECT_TRUE(FSimulcamSetup::Get().IsMediaPlateValid());
		EXPECT_FALSE(BundleTexture()->AutoClear) << "the sample feed opens no media bundle";
	}

	TEST_F(FSDIFeed, TheMediaBundleFeedsThePlateOnlyWhenTheSyncCanDisplayItAndItIsNotSkipped)
	{
		FSimulcamSetup::Get().SetupSDIFeed(false);
		ExpectFeed(nullptr);

		SyncToAjaCard();
		FSimulcamSetup::Get().SetupSDIFeed(true);
		ExpectFeed(nullptr);
		EXPECT_FALSE(BundleTexture()->AutoClear);
		EXPECT_EQ(BundleTexture()->GetResourceUpdateCount(), 0);
		EXPECT_EQ(Found, std::vector<bool>({false, false}));

		// No card is inserted, so the bundle's source does not open; its texture is used all the same.
		FSimulcamSetup::Get().SetupSDIFeed(false);
		ExpectFeed(BundleTexture());
		EXPECT_TRUE(BundleTexture()->AutoClear);
		EXPECT_EQ(BundleTexture()->GetResourceUpdateCount(), 1);
	}

	TEST_F(FSDIFeed, TheRuntimesFeedEventChoosesTheFeedAgainUntilTheEditorBehaviourIsGone)
	{
		GetMutableDefault<UVirtualCameraPluginSettings>()->bShowSampleSDIFeed = true;
		MakeSampleVideo();
		FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(true);
		ExpectFeed(Sample);

		FSimulcamSetup::Get().SetMediaTexture(nullptr);
		FVirtualCameraBehaviour::ResetInstance();
		FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(true);
		ExpectFeed(nullptr);
	}
}
