#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Tessaly/Containers.h"
#include "Tessaly/SimulcamRecords.h"

namespace
{

using Tessaly::DynamicArray;
using Tessaly::SimulcamActorSettings;
using Tessaly::SimulcamMediaSettings;

struct Storage
{
    const void* data;
    uint32_t capacity;
    uint32_t count;
};

template <typename T>
Storage StorageOf(const DynamicArray<T>& array)
{
    return {array.Data, array.Capacity, array.Count};
}

template <typename T>
void ExpectTakenOver(const DynamicArray<T>& target, const Storage& before, const DynamicArray<T>& source,
                     const char* list)
{
    EXPECT_EQ(target.Data, before.data) << list;
    EXPECT_EQ(target.Capacity, before.capacity) << list;
    EXPECT_EQ(target.Count, before.count) << list;
    EXPECT_EQ(source.Data, nullptr) << list;
    EXPECT_EQ(source.Capacity, 0u) << list;
    EXPECT_EQ(source.Count, 0u) << list;
}

SimulcamMediaSettings FilledMedia(int count)
{
    SimulcamMediaSettings media;
    for (int i = 0; i < count; ++i)
    {
        const float value = static_cast<float>(i);
        media.ChromaKeyColors.Add({value, 0.0f, 0.0f, 1.0f});
        media.DespillColors.Add({0.0f, value, 0.0f, 1.0f});
        media.ChromaKeyParams.Add(value);
        media.DespillParams.Add(value * 2.0f);
    }
    media.ErodeParams.Add(0.75f);
    return media;
}

struct MediaStorage
{
    Storage chromaKeyColors, despillColors, chromaKeyParams, despillParams, erodeParams;

    explicit MediaStorage(const SimulcamMediaSettings& m)
        : chromaKeyColors(StorageOf(m.ChromaKeyColors)),
          despillColors(StorageOf(m.DespillColors)),
          chromaKeyParams(StorageOf(m.ChromaKeyParams)),
          despillParams(StorageOf(m.DespillParams)),
          erodeParams(StorageOf(m.ErodeParams))
    {
    }
};

void ExpectMediaTakenOver(const SimulcamMediaSettings& target, const MediaStorage& before,
                          const SimulcamMediaSettings& source)
{
    ExpectTakenOver(target.ChromaKeyColors, before.chromaKeyColors, source.ChromaKeyColors, "ChromaKeyColors");
    ExpectTakenOver(target.DespillColors, before.despillColors, source.DespillColors, "DespillColors");
    ExpectTakenOver(target.ChromaKeyParams, before.chromaKeyParams, source.ChromaKeyParams, "ChromaKeyParams");
    ExpectTakenOver(target.DespillParams, before.despillParams, source.DespillParams, "DespillParams");
    ExpectTakenOver(target.ErodeParams, before.erodeParams, source.ErodeParams, "ErodeParams");
}

}

TEST(SimulcamDynamicArray, MoveConstructionTakesOverStorage)
{
    DynamicArray<String> source;
    for (int i = 0; i < 40; ++i)
        source.Add(std::to_string(i).c_str());
    const Storage before = StorageOf(source);

    const DynamicArray<String> moved(std::move(source));

    ExpectTakenOver(moved, before, source, "strings");
    EXPECT_EQ(moved.Data[39], "39");
}

TEST(SimulcamDynamicArray, MoveAssignmentReleasesTargetAndKeepsItsGrowthStep)
{
    DynamicArray<String> source;
    source.Add("kept");
    const Storage before = StorageOf(source);
    DynamicArray<String> target;
    target.GrowthStep = 4;
    target.Add("released");

    target = std::move(source);

    ExpectTakenOver(target, before, source, "strings");
    EXPECT_EQ(target.GrowthStep, 4);
    EXPECT_EQ(target.Data[0], "kept");

    // A moved-from array is empty, not broken: it grows again from its own step.
    source.Add("again");
    EXPECT_EQ(source.Capacity, 32u);
    EXPECT_EQ(source.Data[0], "again");
}

TEST(SimulcamDynamicArray, SelfMoveAssignmentChangesNothing)
{
    DynamicArray<String> array;
    array.Add("only");
    const Storage before = StorageOf(array);
    DynamicArray<String>& alias = array;

    array = std::move(alias);

    EXPECT_EQ(array.Data, before.data);
    EXPECT_EQ(array.Count, 1u);
    EXPECT_EQ(array.Data[0], "only");
}

TEST(SimulcamMediaSettings, MovesTakeOverEveryList)
{
    SimulcamMediaSettings source = FilledMedia(3);
    const MediaStorage before(source);
    const SimulcamMediaSettings constructed(std::move(source));
    ExpectMediaTakenOver(constructed, before, source);

    SimulcamMediaSettings other = FilledMedia(40);
    const MediaStorage otherBefore(other);
    SimulcamMediaSettings assigned = FilledMedia(2);
    assigned = std::move(other);
    ExpectMediaTakenOver(assigned, otherBefore, other);
    EXPECT_EQ(assigned.ChromaKeyColors.Data[39].R, 39.0f);
}

TEST(SimulcamMediaSettings, CopiesHaveTheirOwnStorage)
{
    const SimulcamMediaSettings source = FilledMedia(33);
    SimulcamMediaSettings assigned = FilledMedia(1);
    assigned = source;
    SimulcamMediaSettings constructed(source);

    for (const SimulcamMediaSettings* copy : {&assigned, &constructed})
    {
        EXPECT_NE(copy->ChromaKeyColors.Data, source.ChromaKeyColors.Data);
        EXPECT_EQ(copy->ChromaKeyColors.Capacity, 64u);
        EXPECT_EQ(copy->DespillColors.Data[32].G, 32.0f);
        EXPECT_EQ(copy->DespillParams.Count, 33u);
        EXPECT_EQ(copy->DespillParams.Data[32], 64.0f);
        ASSERT_EQ(copy->ErodeParams.Count, 1u);
        EXPECT_EQ(copy->ErodeParams.Data[0], 0.75f);
    }
}

TEST(SimulcamActorSettings, CopiesOwnTheirNames)
{
    SimulcamActorSettings source;
    source.ForegroundActors.Add("Hero");
    source.HoldoutActors.Add("Wall");

    SimulcamActorSettings copy(source);
    source.ForegroundActors.Data[0] = "changed";
    source.HoldoutActors = SimulcamActorSettings().HoldoutActors;

    ASSERT_EQ(copy.ForegroundActors.Count, 1u);
    EXPECT_EQ(copy.ForegroundActors.Data[0], "Hero");
    ASSERT_EQ(copy.HoldoutActors.Count, 1u);
    EXPECT_EQ(copy.HoldoutActors.Data[0], "Wall");
}
