/*
 * Keeps one WebSocket connection going and moves text messages over it in both directions. The
 * client owns a locked queue that other threads fill; the session, which runs on a single io
 * thread, takes messages from it on a timer and hands received text to the callbacks. An attempt
 * goes through resolve, connect, handshake and then a read that renews itself, and a failure at
 * any of these steps ends in Fail, which arms the timer for the next attempt. Close is posted to
 * the same thread, so the session's own state needs no lock.
 */
#include "SignallingClient.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace Tessaly::WebRTC
{
namespace
{
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

constexpr auto SendPassInterval = std::chrono::milliseconds(10);
constexpr auto FirstRetryDelay = std::chrono::milliseconds(250);
constexpr auto LongestRetryDelay = std::chrono::seconds(4);
constexpr auto ConnectTimeout = std::chrono::seconds(5);
constexpr auto HandshakeTimeout = std::chrono::seconds(5);

struct WebSocketUrl
{
    std::string Host;
    std::string Port;
    std::string Path;
};

std::optional<WebSocketUrl> ParseUrl(const std::string& url)
{
    constexpr std::string_view scheme = "ws://";
    if (url.compare(0, scheme.size(), scheme) != 0)
        return std::nullopt;
    const size_t hostStart = scheme.size();
    const size_t colon = url.find(':', hostStart);
    if (colon == std::string::npos || colon == hostStart)
        return std::nullopt;
    const size_t slash = url.find('/', colon);
    WebSocketUrl parsed{url.substr(hostStart, colon - hostStart), url.substr(colon + 1, slash - colon - 1),
                        slash == std::string::npos ? "/" : url.substr(slash)};
    if (parsed.Port.empty() || !std::all_of(parsed.Port.begin(), parsed.Port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return parsed;
}
}

// Everything runs on the io context's one thread: connect, read, the send passes and the close.
class SignallingClient::Session
{
public:
    Session(WebSocketUrl url, Callbacks callbacks, std::chrono::milliseconds retryTime,
            std::function<std::optional<std::string>()> takeMessage)
        : Url(std::move(url)), Handlers(std::move(callbacks)), RetryTime(retryTime), TakeMessage(std::move(takeMessage))
    {
        // Posted work waits for Run, so the retry time is counted from the start of the thread and
        // not from construction.
        asio::post(Io, [this] {
            BeginWait();
            Connect();
        });
        asio::post(Io, [this] { SendPass(); });
    }

    void Run() { Io.run(); }

    // Posted because the caller may be on another thread. Cancelling the timers and the resolver
    // and closing the socket leaves the io context without work, which is what lets Run return.
    // Messages still queued are not sent.
    void Close()
    {
        asio::post(Io, [this] {
            if (Closing)
                return;
            Closing = true;
            SendTimer.cancel();
            RetryTimer.cancel();
            Resolver.cancel();
            if (Open)
                Stream->async_close(websocket::close_code::normal, [this](beast::error_code) { Shut(); });
            else
                Shut();
        });
    }

private:
    void Shut()
    {
        Open = false;
        if (Stream)
            beast::get_lowest_layer(*Stream).close();
    }

    void Connect()
    {
        // A WebSocket stream can't be opened again after a failure, so each attempt builds a new
        // one.
        Stream.emplace(Io);
        Resolver.async_resolve(Url.Host, Url.Port, [this](beast::error_code error, tcp::resolver::results_type endpoints) {
            if (error)
                return Fail(error);
            beast::get_lowest_layer(*Stream).expires_after(ConnectTimeout);
            beast::get_lowest_layer(*Stream).async_connect(endpoints, [this](beast::error_code error, const tcp::endpoint&) {
                if (error)
                    return Fail(error);
                Handshake();
            });
        });
    }

    void Handshake()
    {
        // The TCP stream's connect timer must be off before the WebSocket layer's own timeouts
        // take over, or it would cut the connection later.
        beast::get_lowest_layer(*Stream).expires_never();
        websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
        timeouts.handshake_timeout = HandshakeTimeout;
        Stream->set_option(timeouts);
        websocket::permessage_deflate deflate;
        deflate.client_enable = true;
        Stream->set_option(deflate);
        Stream->async_handshake(Url.Host + ":" + Url.Port, Url.Path, [this](beast::error_code error) {
            if (error)
                return Fail(error);
            Open = true;
            // Reset only after a full handshake: a server that accepts the socket but refuses the
            // upgrade still meets growing delays.
            RetryDelay = FirstRetryDelay;
            if (Handlers.OnConnected)
                Handlers.OnConnected();
            Read();
        });
    }

    void Read()
    {
        Stream->async_read(Incoming, [this](beast::error_code error, size_t) {
            if (error)
                return Fail(error);
            if (Stream->got_text() && Handlers.OnMessage)
                Handlers.OnMessage(beast::buffers_to_string(Incoming.data()));
            // async_read appends to the buffer, so a message left in it would come again in front
            // of the next. Binary messages are dropped here.
            Incoming.consume(Incoming.size());
            Read();
        });
    }

    void BeginWait()
    {
        WaitEnds = std::chrono::steady_clock::now() + RetryTime;
        WaitReported = false;
    }

    // A failed attempt or a dropped connection: report it and try again, waiting longer each time.
    void Fail(beast::error_code error)
    {
        // Example with a retry time of 10 s and attempts refused at once: they fail after 0, 0.25,
        // 0.75, 1.75, 3.75, 7.75 and 11.75 s. The first six go to OnRetry, the seventh is past the
        // limit and goes to OnError, and later ones go to OnRetry again.
        const bool dropped = std::exchange(Open, false);
        if (Closing)
            return;
        if (dropped)
        {
            BeginWait();
            Report(Handlers.OnError, error.message());
        }
        else if (!WaitReported && std::chrono::steady_clock::now() >= WaitEnds)
        {
            WaitReported = true;
            Report(Handlers.OnError, error.message() + " (no connection within " +
                                         std::to_string(std::chrono::duration_cast<std::chrono::seconds>(RetryTime).count()) +
                                         " s; still trying)");
        }
        else
            Report(Handlers.OnRetry, error.message());
        Incoming.consume(Incoming.size());
        // Closing the socket ends a write still in flight; the stream itself is replaced only by
        // the next attempt, after that write's handler has run.
        beast::get_lowest_layer(*Stream).close();
        RetryTimer.expires_after(RetryDelay);
        RetryDelay = std::min<std::chrono::steady_clock::duration>(RetryDelay * 2, LongestRetryDelay);
        RetryTimer.async_wait([this](beast::error_code error) {
            if (!error && !Closing)
                Connect();
        });
    }

    static void Report(const std::function<void(const std::string&)>& handler, const std::string& reason)
    {
        if (handler)
            handler(reason);
    }

    void SendPass()
    {
        if (Closing)
            return;
        if (!Writing)
        {
            // The message is taken before Open is tested, so the queue drains while there is no
            // connection. During a write nothing is taken, as the stream allows one write at a
            // time.
            if (std::optional<std::string> message = TakeMessage(); message && Open)
            {
                Writing = true;
                Outgoing = std::move(*message);
                Stream->text(true);
                // Outgoing must stay unchanged until the handler runs. The handler ignores an
                // error: a lost connection also ends the pending read, which calls Fail.
                Stream->async_write(asio::buffer(Outgoing), [this](beast::error_code, size_t) { Writing = false; });
            }
        }
        SendTimer.expires_after(SendPassInterval);
        SendTimer.async_wait([this](beast::error_code error) {
            if (!error)
                SendPass();
        });
    }

    WebSocketUrl Url;
    Callbacks Handlers;
    const std::chrono::milliseconds RetryTime;
    std::function<std::optional<std::string>()> TakeMessage;
    // Declared before the resolver, stream and timers, which use it and so must be destroyed
    // first.
    asio::io_context Io;
    tcp::resolver Resolver{Io};
    std::optional<websocket::stream<beast::tcp_stream>> Stream;
    beast::flat_buffer Incoming;
    std::string Outgoing;
    asio::steady_timer SendTimer{Io};
    asio::steady_timer RetryTimer{Io};
    std::chrono::steady_clock::duration RetryDelay = FirstRetryDelay;
    // The end of the current wait for a connection, and whether it has passed unmet.
    std::chrono::steady_clock::time_point WaitEnds;
    bool WaitReported = false;
    bool Open = false;
    bool Writing = false;
    bool Closing = false;
};

SignallingClient::SignallingClient(const std::string& url, Callbacks callbacks, std::chrono::milliseconds retryTime)
{
    std::optional<WebSocketUrl> parsed = ParseUrl(url);
    if (!parsed)
    {
        // Called on the constructing thread. Connection stays null, which makes Start and Close do
        // nothing.
        if (callbacks.OnError)
            callbacks.OnError("not a ws://host:port/path URL: " + url);
        return;
    }
    Connection = std::make_unique<Session>(std::move(*parsed), std::move(callbacks), retryTime, [this]() -> std::optional<std::string> {
        std::lock_guard lock(QueueLock);
        if (OutgoingMessages.empty())
            return std::nullopt;
        std::string message = std::move(OutgoingMessages.front());
        OutgoingMessages.pop_front();
        return message;
    });
}

void SignallingClient::Start()
{
    if (Connection && !Thread.joinable())
        Thread = std::thread([this] { Connection->Run(); });
}

// The thread must be joined before the queue and the session go, as it uses both. Not to be run
// from a callback: the thread can't join itself.
SignallingClient::~SignallingClient()
{
    Close();
    if (Thread.joinable())
        Thread.join();
}

void SignallingClient::QueueMessage(const std::string& text)
{
    std::lock_guard lock(QueueLock);
    OutgoingMessages.push_back(text);
}

void SignallingClient::Close()
{
    if (Connection)
        Connection->Close();
}

}
