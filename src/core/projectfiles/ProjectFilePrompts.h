#pragma once
// What the project-file reader asks and tells the user while it reads, and
// how it was asked to read. The window answers through its message boxes,
// lirconf through its command-line switches, the tests through scripts.

#include <string>

namespace lir {

class TProjectFilePrompts {
 public:
  virtual ~TProjectFilePrompts() = default;
  // The file is older than the present output numbering: Yes renumbers.
  // question: the whole text, the stored name in it.
  virtual bool AskRenumberOutputs(const std::string& question) = 0;
  // A warning after which the reading goes on.
  virtual void Warn(const std::string& text) = 0;
};

// Answers No and keeps quiet.
class TSilentPrompts final : public TProjectFilePrompts {
 public:
  bool AskRenumberOutputs(const std::string&) override { return false; }
  void Warn(const std::string&) override {}
};

struct TProjectFileLoadOptions {
  // The setting NoAskAboutFix: old outputs are renumbered without asking.
  bool NoAskAboutFix = false;
  // Bringing back a snapshot the writer made (undo): no questions, no
  // warnings and none of the conversions an old or foreign file needs, so the
  // project writes the same bytes again.
  bool Restore = false;
};

}  // namespace lir
