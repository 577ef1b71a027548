#pragma once
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// Keeps clients from holding the server's request threads: a connection to
// the listening port must bring each request whole (headers and body) within
// a deadline, or it is shut; and one address may hold only so many
// connections (the newest beyond that are shut). It finds the connections by
// looking at the process's sockets a few times a second, so it needs nothing
// from the HTTP server but two calls a request: Handling() once the request
// has arrived whole (the deadline waits while it is handled) and Answered()
// once its response has gone (the next request of a kept-alive connection
// gets a deadline of its own, counted from then plus the keep-alive wait).
class SlowClientGuard {
public:
    using Clock = std::chrono::steady_clock;

    SlowClientGuard(std::chrono::milliseconds requestDeadline, std::chrono::milliseconds keepAlive,
                    int connectionsPerAddress);
    ~SlowClientGuard();
    SlowClientGuard(const SlowClientGuard&) = delete;
    SlowClientGuard& operator=(const SlowClientGuard&) = delete;

    // Starts watching the connections accepted on `port`.
    void Start(int port);
    void Handling(const std::string& address, int port);
    void Answered(const std::string& address, int port);

private:
    struct Connection {
        Clock::time_point deadline;
        Clock::time_point seen;
        Clock::time_point touched;
        bool present = false;
    };

    void Watch();
    void Scan(Clock::time_point now);

    const std::chrono::milliseconds requestDeadline_;
    const std::chrono::milliseconds keepAlive_;
    const int connectionsPerAddress_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    // By the peer's "address port".
    std::map<std::string, Connection> connections_;
    bool stopping_ = false;
    std::thread watchdog_;
};
