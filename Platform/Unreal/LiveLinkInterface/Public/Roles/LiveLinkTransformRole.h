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
	const FLiveLinkDataStructType* GetStaticDataStruct() const override { return FLiveLinkTransformStaticData::StaticStruct(); }
	const FLiveLinkDataStructType* GetFrameDataStruct() const override { return FLiveLinkTransformFrameData::StaticStruct(); }
};
