/*
 * Puts a lens or format preview on the level camera, equips something through UVantorFunctions and
 * checks whether the preview pointer is still set. An accepted equip ends the preview, a refused
 * one leaves it. The fixture reads the core's camera settings once the session is up and writes
 * them back before it goes down, since equipping changes them.
 */
#include "Camera/CameraSession.h"

#include "VantorFunctions.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/RecApi.h"

namespace
{
	class FEquippingTheLevelCamera : public FCameraSession
	{
	protected:
		void SetUp() override
		{
			FCameraSession::SetUp();
			Tessaly::API::CAM_GetCameraSettings(&CameraBefore);
		}

		void TearDown() override
		{
			Tessaly::API::CAM_SetCameraSettings(&CameraBefore);
			FCameraSession::TearDown();
		}

		Tessaly::CameraSettings CameraBefore;
	};

	TEST_F(FEquippingTheLevelCamera, AnEquippedLensEndsTheLensPreview)
	{
		ASSERT_TRUE(Camera());
		FLensProfileSettings Preview = UVantorFunctions::GetLens(UVantorFunctions::GetLensIDByIndex(0));
		Camera()->ApplyPreviewCameraLensSettings(Preview);
		ASSERT_NE(Camera()->GetPreviewLensProfile(), nullptr);

		ASSERT_TRUE(UVantorFunctions::SetEquippedLens(UVantorFunctions::GetLensIDByIndex(1)));

		EXPECT_EQ(Camera()->GetPreviewLensProfile(), nullptr);
	}

	TEST_F(FEquippingTheLevelCamera, AnEquippedCameraEndsTheFormatPreview)
	{
		ASSERT_TRUE(Camera());
		Camera()->ApplyPreviewCameraProfileSettings(FOutputFormat());
		ASSERT_NE(Camera()->GetPreviewOutputFormat(), nullptr);

		// The camera equipped here is the one already equipped: the call itself ends the preview,
		// not a difference between old and new.
		ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(UVantorFunctions::GetEquippedCamera()));

		EXPECT_EQ(Camera()->GetPreviewOutputFormat(), nullptr);
	}

	TEST_F(FEquippingTheLevelCamera, ALensTheCoreRefusesLeavesThePreview)
	{
		ASSERT_TRUE(Camera());
		Tessaly::RecordingSettings Recording;
		Tessaly::API::REC_GetRecordingSettings(&Recording);
		const Tessaly::RecordingSettings RecordingBefore = Recording;
		// Without a pre-roll the take is already recording when the lens is equipped below.
		Recording.PreRollSeconds = 0.0f;
		Tessaly::API::REC_SetRecordingSettings(&Recording, 0);
		Camera()->ApplyPreviewCameraLensSettings(UVantorFunctions::GetLens(UVantorFunctions::GetLensIDByIndex(0)));
		ASSERT_TRUE(Tessaly::API::REC_StartRecording());

		// The core keeps the lens while it records.
		const bool bEquipped = UVantorFunctions::SetEquippedLens(UVantorFunctions::GetLensIDByIndex(1));
		// Read while the take still runs, so that stopping it cannot influence the answer.
		const bool bPreviewKept = Camera()->GetPreviewLensProfile() != nullptr;
		Tessaly::API::REC_StopRecording();
		Tessaly::API::REC_SetRecordingSettings(&RecordingBefore, 0);

		EXPECT_FALSE(bEquipped);
		EXPECT_TRUE(bPreviewKept);
	}
}
