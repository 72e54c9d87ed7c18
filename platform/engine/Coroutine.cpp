/*
 * Runs timed sequences by polling: an awaiter stores a condition or a nested sequence in the
 * promise, and Tick resumes the body once that is satisfied. Each Coroutine object solely owns its
 * frame and destroys it. A nested sequence is moved into its parent's promise, so ticking or
 * destroying the outermost one covers the whole chain.
 */
#include "platform/engine/Coroutine.h"

#include <exception>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace mk {

namespace {
uint64_t g_nextId = 1;
}

Coroutine Coroutine::promise_type::get_return_object() { return Coroutine(Handle::from_promise(*this)); }

// Once this returns, the sequence counts as finished, so a parent awaiting it carries on as after
// a normal end.
void Coroutine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("a timed sequence stopped with an error: ") + e.what());
  } catch (...) {
    Debug::LogError("a timed sequence stopped with an unknown error");
  }
}

Coroutine::Coroutine(Handle h) : h_(h), id_(g_nextId++) {}

Coroutine::Coroutine(Coroutine&& o) noexcept : h_(o.h_), id_(o.id_) {
  o.h_ = {};
  o.id_ = 0;
}

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    id_ = o.id_;
    o.h_ = {};
    o.id_ = 0;
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (h_) h_.destroy();
}

bool Coroutine::Tick() {
  if (done()) return true;
  auto& p = h_.promise();
  if (p.child) {
    if (!p.child->Tick()) return false;
    p.child.reset();
  } else if (p.ready && !p.ready()) {
    return false;
  }
  // Must be cleared before resuming, because the body may store its next condition while it runs.
  p.ready = nullptr;
  h_.resume();
  return h_.done();
}

bool Coroutine::await_suspend(Handle parent) {
  // The nested sequence starts at once, like a fresh StartCoroutine.
  h_.resume();
  // Returning false lets the parent continue without suspending when the nested sequence had
  // nothing to wait for.
  if (h_.done()) return false;
  parent.promise().child = std::make_unique<Coroutine>(std::move(*this));
  return true;
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
  float deadline = Time::time() + seconds;
  h.promise().ready = [deadline] { return Time::time() >= deadline; };
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
  double deadline = Time::realtimeSinceStartup() + seconds;
  h.promise().ready = [deadline] { return Time::realtimeSinceStartup() >= deadline; };
}

void NextFrame::await_suspend(Coroutine::Handle h) const {
  long frame = Time::frameCount();
  // A wait begun in frame 7 is ready from frame 8, so another Tick within frame 7 does not resume
  // it.
  h.promise().ready = [frame] { return Time::frameCount() > frame; };
}

}  // namespace mk
