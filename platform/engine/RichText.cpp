/*
 * Splits marked-up text into runs of uniform style, and converts between UTF-8 and code points.
 * RichText::Parse scans for tags, has ReadTag classify each one, and keeps the open styles on
 * stacks and counters; whatever does not read as a valid, matching tag stays in the text as typed.
 * Strip reuses Parse and joins the runs, so both agree on what a tag is. The Utf8 functions work
 * independently of the markup code.
 */
#include "platform/engine/RichText.h"

#include <cctype>
#include <cstdlib>

namespace mk {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Named {
  const char* name;
  uint32_t rgb;
};
constexpr Named kNamedColors[] = {
    {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000},    {"green", 0x008000},
    {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"grey", 0x808080},
    {"gray", 0x808080},  {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF}, {"brown", 0xA52A2A},
    {"purple", 0x800080}, {"lime", 0x00FF00}, {"navy", 0x000080},
};

// The whole string must be a number, so "12px" fails. The negated test refuses NaN, the upper
// limit refuses infinity, and out is written only on success.
bool ParsePositiveNumber(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !(v > 0) || v > 10000) return false;
  out = v;
  return true;
}

// Removes one matching pair of quotes; a lone or mismatched quote stays and makes the value fail
// later.
std::string Unquote(std::string v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return v;
}

enum class TagKind { None, Size, Color, Bold, Italic };
// Kind None means the body is not a usable tag, and Parse then shows it literally.
struct Tag {
  TagKind kind = TagKind::None;
  bool closing = false;
  float size = 0;
  Color color;
};

// Reads a tag body (between '<' and '>').
Tag ReadTag(const std::string& body) {
  Tag t;
  std::string b = body;
  if (!b.empty() && b[0] == '/') {
    t.closing = true;
    b = b.substr(1);
  }
  std::string name = b, value;
  if (auto eq = b.find('='); eq != std::string::npos) {
    name = b.substr(0, eq);
    value = Unquote(b.substr(eq + 1));
  }
  for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t.closing) {
    // A closing tag takes no value, so "/size=3" is not a tag.
    if (b.find('=') != std::string::npos) return {};
    if (name == "size") t.kind = TagKind::Size;
    else if (name == "color") t.kind = TagKind::Color;
    else if (name == "b") t.kind = TagKind::Bold;
    else if (name == "i") t.kind = TagKind::Italic;
    return t;
  }
  // A bad value leaves the kind at None, so "size=abc" remains visible text instead of changing
  // the style.
  if (name == "size" && ParsePositiveNumber(value, t.size)) t.kind = TagKind::Size;
  else if (name == "color" && RichText::ParseColor(value, t.color)) t.kind = TagKind::Color;
  else if (name == "b" && value.empty() && b == "b") t.kind = TagKind::Bold;
  else if (name == "i" && value.empty() && b == "i") t.kind = TagKind::Italic;
  return t;
}

}  // namespace

bool RichText::ParseColor(const std::string& s, Color& out) {
  if (s.empty()) return false;
  if (s[0] == '#') {
    std::string h = s.substr(1);
    // Every digit is checked first because the helpers below use HexDigit's result without testing
    // for -1.
    for (char c : h)
      if (HexDigit(c) < 0) return false;
    // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88, so "#f80" equals
    // "#ff8800".
    auto nib = [&](size_t i) { return HexDigit(h[i]) * 17 / 255.0f; };
    auto byte = [&](size_t i) { return (HexDigit(h[i]) * 16 + HexDigit(h[i + 1])) / 255.0f; };
    switch (h.size()) {
      case 3: out = {nib(0), nib(1), nib(2), 1}; return true;
      case 4: out = {nib(0), nib(1), nib(2), nib(3)}; return true;
      case 6: out = {byte(0), byte(2), byte(4), 1}; return true;
      case 8: out = {byte(0), byte(2), byte(4), byte(6)}; return true;
      // Other lengths are refused, including a bare "#", and out stays unchanged.
      default: return false;
    }
  }
  std::string lower = s;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (auto& n : kNamedColors)
    if (lower == n.name) {
      out = Color::Hex(n.rgb);
      return true;
    }
  return false;
}

