// multi-user-server: the session server the editors of a multi-user session connect to.
// "--port 0" takes a free port; the port is printed first, on a line of its own.
#include "SessionServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
	long Port = -1;
	for (int Index = 1; Index + 1 < argc; ++Index)
		if (std::string(argv[Index]) == "--port") Port = std::strtol(argv[Index + 1], nullptr, 10);
	if (Port < 0 || Port > 65535)
	{
		std::fprintf(stderr, "usage: multi-user-server --port <port, 0 for any free one>\n");
		return 2;
	}
	std::signal(SIGPIPE, SIG_IGN);
	FSessionServer Server(static_cast<uint16_t>(Port));
	if (!Server.IsListening()) return 1;
	std::printf("port %u\n", Server.GetPort());
	std::fflush(stdout);
	Server.Run();
	return 0;
}
