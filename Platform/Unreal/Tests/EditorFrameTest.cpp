/*
 * Drives a simulated editor one frame at a time and checks what a frame does and in what order. A
 * test sets up actors, tickable objects, queued tasks or requests, calls Run with a frame length
 * in seconds, and then reads the result. The first tests deal with order inside a frame and work
 * from other threads. The later ones cover play sessions, saving and loading levels, dialogs with
 * scripted answers, and garbage collection by elapsed frame time. Handlers on global delegates and
 * the dialog handler outlive a test, so they are put back by hand.
 */
#include "Async/Async.h"
#include "CoreGlobals.h"
#include "Editor.h"
#include "EditorFrame.h"
#include "Engine/Texture2D.h"
#include "EnginePrinters.h"
#include "FileHelpers.h"
#include "HAL/PlatformTime.h"
#include "LevelEditor.h"
#include "LogCapture.h"
#include "Misc/CoreDelegates.h"
#include "Misc/MessageDialog.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "RenderingThread.h"
#include "TickRecorders.h"
#include "TickableEditorObject.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
	// Shared by the actor, the tickables and the lambdas, so that one list shows their relative
	// order. It outlives each test, which is why SetUp clears it.
	std::vector<std::string> Order;

	// The base class registers the object when it is constructed and unregisters it when it is
	// destroyed, so being in scope is enough to be ticked by a frame.
	class FCountingTickable final : public FTickableEditorObject
	{
	public:
		explicit FCountingTickable(std::string InName) : Name(std::move(InName)) {}
		void Tick(float) override
		{
			++Ticks;
			Order.push_back(Name);
		}
		// Always means the object is ticked without being asked first whether it wants to be.
		ETickableTickType GetTickableTickType() const override { return ETickableTickType::Always; }
		TStatId GetStatId() const override { RETURN_QUICK_DECLARE_CYCLE_STAT(FCountingTickable, STATGROUP_Tickables); }

		std::string Name;
		int32 Ticks = 0;
	};

	class EditorFrame : public testing::Test
	{
	protected:
		void SetUp() override { Order.clear(); }
		// GoogleTest creates a new fixture for each test, so each gets a frame of its own. The
		// tests that expect the first level to be called Untitled_1 depend on this.
		FEditorFrame Frame;
	};

	TEST_F(EditorFrame, RunsTheEngineTheTickablesTheQueueAndThenTheEndOfFrame)
	{
		ATickRecorderActor* Actor = Frame.GetEditorWorld()->SpawnActor<ATickRecorderActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		Actor->Label = "actor";
		Actor->Ticks = &Order;
		FCountingTickable Tickable("tick");
		// The handler and the task are set up in the opposite order to the one expected, so the
		// result cannot come from the order of registration.
		const FDelegateHandle End = FCoreDelegates::OnEndFrame.AddLambda([] { Order.push_back("end"); });
		AsyncTask(ENamedThreads::GameThread, [] { Order.push_back("queued"); });
		const double Before = FPlatformTime::Seconds();
		Frame.Run(0.25f);
		EXPECT_EQ(Order, (std::vector<std::string>{"actor", "tick", "queued", "end"}));
		// The clock moves by the frame length passed in and not by the time the frame really took,
		// which allows an exact comparison.
		EXPECT_DOUBLE_EQ(FPlatformTime::Seconds() - Before, 0.25);
		// OnEndFrame is global, so a handler left here would add "end" to the lists of later
		// tests.
		FCoreDelegates::OnEndFrame.Remove(End);
	}

	TEST_F(EditorFrame, AnObjectRegisteredDuringAFrameTicksFromTheNextFrame)
	{
		TUniquePtr<FCountingTickable> Late;
		FCountingTickable First("first");
		// The queue runs after the tickables, so the object is created when this frame's ticking
		// is already over. That is why it has 0 ticks after the first Run.
		AsyncTask(ENamedThreads::GameThread, [&Late] { Late = MakeUnique<FCountingTickable>("late"); });
		Frame.Run(0.1f);
		ASSERT_TRUE(Late);
		EXPECT_EQ(Late->Ticks, 0);
		Frame.Run(0.1f);
		EXPECT_EQ(Late->Ticks, 1);
		// Frame one gives "first"; frame two gives "first" and then "late", as the newcomer ticks
		// after the older object.
		EXPECT_EQ(Order, (std::vector<std::string>{"first", "first", "late"}));
	}

	TEST_F(EditorFrame, TasksQueuedFromOtherThreadsRunOnTheGameThreadInOrder)
	{
		std::vector<int32> Seen;
		std::thread Worker([&Seen] {
			for (int32 Index = 0; Index < 5; ++Index)
			{
				AsyncTask(ENamedThreads::GameThread, [&Seen, Index] {
					EXPECT_TRUE(IsInGameThread());
					Seen.push_back(Index);
				});
			}
		});
		// Joining before the frame runs makes sure that the five tasks are queued, and Seen being
		// empty shows that queueing alone runs nothing.
		Worker.join();
		EXPECT_TRUE(Seen.empty());
		Frame.Run(0.1f);
		// Only the tasks write to Seen, and they run on the game thread, so the list needs no
		// lock.
		EXPECT_EQ(Seen, (std::vector<int32>{0, 1, 2, 3, 4}));
	}

	TEST_F(EditorFrame, RenderCommandsRunInOrderOnTheRenderThreadAndAFlushWaitsForThem)
	{
		// The render thread writes these two locals, and the test reads them only after the flush.
		// Reading earlier would be a data race, and leaving the scope earlier would leave the
		// commands with dangling references.
		std::vector<int32> Ran;
		bool bAllOnRenderThread = true;
		for (int32 Index = 0; Index < 100; ++Index)
		{
			ENQUEUE_RENDER_COMMAND(Record)([&Ran, &bAllOnRenderThread, Index](FRHICommandListImmediate&) {
				// The flag can only go from true to false, so a single command on the wrong thread
				// is still visible at the end.
				bAllOnRenderThread = bAllOnRenderThread && IsInRenderingThread() && !IsInGameThread();
				Ran.push_back(Index);
			});
		}
		FlushRenderingCommands();
		ASSERT_EQ(Ran.size(), 100u);
		for (int32 Index = 0; Index < 100; ++Index) EXPECT_EQ(Ran[Index], Index);
		EXPECT_TRUE(bAllOnRenderThread);
	}

	TEST_F(EditorFrame, PlayInEditorBeginsBeforeThePlayWorldAndEndsWhileItExists)
	{
		std::vector<std::pair<std::string, bool>> Events;
		const auto Record = [&Events](const char* Name) {
			// Whether the play world exists is noted at the moment of the event, since it can no
			// longer be told afterwards. The unnamed bool is the parameter these delegates pass.
			return [&Events, Name](bool) { Events.emplace_back(Name, GEditor->PlayWorld != nullptr); };
		};
		const FDelegateHandle Handles[] = {FEditorDelegates::BeginPIE.AddLambda(Record("begin")),
			FEditorDelegates::PostPIEStarted.AddLambda(Record("started")), FEditorDelegates::EndPIE.AddLambda(Record("end")),
			FEditorDelegates::PrePIEEnded.AddLambda(Record("ending"))};
		Frame.StartPlayInEditor();
		// Starting is only a request at this point: the play world appears during the next frame.
		EXPECT_EQ(GEditor->PlayWorld, nullptr);
		Frame.Run(0.1f);
		ASSERT_NE(GEditor->PlayWorld, nullptr);
		EXPECT_EQ(GEditor->PlayWorld->WorldType, EWorldType::PIE);
		EXPECT_EQ(GEditor->PlayWorld->GetPathName(), FString(TEXT("/Temp/UEDPIE_0_Untitled_1.UEDPIE_0_Untitled_1")));
		// A weak pointer does not keep the world alive, so its becoming invalid shows that the
		// session's world really went away.
		const TWeakObjectPtr<UWorld> PlayWorld = GEditor->PlayWorld;
		Frame.EndPlayInEditor();
		Frame.Run(0.1f);
		EXPECT_FALSE(PlayWorld.IsValid());
		// Just the editor world's context is left, so the play world's context was removed along
		// with it.
		EXPECT_EQ(GEditor->GetWorldContexts().Num(), 1);
		// "ending" comes before "end" although its handler was added after it, so the order is
		// that of the session. The world still exists at both.
		EXPECT_EQ(Events, (std::vector<std::pair<std::string, bool>>{{"begin", false}, {"started", true}, {"ending", true}, {"end", true}}));
		// These delegates are global and the handlers refer to the local Events, so they must not
		// outlive this test.
		FEditorDelegates::BeginPIE.Remove(Handles[0]);
		FEditorDelegates::PostPIEStarted.Remove(Handles[1]);
		FEditorDelegates::EndPIE.Remove(Handles[2]);
		FEditorDelegates::PrePIEEnded.Remove(Handles[3]);
	}

	TEST_F(EditorFrame, SavingAnUnsavedLevelUnderANameMovesTheWorldIntoThatPackage)
	{
		UWorld* World = Frame.GetEditorWorld();
		ASSERT_EQ(World->GetPathName(), FString(TEXT("/Temp/Untitled_1.Untitled_1")));
		UE::StandIn::ScriptSaveAsAnswer(TEXT("/Game/Maps/Set"));
		EXPECT_TRUE(FEditorFileUtils::SaveCurrentLevel());
		// The same world object goes on under a new name, so pointers to it held elsewhere stay
		// valid after a first save.
		EXPECT_EQ(Frame.GetEditorWorld(), World);
		// The world takes its own name from the last part of the package path: /Game/Maps/Set
		// gives Set.Set.
		EXPECT_EQ(World->GetPathName(), FString(TEXT("/Game/Maps/Set.Set")));
		EXPECT_FALSE(World->GetOutermost()->IsDirty());
		// A saved level saves without asking again.
		EXPECT_TRUE(FEditorFileUtils::SaveCurrentLevel());
		// Still 1 after two saves. A second dialog would also have had no scripted answer and
		// would have failed the test.
		EXPECT_EQ(UE::StandIn::GetNumSaveDialogsShown(), 1);
	}

	TEST_F(EditorFrame, ACancelledOrUnscriptedSaveDialogSavesNothing)
	{
		// An empty answer stands for the user cancelling the dialog.
		UE::StandIn::ScriptSaveAsAnswer(TEXT(""));
		EXPECT_FALSE(FEditorFileUtils::SaveCurrentLevel());
		bool bSaved = true;
		EXPECT_NONFATAL_FAILURE(bSaved = FEditorFileUtils::SaveCurrentLevel(), "Unscripted save dialog for /Temp/Untitled_1");
		EXPECT_FALSE(bSaved);
		// Neither attempt may rename the world, so it must still be in its temporary package.
		EXPECT_EQ(Frame.GetEditorWorld()->GetPathName(), FString(TEXT("/Temp/Untitled_1.Untitled_1")));
	}

	TEST_F(EditorFrame, ANewLevelTearsDownTheOldWorldFirst)
	{
		std::vector<std::pair<FString, EMapChangeType>> Changes;
		FLevelEditorModule& LevelEditor = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
		LevelEditor.OnMapChanged().AddLambda([&Changes](UWorld* World, EMapChangeType Type) { Changes.emplace_back(World->GetPathName(), Type); });
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		ASSERT_EQ(Changes.size(), 2u);
		// The teardown message carries the old world while its path can still be read, so
		// listeners can let go of it before the new one is announced.
		EXPECT_EQ(Changes[0], std::make_pair(FString(TEXT("/Temp/Untitled_1.Untitled_1")), EMapChangeType::TearDownWorld));
		EXPECT_EQ(Changes[1], std::make_pair(FString(TEXT("/Game/Maps/Stage.Stage")), EMapChangeType::LoadMap));
		// A new level tells after its world exists, a save after the level is saved.
		Changes.clear();
		GEditor->NewMap();
		UE::StandIn::ScriptSaveAsAnswer(TEXT("/Game/Maps/Saved"));
		ASSERT_TRUE(FEditorFileUtils::SaveCurrentLevel());
		ASSERT_EQ(Changes.size(), 3u);
		EXPECT_EQ(Changes[0], std::make_pair(FString(TEXT("/Game/Maps/Stage.Stage")), EMapChangeType::TearDownWorld));
		// The number in the temporary name counts on from the level the frame started with, which
		// was Untitled_1.
		EXPECT_EQ(Changes[1], std::make_pair(FString(TEXT("/Temp/Untitled_2.Untitled_2")), EMapChangeType::NewMap));
		EXPECT_EQ(Changes[2], std::make_pair(FString(TEXT("/Game/Maps/Saved.Saved")), EMapChangeType::SaveMap));
	}

	TEST_F(EditorFrame, LoadingAMapByPackageNameOrByItsFileOpensThatLevel)
	{
		const FString Stage = TEXT("/Game/Maps/Stage");
		// The second form is the same package name turned into a file path, which the loader has
		// to map back to the package.
		for (const FString& Name : {Stage, FPackageName::LongPackageNameToFilename(Stage, FPackageName::GetAssetPackageExtension())})
		{
			// The stage's earlier world goes first, as a map load collects it.
			GEditor->NewMap();
			Frame.CollectGarbage();
			EXPECT_TRUE(FEditorFileUtils::LoadMap(Name, false, true)) << TCHAR_TO_UTF8(*Name);
			EXPECT_EQ(Frame.GetEditorWorld()->GetPathName(), FString(TEXT("/Game/Maps/Stage.Stage"))) << TCHAR_TO_UTF8(*Name);
		}
	}

	// Levels write no map file here: a level counts as a map once the editor opened or saved it.
	TEST_F(EditorFrame, ALevelTheEditorOpenedOrSavedIsAMapPackage)
	{
		EXPECT_FALSE(FEditorFileUtils::IsMapPackageAsset(TEXT("/Game/Maps/NeverOpened.NeverOpened")));
		GEditor->LoadMap(TEXT("/Game/Maps/Opened"));
		UE::StandIn::ScriptSaveAsAnswer(TEXT("/Game/Maps/Saved"));
		// The save needs an unsaved level. Saving the opened map would show no dialog, and the
		// scripted answer would stay in the queue.
		GEditor->NewMap();
		EXPECT_TRUE(FEditorFileUtils::SaveCurrentLevel());
		for (const TCHAR* Path : {TEXT("/Game/Maps/Opened.Opened"), TEXT("/Game/Maps/Opened"), TEXT("/Game/Maps/Saved.Saved")})
		{
			EXPECT_TRUE(FEditorFileUtils::IsMapPackageAsset(Path)) << TCHAR_TO_UTF8(Path);
		}
		// The level was opened, but this path lacks the leading root and so does not name a
		// package.
		EXPECT_FALSE(FEditorFileUtils::IsMapPackageAsset(TEXT("Maps/Opened")));
		// The level picker is only recorded.
		const int32 Pickers = UE::StandIn::GetNumLevelPickersShown();
		FEditorFileUtils::LoadMap();
		EXPECT_EQ(UE::StandIn::GetNumLevelPickersShown(), Pickers + 1);
	}

	TEST_F(EditorFrame, AMapOutsideTheContentFoldersIsNotLoaded)
	{
		UWorld* World = Frame.GetEditorWorld();
		// The three names fail in different ways: a root that is not mounted, no root at all, and
		// an empty name.
		for (const TCHAR* Name : {TEXT("/NotMounted/Maps/Stage"), TEXT("Maps/Stage"), TEXT("")})
		{
			EXPECT_FALSE(FEditorFileUtils::LoadMap(Name)) << TCHAR_TO_UTF8(Name);
		}
		// The world is still the same object, so a refused load must be turned down before the
		// current level is torn down.
		EXPECT_EQ(Frame.GetEditorWorld(), World);
	}

	// In a test program an unscripted dialog fails the test that showed it, with its text.
	TEST_F(EditorFrame, DialogsAnswerAsScriptedAndUnattendedWithTheirDefault)
	{
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Cancel);
		EXPECT_EQ(FMessageDialog::Open(EAppMsgType::OkCancel, FText::FromString(TEXT("First"))), EAppReturnType::Cancel);
		// Retry is not the answer to an Ok dialog, so finding Ok afterwards proves that the call
		// supplied it.
		EAppReturnType::Type Unscripted = EAppReturnType::Retry;
		EXPECT_NONFATAL_FAILURE(Unscripted = FMessageDialog::Open(EAppMsgType::Ok, FText::FromString(TEXT("Second"))), "Unscripted message dialog: Second");
		EXPECT_EQ(Unscripted, EAppReturnType::Ok);
		const TArray<UE::StandIn::FShownDialog> Shown = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Shown.Num(), 2);
		EXPECT_EQ(Shown[0].Message, FString(TEXT("First")));
		EXPECT_TRUE(Shown[0].bScripted);
		EXPECT_FALSE(Shown[1].bScripted);
	}

	// As the editor program runs: no handler, so the dialog is logged and takes its default.
	TEST_F(EditorFrame, UnattendedDialogsAreLoggedAndTakeTheirDefaultAnswer)
	{
		// The default is the answer that commits to least: Cancel where the dialog offers it,
		// otherwise No, and Ok when that is the only button.
		const std::pair<EAppMsgType::Type, EAppReturnType::Type> Defaults[] = {{EAppMsgType::Ok, EAppReturnType::Ok},
			{EAppMsgType::YesNo, EAppReturnType::No}, {EAppMsgType::OkCancel, EAppReturnType::Cancel},
			{EAppMsgType::YesNoCancel, EAppReturnType::Cancel}, {EAppMsgType::YesNoYesAllNoAll, EAppReturnType::No},
			{EAppMsgType::YesNoYesAllNoAllCancel, EAppReturnType::Cancel}};
		FLogCapture Log;
		const UE::StandIn::FUnscriptedDialogHandler TestHandler = UE::StandIn::SetUnscriptedDialogHandler(nullptr);
		for (const auto& [Type, Answer] : Defaults)
		{
			// The type number makes each text different, so the log check cannot be met by the
			// line of an earlier dialog.
			const FString Text = FString::Printf(TEXT("Dialog of type %d"), int32(Type));
			EXPECT_EQ(FMessageDialog::Open(Type, FText::FromString(Text)), Answer) << int32(Type);
			EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Error, TEXT("Unscripted message dialog: ") + Text)) << int32(Type);
		}
		// The save dialog follows the same rule without a handler: it is logged and taken as a
		// cancel, so nothing is saved.
		EXPECT_FALSE(FEditorFileUtils::SaveCurrentLevel());
		EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Error, TEXT("Unscripted save dialog for /Temp/Untitled_1")));
		// Put back so that unscripted dialogs fail the tests that follow, as before.
		UE::StandIn::SetUnscriptedDialogHandler(TestHandler);
	}

	TEST_F(EditorFrame, CollectsGarbageAfterEverySixtySecondsOfFrameTime)
	{
		// Nothing but this weak pointer refers to the texture, so the first collection destroys it
		// and the pointer shows when that happened.
		const TWeakObjectPtr<UTexture2D> First(NewObject<UTexture2D>());
		Frame.Run(30.0f);
		Frame.Run(29.5f);
		EXPECT_TRUE(First.IsValid());
		// 30 + 29.5 is 59.5 seconds, still short of the limit. This frame brings the sum to
		// exactly 60, which is enough to collect.
		Frame.Run(0.5f);
		EXPECT_FALSE(First.IsValid());

		// The count starts again after a collection, also one a test asks for.
		const TWeakObjectPtr<UTexture2D> Second(NewObject<UTexture2D>());
		Frame.Run(59.0f);
		EXPECT_TRUE(Second.IsValid());
		Frame.CollectGarbage();
		const TWeakObjectPtr<UTexture2D> Third(NewObject<UTexture2D>());
		// If the requested collection had not reset the count, it would stand at 118 seconds here
		// and Third would be gone. Counted from the reset it is 59, and the next second completes
		// the 60.
		Frame.Run(59.0f);
		EXPECT_TRUE(Third.IsValid());
		Frame.Run(1.0f);
		EXPECT_FALSE(Third.IsValid());
	}
}
