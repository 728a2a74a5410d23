// Keeps every log line written while it lives, for tests to read.
#pragma once

#include "CoreMinimal.h"

#include <mutex>

class FLogCapture final : public FOutputDevice
{
public:
	struct FLine
	{
		FName Category;
		ELogVerbosity::Type Verbosity;
		FString Text;
	};

	FLogCapture();
	~FLogCapture() override;

	void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override;
	TArray<FLine> Lines() const;
	// Whether a line of that category and verbosity contains the text.
	bool Contains(const FName& Category, ELogVerbosity::Type Verbosity, const FString& Text) const;

private:
	mutable std::mutex Mutex;
	TArray<FLine> Captured;
};
