/*
 * Joins this editor to one session at a time on a session server. JoinSession connects, sends a
 * hello, waits for the welcome and then gives the socket to an FConcertClientSession, whose own
 * thread reads it from then on. Up to that hand-over the join closes the socket itself when a step
 * fails. LeaveSession is the one way out: a new join, the destructor and the session's
 * lost-connection callback all go through it.
 */
#include "ConcertClientSession.h"
#include "IConcertClient.h"
#include "Logging/LogMacros.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogConcertClient, Log, All);

namespace
{
	// How long a join waits for the server's welcome.
	constexpr int WelcomeTimeoutSeconds = 10;

	// Splits at the last colon, so a host with colons of its own stays whole: "::1:9000" gives
	// host "::1" and port 9000. The outputs are written only on success.
	bool SplitServerAddress(const FString& Address, std::string& OutHost, uint16_t& OutPort)
	{
		FString Host;
		FString Port;
		if (!Address.Split(TEXT(":"), &Host, &Port, ESearchCase::IgnoreCase, ESearchDir::FromEnd) || Host.IsEmpty() || !Port.IsNumeric()) return false;
		const int32 Number = FCString::Atoi(*Port);
		// Checked before the narrowing below, where 70000 would wrap to port 4464.
		if (Number <= 0 || Number > 65535) return false;
		OutHost = TCHAR_TO_UTF8(*Host);
		OutPort = static_cast<uint16_t>(Number);
		return true;
	}

	// One deadline for the whole welcome, however slowly its bytes come. The server adds the client
	// to the session as it sends the welcome, so frames may follow it in the same read: those bytes
	// are the session's to read first.
	bool ReadWelcome(int Socket, ConcertWire::FWelcome& Out, std::vector<uint8_t>& OutReadAhead)
	{
		ConcertWire::FFrameAssembler Assembler;
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(WelcomeTimeoutSeconds);
		for (;;)
		{
			// Worked out anew each turn, so a signal or a partial frame does not restart the wait:
			// after 3 seconds of trickling bytes, poll gets about 7000 ms.
			const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now()).count();
			if (Left <= 0) return false;
			pollfd Polled{Socket, POLLIN, 0};
			const int Ready = ::poll(&Polled, 1, static_cast<int>(Left));
			if (Ready < 0 && errno == EINTR) continue;
			if (Ready <= 0 || !ConcertWire::ReceiveSome(Socket, Assembler)) return false;
			if (std::optional<std::vector<uint8_t>> Body = Assembler.Next())
			{
				ConcertWire::FReader Reader(Body->data(), Body->size());
				uint8_t Kind = 0;
				// The first complete frame has to be the welcome; one of another kind ends the
				// join.
				if (!Reader.U8(Kind) || Kind != static_cast<uint8_t>(ConcertWire::EKind::Welcome) || !ConcertWire::FWelcome::Decode(Reader, Out)) return false;
				OutReadAhead = Assembler.TakeUnread();
				return true;
			}
			if (Assembler.IsOversized()) return false;
		}
	}

	class FConcertClient final : public IConcertClient
	{
	public:
		explicit FConcertClient(FConcertClientInfo InInfo) : Info(std::move(InInfo)) {}
		~FConcertClient() override { LeaveSession(); }

		TSharedPtr<IConcertClientSession> GetCurrentSession() const override { return CurrentSession; }
		FOnConcertClientSessionStartupOrShutdown& OnSessionStartup() override { return Startup; }
		FOnConcertClientSessionStartupOrShutdown& OnSessionShutdown() override { return Shutdown; }

		bool JoinSession(const FString& ServerAddress, const FString& SessionName) override
		{
			// Comes before the address is even parsed, so a failed join leaves the client in no
			// session, not in its former one.
			LeaveSession();
			std::string Host;
			uint16_t Port = 0;
			if (!SplitServerAddress(ServerAddress, Host, Port))
			{
				UE_LOG(LogConcertClient, Error, TEXT("Could not join session %s: \"%s\" is no host:port address"), *SessionName, *ServerAddress);
				return false;
			}
			const int Socket = ConcertWire::Connect(Host, Port);
			if (Socket < 0)
			{
				UE_LOG(LogConcertClient, Error, TEXT("Could not join session %s: no session server at %s"), *SessionName, *ServerAddress);
				return false;
			}
			ConcertWire::FHello Hello;
			Hello.SessionName = TCHAR_TO_UTF8(*SessionName);
			Hello.Info = UE::StandIn::Concert::ToWireInfo(Info);
			ConcertWire::FWelcome Welcome;
			std::vector<uint8_t> ReadAhead;
			if (!ConcertWire::SendAll(Socket, Hello.Encode()) || !ReadWelcome(Socket, Welcome, ReadAhead))
			{
				UE_LOG(LogConcertClient, Error, TEXT("Could not join session %s: the server at %s did not welcome this client"), *SessionName, *ServerAddress);
				::close(Socket);
				return false;
			}
			const TSharedRef<FConcertClientSession> Session =
				MakeShared<FConcertClientSession>(SessionName, Socket, Welcome, std::move(ReadAhead), [this]() { LeaveSession(); });
			// Set before the broadcast, so that a startup listener asking for the current session
			// gets this one.
			CurrentSession = Session;
			Startup.Broadcast(Session);
			return true;
		}

		void LeaveSession() override
		{
			if (!CurrentSession.IsValid()) return;
			// Keeps the session alive to the end of this method, past the reset of CurrentSession.
			// Listeners hear of the shutdown while the connection is still open and can still send
			// through it; only then is it closed.
			const TSharedRef<FConcertClientSession> Session = CurrentSession.ToSharedRef();
			Shutdown.Broadcast(Session);
			CurrentSession.Reset();
			Session->Disconnect();
		}

	private:
		FConcertClientInfo Info;
		TSharedPtr<FConcertClientSession> CurrentSession;
		FOnConcertClientSessionStartupOrShutdown Startup;
		FOnConcertClientSessionStartupOrShutdown Shutdown;
	};

	FString HostName()
	{
		// The array is zero-filled and its last byte is withheld from the call, so a truncated
		// name still ends in a null.
		char Name[256] = "";
		if (::gethostname(Name, sizeof(Name) - 1) != 0) return TEXT("localhost");
		return UTF8_TO_TCHAR(Name);
	}
}

namespace UE::StandIn
{
	TSharedRef<IConcertClient> MakeConcertClient(const FString& DisplayName)
	{
		FConcertClientInfo Info;
		Info.DeviceName = HostName();
		Info.PlatformName = TEXT("Linux");
		const char* User = std::getenv("USER");
		Info.UserName = User && *User ? FString(UTF8_TO_TCHAR(User)) : FString(TEXT("user"));
		Info.DisplayName = DisplayName;
		return MakeShared<FConcertClient>(Info);
	}
}
