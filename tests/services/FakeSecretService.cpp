/*
 * Plays the desktop secret service on a given bus, so that a real client library can be tested
 * without a real keyring. The constructor starts a thread that connects, registers the D-Bus
 * objects, claims the service name and then runs a GLib main loop; it blocks until that has worked
 * or failed. Calls arrive on that thread and work on a map of items kept in memory. Tests read
 * copies of the items and the call log under the same mutex. The destructor stops the loop and
 * joins the thread. Built without libsecret, the class just reports that it is not ready.
 */
#include "services/FakeSecretService.h"

#ifdef MIREKKO_HAVE_LIBSECRET
#include <gio/gio.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace mk::test {

namespace {

constexpr const char* kServicePath = "/org/freedesktop/secrets";
// The single collection on offer. Item paths are built under it, such as .../login/i1.
constexpr const char* kCollectionPath = "/org/freedesktop/secrets/collection/login";
constexpr const char* kSessionPath = "/org/freedesktop/secrets/session/s1";

// GDBus checks incoming calls and their argument types against this description before handing
// them on. A method handled in the code below therefore has to be declared here as well, with
// matching types.
constexpr const char* kXml = R"XML(<node>
  <interface name="org.freedesktop.Secret.Service">
    <method name="OpenSession">
      <arg name="algorithm" type="s" direction="in"/><arg name="input" type="v" direction="in"/>
      <arg name="output" type="v" direction="out"/><arg name="result" type="o" direction="out"/>
    </method>
    <method name="SearchItems">
      <arg name="attributes" type="a{ss}" direction="in"/>
      <arg name="unlocked" type="ao" direction="out"/><arg name="locked" type="ao" direction="out"/>
    </method>
    <method name="Unlock">
      <arg name="objects" type="ao" direction="in"/>
      <arg name="unlocked" type="ao" direction="out"/><arg name="prompt" type="o" direction="out"/>
    </method>
    <method name="GetSecrets">
      <arg name="items" type="ao" direction="in"/><arg name="session" type="o" direction="in"/>
      <arg name="secrets" type="a{o(oayays)}" direction="out"/>
    </method>
    <method name="CreateCollection">
      <arg name="properties" type="a{sv}" direction="in"/><arg name="alias" type="s" direction="in"/>
      <arg name="collection" type="o" direction="out"/><arg name="prompt" type="o" direction="out"/>
    </method>
    <method name="ReadAlias">
      <arg name="name" type="s" direction="in"/><arg name="collection" type="o" direction="out"/>
    </method>
    <property name="Collections" type="ao" access="read"/>
  </interface>
  <interface name="org.freedesktop.Secret.Collection">
    <method name="CreateItem">
      <arg name="properties" type="a{sv}" direction="in"/><arg name="secret" type="(oayays)" direction="in"/>
      <arg name="replace" type="b" direction="in"/>
      <arg name="item" type="o" direction="out"/><arg name="prompt" type="o" direction="out"/>
    </method>
    <method name="SearchItems">
      <arg name="attributes" type="a{ss}" direction="in"/><arg name="results" type="ao" direction="out"/>
    </method>
    <property name="Items" type="ao" access="read"/>
    <property name="Label" type="s" access="read"/>
    <property name="Locked" type="b" access="read"/>
    <property name="Created" type="t" access="read"/>
    <property name="Modified" type="t" access="read"/>
  </interface>
  <interface name="org.freedesktop.Secret.Item">
    <method name="Delete"><arg name="prompt" type="o" direction="out"/></method>
    <method name="GetSecret">
      <arg name="session" type="o" direction="in"/><arg name="secret" type="(oayays)" direction="out"/>
    </method>
    <property name="Locked" type="b" access="read"/>
    <property name="Attributes" type="a{ss}" access="read"/>
    <property name="Label" type="s" access="read"/>
    <property name="Created" type="t" access="read"/>
    <property name="Modified" type="t" access="read"/>
  </interface>
  <interface name="org.freedesktop.Secret.Session">
    <method name="Close"/>
  </interface>
</node>)XML";

}  // namespace

