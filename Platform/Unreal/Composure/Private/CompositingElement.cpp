#include "CompositingElement.h"

namespace
{
	template <typename PassType>
	PassType* FindCompositingPass(const TArray<PassType*>& Passes, FName PassName)
	{
		for (PassType* Pass : Passes)
		{
			if (Pass && Pass->PassName == PassName) return Pass;
		}
		return nullptr;
	}

	template <typename PassType>
	PassType* CreateCompositingPass(ACompositingElement* Element, TArray<PassType*>& Passes, FName PassName, UClass* Class)
	{
		if (!Class || Class->HasAnyClassFlags(CLASS_Abstract)) return nullptr;
		PassType* Pass = NewObject<PassType>(Element, Class, MakeUniqueObjectName(Element, Class, PassName), RF_Transactional);
		Pass->PassName = PassName;
		Passes.Add(Pass);
		return Pass;
	}
}

ACompositingElement::ACompositingElement()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
	PrimaryActorTick.bCanEverTick = true;
}

void ACompositingElement::Tick(float)
{
	if (!PostProcessProxy) PostProcessProxy = NewObject<UComposurePostProcessingPassProxy>(this);
	for (UCompositingElementOutput* Output : Outputs)
	{
		if (IsValid(Output) && Output->bEnabled) Output->RelayOutput(LatestRenderResult, PostProcessProxy);
	}
}

namespace UE::StandIn
{
	void SetLatestRenderResult(ACompositingElement& Element, UTexture* Result)
	{
		Element.LatestRenderResult = Result;
	}
}

bool ACompositingElement::AttachAsChildLayer(ACompositingElement* Child)
{
	if (!Child || Child == this || ChildLayers.Contains(Child)) return false;
	ChildLayers.Add(Child);
	return true;
}

UCompositingElementTransform* ACompositingElement::FindTransformPass(FName PassName) const
{
	return FindCompositingPass(TransformPasses, PassName);
}

UCompositingElementInput* ACompositingElement::FindInputPass(FName PassName) const
{
	return FindCompositingPass(Inputs, PassName);
}

UCompositingElementInput* ACompositingElement::FindInputPass(TSubclassOf<UCompositingElementInput> InputType, UTexture*& PassResult, FName OptionalPassName) const
{
	PassResult = nullptr;
	for (UCompositingElementInput* Input : Inputs)
	{
		if (!Input || !Input->IsA(InputType) || (!OptionalPassName.IsNone() && Input->PassName != OptionalPassName)) continue;
		return Input;
	}
	return nullptr;
}

UCompositingElementInput* ACompositingElement::CreateNewInputPass(FName PassName, TSubclassOf<UCompositingElementInput> InputType)
{
	return CreateCompositingPass(this, Inputs, PassName, InputType);
}

UCompositingElementTransform* ACompositingElement::CreateNewTransformPass(FName PassName, TSubclassOf<UCompositingElementTransform> TransformType)
{
	return CreateCompositingPass(this, TransformPasses, PassName, TransformType);
}

UCompositingElementOutput* ACompositingElement::CreateNewOutputPass(FName PassName, TSubclassOf<UCompositingElementOutput> OutputType)
{
	return CreateCompositingPass(this, Outputs, PassName, OutputType);
}
