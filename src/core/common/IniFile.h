#pragma once
// The program's INI settings file: Windows-1251 on disk, UTF-8 in memory.
//
// Every line is kept as it was read, so sections, keys, comments and odd lines
// this program does not know survive a save unchanged; only a line whose value is
// written with a different value is rebuilt. Section and key names compare
// without regard to case, for Latin and Cyrillic letters alike. Names and values
// are read with the spaces around them trimmed.
//
// Several parts of the program keep their own sections in the same file, so the
// file is never held open for a session: whoever writes reads the file afresh,
// changes its own keys and saves at once (editIniFile below). That way no writer
// undoes what another one, or the user, put into the file meanwhile.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lir {

// One line of a section as a (key, value) pair. A line without "=" is a key with
// an empty value; a line "=value" has an empty key.
struct TIniEntry {
  std::string key;
  std::string value;

  bool operator==(const TIniEntry&) const = default;
};

class TIniFile {
 public:
  // Any byte string gives some INI; nothing is refused. A leading UTF-8
  // byte-order mark means an editor saved the text as UTF-8: it is read as such
  // and saved as Windows-1251 like every other file of the program.
  static TIniFile FromBytes(std::string_view bytes);
  // The whole file in Windows-1251 with CR LF line ends.
  std::string ToBytes() const;

  // Answers an empty text on success; a missing file is a success and gives an
  // empty INI. On failure the INI is empty and the text is the system's reason.
  std::string LoadFile(const std::string& path);
  // Saves atomically; answers the system's reason on failure, else empty.
  std::string SaveFile(const std::string& path) const;

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // Section names in file order, each name once.
  std::vector<std::string> SectionNames() const;
  // Non-empty key names of a section in file order, each name once.
  std::vector<std::string> SectionKeys(std::string_view section) const;
  // Every key line of a section in file order, duplicates and empty keys included;
  // blank and comment (";") lines are left out.
  std::vector<TIniEntry> SectionValues(std::string_view section) const;

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // A value that is not a 32-bit integer (decimal, or hexadecimal after "$" or
  // "0x") gives the default.
  int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
  // "0" is false, any other integer true; a value that is no integer gives the
  // default.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // Writers answer false and change nothing when the names or the value cannot
  // be stored on one INI line (see isStorable below). A new key goes after the
  // last key of its section, a new section at the end of the file.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, int value);
  bool WriteBool(std::string_view section, std::string_view key, bool value);

  // Removes every occurrence of the section, its header included.
  void EraseSection(std::string_view section);
  // Removes every line of the key from the section.
  void DeleteKey(std::string_view section, std::string_view key);
  // Replaces the section's lines with these entries in this order, duplicates
  // and empty keys allowed; the section keeps its place in the file. Entries that
  // cannot be stored are left out, and the answer is then false.
  bool ReplaceSection(std::string_view section, const std::vector<TIniEntry>& entries);

  // A section name is storable when it is not empty, holds no "]" or line break
  // and has no spaces around it; a key when it holds no "=" or line break, does not start with "[" or
  // ";" and has no spaces around it; a value when it holds no line break.
  // Anything else would read back as something else, or as other lines.
  static bool IsStorableSection(std::string_view section);
  static bool IsStorableKey(std::string_view key);
  static bool IsStorableValue(std::string_view value);

 private:
  struct Line {
    enum class Kind { kOther, kEntry };
    Kind kind = Kind::kOther;
    std::string text;  // the line as read, without its line end
    std::string key;
    std::string foldedKey;
    std::string value;
  };
  struct Section {
    std::string header;  // the header line as read
    std::string name;
    std::string foldedName;
    std::vector<Line> lines;
  };

  Section* FindSection(std::string_view section);
  const Section* FindSection(std::string_view section) const;
  Line* FindLine(std::string_view section, std::string_view key);
  const Line* FindLine(std::string_view section, std::string_view key) const;
  Section& AppendSection(std::string_view section);
  static Line EntryLine(std::string_view key, std::string_view value);

  std::vector<Line> preamble_;  // lines before the first section
  std::vector<Section> sections_;
};

// Reads the file, lets edit change it and saves it. A file that cannot be read
// (other than a missing one) is not written, so an unreadable file is never
// replaced by a nearly empty one. Answers an empty text or the reason of failure.
std::string editIniFile(const std::string& path, const std::function<void(TIniFile&)>& edit);

}  // namespace lir
