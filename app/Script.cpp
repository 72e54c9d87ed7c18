/*
 * Turns the text of an automation script into a list of commands, or stops at the first bad line
 * with a message that names file and line. ParseScript cuts the text into lines and strips
 * comments and outer spaces, Lex splits what is left into tokens, and ParseLine picks the command
 * by the first token and checks its arguments. Object targets go through ParseTarget, which looks
 * class names up in TypeRegistry, so the classes have to be registered before a script is parsed.
 * No command is carried out here.
 */
#include "app/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/engine/TypeRegistry.h"

namespace mk::app {
namespace {

// The quoted flag outlives the quotes because it changes the meaning: @Door is a class, "@Door" in
// quotes is a plain name. The offset lets RestOf go back to the line as written.
struct Token {
  std::string value;  ///< unquoted
  bool quoted = false;
  size_t begin = 0;   ///< offset of the token in the line
};

// Carriage return counts as a space, so lines ending in CR LF lose it in Trim.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && IsSpace(s[a])) ++a;
  while (b > a && IsSpace(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// Cuts the comment off a line: a '#' outside quotes at the start or after a space.
std::string StripComment(const std::string& line) {
  bool inQuote = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inQuote) {
      // Skipping the escaped character keeps \" from ending the quote, so a # after it is still
      // text.
      if (c == '\\' && i + 1 < line.size())
        ++i;
      else if (c == '"')
        inQuote = false;
    } else if (c == '"') {
      inQuote = true;
    } else if (c == '#' && (i == 0 || IsSpace(line[i - 1]))) {
      // "@Door#1" keeps its number because no space comes before the #, while "click Door # open
      // it" is cut to "click Door ".
      return line.substr(0, i);
    }
  }
  return line;
}

// Splits on spaces; "..." groups with \" and \\ escapes. False on an open quote.
bool Lex(const std::string& line, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    if (i >= line.size()) break;
    Token t;
    t.begin = i;
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // Escapes work only inside quotes. Besides \n and \t, an escaped character stands for
        // itself, which covers \" and \\.
        if (c == '\\' && i < line.size()) {
          char n = line[i++];
          if (n == 'n')
            t.value += '\n';
          else if (n == 't')
            t.value += '\t';
          else
            t.value += n;
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          t.value += c;
        }
      }
      if (!closed) {
        error = "a quote opened here is never closed";
        return false;
      }
      // Text right after a closing quote, as in "a"b, is an error rather than a second token.
      if (i < line.size() && !IsSpace(line[i])) {
        error = "put a space after the closing quote";
        return false;
      }
    } else {
      while (i < line.size() && !IsSpace(line[i])) t.value += line[i++];
    }
    // Only a quoted token can have an empty value, from "". In an unquoted word, quotes and
    // backslashes are ordinary characters.
    out.push_back(std::move(t));
  }
  return true;
}

