// FFeedbackContext: where long operations report their progress and imports their errors;
// GWarn is the editor's, whose lines go to the log.
#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

class CORE_API FFeedbackContext : public FOutputDevice
{
public:
	void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override { GLog->Serialize(Text, Verbosity, Category); }
};

extern CORE_API FFeedbackContext* GWarn;
