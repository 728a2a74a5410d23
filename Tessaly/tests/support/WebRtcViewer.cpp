/*
 * Starts a viewer process, sends its output to a log file in a temporary folder and learns what it
 * decoded by parsing report lines from that log. The constructor tries the given kinds in order
 * and keeps the first that reports within the start time. Start resets the reading state, Spawn
 * launches the process, and ReadReports moves on through the file, updating Last. Latest and
 * WaitFor call ReadReports themselves, so there is no background thread and reports are noticed
 * only during a call.
 */
#include "support/WebRtcViewer.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace TessalyTest
{

namespace
{

// Must match the literal at the start of the sscanf format in ReadReports.
constexpr const char* ReportPrefix = "VANTOR-VIEWER frames=";
constexpr const char* OutputFile = "viewer.log";
constexpr std::chrono::milliseconds PollPeriod{50};

// The page reports through the console, which Chromium writes to its standard error. The browser
// keeps its default of hiding its host addresses behind mDNS names, as a companion's would: the
// streamer's offer carries the addresses it connects to.
std::vector<std::string> ChromiumCommand(int port, const std::filesystem::path& profile)
{
    return {VANTOR_CHROMIUM_PATH,
            "--headless=new",
            "--no-sandbox",
            "--disable-gpu",
            "--enable-logging=stderr",
            "--v=0",
            "--user-data-dir=" + profile.string(),
            "--autoplay-policy=no-user-gesture-required",
            "--allow-loopback-in-peer-connection",
            "file://" VANTOR_WEBRTC_VIEWER_PAGE "?port=" + std::to_string(port)};
}

// Whether a UDP socket can be connected (which sends nothing) to the public address: how Chromium
// finds the default route's interface, with the same addresses.
bool RoutesTo(const char* publicAddress)
{
    addrinfo hints{};
    // Numeric-only flags rule out a name lookup, so this sends no DNS query.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* remote = nullptr;
    if (getaddrinfo(publicAddress, "53", &hints, &remote) != 0)
        return false;
    const int probe = socket(remote->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const bool routed = probe >= 0 && connect(probe, remote->ai_addr, remote->ai_addrlen) == 0;
    if (probe >= 0)
        close(probe);
    freeaddrinfo(remote);
    return routed;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is checked before the clock, so even a zero timeout tests it once.
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(PollPeriod);
    }
    return true;
}

}

// Leaves Running at None when each kind fails. A failed one is ended before the next starts, as
// they share the folder and log file.
WebRtcViewer::WebRtcViewer(int port, const std::vector<WebRtcViewerKind>& tryInOrder, std::chrono::milliseconds startTime)
{
    for (WebRtcViewerKind kind : tryInOrder)
    {
        if (Start(kind, port, startTime))
            return;
        if (Spawned)
            std::cerr << Name(kind) << " did not report as a viewer; what it wrote:\n" << Output() << "\n";
        End();
    }
}

WebRtcViewer::~WebRtcViewer()
{
    End();
}

const char* WebRtcViewer::Name(WebRtcViewerKind kind)
{
    switch (kind)
    {
    case WebRtcViewerKind::Chromium:
        return "Chromium";
    case WebRtcViewerKind::NativeReceiver:
        return "native receiver";
    case WebRtcViewerKind::None:
        break;
    }
    return "no viewer";
}

bool WebRtcViewer::LoopbackListens(int port)
{
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(probe);
    return connected;
}

bool WebRtcViewer::ChromiumCanConnect()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool found = false;
    // ifa_addr can be null, so it is tested before its family. One interface that is up, not
    // loopback and IPv4 or IPv6 is enough.
    for (const ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next)
        found = entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6) &&
                (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(interfaces);
    return found;
}

bool WebRtcViewer::ChromiumGathersHostCandidates()
{
    return RoutesTo("8.8.8.8") || RoutesTo("2001:4860:4860::8888");
}

WebRtcViewerReport WebRtcViewer::Latest()
{
    ReadReports();
    return Last;
}

bool WebRtcViewer::WaitFor(const std::function<bool(const WebRtcViewerReport&)>& condition,
                           std::chrono::milliseconds timeout)
{
    // The outcome is dropped because the loop also stops when the viewer is gone; the final check
    // below decides.
    WaitUntil(
        [&] {
            ReadReports();
            return condition(Last) || Running == WebRtcViewerKind::None || HasEnded();
        },
        timeout);
    // A last report may have come just before the viewer ended.
    return condition(Latest());
}