// Shared by the service thread and the test's thread. The mutex guards the items, the call log and
// the start-up result. The GLib objects belong to the service thread, which creates and releases
// them; the destructor reaches for ctx and loop just after a successful start.
struct FakeSecretService::State {
  std::string address;
  std::thread thread;
  mutable std::mutex mutex;
  std::condition_variable started;
  // Kept apart from ok because a failed start must also wake the waiting constructor.
  bool done = false;  // start-up finished (well or not)
  bool ok = false;
  std::string error;
  // Ordered by path as text, so lists come out in that order and not by age: i10 stands before i2.
  std::map<std::string, FakeSecretService::Item> items;  // object path -> item
  std::map<std::string, guint> itemRegistrations;
  std::vector<std::string> calls;  // "Interface.Method", in order
  // Not wound back on deletion, so a deleted item's path is not given to a later one.
  int nextItem = 1;
  GMainContext* ctx = nullptr;
  GMainLoop* loop = nullptr;
  GDBusConnection* conn = nullptr;
  GDBusNodeInfo* node = nullptr;

  GDBusInterfaceInfo* Iface(const char* name) { return g_dbus_node_info_lookup_interface(node, name); }

  // Stores the result and sets done under the mutex, then wakes the constructor. Run calls it once
  // on each of its ways through.
  void Finish(bool success, std::string why) {
    std::lock_guard<std::mutex> lock(mutex);
    ok = success;
    error = std::move(why);
    done = true;
    started.notify_all();
  }

