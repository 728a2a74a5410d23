#include "Roles/LiveLinkCameraTypes.h"

// One type record per role data struct, owned by this module so that every module sees the same.
const FLiveLinkDataStructType* FLiveLinkBaseStaticData::StaticStruct() { return GetLiveLinkDataStructType<FLiveLinkBaseStaticData, void>(); }
const FLiveLinkDataStructType* FLiveLinkBaseFrameData::StaticStruct() { return GetLiveLinkDataStructType<FLiveLinkBaseFrameData, void>(); }
const FLiveLinkDataStructType* FLiveLinkBaseBlueprintData::StaticStruct() { return GetLiveLinkDataStructType<FLiveLinkBaseBlueprintData, void>(); }
const FLiveLinkDataStructType* FLiveLinkTransformStaticData::StaticStruct() { return GetLiveLinkDataStructType<FLiveLinkTransformStaticData, FLiveLinkBaseStaticData>(); }
const FLiveLinkDataStructType* FLiveLinkTransformFrameData::StaticStruct() { return GetLiveLinkDataStructType<FLiveLinkTransformFrameData, FLiveLinkBaseFrameData>(); }
const FLiveLinkDataStructType* FLiveLinkCameraStaticData::StaticStruct() { return GetLiveLinkDataStructType<FLiveLinkCameraStaticData, FLiveLinkTransformStaticData>(); }
const FLiveLinkDataStructType* FLiveLinkCameraFrameData::StaticStruct() { return GetLiveLinkDataStructType<FLiveLinkCameraFrameData, FLiveLinkTransformFrameData>(); }
const FLiveLinkDataStructType* FLiveLinkCameraBlueprintData::StaticStruct() { return GetLiveLinkDataStructType<FLiveLinkCameraBlueprintData, FLiveLinkBaseBlueprintData>(); }
