/*
 * Carries offers in and answers out as JSON text over one WebSocket. Connect blocks until the
 * handshake is done and starts a chain of reads, each handler starting the next; the handlers run
 * only while the io_context does. Answers may come from another thread, so they are posted to the
 * context, where one write at a time empties the queue.
 */
#include "MeetpointConnection.h"

#include <chrono>
#include <thread>

#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <nlohmann/json.hpp>

namespace VantorReceiver
{

namespace
{

// 100 attempts with 100 ms between them wait about ten seconds in all.
constexpr int ConnectAttempts = 100;
constexpr std::chrono::milliseconds ConnectRetryPeriod{100};

}

MeetpointConnection::MeetpointConnection(boost::asio::io_context& context, unsigned short port)
    : Context(context), Port(port), Socket(context)
{
}

bool MeetpointConnection::Connect(OfferArrived onOffer, Ended onEnded, std::string& error)
{
    OnOffer = std::move(onOffer);
    OnEnded = std::move(onEnded);
    const boost::asio::ip::tcp::endpoint meetpoint(boost::asio::ip::make_address("127.0.0.1"), Port);
    boost::beast::error_code failure;
    for (int attempt = 0; attempt < ConnectAttempts; ++attempt)
    {
        // A socket whose connect failed is closed before the next try; connect opens it again and
        // overwrites the error code.
        Socket.next_layer().socket().close(failure);
        Socket.next_layer().socket().connect(meetpoint, failure);
        if (!failure)
            break;
        std::this_thread::sleep_for(ConnectRetryPeriod);
    }
    if (!failure)
        Socket.handshake("127.0.0.1:" + std::to_string(Port), "/", failure);
    if (failure)
    {
        error = failure.message();
        return false;
    }
    Socket.text(true);
    ReadNext();
    return true;
}

void MeetpointConnection::SendAnswer(const std::string& sdp)
{
    std::string message = nlohmann::json{{"type", "answer"}, {"sdp", sdp}}.dump();
    boost::asio::post(Context, [this, message = std::move(message)]() mutable {
        Outgoing.push_back(std::move(message));
        // A size of one means no write is under way; otherwise the running write's handler sends
        // this message in its turn.
        if (Outgoing.size() == 1)
            WriteNext();
    });
}

void MeetpointConnection::Close()
{
    boost::beast::error_code ignored;
    Socket.next_layer().socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    Socket.next_layer().socket().close(ignored);
}

void MeetpointConnection::ReadNext()
{
    Socket.async_read(Incoming, [this](boost::beast::error_code failure, size_t) {
        if (failure)
        {
            OnEnded(failure.message());
            return;
        }
        // With exceptions off, malformed text gives a value that is not an object, so it is
        // skipped and reading goes on.
        const nlohmann::json message = nlohmann::json::parse(boost::beast::buffers_to_string(Incoming.data()), nullptr, false);
        // The next read appends to this buffer, so the message is cleared first.
        Incoming.consume(Incoming.size());
        if (message.is_object() && message.value("type", "") == "offer" && message.contains("sdp") && message["sdp"].is_string())
            OnOffer(message["sdp"].get<std::string>());
        ReadNext();
    });
}

void MeetpointConnection::WriteNext()
{
    // The write refers to the front string's memory, so it is popped only on completion; push_back
    // on a deque leaves it in place.
    Socket.async_write(boost::asio::buffer(Outgoing.front()), [this](boost::beast::error_code failure, size_t) {
        if (failure)
            return;
        Outgoing.pop_front();
        if (!Outgoing.empty())
            WriteNext();
    });
}

}
