// A media player opening a video file that ffmpeg wrote, and the media texture drawing it: the
// frame read through the texture (on the render thread) is the player's frame of the moment
// while the game thread plays, pauses and loops it. Run under ThreadSanitizer too (see
// scripts/test).
#include "Engine/TextureRenderTarget2D.h"
#include "FileMediaSource.h"
#include "HAL/PlatformTime.h"
#include "MediaPlayer.h"
#include "MediaTexture.h"
#include "RenderingThread.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
	// 32 x 16 at 4 frames a second: red for the first second, blue for the second.
	void WriteRedThenBlueVideo(const std::filesystem::path& Video)
	{
		const std::string Command = "ffmpeg -v error -y -f lavfi -i color=c=black:s=32x16:r=4:d=2 -vf \"geq=r='if(lt(T,1),230,20)':g=20:b='if(lt(T,1),20,230)'\" "
									"-c:v mjpeg -q:v 2 -pix_fmt yuvj420p \"" + Video.string() + "\"";
		ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
	}

	enum class EShown
	{
		Nothing,
		Red,
		Blue,
	};

	// What a pass sampling the texture reads: nothing, or the frame's one colour.
	EShown Shown(const UMediaTexture& Texture)
	{
		TArray<FColor> Pixels;
		FIntPoint Size;
		if (!UE::StandIn::ReadTexturePixels(&Texture, Pixels, Size)) return EShown::Nothing;
		EXPECT_EQ(Size, FIntPoint(32, 16));
		const FColor Middle = Pixels[8 * 32 + 16];
		if (Middle.R > 180 && Middle.B < 70) return EShown::Red;
		if (Middle.B > 180 && Middle.R < 70) return EShown::Blue;
		ADD_FAILURE() << "neither red nor blue: " << int(Middle.R) << ", " << int(Middle.G) << ", " << int(Middle.B);
		return EShown::Nothing;
	}

	class MediaTextureThreads : public testing::Test
	{
	protected:
		void SetUp() override
		{
			const testing::TestInfo* Test = testing::UnitTest::GetInstance()->current_test_info();
			Folder = std::filesystem::temp_directory_path() / (std::string("media-texture-") + Test->name() + "-" + std::to_string(::getpid()));
			std::filesystem::create_directories(Folder);
			WriteRedThenBlueVideo(Folder / "RedThenBlue.avi");
			StartRenderingThread();
			Source = NewObject<UFileMediaSource>(GetTransientPackage());
			Source->SetFilePath(UTF8_TO_TCHAR((Folder / "RedThenBlue.avi").string().c_str()));
			Player = NewObject<UMediaPlayer>(GetTransientPackage());
			Texture = NewObject<UMediaTexture>(GetTransientPackage());
			Texture->SetMediaPlayer(Player);
		}

		void TearDown() override
		{
			Texture->ReleaseResource();
			StopRenderingThread();
			std::filesystem::remove_all(Folder);
		}

		std::filesystem::path Folder;
		UFileMediaSource* Source = nullptr;
		UMediaPlayer* Player = nullptr;
		UMediaTexture* Texture = nullptr;
	};

	TEST_F(MediaTextureThreads, TheTextureShowsThePlayersFrameOfTheMomentAsTheClockRuns)
	{
		EXPECT_EQ(Shown(*Texture), EShown::Nothing) << "nothing open";
		ASSERT_TRUE(Player->OpenSource(Source));
		EXPECT_EQ(Player->GetVideoTrackDimensions(0, 0), FIntPoint(32, 16));
		EXPECT_TRUE(Player->IsPlaying()) << "it plays on open";
		EXPECT_EQ(Shown(*Texture), EShown::Red);
		UE::StandIn::AdvanceClock(1.25);
		EXPECT_EQ(Shown(*Texture), EShown::Blue);
		UE::StandIn::AdvanceClock(5.0);
		EXPECT_EQ(Shown(*Texture), EShown::Blue) << "past its end it shows its last frame";

		Player->Close();
		EXPECT_EQ(Shown(*Texture), EShown::Nothing);
	}

	TEST_F(MediaTextureThreads, ALoopingPlayerStartsOverAndAPausedOneHoldsItsFrame)
	{
		Player->SetLooping(true);
		Player->PlayOnOpen = false;
		ASSERT_TRUE(Player->OpenSource(Source));
		EXPECT_FALSE(Player->IsPlaying());
		UE::StandIn::AdvanceClock(1.5);
		EXPECT_EQ(Shown(*Texture), EShown::Red) << "not yet played";
		ASSERT_TRUE(Player->Play());
		UE::StandIn::AdvanceClock(1.5);
		EXPECT_EQ(Shown(*Texture), EShown::Blue);
		UE::StandIn::AdvanceClock(1.0);
		EXPECT_EQ(Shown(*Texture), EShown::Red) << "2.5 s into a 2 s video";
		ASSERT_TRUE(Player->Pause());
		UE::StandIn::AdvanceClock(0.75);
		EXPECT_EQ(Shown(*Texture), EShown::Red) << "paused";
	}

	// Each fails to open, and leaves nothing open.
	TEST_F(MediaTextureThreads, AMissingFileOrOneThatIsNoVideoDoesNotOpen)
	{
		const std::filesystem::path NotVideo = Folder / "NotAVideo.avi";
		{
			std::FILE* File = std::fopen(NotVideo.string().c_str(), "w");
			ASSERT_NE(File, nullptr);
			std::fputs("not a video at all\n", File);
			std::fclose(File);
		}
		ASSERT_TRUE(Player->OpenSource(Source));
		for (const std::filesystem::path& Path : {Folder / "Missing.avi", NotVideo})
		{
			UFileMediaSource* Bad = NewObject<UFileMediaSource>(GetTransientPackage());
			Bad->SetFilePath(UTF8_TO_TCHAR(Path.string().c_str()));
			EXPECT_FALSE(Player->OpenSource(Bad)) << Path;
			EXPECT_EQ(Player->GetPlayingSource(), nullptr);
			EXPECT_EQ(Shown(*Texture), EShown::Nothing) << Path;
		}
		EXPECT_FALSE(Player->OpenSource(nullptr));
	}
}
