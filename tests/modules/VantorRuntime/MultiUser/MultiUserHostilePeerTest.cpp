// Peers that claim what they are not, repeat requests, or die while files are written: the
// operator's files stay its own, one authority holds at a time, a synced editor backs up once,
// and a received file replaces the older copy only when it is whole on the disk.
#include "MultiUserEditors.h"
#include "RawSessionPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>
#include <unistd.h>

namespace
{
	class FMultiUserHostilePeer : public ::testing::Test
	{
	protected:
		static constexpr uint8_t HasValidMUServer = 1;
		static constexpr uint8_t UserConnected = 3;
		static constexpr uint8_t InitialSync = 1;
		static constexpr uint8_t ProjectSync = 2;
		static constexpr uint8_t GlobalSettingsSync = 3;
		static constexpr uint8_t RecordingFile = 1;
		static constexpr uint8_t SnapshotFile = 2;
		static constexpr const char* MessagePath = "/Script/VantorRuntime.VantorMessageEvent";

		void SetUp() override
		{
			// An editor killed mid-write must not take the test with it at its next command.
			std::signal(SIGPIPE, SIG_IGN);
			char Template[] = "/tmp/vantor-multi-user-hostile-XXXXXX";
			ASSERT_NE(::mkdtemp(Template), nullptr);
			Root = Template;
			ASSERT_TRUE(Server.IsRunning());
		}

		void TearDown() override
		{
			std::error_code Ignored;
			std::filesystem::remove_all(Root, Ignored);
		}

		template <typename... Editors>
		static bool LoggedSoon(const std::string& Text, FMultiUserEditor& Watched, Editors&... Others)
		{
			return FramesUntil([&] { return Watched.Logged(Text); }, Watched, Others...);
		}

		// A raw peer joined to the session that tells the editors it is the authority; none when
		// it could not join.
		std::unique_ptr<FRawSessionPeer> JoinedClaimingAuthority() const
		{
			auto Peer = std::make_unique<FRawSessionPeer>(Server.GetPort(), "Vantor");
			if (!Peer->IsJoined()) return nullptr;
			Peer->SendPayload(RawPayloads::Message(UserConnected, Peer->Self, true));
			return Peer;
		}

		static std::size_t FolderCount(const std::filesystem::path& Folder)
		{
			std::size_t Count = 0;
			std::error_code Error;
			for (const auto& Entry : std::filesystem::directory_iterator(Folder, Error)) Count += Entry.is_directory() ? 1 : 0;
			return Count;
		}

		std::filesystem::path Root;
		FSessionServerProcess Server;
	};

	TEST_F(FMultiUserHostilePeer, TheOperatorIgnoresAnAuthorityClaimAndEveryFileBatchOfAPeer)
	{
		WriteWholeFile(Root / "A/project/Recordings/7_Take.rec", "operator take");
		WriteWholeFile(Root / "A/project/Snapshots/3.snap", "operator snapshot");
		FMultiUserEditor A(Root, "A", Server.Address(), true);
		ASSERT_TRUE(A.IsReady());
		FRawSessionPeer Peer(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Peer.IsJoined());
		ASSERT_TRUE(FramesUntil([&] { return A.State("authority") == "1"; }, A));
		A.Frames(3);
		const std::string Settings = ReadWholeFile(A.GlobalSettings());
		const std::string PeerText = RawPayloads::EndpointText(Peer.Self);

		Peer.SendPayload(RawPayloads::Message(UserConnected, Peer.Self, true));
		EXPECT_TRUE(LoggedSoon("[VantorMultiUser] Ignored the authority claim of " + PeerText, A));
		Peer.SendPayload(RawPayloads::Files({{"Recordings/7_Take.rec", "planted take", RecordingFile, 7}, {"Snapshots/3.snap", "", SnapshotFile, 0},
												{"Recordings/8_Planted.rec", "planted", RecordingFile, 8}},
			ProjectSync));
		Peer.SendPayload(RawPayloads::Files({{"GlobalSettings.cfg", "[planted]\n", 0, 0}}, GlobalSettingsSync));
		Peer.SendPayload(RawPayloads::Message(UserConnected, Peer.Self, false));
		EXPECT_TRUE(LoggedSoon("[VantorMultiUser] Ignored file data from " + PeerText + ": this editor is the camera operator and server", A));
		A.Frames(10);

		EXPECT_EQ(ReadWholeFile(A.Project / "Recordings/7_Take.rec"), "operator take");
		EXPECT_EQ(ReadWholeFile(A.Project / "Snapshots/3.snap"), "operator snapshot");
		EXPECT_FALSE(std::filesystem::exists(A.Project / "Recordings/8_Planted.rec"));
		EXPECT_TRUE(ReadWholeFile(A.GlobalSettings()) == Settings);
		EXPECT_EQ(A.State("authority"), "1");
		A.Quit();
	}

