/*
 * Keeps named secrets in the desktop secret service when it answers, and otherwise in a
 * PreferencesStore file with owner-only rights. Get, Set and Remove first go through
 * ServiceAvailable(), which probes the service once per store and remembers the answer in
 * serviceOk_; a failed lookup or store clears that flag, so later calls go straight to the file. A
 * secret found only in the file moves to the service on a Get while the service works. Requests
 * are asynchronous underneath, but ServiceCall waits for them, so callers see blocking calls.
 */
#include "platform/services/CredentialStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/engine/Debug.h"
#include "platform/services/Paths.h"
#include "platform/services/PreferencesStore.h"

#ifdef MIREKKO_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

namespace mk {

namespace {

#ifdef MIREKKO_HAVE_LIBSECRET
// How long one request to the secret service may take before we give up on it
// for the rest of the run.
constexpr guint kServiceTimeoutMs = 1500;

// Built once and kept for the whole run, since libsecret gets a pointer to it on each request. The
// two attributes together identify an entry, so the same name under two data directories gives two
// entries.
const SecretSchema* Schema() {
  static const SecretSchema schema = {
      "org.mirekko.Credential",
      SECRET_SCHEMA_NONE,
      {
          {"name", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"datadir", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// Runs one asynchronous libsecret call on a private main context with a
// time-out, so a bus that never answers cannot hang the game.
struct ServiceCall {
  GMainContext* ctx = g_main_context_new();
  GCancellable* cancel = g_cancellable_new();
  GAsyncResult* result = nullptr;
  // The context must be the thread's default before the request starts, because GLib delivers an
  // asynchronous result to the context that was default at that moment. One object serves one
  // request, since result is not cleared between waits.
  ServiceCall() { g_main_context_push_thread_default(ctx); }
  ~ServiceCall() {
    if (result) g_object_unref(result);
    g_object_unref(cancel);
    g_main_context_pop_thread_default(ctx);
    g_main_context_unref(ctx);
  }
  static void Done(GObject*, GAsyncResult* res, gpointer self) {
    // GLib only guarantees the result during the callback, so a reference is taken for the finish
    // call after Wait() and dropped in the destructor.
    static_cast<ServiceCall*>(self)->result = G_ASYNC_RESULT(g_object_ref(res));
  }
  static gboolean Expire(gpointer self) {
    g_cancellable_cancel(static_cast<ServiceCall*>(self)->cancel);
    return G_SOURCE_REMOVE;
  }
  // Runs the private context until Done has set result. The time-out does not end the loop itself:
  // Expire cancels the request, the cancelled request still reports through Done, and the finish
  // call then returns an error.
  void Wait() {
    GSource* timer = g_timeout_source_new(kServiceTimeoutMs);
    g_source_set_callback(timer, &ServiceCall::Expire, this, nullptr);
    g_source_attach(timer, ctx);
    while (!result) g_main_context_iteration(ctx, TRUE);
    g_source_destroy(timer);
    g_source_unref(timer);
  }
};

void LogServiceError(const char* what, GError* err) {
  Debug::LogWarning(std::string("The secret service did not ") + what + " (" + (err ? err->message : "no answer") +
                    "); secrets are kept in the owner-only credentials file instead.");
}

// Only a session bus that exists is asked: asking without one would make
// GLib try to start a bus of its own.
bool SessionBusPresent() {
  const char* addr = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (addr && addr[0]) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !runtime[0]) return false;
  struct stat st {};
  return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}
#endif

}  // namespace

CredentialStore::CredentialStore(std::string dir, Backend backend) : dir_(std::move(dir)), backend_(backend) {}
CredentialStore::~CredentialStore() = default;

namespace {
std::unique_ptr<CredentialStore>& SharedSlot() {
  static std::unique_ptr<CredentialStore> shared;
  return shared;
}
}  // namespace

void CredentialStore::ResetShared() { SharedSlot().reset(); }

CredentialStore& CredentialStore::Shared() {
  auto& shared = SharedSlot();
  std::string dir = DataDir();
  // A store is tied to one data directory, so a changed directory replaces it, and references from
  // earlier calls to Shared() are then dangling.
  if (!shared || shared->dir() != dir) {
    const char* env = std::getenv("MIREKKO_CREDENTIALS");
    bool fileOnly = DataDirIsTemporary() || (env && std::strcmp(env, "file") == 0);
    shared = std::make_unique<CredentialStore>(dir, fileOnly ? Backend::FileOnly : Backend::Auto);
  }
  return *shared;
}

std::string CredentialStore::filePath() const { return dir_ + "/" + FILE_NAME; }

PreferencesStore& CredentialStore::File() {
  if (!file_) {
    std::string path = filePath();
    // A copy someone made readable to others is closed again before use.
    struct stat st {};
    // The mask 077 picks the group and other bits: 0644 & 077 is 044, so the file is restricted,
    // while 0600 gives 0 and is left alone.
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
      if (::chmod(path.c_str(), 0600) == 0)
        Debug::LogWarning("The credentials file " + path + " was readable by others; it is now owner-only.");
      else
        Debug::LogWarning("The credentials file " + path + " is readable by others and could not be restricted.");
    }
    file_ = std::make_unique<PreferencesStore>(path, 0600);
  }
  return *file_;
}

bool CredentialStore::ServiceAvailable() {
#ifdef MIREKKO_HAVE_LIBSECRET
  if (serviceChecked_) return serviceOk_;
  // Set before the probe, so each early return below also counts as the final answer: serviceOk_
  // is still false and no later call asks again.
  serviceChecked_ = true;
  if (backend_ != Backend::Auto) return false;
  if (!SessionBusPresent()) {
    Debug::Log("No desktop session bus; secrets are kept in the owner-only credentials file " + filePath() + ".");
    return false;
  }
  // A harmless lookup tells whether a service answers at all.
  ServiceCall call;
  secret_password_lookup(Schema(), call.cancel, &ServiceCall::Done, &call, "name", "", "datadir", dir_.c_str(),
                         nullptr);
  call.Wait();
  GError* err = nullptr;
  gchar* found = secret_password_lookup_finish(call.result, &err);
  if (found) secret_password_free(found);
  // Finding nothing is also a good answer; only an error means the service cannot be used.
  serviceOk_ = err == nullptr;
  if (err) {
    LogServiceError("answer", err);
    g_error_free(err);
  }
  return serviceOk_;
#else
  return false;
#endif
}

std::optional<std::string> CredentialStore::Get(const std::string& name) {
#ifdef MIREKKO_HAVE_LIBSECRET
  if (ServiceAvailable()) {
    ServiceCall call;
    secret_password_lookup(Schema(), call.cancel, &ServiceCall::Done, &call, "name", name.c_str(), "datadir",
                           dir_.c_str(), nullptr);
    call.Wait();
    GError* err = nullptr;
    gchar* found = secret_password_lookup_finish(call.result, &err);
    if (err) {
      LogServiceError("return a secret", err);
      g_error_free(err);
      // Leaves the service alone for the rest of this store's life and lets this call go on with
      // the file.
      serviceOk_ = false;
    } else if (found) {
      std::string secret = found;
      secret_password_free(found);
      return secret;
    }
  }
#endif
  PreferencesStore& file = File();
  if (!file.HasKey(name)) return std::nullopt;
  std::string secret = file.GetString(name);
  // Kept in the file while the service was away: Set moves it to the service.
  if (serviceOk_) Set(name, secret);
  return secret;
}

bool CredentialStore::Set(const std::string& name, const std::string& secret) {
#ifdef MIREKKO_HAVE_LIBSECRET
  if (ServiceAvailable()) {
    ServiceCall call;
    std::string label = "Mirekko " + name;
    secret_password_store(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), call.cancel,
                          &ServiceCall::Done, &call, "name", name.c_str(), "datadir", dir_.c_str(), nullptr);
    call.Wait();
    GError* err = nullptr;
    gboolean ok = secret_password_store_finish(call.result, &err);
    if (ok && !err) {
      // The file copy goes only after the service has accepted the secret, so a failed store
      // leaves it in place. It must go then, or a later fall back to the file could return an
      // outdated value.
      PreferencesStore& file = File();
      if (file.HasKey(name)) file.DeleteKey(name);
      return true;
    }
    LogServiceError("store a secret", err);
    if (err) g_error_free(err);
    serviceOk_ = false;
  }
#endif
  return File().SetString(name, secret);
}

void CredentialStore::Remove(const std::string& name) {
#ifdef MIREKKO_HAVE_LIBSECRET
  if (ServiceAvailable()) {
    ServiceCall call;
    secret_password_clear(Schema(), call.cancel, &ServiceCall::Done, &call, "name", name.c_str(), "datadir",
                          dir_.c_str(), nullptr);
    call.Wait();
    GError* err = nullptr;
    secret_password_clear_finish(call.result, &err);
    if (err) g_error_free(err);
  }
#endif
  // The file is cleared even when the service answered, because Get falls back to it and would
  // move a leftover copy back into the service.
  PreferencesStore& file = File();
  if (file.HasKey(name)) file.DeleteKey(name);
}

}  // namespace mk
