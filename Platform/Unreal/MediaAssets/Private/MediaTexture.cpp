#include "MediaTexture.h"

#include "HAL/PlatformTime.h"
#include "MediaPlayerVideo.h"
#include "TextureResource.h"
#include "UnrealClient.h"

namespace
{
	// The frame a sampling pass reads is the player's frame at the time of the read.
	class FMediaTextureResource final : public FTextureResource, public FRenderTarget
	{
	public:
		explicit FMediaTextureResource(TSharedPtr<UE::StandIn::FMediaPlayerVideo> InVideo) : Video(MoveTemp(InVideo)) {}

		FIntPoint GetSizeXY() const override { return Video ? Video->GetSize() : FIntPoint(0, 0); }

	protected:
		void ReadSurfaceData_RenderThread(TArray<FColor>& OutImageData) const override
		{
			if (!Video || !Video->ReadFrame(FPlatformTime::Seconds(), OutImageData)) OutImageData.Reset();
		}

	private:
		const TSharedPtr<UE::StandIn::FMediaPlayerVideo> Video;
	};
}

void UMediaTexture::SetMediaPlayer(UMediaPlayer* NewMediaPlayer)
{
	MediaPlayer = NewMediaPlayer;
	UTexture::UpdateResource();
}

void UMediaTexture::UpdateResource()
{
	++ResourceUpdates;
	UTexture::UpdateResource();
}

void UMediaTexture::Serialize(FArchive& Ar)
{
	UTexture::Serialize(Ar);
	if (Ar.IsLoading()) UTexture::UpdateResource();
}

FTextureResource* UMediaTexture::CreateResource()
{
	return new FMediaTextureResource(MediaPlayer ? MediaPlayer->Video : nullptr);
}