  // The result is a floating reference, which the reply built around it takes over. Naming the
  // type when the builder starts makes an empty list valid too.
  static GVariant* ObjectList(const std::vector<std::string>& paths) {
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("ao"));
    for (const auto& p : paths) g_variant_builder_add(&b, "o", p.c_str());
    return g_variant_builder_end(&b);
  }

  // The &s format lends pointers into dict, and the map copies them into strings, so the caller
  // may release dict afterwards.
  static std::map<std::string, std::string> Attributes(GVariant* dict) {
    std::map<std::string, std::string> out;
    GVariantIter it;
    const char *k, *v;
    g_variant_iter_init(&it, dict);
    while (g_variant_iter_next(&it, "{&s&s}", &k, &v)) out[k] = v;
    return out;
  }

  // Call with the mutex held.
  std::vector<std::string> Matching(const std::map<std::string, std::string>& want) const {
    // An item matches when it has each wanted pair; further attributes do not matter. Asking for a
    // name alone finds that name in each data directory, while adding datadir narrows it to one.
    // An empty request matches every item.
    std::vector<std::string> out;
    for (const auto& [path, item] : items) {
      bool all = true;
      for (const auto& [k, v] : want) {
        auto f = item.attributes.find(k);
        if (f == item.attributes.end() || f->second != v) all = false;
      }
      if (all) out.push_back(path);
    }
    return out;
  }

  // Builds the four-part secret of the protocol: session path, parameters, value and content type.
  // The parameters stay empty because a plain session encrypts nothing. The value is passed with
  // its length, so zero bytes inside it survive.
  static GVariant* SecretStruct(const std::string& session, const std::string& secret) {
    GVariant* params = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, "", 0, 1);
    GVariant* value = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, secret.data(), secret.size(), 1);
    return g_variant_new("(o@ay@ays)", session.c_str(), params, value, "text/plain");
  }

  // The setter is null because the properties declared above are read-only. The table is static
  // because registered objects go on using it after this returns.
  static const GDBusInterfaceVTable* VTable() {
    static const GDBusInterfaceVTable vt = {&State::OnCall, &State::OnGetProperty, nullptr, {}};
    return &vt;
  }

  void RegisterItem(const std::string& path) {
    // Runs inside a client call on the service thread, where ctx is the default context, so calls
    // to the new item are delivered to the same loop. The id is kept because Delete needs it to
    // unregister the object.
    guint id = g_dbus_connection_register_object(conn, path.c_str(), Iface("org.freedesktop.Secret.Item"), VTable(),
                                                 this, nullptr, nullptr);
    itemRegistrations[path] = id;
  }

  static void OnCall(GDBusConnection*, const char*, const char* path, const char* iface, const char* method,
                     GVariant* params, GDBusMethodInvocation* inv, gpointer self) {
    // GDBus wants a plain function, so the State comes back through the user data given at
    // registration.
    static_cast<State*>(self)->Handle(path, iface, method, params, inv);
  }

  void Handle(const std::string& path, const std::string& iface, const std::string& method, GVariant* params,
              GDBusMethodInvocation* inv) {
    // Held for the whole call, so a test that reads the items or the log sees the state before or
    // after a request, not halfway through.
    std::unique_lock<std::mutex> lock(mutex);
    // Keeps what follows the last dot of the interface, so org.freedesktop.Secret.Service becomes
    // "Service.OpenSession". Logging comes first, so refused calls are listed too.
    calls.push_back(iface.substr(iface.rfind('.') + 1) + "." + method);
    if (iface == "org.freedesktop.Secret.Service") {
      if (method == "OpenSession") {
        const char* algorithm = nullptr;
        g_variant_get_child(params, 0, "&s", &algorithm);
        // libsecret asks for an encrypted session first and falls back to a plain one on this
        // particular error, so the refusal is part of a normal start.
        if (std::string(algorithm) != "plain") {
          g_dbus_method_invocation_return_dbus_error(inv, "org.freedesktop.DBus.Error.NotSupported",
                                                     "only plain sessions here");
          return;
        }
        g_dbus_method_invocation_return_value(inv, g_variant_new("(vo)", g_variant_new_string(""), kSessionPath));
      } else if (method == "SearchItems") {
        GVariant* dict = g_variant_get_child_value(params, 0);
        auto found = Matching(Attributes(dict));
        g_variant_unref(dict);
        // The second list is for locked items and stays empty, as nothing here is ever locked.
        g_dbus_method_invocation_return_value(inv, g_variant_new("(@ao@ao)", ObjectList(found), ObjectList({})));
      } else if (method == "Unlock") {
        GVariant* objects = g_variant_get_child_value(params, 0);
        // Hands the same objects back as unlocked. The path "/" is the protocol's way of saying
        // that no prompt is needed, here and in the other replies that carry one.
        g_dbus_method_invocation_return_value(inv, g_variant_new("(@ao o)", objects, "/"));
      } else if (method == "GetSecrets") {
        GVariant* wanted = g_variant_get_child_value(params, 0);
        const char* session = nullptr;
        g_variant_get_child(params, 1, "&o", &session);
        GVariantBuilder b;
        g_variant_builder_init(&b, G_VARIANT_TYPE("a{o(oayays)}"));
        GVariantIter it;
        const char* p;
        g_variant_iter_init(&it, wanted);
        while (g_variant_iter_next(&it, "&o", &p)) {
          auto f = items.find(p);
          // Paths without an item are left out, so the reply can be shorter than the request.
          if (f != items.end()) g_variant_builder_add(&b, "{o@(oayays)}", p, SecretStruct(session, f->second.secret));
        }
        g_variant_unref(wanted);
        g_dbus_method_invocation_return_value(inv, g_variant_new("(@a{o(oayays)})", g_variant_builder_end(&b)));
      } else if (method == "CreateCollection") {
        // One collection serves every alias.
        g_dbus_method_invocation_return_value(inv, g_variant_new("(oo)", kCollectionPath, "/"));
      } else if (method == "ReadAlias") {
        const char* name = nullptr;
        g_variant_get_child(params, 0, "&s", &name);
        // For an alias other than "default" the reply "/" means that no collection has it.
        g_dbus_method_invocation_return_value(
            inv, g_variant_new("(o)", std::string(name) == "default" ? kCollectionPath : "/"));
      }
    } else if (iface == "org.freedesktop.Secret.Collection") {
      if (method == "CreateItem") {
        GVariant* props = g_variant_get_child_value(params, 0);
        GVariant* secret = g_variant_get_child_value(params, 1);
        gboolean replace = FALSE;
        g_variant_get_child(params, 2, "b", &replace);
        Item item;
        if (GVariant* label = g_variant_lookup_value(props, "org.freedesktop.Secret.Item.Label", G_VARIANT_TYPE_STRING)) {
          item.label = g_variant_get_string(label, nullptr);
          g_variant_unref(label);
        }
        if (GVariant* attrs = g_variant_lookup_value(props, "org.freedesktop.Secret.Item.Attributes",
                                                     G_VARIANT_TYPE("a{ss}"))) {
          item.attributes = Attributes(attrs);
          g_variant_unref(attrs);
        }
        // Child 2 of the secret is its value; the session and parameters before it are not needed,
        // since a plain session sends the value unencrypted.
        GVariant* value = g_variant_get_child_value(secret, 2);
        gsize n = 0;
        const char* bytes = static_cast<const char*>(g_variant_get_fixed_array(value, &n, 1));
        item.secret.assign(bytes, n);
        // Releasing these is fine here because the label, attributes and secret have been copied
        // into item.
        g_variant_unref(value);
        g_variant_unref(secret);
        g_variant_unref(props);
        std::string itemPath;
        auto same = Matching(item.attributes);
        // Matching also returns items with extra attributes, so equality is checked before one is
        // replaced. A new item with just a name does not overwrite one that has a name and a
        // datadir. Without replace, equal attributes make a second item.
        if (replace) {
          for (const auto& p : same)
            if (items[p].attributes == item.attributes) itemPath = p;
        }
        // A replaced item keeps its path and its registration; registering the same path and
        // interface twice would fail.
        if (itemPath.empty()) {
          itemPath = std::string(kCollectionPath) + "/i" + std::to_string(nextItem++);
          RegisterItem(itemPath);
        }
        items[itemPath] = std::move(item);
        g_dbus_method_invocation_return_value(inv, g_variant_new("(oo)", itemPath.c_str(), "/"));
      } else if (method == "SearchItems") {
        GVariant* dict = g_variant_get_child_value(params, 0);
        auto found = Matching(Attributes(dict));
        g_variant_unref(dict);
        g_dbus_method_invocation_return_value(inv, g_variant_new("(@ao)", ObjectList(found)));
      }
    } else if (iface == "org.freedesktop.Secret.Item") {
      auto f = items.find(path);
      // A path with no item behind it gets an error, so the branches below can use f freely.
      if (f == items.end()) {
        g_dbus_method_invocation_return_dbus_error(inv, "org.freedesktop.Secret.Error.NoSuchObject", "gone");
        return;
      }
      if (method == "Delete") {
        items.erase(f);
        // The id has to be read from itemRegistrations before its entry is erased on the next
        // line.
        g_dbus_connection_unregister_object(conn, itemRegistrations[path]);
        itemRegistrations.erase(path);
        g_dbus_method_invocation_return_value(inv, g_variant_new("(o)", "/"));
      } else if (method == "GetSecret") {
        const char* session = nullptr;
        g_variant_get_child(params, 0, "&o", &session);
        g_dbus_method_invocation_return_value(inv, g_variant_new("(@(oayays))", SecretStruct(session, f->second.secret)));
      }
    } else if (iface == "org.freedesktop.Secret.Session" && method == "Close") {
      // A null value sends an empty reply, which fits a method without results.
      g_dbus_method_invocation_return_value(inv, nullptr);
    } else {
      g_dbus_method_invocation_return_dbus_error(inv, "org.freedesktop.DBus.Error.UnknownMethod", method.c_str());
    }
  }

  static GVariant* OnGetProperty(GDBusConnection*, const char*, const char* path, const char* iface,
                                 const char* prop, GError**, gpointer self) {
    auto* s = static_cast<State*>(self);
    // Property reads come through here and not through Handle, so they take the lock themselves
    // and do not appear in the call log.
    std::lock_guard<std::mutex> lock(s->mutex);
    std::string p = prop;
    // Collections is the one property the service interface declares, so its name needs no check.
    if (std::string(iface) == "org.freedesktop.Secret.Service") return ObjectList({kCollectionPath});
    // Collections and items share this and the two time properties, so they are answered before
    // the interfaces part ways.
    if (p == "Locked") return g_variant_new_boolean(FALSE);
    if (p == "Created" || p == "Modified") return g_variant_new_uint64(0);
    if (std::string(iface) == "org.freedesktop.Secret.Collection") {
      if (p == "Label") return g_variant_new_string("Login");
      std::vector<std::string> all;
      for (const auto& [ip, item] : s->items) all.push_back(ip);
      return ObjectList(all);
    }
    // What remains is an item's Label or Attributes. An unknown path gives an empty value instead
    // of an error.
    auto f = s->items.find(path);
    if (p == "Label") return g_variant_new_string(f != s->items.end() ? f->second.label.c_str() : "");
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{ss}"));
    if (f != s->items.end())
      for (const auto& [k, v] : f->second.attributes) g_variant_builder_add(&b, "{ss}", k.c_str(), v.c_str());
    return g_variant_builder_end(&b);
  }

  void Run() {
    // GDBus delivers calls to the context that is the thread's default when an object is
    // registered. Pushing a private one first keeps the callbacks on this thread, apart from the
    // test's own GLib use.
    ctx = g_main_context_new();
    g_main_context_push_thread_default(ctx);
    GError* err = nullptr;
    // Opens a connection of its own instead of the process-wide shared one, so the client under
    // test in the same process talks to the service across the bus. The second flag makes GDBus
    // introduce itself to the bus daemon, which the name request below depends on.
    conn = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &err);
    node = conn ? g_dbus_node_info_new_for_xml(kXml, &err) : nullptr;
    if (!conn || !node) {
      // err can still be null here, hence the fixed text. Finish copies the message before err is
      // freed.
      Finish(false, err ? err->message : "no connection");
      if (err) g_error_free(err);
      Cleanup();
      return;
    }
    // The objects are registered before the name is claimed, so a client that sees the name finds
    // them in place.
    g_dbus_connection_register_object(conn, kServicePath, Iface("org.freedesktop.Secret.Service"), VTable(), this,
                                      nullptr, nullptr);
    g_dbus_connection_register_object(conn, kCollectionPath, Iface("org.freedesktop.Secret.Collection"), VTable(),
                                      this, nullptr, nullptr);
    // Clients also reach the default collection through its alias path.
    g_dbus_connection_register_object(conn, "/org/freedesktop/secrets/aliases/default",
                                      Iface("org.freedesktop.Secret.Collection"), VTable(), this, nullptr, nullptr);
    g_dbus_connection_register_object(conn, kSessionPath, Iface("org.freedesktop.Secret.Session"), VTable(), this,
                                      nullptr, nullptr);
    // Without queueing, a name that is already owned is refused at once instead of being granted
    // later. The wait for the answer is limited to 2000 ms.
    GVariant* reply = g_dbus_connection_call_sync(
        conn, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.secrets", 4u /* do not queue */), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &err);
    guint32 result = 0;
    if (reply) {
      g_variant_get(reply, "(u)", &result);
      g_variant_unref(reply);
    }
    // Covers both failures: a call that gave no reply leaves result at 0, and a taken name gives
    // another code. err is set in the first case alone.
    if (result != 1 /* primary owner */) {
      Finish(false, err ? err->message : "the service name is taken");
      if (err) g_error_free(err);
      Cleanup();
      return;
    }
    // The loop must exist before Finish reports success, because from then on the destructor may
    // ask it to quit.
    loop = g_main_loop_new(ctx, FALSE);
    Finish(true, "");
    g_main_loop_run(loop);
    Cleanup();
  }

  // Ends each way out of Run, so it copes with parts that were not created. It has to run on the
  // service thread, since the context must be popped by the thread that pushed it. Closing the
  // connection also gives up the bus name.
  void Cleanup() {
    if (conn) {
      g_dbus_connection_close_sync(conn, nullptr, nullptr);
      g_object_unref(conn);
      conn = nullptr;
    }
    if (node) g_dbus_node_info_unref(node);
    if (loop) g_main_loop_unref(loop);
    node = nullptr;
    loop = nullptr;
    g_main_context_pop_thread_default(ctx);
    g_main_context_unref(ctx);
  }
};

