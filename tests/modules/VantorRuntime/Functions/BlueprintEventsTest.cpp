/*
 * Checks that the bind and unbind nodes of the function library connect a Blueprint-style listener
 * to the runtime's native delegates. Nodes are looked up by name and run through reflection, then
 * the delegates are fired directly or by a real take in the core, and the listener's call count is
 * compared. The delegates are static and outlive a test, so each test removes what it bound or
 * ends the runtime behaviour that holds the bindings. The last test only reads the reflected
 * signature and metadata of the nodes.
 */
#include "../Behaviour/EditorSession.h"
#include "BlueprintEventListener.h"
#include "VantorFunctions.h"

#include "UObject/GeneratedCppIncludes.h"

#include <functional>

using namespace Tessaly::API;

namespace
{
	using FBlueprintEvents = FEditorSession;

	// Runs a bind or unbind node of the library by name, as a Blueprint graph does.
	void RunNode(const TCHAR* Node, UObject* Listener = nullptr)
	{
		UFunction* Function = UVantorFunctions::StaticClass()->FindFunctionByName(Node);
		ASSERT_NE(Function, nullptr) << TCHAR_TO_UTF8(Node);
		// ProcessEvent needs an object even for a static function, and the class default object
		// serves as one.
		UObject* Library = UVantorFunctions::StaticClass()->GetDefaultObject();
		if (!Listener)
		{
			// The unbind nodes take no parameters, so there is no block to pass.
			Library->ProcessEvent(Function, nullptr);
			return;
		}
		// ProcessEvent reads its arguments from raw memory, so this struct must match the node's
		// parameter list: a single delegate.
		struct
		{
			FVantorDynamicDelegate Delegate;
		} Parms;
		Parms.Delegate.BindUFunction(Listener, TEXT("OnEvent"));
		Library->ProcessEvent(Function, &Parms);
	}

	UBlueprintEventListener* MakeListener()
	{
		return NewObject<UBlueprintEventListener>();
	}

	// Both node names are spelled out because one does not follow from the other:
	// AddEventOnExportClip pairs with UnbindAllOnExport, and AddEventOnEnteredReviewMode with
	// UnbindAllOnEnterReviewMode.
	struct FEventCase
	{
		const TCHAR* Bind;
		const TCHAR* Unbind;
		std::function<void()> Fire;
	};

	TEST_F(FBlueprintEvents, EachEventRunsItsBoundEventOncePerFiringUntilUnbound)
	{
		Behaviour();
		const FEventCase Cases[] = {
			{TEXT("AddEventOnRecordingStarted"), TEXT("UnbindAllOnRecordingStarted"), [] { FVantorRuntimeDelegates::OnCoreStartRecording.Broadcast(); }},
			{TEXT("AddEventOnRecordingStopped"), TEXT("UnbindAllOnRecordingStopped"), [] { FVantorRuntimeDelegates::OnCoreStopRecording.Broadcast(7); }},
			{TEXT("AddEventOnCreateSnapshot"), TEXT("UnbindAllOnCreateSnapshot"), [] { FVantorRuntimeDelegates::OnSnapshotCreated.Broadcast(3); }},
			{TEXT("AddEventOnEnteredReviewMode"), TEXT("UnbindAllOnEnterReviewMode"), [] { FVantorRuntimeDelegates::OnEnterReviewMode.Broadcast(); }},
			{TEXT("AddEventOnReviewClip"), TEXT("UnbindAllOnReviewClip"), [] { FVantorRuntimeDelegates::OnSelectClipToReview.Broadcast(); }},
			{TEXT("AddEventOnExportClip"), TEXT("UnbindAllOnExport"), [] { FVantorRuntimeDelegates::OnExportRecordings.Broadcast(); }},
		};
		for (const FEventCase& Case : Cases)
		{
			SCOPED_TRACE(TCHAR_TO_UTF8(Case.Bind));
			UBlueprintEventListener* Listener = MakeListener();
			RunNode(Case.Bind, Listener);
			Case.Fire();
			EXPECT_EQ(Listener->Calls, 1);
			// A second bind is a second subscription; one unbind-all removes both.
			RunNode(Case.Bind, Listener);
			Case.Fire();
			// One call from the first firing and two from the second make three.
			EXPECT_EQ(Listener->Calls, 3);
			RunNode(Case.Unbind);
			Case.Fire();
			EXPECT_EQ(Listener->Calls, 3);
			// Unbinding once more, with this case's listener already gone, has to be accepted too.
			RunNode(Case.Unbind);
		}
	}

