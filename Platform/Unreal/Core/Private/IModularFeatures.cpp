#include "Features/IModularFeatures.h"

#include "Containers/Map.h"
#include "Misc/AssertionMacros.h"

#include <vector>

namespace
{
	TMap<FName, std::vector<IModularFeature*>>& Features()
	{
		static TMap<FName, std::vector<IModularFeature*>> Map;
		return Map;
	}
}

IModularFeatures& IModularFeatures::Get()
{
	static IModularFeatures Instance;
	return Instance;
}

void IModularFeatures::RegisterModularFeature(const FName& Type, IModularFeature* Feature)
{
	Features().FindOrAdd(Type).push_back(Feature);
}

void IModularFeatures::UnregisterModularFeature(const FName& Type, IModularFeature* Feature)
{
	if (std::vector<IModularFeature*>* List = Features().Find(Type))
	{
		std::erase(*List, Feature);
	}
}

bool IModularFeatures::IsModularFeatureAvailable(const FName& Type) const
{
	const std::vector<IModularFeature*>* List = Features().Find(Type);
	return List && !List->empty();
}

IModularFeature& IModularFeatures::GetModularFeatureImplementation(const FName& Type) const
{
	const std::vector<IModularFeature*>* List = Features().Find(Type);
	checkf(List && !List->empty(), "No implementation of the modular feature");
	return *List->front();
}
