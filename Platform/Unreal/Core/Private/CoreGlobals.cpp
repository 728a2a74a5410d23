/*
 * Defines process-wide globals, and takes the thread that initialises this file's statics as the
 * game thread.
 */
#include "CoreGlobals.h"
#include "Misc/ITransaction.h"

#include <thread>

namespace
{
	const std::thread::id GameThreadId = std::this_thread::get_id();
}

bool IsInGameThread()
{
	return std::this_thread::get_id() == GameThreadId;
}

ITransaction* GUndo = nullptr;

uint64 GFrameCounter = 0;

bool GAllowActorScriptExecutionInEditor = false;
