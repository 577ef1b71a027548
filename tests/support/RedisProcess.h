#pragma once
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <hiredis.h>

#include "server/RedisClient.h"

extern char** environ;

namespace test_support {

// Whether a loopback TCP port can be bound now.
inline bool PortIsFree(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return free;
}

// A random free loopback port whose cluster bus port (+10000) is free too.
inline int FreePort() {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(20000, 55000);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = pick(random);
        if (PortIsFree(port) && PortIsFree(port + 10000)) return port;
    }
    return 0;
}

// Starts a program with an argument list (no shell); returns its pid.
inline pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

inline int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A redis-server of the test's own, on a free loopback port, keeping its
// files in a temporary directory; stopped and removed with the object.
class RedisProcess {
public:
    explicit RedisProcess(bool clusterNode = false) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorbly-redis-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            problem_ = "cannot create a temporary directory";
            return;
        }
        dir_ = pattern;
        // Another test may take the port between the check and the bind: then
        // the server exits at once, and another port is tried.
        for (int attempt = 0; attempt < 3 && !Start(clusterNode); ++attempt) {
        }
        if (!Client()) problem_ = "cannot start redis-server on port " + std::to_string(port_);
    }
    ~RedisProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            WaitFor(pid_);
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    int Port() const { return port_; }
    // Empty once the server answers; else what went wrong.
    const std::string& Problem() const { return problem_; }
    std::unique_ptr<RedisClient> Client() const {
        std::string error;
        return RedisClient::Connect("127.0.0.1", port_, error);
    }

private:
    bool Start(bool clusterNode) {
        port_ = FreePort();
        std::vector<std::string> args{"redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1",
                                      "--dir", dir_.string(), "--save", "", "--appendonly", "no",
                                      "--protected-mode", "yes", "--loglevel", "warning"};
        if (clusterNode) {
            args.insert(args.end(), {"--cluster-enabled", "yes", "--cluster-config-file",
                                     (dir_ / "nodes.conf").string()});
        }
        pid_ = Spawn(args);
        for (int i = 0; pid_ > 0 && i < 200; ++i) {
            if (Client()) return true;
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            WaitFor(pid_);
            pid_ = 0;
        }
        return false;
    }

    std::filesystem::path dir_;
    int port_ = 0;
    pid_t pid_ = 0;
    std::string problem_;
};

// Three cluster nodes on loopback, joined into one cluster that serves every slot.
class RedisCluster {
public:
    RedisCluster() {
        for (int i = 0; i < 3; ++i) nodes_.push_back(std::make_unique<RedisProcess>(true));
        std::vector<std::string> args{"redis-cli", "--cluster", "create"};
        for (const auto& node : nodes_) args.push_back("127.0.0.1:" + std::to_string(node->Port()));
        args.insert(args.end(), {"--cluster-replicas", "0", "--cluster-yes"});
        const pid_t creator = Spawn(args);
        if (creator <= 0 || WaitFor(creator) != 0) problem_ = "redis-cli --cluster create failed";
        for (int i = 0; i < 300 && !Ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (problem_.empty() && !Ready()) problem_ = "the cluster did not come up";
    }
    int Port() const { return nodes_[0]->Port(); }
    const std::string& Problem() const { return problem_; }
    // Stops one node: the cluster can no longer serve that node's slots.
    void StopNode(std::size_t index) { nodes_[index].reset(); }

private:
    // Whether every node itself says the cluster is up (asked directly, not routed by slot).
    bool Ready() const {
        for (const auto& node : nodes_) {
            redisContext* context = redisConnect("127.0.0.1", node->Port());
            if (!context || context->err) {
                if (context) redisFree(context);
                return false;
            }
            const RedisReply info(static_cast<redisReply*>(redisCommand(context, "CLUSTER INFO")));
            redisFree(context);
            if (info.Text().find("cluster_state:ok") == std::string::npos) return false;
        }
        return true;
    }

    std::vector<std::unique_ptr<RedisProcess>> nodes_;
    std::string problem_;
};

}  // namespace test_support
