/*
 * Keeps typed values, each an int or a string, in memory and mirrors them to a small text file.
 * The constructor runs Load(), which reads the whole file, has Parse() and the optional validator
 * judge it, and either takes all of it or tries to move it aside and starts empty. The setters and
 * DeleteKey change the map and then call Save(), which writes the whole map to a temporary file
 * and renames it over the old one, so a reader sees the old file or the new one. writable_ and
 * lastSaveOk_ carry the outcome from one call to the next.
 */
#include "platform/services/PreferencesStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/services/Paths.h"

namespace mk {

namespace {

constexpr const char* kHeader = "mirekko-preferences 1";
constexpr const char* kEnd = "end";

std::string ErrnoText(int err) { return std::generic_category().message(err); }

std::string ParentDir(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Length of the well-formed UTF-8 sequence starting at s[i], or 0.
size_t Utf8Length(const std::string& s, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  size_t n;
  uint32_t cp;
  // 0xC0 and 0xC1 could only begin overlong forms and bytes above 0xF4 only values past U+10FFFF,
  // so they are not lead bytes here. For E3 81 82, cp starts as 3, becomes 3 * 64 + 1 = 193 and
  // then 193 * 64 + 2 = 12354, which is U+3042, with length 3.
  if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are escaped as bytes.
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Writes text in the form LineReader::Quoted() reads back byte for byte. Line breaks must be
// escaped because Parse() splits the file into lines before it looks at quotes. Well-formed UTF-8
// stays readable; other bytes outside printable ASCII without a short escape become \x and two
// digits, so 0x1B is written as \x1B.
void AppendQuoted(std::string& out, const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  out += '"';
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\\') out += "\\\\";
    else if (c == '"') out += "\\\"";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
    else if (size_t n = c >= 0x80 ? Utf8Length(s, i) : 0) {
      out.append(s, i, n);
      i += n;
      continue;
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
    ++i;
  }
  out += '"';
}

// A cursor over one line of the file.
struct LineReader {
  const std::string& line;
  size_t pos = 0;
  void SkipSpace() {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) ++pos;
  }
  bool AtEnd() {
    SkipSpace();
    return pos >= line.size();
  }
  std::string Word() {
    SkipSpace();
    size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r' && line[pos] != '"') ++pos;
    return line.substr(start, pos - start);
  }
  bool Expect(char c) {
    SkipSpace();
    if (pos < line.size() && line[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // On success the cursor stands just past the closing quote. An unknown escape, a lone backslash
  // at the end or a missing quote gives nullopt, so damage is not read as a shorter text.
  std::optional<std::string> Quoted() {
    if (!Expect('"')) return std::nullopt;
    std::string out;
    while (pos < line.size()) {
      char c = line[pos++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos >= line.size()) return std::nullopt;
      char e = line[pos++];
      switch (e) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
          // Exactly two digits are needed: \x41 gives 4 * 16 + 1 = 65, the letter A.
          if (pos + 2 > line.size()) return std::nullopt;
          int hi = HexDigit(line[pos]), lo = HexDigit(line[pos + 1]);
          if (hi < 0 || lo < 0) return std::nullopt;
          out += static_cast<char>(hi * 16 + lo);
          pos += 2;
          break;
        }
        default: return std::nullopt;
      }
    }
    return std::nullopt;  // no closing quote
  }
  std::optional<int> Integer() {
    SkipSpace();
    size_t start = pos;
    if (pos < line.size() && line[pos] == '+') start = ++pos;  // from_chars takes no '+'
    if (pos < line.size() && line[pos] == '-') ++pos;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') ++pos;
    const char* first = line.data() + start;
    const char* last = line.data() + pos;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Overflow is reported by from_chars, so 2147483648 is refused rather than wrapped. In "12x"
    // the digits end before x and 12 is returned; Parse() then refuses the leftover text.
    if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
    return value;
  }
};

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // A write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
    // interrupted by a signal is repeated.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A rename is a change to the directory, so the directory needs its own fsync to make it last
// through a power cut. Failure here is ignored: the rename itself has already happened.
void SyncDir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Reads the whole file; nullopt with errno set when it cannot be opened or read.
std::optional<std::string> ReadFile(const std::string& path, int& err) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return std::nullopt;
  }
  std::string text;
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

// Each process writes its own temporary file, so two copies of the game
// saving at once never write into the same half-finished file.
std::string TempPathFor(const std::string& path, pid_t pid) { return path + ".tmp-" + std::to_string(pid); }

// Temporary files left by writers that were killed before their rename.
void RemoveStaleTempFiles(const std::string& path) {
  std::string dir = ParentDir(path);
  std::string prefix = path.substr(path.rfind('/') + 1) + ".tmp-";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.rfind(prefix, 0) != 0) continue;
    std::string digits = name.substr(prefix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    pid_t pid = static_cast<pid_t>(std::atol(digits.c_str()));
    // Signal 0 sends nothing and only tests whether the process exists. ESRCH means it does not;
    // another error, such as EPERM, means it may be alive, so its file stays. Our own number
    // counts as gone because Load() runs outside Save().
    bool gone = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
    if (gone) ::unlink((dir + "/" + name).c_str());
  }
  ::closedir(d);
}

std::string AsideName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".broken-" + stamp;
  std::string candidate = base;
  // Since rename would replace an existing file, a free name is sought: the stamp alone, then with
  // -2, -3 and so on for files set aside in the same second.
  for (int i = 2; ::access(candidate.c_str(), F_OK) == 0; ++i) candidate = base + "-" + std::to_string(i);
  return candidate;
}

}  // namespace

