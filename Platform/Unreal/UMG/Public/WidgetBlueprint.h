// UWidgetBlueprint: a widget Blueprint asset. Loading one compiles it: its generated class
// ("<Asset>_C", beside it in its package) derives from its parent class.
#pragma once

#include "Engine/Blueprint.h"

#include "WidgetBlueprint.generated.h"

UCLASS()
class UMG_API UWidgetBlueprint : public UBlueprint
{
	GENERATED_BODY()

public:
	using UBlueprint::Serialize;
	void Serialize(FArchive& Ar) override;
};
