/*
 * Sends commands through hiredis to a single Redis server or to the right node of a cluster.
 * Connect registers the given address as node 0, opens it and loads the slot map; Command then
 * turns a key into a slot, the slot into a node index, and lets Send do the exchange. Nodes are
 * only ever appended, so the indices kept in the slot map stay valid, and their connections open
 * on first use. An empty reply means no answer was had, while a refusal by the server is a reply
 * of its own.
 */
#include "server/RedisClient.h"

#include <hiredis.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr int kSlotCount = 16384;
constexpr timeval kConnectTimeout{1, 0};
constexpr timeval kCommandTimeout{2, 0};
// The first send is not counted, so a command goes out at most six times through Command's loop.
constexpr int kMaxRedirections = 5;

// The CRC16 that Redis Cluster prescribes, polynomial 0x1021 starting from 0; "123456789" gives
// 0x31C3. A different variant would send keys to the wrong nodes.
std::uint16_t Crc16(const char* data, std::size_t size) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= static_cast<std::uint16_t>(static_cast<unsigned char>(data[i]) << 8);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021) : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

// "MOVED 3999 127.0.0.1:6381" or "ASK 3999 127.0.0.1:6381": the node named.
bool ParseRedirection(const std::string& text, std::string& host, int& port) {
    // Searching from the end keeps the colons of an IPv6 host: "ASK 3999 ::1:6381" gives host
    // "::1" and port 6381. A port that is not a number becomes 0 and is refused.
    const auto space = text.rfind(' ');
    const auto colon = text.rfind(':');
    if (space == std::string::npos || colon == std::string::npos || colon < space) return false;
    host = text.substr(space + 1, colon - space - 1);
    port = std::atoi(text.c_str() + colon + 1);
    return port > 0;
}
}  // namespace

// Copies share one reply, and the last one frees it. The deleter also runs for a null pointer,
// which freeReplyObject accepts.
RedisReply::RedisReply(redisReply* reply) : reply_(reply, [](redisReply* r) { freeReplyObject(r); }) {}
bool RedisReply::IsNull() const { return !reply_ || reply_->type == REDIS_REPLY_NIL; }
bool RedisReply::IsError() const { return reply_ && reply_->type == REDIS_REPLY_ERROR; }
bool RedisReply::IsInteger() const { return reply_ && reply_->type == REDIS_REPLY_INTEGER; }
long long RedisReply::Integer() const { return reply_ ? reply_->integer : 0; }
std::string RedisReply::Text() const { return TextOf(reply_.get()); }
// Anything but an array has size 0, so Element gives null and TextOf turns that into an empty
// text. Callers can thus read elements without checking the type first.
std::size_t RedisReply::Size() const { return reply_ && reply_->type == REDIS_REPLY_ARRAY ? reply_->elements : 0; }
const redisReply* RedisReply::Element(std::size_t i) const { return i < Size() ? reply_->element[i] : nullptr; }

std::string RedisReply::TextOf(const redisReply* reply) {
    if (!reply) return {};
    if (reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS || reply->type == REDIS_REPLY_ERROR)
        return std::string(reply->str, reply->len);
    if (reply->type == REDIS_REPLY_INTEGER) return std::to_string(reply->integer);
    return {};
}

RedisClient::~RedisClient() {
    for (Node& node : nodes_)
        if (node.context) redisFree(node.context);
}

// Only the text between the first brace pair counts: "zorbly:{board:Egypt.Hard}:names" hashes
// "board:Egypt.Hard". With no closing brace or nothing between them, the whole key is hashed.
std::uint16_t RedisClient::SlotOf(const std::string& key) {
    const auto open = key.find('{');
    if (open != std::string::npos) {
        const auto close = key.find('}', open + 1);
        if (close != std::string::npos && close > open + 1)
            return Crc16(key.data() + open + 1, close - open - 1) % kSlotCount;
    }
    return Crc16(key.data(), key.size()) % kSlotCount;
}

std::unique_ptr<RedisClient> RedisClient::Connect(const std::string& host, int port, std::string& error,
                                                  const Login& login) {
    std::unique_ptr<RedisClient> client(new RedisClient());
    client->login_ = login;
    client->NodeFor(host, port);
    if (!client->ContextOf(0, error)) return nullptr;
    if (!client->LoadSlots(error)) return nullptr;
    return client;
}

int RedisClient::NodeFor(const std::string& host, int port) {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].host == host && nodes_[i].port == port) return static_cast<int>(i);
    nodes_.push_back({host, port, nullptr});
    return static_cast<int>(nodes_.size() - 1);
}

