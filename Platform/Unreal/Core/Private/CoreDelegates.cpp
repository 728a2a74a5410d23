#include "Misc/CoreDelegates.h"

TMulticastDelegate<void()> FCoreDelegates::OnEndFrame;
