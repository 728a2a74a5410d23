// What every kit test shares: the staged plug-in folder the style set finds its files in, and
// the style set held for the length of a test.
#pragma once

#include "CoreMinimal.h"

namespace QuillTest
{
	// The plug-in folder the build stages, with the kit's resources below it.
	FString StagedPluginDir();
	// The fonts-open-sans package's folder the build copies the kit's fonts from.
	FString OpenSansPackageDir();

	// The kit's style set from construction to destruction, as the editor module's start-up and
	// shut-down hold it.
	class FQuillStylesScope
	{
	public:
		FQuillStylesScope();
		~FQuillStylesScope();
		FQuillStylesScope(const FQuillStylesScope&) = delete;
		FQuillStylesScope& operator=(const FQuillStylesScope&) = delete;
	};
}
