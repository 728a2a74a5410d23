// The plug-in viewport's HUD widget: the plug-in's own widget Blueprint, or the project's, made in
// the current world and shown over the pane; driven by the names of its functions, following the
// lens, the lenses and the application mode, and made again as the level changes.
#include "Blueprint/UserWidget.h"
#include "EditorUtilityWidgetBlueprint.h"
#include "Engine/RendererSettings.h"
#include "FileHelpers.h"
#include "ForgetPackages.h"
#include "HUDWidgetFixtures.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/PackageName.h"
#include "PluginViewportSession.h"
#include "UObject/UnrealType.h"
#include "Vantor/VantorModule.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"
#include "Viewport/VantorHUDWidget.h"
#include "Viewport/VirtualCameraHUD.h"
#include "WidgetBlueprint.h"
#include "WidgetQueries.h"
#include "Widgets/SNullWidget.h"

#include <string>
#include <vector>

namespace
{
	// The calls made by name on user widgets, as "SetID(5)", "SetViewportSize(1000,500)".
	class FHUDCallLog
	{
	public:
		FHUDCallLog()
		{
			// The observer captures this, so the log must keep its address for its whole life;
			// that is why copying is deleted below, which rules out moving too.
			UE::StandIn::SetProcessEventObserver([this](UObject* Object, UFunction* Function, void* Parms) {
				// Calls on objects that are not user widgets are dropped here, so an empty log
				// says nothing about them.
				if (!Object->IsA<UUserWidget>()) return;
				Calls.push_back(Describe(Object, Function, static_cast<uint8*>(Parms)));
			});
		}
		// Clears the observer, which would otherwise go on calling into a destroyed log.
		~FHUDCallLog() { UE::StandIn::SetProcessEventObserver(nullptr); }
		FHUDCallLog(const FHUDCallLog&) = delete;
		FHUDCallLog& operator=(const FHUDCallLog&) = delete;

		// Hands out the entries with their "Name:" prefixes and leaves the log empty, so a later
		// take covers just what came in between.
		std::vector<std::string> Take() { return std::exchange(Calls, {}); }
		// The calls on one widget since the last take, the others kept.
		std::vector<std::string> TakeOn(const UObject* Widget)
		{
			std::vector<std::string> Own;
			// The colon belongs to the prefix so that a widget named "HUD_1" does not also take
			// the entries of "HUD_10".
			const std::string Prefix = std::string(TCHAR_TO_UTF8(*Widget->GetName())) + ":";
			std::vector<std::string> Others;
			// rfind with position 0 can match only at the start, so it is a starts-with test. The
			// widget's own entry loses its prefix, "HUD_1:SetID(5)" becoming "SetID(5)"; any other
			// is stored back whole, so that a later take on its widget still recognises it.
			for (const std::string& Call : Calls) (Call.rfind(Prefix, 0) == 0 ? Own : Others).push_back(Call.substr(Call.rfind(Prefix, 0) == 0 ? Prefix.size() : 0));
			Calls = Others;
			return Own;
		}

	private:
		// Builds "Widget:Function" and adds the value of the first parameter in brackets. A
		// function without parameters, or called with a null block, gives the bare name, as
		// "LoadLensOptions".
		static std::string Describe(UObject* Object, UFunction* Function, uint8* Parms)
		{
			std::string Text = std::string(TCHAR_TO_UTF8(*Object->GetName())) + ":" + TCHAR_TO_UTF8(*Function->GetName());
			FProperty* First = nullptr;
			// The loop ends as soon as First is set, so further parameters of a function are not
			// described.
			for (TFieldIterator<FProperty> It(Function); It && !First; ++It) First = *It;
			if (!First || !Parms) return Text;
			// Parms is the start of the whole parameter block; this adds the property's offset to
			// reach its value.
			const void* Value = First->ContainerPtrToValuePtr<void>(Parms);
			const FString Name = Function->GetName();
			// The function's name picks the type to read, and the property's own type is not
			// looked at. Each cast therefore has to match the parameter as the built-in HUD
			// declares it, in width as well as meaning.
			if (Name == TEXT("SetID")) return Text + "(" + std::to_string(*static_cast<const uint64*>(Value)) + ")";
			if (Name == TEXT("SetHUDConfiguration")) return Text + "(" + std::to_string(*static_cast<const uint8*>(Value)) + ")";
			if (Name == TEXT("OnLensChanged")) return Text + "(" + std::to_string(*static_cast<const uint32*>(Value)) + ")";
			if (Name == TEXT("SetViewportSize"))
			{
				const FVector2D& Size = *static_cast<const FVector2D*>(Value);
				// %g prints six significant digits and no trailing zeros: 1000.0 becomes "1000"
				// and 500.001 stays "500.001", but 1000.00005 would also read "1000". Sizes that
				// close can be told apart by the number of entries, not by their text.
				return Text + "(" + TCHAR_TO_UTF8(*FString::Printf(TEXT("%g,%g"), Size.X, Size.Y)) + ")";
			}
			// A call with a parameter not known above is still logged, so it makes a check for an
			// empty or exact list fail.
			return Text + "(?)";
		}

