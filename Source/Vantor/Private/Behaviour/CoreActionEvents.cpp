#include "Behaviour/CoreActionEvents.h"

#include "Bindings/BindingsConversions.h"

#include "Tessaly/API/CtrlApi.h"

void ExecuteCoreActionEvents()
{
	// One event's strings serve every event of the frame.
	Tessaly::ActionEvent Event;
	while (Tessaly::API::CTRL_GetNextActionEvent(&Event))
	{
		ToFunctionRef(Event).Execute();
	}
}
