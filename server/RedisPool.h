#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/RedisClient.h"

// Connections to the score store shared by the server's request threads:
// a thread borrows one for a request and gives it back, so connections are
// opened once and reused. A connection that failed is dropped, not returned.
class RedisPool {
public:
    struct Seed {
        std::string host;
        int port = 0;
    };
    // `seeds`: a Redis server, or nodes of a cluster, tried in turn.
    RedisPool(std::vector<Seed> seeds, RedisClient::Login login)
        : seeds_(std::move(seeds)), login_(std::move(login)) {}

    class Lease {
    public:
        Lease(RedisPool& pool, std::unique_ptr<RedisClient> client) : pool_(pool), client_(std::move(client)) {}
        ~Lease() { pool_.GiveBack(std::move(client_), broken_); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        RedisClient* operator->() const { return client_.get(); }
        explicit operator bool() const { return client_ != nullptr; }
        // The connection failed during this lease and is closed on return.
        void MarkBroken() { broken_ = true; }

    private:
        RedisPool& pool_;
        std::unique_ptr<RedisClient> client_;
        bool broken_ = false;
    };

    // A connection, or an empty lease with `error` set when none can be opened.
    Lease Borrow(std::string& error);

private:
    void GiveBack(std::unique_ptr<RedisClient> client, bool broken);

    std::vector<Seed> seeds_;
    RedisClient::Login login_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<RedisClient>> idle_;
};
