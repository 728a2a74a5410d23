#pragma once

#include <cstddef>
#include <cstdint>

#include "Tessaly/String.h"

namespace Tessaly
{

// Names a core package and, when it has one, the engine asset that mirrors it.
struct AssetIdentifier
{
    uint32_t ID = 0;
    String AssetPath;

    bool operator==(const AssetIdentifier& other) const = default;

    // Known only by its engine asset: the core has not given it an id.
    bool IsAssetReference() const { return ID == 0 && AssetPath.len() != 0; }
};

// Cheap on purpose: identifiers that collide are told apart by equality.
struct AssetIdentifierHash
{
    uint64_t operator()(const AssetIdentifier& identifier) const
    {
        return static_cast<uint64_t>(identifier.ID) + static_cast<uint64_t>(identifier.AssetPath.len());
    }
};

// An object of the engine scene, named down to its sub-objects.
struct SceneObject
{
    String Asset;
    String Name;
    String NameID;
    String SubName;
    String SubSubName;
    String Scene;

    bool operator==(const SceneObject& other) const = default;
};

static_assert(sizeof(AssetIdentifier) == 24);
static_assert(offsetof(AssetIdentifier, ID) == 0 && offsetof(AssetIdentifier, AssetPath) == 8);
static_assert(sizeof(SceneObject) == 96);
static_assert(offsetof(SceneObject, Asset) == 0 && offsetof(SceneObject, Name) == 16 &&
              offsetof(SceneObject, NameID) == 32 && offsetof(SceneObject, SubName) == 48 &&
              offsetof(SceneObject, SubSubName) == 64 && offsetof(SceneObject, Scene) == 80);

}
