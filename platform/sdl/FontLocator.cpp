/*
 * Picks an installed font through fontconfig and maps its file into memory. FindJapaneseFont tries
 * a list of queries from named families down to generic ones; Match runs each and fills in a
 * location only when the font covers a few sample characters, so a non-empty path means success.
 * The path then goes to MapFile, which returns the bytes with a shared owner that unmaps them.
 */
#include "platform/sdl/FontLocator.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mk {

namespace {

// Kana and common kanji the game's texts cannot do without.
bool CoversJapanese(FcPattern* font) {
  // The character set belongs to the pattern, so it is not destroyed here.
  FcCharSet* cs = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
  for (FcChar32 cp : {0x3042u, 0x30A2u, 0x6F22u, 0x90E8u, 0x5C4Bu})
    if (!FcCharSetHasChar(cs, cp)) return false;
  return true;
}

// fontconfig answers with the closest font even when the named family is not installed. The
// coverage test therefore decides, and the family returned may differ from the one asked for.
FontLocation Match(FcConfig* config, const char* query) {
  FontLocation out;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(query));
  if (!pat) return out;
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config, pat, &result);
  if (font && result == FcResultMatch && CoversJapanese(font)) {
    FcChar8* file = nullptr;
    int index = 0;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file) {
      // The string points into `font`, so it is copied before the pattern is destroyed below.
      out.path = reinterpret_cast<const char*>(file);
      if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
      if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family)
        out.family = reinterpret_cast<const char*>(family);
    }
  }
  if (font) FcPatternDestroy(font);
  FcPatternDestroy(pat);
  return out;
}

}  // namespace

FontLocation FontLocator::FindJapaneseFont() {
  FontLocation found;
  if (!FcInit()) return found;
  FcConfig* config = FcConfigGetCurrent();
  // Gothic (sans) faces read best at small sizes, proportional ones suit the
  // English texts too; the generic
  // Japanese query catches whatever else is installed.
  for (const char* q : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "Noto Sans JP", "VL Gothic", "TakaoGothic",
                        "Source Han Sans JP", "sans-serif:lang=ja", ":lang=ja"}) {
    found = Match(config, q);
    if (!found.path.empty()) break;
  }
  return found;
}

std::string FontLocator::MissingFontMessage() {
  return "No font with Japanese characters was found, so texts are not drawn. Install one, for example: "
         "sudo apt install fonts-ipafont-gothic (or fonts-noto-cjk, fonts-vlgothic).";
}

FontBytes FontLocator::MapFile(const std::string& path, std::string& error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return {};
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    error = "not a readable file";
    close(fd);
    return {};
  }
  size_t size = static_cast<size_t>(st.st_size);
  void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  // Kept because close() may overwrite errno.
  int mapErrno = errno;
  close(fd);  // the mapping stays valid without the descriptor
  if (p == MAP_FAILED) {
    error = std::strerror(mapErrno);
    return {};
  }
  // munmap needs the length, so the deleter carries it; it runs when the last copy of `keep` goes.
  std::shared_ptr<const void> keep(p, [size](const void* q) { munmap(const_cast<void*>(q), size); });
  return {static_cast<const uint8_t*>(p), size, std::move(keep)};
}

}  // namespace mk
