// The delegate types the engine's input widgets raise.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Styling/SlateTypes.h"
#include "Types/SlateEnums.h"

class SWidget;

DECLARE_DELEGATE_RetVal(FReply, FOnClicked);
DECLARE_DELEGATE_OneParam(FOnCheckStateChanged, ECheckBoxState);
DECLARE_DELEGATE_OneParam(FOnTextChanged, const FText&);
DECLARE_DELEGATE_TwoParams(FOnTextCommitted, const FText&, ETextCommit::Type);
DECLARE_DELEGATE_RetVal_TwoParams(FReply, FOnKeyChar, const FGeometry&, const FCharacterEvent&);
DECLARE_DELEGATE_RetVal(TSharedRef<SWidget>, FOnGetContent);
DECLARE_DELEGATE_OneParam(FOnFloatValueChanged, float);
DECLARE_DELEGATE_OneParam(FOnLinearColorValueChanged, FLinearColor);

// The delegates of the widgets that show items of a type: a widget made for an item, and the
// item a selection changed to.
template <typename ArgumentType>
class TSlateDelegates
{
public:
	using FOnGenerateWidget = TDelegate<TSharedRef<SWidget>(ArgumentType)>;
	using FOnSelectionChanged = TDelegate<void(ArgumentType, ESelectInfo::Type)>;
};