FakeSecretService::FakeSecretService(const std::string& busAddress) : state_(std::make_unique<State>()) {
  state_->address = busAddress;
  State* s = state_.get();
  // The address is set before the thread starts, so Run can read it without the lock.
  s->thread = std::thread([s] { s->Run(); });
  std::unique_lock<std::mutex> lock(s->mutex);
  // The condition covers a thread that finished before the wait began, as well as wake-ups without
  // cause.
  s->started.wait(lock, [s] { return s->done; });
}

FakeSecretService::~FakeSecretService() {
  State* s = state_.get();
  // After a failed start Run has already returned and released its loop, so just the join is left
  // to do.
  if (s->ok) {
    // The quit is queued on the service's context instead of being called directly. If the thread
    // has reported success but not yet entered g_main_loop_run, a direct quit would be lost and
    // the join would hang; a queued one waits until the loop turns.
    g_main_context_invoke(
        s->ctx,
        [](gpointer p) -> gboolean {
          g_main_loop_quit(static_cast<State*>(p)->loop);
          return G_SOURCE_REMOVE;
        },
        s);
  }
  // The thread works on State through a bare pointer, so it must end before state_ is destroyed.
  if (s->thread.joinable()) s->thread.join();
}

// Read without the lock, as ok and error are written once in Finish, before the constructor
// returns.
bool FakeSecretService::ready() const { return state_->ok; }
const std::string& FakeSecretService::error() const { return state_->error; }

std::vector<std::string> FakeSecretService::Calls() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->calls;
}

std::vector<FakeSecretService::Item> FakeSecretService::Items() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<Item> out;
  // Returns copies, so the caller can go through them while the service keeps handling calls.
  for (const auto& [path, item] : state_->items) out.push_back(item);
  return out;
}

}  // namespace mk::test

#else

namespace mk::test {
// Holds just the message, so that error() can return a reference as it does in the full build.
struct FakeSecretService::State {
  std::string error = "built without libsecret";
};
FakeSecretService::FakeSecretService(const std::string&) : state_(std::make_unique<State>()) {}
FakeSecretService::~FakeSecretService() = default;
bool FakeSecretService::ready() const { return false; }
const std::string& FakeSecretService::error() const { return state_->error; }
std::vector<FakeSecretService::Item> FakeSecretService::Items() const { return {}; }
std::vector<std::string> FakeSecretService::Calls() const { return {}; }
}  // namespace mk::test

#endif
