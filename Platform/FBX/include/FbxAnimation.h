/*
 * Models animation as linked scene objects: a stack lists layers, a layer lists curve nodes, and a
 * curve node ties one property of a target object to channels that hold either a fixed value or a
 * curve of keys. The links are plain pointers that release nothing, since objects made through the
 * Create methods belong to the scene's manager. Keys are reached by index, so KeyAdd comes first
 * to get an index and KeySet then fills the key in.
 */
#pragma once

#include <string>
#include <vector>

#include "FbxObject.h"

namespace FbxAnimCurveDef
{
// The bits of a key's attributes as the file stores them.
enum EInterpolationType : uint32_t
{
    eInterpolationConstant = 0x00000002,
    eInterpolationLinear = 0x00000004,
    eInterpolationCubic = 0x00000008,
};
enum ETangentMode : uint32_t
{
    eTangentAuto = 0x00000100,
    eTangentUser = 0x00000400,
    eTangentBreak = 0x00000800,
};
enum EWeightedMode : uint32_t
{
    eWeightedNone = 0x00000000,
    eWeightedRight = 0x01000000,
    eWeightedNextLeft = 0x02000000,
    // Both side bits together: 0x01000000 | 0x02000000.
    eWeightedAll = 0x03000000,
};
constexpr float sDEFAULT_WEIGHT = 0.333333f;
}

// A key also describes the segment that follows it, which is why the slope arriving at the next
// key is kept here and not in that key.
struct FbxAnimCurveKey
{
    FbxTime Time;
    float Value = 0.0f;
    // Interpolation, tangent mode and weighting use separate bits, so one word holds a choice of
    // each; the default is 0x00000008 | 0x00000100 = 0x00000108.
    uint32_t Flags = uint32_t{FbxAnimCurveDef::eInterpolationCubic} | uint32_t{FbxAnimCurveDef::eTangentAuto};
    float Data0 = 0.0f; // right slope
    float Data1 = 0.0f; // next key's left slope
    float Weight0 = FbxAnimCurveDef::sDEFAULT_WEIGHT;
    float Weight1 = FbxAnimCurveDef::sDEFAULT_WEIGHT;
    float Velocity0 = 0.0f;
    float Velocity1 = 0.0f;
};

class FbxAnimCurve : public FbxObject
{
public:
    static FbxAnimCurve* Create(FbxScene* scene, const char* name);
    using FbxObject::FbxObject;

    // The begin and end calls do nothing: KeyAdd and KeySet take effect at once, with or without
    // them.
    void KeyModifyBegin() {}
    void KeyModifyEnd() {}
    // The index of the key at time, made when there is none; keys stay in time order.
    int KeyAdd(FbxTime time, int* last = nullptr);
    // Overwrites the whole key, so an argument left out resets its field to the default and does
    // not keep the old value.
    void KeySet(int index, FbxTime time, float value,
                FbxAnimCurveDef::EInterpolationType interpolation = FbxAnimCurveDef::eInterpolationCubic,
                FbxAnimCurveDef::ETangentMode tangentMode = FbxAnimCurveDef::eTangentAuto, float data0 = 0.0f,
                float data1 = 0.0f, FbxAnimCurveDef::EWeightedMode weightedMode = FbxAnimCurveDef::eWeightedNone,
                float weight0 = FbxAnimCurveDef::sDEFAULT_WEIGHT, float weight1 = FbxAnimCurveDef::sDEFAULT_WEIGHT,
                float velocity0 = 0.0f, float velocity1 = 0.0f);
    int KeyGetCount() const { return static_cast<int>(Keys.size()); }
    // KeyAdd may reallocate the vector, so don't hold a reference to a key across it.
    const std::vector<FbxAnimCurveKey>& GetKeys() const { return Keys; }

private:
    std::vector<FbxAnimCurveKey> Keys;
};

// The curves of one animated property in one layer, a channel each.
class FbxAnimCurveNode : public FbxObject
{
public:
    struct Channel
    {
        std::string Name;
        double Value = 0.0; // when it has no curve
        FbxAnimCurve* Curve = nullptr;
    };

    // Only stores the links: the layer does not learn of the node until AddCurveNode is called,
    // and the channel list starts empty.
    FbxAnimCurveNode(FbxManager& manager, FbxScene* scene, const char* name, FbxAnimLayer* layer,
                     FbxObject* target, std::string targetProperty);

    FbxAnimLayer* GetLayer() const { return Layer; }
    FbxObject* GetTarget() const { return Target; }
    const std::string& GetTargetProperty() const { return TargetProperty; }
    std::vector<Channel>& GetChannels() { return Channels; }
    const std::vector<Channel>& GetChannels() const { return Channels; }

private:
    FbxAnimLayer* Layer;
    FbxObject* Target;
    std::string TargetProperty;
    std::vector<Channel> Channels;
};

class FbxAnimLayer : public FbxObject
{
public:
    static FbxAnimLayer* Create(FbxScene* scene, const char* name);
    using FbxObject::FbxObject;

    // Appends without a check, so the caller passes each node once.
    void AddCurveNode(FbxAnimCurveNode* node) { CurveNodes.push_back(node); }
    const std::vector<FbxAnimCurveNode*>& GetCurveNodes() const { return CurveNodes; }

private:
    std::vector<FbxAnimCurveNode*> CurveNodes;
};

class FbxAnimStack : public FbxObject
{
public:
    static FbxAnimStack* Create(FbxScene* scene, const char* name);
    using FbxObject::FbxObject;

    // False for a null layer or one already held.
    bool AddMember(FbxAnimLayer* layer);
    const std::vector<FbxAnimLayer*>& GetLayers() const { return Layers; }

private:
    std::vector<FbxAnimLayer*> Layers;
};
