// The core's lines in the engine log every editor frame, whether or not a window has made the
// editor behaviour yet: the module owns it from start-up to shut-down.
#pragma once

#include "CoreMinimal.h"
#include "TickableEditorObject.h"

class FCoreLogTicker final : public FTickableEditorObject
{
public:
	void Tick(float DeltaTime) override;
	ETickableTickType GetTickableTickType() const override { return ETickableTickType::Always; }
	TStatId GetStatId() const override;
};
