/*
 * Rebuilds the map from the material's current texture parameters to passes: known names keep
 * their pass, new ones get none, and stale ones drop out.
 */
#include "CompositingElements/CompositingMaterialPass.h"

#if WITH_EDITOR
void FCompositingMaterial::UpdateProxyMap()
{
	TArray<FMaterialParameterInfo> Textures;
	TArray<FGuid> Ids;
	if (Material) Material->GetAllTextureParameterInfo(Textures, Ids);
	TMap<FName, FName> Mappings;
	for (const FMaterialParameterInfo& Texture : Textures) Mappings.Add(Texture.Name, ParamPassMappings.FindRef(Texture.Name));
	ParamPassMappings = MoveTemp(Mappings);
}
#endif
