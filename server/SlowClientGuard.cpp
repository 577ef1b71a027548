/*
 * Shuts connections that are too slow or too many, from a watchdog thread that lists the process's
 * own descriptors in /proc/self/fd. Each scan matches accepted sockets to entries in connections_
 * by the peer's address and port, gives new ones a deadline, and shuts those past it or beyond the
 * limit of their address. Request threads move the deadlines in the same map through Handling()
 * and Answered(), so mutex_ guards it. Start() has to come first for anything to be watched, and
 * the destructor stops and joins the thread.
 */
#include "server/SlowClientGuard.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Also the precision of the deadlines: a connection is noticed, and later shut, up to about one
// interval late.
constexpr std::chrono::milliseconds kScanInterval{200};

std::string Key(const std::string& address, int port) { return address + " " + std::to_string(port); }

// The peer of a TCP socket accepted on `localPort`, as "address port"; empty for any other descriptor.
std::string PeerOf(int fd, int localPort, std::string& address) {
    sockaddr_storage local{}, peer{};
    socklen_t localSize = sizeof local, peerSize = sizeof peer;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) return {};
    // A listening socket has no peer, so this call fails for it and the listener is left out of
    // the scan.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) return {};
    char text[INET6_ADDRSTRLEN] = {};
    int ownPort = 0, peerPort = 0;
    if (local.ss_family == AF_INET && peer.ss_family == AF_INET) {
        ownPort = ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
        peerPort = ntohs(reinterpret_cast<sockaddr_in*>(&peer)->sin_port);
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&peer)->sin_addr, text, sizeof text);
    } else if (local.ss_family == AF_INET6 && peer.ss_family == AF_INET6) {
        ownPort = ntohs(reinterpret_cast<sockaddr_in6*>(&local)->sin6_port);
        peerPort = ntohs(reinterpret_cast<sockaddr_in6*>(&peer)->sin6_port);
        ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&peer)->sin6_addr, text, sizeof text);
    } else {
        return {};
    }
    // The local port tells accepted connections from the process's other sockets. `address` is
    // written only once this has matched.
    if (ownPort != localPort) return {};
    address = text;
    return Key(address, peerPort);
}

}  // namespace

SlowClientGuard::SlowClientGuard(std::chrono::milliseconds requestDeadline, std::chrono::milliseconds keepAlive,
                                 int connectionsPerAddress)
    : requestDeadline_(requestDeadline), keepAlive_(keepAlive), connectionsPerAddress_(connectionsPerAddress) {}

// Joins before the members are destroyed, since the thread uses them until it ends. A guard that
// was never started has no thread to join.
SlowClientGuard::~SlowClientGuard() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (watchdog_.joinable()) watchdog_.join();
}

// port_ is set before the thread exists, so Scan may read it without the lock. Call this once:
// assigning over a running std::thread ends the program.
void SlowClientGuard::Start(int port) {
    port_ = port;
    watchdog_ = std::thread([this] { Watch(); });
}

void SlowClientGuard::Handling(const std::string& address, int port) {
    std::lock_guard lock(mutex_);
    Connection& connection = connections_[Key(address, port)];
    // No deadline passes while the request is handled, however long the answer takes.
    connection.deadline = Clock::time_point::max();
    connection.touched = Clock::now();
}

void SlowClientGuard::Answered(const std::string& address, int port) {
    std::lock_guard lock(mutex_);
    Connection& connection = connections_[Key(address, port)];
    connection.touched = Clock::now();
    // With a keep-alive of 5 s and a request deadline of 10 s, the next request must be complete
    // within 15 s of this answer.
    connection.deadline = connection.touched + keepAlive_ + requestDeadline_;
}

void SlowClientGuard::Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, kScanInterval);
        if (stopping_) break;
        // Scan takes mutex_ itself, and a std::mutex must not be locked twice by one thread.
        lock.unlock();
        Scan(Clock::now());
        lock.lock();
    }
}

void SlowClientGuard::Scan(Clock::time_point now) {
    const std::unique_ptr<DIR, int (*)(DIR*)> fds(::opendir("/proc/self/fd"), ::closedir);
    if (!fds) return;
    struct Open {
        int fd;
        std::string key;
        std::string address;
    };
    std::vector<Open> open;
    while (const dirent* entry = ::readdir(fds.get())) {
        const int fd = std::atoi(entry->d_name);
        // Skips the standard streams and the descriptor of this listing. "." and ".." go too, as
        // atoi turns them into 0.
        if (fd <= 2 || fd == ::dirfd(fds.get())) continue;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
        std::string address;
        std::string key = PeerOf(fd, port_, address);
        if (!key.empty()) open.push_back({fd, std::move(key), std::move(address)});
    }
    std::lock_guard lock(mutex_);
    for (auto& [key, connection] : connections_) connection.present = false;
    std::map<std::string, std::vector<std::pair<Clock::time_point, const Open*>>> byAddress;
    // These pointers, like those in byAddress, point into `open`, which must not grow from here
    // on.
    std::vector<const Open*> shut;
    for (const Open& o : open) {
        auto [found, fresh] = connections_.try_emplace(o.key);
        Connection& connection = found->second;
        if (fresh) {
            connection.deadline = now + requestDeadline_;
            connection.seen = now;
        }
        connection.present = true;
        if (connection.deadline <= now) {
            shut.push_back(&o);
            // Keeps the next scans from shutting it again while its owner has yet to close it.
            connection.deadline = Clock::time_point::max();
        }
        byAddress[o.address].push_back({connection.seen, &o});
    }
    for (auto& [address, held] : byAddress) {
        if (static_cast<int>(held.size()) <= connectionsPerAddress_) continue;
        // Oldest first by the time first seen, so the ones past the limit are the newest: with a
        // limit of 64 and 66 held, indexes 64 and 65 are shut.
        std::sort(held.begin(), held.end());
        for (std::size_t i = static_cast<std::size_t>(connectionsPerAddress_); i < held.size(); ++i)
            shut.push_back(held[i].second);
    }
    // The blocked read of each returns and its connection closes; a
    // descriptor is asked again first, in case its connection has gone.
    for (const Open* o : shut) {
        std::string address;
        // shutdown ends the traffic but leaves the descriptor open, so closing it remains with its
        // owner.
        if (PeerOf(o->fd, port_, address) == o->key) ::shutdown(o->fd, SHUT_RDWR);
    }
    // Forgets connections that are gone. One touched since `now` is kept even if not present,
    // because it may have been accepted after the descriptors were listed.
    for (auto it = connections_.begin(); it != connections_.end();)
        it = it->second.present || it->second.touched >= now ? std::next(it) : connections_.erase(it);
}
