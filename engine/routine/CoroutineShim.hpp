#pragma once
// The web toolchain ships only the experimental coroutine header; everything else uses <coroutine>.
#if __has_include(<coroutine>) && !defined(QF_FORCE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng::coro
#endif