		// Entries of all widgets together, in the order of the calls.
		std::vector<std::string> Calls;
	};

	// A widget Blueprint of the project on that parent, saved and out of memory, so that loading it
	// compiles it as the editor's next start would.
	void SaveHUDBlueprint(const TCHAR* PackageName, UClass* Parent)
	{
		UPackage* Package = CreatePackage(PackageName);
		// The asset takes the package's short name, so "/Game/UI/ProjectHUD" holds "ProjectHUD"
		// and a setting has to name it as "/Game/UI/ProjectHUD.ProjectHUD". It is made as an
		// editor utility widget Blueprint whatever the parent, so the parent class is what sets
		// the tests' assets apart.
		UWidgetBlueprint* Blueprint = NewObject<UEditorUtilityWidgetBlueprint>(Package, FName(FPackageName::GetShortName(PackageName)), RF_Public | RF_Standalone);
		Blueprint->ParentClass = Parent;
		// The macro leaves by a plain return, so this helper has to be void, and a failed save
		// ends the helper rather than the test that called it.
		ASSERT_TRUE(UPackage::SavePackage(Package, Blueprint, *FPackageName::LongPackageNameToFilename(PackageName, FPackageName::GetAssetPackageExtension()), FSavePackageArgs()));
		PackageTest::ForgetPackagesUnder(TEXT("/Game/UI/"));
	}

	// Gives an empty path for a HUD without a widget, so that a comparison fails with a message
	// instead of dereferencing null. The path is that of the generated class, hence the "_C" in
	// the expected values.
	FString HUDClassPath(const FVirtualCameraHUD& HUD)
	{
		return HUD.GetWidget() ? HUD.GetWidget()->GetClass()->GetPathName() : FString();
	}

	// The lens of that core identifier.
	FVantorAssetIdentifier HUDTestLens(uint32 Identifier)
	{
		for (int32 Index = 0; Index < UVantorFunctions::GetNumLenses(); ++Index)
		{
			const FVantorAssetIdentifier Lens = UVantorFunctions::GetLensIDByIndex(Index);
			if (Lens.Identifier.Identifier == Identifier) return Lens;
		}
		// No lens has that identifier. The caller gets a default one, so a test that depends on
		// the lens should check the result first.
		return FVantorAssetIdentifier();
	}
}

// Runs each test on a plug-in viewport session with the plug-in mounted and every user widget call
// logged. The tests edit class default objects, which the whole process shares, so each setting
// changed here or in a test has to be put back in TearDown.
class FViewportHUD : public FPluginViewportSession
{
protected:
	void SetUp() override
	{
		FPluginViewportSession::SetUp();
		ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")));
		Config = GetMutableDefault<UVantorConfig>();
		SavedWidget = Config->DefaultViewportWidget;
		SavedOverlap = Config->OverlapsHUDWithViewport;
		// The Simulcam switch then asks for no restart.
		SavedAlpha = GetDefault<URendererSettings>()->bEnableAlphaChannelInPostProcessing;
		GetMutableDefault<URendererSettings>()->bEnableAlphaChannelInPostProcessing = EAlphaChannelMode::AllowThroughTonemapper;
	}

