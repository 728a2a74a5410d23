/*
 * Fixture source whose one function uses a UE::StandIn name in code, not just in a comment.
 */
#include "Probe.h"

void ForgetDialogs()
{
	UE::StandIn::TakeShownDialogs();
}
