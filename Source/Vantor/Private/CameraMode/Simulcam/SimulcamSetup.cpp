#include "CameraMode/Simulcam/SimulcamSetup.h"

#include "CompositingElement.h"
#include "CompositingElements/CompositingElementInputs.h"
#include "VantorRuntimeBehaviour.h"

FSimulcamSetup& FSimulcamSetup::Get()
{
	static FSimulcamSetup Setup;
	return Setup;
}

bool FSimulcamSetup::IsMediaPlateValid() const
{
	const ACompositingElement* Main = FVantorRuntimeBehaviour::GetInstance()->GetMainCompositingElement();
	if (!Main) return false;
	ACompositingElement* const* MediaPlate = Main->GetChildElements().FindByPredicate(
		[](const ACompositingElement* Child) { return Child && Child->GetActorLabel() == TEXT("VN_Composure_MediaPlate"); });
	if (!MediaPlate) return false;
	UTexture* Ignored = nullptr;
	const UCompositingElementInput* Video = (*MediaPlate)->FindInputPass(UMediaTextureCompositingInput::StaticClass(), Ignored);
	return (*MediaPlate)->bAutoRun && Video && Video->bEnabled;
}
