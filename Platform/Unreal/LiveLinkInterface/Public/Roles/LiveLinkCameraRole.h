// ULiveLinkCameraRole: a transform subject with lens data.
#pragma once

#include "Roles/LiveLinkCameraTypes.h"
#include "Roles/LiveLinkTransformRole.h"

#include "LiveLinkCameraRole.generated.h"

UCLASS()
class LIVELINKINTERFACE_API ULiveLinkCameraRole : public ULiveLinkTransformRole
{
	GENERATED_BODY()

public:
	const FLiveLinkDataStructType* GetStaticDataStruct() const override { return FLiveLinkCameraStaticData::StaticStruct(); }
	const FLiveLinkDataStructType* GetFrameDataStruct() const override { return FLiveLinkCameraFrameData::StaticStruct(); }
	const FLiveLinkDataStructType* GetBlueprintDataStruct() const override { return FLiveLinkCameraBlueprintData::StaticStruct(); }
	bool InitializeBlueprintData(const FLiveLinkSubjectFrameData& InSourceData, FLiveLinkBlueprintDataStruct& OutBlueprintData) const override;
};