	void TearDown() override
	{
		Config->DefaultViewportWidget = SavedWidget;
		Config->OverlapsHUDWithViewport = SavedOverlap;
		// Put back as a literal, not from a saved copy: tests that point this path elsewhere rely
		// on it, and the value has to match the path the tests expect of the built-in HUD.
		Config->DefaultViewportWidgetPath = TEXT("/Vantor/ViewportGUI.ViewportGUI");
		GetMutableDefault<URendererSettings>()->bEnableAlphaChannelInPostProcessing = SavedAlpha;
		// The base goes last, the reverse of SetUp, so the settings are restored while its session
		// still stands.
		FPluginViewportSession::TearDown();
	}

	// Three frames of 0.1 s by default. Sizes reach the HUD through the pane's layout, so a test
	// has to run frames before it looks for them.
	void RunFrames(int32 Count = 3)
	{
		for (int32 Index = 0; Index < Count; ++Index) Frame->Run(0.1f);
	}

	// The log entry expected for the pane's own HUD: a level viewport with id 4 gives "SetID(4)".
	static std::string SetIDOf(const SVirtualCameraLevelViewport& Pane)
	{
		return "SetID(" + std::to_string(Pane.GetLevelViewport()->GetId()) + ")";
	}

	UVantorConfig* Config = nullptr;
	FSoftObjectPath SavedWidget;
	bool SavedOverlap = false;
	EAlphaChannelMode SavedAlpha = EAlphaChannelMode::Disabled;
	// As a member it starts listening before SetUp and stops after TearDown, so calls made while a
	// HUD is being constructed are caught as well.
	FHUDCallLog Log;
};

// One pane is taken through every event in turn. Each TakeOn empties the widget's entries, so an
// expectation covers just the step before it and the steps cannot be reordered freely.
TEST_F(FViewportHUD, TheBuiltInHUDGetsTheViewportsIdOnceThenFollowsTheLensTheLensesAndTheMode)
{
	const TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPane();
	ASSERT_TRUE(Pane);
	const TSharedPtr<FVirtualCameraHUD> HUD = Pane->GetHUD();
	ASSERT_TRUE(HUD && HUD->GetWidget());
	EXPECT_EQ(HUDClassPath(*HUD), TEXT("/Vantor/ViewportGUI.ViewportGUI_C"));
	EXPECT_TRUE(HUD->IsDefaultHUD());
	EXPECT_EQ(Log.TakeOn(HUD->GetWidget()), std::vector<std::string>{SetIDOf(*Pane)}) << "nothing but the id at construction";
	RunFrames();
	// Three frames lay the pane out three times, yet one entry is expected: an unchanged size is
	// not sent again.
	EXPECT_EQ(Log.TakeOn(HUD->GetWidget()), std::vector<std::string>{"SetViewportSize(1800,900)"}) << "the layout's HUD area, once";
	// SObjectWidget is the Slate widget UMG wraps around a user widget, so finding exactly one
	// shows that the pane holds no second HUD.
	const TArray<TSharedRef<SWidget>> Shown = SlateTest::FindWidgetsOfType(Pane.ToSharedRef(), TEXT("SObjectWidget"));
	ASSERT_EQ(Shown.Num(), 1);
	EXPECT_EQ(Shown[0], HUD->GetWidget()->GetCachedWidget().ToSharedRef()) << "the HUD slot shows the HUD widget";

	const FVantorAssetIdentifier Seven = HUDTestLens(7);
	// Guards against the default identifier the lookup returns when there is no lens 7.
	ASSERT_EQ(Seven.Identifier.Identifier, 7u);
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Seven));
	RunFrames();
	// The exact list also shows that equipping a lens brings no reload of the lens options and no
	// new size.
	EXPECT_EQ(Log.TakeOn(HUD->GetWidget()), std::vector<std::string>{"OnLensChanged(7)"});
	const FString LensName = UVantorFunctions::GetLens(Seven).Name;
	EXPECT_EQ(Cast<UVantorHUDWidget>(HUD->GetWidget())->GetLensName().ToString(), LensName);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(LensName)) << "the HUD names the equipped lens";

	FLensProfileSettings NewLens;
	NewLens.Name = TEXT("HUD Test Lens");
	UVantorFunctions::CreateLens(NewLens);
	RunFrames();
	std::vector<std::string> Calls = Log.TakeOn(HUD->GetWidget());
	// Asks for the call's presence, not an exact list, so other calls that come with a new lens do
	// not fail it; the count is printed to help when it does.
	EXPECT_NE(std::find(Calls.begin(), Calls.end(), "LoadLensOptions"), Calls.end()) << Calls.size();

	FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::Simulcam);
	RunFrames();
	Calls = Log.TakeOn(HUD->GetWidget());
	EXPECT_NE(std::find(Calls.begin(), Calls.end(), "SetHUDConfiguration(1)"), Calls.end()) << Calls.size();
	// Leaves Simulcam before tear-down, so that the mode does not stay on in the behaviour
	// instance.
	FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::VirtualCamera);
}

