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
	UScriptStruct* GetStaticDataStruct() const override { return FLiveLinkCameraStaticData::StaticStruct(); }
	UScriptStruct* GetFrameDataStruct() const override { return FLiveLinkCameraFrameData::StaticStruct(); }
	UScriptStruct* GetBlueprintDataStruct() const override { return FLiveLinkCameraBlueprintData::StaticStruct(); }
	bool InitializeBlueprintData(const FLiveLinkSubjectFrameData& InSourceData, FLiveLinkBlueprintDataStruct& OutBlueprintData) const override;
};
