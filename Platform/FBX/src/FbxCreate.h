/*
 * Makes an object that the scene's manager owns and the scene lists; a null scene gives null.
 */
#pragma once

#include <memory>

#include "FbxScene.h"

template <typename T>
T* FbxObject::CreateInScene(FbxScene* scene, const char* name)
{
    if (scene == nullptr)
        return nullptr;
    T* object = scene->GetManager().Adopt(std::make_unique<T>(scene->GetManager(), scene, name));
    scene->AddMember(object);
    return object;
}
