// A small secret service (the org.freedesktop.Secret API, plain sessions
// only) on a private session bus, so the libsecret path of CredentialStore
// can be tested without any real keyring. Runs on a thread of its own.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mk::test {

class FakeSecretService {
 public:
  struct Item {
    std::string label;
    std::map<std::string, std::string> attributes;
    std::string secret;
  };

  /// Connects to the bus at `busAddress` and takes the service's name;
  /// ready() tells whether that worked.
  explicit FakeSecretService(const std::string& busAddress);
  ~FakeSecretService();
  FakeSecretService(const FakeSecretService&) = delete;
  FakeSecretService& operator=(const FakeSecretService&) = delete;

  bool ready() const;
  const std::string& error() const;
  /// The items stored so far.
  std::vector<Item> Items() const;
  /// The methods called so far, as "Interface.Method" (for failure messages).
  std::vector<std::string> Calls() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mk::test