PreferencesStore::PreferencesStore(std::string path, unsigned mode, Validator validate)
    : path_(std::move(path)), mode_(mode), validate_(std::move(validate)) {
  Load();
}

namespace {
std::unique_ptr<PreferencesStore>& SharedSlot() {
  static std::unique_ptr<PreferencesStore> shared;
  return shared;
}
PreferencesStore::Validator& SharedValidator() {
  static PreferencesStore::Validator validate;
  return validate;
}
}  // namespace

PreferencesStore& PreferencesStore::Shared() {
  auto& shared = SharedSlot();
  std::string path = DataDir() + "/" + FILE_NAME;
  if (!shared || shared->path() != path) shared = std::make_unique<PreferencesStore>(path, 0644, SharedValidator());
  return *shared;
}

// The store copies the validator when it is built, so this has no effect on a shared store that is
// already open; call it before Shared(), or call ResetShared() after it.
void PreferencesStore::SetSharedValidator(Validator validate) { SharedValidator() = std::move(validate); }

void PreferencesStore::ResetShared() { SharedSlot().reset(); }

std::string PreferencesStore::Serialize(const Map& values) {
  std::string out = std::string(kHeader) + "\n";
  for (auto& [key, value] : values) {
    if (auto* i = std::get_if<int>(&value)) {
      out += "int ";
      AppendQuoted(out, key);
      out += " = " + std::to_string(*i) + "\n";
    } else {
      out += "string ";
      AppendQuoted(out, key);
      out += " = ";
      AppendQuoted(out, std::get<std::string>(value));
      out += "\n";
    }
  }
  out += std::string(kEnd) + "\n";
  return out;
}

// Takes the whole text or nothing: the first bad line sets error and returns nullopt. The order is
// a header, the entries, then the end line; blank lines and # comments may stand anywhere, even
// after the end.
std::optional<PreferencesStore::Map> PreferencesStore::Parse(const std::string& text, std::string& error) {
  Map values;
  bool headerSeen = false, endSeen = false;
  size_t lineNo = 0;
  for (size_t start = 0; start < text.size();) {
    size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    start = nl == std::string::npos ? text.size() : nl + 1;
    ++lineNo;
    LineReader r{line};
    if (r.AtEnd()) continue;
    if (line[r.pos] == '#') continue;  // comments, for people editing by hand
    std::string at = "line " + std::to_string(lineNo) + ": ";
    if (endSeen) {
      error = at + "text after the end line";
      return std::nullopt;
    }
    std::string word = r.Word();
    if (!headerSeen) {
      std::string version = r.Word();
      if (word + " " + version != kHeader || !r.AtEnd()) {
        error = at + "not a Mirekko preferences file of version 1";
        return std::nullopt;
      }
      headerSeen = true;
      continue;
    }
    if (word == kEnd) {
      if (!r.AtEnd()) {
        error = at + "unexpected text on the end line";
        return std::nullopt;
      }
      endSeen = true;
      continue;
    }
    if (word != "int" && word != "string") {
      error = at + "unknown entry type";
      return std::nullopt;
    }
    auto key = r.Quoted();
    if (!key) {
      error = at + "the key is not a well-formed quoted text";
      return std::nullopt;
    }
    if (!r.Expect('=')) {
      error = at + "expected '='";
      return std::nullopt;
    }
    Value value;
    if (word == "int") {
      auto v = r.Integer();
      if (!v) {
        error = at + "the value is not a 32-bit integer";
        return std::nullopt;
      }
      value = *v;
    } else {
      auto v = r.Quoted();
      if (!v) {
        error = at + "the value is not a well-formed quoted text";
        return std::nullopt;
      }
      value = std::move(*v);
    }
    if (!r.AtEnd()) {
      error = at + "unexpected text after the value";
      return std::nullopt;
    }
    if (!values.emplace(std::move(*key), std::move(value)).second) {
      error = at + "a key appears twice";
      return std::nullopt;
    }
  }
  if (!headerSeen) {
    error = "the file is empty";
    return std::nullopt;
  }
  // The end line is written last, so its absence shows that the tail of the file is gone even if
  // the remaining lines are well formed.
  if (!endSeen) {
    error = "the file is cut short (no end line)";
    return std::nullopt;
  }
  return values;
}

