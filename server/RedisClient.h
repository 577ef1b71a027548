#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

// One reply of the store, freed with it.
class RedisReply {
public:
    RedisReply() = default;
    explicit RedisReply(redisReply* reply);
    bool IsNull() const;
    bool IsError() const;
    bool IsInteger() const;
    long long Integer() const;
    // The text of a string, status or error reply.
    std::string Text() const;
    std::size_t Size() const;
    // An element of an array reply.
    const redisReply* Element(std::size_t i) const;
    static std::string TextOf(const redisReply* reply);
    explicit operator bool() const { return reply_ != nullptr; }

private:
    std::shared_ptr<redisReply> reply_;
};

// What each connection to the store sends first: AUTH with the password,
// SELECT of the database (a cluster has only database 0).
struct RedisLogin {
    std::string password;
    int database = 0;
};

// A connection to the score store, one Redis server or a Redis Cluster. With
// a cluster it learns which node serves which hash slot, sends each command
// to the node of its key's slot, and follows MOVED and ASK redirections.
// Not thread-safe: one client per thread at a time (see RedisPool).
class RedisClient {
public:
    ~RedisClient();
    RedisClient(const RedisClient&) = delete;
    RedisClient& operator=(const RedisClient&) = delete;

    using Login = RedisLogin;

    // Connects to the node at host:port; null with `error` set when it cannot.
    static std::unique_ptr<RedisClient> Connect(const std::string& host, int port, std::string& error,
                                                const Login& login = {});
    // The hash slot of a key: CRC16 of the key, or of its {hash tag}, modulo 16384.
    static std::uint16_t SlotOf(const std::string& key);

    bool IsCluster() const { return cluster_; }
    // Runs a command; `key` picks the node in a cluster. An empty reply and
    // `error` set when the store cannot be reached; error replies come back
    // as replies.
    RedisReply Command(const std::vector<std::string>& args, const std::string& key, std::string& error);
    // Whether the store can serve now: every node answers, and a cluster
    // says it is up. False with `error` set when not.
    bool Check(std::string& error);

private:
    struct Node {
        std::string host;
        int port = 0;
        redisContext* context = nullptr;
    };

    RedisClient() = default;
    bool LoadSlots(std::string& error);
    int NodeFor(const std::string& host, int port);
    redisContext* ContextOf(int node, std::string& error);
    RedisReply Send(int node, const std::vector<std::string>& args, std::string& error, bool asking);

    Login login_;
    std::vector<Node> nodes_;
    std::vector<int> slots_;
    bool cluster_ = false;
};
