#include "MediaBundle.h"

#include "AssetToolsModule.h"
#include "IAssetTools.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"

bool UMediaBundle::OpenMediaSource()
{
	if (!MediaPlayer || !MediaPlayer->OpenSource(MediaSource)) return false;
	if (OpenCount++ == 0) MediaStateChanged.Broadcast(true);
	return true;
}

void UMediaBundle::CloseMediaSource()
{
	if (OpenCount == 0) return;
	OpenCount = 0;
	if (MediaPlayer) MediaPlayer->Close();
	MediaStateChanged.Broadcast(false);
}

bool UMediaBundle::CreateInternalsEditor()
{
	const FString InnerPath = FPackageName::GetLongPackagePath(GetOutermost()->GetName()) + TEXT("/") + GetName() + TEXT("_InnerAssets");
	IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
	MediaPlayer = Cast<UMediaPlayer>(AssetTools.CreateAsset(TEXT("MP_") + GetName(), InnerPath, UMediaPlayer::StaticClass(), nullptr));
	MediaTexture = Cast<UMediaTexture>(AssetTools.CreateAsset(TEXT("T_") + GetName() + TEXT("_BC"), InnerPath, UMediaTexture::StaticClass(), nullptr));
	if (MediaTexture) MediaTexture->SetMediaPlayer(MediaPlayer);
	return MediaPlayer && MediaTexture;
}
