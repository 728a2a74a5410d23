// FFeedbackContext: where long operations report their progress; GWarn is the editor's.
#pragma once

#include "CoreTypes.h"

class CORE_API FFeedbackContext
{
public:
	virtual ~FFeedbackContext() = default;
};

extern CORE_API FFeedbackContext* GWarn;
