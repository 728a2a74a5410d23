/*
 * Creates nodes and node attributes with their default properties, and links nodes into a tree.
 * Constructors register each property with the object's own list, which the document builder later
 * walks, and AddChild keeps Parent and Children in step.
 */
#include <algorithm>

#include "FbxCreate.h"

FbxNull* FbxNull::Create(FbxScene* scene, const char* name)
{
    return CreateInScene<FbxNull>(scene, name);
}

FbxCamera* FbxCamera::Create(FbxScene* scene, const char* name)
{
    return CreateInScene<FbxCamera>(scene, name);
}

// The base class is constructed first, so its property list is ready for these calls. Enums and
// booleans are stored as FbxLongLong, the integer form property values use. The aspect ratio is a
// value of its own that agrees with the film size: 0.816 / 0.612 = 1.3333.
FbxCamera::FbxCamera(FbxManager& manager, FbxScene* scene, const char* name)
    : FbxNodeAttribute(manager, scene, name),
      FocalLength(AddProperty(FbxNumberDT, "FocalLength", 34.89327)),
      FocusDistance(AddProperty(FbxNumberDT, "FocusDistance", 200.0)),
      FilmWidth(AddProperty(FbxDoubleDT, "FilmWidth", 0.816)),
      FilmHeight(AddProperty(FbxDoubleDT, "FilmHeight", 0.612)),
      FilmAspectRatio(AddProperty(FbxDoubleDT, "FilmAspectRatio", 1.3333333333333333)),
      FilmSqueezeRatio(AddProperty(FbxDoubleDT, "FilmSqueezeRatio", 1.0)),
      FocusSource(AddProperty(FbxEnumDT, "FocusSource", FbxLongLong{eFocusSrcCameraInterest})),
      ApertureMode(AddProperty(FbxEnumDT, "ApertureMode", FbxLongLong{eVertical})),
      GateFit(AddProperty(FbxEnumDT, "GateFit", FbxLongLong{eFitNone})),
      UseDepthOfField(AddProperty(FbxBoolDT, "UseDepthOfField", FbxLongLong{0}))
{
}

FbxNode* FbxNode::Create(FbxScene* scene, const char* name)
{
    return CreateInScene<FbxNode>(scene, name);
}

FbxNode::FbxNode(FbxManager& manager, FbxScene* scene, const char* name)
    : FbxObject(manager, scene, name),
      LclTranslation(AddProperty(FbxLocalTranslationDT, "Lcl Translation", FbxDouble3(), FbxPropertyFlags::eAnimatable)),
      LclRotation(AddProperty(FbxLocalRotationDT, "Lcl Rotation", FbxDouble3(), FbxPropertyFlags::eAnimatable)),
      LclScaling(AddProperty(FbxLocalScalingDT, "Lcl Scaling", FbxDouble3(1.0, 1.0, 1.0), FbxPropertyFlags::eAnimatable))
{
}

// Walking up from this node refuses the node itself and its ancestors, which would close a loop:
// with A above B above C, adding A to C returns false. Nothing changes on refusal. Adding a
// present child again moves it to the end.
bool FbxNode::AddChild(FbxNode* child)
{
    if (child == nullptr)
        return false;
    for (const FbxNode* ancestor = this; ancestor != nullptr; ancestor = ancestor->Parent)
        if (ancestor == child)
            return false;
    if (child->Parent != nullptr)
        std::erase(child->Parent->Children, child);
    child->Parent = this;
    Children.push_back(child);
    return true;
}
