// SSearchBox: a text box for a search, in the "SearchBox" style, with the hint "Search" unless
// given one (a bound hint replaces it, empty or not). Each change of the text is told at once.
#pragma once

#include "Widgets/Input/SEditableTextBox.h"

class SLATE_API SSearchBox : public SEditableTextBox
{
public:
	SLATE_BEGIN_ARGS(SSearchBox) : _Style(&GetDefaultSearchStyle()), _HintText(NSLOCTEXT("SSearchBox", "SearchHint", "Search")) {}
	SLATE_ARGUMENT(const FSearchBoxStyle*, Style)
	SLATE_ATTRIBUTE(FText, HintText)
	SLATE_ATTRIBUTE(FText, InitialText)
	SLATE_EVENT(FOnTextChanged, OnTextChanged)
	SLATE_EVENT(FOnTextCommitted, OnTextCommitted)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	// The application style's "SearchBox".
	static const FSearchBoxStyle& GetDefaultSearchStyle();
};
