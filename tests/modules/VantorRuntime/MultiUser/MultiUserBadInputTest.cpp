// What a peer of the session may send that no editor would: every such frame or event is
// refused or ignored with a warning and changes nothing, and a batch's sound entries still apply.
#include "MultiUserEditors.h"
#include "RawSessionPeer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace
{
	constexpr uint8_t ProjectSync = 2;
	constexpr uint8_t SnapshotFile = 2;

	class FMultiUserBadInput : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			char Template[] = "/tmp/vantor-multi-user-bad-XXXXXX";
			ASSERT_NE(::mkdtemp(Template), nullptr);
			Root = Template;
			ASSERT_TRUE(Server.IsRunning());
		}

		void TearDown() override
		{
			std::error_code Ignored;
			std::filesystem::remove_all(Root, Ignored);
			std::filesystem::remove(OutsideFile, Ignored);
		}

		// Frames on B until Text was logged.
		bool LoggedSoon(FMultiUserEditor& Editor, const std::string& Text)
		{
			for (int Round = 0; Round < 200 && !Editor.Logged(Text); ++Round) Editor.Frames(2);
			return Editor.Logged(Text);
		}

		std::filesystem::path Root;
		// A path outside every project that a refused entry would have named.
		const std::filesystem::path OutsideFile = "/tmp/vantor-multi-user-outside";
		FSessionServerProcess Server;
	};

	TEST_F(FMultiUserBadInput, RefusedEventsChangeNothingAndUnsafePathsAreSkippedWhileSoundEntriesApply)
	{
		WriteWholeFile(Root / "B/project/Recordings/1_Old.rec", "old take");
		FMultiUserEditor B(Root, "B", Server.Address(), false);
		ASSERT_TRUE(B.IsReady());
		FRawSessionPeer Peer(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Peer.IsJoined());
		ASSERT_EQ(Peer.Others.size(), 1u);

		Peer.SendPayload(RawPayloads::UnknownStruct());
		EXPECT_TRUE(LoggedSoon(B, "unknown struct /Script/VantorRuntime.VantorNoSuchEvent"));
		std::vector<uint8_t> Cut = RawPayloads::Message(2, Peer.Self, false);
		Cut.resize(Cut.size() / 2);
		Peer.SendPayload(Cut);
		EXPECT_TRUE(LoggedSoon(B, "Warning: Refused a custom event from"));

		// Before any authority is known, a server answer is not taken, and B answers no requests.
		Peer.SendPayload(RawPayloads::Message(1, Peer.Self, false));
		EXPECT_TRUE(LoggedSoon(B, "[VantorMultiUser] Ignored HasValidMUServer from"));
		Peer.SendPayload(RawPayloads::ProjectRequest(1));
		EXPECT_TRUE(LoggedSoon(B, "[VantorMultiUser] Ignored the request InitialSync"));
		Peer.SendPayload(RawPayloads::ProjectRequest(2));
		EXPECT_TRUE(LoggedSoon(B, "[VantorMultiUser] Ignored the request ProjectSync"));
		Peer.SendPayload(RawPayloads::Files({{"Snapshots/7.snap", "early", SnapshotFile, 0}}, ProjectSync));
		EXPECT_TRUE(LoggedSoon(B, "[VantorMultiUser] Ignored file data from"));
		EXPECT_FALSE(std::filesystem::exists(B.Project / "Snapshots/7.snap"));

		// Another's endpoint in a UserConnected is refused; the peer's own makes it the authority.
		ConcertWire::FEndpointId Other = Peer.Self;
		Other[0] ^= 1;
		Peer.SendPayload(RawPayloads::Message(3, Other, true));
		EXPECT_TRUE(LoggedSoon(B, "[VantorMultiUser] Refused a UserConnected message"));
		Peer.SendPayload(RawPayloads::Message(3, Peer.Self, true));

		for (const uint8_t Value : {uint8_t(0), uint8_t(5), uint8_t(200)})
		{
			Peer.SendPayload(RawPayloads::Message(Value, Peer.Self, false));
			EXPECT_TRUE(LoggedSoon(B, "[VantorMultiUser] Ignored a message event with the value " + std::to_string(Value))) << int(Value);
			Peer.SendPayload(RawPayloads::ProjectRequest(Value));
			EXPECT_TRUE(LoggedSoon(B, "[VantorMultiUser] Ignored a project request with the value " + std::to_string(Value))) << int(Value);
		}
		for (const uint8_t SyncType : {uint8_t(0), uint8_t(1), uint8_t(9)})
		{
			Peer.SendPayload(RawPayloads::Files({{"Snapshots/6.snap", "never", SnapshotFile, 0}}, SyncType));
			EXPECT_TRUE(LoggedSoon(B, "[VantorMultiUser] Ignored file data with the sync type " + std::to_string(SyncType))) << int(SyncType);
		}
		EXPECT_FALSE(std::filesystem::exists(B.Project / "Snapshots/6.snap"));

		const std::string Outside = OutsideFile.string();
		const std::vector<std::string> Unsafe = {"../x", Outside, "Recordings/../../x", "..\\x", "Recordings\\..\\..\\x", "C:/x", "Recordings/sub/x.rec", "recordings/x.rec", "Recordings/.."};
		std::vector<RawPayloads::FFile> Batch;
		for (const std::string& Path : Unsafe) Batch.push_back({Path, "unsafe", SnapshotFile, 0});
		Batch.push_back({"Snapshots/5.snap", "sound", SnapshotFile, 0});
		Peer.SendPayload(RawPayloads::Files(Batch, ProjectSync));
		EXPECT_TRUE(LoggedSoon(B, "Snapshots/5.snap") || std::filesystem::exists(B.Project / "Snapshots/5.snap"));
		for (int Round = 0; Round < 50 && !std::filesystem::exists(B.Project / "Snapshots/5.snap"); ++Round) B.Frames(2);
		EXPECT_EQ(ReadWholeFile(B.Project / "Snapshots/5.snap"), "sound");
		for (const std::string& Path : Unsafe) EXPECT_TRUE(B.Logged("[VantorMultiUser] Skipped the received file \"" + Path + "\"")) << Path;
		EXPECT_FALSE(std::filesystem::exists(OutsideFile));
		EXPECT_FALSE(std::filesystem::exists(B.Project / "x"));
		EXPECT_FALSE(std::filesystem::exists(Root / "B/x"));
		EXPECT_FALSE(std::filesystem::exists(B.Project / "Recordings/sub"));
		EXPECT_FALSE(std::filesystem::exists(B.Project / "recordings"));
		// Nothing of B's own project went: no answer ever said a server is present.
		EXPECT_EQ(ReadWholeFile(B.Project / "Recordings/1_Old.rec"), "old take");
		EXPECT_FALSE(std::filesystem::exists(B.Project / "RecordingsBackup"));
		EXPECT_EQ(B.State("authority"), "1");

		// A frame cut off by its sender's leaving, and a frame above 1 GiB, end only that peer.
		std::vector<uint8_t> Truncated = {100, 0, 0, 0, 2, 0, 0};
		Peer.SendBytes(Truncated);
		Peer.Close();
		EXPECT_TRUE(Server.WaitForLine("a client left inside a frame"));
		FRawSessionPeer Oversized(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Oversized.IsJoined());
		const uint32_t Length = ConcertWire::MaxFrameBytes + 1;
		Oversized.SendBytes({uint8_t(Length), uint8_t(Length >> 8), uint8_t(Length >> 16), uint8_t(Length >> 24), 2});
		EXPECT_TRUE(Server.WaitForLine("refused a frame of 1073741825 bytes"));
		FRawSessionPeer Malformed(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Malformed.IsJoined());
		Malformed.SendBytes({1, 0, 0, 0, 99});
		EXPECT_TRUE(Server.WaitForLine("refused a malformed or unexpected frame (kind 99"));
		// The session goes on for B.
		B.Frames(5);
		EXPECT_EQ(B.State("running"), "1");
		B.Quit();
	}
}
