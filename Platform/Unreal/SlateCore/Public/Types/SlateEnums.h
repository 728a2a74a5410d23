// The alignments, orientations and text justification that layout reads.
#pragma once

#include "CoreTypes.h"

enum EHorizontalAlignment : uint8 { HAlign_Fill, HAlign_Left, HAlign_Center, HAlign_Right };
enum EVerticalAlignment : uint8 { VAlign_Fill, VAlign_Top, VAlign_Center, VAlign_Bottom };
enum EOrientation : uint8 { Orient_Horizontal, Orient_Vertical };

namespace ETextJustify
{
	enum Type : uint8 { Left, Center, Right };
}

// How an edit of text ended.
namespace ETextCommit
{
	enum Type : uint8 { Default = 0, OnEnter = 1, OnUserMovedFocus = 2, OnCleared = 3 };
}

// What made a list's selection change.
namespace ESelectInfo
{
	enum Type : uint8 { OnKeyPress, OnNavigation, OnMouseClick, Direct };
}

// How many items a list lets the user select.
namespace ESelectionMode
{
	enum Type : uint8 { None = 0, Single = 1, SingleToggle = 2, Multi = 3 };
}

// Where a menu opens against the widget that summons it.
enum EMenuPlacement : uint8
{
	MenuPlacement_BelowAnchor,
	MenuPlacement_CenteredBelowAnchor,
	MenuPlacement_BelowRightAnchor,
	MenuPlacement_ComboBox,
	MenuPlacement_ComboBoxRight,
	MenuPlacement_MenuRight,
	MenuPlacement_AboveAnchor,
	MenuPlacement_MenuLeft,
};
