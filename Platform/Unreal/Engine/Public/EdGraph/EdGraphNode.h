// UEdGraphNode: a node of an editor graph, whose pins follow the object it shows.
#pragma once

#include "UObject/Object.h"

#include "EdGraphNode.generated.h"

UCLASS()
class ENGINE_API UEdGraphNode : public UObject
{
	GENERATED_BODY()

public:
	// Rebuilds the node's pins; the stand-in counts each rebuild for tests.
	virtual void ReconstructNode() { ++NumReconstructs; }
	int32 GetNumReconstructs() const { return NumReconstructs; }

private:
	int32 NumReconstructs = 0;
};
