/*
 * Creates the animation objects and keeps a curve's keys sorted by time with no two at the same
 * moment. KeyAdd finds or inserts a key and KeySet fills it, and both guard that order, which the
 * binary search in KeyAdd depends on.
 */
#include <algorithm>

#include "FbxAnimation.h"
#include "FbxCreate.h"

FbxAnimCurve* FbxAnimCurve::Create(FbxScene* scene, const char* name)
{
    return CreateInScene<FbxAnimCurve>(scene, name);
}

int FbxAnimCurve::KeyAdd(FbxTime time, int* last)
{
    // Compares ticks because FbxTime defines equality but no ordering.
    const auto byTime = [](const FbxAnimCurveKey& key, const FbxTime& moment) { return key.Time.Get() < moment.Get(); };
    // Keys are nearly always added in time order: that case stays constant time.
    auto position = (Keys.empty() || Keys.back().Time.Get() < time.Get())
                        ? Keys.end()
                        : std::lower_bound(Keys.begin(), Keys.end(), time, byTime);
    // The end test has to come first, as end cannot be dereferenced. With keys at ticks 0, 10 and
    // 20, time 10 returns the existing index 1, 15 is inserted at index 2 and 30 is appended at
    // index 3.
    if (position == Keys.end() || !(position->Time == time))
    {
        // Inserting can reallocate, so the iterator is taken anew. Later keys move up by one,
        // which makes indices handed out for them earlier stale.
        position = Keys.insert(position, FbxAnimCurveKey{});
        position->Time = time;
    }
    const int index = static_cast<int>(position - Keys.begin());
    // An output only: the value passed in is not used as a search hint.
    if (last != nullptr)
        *last = index;
    return index;
}

void FbxAnimCurve::KeySet(int index, FbxTime time, float value, FbxAnimCurveDef::EInterpolationType interpolation,
                          FbxAnimCurveDef::ETangentMode tangentMode, float data0, float data1,
                          FbxAnimCurveDef::EWeightedMode weightedMode, float weight0, float weight1, float velocity0,
                          float velocity1)
{
    if (index < 0 || index >= KeyGetCount())
        return;
    FbxAnimCurveKey& key = Keys[static_cast<size_t>(index)];
    // Moving a key past its neighbours would break the order the file needs.
    const bool afterPrevious = index == 0 || Keys[static_cast<size_t>(index) - 1].Time.Get() < time.Get();
    // The comparison is strict so that two keys never share a time. With keys at 0, 10 and 20,
    // moving index 1 to 20 is refused and it stays at 10.
    const bool beforeNext = index + 1 == KeyGetCount() || time.Get() < Keys[static_cast<size_t>(index) + 1].Time.Get();
    // A refused time is not reported, and the remaining fields are still written.
    if (afterPrevious && beforeNext)
        key.Time = time;
    key.Value = value;
    key.Flags = static_cast<uint32_t>(interpolation) | static_cast<uint32_t>(tangentMode) |
                static_cast<uint32_t>(weightedMode);
    key.Data0 = data0;
    key.Data1 = data1;
    key.Weight0 = weight0;
    key.Weight1 = weight1;
    key.Velocity0 = velocity0;
    key.Velocity1 = velocity1;
}

FbxAnimCurveNode::FbxAnimCurveNode(FbxManager& manager, FbxScene* scene, const char* name, FbxAnimLayer* layer,
                                   FbxObject* target, std::string targetProperty)
    : FbxObject(manager, scene, name), Layer(layer), Target(target), TargetProperty(std::move(targetProperty))
{
}

FbxAnimLayer* FbxAnimLayer::Create(FbxScene* scene, const char* name)
{
    return CreateInScene<FbxAnimLayer>(scene, name);
}

FbxAnimStack* FbxAnimStack::Create(FbxScene* scene, const char* name)
{
    return CreateInScene<FbxAnimStack>(scene, name);
}

bool FbxAnimStack::AddMember(FbxAnimLayer* layer)
{
    // Layers keep the order in which they were added.
    if (layer == nullptr || std::find(Layers.begin(), Layers.end(), layer) != Layers.end())
        return false;
    Layers.push_back(layer);
    return true;
}