TEST_F(FViewportHUD, AHUDSettingThatGivesNoEditorUtilityWidgetIsRepairedToTheBuiltInHUDAndSaved)
{
	SaveHUDBlueprint(TEXT("/Game/UI/PlainWidget"), UPlainUserWidgetFixture::StaticClass());
	// The two ways a setting can fail: the first path names no asset, the second an asset that
	// loads but has a plain user widget as its parent. Both have to end at the same repaired
	// value.
	for (const TCHAR* Setting : {TEXT("/Game/UI/Missing.Missing"), TEXT("/Game/UI/PlainWidget.PlainWidget")})
	{
		Config->DefaultViewportWidget = FString(Setting);
		// Counted anew on each pass, since the first pass has itself added a save.
		const int32 SavesBefore = UE::StandIn::GetNumConfigSaves(UVantorConfig::StaticClass());
		// Made without a pane, so the id 42 is the one passed here; the HUD goes at the end of the
		// pass, before the next is made.
		const FVirtualCameraHUD HUD(42);
		EXPECT_EQ(HUDClassPath(HUD), TEXT("/Vantor/ViewportGUI.ViewportGUI_C")) << TCHAR_TO_UTF8(Setting);
		EXPECT_EQ(Config->DefaultViewportWidget.ToString(), TEXT("/Vantor/ViewportGUI.ViewportGUI"));
		EXPECT_EQ(UE::StandIn::GetNumConfigSaves(UVantorConfig::StaticClass()), SavesBefore + 1);
		// The count shows that a save took place; reading the file back shows which value was
		// written.
		const std::string Saved = ReadTextFile(FPaths::GeneratedConfigDir() + TEXT("LinuxEditor/Engine.ini"));
		EXPECT_NE(Saved.find("DefaultViewportWidget=/Vantor/ViewportGUI.ViewportGUI"), std::string::npos) << Saved;
		EXPECT_EQ(Log.TakeOn(HUD.GetWidget()), std::vector<std::string>{"SetID(42)"});
	}
}

TEST_F(FViewportHUD, AProjectHUDGetsNoCallsButItsOverlapFlagWheneverANewSizeIsDue)
{
	SaveHUDBlueprint(TEXT("/Game/UI/ProjectHUD"), UProjectHUDFixture::StaticClass());
	Config->DefaultViewportWidget = FString(TEXT("/Game/UI/ProjectHUD.ProjectHUD"));
	const TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPane();
	ASSERT_TRUE(Pane);
	const TSharedPtr<FVirtualCameraHUD> HUD = Pane->GetHUD();
	ASSERT_TRUE(HUD && HUD->GetWidget());
	EXPECT_EQ(HUDClassPath(*HUD), TEXT("/Game/UI/ProjectHUD.ProjectHUD_C"));
	EXPECT_FALSE(HUD->IsDefaultHUD());
	UProjectHUDFixture* Widget = Cast<UProjectHUDFixture>(HUD->GetWidget());
	ASSERT_NE(Widget, nullptr);

	// These three events each bring a call to the built-in HUD. None may reach this widget, which
	// the check of the log at the end covers.
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(HUDTestLens(7)));
	FLensProfileSettings NewLens;
	UVantorFunctions::CreateLens(NewLens);
	FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::Simulcam);
	RunFrames();
	FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::VirtualCamera);

	struct FCase
	{
		// The size passed, the overlap setting in force at that moment, and the widget's flag
		// expected afterwards.
		FVector2D Size;
		bool bOverlapSetting;
		bool bFlagAfter;
	};
	// Each case is compared with the size taken before it, so their order matters. The second
	// differs from 1000 x 500 by 0.00005, too little, and the flag stays true although the setting
	// is now false. The third moves X by 0.001 and writes false; the fourth moves just Y by 0.001
	// and writes true.
	const FCase Cases[] = {
		{FVector2D(1000.0, 500.0), true, true},
		{FVector2D(1000.00005, 500.00005), false, true},
		{FVector2D(1000.001, 500.00005), false, false},
		{FVector2D(1000.001, 500.00105), true, true},
	};
	for (const FCase& Case : Cases)
	{
		// Set before the call, because the flag is copied from the setting while a new size is
		// being taken.
		Config->OverlapsHUDWithViewport = Case.bOverlapSetting;
		HUD->SetViewportSize(Case.Size);
		EXPECT_EQ(Widget->bOverlapViewport, Case.bFlagAfter) << Case.Size.X << " x " << Case.Size.Y;
	}
	// Nothing was taken from the log before, so the empty list covers SetID at construction too.
	EXPECT_TRUE(Log.TakeOn(Widget).empty()) << "none of the five calls";
}

