#include "Behaviour/CoreActionEvents.h"

#include "Bindings/BindingsConversions.h"

#include "Tessaly/API/CtrlApi.h"

FFunctionRef ActionEventToFunctionRef(const Tessaly::ActionEvent& Event)
{
	return ToFunctionRef(Event.ClassOrInstance, Event.Function, Event.Parameters);
}

void ExecuteCoreActionEvents()
{
	// One event's strings serve every event of the frame.
	Tessaly::ActionEvent Event;
	while (Tessaly::API::CTRL_GetNextActionEvent(&Event))
	{
		ActionEventToFunctionRef(Event).Execute();
	}
}
