/*
 * Keeps a settings file as lines. Text before the first header sits in preamble_, and each header
 * opens a Section that owns the lines after it. Every line keeps its raw text beside its parsed
 * key and value. Input may be UTF-8 behind a byte order mark or code page 1251; output is always
 * code page 1251 with CR LF. Lookups compare lower-cased names, and repeated sections are read as
 * one. Writes change or insert single lines, so comments and untouched entries survive a save.
 */
#include "core/common/IniFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <unordered_set>

#include "core/common/AtomicFile.h"
#include "core/common/Cp1251.h"
#include "core/common/TextCase.h"

namespace lir {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string foldName(std::string_view name) { return lowerCaseText(name); }

// Text an editor saved as UTF-8: malformed sequences become U+FFFD, so memory
// holds valid UTF-8 whatever the file held.
std::string sanitizedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) appendUtf8(out, nextCodePoint(text, pos));
  return out;
}

// Splits at CR LF, LF or a lone CR; a last line without a line end counts too.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF counts as one break: i skips the LF, so no empty line appears between the two.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text that ends in a line break adds no empty last line.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Accepts the integer forms settings files are written with: an optional sign, then
// decimal digits, or hexadecimal digits after "$" or "0x". Nothing may follow.
bool parseInteger(std::string_view s, int& result) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  // Rejects a second sign and a prefix with no digits after it, such as -+5 or 0x.
  if (s.empty() || s.front() == '+' || s.front() == '-') return false;
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (error != std::errc() || end != s.data() + s.size()) return false;
  // The bound allows exactly the int range: -$80000000 is 2^31 and gives -2147483648, while
  // $80000000 fails.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return false;
  const auto signedValue = static_cast<std::int64_t>(magnitude);
  result = static_cast<int>(negative ? -signedValue : signedValue);
  return true;
}

bool isBlankLine(std::string_view text) { return trim(text).empty(); }

}  // namespace

// A line whose trimmed text starts with '[' and contains ']' is a header, and any text after the
// ']' is ignored. Other lines that are neither blank nor start with ';' are entries. Lines before
// the first header go to preamble_.
TIniFile TIniFile::FromBytes(std::string_view bytes) {
  const std::string text = bytes.starts_with(kUtf8Bom)
                               ? sanitizedUtf8(bytes.substr(kUtf8Bom.size()))
                               : cp1251ToUtf8(bytes);
  TIniFile ini;
  for (const std::string_view raw : splitLines(text)) {
    const std::string_view trimmed = trim(raw);
    const std::size_t close = trimmed.find(']');
    if (trimmed.starts_with('[') && close != std::string_view::npos) {
      Section section;
      // The raw line is kept as the header, so ToBytes writes it back unchanged.
      section.header = raw;
      section.name = trim(trimmed.substr(1, close - 1));
      section.foldedName = foldName(section.name);
      ini.sections_.push_back(std::move(section));
      continue;
    }
    Line line;
    line.text = raw;
    if (!trimmed.empty() && !trimmed.starts_with(';')) {
      line.kind = Line::Kind::kEntry;
      // A line without '=' is still an entry, with the whole line as its key and an empty value.
      const std::size_t eq = trimmed.find('=');
      line.key = trim(trimmed.substr(0, eq));
      if (eq != std::string_view::npos) line.value = trim(trimmed.substr(eq + 1));
      line.foldedKey = foldName(line.key);
    }
    (ini.sections_.empty() ? ini.preamble_ : ini.sections_.back().lines).push_back(std::move(line));
  }
  return ini;
}

std::string TIniFile::ToBytes() const {
  std::string text;
  for (const Line& line : preamble_) text.append(line.text).append(kLineEnd);
  for (const Section& section : sections_) {
    text.append(section.header).append(kLineEnd);
    for (const Line& line : section.lines) text.append(line.text).append(kLineEnd);
  }
  // The whole text is converted at once, so characters the code page lacks are saved as '?' even
  // when the file was read as UTF-8.
  return utf8ToCp1251(text);
}

std::string TIniFile::LoadFile(const std::string& path) {
  *this = TIniFile();
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // Tested before ec, so a missing file is not an error: it loads as an empty file, and a later
  // save creates it.
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (ec) return ec.message();
  if (status.type() == std::filesystem::file_type::directory) return std::strerror(EISDIR);
  std::string bytes;
  std::string error;
  if (!readWholeFile(path, bytes, error)) return error;
  *this = FromBytes(bytes);
  return {};
}