TEST_F(FViewportHUD, TheBuiltInHUDsSizeIsSentOnlyWhenItChangesByMoreThanATenThousandth)
{
	const FVirtualCameraHUD HUD(42);
	ASSERT_TRUE(HUD.IsDefaultHUD());
	UVantorHUDWidget* Widget = Cast<UVantorHUDWidget>(HUD.GetWidget());
	ASSERT_NE(Widget, nullptr);
	// Throws away the SetID from construction, so that the list below holds sizes alone.
	Log.TakeOn(Widget);
	const_cast<FVirtualCameraHUD&>(HUD).SetViewportSize(FVector2D(1000.0, 500.0));
	const_cast<FVirtualCameraHUD&>(HUD).SetViewportSize(FVector2D(1000.00005, 500.00005));
	const_cast<FVirtualCameraHUD&>(HUD).SetViewportSize(FVector2D(1000.0, 500.001));
	// Three sizes but two calls. The second is 0.00005 off the first on both axes, below 0.0001,
	// and is dropped; the third is 0.001 off in Y alone, which is enough.
	EXPECT_EQ(Log.TakeOn(Widget), (std::vector<std::string>{"SetViewportSize(1000,500)", "SetViewportSize(1000,500.001)"}));
	EXPECT_EQ(Widget->GetViewportSize(), FVector2D(1000.0, 500.001));
}

TEST_F(FViewportHUD, TheHUDFollowsTheLevelItsRecreateEventAndOutlivesACollectionWhileShown)
{
	TArray<FString> SlotAtTearDown;
	FDelegateHandle Watcher;
	TSharedPtr<SVirtualCameraLevelViewport> Pane;
	// Subscribed before the pane, so it hears each change after the pane did.
	Watcher = LevelEditor().OnMapChanged().AddLambda([&](UWorld*, EMapChangeType Type) {
		// Pane is captured by reference because it is still null when this is bound; the test for
		// it covers events before the pane opens. Noted is "HUD" while the pane still has one,
		// else the type of what fills the slot.
		if (Type == EMapChangeType::TearDownWorld && Pane) SlotAtTearDown.Add(Pane->GetHUD() ? TEXT("HUD") : Pane->GetHUDSlotContent()->GetTypeAsString());
	});
	Pane = OpenPane();
	ASSERT_TRUE(Pane);
	// Held weakly, so that the test itself does not keep the widget alive through the collection
	// below and a collected widget would show as null.
	TWeakObjectPtr<UUserWidget> First = Pane->GetHUD()->GetWidget();

	CollectGarbage();
	EXPECT_TRUE(First.IsValid()) << "the shown HUD widget is kept by its Slate widget";
	EXPECT_EQ(Pane->GetHUDSlotContent(), First->GetCachedWidget().ToSharedRef());

	ASSERT_TRUE(FEditorFileUtils::SaveCurrentLevel());
	EXPECT_EQ(Pane->GetHUD()->GetWidget(), First.Get()) << "a save keeps the HUD";

	// The log knows widgets by name alone, so older entries are dropped before new widgets appear.
	Log.Take();
	GEditor->LoadMap(TEXT("/Game/Maps/Backlot"));
	RunFrames();
	// A single entry: one tear-down was heard, and by then the HUD was gone and its slot empty.
	EXPECT_EQ(SlotAtTearDown, TArray<FString>{TEXT("SNullWidget")}) << "released at the old world's tear-down";
	ASSERT_TRUE(Pane->GetHUD() && Pane->GetHUD()->GetWidget());
	UUserWidget* Second = Pane->GetHUD()->GetWidget();
	// First reads as null if the old widget has been collected by now. Second was just asserted to
	// exist, so the comparison holds either way.
	EXPECT_NE(Second, First.Get());
	EXPECT_EQ(Pane->GetHUDSlotContent(), Second->GetCachedWidget().ToSharedRef());
	// The new widget gets its id first and then the size, although the pane's own size has not
	// changed: the last size sent belongs to the HUD, not to the pane.
	EXPECT_EQ(Log.TakeOn(Second), (std::vector<std::string>{SetIDOf(*Pane), "SetViewportSize(1800,900)"}));

	// No frame runs between the broadcast and the checks, so the HUD has to be made again within
	// the broadcast. That is also why the list below has the id but no size yet.
	FVantorRuntimeDelegates::OnRecreateViewportsHUD.Broadcast();
	UUserWidget* Third = Pane->GetHUD()->GetWidget();
	EXPECT_NE(Third, Second);
	EXPECT_EQ(Pane->GetHUDSlotContent(), Third->GetCachedWidget().ToSharedRef());
	EXPECT_EQ(Log.TakeOn(Third), std::vector<std::string>{SetIDOf(*Pane)});
	// The lambda refers to locals of this test, so it has to be unbound before they go.
	LevelEditor().OnMapChanged().Remove(Watcher);
}

