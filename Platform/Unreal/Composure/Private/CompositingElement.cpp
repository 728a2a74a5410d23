#include "CompositingElement.h"

namespace
{
	template <typename PassType>
	PassType* FindPass(const TArray<PassType*>& Passes, FName PassName)
	{
		for (PassType* Pass : Passes)
		{
			if (Pass && Pass->PassName == PassName) return Pass;
		}
		return nullptr;
	}
}

ACompositingElement::ACompositingElement()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
}

bool ACompositingElement::AttachAsChildLayer(ACompositingElement* Child)
{
	if (!Child || Child == this || ChildLayers.Contains(Child)) return false;
	ChildLayers.Add(Child);
	return true;
}

UCompositingElementTransform* ACompositingElement::FindTransformPass(FName PassName) const
{
	return FindPass(TransformPasses, PassName);
}

UCompositingElementInput* ACompositingElement::FindInputPass(FName PassName) const
{
	return FindPass(Inputs, PassName);
}