std::string TIniFile::SaveFile(const std::string& path) const {
  // Written through saveFileAtomically, so on failure the file on disk keeps its old contents.
  return saveFileAtomically(path, ToBytes());
}

TIniFile::Section* TIniFile::FindSection(std::string_view section) {
  const std::string folded = foldName(section);
  for (Section& s : sections_) {
    if (s.foldedName == folded) return &s;
  }
  return nullptr;
}

const TIniFile::Section* TIniFile::FindSection(std::string_view section) const {
  return const_cast<TIniFile*>(this)->FindSection(section);
}

// A section that occurs more than once is read as one: its occurrences are
// searched in file order and the first line of the key wins.
TIniFile::Line* TIniFile::FindLine(std::string_view section, std::string_view key) {
  // An empty key never matches, not even a line with an empty key. The key is trimmed before
  // folding, but the section name is not.
  if (key.empty()) return nullptr;
  const std::string foldedSection = foldName(section);
  const std::string foldedKey = foldName(trim(key));
  for (Section& s : sections_) {
    if (s.foldedName != foldedSection) continue;
    for (Line& line : s.lines) {
      if (line.kind == Line::Kind::kEntry && line.foldedKey == foldedKey) return &line;
    }
  }
  return nullptr;
}

const TIniFile::Line* TIniFile::FindLine(std::string_view section, std::string_view key) const {
  return const_cast<TIniFile*>(this)->FindLine(section, key);
}

TIniFile::Section& TIniFile::AppendSection(std::string_view section) {
  std::vector<Line>& last = sections_.empty() ? preamble_ : sections_.back().lines;
  // Adds one blank line before the new header, unless the last line is already blank or nothing
  // precedes it.
  if (!last.empty() && !isBlankLine(last.back().text)) last.push_back(Line());
  Section fresh;
  fresh.name = section;
  fresh.foldedName = foldName(section);
  // The name is written as given; WriteString and ReplaceSection pass only names that
  // IsStorableSection accepts.
  fresh.header = "[" + fresh.name + "]";
  sections_.push_back(std::move(fresh));
  return sections_.back();
}

bool TIniFile::SectionExists(std::string_view section) const {
  return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindLine(section, key) != nullptr;
}

std::vector<std::string> TIniFile::SectionNames() const {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const Section& s : sections_) {
    // Gives one name per folded name, in the spelling of its first occurrence.
    if (seen.insert(s.foldedName).second) names.push_back(s.name);
  }
  return names;
}

std::vector<std::string> TIniFile::SectionKeys(std::string_view section) const {
  std::vector<std::string> keys;
  std::unordered_set<std::string> seen;
  const std::string folded = foldName(section);
  for (const Section& s : sections_) {
    if (s.foldedName != folded) continue;
    for (const Line& line : s.lines) {
      // Keys are deduplicated without regard to case across all occurrences of the section, and
      // entry lines with an empty key are skipped.
      if (line.kind != Line::Kind::kEntry || line.key.empty()) continue;
      if (seen.insert(line.foldedKey).second) keys.push_back(line.key);
    }
  }
  return keys;
}

