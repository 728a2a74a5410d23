// UMG's user widgets: made in a world, their Slate widget built once and keeping them from
// collection while it lives; a widget Blueprint saved in a project compiles at its load into a
// class found by its path.
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetBlueprintGeneratedClass.h"
#include "EditorFrame.h"
#include "EditorUtilityWidget.h"
#include "EditorUtilityWidgetBlueprint.h"
#include "Engine/World.h"
#include "ForgetPackages.h"
#include "Misc/PackageName.h"
#include "Slate/SObjectWidget.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtr.h"
#include "UserWidgetFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
	// Gives each test its own project folder, an editor frame and a world. The folder must exist
	// and be named in the environment before the frame is made, so that whatever reads the
	// variable from then on sees this project.
	class FUserWidgets : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// mkdtemp writes the final name over the X characters, so this must be a writable
			// array and not a pointer to a literal.
			char Template[] = "/tmp/user-widgets-XXXXXX";
			ASSERT_NE(mkdtemp(Template), nullptr);
			Project = Template;
			setenv("UE_PROJECT_DIR", (Project + "/").c_str(), 1);
			Frame = MakeUnique<FEditorFrame>();
			World = UWorld::CreateWorld(EWorldType::Editor, TEXT("/Game/Maps/Widgets"));
			// The tests collect garbage, and the plain World pointer would not keep the world from
			// it.
			World->AddToRoot();
		}

		void TearDown() override
		{
			World->RemoveFromRoot();
			Frame.Reset();
			// With an error code, a folder that cannot be removed does not throw out of the
			// teardown.
			std::error_code Ignored;
			std::filesystem::remove_all(Project, Ignored);
		}

		std::string Project;
		TUniquePtr<FEditorFrame> Frame;
		UWorld* World = nullptr;
	};

	TEST_F(FUserWidgets, TheSlateWidgetIsBuiltOnceAndKeepsItsUserWidgetUntilItGoes)
	{
		UStandInUserWidget* Widget = CreateWidget<UStandInUserWidget>(World, UStandInUserWidget::StaticClass());
		ASSERT_NE(Widget, nullptr);
		EXPECT_EQ(Widget->GetOuter(), World);
		// Watches the widget without keeping it, so the checks below show what else does.
		const TWeakObjectPtr<UStandInUserWidget> Weak(Widget);
		TSharedPtr<SWidget> Shown = Widget->TakeWidget();
		EXPECT_EQ(Widget->TakeWidget(), Shown.ToSharedRef());
		EXPECT_EQ(Widget->Builds, 1);
		EXPECT_EQ(Shown->GetType(), TEXT("SObjectWidget"));
		EXPECT_EQ(StaticCastSharedPtr<SObjectWidget>(Shown)->GetWidgetObject(), Widget);
		EXPECT_EQ(Shown->GetVisibility(), EVisibility::SelfHitTestInvisible);
		CollectGarbage();
		ASSERT_TRUE(Weak.IsValid()) << "the Slate widget keeps it";
		// Drops the last reference held here to the Slate widget. The user widget itself stays
		// until the next collection, so it can still be asked for its cached widget, which is now
		// null.
		Shown.Reset();
		EXPECT_EQ(Weak->GetCachedWidget(), nullptr);
		CollectGarbage();
		EXPECT_FALSE(Weak.IsValid());
	}

	TEST_F(FUserWidgets, NoWidgetWithoutAWorldOrOfAnAbstractClass)
	{
		EXPECT_EQ(CreateWidget<UUserWidget>(static_cast<UWorld*>(nullptr), UStandInUserWidget::StaticClass()), nullptr);
		EXPECT_EQ(CreateWidget<UUserWidget>(World, UEditorUtilityWidget::StaticClass()), nullptr);
		EXPECT_EQ(CreateWidget<UUserWidget>(World, nullptr), nullptr);
	}

	TEST_F(FUserWidgets, AWidgetBlueprintCompilesAtItsLoadIntoAClassLoadedByItsPathWhateverTheOuter)
	{
		const TCHAR* const PackageName = TEXT("/Game/UI/Label");
		UPackage* Package = CreatePackage(PackageName);
		UWidgetBlueprint* Blueprint = NewObject<UEditorUtilityWidgetBlueprint>(Package, TEXT("Label"), RF_Public | RF_Standalone);
		Blueprint->ParentClass = UStandInUserWidget::StaticClass();
		ASSERT_TRUE(UPackage::SavePackage(Package, Blueprint, *FPackageName::LongPackageNameToFilename(PackageName, FPackageName::GetAssetPackageExtension()), FSavePackageArgs()));
		// Drops the packages held in memory, so that the load below has to read the saved file and
		// compile it. The pointers to the package and Blueprint are not used after this.
		PackageTest::ForgetPackagesUnder(TEXT("/Game/UI/"));

		// The asset is Label, and the class generated from it carries the suffix _C. Only the
		// class is asked for, yet the Blueprint is expected to be in memory afterwards too.
		UClass* Class = StaticLoadClass(UUserWidget::StaticClass(), GetTransientPackage(), TEXT("/Game/UI/Label.Label_C"));
		ASSERT_NE(Class, nullptr);
		EXPECT_EQ(Class->GetPathName(), TEXT("/Game/UI/Label.Label_C"));
		EXPECT_TRUE(Class->IsA<UWidgetBlueprintGeneratedClass>());
		EXPECT_EQ(Class->GetSuperClass(), UStandInUserWidget::StaticClass());
		const UWidgetBlueprint* Loaded = FindObject<UWidgetBlueprint>(nullptr, TEXT("/Game/UI/Label.Label"));
		ASSERT_NE(Loaded, nullptr);
		EXPECT_EQ(Loaded->GeneratedClass.Get(), Class);
		EXPECT_EQ(StaticLoadClass(UUserWidget::StaticClass(), nullptr, TEXT("/Game/UI/Label.Label_C")), Class) << "found again, not made twice";
		// The Blueprint asset is of an editor utility type, but its class derives from
		// UStandInUserWidget. The base class asked for is checked against the class's parents, not
		// against the kind of asset.
		EXPECT_EQ(StaticLoadClass(UEditorUtilityWidget::StaticClass(), GetTransientPackage(), TEXT("/Game/UI/Label.Label_C")), nullptr) << "no editor utility widget";
		EXPECT_EQ(StaticLoadClass(UUserWidget::StaticClass(), GetTransientPackage(), TEXT("/Game/UI/Missing.Missing_C")), nullptr);

		// The cast works because the generated class has UStandInUserWidget as its parent.
		UStandInUserWidget* Widget = Cast<UStandInUserWidget>(CreateWidget<UUserWidget>(World, Class));
		ASSERT_NE(Widget, nullptr);
		EXPECT_EQ(Widget->GetClass(), Class);
		EXPECT_TRUE(Widget->IsValidLowLevel());
	}
}