redisContext* RedisClient::ContextOf(int node, std::string& error) {
    Node& n = nodes_[static_cast<std::size_t>(node)];
    // A hiredis context with an error set cannot be used again, so it is freed and a new one
    // opened.
    if (n.context && n.context->err == 0) return n.context;
    if (n.context) {
        redisFree(n.context);
        n.context = nullptr;
    }
    redisContext* context = redisConnectWithTimeout(n.host.c_str(), n.port, kConnectTimeout);
    if (!context || context->err) {
        error = "cannot reach the score store at " + n.host + ":" + std::to_string(n.port) + ": " +
                (context ? context->errstr : "out of memory");
        if (context) redisFree(context);
        return nullptr;
    }
    redisSetTimeout(context, kCommandTimeout);
    // Talks to the new context directly, because Send would call ContextOf again before this
    // connection is stored.
    const auto greet = [&](std::vector<std::string> args, const char* what) {
        std::vector<const char*> argv;
        std::vector<std::size_t> lengths;
        for (const std::string& arg : args) {
            argv.push_back(arg.data());
            lengths.push_back(arg.size());
        }
        const RedisReply reply(static_cast<redisReply*>(
            redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data())));
        if (reply && !reply.IsError()) return true;
        // The reply's text, never the password.
        error = std::string("the score store at ") + n.host + ":" + std::to_string(n.port) + " refused " + what +
                (reply ? ": " + reply.Text() : std::string());
        return false;
    };
    // AUTH comes first, since a server that wants a password refuses SELECT before it.
    if ((!login_.password.empty() && !greet({"AUTH", login_.password}, "the password")) ||
        (login_.database != 0 && !greet({"SELECT", std::to_string(login_.database)}, "the database"))) {
        redisFree(context);
        return nullptr;
    }
    // Stored only after the login went through, so a refused connection is never reused.
    n.context = context;
    return context;
}

bool RedisClient::LoadSlots(std::string& error) {
    const RedisReply reply = Send(0, {"CLUSTER", "SLOTS"}, error, false);
    if (!reply) return false;
    // A server without cluster support answers this command with an error, which is taken to mean
    // a single server.
    if (reply.IsError()) {
        cluster_ = false;
        return true;
    }
    cluster_ = true;
    // Slots that no range names stay at -1. The old map is cleared only once a new answer is in
    // hand, so a failed reload keeps it.
    slots_.assign(kSlotCount, -1);
    for (std::size_t i = 0; i < reply.Size(); ++i) {
        const redisReply* range = reply.Element(i);
        if (!range || range->elements < 3 || range->element[2]->elements < 2) continue;
        const long long first = range->element[0]->integer;
        const long long last = range->element[1]->integer;
        const redisReply* master = range->element[2];
        std::string host = RedisReply::TextOf(master->element[0]);
        // An empty host stands for the node that was asked, which is node 0.
        if (host.empty()) host = nodes_[0].host;
        const int node = NodeFor(host, static_cast<int>(master->element[1]->integer));
        // Both ends belong to the range, so 0 to 5460 fills 5461 slots. The second bound keeps
        // writes inside the map.
        for (long long slot = first; slot <= last && slot < kSlotCount; ++slot) slots_[static_cast<std::size_t>(slot)] = node;
    }
    return true;
}

RedisReply RedisClient::Send(int node, const std::vector<std::string>& args, std::string& error, bool asking) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& arg : args) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    // A connection that broke since its last use is opened again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        redisContext* context = ContextOf(node, error);
        if (!context) return {};
        // ASKING holds for just the next command on the same connection, so it is repeated on each
        // attempt.
        if (asking) {
            if (void* reply = redisCommand(context, "ASKING")) freeReplyObject(reply);
        }
        auto* raw = static_cast<redisReply*>(
            redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data()));
        if (raw) return RedisReply(raw);
        error = std::string("the score store stopped answering: ") + context->errstr;
    }
    return {};
}

RedisReply RedisClient::Command(const std::vector<std::string>& args, const std::string& key, std::string& error) {
    int node = 0;
    if (cluster_) {
        node = slots_[SlotOf(key)];
        // A slot without a known owner goes to node 0, whose redirection can name the right one.
        if (node < 0) node = 0;
    }
    bool asking = false;
    for (int hop = 0; hop <= kMaxRedirections; ++hop) {
        RedisReply reply = Send(node, args, error, asking);
        asking = false;
        if (!reply || !reply.IsError()) return reply;
        const std::string text = reply.Text();
        std::string host;
        int port = 0;
        const bool moved = text.rfind("MOVED ", 0) == 0;
        const bool ask = text.rfind("ASK ", 0) == 0;
        if ((!moved && !ask) || !ParseRedirection(text, host, port)) return reply;
        node = NodeFor(host, port);
        // MOVED is lasting, so the map is reloaded; ASK concerns this one command while a slot
        // migrates, so the map stays. A failed reload is ignored because the redirection already
        // named the node.
        if (moved) {
            std::string ignored;
            LoadSlots(ignored);
        }
        asking = ask;
    }
    error = "the score store keeps redirecting the command";
    return {};
}

bool RedisClient::Check(std::string& error) {
    std::vector<int> nodes{0};
    if (cluster_) {
        const RedisReply info = Send(0, {"CLUSTER", "INFO"}, error, false);
        if (!info) return false;
        if (info.Text().find("cluster_state:ok") == std::string::npos) {
            error = "the score store's cluster is down";
            return false;
        }
        // Adds each slot owner once, so a node serving thousands of slots gets a single PING.
        for (int node : slots_)
            if (node >= 0 && std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
    }
    for (int node : nodes) {
        const RedisReply pong = Send(node, {"PING"}, error, false);
        if (!pong) return false;
        // An answer can still be a refusal, such as LOADING while the server reads its data set.
        if (pong.IsError()) {
            error = "the score store refused PING: " + pong.Text();
            return false;
        }
    }
    return true;
}
