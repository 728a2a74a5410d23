// ICompositingEditor: the compositing editor's services to other modules, offered as a modular
// feature while the Composure editor module is loaded.
#pragma once

#include "CoreMinimal.h"
#include "EditorSupport/CompImageColorPickerInterface.h"
#include "EditorSupport/WeakUInterfacePtr.h"
#include "Features/IModularFeatures.h"

class SWindow;

class COMPOSURE_API ICompositingEditor : public IModularFeature
{
public:
	static FName GetModularFeatureName();
	// None while no module offers the feature.
	static ICompositingEditor* Get();

	// The picked position (0 to 1 over the image) and the colour sampled there.
	DECLARE_DELEGATE_TwoParams(FPickerResultHandler, const FVector2D&, const FLinearColor&);
	// A window over the target's image; each pick is reported as it happens, a close without
	// accepting as a cancel.
	virtual TSharedPtr<SWindow> RequestCompositingPickerWindow(TWeakUIntrfacePtr<ICompImageColorPickerInterface> PickerTarget, const bool bAverageColorOnDrag,
		const FPickerResultHandler& OnPick, const FSimpleDelegate& OnCancel, const FText& WindowTitle) = 0;
};

namespace UE::StandIn
{
	// The picker window last requested and still open, as a test reads it.
	struct FCompositingPickerRequest
	{
		UObject* Target = nullptr;
		bool bAverageColorOnDrag = false;
		FText Title;
		TSharedPtr<SWindow> Window;
	};
	COMPOSURE_API TOptional<FCompositingPickerRequest> GetOpenCompositingPicker();
	// What the user does in the open picker: a pick at a position, closing it with the picks
	// accepted, and closing it without (a cancel). False when no picker is open.
	COMPOSURE_API bool PickInCompositingPicker(const FVector2D& Position, const FLinearColor& SampledColor);
	COMPOSURE_API bool AcceptCompositingPicker();
	COMPOSURE_API bool CancelCompositingPicker();
}