bool ParseNumber(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  // The whole string has to be a number: "1e1" gives 10, "2s" fails. "nan" and "inf" fail too, so
  // as the last word of a gaze line they stay part of the name.
  if (errno == ERANGE || *end != '\0' || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

bool ParseCount(const std::string& s, long max, long& out) {
  // Ten digits can overflow a 32-bit long, but strtol then returns LONG_MAX, which is still above
  // the maximum the callers pass.
  if (s.empty() || s.size() > 10) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  long v = std::strtol(s.c_str(), nullptr, 10);
  if (v > max) return false;
  out = v;
  return true;
}

// Everything from token `from` to the end: one quoted token is taken as its
// text, otherwise the words as written.
std::string RestOf(const std::string& line, const std::vector<Token>& toks, size_t from) {
  if (from >= toks.size()) return "";
  if (toks.size() == from + 1 && toks[from].quoted) return toks[from].value;
  // Cut from the line itself, so inner spacing, quotes and backslashes survive. The line must be
  // the one Lex was given, or the offset points elsewhere.
  return Trim(line.substr(toks[from].begin));
}

// Words [from, to) joined with one space (a name written without quotes).
std::string Join(const std::vector<Token>& toks, size_t from, size_t to) {
  // Built from token values, so "gaze Big   Door" looks for "Big Door", with one space; RestOf
  // would keep all three.
  std::string s;
  for (size_t i = from; i < to; ++i) {
    if (!s.empty()) s += ' ';
    s += toks[i].value;
  }
  return s;
}

// "@Door#2" gives index 2 and type "Door"; without a # the index keeps its default. On failure the
// target may be half filled.
bool ParseTarget(const std::string& text, bool quoted, ScriptTarget& out, std::string& error) {
  out = {};
  out.written = text;
  if (text.empty()) {
    error = "the target is empty";
    return false;
  }
  // Quoting is the way to name an object whose own name begins with @.
  if (quoted || text[0] != '@') {
    out.name = text;
    return true;
  }
  std::string type = text.substr(1);
  if (size_t hash = type.find('#'); hash != std::string::npos) {
    long n = 0;
    if (!ParseCount(type.substr(hash + 1), 1000000, n)) {
      error = "\"" + text + "\": after # comes the number of the object, from 0";
      return false;
    }
    out.index = static_cast<int>(n);
    type = type.substr(0, hash);
  }
  if (type.empty()) {
    error = "\"" + text + "\": a class name follows @";
    return false;
  }
  // Looking the class up now turns a misspelt name into an error with a line number.
  if (!TypeRegistry::Find(type)) {
    error = "unknown type @" + type + ": no behaviour class of that name is registered";
    return false;
  }
  out.type = type;
  return true;
}

// The whole-line target of look-at and click (a name may have spaces).
bool LineTarget(const std::string& line, const std::vector<Token>& toks, ScriptTarget& t, std::string& error) {
  if (toks.size() < 2) {
    error = toks[0].value + " needs a target";
    return false;
  }
  bool quoted = toks.size() == 2 && toks[1].quoted;
  return ParseTarget(RestOf(line, toks, 1), quoted, t, error);
}

// Expects at least one token, which holds because ParseScript skips empty lines. The kind is set
// before the arguments are checked, so a command that fails here must be dropped.
bool ParseLine(const std::string& line, const std::vector<Token>& toks, ScriptCommand& c, std::string& error) {
  const std::string& verb = toks[0].value;
  size_t n = toks.size();
  // The bounds leave out the verb: "expect-scene Lobby 5" has three tokens and counts as two
  // arguments.
  auto args = [&](size_t lo, size_t hi, const char* form) {
    if (n - 1 >= lo && n - 1 <= hi) return true;
    error = std::string("expected \"") + form + "\"";
    return false;
  };
  auto seconds = [&](const std::string& s, const char* what, float& out) {
    if (ParseNumber(s, out) && out >= 0 && out <= MAX_SCRIPT_SECONDS) return true;
    error = std::string(what) + " must be seconds from 0 to " + std::to_string(static_cast<int>(MAX_SCRIPT_SECONDS)) +
            ", not \"" + s + "\"";
    return false;
  };

  if (verb == "wait") {
    c.kind = CommandKind::Wait;
    // The count is checked first, so toks[1] is read only if it exists.
    return args(1, 1, "wait SECONDS") && seconds(toks[1].value, "wait", c.seconds);
  }
  if (verb == "frames") {
    c.kind = CommandKind::Frames;
    if (!args(1, 1, "frames N")) return false;
    if (ParseCount(toks[1].value, 1000000, c.frames)) return true;
    error = "frames needs a whole number from 0 to 1000000, not \"" + toks[1].value + "\"";
    return false;
  }
  if (verb == "look") {
    c.kind = CommandKind::Look;
    if (!args(2, 2, "look YAW PITCH")) return false;
    if (!ParseNumber(toks[1].value, c.yaw)) {
      error = "YAW must be degrees, not \"" + toks[1].value + "\"";
      return false;
    }
    if (!ParseNumber(toks[2].value, c.pitch) || c.pitch < -90 || c.pitch > 90) {
      error = "PITCH must be degrees from -90 to 90, not \"" + toks[2].value + "\"";
      return false;
    }
    return true;
  }
  if (verb == "look-at") {
    c.kind = CommandKind::LookAt;
    return LineTarget(line, toks, c.target, error);
  }
  if (verb == "click") {
    c.kind = CommandKind::Click;
    return LineTarget(line, toks, c.target, error);
  }
  if (verb == "gaze") {
    c.kind = CommandKind::Gaze;
    if (n < 2) {
      error = "expected \"gaze TARGET [SECONDS]\"";
      return false;
    }
    size_t end = n;
    float s = 0;
    // A last unquoted number is the time: "gaze Big Door 2.5" gives "Big Door" and 2.5 seconds.
    // With "gaze 7" there is no other word, so 7 is the name. An object called "Door 2" needs
    // quotes.
    if (n >= 3 && !toks[n - 1].quoted && ParseNumber(toks[n - 1].value, s)) {
      if (!seconds(toks[n - 1].value, "the gaze time", c.seconds)) return false;
      c.hasSeconds = true;
      end = n - 1;
    }
    bool quoted = end == 2 && toks[1].quoted;
    // Only plain unquoted words are joined into a name; a class or a quoted name has to be a
    // single token.
    if (end > 2 && (toks[1].quoted || toks[1].value[0] == '@')) {
      error = "expected \"gaze TARGET [SECONDS]\"";
      return false;
    }
    return ParseTarget(Join(toks, 1, end), quoted, c.target, error);
  }
  if (verb == "type") {
    c.kind = CommandKind::Type;
    c.text = RestOf(line, toks, 1);
    // An empty pair of quotes is refused here as well.
    if (!c.text.empty()) return true;
    error = "type needs the text to type";
    return false;
  }
  if (verb == "key") {
    c.kind = CommandKind::KeyBack;
    if (n == 2 && toks[1].value == "back") return true;
    error = "the only key is \"key back\"";
    return false;
  }
  if (verb == "expect-scene") {
    c.kind = CommandKind::ExpectScene;
    if (!args(1, 2, "expect-scene NAME [TIMEOUT]")) return false;
    c.text = toks[1].value;
    if (n == 3) {
      // Tells a timeout of 0 from no timeout at all.
      c.hasSeconds = true;
      return seconds(toks[2].value, "the timeout", c.seconds);
    }
    return true;
  }
  if (verb == "expect-active") {
    c.kind = CommandKind::ExpectActive;
    if (n < 3) {
      error = "expected \"expect-active TARGET true|false\"";
      return false;
    }
    // The last word is the state and all between is the target: "expect-active Big Door false"
    // checks "Big Door".
    const std::string& v = toks[n - 1].value;
    if (v == "true" || v == "false") {
      c.active = v == "true";
    } else {
      error = "expect-active ends in true or false, not \"" + v + "\"";
      return false;
    }
    if (n > 3 && (toks[1].quoted || toks[1].value[0] == '@')) {
      error = "expected \"expect-active TARGET true|false\"";
      return false;
    }
    return ParseTarget(Join(toks, 1, n - 1), n == 3 && toks[1].quoted, c.target, error);
  }
  if (verb == "expect-text") {
    c.kind = CommandKind::ExpectText;
    if (n < 3) {
      error = "expected \"expect-text TARGET TEXT\"";
      return false;
    }
    // The target is one token here, so a name with spaces needs quotes. The text may be "", which
    // expects an empty text.
    c.text = RestOf(line, toks, 2);
    return ParseTarget(toks[1].value, toks[1].quoted, c.target, error);
  }
  if (verb == "expect-pref") {
    c.kind = CommandKind::ExpectPref;
    if (n < 3) {
      error = "expected \"expect-pref KEY VALUE\"";
      return false;
    }
    c.key = toks[1].value;
    c.text = RestOf(line, toks, 2);
    return true;
  }
  if (verb == "dump") {
    c.kind = CommandKind::Dump;
    return args(0, 0, "dump");
  }
  if (verb == "screenshot") {
    c.kind = CommandKind::Screenshot;
    c.text = RestOf(line, toks, 1);
    if (!c.text.empty()) return true;
    error = "screenshot needs a file name";
    return false;
  }
  // This list is kept by hand; a new command needs its name added.
  error = "unknown command \"" + verb +
          "\" (commands: wait, frames, look, look-at, gaze, click, type, key, expect-scene, expect-active, "
          "expect-text, expect-pref, dump, screenshot)";
  return false;
}

}  // namespace

// After a failure, out still holds the commands before the bad line, so the result has to be
// checked first.
bool ParseScript(const std::string& text, const std::string& fileName, Script& out, std::string& error) {
  out = {};
  out.fileName = fileName;
  int lineNo = 0;
  size_t pos = 0;
  // The position may equal the size: "wait 1\n" has 7 characters, and the second pass starts at 7,
  // finds an empty line and stops. An empty text gives a script without commands.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    std::string raw = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    if (lineNo == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw = raw.substr(3);  // a byte-order mark
    // The comment goes first, since cutting it can leave a space at the end for Trim.
    std::string line = Trim(StripComment(raw));
    if (line.empty()) {
      if (nl == text.size()) break;
      continue;
    }
    std::vector<Token> toks;
    std::string why;
    ScriptCommand c;
    // Blank and comment lines are counted too, so the number matches the one in an editor.
    c.line = lineNo;
    if (!Lex(line, toks, why) || !ParseLine(line, toks, c, why)) {
      error = fileName + ":" + std::to_string(lineNo) + ": " + why;
      return false;
    }
    out.commands.push_back(std::move(c));
    if (nl == text.size()) break;
  }
  return true;
}

}  // namespace mk::app
