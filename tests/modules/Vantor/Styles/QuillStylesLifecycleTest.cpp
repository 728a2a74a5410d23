// The kit's style set made, found, handed out and torn down as the editor module drives it.
#include "QuillTestEnvironment.h"

#include "HeadlessSlate.h"
#include "Interfaces/IPluginManager.h"
#include "Styles/QuillStyles.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"

#include <gtest/gtest.h>

namespace
{
	// The cast is unchecked, so the argument must really be an FSlateStyleSet. It is needed to
	// reach GetContentRootDir.
	const FSlateStyleSet& AsStyleSet(const ISlateStyle& Style)
	{
		return static_cast<const FSlateStyleSet&>(Style);
	}

	class QuillStylesLifecycle : public testing::Test
	{
	protected:
		// The set outlives a single test, so it is shut down after each one; otherwise the next
		// test would find it already made. Tests that have shut it down themselves rely on a
		// repeated call being harmless.
		void TearDown() override { QuillStyles::Shutdown(); }
	};
}

TEST_F(QuillStylesLifecycle, GetBeforeInitializeFillsAndRegistersOnceAndInitializeReturnsThatSet)
{
	const ISlateStyle& First = QuillStyles::Get();
	// Comparing addresses shows that the registry holds the very object Get returned, not another
	// set of the same name.
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("QuillStyles")), &First);
	const FSlateBrush* EditBrush = First.GetBrush(TEXT("Quill.Edit"));
	ASSERT_NE(EditBrush, First.GetDefaultBrush());

	const ISlateStyle& Initialized = QuillStyles::Initialize();
	EXPECT_EQ(&Initialized, &First);
	EXPECT_EQ(Initialized.GetBrush(TEXT("Quill.Edit")), EditBrush) << "a second fill would have made a new brush";
	EXPECT_EQ(&QuillStyles::Get(), &First);
}

TEST_F(QuillStylesLifecycle, ASetRegisteredByOtherCodeIsReturnedAndLeftRegisteredAtShutdown)
{
	// A local object that the registry knows by address, so it has to be unregistered before this
	// test ends.
	FSlateStyleSet Foreign(TEXT("QuillStyles"));
	FSlateStyleRegistry::RegisterSlateStyle(Foreign);

	EXPECT_EQ(&QuillStyles::Initialize(), &Foreign);
	EXPECT_EQ(&QuillStyles::Get(), &Foreign);
	QuillStyles::Shutdown();
	// Shutdown must take away just the set the kit made itself; this one belongs to the test.
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("QuillStyles")), &Foreign);

	FSlateStyleRegistry::UnRegisterSlateStyle(Foreign);
}

TEST_F(QuillStylesLifecycle, ShutdownUnregistersAndALaterGetMakesANewRegisteredSet)
{
	// Shutdown is called with nothing made yet, and again below after the set has gone; both must
	// do nothing.
	QuillStyles::Shutdown();
	QuillStyles::Initialize();
	QuillStyles::Shutdown();
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("QuillStyles")), nullptr);
	QuillStyles::Shutdown();

	const ISlateStyle& Fresh = QuillStyles::Get();
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("QuillStyles")), &Fresh);
	// Being registered is not enough: the new set must be filled again as well.
	EXPECT_NE(Fresh.GetBrush(TEXT("Quill.Edit")), Fresh.GetDefaultBrush());
}

TEST_F(QuillStylesLifecycle, TheNameIsFixedWhetherOrNotTheSetExists)
{
	EXPECT_EQ(QuillStyles::GetStyleSetName(), FName(TEXT("QuillStyles")));
	QuillStyles::Initialize();
	EXPECT_EQ(QuillStyles::Get().GetStyleSetName(), QuillStyles::GetStyleSetName());
	QuillStyles::Shutdown();
	EXPECT_EQ(QuillStyles::GetStyleSetName(), FName(TEXT("QuillStyles")));
}

TEST_F(QuillStylesLifecycle, ReloadTexturesAsksTheRendererOnlyWhenAnApplicationExists)
{
	// No Slate application exists yet, so this call has to return without asking for a renderer.
	QuillStyles::ReloadTextures();
	SlateTest::FHeadlessSlate Slate;
	// The count is read after the application is made, so the check below sees just the one
	// reload.
	const int32 Before = FSlateApplication::Get().GetRenderer()->GetTextureReloadCount();
	QuillStyles::ReloadTextures();
	EXPECT_EQ(FSlateApplication::Get().GetRenderer()->GetTextureReloadCount(), Before + 1);
}

TEST_F(QuillStylesLifecycle, TheContentRootIsTheResourceFolderBelowThePluginBaseFolder)
{
	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("Vantor"));
	ASSERT_TRUE(Plugin.IsValid());
	const FString Expected = Plugin->GetBaseDir() + TEXT("/Source/Vantor/Quill/Resources");
	// Checks the root itself; the picture path below then shows that brushes are built from that
	// root.
	EXPECT_TRUE(AsStyleSet(QuillStyles::Get()).GetContentRootDir().Equals(Expected)) << TCHAR_TO_UTF8(*AsStyleSet(QuillStyles::Get()).GetContentRootDir());
	const FString EditPicture = QuillStyles::Get().GetBrush(TEXT("Quill.Edit"))->GetResourceName().ToString();
	EXPECT_TRUE(EditPicture.Equals(Expected + TEXT("/Shared/Icons/editmode.png"))) << TCHAR_TO_UTF8(*EditPicture);
}
