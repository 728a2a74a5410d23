// IModularFeatures: named interfaces that modules offer one another.
#pragma once

#include "UObject/NameTypes.h"

class IModularFeature
{
public:
	virtual ~IModularFeature() = default;
};

class CORE_API IModularFeatures
{
public:
	static IModularFeatures& Get();

	void RegisterModularFeature(const FName& Type, IModularFeature* Feature);
	void UnregisterModularFeature(const FName& Type, IModularFeature* Feature);
	bool IsModularFeatureAvailable(const FName& Type) const;
	// The first implementation registered; a checked failure when there is none.
	IModularFeature& GetModularFeatureImplementation(const FName& Type) const;

	template <typename TModularFeature>
	TModularFeature& GetModularFeature(const FName& Type) const
	{
		return static_cast<TModularFeature&>(GetModularFeatureImplementation(Type));
	}
};
