#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace httplib {
class Request;
class Response;
}  // namespace httplib

// One route of the server: a method and a path pattern (a regular
// expression whose groups land in the request's matches), the name it is
// logged and counted under, and the largest body it reads. Bodies are read
// whole, however they are sent, before the handler runs; a larger one is
// answered 413 unread.
struct Route {
    using Handler = std::function<void(const httplib::Request& request, httplib::Response& response)>;

    std::string method;
    std::string pattern;
    std::string name;
    std::size_t maxBody = 0;
    Handler handler;
};
