// ULiveLinkRole: what a subject's data means; a subject of a role also serves the roles it extends.
#pragma once

#include "LiveLinkTypes.h"
#include "UObject/Object.h"

#include "LiveLinkRole.generated.h"

UCLASS()
class LIVELINKINTERFACE_API ULiveLinkRole : public UObject
{
	GENERATED_BODY()

public:
	virtual UScriptStruct* GetStaticDataStruct() const { return FLiveLinkBaseStaticData::StaticStruct(); }
	virtual UScriptStruct* GetFrameDataStruct() const { return FLiveLinkBaseFrameData::StaticStruct(); }
	virtual UScriptStruct* GetBlueprintDataStruct() const { return FLiveLinkBaseBlueprintData::StaticStruct(); }
	// Fills the blueprint data from an evaluated frame; false when either is not of this role.
	virtual bool InitializeBlueprintData(const FLiveLinkSubjectFrameData& InSourceData, FLiveLinkBlueprintDataStruct& OutBlueprintData) const;
};
