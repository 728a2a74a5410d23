/*
 * Keeps the list of weighted blendables: adding an object that is already listed only changes its
 * weight, a null object is ignored, and removal drops every entry that holds the object.
 */
#include "Engine/Scene.h"

void FPostProcessSettings::AddBlendable(TScriptInterface<IBlendableInterface> InBlendableObject, float InWeight)
{
	UObject* Object = InBlendableObject.GetObject();
	if (!Object) return;
	for (FWeightedBlendable& Entry : WeightedBlendables.Array)
	{
		if (Entry.Object == Object)
		{
			Entry.Weight = InWeight;
			return;
		}
	}
	WeightedBlendables.Array.Add(FWeightedBlendable{InWeight, Object});
}

void FPostProcessSettings::RemoveBlendable(TScriptInterface<IBlendableInterface> InBlendableObject)
{
	UObject* Object = InBlendableObject.GetObject();
	WeightedBlendables.Array.RemoveAll([Object](const FWeightedBlendable& Entry) { return Entry.Object == Object; });
}
