#pragma once
// What the project checks ask and tell the user, and what they need the
// window to do beside their messages. The window answers through its message
// boxes; lirconf and the tests through a script.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace lir {

// Things only the window can do.
enum class TCheckRequest : unsigned char {
  // Switch to the output-block page and focus intMaxBrokenBlocksCount.
  ShowMaxBrokenBlocks,
  // The phases were cut or renumbered: the program page shows them again.
  RefreshProgramPage,
  // The checks changed the project.
  ProjectModified,
};

class TCheckPrompts {
 public:
  virtual ~TCheckPrompts() = default;
  // A Yes/No question with the warning icon and No as the default button;
  // true for Yes.
  virtual bool AskYesNo(const std::string& question) = 0;
  // A warning with the application caption.
  virtual void Warn(const std::string& text) = 0;
  virtual void Request(TCheckRequest request) = 0;
};

// Answers from a script, No once the script is used up (so nothing is ever
// changed unless told), and keeps everything it was asked and told.
class TScriptedCheckPrompts final : public TCheckPrompts {
 public:
  TScriptedCheckPrompts() = default;
  explicit TScriptedCheckPrompts(std::vector<bool> answers) : answers_(std::move(answers)) {}

  bool AskYesNo(const std::string& question) override {
    Questions.push_back(question);
    return next_ < answers_.size() && answers_[next_++];
  }
  void Warn(const std::string& text) override { Warnings.push_back(text); }
  void Request(TCheckRequest request) override { Requests.push_back(request); }

  bool Requested(TCheckRequest request) const {
    for (const TCheckRequest r : Requests) {
      if (r == request) return true;
    }
    return false;
  }

  std::vector<std::string> Questions;
  std::vector<std::string> Warnings;
  std::vector<TCheckRequest> Requests;

 private:
  std::vector<bool> answers_;
  std::size_t next_ = 0;
};

}  // namespace lir
