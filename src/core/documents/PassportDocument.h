#pragma once
// The passport as one printable document: the same facts the help pages read
// from the data script, laid out as numbered sections of headings, texts,
// tables and pictures. The PDF writer paints it; nothing here knows pages.

#include <set>
#include <string>
#include <vector>

#include "core/documents/PassportData.h"

namespace lir {

struct TDocCell {
  std::string Text;  // "\n" breaks the line
  const char* Fill = nullptr;  // "#rrggbb", none: white
  bool Right = false;   // numbers
  bool Centre = false;  // signal marks
};

struct TDocTable {
  std::vector<std::string> Header;
  std::vector<std::vector<TDocCell>> Rows;
  // Spread over the whole width, or as narrow as its texts allow.
  bool FullWidth = true;
};

struct TDocPicture {
  std::string Name;  // "Scheme.gif", "Phase_1.gif"
  std::string Caption;
  int Size = 200;    // points, square
};

enum class TDocKind { Title, Subtitle, Heading, Subheading, Text, Note, Table, Pictures };

struct TDocBlock {
  TDocKind Kind = TDocKind::Text;
  std::string Text;
  TDocTable Table;
  std::vector<TDocPicture> Pictures;
};

struct TPassportDocument {
  std::vector<TDocBlock> Blocks;
};

// pictures: the names of the pictures the document may show, as the painter
// will find them; a picture that is not listed is left out.
TPassportDocument passportDocument(const TPassportData& data, const std::set<std::string>& pictures);

// The colour (#rrggbb) a signal state is shown with in the cycle tables, and
// its short mark; the help pages' script uses the same.
const char* signalStateColour(int state);
const char* signalStateMark(int state);

}  // namespace lir
