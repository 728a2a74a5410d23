#include "Core/CoreHelper.h"

#include "Converters/CoreTextConverters.h"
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
	void WriteCoreLine(ELogVerbosity::Type Verbosity, const FString& Line)
	{
		switch (Verbosity)
		{
		case ELogVerbosity::Error: UE_LOG(VantorLog, Error, TEXT("Core: %s"), *Line); break;
		case ELogVerbosity::Warning: UE_LOG(VantorLog, Warning, TEXT("Core: %s"), *Line); break;
		case ELogVerbosity::Log: UE_LOG(VantorLog, Log, TEXT("Core: %s"), *Line); break;
		case ELogVerbosity::Verbose: UE_LOG(VantorLog, Verbose, TEXT("Core: %s"), *Line); break;
		default: UE_LOG(VantorLog, VeryVerbose, TEXT("Core: %s"), *Line); break;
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
			const bool bWritten = Verbosity && !VantorLog.IsSuppressed(*Verbosity);
			const bool bListed = Errors && Verbosity && *Verbosity == ELogVerbosity::Error;
			if (bWritten || bListed)
			{
				const FString Line = CoreStringToFString(Message.GetData());
				if (bWritten) WriteCoreLine(*Verbosity, Line);
				if (bListed) Errors->Add(Line);
			}
		}
		Size = Tessaly::API::LOG_GetNextMessageSize();
	}
}

FString CoreLineMessage(const FString& Line)
{
	const int32 SourceStart = Line.StartsWith(TEXT("[")) ? Line.Find(TEXT("] ")) : INDEX_NONE;
	const int32 MessageStart = SourceStart == INDEX_NONE ? INDEX_NONE : Line.Find(TEXT(": "), ESearchCase::CaseSensitive, ESearchDir::FromStart, SourceStart);
	return MessageStart == INDEX_NONE ? Line : Line.RightChop(MessageStart + 2);
}
