// A second viewer of the viewport stream built on the same WebRTC library, for machines where
// Chromium cannot run and for the benchmark's several receivers:
//   webrtc-test-receiver <meetpoint port>
// Prints "VANTOR-VIEWER frames=<n> width=<w> height=<h>" each second, as the viewer page does;
// ends when meetpoint closes the connection or on SIGTERM.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <rtc_base/logging.h>
#include <rtc_base/ssl_adapter.h>

#include "AnsweringPeer.h"
#include "MeetpointConnection.h"

namespace
{

void ReportEachSecond(boost::asio::steady_timer& timer, const VantorReceiver::AnsweringPeer& peer)
{
    timer.expires_after(std::chrono::seconds(1));
    timer.async_wait([&timer, &peer](boost::system::error_code failure) {
        if (failure)
            return;
        const VantorReceiver::DecodedVideo decoded = peer.Decoded();
        std::printf("VANTOR-VIEWER frames=%llu width=%d height=%d\n", static_cast<unsigned long long>(decoded.Frames),
                    decoded.Width, decoded.Height);
        std::fflush(stdout);
        ReportEachSecond(timer, peer);
    });
}

}

int main(int argc, char** argv)
{
    char* end = nullptr;
    const unsigned long port = argc == 2 ? std::strtoul(argv[1], &end, 10) : 0;
    if (argc != 2 || *end != '\0' || port == 0 || port > 65535)
    {
        std::fprintf(stderr, "usage: webrtc-test-receiver <meetpoint port>\n");
        return 2;
    }
    rtc::LogMessage::LogToDebug(rtc::LS_ERROR);
    rtc::InitializeSSL();

    boost::asio::io_context context;
    VantorReceiver::MeetpointConnection meetpoint(context, static_cast<unsigned short>(port));
    std::string error;
    {
        VantorReceiver::AnsweringPeer peer;
        if (!peer.Start([&meetpoint](std::string sdp) { meetpoint.SendAnswer(sdp); }, error) ||
            !meetpoint.Connect([&peer](const std::string& sdp) { peer.Answer(sdp); },
                               [&context](const std::string& reason) {
                                   std::fprintf(stderr, "receiver: the connection to meetpoint ended: %s\n", reason.c_str());
                                   context.stop();
                               },
                               error))
        {
            std::fprintf(stderr, "receiver: %s\n", error.c_str());
            return 1;
        }
        boost::asio::signal_set stop(context, SIGTERM, SIGINT);
        stop.async_wait([&context](boost::system::error_code, int) { context.stop(); });
        boost::asio::steady_timer timer(context);
        ReportEachSecond(timer, peer);
        context.run();
        meetpoint.Close();
    }
    rtc::CleanupSSL();
    return 0;
}