std::string WebRtcViewer::Output() const
{
    std::ifstream file(Folder / OutputFile);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Succeeds only when the viewer has sent its first report. On failure a spawned process may still
// be running, and the constructor ends it.
bool WebRtcViewer::Start(WebRtcViewerKind kind, int port, std::chrono::milliseconds startTime)
{
    std::vector<std::string> words;
    if (kind == WebRtcViewerKind::Chromium)
    {
        if (std::string(VANTOR_CHROMIUM_PATH).empty() || access(VANTOR_CHROMIUM_PATH, X_OK) != 0)
        {
            std::cerr << "Chromium not found (run scripts/deps)\n";
            return false;
        }
        if (!ChromiumCanConnect())
        {
            std::cerr << "Chromium cannot connect on a machine with no network but loopback\n";
            return false;
        }
        words = ChromiumCommand(port, Folder / "chromium-profile");
    }
    else if (kind == WebRtcViewerKind::NativeReceiver)
        words = {VANTOR_WEBRTC_RECEIVER_PATH, std::to_string(port)};
    else
        return false;
    // The shell truncates the log for each new viewer, so the offset and leftovers of the last one
    // no longer apply.
    ReadUpTo = 0;
    PartialLine.clear();
    Reported = false;
    Last = {};
    if (!Spawn(words))
        return false;
    // Both report from the start, before any frame arrives.
    if (!WaitUntil([this] { return ReadReports() || HasEnded(); }, startTime) || !Reported)
        return false;
    Running = kind;
    return true;
}

// After the -c script, sh takes the next word as $0, here the log file, and the rest as "$@",
// which passes each argument on unsplit. As exec replaces the shell, Viewer then tracks the real
// program.
bool WebRtcViewer::Spawn(const std::vector<std::string>& words)
{
    // The shell only sends the viewer's output to the file, then becomes the viewer.
    std::vector<std::string> arguments = {"-c", "exec \"$@\" >\"$0\" 2>&1", (Folder / OutputFile).string()};
    arguments.insert(arguments.end(), words.begin(), words.end());
    std::string error;
    Spawned = Viewer.Start("/bin/sh", arguments, error);
    if (!Spawned)
        std::cerr << words[0] << " could not start: " << error << "\n";
    return Spawned;
}

bool WebRtcViewer::HasEnded()
{
    return !Viewer.IsRunning();
}

void WebRtcViewer::End()
{
    if (!Spawned)
        return;
    // Its own group, so the browser's helpers end with it.
    Viewer.End(std::chrono::milliseconds(0));
    Spawned = false;
    Running = WebRtcViewerKind::None;
}

// Reads from the last offset to the end of the log and parses complete lines only. If one read
// ends in frames=1 and the next begins with 2 width=640, PartialLine joins them, so 12 is parsed
// rather than 1.
bool WebRtcViewer::ReadReports()
{
    std::ifstream file(Folder / OutputFile, std::ios::binary);
    if (!file)
        return false;
    file.seekg(static_cast<std::streamoff>(ReadUpTo));
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ReadUpTo += text.size();
    PartialLine += text;
    bool found = false;
    size_t lineEnd = 0;
    while ((lineEnd = PartialLine.find('\n')) != std::string::npos)
    {
        const std::string line = PartialLine.substr(0, lineEnd);
        PartialLine.erase(0, lineEnd + 1);
        // Searched for anywhere in the line, as a browser log puts its own text before the
        // message.
        const size_t report = line.find(ReportPrefix);
        unsigned long long frames = 0;
        WebRtcViewerReport parsed;
        // colours is optional: a line with frames, width and height alone matches 3 and leaves
        // Colours at -1.
        if (report != std::string::npos &&
            std::sscanf(line.c_str() + report, "VANTOR-VIEWER frames=%llu width=%d height=%d colours=%d", &frames, &parsed.Width,
                        &parsed.Height, &parsed.Colours) >= 3)
        {
            parsed.Frames = frames;
            Last = parsed;
            Reported = found = true;
        }
    }
    return found;
}

}