std::vector<TIniEntry> TIniFile::SectionValues(std::string_view section) const {
  std::vector<TIniEntry> entries;
  const std::string folded = foldName(section);
  for (const Section& s : sections_) {
    if (s.foldedName != folded) continue;
    for (const Line& line : s.lines) {
      // Unlike SectionKeys, this keeps duplicates and empty keys, in file order.
      if (line.kind == Line::Kind::kEntry) entries.push_back({line.key, line.value});
    }
  }
  return entries;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
  const Line* line = FindLine(section, key);
  return std::string(line ? std::string_view(line->value) : defaultValue);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key,
                          int defaultValue) const {
  const Line* line = FindLine(section, key);
  int value = 0;
  // A value that parseInteger rejects, such as 12a, gives the default, just as a missing key does.
  return line && parseInteger(line->value, value) ? value : defaultValue;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  // Any nonzero integer is true, and a value that is not an integer gives defaultValue.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// Each rule keeps a written header reading back the same: a ']' would end the header early, a line
// break would split the line, and outer blanks would be trimmed on reading.
bool TIniFile::IsStorableSection(std::string_view section) {
  return !section.empty() && section.find(']') == std::string_view::npos &&
         !hasLineBreak(section) && trim(section) == section;
}

bool TIniFile::IsStorableKey(std::string_view key) {
  // An '=' would split the key, a leading '[' could read as a header, and a leading ';' could read
  // as a comment.
  return key.find('=') == std::string_view::npos && !hasLineBreak(key) &&
         !key.starts_with('[') && !key.starts_with(';') && trim(key) == key;
}

bool TIniFile::IsStorableValue(std::string_view value) { return !hasLineBreak(value); }

TIniFile::Line TIniFile::EntryLine(std::string_view key, std::string_view value) {
  Line line;
  line.kind = Line::Kind::kEntry;
  line.key = key;
  line.foldedKey = foldName(key);
  // value is stored trimmed, as reading would give it, while text holds it as passed. Key k with
  // value " 5 " gives the text "k= 5 " and the value 5.
  line.value = trim(value);
  line.text = std::string(key) + "=" + std::string(value);
  return line;
}

bool TIniFile::WriteString(std::string_view section, std::string_view key,
                           std::string_view value) {
  if (!IsStorableSection(section) || key.empty() || !IsStorableKey(key) ||
      !IsStorableValue(value)) {
    return false;
  }
  if (Line* found = FindLine(section, key)) {
    // An unchanged value keeps its line exactly as the user wrote it.
    if (found->value != trim(value)) *found = EntryLine(found->key, value);
    return true;
  }
  Section* target = FindSection(section);
  // A new section goes at the end of the file, after a blank line.
  if (!target) target = &AppendSection(section);
  // After the last non-blank line, so blank lines that part sections stay last.
  auto at = target->lines.end();
  while (at != target->lines.begin() && isBlankLine((at - 1)->text)) --at;
  target->lines.insert(at, EntryLine(key, value));
  return true;
}

bool TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

void TIniFile::EraseSection(std::string_view section) {
  const std::string folded = foldName(section);
  std::erase_if(sections_, [&](const Section& s) { return s.foldedName == folded; });
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
  const std::string foldedSection = foldName(section);
  const std::string foldedKey = foldName(trim(key));
  for (Section& s : sections_) {
    if (s.foldedName != foldedSection) continue;
    std::erase_if(s.lines, [&](const Line& line) {
      return line.kind == Line::Kind::kEntry && line.foldedKey == foldedKey;
    });
  }
}

bool TIniFile::ReplaceSection(std::string_view section, const std::vector<TIniEntry>& entries) {
  if (!IsStorableSection(section)) return false;
  std::vector<Line> lines;
  bool allStored = true;
  for (const TIniEntry& entry : entries) {
    if (IsStorableKey(entry.key) && IsStorableValue(entry.value)) {
      lines.push_back(EntryLine(entry.key, entry.value));
    } else {
      allStored = false;
    }
  }
  // With no storable entry left, every occurrence of the section is removed, and the result still
  // reports any skipped entries.
  if (lines.empty()) {
    EraseSection(section);
    return allStored;
  }
  std::size_t first = 0;
  while (first < sections_.size() && sections_[first].foldedName != foldName(section)) ++first;
  // AppendSection pushes to the end, so sections_[first] is then the new section. target is taken
  // only after the push, which may move the vector's elements.
  if (first == sections_.size()) AppendSection(section);
  Section& target = sections_[first];
  // Blank lines that ended the old section still part it from the next one.
  auto trailing = target.lines.end();
  while (trailing != target.lines.begin() && isBlankLine((trailing - 1)->text)) --trailing;
  // The old entries and comments inside the section are dropped; only its trailing blank lines
  // move behind the new entries.
  lines.insert(lines.end(), std::make_move_iterator(trailing),
               std::make_move_iterator(target.lines.end()));
  target.lines = std::move(lines);
  // Later occurrences of the section go; the first one now holds everything.
  const std::string folded = target.foldedName;
  const auto later = std::remove_if(sections_.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                                    sections_.end(),
                                    [&](const Section& s) { return s.foldedName == folded; });
  sections_.erase(later, sections_.end());
  // Returns false when any entry was skipped, though the storable ones are still written.
  return allStored;
}

// Returns the error text of loading or saving, empty on success. edit runs only after a successful
// load, so a file that fails to load is not overwritten.
std::string editIniFile(const std::string& path, const std::function<void(TIniFile&)>& edit) {
  TIniFile ini;
  if (std::string error = ini.LoadFile(path); !error.empty()) return error;
  edit(ini);
  return ini.SaveFile(path);
}

}  // namespace lir
