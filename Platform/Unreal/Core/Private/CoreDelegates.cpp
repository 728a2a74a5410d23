/*
 * Defines the process-wide delegates for frame end and exit; nothing is broadcast here.
 */
#include "Misc/CoreDelegates.h"

TMulticastDelegate<void()> FCoreDelegates::OnEndFrame;
TMulticastDelegate<void()> FCoreDelegates::OnEndFrameRT;
TMulticastDelegate<void()> FCoreDelegates::OnPreExit;
TMulticastDelegate<void()> FCoreDelegates::OnExit;
