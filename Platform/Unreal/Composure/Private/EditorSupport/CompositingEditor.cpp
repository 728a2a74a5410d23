/*
 * Keeps at most one colour picker open and feeds it picks from code. A request through the editor
 * interface opens a window and stores its handlers in OpenPicker. Picks then go to the stored
 * handler, as many as come, until accepting or cancelling empties that state and closes the
 * window. Only cancelling runs the cancel handler.
 */
#include "EditorSupport/CompositingEditorStandIn.h"

#include "Framework/Application/SlateApplication.h"
#include "Widgets/SWindow.h"

namespace
{
	struct FOpenPicker
	{
		UE::StandIn::FCompositingPickerRequest Request;
		ICompositingEditor::FPickerResultHandler OnPick;
		FSimpleDelegate OnCancel;
	};

	TOptional<FOpenPicker> OpenPicker;

	class FCompositingEditor final : public ICompositingEditor
	{
	public:
		TSharedPtr<SWindow> RequestCompositingPickerWindow(TWeakUIntrfacePtr<ICompImageColorPickerInterface> PickerTarget, const bool bAverageColorOnDrag,
			const FPickerResultHandler& OnPick, const FSimpleDelegate& OnCancel, const FText& WindowTitle) override
		{
			// Tested before the open picker is accepted, so a request for a dead target leaves
			// that one open.
			if (!PickerTarget.IsValid()) return nullptr;
			// One picker at a time: a new request closes the one before, keeping its picks.
			UE::StandIn::AcceptCompositingPicker();
			const TSharedRef<SWindow> Window = SNew(SWindow).Title(WindowTitle).ClientSize(FVector2D(640.0, 360.0));
			FSlateApplication::Get().AddWindow(Window);
			OpenPicker = FOpenPicker{{PickerTarget.GetUObject(), bAverageColorOnDrag, WindowTitle, Window}, OnPick, OnCancel};
			return Window;
		}
	};
}

ICompositingEditor& UE::StandIn::CompositingEditor()
{
	static FCompositingEditor Editor;
	return Editor;
}

FName ICompositingEditor::GetModularFeatureName()
{
	static const FName Name(TEXT("CompositingEditor"));
	return Name;
}

ICompositingEditor* ICompositingEditor::Get()
{
	IModularFeatures& Features = IModularFeatures::Get();
	// Asks first, because GetModularFeature expects a registered feature; null when there is none.
	return Features.IsModularFeatureAvailable(GetModularFeatureName()) ? &Features.GetModularFeature<ICompositingEditor>(GetModularFeatureName()) : nullptr;
}

TOptional<UE::StandIn::FCompositingPickerRequest> UE::StandIn::GetOpenCompositingPicker()
{
	return OpenPicker ? TOptional<FCompositingPickerRequest>(OpenPicker->Request) : TOptional<FCompositingPickerRequest>();
}

bool UE::StandIn::PickInCompositingPicker(const FVector2D& Position, const FLinearColor& SampledColor)
{
	if (!OpenPicker) return false;
	// A copy: the handler may request a new picker.
	const ICompositingEditor::FPickerResultHandler OnPick = OpenPicker->OnPick;
	OnPick.ExecuteIfBound(Position, SampledColor);
	return true;
}

namespace
{
	TOptional<FOpenPicker> ClosePicker()
	{
		// The state is emptied before a cancel handler runs, so a picker requested by that handler
		// is not wiped afterwards.
		TOptional<FOpenPicker> Closing = MoveTemp(OpenPicker);
		// A moved-from TOptional still counts as set, so it needs the reset.
		OpenPicker.Reset();
		// FSlateApplication::Get needs a running application; without one only the state is
		// dropped.
		if (Closing && Closing->Request.Window && FSlateApplication::IsInitialized())
		{
			FSlateApplication::Get().RequestDestroyWindow(Closing->Request.Window.ToSharedRef());
		}
		return Closing;
	}
}

bool UE::StandIn::AcceptCompositingPicker()
{
	return ClosePicker().IsSet();
}

bool UE::StandIn::CancelCompositingPicker()
{
	const TOptional<FOpenPicker> Closing = ClosePicker();
	if (!Closing) return false;
	Closing->OnCancel.ExecuteIfBound();
	return true;
}
