#include "Core/CoreHelper.h"

#include "VantorEditorLog.h"

#include "Tessaly/API/LogApi.h"

TOptional<ELogVerbosity::Type> CoreLogLevelToVerbosity(uint8 Level)
{
	switch (Level)
	{
	case 0: return ELogVerbosity::Error;
	case 1: return ELogVerbosity::Warning;
	case 2: return ELogVerbosity::Log;
	case 3: return ELogVerbosity::Verbose;
	case 4: return ELogVerbosity::VeryVerbose;
	default: return {};
	}
}

namespace
{
	void WriteCoreLine(ELogVerbosity::Type Verbosity, const ANSICHAR* Line)
	{
		switch (Verbosity)
		{
		case ELogVerbosity::Error: UE_LOG(VantorLog, Error, TEXT("Core: %s"), ANSI_TO_TCHAR(Line)); break;
		case ELogVerbosity::Warning: UE_LOG(VantorLog, Warning, TEXT("Core: %s"), ANSI_TO_TCHAR(Line)); break;
		case ELogVerbosity::Log: UE_LOG(VantorLog, Log, TEXT("Core: %s"), ANSI_TO_TCHAR(Line)); break;
		case ELogVerbosity::Verbose: UE_LOG(VantorLog, Verbose, TEXT("Core: %s"), ANSI_TO_TCHAR(Line)); break;
		default: UE_LOG(VantorLog, VeryVerbose, TEXT("Core: %s"), ANSI_TO_TCHAR(Line)); break;
		}
	}
}

uint8 MostVerboseCoreLogLevel(ELogVerbosity::Type Verbosity)
{
	switch (Verbosity)
	{
	case ELogVerbosity::NoLogging:
	case ELogVerbosity::Fatal:
	case ELogVerbosity::Error: return 0;
	case ELogVerbosity::Warning: return 1;
	case ELogVerbosity::Display:
	case ELogVerbosity::Log: return 2;
	case ELogVerbosity::Verbose: return 3;
	default: return 4;
	}
}

void ForwardCoreLogMessages(TArray<FString>* Errors)
{
	// The core makes no line the engine log would suppress; the category's verbosity may change
	// at any time, so it is told each pass.
	Tessaly::API::LOG_SetMostVerboseLevel(MostVerboseCoreLogLevel(VantorLog.GetVerbosity()));
	uint32 Size = Tessaly::API::LOG_GetNextMessageSize();
	if (Size == 0) return;

	// One buffer for the pass, sized to each line and its NUL; it only grows.
	TArray<ANSICHAR> Message;
	while (Size != 0)
	{
		Message.SetNumZeroed(int32(Size), EAllowShrinking::No);
		uint32 Length = Size;
		uint8 Level = 0;
		if (Tessaly::API::LOG_GetNextMessage(Message.GetData(), &Length, &Level))
		{
			// Suppressed levels cost the pop and nothing more.
			const TOptional<ELogVerbosity::Type> Verbosity = CoreLogLevelToVerbosity(Level);
			if (Verbosity && !VantorLog.IsSuppressed(*Verbosity)) WriteCoreLine(*Verbosity, Message.GetData());
			if (Errors && Verbosity && *Verbosity == ELogVerbosity::Error) Errors->Add(ANSI_TO_TCHAR(Message.GetData()));
		}
		Size = Tessaly::API::LOG_GetNextMessageSize();
	}
}