std::vector<TextRun> RichText::Parse(const std::string& s, float baseSize, Color baseColor, bool bold, bool italic,
                                     bool rich) {
  std::vector<TextRun> runs;
  TextRun cur{"", baseSize, baseColor, bold, italic};
  if (!rich) {
    cur.text = s;
    if (!s.empty()) runs.push_back(cur);
    return runs;
  }
  // Stacks let a closing tag return to the enclosing value: with size 30 nested in size 20, text
  // after the inner close is 20 again. Each kind is tracked separately, so tags of different kinds
  // may overlap.
  std::vector<float> sizes;
  std::vector<Color> colors;
  int boldDepth = 0, italicDepth = 0;
  // Skips empty text, so back-to-back tags add no empty runs.
  auto flush = [&] {
    if (!cur.text.empty()) runs.push_back(cur);
    cur.text.clear();
  };
  // Bold or italic passed in by the caller can't be switched off by tags.
  auto restyle = [&] {
    cur.size = sizes.empty() ? baseSize : sizes.back();
    cur.color = colors.empty() ? baseColor : colors.back();
    cur.bold = bold || boldDepth > 0;
    cur.italic = italic || italicDepth > 0;
  };
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '<') {
      size_t close = s.find('>', i + 1);
      size_t nextOpen = s.find('<', i + 1);
      // Another '<' before the '>' makes this one plain text. In "a < b <b>c</b>" the first '<' is
      // kept and the second opens bold.
      if (close != std::string::npos && (nextOpen == std::string::npos || nextOpen > close)) {
        Tag t = ReadTag(s.substr(i + 1, close - i - 1));
        bool applied = true;
        switch (t.kind) {
          case TagKind::Size:
            // A closing tag with nothing open is left in the text.
            if (t.closing) { if (sizes.empty()) applied = false; else sizes.pop_back(); }
            else sizes.push_back(t.size);
            break;
          case TagKind::Color:
            if (t.closing) { if (colors.empty()) applied = false; else colors.pop_back(); }
            else colors.push_back(t.color);
            break;
          case TagKind::Bold:
            if (t.closing) { if (boldDepth == 0) applied = false; else --boldDepth; }
            else ++boldDepth;
            break;
          case TagKind::Italic:
            if (t.closing) { if (italicDepth == 0) applied = false; else --italicDepth; }
            else ++italicDepth;
            break;
          case TagKind::None:
            applied = false;
            break;
        }
        if (applied) {
          // Must come before restyle: the collected text belongs to the style that cur still
          // holds.
          flush();
          restyle();
          i = close + 1;
          continue;
        }
      }
    }
    // Copying byte by byte keeps multi-byte UTF-8 characters whole, as their bytes never equal '<'
    // or '>'.
    cur.text += s[i];
    ++i;
  }
  // Emits the tail; tags left open simply apply to the end.
  flush();
  return runs;
}

// The size and colour passed are placeholders, since only the text of each run is used.
std::string RichText::Strip(const std::string& s) {
  std::string out;
  for (auto& r : Parse(s, 1, Color::white(), false, false, true)) out += r.text;
  return out;
}

std::vector<uint32_t> Utf8::Decode(const std::string& s) {
  std::vector<uint32_t> out;
  // Each code point takes at least one byte, so this is an upper bound.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length. A stray continuation byte matches none of the
    // patterns and gets 0.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte; each continuation byte then adds six. C3 A9 gives
    // 3, then 3 * 64 + 0x29 = 0xE9.
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    // Only the lead byte is replaced, so the bytes after it are decoded afresh and a valid
    // character among them survives.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

// Picks the shortest encoding by range and expects cp to be at most 0x10FFFF. For 0x20AC the
// three-byte branch writes E2 82 AC.
void Utf8::Append(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace mk
