/*
 * Runs a small WebSocket server on its own thread and lets a test follow it with blocking waits.
 * Connection holds the sockets, and its handlers run on that thread; text from the test reaches it
 * as posted tasks. In the other direction the handlers write the received texts, the path and the
 * close state into the owner under Lock and notify Changed, which the waiting methods sleep on.
 * After a failed handshake or an ended connection it accepts again, so a client can reconnect.
 */
#include "SignallingTestServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

namespace Tessaly::WebRTC::Tests
{
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class SignallingTestServer::Connection
{
public:
    Connection(SignallingTestServer& owner, uint16_t port)
        : Owner(owner), Acceptor(Io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), port))
    {
        // With port 0 the system chooses, so the real number is read back. BoundPort is declared
        // before Io in the owner, so its initialiser has already run and can't overwrite this.
        Owner.BoundPort = Acceptor.local_endpoint().port();
        // Queued before Run, which would otherwise find no work and return at once.
        Accept();
    }

    void Run() { Io.run(); }
    void Stop() { asio::post(Io, [this] { Io.stop(); }); }

    void Send(std::string text)
    {
        asio::post(Io, [this, text = std::move(text)] {
            Outgoing.push_back(text);
            // More than one entry means a write is already under way, whose handler sends the
            // rest; a Beast stream allows one write at a time.
            if (Outgoing.size() == 1)
                WriteNext();
        });
    }

private:
    void Accept()
    {
        Acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
            if (error)
                return;
            Stream.emplace(std::move(socket));
            Buffer.clear();
            Request = {};
            // The upgrade request is read separately, so that its target, the path the client
            // asked for, can be kept.
            http::async_read(Stream->next_layer(), Buffer, Request, [this](beast::error_code error, size_t) {
                if (error)
                    return Accept();
                Stream->async_accept(Request, [this](beast::error_code error) {
                    if (error)
                        return Accept();
                    {
                        std::lock_guard lock(Owner.Lock);
                        Owner.ConnectedPath = std::string(Request.target());
                    }
                    Owner.Changed.notify_all();
                    Read();
                });
            });
        });
    }

    void Read()
    {
        Stream->async_read(Buffer, [this](beast::error_code error, size_t) {
            if (error)
            {
                {
                    std::lock_guard lock(Owner.Lock);
                    // A close frame sets CloseCode; a connection that just drops sets Closed
                    // alone.
                    if (error == websocket::error::closed)
                        Owner.CloseCode = Stream->reason().code;
                    Owner.Closed = true;
                }
                Owner.Changed.notify_all();
                Outgoing.clear();
                return Accept();
            }
            {
                std::lock_guard lock(Owner.Lock);
                Owner.Received.push_back(beast::buffers_to_string(Buffer.data()));
            }
            // The buffer would otherwise still hold this text in front of the next one.
            Buffer.consume(Buffer.size());
            Owner.Changed.notify_all();
            Read();
        });
    }

    void WriteNext()
    {
        // Text sent while no client is connected is dropped, not kept for the next one.
        if (!Stream || !Stream->is_open())
        {
            Outgoing.clear();
            return;
        }
        Stream->text(true);
        Stream->async_write(asio::buffer(Outgoing.front()), [this](beast::error_code, size_t) {
            Outgoing.pop_front();
            if (!Outgoing.empty())
                WriteNext();
        });
    }

    SignallingTestServer& Owner;
    asio::io_context Io;
    tcp::acceptor Acceptor;
    std::optional<websocket::stream<tcp::socket>> Stream;
    beast::flat_buffer Buffer;
    http::request<http::string_body> Request;
    std::deque<std::string> Outgoing;
};

SignallingTestServer::SignallingTestServer(uint16_t port) : Io(std::make_unique<Connection>(*this, port))
{
    Thread = std::thread([this] { Io->Run(); });
}

SignallingTestServer::~SignallingTestServer()
{
    // Run returns once stopped, so the join can end; Connection has to outlive the thread that
    // runs it.
    Io->Stop();
    Thread.join();
}

std::string SignallingTestServer::StreamerUrl() const
{
    return "ws://127.0.0.1:" + std::to_string(BoundPort) + "/VantorServer";
}

void SignallingTestServer::Send(const std::string& text)
{
    Io->Send(text);
}

void SignallingTestServer::SendRequest(const std::string& id)
{
    Send(nlohmann::json{{"type", "request"}, {"id", id}}.dump());
}

void SignallingTestServer::SendAnswer(const std::string& id, const std::string& sdp)
{
    Send(nlohmann::json{{"type", "answer"}, {"id", id}, {"sdp", sdp}}.dump());
}

std::optional<std::string> SignallingTestServer::NextMessage(std::chrono::seconds timeout)
{
    std::unique_lock lock(Lock);
    if (!Changed.wait_for(lock, timeout, [this] { return !Received.empty(); }))
        return std::nullopt;
    std::string message = std::move(Received.front());
    Received.pop_front();
    return message;
}

std::optional<std::string> SignallingTestServer::WaitForConnection(std::chrono::seconds timeout)
{
    std::unique_lock lock(Lock);
    // The path is never cleared, so after the first connection this returns at once.
    Changed.wait_for(lock, timeout, [this] { return ConnectedPath.has_value(); });
    return ConnectedPath;
}

std::optional<uint16_t> SignallingTestServer::WaitForClose(std::chrono::seconds timeout)
{
    std::unique_lock lock(Lock);
    Changed.wait_for(lock, timeout, [this] { return Closed; });
    return CloseCode;
}

uint16_t SignallingTestServer::FreePort()
{
    // Returning closes the acceptor, so the port refuses connections until a server binds it.
    asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    return acceptor.local_endpoint().port();
}

}
