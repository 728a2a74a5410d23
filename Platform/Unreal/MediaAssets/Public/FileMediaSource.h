// UFileMediaSource: a media file on disk.
#pragma once

#include "BaseMediaSource.h"

#include "FileMediaSource.generated.h"

UCLASS(BlueprintType)
class MEDIAASSETS_API UFileMediaSource : public UBaseMediaSource
{
	GENERATED_BODY()

public:
	// A relative path is taken from the project's Content folder when it starts with "./", else
	// from the engine's base folder.
	UPROPERTY(EditAnywhere, Category = "File")
	FString FilePath;

	void SetFilePath(const FString& Path) { FilePath = Path; }
	FString GetFullPath() const;

	// "file://" and the full path.
	FString GetUrl() const override;
	// Whether the file is there.
	bool Validate() const override;
};