// Mend: each listener of the lens events has its own handler; a HUD going takes only its own.
TEST_F(FViewportHUD, TwoHUDsAndTheOperatorWindowAllFollowALensChangeAndOneHUDGoingLeavesTheRest)
{
	const TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPane();
	ASSERT_TRUE(Pane && Pane->GetHUD());
	// A HUD without a pane, owned by the test so that it can be destroyed at a chosen moment while
	// the pane's lives on.
	TUniquePtr<FVirtualCameraHUD> Second = MakeUnique<FVirtualCameraHUD>(2);
	UUserWidget* FirstWidget = Pane->GetHUD()->GetWidget();
	UUserWidget* SecondWidget = Second->GetWidget();
	ASSERT_TRUE(FirstWidget && SecondWidget);
	const FVirtualCameraGUI& Window = FVirtualCameraBehaviour::GetInstance()->OperatorWindow;
	// From another lens, whatever an earlier case left equipped.
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(HUDTestLens(8)));
	RunFrames();
	Log.Take();

	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(HUDTestLens(7)));
	RunFrames();
	EXPECT_EQ(Log.TakeOn(FirstWidget), std::vector<std::string>{"OnLensChanged(7)"});
	EXPECT_EQ(Log.TakeOn(SecondWidget), std::vector<std::string>{"OnLensChanged(7)"});
	// The log holds calls on user widgets, so the window is checked through its binding instead.
	EXPECT_TRUE(FVantorRuntimeDelegates::OnLensChanged.IsBoundToObject(&Window)) << "the operator window still follows";

	// SecondWidget must not be used from here on; with its HUD gone nothing here keeps it alive.
	Second.Reset();
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(HUDTestLens(8)));
	RunFrames();
	EXPECT_EQ(Log.TakeOn(FirstWidget), std::vector<std::string>{"OnLensChanged(8)"});
	EXPECT_TRUE(FVantorRuntimeDelegates::OnLensChanged.IsBoundToObject(&Window));
	EXPECT_TRUE(FVantorRuntimeDelegates::OnLensChanged.IsBoundToObject(Pane->GetHUD().Get()));
	// The call above shows that the lens event still arrives; for the lenses event the binding
	// alone is checked, as no lens is created here.
	EXPECT_TRUE(FVantorRuntimeDelegates::OnLensesModified.IsBoundToObject(Pane->GetHUD().Get()));
}

