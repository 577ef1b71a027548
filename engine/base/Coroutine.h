#pragma once

// The standard library's coroutine support under one name, wherever this
// library keeps it: <coroutine>, or <experimental/coroutine> in a libc++
// that predates it (the web build's), whose compiler then looks there for it.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
