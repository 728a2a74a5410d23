#include "LogCapture.h"

FLogCapture::FLogCapture()
{
	GLog->AddOutputDevice(this);
}

FLogCapture::~FLogCapture()
{
	GLog->RemoveOutputDevice(this);
}

void FLogCapture::Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category)
{
	std::lock_guard Lock(Mutex);
	Captured.Add(FLine{Category, Verbosity, Text});
}

TArray<FLogCapture::FLine> FLogCapture::Lines() const
{
	std::lock_guard Lock(Mutex);
	return Captured;
}

bool FLogCapture::Contains(const FName& Category, ELogVerbosity::Type Verbosity, const FString& Text) const
{
	std::lock_guard Lock(Mutex);
	return Captured.ContainsByPredicate([&](const FLine& Line) {
		return Line.Category == Category && Line.Verbosity == Verbosity && Line.Text.Contains(Text, ESearchCase::CaseSensitive);
	});
}