	TEST_F(FMultiUserHostilePeer, ASecondAuthorityClaimIsRefusedWhileTheOperatorStaysAndTakenAfterItLeft)
	{
		FMultiUserEditor A(Root, "A", Server.Address(), true);
		FMultiUserEditor B(Root, "B", Server.Address(), false);
		ASSERT_TRUE(A.IsReady() && B.IsReady());
		ASSERT_TRUE(FramesUntil([&] { return B.State("authority") == "0"; }, A, B));
		FRawSessionPeer Peer(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Peer.IsJoined());
		ASSERT_EQ(Peer.Others.size(), 2u);
		const std::string PeerText = RawPayloads::EndpointText(Peer.Self);
		A.Frames(3);
		B.Frames(3);

		Peer.SendPayload(RawPayloads::Message(UserConnected, Peer.Self, true));
		EXPECT_TRUE(LoggedSoon("[VantorMultiUser] Refused the authority claim of " + PeerText + ": ", B, A));
		// The refusal names the operator, one of the two editors the peer met.
		bool bNamesAnEditor = false;
		for (const ConcertWire::FClient& Other : Peer.Others)
			bNamesAnEditor |= B.Logged(PeerText + ": " + RawPayloads::EndpointText(Other.Id) + " is the camera operator and server of this session");
		EXPECT_TRUE(bNamesAnEditor);
		Peer.SendPayload(RawPayloads::Files({{"Snapshots/5.snap", "while the operator stays", SnapshotFile, 0}}, ProjectSync));
		EXPECT_TRUE(LoggedSoon("[VantorMultiUser] Ignored file data from " + PeerText, B, A));
		EXPECT_FALSE(std::filesystem::exists(B.Project / "Snapshots/5.snap"));
		EXPECT_EQ(B.State("authority"), "0");

		A.Quit();
		ASSERT_TRUE(FramesUntil([&] { return B.State("authority") == "1"; }, B));
		Peer.SendPayload(RawPayloads::Message(UserConnected, Peer.Self, true));
		Peer.SendPayload(RawPayloads::Files({{"Snapshots/5.snap", "after the operator left", SnapshotFile, 0}}, ProjectSync));
		EXPECT_TRUE(FramesUntil([&] { return ReadWholeFile(B.Project / "Snapshots/5.snap") == "after the operator left"; }, B));
		B.Quit();
	}

