#pragma once

#include <deque>
#include <functional>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

namespace VantorReceiver
{

// A viewer's WebSocket connection to meetpoint, run on one io_context.
class MeetpointConnection
{
public:
    using OfferArrived = std::function<void(const std::string& sdp)>;
    using Ended = std::function<void(const std::string& reason)>;

    MeetpointConnection(boost::asio::io_context& context, unsigned short port);

    // Connects (meetpoint may still be starting: tries for a while), then reads until the
    // connection ends. False with the reason when it could not connect.
    bool Connect(OfferArrived onOffer, Ended onEnded, std::string& error);
    // Safe from any thread.
    void SendAnswer(const std::string& sdp);
    void Close();

private:
    void ReadNext();
    void WriteNext();

    boost::asio::io_context& Context;
    unsigned short Port;
    boost::beast::websocket::stream<boost::beast::tcp_stream> Socket;
    boost::beast::flat_buffer Incoming;
    std::deque<std::string> Outgoing;
    OfferArrived OnOffer;
    Ended OnEnded;
};

}
