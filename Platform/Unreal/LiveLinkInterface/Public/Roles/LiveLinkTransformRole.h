// ULiveLinkTransformRole: a subject that carries one transform.
#pragma once

#include "LiveLinkRole.h"
#include "Roles/LiveLinkTransformTypes.h"

#include "LiveLinkTransformRole.generated.h"

UCLASS()
class LIVELINKINTERFACE_API ULiveLinkTransformRole : public ULiveLinkRole
{
	GENERATED_BODY()

public:
	UScriptStruct* GetStaticDataStruct() const override { return FLiveLinkTransformStaticData::StaticStruct(); }
	UScriptStruct* GetFrameDataStruct() const override { return FLiveLinkTransformFrameData::StaticStruct(); }
};
