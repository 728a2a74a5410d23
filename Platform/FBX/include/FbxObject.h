#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "FbxProperty.h"

class FbxScene;

// Owns every object made with it; Destroy releases them all and the manager itself.
class FbxManager
{
public:
    static FbxManager* Create();
    void Destroy();

    FbxManager(const FbxManager&) = delete;
    FbxManager& operator=(const FbxManager&) = delete;

    // Takes over a new object and gives it the next file-wide id.
    template <typename T>
    T* Adopt(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        Objects.push_back(std::move(object));
        return raw;
    }
    FbxLongLong NextId() { return ++LastId; }

private:
    FbxManager() = default;
    ~FbxManager();

    std::vector<std::unique_ptr<class FbxObject>> Objects;
    FbxLongLong LastId = 1000000;
};

class FbxObject
{
public:
    FbxObject(FbxManager& manager, FbxScene* scene, const char* name);
    virtual ~FbxObject() = default;
    FbxObject(const FbxObject&) = delete;
    FbxObject& operator=(const FbxObject&) = delete;

    const char* GetName() const { return Name.c_str(); }
    void SetName(const char* name) { Name = name != nullptr ? name : ""; }
    FbxLongLong GetUniqueID() const { return Id; }
    FbxScene* GetScene() const { return Scene; }
    FbxManager& GetManager() const { return Manager; }

    FbxProperty FindProperty(const char* name);
    // In the order they were made.
    const std::deque<FbxPropertyData>& GetProperties() const { return Properties; }

protected:
    // For the properties a class declares; they are not user-defined.
    FbxProperty AddProperty(const FbxDataType& type, const char* name, FbxPropertyData::Value initial,
                            uint32_t flags = FbxPropertyFlags::eNone);

    // Makes an object of a class owned by scene's manager and lists it in the scene.
    template <typename T>
    static T* CreateInScene(FbxScene* scene, const char* name);

private:
    friend class FbxProperty;

    FbxManager& Manager;
    FbxScene* Scene;
    std::string Name;
    FbxLongLong Id;
    std::deque<FbxPropertyData> Properties; // a deque: handles stay valid as it grows
};
