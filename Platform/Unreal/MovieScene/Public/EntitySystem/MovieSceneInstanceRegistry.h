// FInstanceRegistry: the sequence instances a linker evaluates.
#pragma once

#include "Containers/Array.h"
#include "EntitySystem/MovieSceneSequenceInstance.h"
#include "Misc/Optional.h"

namespace UE::MovieScene
{
	class MOVIESCENE_API FInstanceRegistry
	{
	public:
		FInstanceHandle AllocateRootInstance(IMovieScenePlayer& Player);
		void DestroyInstance(FInstanceHandle Handle);
		bool IsHandleValid(FInstanceHandle Handle) const;
		// A checked failure for a handle that is not valid.
		const FSequenceInstance& GetInstance(FInstanceHandle Handle) const;
		FSequenceInstance& MutateInstance(FInstanceHandle Handle);

	private:
		struct FSlot
		{
			TOptional<FSequenceInstance> Instance;
			uint16 Serial = 0;
		};
		TArray<FSlot> Slots;
	};
}
