#include <memory>

#include "FbxCreate.h"

void FbxAxisSystem::ConvertScene(FbxScene* scene) const
{
    if (scene != nullptr)
        scene->GetGlobalSettings().SetAxisSystem(*this);
}

FbxAxisSystem::FileAxes FbxAxisSystem::GetFileAxes() const
{
    FileAxes axes{};
    axes.UpAxis = static_cast<int>(Up) - 1;
    axes.UpSign = 1;
    // The two remaining axes in X, Y, Z order.
    const int first = axes.UpAxis == 0 ? 1 : 0;
    const int second = axes.UpAxis == 2 ? 1 : 2;
    axes.FrontAxis = Front == eParityEven ? first : second;
    axes.FrontSign = 1;
    axes.CoordAxis = Front == eParityEven ? second : first;
    // The coordinate axis points the way that makes (coord, up, front) right- or left-handed:
    // the sign of the permutation (coord, up, front) of (0, 1, 2) decides.
    const bool evenPermutation = (axes.UpAxis - axes.CoordAxis + 3) % 3 == 1;
    const bool rightHandedAsPositive = evenPermutation;
    axes.CoordSign = (Coordinates == eRightHanded) == rightHandedAsPositive ? 1 : -1;
    return axes;
}

FbxDocumentInfo* FbxDocumentInfo::Create(FbxManager* manager, const char* name)
{
    if (manager == nullptr)
        return nullptr;
    return manager->Adopt(std::make_unique<FbxDocumentInfo>(*manager, nullptr, name));
}

FbxScene* FbxScene::Create(FbxManager* manager, const char* name)
{
    if (manager == nullptr)
        return nullptr;
    return manager->Adopt(std::make_unique<FbxScene>(*manager, name));
}

FbxScene::FbxScene(FbxManager& manager, const char* name) : FbxObject(manager, nullptr, name)
{
    Root = manager.Adopt(std::make_unique<FbxNode>(manager, this, "RootNode"));
}
