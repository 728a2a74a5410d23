// The "Joystick Bindings" tab after the take: the core's bindings replaced by one axis binding
// and one action binding that calls SetFocalLength with "35.0", the tab opened as the user opens
// it, and the action row clicked through the Slate application, so the Mapping and Action Details
// show the binding with its function reference and parameter.
#include "../WindowPictures.h"

#include "Bindings/BindingsFunction.h"
#include "Framework/Docking/TabManager.h"
#include "ListInput.h"
#include "UserInput.h"
#include "VantorEditorConstants.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

#include "Tessaly/API/CtrlApi.h"

namespace VantorDuties
{
	namespace
	{
		bool MakePicturedBindings()
		{
			while (UBindingsFunctions::GetNumAxisBindings() > 0) Tessaly::API::CTRL_RemoveCameraBinding(0);
			while (UBindingsFunctions::GetNumActionBindings() > 0) Tessaly::API::CTRL_RemoveActionBinding(0);
			if (UBindingsFunctions::CreateAxisBinding() < 0) return false;
			const int32 Action = UBindingsFunctions::CreateActionBinding();
			FActionBindSettings Binding;
			if (Action < 0 || !UBindingsFunctions::GetActionBindingAtIndex(Action, Binding)) return false;
			FFunctionRef Reference;
			Reference.Target = EFunctionRefTarget::BlueprintLibrary;
			Reference.TargetLibrary = TSoftObjectPtr<UObject>(FSoftObjectPath(TEXT("/Script/VantorRuntime.VantorFunctions")));
			Reference.Function = TEXT("SetFocalLength");
			Reference.FunctionParams = TEXT("35.0");
			UBindingsFunctions::SetActionFunction(Action, Binding, Reference);
			return true;
		}

		bool PictureJoystickBindings(const FDutyFrames& Frames, FString& Report)
		{
			bool bDone = MakePicturedBindings();
			Frames.Run();
			const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorJoystickBindingTabId));
			const TSharedPtr<SWindow> Window = Tab ? Tab->GetParentWindow() : nullptr;
			if (!Window)
			{
				Report = TEXT("Joystick Bindings tab did not open");
				return false;
			}
			Window->Resize(FVector2D(1250.0, 680.0));
			Frames.Run();
			Frames.Run();
			// Action bindings come first: row 0 is the action binding.
			const TSharedPtr<STableViewBase> List = SlateTest::FindList(Tab.ToSharedRef());
			const TArray<TSharedRef<SWidget>> Rows = List ? SlateTest::ListRows(*List) : TArray<TSharedRef<SWidget>>();
			bDone = bDone && Rows.Num() == 2 && SlateTest::Click(Rows[0]);
			Frames.Run();
			Frames.Run();
			FString Action;
			UBindingsFunctions::GetBindingActionString(0, true, Action);
			const bool bWritten =
				PictureAndCloseWindow(Window.ToSharedRef(), TEXT("JoystickBindings.png"), *FString::Printf(TEXT("Joystick Bindings tab (%d rows, action %s selected)"), Rows.Num(), *Action), Report);
			return bDone && bWritten;
		}

		const FWindowPictureRegistrar Registrar({4000, nullptr, &PictureJoystickBindings});
	}
}