void PreferencesStore::Load() {
  values_.clear();
  movedAside_.clear();
  writable_ = true;
  RemoveStaleTempFiles(path_);
  int err = 0;
  auto text = ReadFile(path_, err);
  std::string reason;
  if (!text) {
    if (err == ENOENT || err == ENOTDIR) return;  // a new installation
    reason = ErrnoText(err);
  } else if (auto parsed = Parse(*text, reason)) {
    // The validator returns a reason for refusal, and an empty one accepts. Until that is known
    // the parsed values stay out of values_.
    if (validate_) reason = validate_(*parsed);
    if (reason.empty()) {
      values_ = std::move(*parsed);
      return;
    }
  }
  // Unreadable: keep the only copy where a person can find it, start empty.
  std::string aside = AsideName(path_);
  if (::rename(path_.c_str(), aside.c_str()) == 0) {
    SyncDir(ParentDir(path_));
    movedAside_ = aside;
    Debug::LogWarning("Saved data in " + path_ + " could not be read (" + reason + "); it was moved to " + aside +
                      " and the game starts from defaults.");
  } else {
    int e = errno;
    // Keeps Save() from renaming a new file over the only copy of the old data.
    writable_ = false;
    Debug::LogError("Saved data in " + path_ + " could not be read (" + reason + ") and could not be moved aside to " +
                    aside + " (" + ErrnoText(e) + "); it is left untouched and changes are not saved this run.");
  }
}

bool PreferencesStore::Save() {
  // Cleared first, so each early return leaves it false and the next setter tries again even when
  // its value is unchanged.
  lastSaveOk_ = false;
  if (!writable_) return false;
  std::string dir = ParentDir(path_);
  if (!EnsureDirectory(dir)) return false;
  // In the same directory as the target, because rename cannot cross file systems.
  std::string tmp = TempPathFor(path_, ::getpid());
  std::string data = Serialize(values_);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode_));
  if (fd < 0) {
    Debug::LogError("Cannot write " + tmp + ": " + ErrnoText(errno) + "; progress is kept for this run only.");
    return false;
  }
  // The temporary file may be left from an earlier run with other rights.
  bool ok = ::fchmod(fd, static_cast<mode_t>(mode_)) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
  // The data is synced before the rename, or a crash could leave the final name on contents that
  // had not reached the disk. errno is kept here because close can change it; it matters only when
  // ok is false.
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(tmp.c_str(), path_.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    Debug::LogError("Cannot save " + path_ + ": " + ErrnoText(err) + "; progress is kept for this run only.");
    return false;
  }
  SyncDir(dir);
  lastSaveOk_ = true;
  return true;
}

bool PreferencesStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

const PreferencesStore::Value* PreferencesStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int PreferencesStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // There is no conversion between types: a key holding the string "5" gives the fallback here.
  auto* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

// Nothing is written if the value is the same and the last save went well. Value compares the type
// too, so int 5 over string "5" is a change. If saving fails, the new value still stays in memory
// and the result is false.
bool PreferencesStore::SetInt(const std::string& key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == Value(value) && lastSaveOk_) return true;
  values_[key] = value;
  return Save();
}

bool PreferencesStore::SetString(const std::string& key, const std::string& value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == Value(value) && lastSaveOk_) return true;
  values_[key] = value;
  return Save();
}

bool PreferencesStore::DeleteKey(const std::string& key) {
  // Removing an absent key needs no write, unless the last save failed; then the file may still
  // hold a key that memory has dropped, and saving is tried again.
  if (values_.erase(key) == 0 && lastSaveOk_) return true;
  return Save();
}

}  // namespace mk
