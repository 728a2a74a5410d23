#include "devices/remote/UdpListener.h"

#include <chrono>
#include <vector>

namespace Tessaly
{

UdpListener::~UdpListener()
{
    int error = 0;
    Stop(error);
    for (auto& [thread, run] : Ending)
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
}

void UdpListener::JoinFinished()
{
    std::erase_if(Ending, [](std::pair<std::thread, std::shared_ptr<Run>>& ending) {
        if (!ending.second->Finished)
            return false;
        ending.first.join();
        return true;
    });
}

UdpReceiveSocket::OpenResult UdpListener::Start(int32_t port, ListenOptions options, Handler handler)
{
    JoinFinished();
    auto run = std::make_shared<Run>();
    const UdpReceiveSocket::OpenResult opened = run->Socket.Open(options.BindAddress, port);
    if (opened.Failed != UdpReceiveSocket::Failure::None)
        return opened;
    run->Senders = std::move(options.Senders);
    run->Handle = std::move(handler);
    Current = run;
    ReceiveThread = std::thread(&UdpListener::Receive, std::move(run), Capacity);
    return opened;
}

bool UdpListener::Stop(int& error)
{
    if (Current == nullptr)
        return true;
    Current->Running = false;
    const bool woken = Current->Socket.Wake(error);
    // Once Running is clear no handler starts; one that started before is not waited for.
    if (Current->Handling || ReceiveThread.get_id() == std::this_thread::get_id())
        Ending.emplace_back(std::move(ReceiveThread), Current);
    else if (ReceiveThread.joinable())
        ReceiveThread.join();
    // A thread left to end is past its last receive, so the socket closes now: the port is free
    // for the next start even while that thread's handler still runs.
    Current->Socket.Close();
    Current.reset();
    return woken;
}

void UdpListener::Receive(std::shared_ptr<Run> run, size_t capacity)
{
    // The receive reports a longer datagram's whole length, which tells it apart.
    std::vector<uint8_t> buffer(capacity);
    sockaddr_in sender{};
    while (run->Running)
    {
        const ssize_t received = run->Socket.Receive(buffer, sender);
        if (received < 0)
        {
            // Not a reason to stop hearing: wait a moment so a lasting error does not spin.
            if (run->Running)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (static_cast<size_t>(received) > capacity || !run->Senders.Allows(sender))
            continue;
        run->Handling = true;
        if (run->Running)
            run->Handle(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(received)), run->Running);
        run->Handling = false;
    }
    run->Finished = true;
}

}
