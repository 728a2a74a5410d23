// IMovieSceneEntityProvider: a section that hands itself to the entity system as entities when
// the sequence is compiled for evaluation.
#pragma once

#include "EntitySystem/MovieSceneEntityBuilder.h"
#include "UObject/Interface.h"

#include "IMovieSceneEntityProvider.generated.h"

class UMovieSceneEntitySystemLinker;

namespace UE::MovieScene
{
	struct FEntityImportParams
	{
		const class UMovieSceneSection* Section = nullptr;
	};

	// What one import of a section gives: its entity builders, in the order they were added.
	struct FImportedEntity
	{
		void AddBuilder(const FEntityBuilder& Builder) { Builders.Add(Builder); }
		bool IsEmpty() const { return Builders.IsEmpty(); }

		TArray<FEntityBuilder> Builders;
	};
}

UINTERFACE()
class MOVIESCENE_API UMovieSceneEntityProvider : public UInterface
{
	GENERATED_BODY()
};

class MOVIESCENE_API IMovieSceneEntityProvider
{
	GENERATED_BODY()

public:
	void ImportEntity(UMovieSceneEntitySystemLinker* Linker, const UE::MovieScene::FEntityImportParams& Params, UE::MovieScene::FImportedEntity* OutImportedEntity)
	{
		ImportEntityImpl(Linker, Params, OutImportedEntity);
	}

protected:
	virtual void ImportEntityImpl(UMovieSceneEntitySystemLinker* EntityLinker, const UE::MovieScene::FEntityImportParams& Params, UE::MovieScene::FImportedEntity* OutImportedEntity) = 0;
	virtual void InterrogateEntityImpl(UMovieSceneEntitySystemLinker* EntityLinker, const UE::MovieScene::FEntityImportParams& Params, UE::MovieScene::FImportedEntity* OutImportedEntity)
	{
		ImportEntityImpl(EntityLinker, Params, OutImportedEntity);
	}
	virtual bool PopulateEvaluationFieldImpl() { return false; }
};