	TEST_F(FBlueprintEvents, TakeEventsFireOncePerCoreTake)
	{
		Behaviour();
		UBlueprintEventListener* Started = MakeListener();
		UBlueprintEventListener* Stopped = MakeListener();
		RunNode(TEXT("AddEventOnRecordingStarted"), Started);
		RunNode(TEXT("AddEventOnRecordingStopped"), Stopped);
		// The take goes through the core's own API instead of a broadcast, so the counts also
		// cover the way from the core to the delegates.
		ASSERT_TRUE(REC_StartRecording());
		EXPECT_EQ(Started->Calls, 1);
		EXPECT_EQ(Stopped->Calls, 0);
		EXPECT_NE(REC_StopRecording(), 0u);
		EXPECT_EQ(Started->Calls, 1);
		EXPECT_EQ(Stopped->Calls, 1);
		RunNode(TEXT("UnbindAllOnRecordingStarted"));
		RunNode(TEXT("UnbindAllOnRecordingStopped"));
	}

	TEST_F(FBlueprintEvents, UnbindingLeavesOtherSubscriptionsAndADestroyedListenerIsHarmless)
	{
		Behaviour();
		int32 NativeCalls = 0;
		// Added before the first unbind-all, so that there is a foreign subscription for it to
		// leave alone.
		const FDelegateHandle Native = FVantorRuntimeDelegates::OnEnterReviewMode.AddLambda([&NativeCalls] { ++NativeCalls; });
		RunNode(TEXT("UnbindAllOnEnterReviewMode"));
		UBlueprintEventListener* Listener = MakeListener();
		RunNode(TEXT("AddEventOnEnteredReviewMode"), Listener);
		// The listener is destroyed while still bound, so the next broadcast meets a binding whose
		// object is gone.
		Listener->MarkAsGarbage();
		CollectGarbage();
		FVantorRuntimeDelegates::OnEnterReviewMode.Broadcast();
		RunNode(TEXT("UnbindAllOnEnterReviewMode"));
		FVantorRuntimeDelegates::OnEnterReviewMode.Broadcast();
		// Two broadcasts, each after an unbind-all, and the native lambda heard both.
		EXPECT_EQ(NativeCalls, 2);
		// The lambda holds a reference to a local, so it must be removed before the test returns.
		FVantorRuntimeDelegates::OnEnterReviewMode.Remove(Native);
	}

	TEST_F(FBlueprintEvents, EndWithTheRuntimeBehaviour)
	{
		Behaviour();
		UBlueprintEventListener* Listener = MakeListener();
		// Rooting keeps the listener alive, so a count of zero comes from the reset and not from a
		// collected object.
		Listener->AddToRoot();
		RunNode(TEXT("AddEventOnReviewClip"), Listener);
		FVantorRuntimeBehaviour::ResetInstance();
		FVantorRuntimeDelegates::OnSelectClipToReview.Broadcast();
		EXPECT_EQ(Listener->Calls, 0);
		Listener->RemoveFromRoot();
	}

	TEST(BlueprintEventNodes, AreCallableDelegateNodesTakingTheDynamicDelegate)
	{
		UFunction* Bind = UVantorFunctions::StaticClass()->FindFunctionByName(TEXT("AddEventOnExportClip"));
		ASSERT_NE(Bind, nullptr);
		EXPECT_TRUE(Bind->HasAllFunctionFlags(FUNC_Static | FUNC_Private | FUNC_BlueprintCallable));
		EXPECT_EQ(Bind->GetMetaData(TEXT("Category")), FString(TEXT("Vantor|Delegates")));
		EXPECT_EQ(Bind->GetMetaData(TEXT("DisplayName")), FString(TEXT("Bind Event on Export Clip")));
		const FDelegateProperty* Delegate = CastField<FDelegateProperty>(Bind->FindPropertyByName(TEXT("Delegate")));
		ASSERT_NE(Delegate, nullptr);
		EXPECT_TRUE(Delegate->HasAnyPropertyFlags(CPF_ConstParm));
		// Unreal's header tool appends __DelegateSignature to the name of a declared delegate.
		EXPECT_EQ(Delegate->SignatureFunction->GetName(), FString(TEXT("VantorDynamicDelegate__DelegateSignature")));
		EXPECT_EQ(UVantorFunctions::StaticClass()->FindFunctionByName(TEXT("UnbindAllOnExport"))->GetMetaData(TEXT("DisplayName")), FString(TEXT("Unbind All Events on Export")));
	}
}