// Mend: a HUD without a widget unsubscribes too.
TEST_F(FViewportHUD, AHUDWithoutAWidgetIsNeverCalledIntoOnceGoneAndTheOtherListenersStillFollow)
{
	Config->DefaultViewportWidget = FString(TEXT("/Game/UI/Missing.Missing"));
	// The setting fails first and then the built-in path it would be repaired to. Both have to
	// miss for a HUD to end up without a widget.
	Config->DefaultViewportWidgetPath = TEXT("/Vantor/Missing.Missing");
	TUniquePtr<FVirtualCameraHUD> Widgetless = MakeUnique<FVirtualCameraHUD>(3);
	EXPECT_EQ(Widgetless->GetWidget(), nullptr);
	EXPECT_FALSE(Widgetless->IsDefaultHUD());
	// Kept for its address alone and not dereferenced once the HUD is gone. The checks come
	// straight after the reset, before another HUD could be given the same address.
	const FVirtualCameraHUD* Gone = Widgetless.Get();
	Widgetless.Reset();
	EXPECT_FALSE(FVantorRuntimeDelegates::OnLensChanged.IsBoundToObject(Gone));
	EXPECT_FALSE(FVantorRuntimeDelegates::OnLensesModified.IsBoundToObject(Gone));
	EXPECT_FALSE(FVantorModule::OnVantorHUDConfigurationChanged.IsBoundToObject(Gone));

	// Both paths go back to the built-in HUD, so that the pane opened next has a widget to log.
	Config->DefaultViewportWidgetPath = TEXT("/Vantor/ViewportGUI.ViewportGUI");
	Config->DefaultViewportWidget = FString(TEXT("/Vantor/ViewportGUI.ViewportGUI"));
	const TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPane();
	ASSERT_TRUE(Pane && Pane->GetHUD()->GetWidget());
	UUserWidget* Shown = Pane->GetHUD()->GetWidget();
	int32 LensChanges = 0;
	// A listener that is no HUD, to show that the event still reaches the others after one has
	// gone.
	const FDelegateHandle Other = FVantorRuntimeDelegates::OnLensChanged.AddLambda([&LensChanges](FVantorAssetIdentifier) { ++LensChanges; });
	Log.Take();
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(HUDTestLens(7)));
	FLensProfileSettings NewLens;
	UVantorFunctions::CreateLens(NewLens);
	FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::Simulcam);
	RunFrames();
	FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::VirtualCamera);
	// At least one, since the test does not fix how often the event fires over these steps.
	EXPECT_GE(LensChanges, 1);
	// Takes the shown widget's calls out of the log, so what the last Take finds can only be calls
	// on other widgets.
	const std::vector<std::string> Calls = Log.TakeOn(Shown);
	EXPECT_NE(std::find(Calls.begin(), Calls.end(), "OnLensChanged(7)"), Calls.end());
	EXPECT_NE(std::find(Calls.begin(), Calls.end(), "SetHUDConfiguration(1)"), Calls.end());
	EXPECT_TRUE(Log.Take().empty()) << "no other widget was called";
	// The lambda counts into a local, so it has to be unbound before the test returns.
	FVantorRuntimeDelegates::OnLensChanged.Remove(Other);
}

// Mend: the contract's names with other types are neither called nor written.
TEST_F(FViewportHUD, ABuiltInHUDWhoseFunctionsTakeOtherTypesIsNotCalledAndItsNumericFlagNotWritten)
{
	SaveHUDBlueprint(TEXT("/Game/UI/MistypedHUD"), UMistypedHUDFixture::StaticClass());
	// With the built-in path and the setting naming the same asset, the HUD counts as the built-in
	// one. The calls would therefore be due, and the types of the functions are all that can hold
	// them back.
	Config->DefaultViewportWidgetPath = TEXT("/Game/UI/MistypedHUD.MistypedHUD");
	Config->DefaultViewportWidget = FString(TEXT("/Game/UI/MistypedHUD.MistypedHUD"));
	Config->OverlapsHUDWithViewport = true;
	FVirtualCameraHUD HUD(5);
	UMistypedHUDFixture* Widget = Cast<UMistypedHUDFixture>(HUD.GetWidget());
	ASSERT_NE(Widget, nullptr);
	ASSERT_TRUE(HUD.IsDefaultHUD());
	// The handlers are called directly, so no frames or events are needed. Together with the SetID
	// due at construction they cover the five calls.
	HUD.OnLensChanged(HUDTestLens(7));
	HUD.OnLensesModified();
	HUD.UpdateConfiguration();
	HUD.SetViewportSize(FVector2D(640.0, 360.0));
	EXPECT_TRUE(Log.TakeOn(Widget).empty());
	// 7 is neither 0 nor 1, so a bool written into this number would show.
	EXPECT_EQ(Widget->bOverlapViewport, 7);
}
