// Timed step sequences as C++20 coroutines.
//
//   Coroutine Blink() {
//     co_await WaitForSeconds(0.5f);   // game-clock seconds
//     co_await NextFrame();            // one frame
//     co_await someAsyncOperation;     // a scene load, an HTTP request
//     co_await OtherSequence();        // a nested sequence, started at once
//   }
//   StartCoroutine(Blink());
//
// A sequence is owned by the behaviour that started it and dies with it, so
// a sequence never outlives the object whose members it touches. The engine
// resumes sequences once a frame, after all updates (Engine::Step).
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace mk {

/// Something a sequence can wait for: a scene load, an HTTP request...
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  /// 0..1; operations that cannot tell report 0 until done.
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

class Coroutine {
 public:
  struct promise_type {
    std::function<bool()> ready;        ///< wait condition; empty = ready
    std::unique_ptr<Coroutine> child;   ///< nested sequence being awaited
    Coroutine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h);
  Coroutine(Coroutine&& o) noexcept;
  Coroutine& operator=(Coroutine&& o) noexcept;
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine();

  /// Resumes the sequence if what it waits for is ready; true when finished.
  bool Tick();
  bool done() const { return !h_ || h_.done(); }
  uint64_t id() const { return id_; }

  // Awaiting a nested sequence.
  bool await_ready() const noexcept { return done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle h_;
  uint64_t id_ = 0;
};

/// Identifies a running sequence for StopCoroutine.
struct CoroutineHandle {
  uint64_t id = 0;
};

/// Waits until `seconds` of game time have passed.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits until `seconds` of real time have passed.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits for the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits until the predicate is true (checked once a frame).
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(Coroutine::Handle h) const { h.promise().ready = predicate; }
  void await_resume() const noexcept {}
};

/// Waits for an asynchronous operation held by shared pointer.
template <class Op>
struct OperationAwaiter {
  std::shared_ptr<Op> op;
  bool await_ready() const { return !op || op->isDone(); }
  void await_suspend(Coroutine::Handle h) const {
    auto keep = op;
    h.promise().ready = [keep] { return keep->isDone(); };
  }
  std::shared_ptr<Op> await_resume() const { return op; }
};

template <class Op>
  requires std::is_base_of_v<AsyncOperation, Op>
OperationAwaiter<Op> operator co_await(std::shared_ptr<Op> op) {
  return {std::move(op)};
}

}  // namespace mk
