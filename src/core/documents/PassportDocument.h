#pragma once
// The passport as one printable document: the same facts the help pages read
// from the data script, laid out as numbered sections of tables in the
// HTML subset a rich-text document understands (tables with borders and cell
// colours, headings, images). The PDF writer renders it.

#include <set>
#include <string>

#include "core/documents/PassportData.h"

namespace lir {

// pictures: the names of the pictures the document may show ("Scheme.gif",
// "Phase_1.gif"...), as the renderer will resolve them; a picture that is not
// listed is left out.
std::string passportDocumentHtml(const TPassportData& data, const std::set<std::string>& pictures);

// The colour (#rrggbb) a signal state is shown with in the cycle tables, and
// its short mark; shared with the help pages' style.
const char* signalStateColour(int state);
const char* signalStateMark(int state);

}  // namespace lir
