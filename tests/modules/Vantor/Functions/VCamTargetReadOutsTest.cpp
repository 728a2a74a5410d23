// The editor function library's focus and platform targets: the core's scene objects as actors
// of the open level, with the Blueprint markup the HUD finds them by.
#include "Components/SceneComponent.h"
#include "Converters/SceneConverters.h"
#include "Core/EditorCore.h"
#include "EditorFrame.h"
#include "Engine/World.h"
#include "UObject/Class.h"
#include "VantorBlueprintFunctionLibrary.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/ProjectRecords.h"

#include <gtest/gtest.h>

namespace
{
	// Each test here converts a target to the core's form, stores it through the core's own
	// interface and reads it back through the library, so a fault in the library's setters cannot
	// hide one in its getters.
	class VCamTargetReadOuts : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(EditorCore::Start());
			Actor = Frame.GetEditorWorld()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			USceneComponent* Root = NewObject<USceneComponent>(Actor, TEXT("Mount"));
			// The component is made the actor's own and its root, so that the actor really has a
			// "Mount" for the targets to name.
			Actor->AddOwnedComponent(Root);
			Actor->SetRootComponent(Root);
		}

		// Builds a target on the fixture's actor; only the type, component and socket vary between
		// tests.
		FPlatformTarget Target(EUPlatformType Type, const TCHAR* Component, const TCHAR* Socket) const
		{
			FPlatformTarget Result;
			Result.Type = Type;
			Result.Actor = Actor;
			Result.Component = Component;
			Result.Socket = Socket;
			return Result;
		}

		// Compares field by field, so a failure names the part that was lost on the way through
		// the core.
		static void ExpectSame(const FPlatformTarget& Read, const FPlatformTarget& Sent)
		{
			EXPECT_EQ(Read.Type, Sent.Type);
			EXPECT_EQ(Read.Actor.Get(), Sent.Actor.Get());
			EXPECT_EQ(Read.Component, Sent.Component);
			EXPECT_EQ(Read.Socket, Sent.Socket);
		}

		// Built with the fixture, before SetUp runs, which already needs its editor world to spawn
		// the actor.
		FEditorFrame Frame;
		AActor* Actor = nullptr;
	};

	TEST_F(VCamTargetReadOuts, ThePlatformTargetIsTheCoresAsAnActorOfTheLevel)
	{
		const FPlatformTarget Sent = Target(EUPlatformType::Socket, TEXT("Mount"), TEXT("Top"));
		Tessaly::PlatformSettings Platforming;
		// The mode is set along with the target, so the core holds a platform that is in use and
		// not just a stored target.
		Platforming.PlatformMode = Tessaly::PlatformSettings::FollowLocation;
		Platforming.PlatformTarget = PlatformTargetToSceneObject(Sent);
		Tessaly::API::TRACK_SetPlatformTarget(&Platforming);
		ExpectSame(UVCamFunctions::GetPlatformTarget(), Sent);
	}

	TEST_F(VCamTargetReadOuts, TheFocusTargetIsTheCoresAsAnActorOfTheLevel)
	{
		const FPlatformTarget Sent = Target(EUPlatformType::Component, TEXT("Mount"), TEXT(""));
		Tessaly::FocusSettings Focus;
		// The current settings are read first because the setter takes the whole record; only the
		// focus method and the target are then replaced.
		Tessaly::API::CAM_GetFocusSettings(&Focus);
		Focus.FocusMethod = Tessaly::FocusSettings::TrackedTarget;
		Focus.FocusTarget = PlatformTargetToSceneObject(Sent);
		Tessaly::API::CAM_SetFocusSettings(&Focus);
		ExpectSame(UVCamFunctions::GetFocusTarget(), Sent);
	}

	TEST(VCamFunctionsMarkup, TheTargetReadOutsArePureWithTheirDisplayNamesAndCategories)
	{
		// This test reads only reflection data, so it needs neither the fixture nor a level.
		UClass* Library = UVCamFunctions::StaticClass();
		EXPECT_TRUE(Library->HasAnyClassFlags(CLASS_Abstract));
		EXPECT_EQ(Library->GetMetaData(TEXT("BlueprintType")), FString(TEXT("true")));
		EXPECT_EQ(Library->GetMetaData(TEXT("IsBlueprintBase")), FString(TEXT("true")));
		struct FCase
		{
			const TCHAR* Name;
			const TCHAR* DisplayName;
			const TCHAR* Category;
		};
		const FCase Cases[] = {
			{TEXT("GetFocusTarget"), TEXT("Get Vantor Focus Target"), TEXT("Vantor|Active Camera")},
			{TEXT("GetPlatformTarget"), TEXT("Get Vantor Platforming Target"), TEXT("Vantor|Platforming")},
		};
		for (const FCase& Case : Cases)
		{
			const UFunction* Function = Library->FindFunctionByName(Case.Name);
			// A renamed or unexposed function comes back as null. The ASSERT stops there, before
			// the pointer is used, and prints which name was looked up.
			ASSERT_NE(Function, nullptr) << TCHAR_TO_UTF8(Case.Name);
			// All three flags must be set together; having just one or two of them fails the
			// check.
			EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Static | FUNC_BlueprintCallable | FUNC_BlueprintPure)) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_EQ(Function->GetMetaData(TEXT("DisplayName")), FString(Case.DisplayName));
			EXPECT_EQ(Function->GetMetaData(TEXT("Category")), FString(Case.Category));
			// NumParms counts the return value as a parameter, so 1 means that the function
			// returns its target and takes no input.
			EXPECT_EQ(Function->NumParms, 1);
		}
	}
}