	TEST_F(FMultiUserHostilePeer, RepeatedInitialSyncRequestsAreAnsweredOnceAndASyncedEditorBacksUpOnce)
	{
		WriteWholeFile(Root / "A/project/Snapshots/3.snap", "snapshot three");
		WriteWholeFile(Root / "B/project/Recordings/1_Old.rec", "old take");
		FMultiUserEditor A(Root, "A", Server.Address(), true);
		FMultiUserEditor B(Root, "B", Server.Address(), false);
		ASSERT_TRUE(A.IsReady() && B.IsReady());
		ASSERT_TRUE(FramesUntil([&] { return B.State("authority") == "0" && std::filesystem::exists(B.Project / "Snapshots/3.snap"); }, A, B));
		ASSERT_EQ(FolderCount(B.Project / "RecordingsBackup"), 1u);
		FRawSessionPeer Peer(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Peer.IsJoined());

		for (int Request = 0; Request < 10; ++Request) Peer.SendPayload(RawPayloads::ProjectRequest(InitialSync));
		EXPECT_TRUE(LoggedSoon("[VantorMultiUser] Ignored a repeated InitialSync request from " + RawPayloads::EndpointText(Peer.Self), A, B));
		std::size_t Answers = 0;
		for (int Round = 0; Round < 20; ++Round)
		{
			A.Frames(2);
			B.Frames(2);
			for (const std::vector<uint8_t>& Payload : Peer.EventsFor(MessagePath, 0.02)) Answers += RawPayloads::MessageOf(Payload) == HasValidMUServer ? 1 : 0;
		}
		EXPECT_EQ(Answers, 1u);
		EXPECT_TRUE(B.Logged("[VantorMultiUser] Ignored HasValidMUServer from"));
		EXPECT_EQ(FolderCount(B.Project / "RecordingsBackup"), 1u);
		EXPECT_EQ(FolderCount(B.Project / "SnapshotsBackup"), 1u);
		EXPECT_EQ(ReadWholeFile(B.Project / "Snapshots/3.snap"), "snapshot three");
		A.Quit();
		B.Quit();
	}

	// The editor may write no file above 4 MiB: the kernel kills it in the middle of the write of
	// a larger one, as a power cut would.
	TEST_F(FMultiUserHostilePeer, AnEditorKilledWhileWritingAReceivedFileKeepsTheOlderCopy)
	{
		const std::string Large(8u << 20, 'n');
		struct FCase
		{
			const char* Name;
			// In the editor's folder.
			std::string Existing;
			RawPayloads::FFile Received;
			uint8_t SyncType;
		};
		const std::vector<FCase> Cases = {
			{"the same take file", "project/Recordings/7_Take.rec", {"Recordings/7_Take.rec", Large, RecordingFile, 7}, ProjectSync},
			{"a renamed take", "project/Recordings/7_Old.rec", {"Recordings/7_New.rec", Large, RecordingFile, 7}, ProjectSync},
			{"the per-user settings", "user/Corvel/Vantor/GlobalSettings.cfg", {"GlobalSettings.cfg", Large, 0, 0}, GlobalSettingsSync},
		};
		int Index = 0;
		for (const FCase& Case : Cases)
		{
			const std::string Name = "B" + std::to_string(Index++);
			const std::filesystem::path Kept = Root / Name / Case.Existing;
			WriteWholeFile(Kept, "older copy");
			FMultiUserEditor B(Root, Name, Server.Address(), false, 30, false, {"--fsize=4194304"});
			ASSERT_TRUE(B.IsReady()) << Case.Name;
			// The editor's own start-up changes reach its settings file at the writer's pace: the
			// copy to keep is the one on disk once they are written.
			for (const auto Settled = std::chrono::steady_clock::now() + std::chrono::seconds(2); std::chrono::steady_clock::now() < Settled;)
				B.Frames(3);
			const std::string Older = ReadWholeFile(Kept);
			ASSERT_FALSE(Older.empty()) << Case.Name;
			const std::unique_ptr<FRawSessionPeer> Peer = JoinedClaimingAuthority();
			ASSERT_TRUE(Peer) << Case.Name;
			Peer->SendPayload(RawPayloads::Files({Case.Received}, Case.SyncType));
			for (int Round = 0; Round < 400 && !B.Command("frames 2", "frames done").empty(); ++Round) {}
			EXPECT_EQ(B.Quit(), -1) << Case.Name;
			EXPECT_EQ(ReadWholeFile(Kept), Older) << Case.Name;
			if (Case.SyncType == ProjectSync && "project/" + Case.Received.Path != Case.Existing)
			{
				EXPECT_FALSE(std::filesystem::exists(B.Project / Case.Received.Path)) << Case.Name;
			}
		}
	}

