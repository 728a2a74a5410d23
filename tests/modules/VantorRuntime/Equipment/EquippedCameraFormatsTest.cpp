// The equipped camera's formats as the metadata tracks read them every frame: converted once,
// again after another camera was equipped or an equipment change event, an edit of a format under
// its own id among them.
#include "Behaviour/EditorSession.h"

#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/PkgApi.h"

using namespace Tessaly::API;

namespace
{
	using FEquippedCameraFormatsTest = FEditorSession;

	TArray<FString> Names(const TArray<FOutputFormat>& Formats)
	{
		TArray<FString> Result;
		for (const FOutputFormat& Format : Formats) Result.Add(Format.Name);
		return Result;
	}

	TArray<FString> EquippedNames()
	{
		TArray<FString> Result;
		const FVantorAssetIdentifier Camera = UVantorFunctions::GetEquippedCamera();
		for (int32 Index = 0; Index < UVantorFunctions::GetNumFormatsOfCamera(Camera); ++Index)
		{
			Result.Add(UVantorFunctions::GetFormat(UVantorFunctions::GetFormatIDByIndexOfCamera(Camera, Index)).Name);
		}
		return Result;
	}

	// A camera of the core's own with one format of that name, equipped.
	void EquipCameraWithFormat(const char* FormatName)
	{
		Tessaly::OutputFormat Format;
		Format.Name = FormatName;
		Format.HResolution = 1280;
		Format.VResolution = 720;
		Tessaly::CameraProfile Camera;
		Camera.Name = "Bench camera";
		Camera.OutputFormats.Add(PKG_SetOutputFormat(0, &Format));
		Tessaly::AssetIdentifier Stored;
		PKG_SetCameraProfile(Tessaly::AssetIdentifier(), &Camera, &Stored);
		ASSERT_NE(Stored.ID, 0u);
		Tessaly::CameraSettings Settings;
		CAM_GetCameraSettings(&Settings);
		Settings.CameraProfile = Stored;
		Settings.OutputFormat = Camera.OutputFormats.Items[0];
		ASSERT_TRUE(CAM_SetCameraSettings(&Settings));
	}

	TEST_F(FEquippedCameraFormatsTest, AreTheEquippedCamerasAndFollowAnotherCameraEquipped)
	{
		FEquippedCameraFormats& Formats = Behaviour().EquippedCameraFormats;
		ASSERT_FALSE(EquippedNames().IsEmpty());
		EXPECT_EQ(Names(Formats.Get()), EquippedNames());
		EquipCameraWithFormat("Only format");
		EXPECT_EQ(Names(Formats.Get()), TArray<FString>{TEXT("Only format")});
	}

	TEST_F(FEquippedCameraFormatsTest, AnEditUnderTheSameIdShowsAfterItsEvent)
	{
		FEquippedCameraFormats& Formats = Behaviour().EquippedCameraFormats;
		EquipCameraWithFormat("Before");
		ASSERT_EQ(Names(Formats.Get()), TArray<FString>{TEXT("Before")});
		const FVantorIdentifier Id = UVantorFunctions::GetEquippedFormat();

		// Through the function library, which says the equipment changed.
		FOutputFormat Edited = UVantorFunctions::GetFormat(Id);
		Edited.Name = TEXT("Edited");
		ASSERT_EQ(UVantorFunctions::SetFormat(Id, Edited).Identifier, Id.Identifier);
		EXPECT_EQ(Names(Formats.Get()), TArray<FString>{TEXT("Edited")});

		// Straight into the core, which says nothing: seen once an equipment event comes.
		Tessaly::OutputFormat Core;
		ASSERT_TRUE(PKG_GetOutputFormat(Id.Identifier, &Core));
		Core.Name = "Saved asset";
		ASSERT_EQ(PKG_SetOutputFormat(Id.Identifier, &Core), Id.Identifier);
		EXPECT_EQ(Names(Formats.Get()), TArray<FString>{TEXT("Edited")}) << "converted once per change";
		FVantorRuntimeDelegates::OnCameraProfileSaved.Broadcast(nullptr);
		EXPECT_EQ(Names(Formats.Get()), TArray<FString>{TEXT("Saved asset")});
	}
}
