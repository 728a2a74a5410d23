// The "CaptureActors" list of a Composure capture element (a Blueprint array of a selection kind,
// a 32-bit enumeration first, then an editor layer name), reached by reflection as the element
// classes are Blueprints.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Optional.h"

class ACompositingElement;
class FArrayProperty;
class UClass;

namespace VantorCaptureActors
{
	// Captures every actor except those of its layer.
	inline constexpr int64 AllButActorsOfLayer = 1;

	// The class's "CaptureActors" array property, its super classes' included; null without one.
	VANTORRUNTIME_API const FArrayProperty* FindProperty(const UClass* ElementClass);
	// Appends an entry naming Layer, of Kind or else the entry's default kind; false when the
	// element's class has no such list.
	VANTORRUNTIME_API bool Append(ACompositingElement& Element, TOptional<int64> Kind, FName Layer);
	// Empties the list, when the element's class has one.
	VANTORRUNTIME_API void Empty(ACompositingElement& Element);
}
