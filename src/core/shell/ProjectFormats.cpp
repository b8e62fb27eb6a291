/*
 * Keeps a map keyed by device kind and reader role, holding reader and writer pairs. Read and
 * Write both look up the pair through Find. When the half they need is missing, they refuse with a
 * fixed text. Otherwise they run the call inside guarded, so a thrown exception reaches the caller
 * as an ordinary error text. An empty text always means success.
 */
#include "core/shell/ProjectFormats.h"

#include <exception>

namespace lir {
namespace {

// A format that throws must not take the window down with it: its text is
// shown like any other reason.
template <typename Call>
std::string guarded(Call&& call) {
  // Any exception is caught, including ones not derived from std::exception.
  try {
    return call();
  } catch (const std::exception& e) {
    const std::string text = e.what();
    // An exception with an empty what() is turned into the unknown-error text, since an empty
    // answer would read as success.
    return text.empty() ? TProjectFormats::kUnknownErrorText : text;
  } catch (...) {
    return TProjectFormats::kUnknownErrorText;
  }
}

}  // namespace

void TProjectFormats::Register(DeviceKind kind, TReaderRole role, TProjectReader reader,
                               TProjectWriter writer) {
  // operator[] followed by assignment replaces an existing pair for the same key instead of
  // failing.
  formats_[{kind, role}] = TFormat{std::move(reader), std::move(writer)};
}

const TProjectFormats::TFormat* TProjectFormats::Find(DeviceKind kind, TReaderRole role) const {
  const auto it = formats_.find({kind, role});
  return it == formats_.end() ? nullptr : &it->second;
}

bool TProjectFormats::HasReader(DeviceKind kind, TReaderRole role) const {
  const TFormat* format = Find(kind, role);
  return format && format->reader;
}

bool TProjectFormats::HasWriter(DeviceKind kind, TReaderRole role) const {
  const TFormat* format = Find(kind, role);
  return format && format->writer;
}

std::string TProjectFormats::Read(DeviceKind kind, TReaderRole role, const std::string& path,
                                  std::string_view bytes, DeviceKind* askedKind) const {
  const TFormat* format = Find(kind, role);
  if (!format || !format->reader) return kNoReaderText;
  // The reader works on a local copy, so askedKind is written only on success and a failed
  // reader's change of kind is dropped.
  DeviceKind asked = kind;
  std::string error = guarded([&] { return format->reader(path, bytes, asked); });
  if (error.empty() && askedKind != nullptr) *askedKind = asked;
  return error;
}

std::string TProjectFormats::Write(DeviceKind kind, std::string& bytes, TReaderRole role) const {
  const TFormat* format = Find(kind, role);
  if (!format || !format->writer) {
    // A kind whose info has no file extension has no project file at all, which yields a different
    // text than a kind that merely lacks a writer.
    return deviceKindInfo(kind).extension.empty() ? kNoProjectFileText : kNoWriterText;
  }
  // Clearing first means the writer always starts from an empty buffer, whatever the caller passed
  // in.
  bytes.clear();
  return guarded([&] { return format->writer(bytes); });
}

}  // namespace lir
