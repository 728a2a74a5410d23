/*
 * Builds the scene's tree: a node holds its children, a link to its parent, a local transform and
 * at most one attribute that says what it is. Transforms and camera settings are properties,
 * handles to data kept by the object, so they are read and written through Get and Set. The
 * pointers between nodes and attributes do not own what they point to.
 */
#pragma once

#include <vector>

#include "FbxObject.h"

// What a node is: a camera, a null.
class FbxNodeAttribute : public FbxObject
{
public:
    using FbxObject::FbxObject;
    virtual const char* GetTypeName() const = 0;
};

class FbxNull : public FbxNodeAttribute
{
public:
    static FbxNull* Create(FbxScene* scene, const char* name);
    using FbxNodeAttribute::FbxNodeAttribute;
    const char* GetTypeName() const override { return "Null"; }
};

class FbxCamera : public FbxNodeAttribute
{
public:
    // The numbers of this and the next two enums matter, because FbxProperty::Set stores an enum
    // as its integer value.
    enum EFocusDistanceSource
    {
        eFocusSrcCameraInterest = 0,
        eFocusSpecificDistance = 1,
    };
    enum EApertureMode
    {
        eHorizAndVert = 0,
        eHorizontal = 1,
        eVertical = 2,
        eFocalLength = 3,
    };
    enum EGateFit
    {
        eFitNone = 0,
        eFitVertical = 1,
        eFitHorizontal = 2,
        eFitFill = 3,
        eFitOverscan = 4,
        eFitStretch = 5,
    };

    static FbxCamera* Create(FbxScene* scene, const char* name);
    FbxCamera(FbxManager& manager, FbxScene* scene, const char* name);
    const char* GetTypeName() const override { return "Camera"; }

    FbxPropertyT<FbxDouble> FocalLength;      // millimetres
    FbxPropertyT<FbxDouble> FocusDistance;    // scene units
    FbxPropertyT<FbxDouble> FilmWidth;        // inches
    FbxPropertyT<FbxDouble> FilmHeight;       // inches
    // Stored on its own: setting FilmWidth or FilmHeight does not recompute it, so the caller
    // keeps the three in step, such as 1.5 for a film of 1.5 by 1.0 inches.
    FbxPropertyT<FbxDouble> FilmAspectRatio;  // film width over film height
    FbxPropertyT<FbxDouble> FilmSqueezeRatio; // the lens's anamorphic squeeze: it sees that much wider
    FbxPropertyT<EFocusDistanceSource> FocusSource;
    FbxPropertyT<EApertureMode> ApertureMode;
    FbxPropertyT<EGateFit> GateFit;
    FbxPropertyT<FbxBool> UseDepthOfField;
};

class FbxNode : public FbxObject
{
public:
    static FbxNode* Create(FbxScene* scene, const char* name);
    FbxNode(FbxManager& manager, FbxScene* scene, const char* name);

    // Moves child here from wherever it was; a node never becomes its own ancestor.
    bool AddChild(FbxNode* child);
    int GetChildCount() const { return static_cast<int>(Children.size()); }
    // An index out of range throws std::out_of_range; a negative one does too, as the cast turns
    // it into a huge number.
    FbxNode* GetChild(int index) const { return Children.at(static_cast<size_t>(index)); }
    FbxNode* GetParent() const { return Parent; }

    // Replaces the link only; the former attribute is not released.
    void SetNodeAttribute(FbxNodeAttribute* attribute) { Attribute = attribute; }
    FbxNodeAttribute* GetNodeAttribute() const { return Attribute; }

    FbxPropertyT<FbxDouble3> LclTranslation;
    FbxPropertyT<FbxDouble3> LclRotation; // degrees, X then Y then Z
    FbxPropertyT<FbxDouble3> LclScaling;

private:
    std::vector<FbxNode*> Children;
    // The other side of the parent's Children entry, so the two have to change together.
    FbxNode* Parent = nullptr;
    FbxNodeAttribute* Attribute = nullptr;
};
