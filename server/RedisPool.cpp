/*
 * Lends idle clients, latest returned first, and connects to the seeds in order when none is idle.
 * A Lease returns its client on destruction, so the pool must outlive its leases.
 */
#include "server/RedisPool.h"

RedisPool::Lease RedisPool::Borrow(std::string& error) {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            std::unique_ptr<RedisClient> client = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(client));
        }
    }
    // Connecting happens outside the lock, so a slow seed does not hold up other threads.
    for (const Seed& seed : seeds_) {
        if (std::unique_ptr<RedisClient> client = RedisClient::Connect(seed.host, seed.port, error, login_))
            return Lease(*this, std::move(client));
    }
    return Lease(*this, nullptr);
}

void RedisPool::GiveBack(std::unique_ptr<RedisClient> client, bool broken) {
    if (!client || broken) return;
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(client));
}