	// A take received under a new name replaces the older file of its id with the same
	// extension, and nothing else: not its other files, not another take's.
	TEST_F(FMultiUserHostilePeer, ARenamedTakeReplacesTheOlderFileOfItsIdAndLeavesTheRest)
	{
		const std::map<std::string, std::string> Kept = {
			{"Recordings/7_Old.meta", "older meta"}, {"Recordings/8_Other.rec", "other take"}, {"Recordings/17_Near.rec", "near take"}};
		WriteWholeFile(Root / "B/project/Recordings/7_Old.rec", "older take");
		for (const auto& [Path, Bytes] : Kept) WriteWholeFile(Root / "B/project" / Path, Bytes);
		FMultiUserEditor B(Root, "B", Server.Address(), false);
		ASSERT_TRUE(B.IsReady());
		B.Frames(3);
		const std::unique_ptr<FRawSessionPeer> Peer = JoinedClaimingAuthority();
		ASSERT_TRUE(Peer);
		Peer->SendPayload(RawPayloads::Files({{"Recordings/7_New.rec", "new take", RecordingFile, 7}}, ProjectSync));
		for (int Round = 0; Round < 200 && std::filesystem::exists(B.Project / "Recordings/7_Old.rec"); ++Round) B.Frames(2);
		EXPECT_EQ(ReadWholeFile(B.Project / "Recordings/7_New.rec"), "new take");
		EXPECT_FALSE(std::filesystem::exists(B.Project / "Recordings/7_Old.rec"));
		for (const auto& [Path, Bytes] : Kept) EXPECT_EQ(ReadWholeFile(B.Project / Path), Bytes) << Path;
	}
}

namespace
{
	// The files of one batch take their places in the batch's order, as if written one after
	// another: a later file of an id replaces an earlier one, an empty entry removes what an
	// earlier entry wrote, the last of two entries of a path holds, and no temporary is left.
	TEST_F(FMultiUserHostilePeer, TheFilesOfOneBatchTakeTheirPlacesInTheBatchsOrder)
	{
		FMultiUserEditor B(Root, "B", Server.Address(), false);
		ASSERT_TRUE(B.IsReady());
		B.Frames(3);
		const std::unique_ptr<FRawSessionPeer> Peer = JoinedClaimingAuthority();
		ASSERT_TRUE(Peer);
		Peer->SendPayload(RawPayloads::Files({{"Recordings/5_First.rec", "first of 5", RecordingFile, 5},
			{"Recordings/5_Second.rec", "second of 5", RecordingFile, 5}, {"Snapshots/2.snap", "gone again", SnapshotFile, 0},
			{"Recordings/9_Twice.rec", "earlier", RecordingFile, 0}, {"Snapshots/2.snap", "", SnapshotFile, 0},
			{"Recordings/9_Twice.rec", "later", RecordingFile, 0}, {"Recordings/6_Last.rec", "last", RecordingFile, 6}},
			ProjectSync));
		for (int Round = 0; Round < 200 && !std::filesystem::exists(B.Project / "Recordings/6_Last.rec"); ++Round) B.Frames(2);
		B.Frames(2);
		std::map<std::string, std::string> Files;
		for (const char* Folder : {"Recordings", "Snapshots"})
		{
			std::error_code Error;
			for (const auto& Entry : std::filesystem::directory_iterator(B.Project / Folder, Error))
				Files[std::string(Folder) + "/" + Entry.path().filename().string()] = ReadWholeFile(Entry.path());
		}
		const std::map<std::string, std::string> Expected = {
			{"Recordings/5_Second.rec", "second of 5"}, {"Recordings/9_Twice.rec", "later"}, {"Recordings/6_Last.rec", "last"}};
		EXPECT_EQ(Files, Expected);
	}
}
