/*
 * Implements the output-block settings: what a model calls for (channels per block, which editors
 * show, summer-time type texts) and the edits of the block list and its parameters. Each block
 * keeps two vectors indexed by channel, the wired outputs and the brightness marks, and the
 * setters keep them paired: a channel that loses its output also loses its mark. All blocks share
 * channelsPerBlock_, because changing that number empties the list and each new block is built
 * with it. Numeric parameters are clamped into range rather than refused.
 */
#include "core/model/outputblocks/PraSettings.h"

#include <algorithm>
#include <stdexcept>

#include "core/common/Cp1251.h"
#include "core/model/controllers/Controller.h"
#include "core/model/controllers/ModelCapabilities.h"

namespace lir {

namespace {

int clamped(int value, int low, int high) { return std::clamp(value, low, high); }

// The first maxChars characters of a UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t maxChars) {
  std::size_t pos = 0;
  // The loop counts characters, not bytes, so pos always stops on a character boundary; a text
  // shorter than maxChars comes back whole.
  for (std::size_t n = 0; n < maxChars && pos < text.size(); ++n) nextCodePoint(text, pos);
  return text.substr(0, pos);
}

}  // namespace

int ChannelsPerBlockForModel(int internalId) {
  // A model without output blocks (kind None) falls through to 0.
  switch (OutputBlockKindOf(internalId)) {
    case TOutputBlockKind::Pra:
      return kPRAChannelsPerBlock;
    case TOutputBlockKind::Lov:
      return kLOVChannelsPerBlock;
    case TOutputBlockKind::None:
      break;
  }
  return 0;
}

TPRAEditors PRAEditorsForModel(int internalId) {
  TPRAEditors editors;
  const bool lov = IsLovModel(internalId);
  // The maximum of broken blocks and the geographic panel go with ЛОВ models; coordinates, horizon
  // and brightness each depend on their own capability.
  editors.MaxBrokenBlocks = lov;
  editors.GeoPanel = lov;
  editors.Coordinates = HasGeoCoordinates(internalId);
  editors.Horizon = HasHorizonCorrection(internalId);
  editors.BrightnessToggle = HasBrightnessOutput(internalId);
  return editors;
}

std::string SummerTimeTypeName(int type) {
  switch (type) {
    case 0:
      return "Нет перехода";
    case 1:
      return "Переход по умолчанию";
    default:
      return {};
  }
}

std::string SummerTimeTypeWarning(int type) {
  // The warning follows from the name: any type without a name (2 and above, or negative) gets it.
  if (!SummerTimeTypeName(type).empty()) return {};
  return "Неизвестный тип перехода на летнее время. Необходимо обновить конфигуратор.";
}

bool TPRABlock::HasBrightness() const {
  // Only values of 1 or more count as marks; 0 means the channel has no brightness control.
  return std::any_of(brightness_.begin(), brightness_.end(), [](int b) { return b >= 1; });
}

void TPRASettings::ResetForModel(int channelsPerBlock) {
  *this = TPRASettings();
  SetChannelsPerBlock(channelsPerBlock);
  AddBlock();
}

void TPRASettings::SetChannelsPerBlock(int channels) {
  if (channels < 1 || channels > kMaxChannelsPerBlock) {
    throw std::invalid_argument("output blocks need 1 to 32 channels");
  }
  // Keeping the same number keeps the blocks; any other number clears them, since blocks with the
  // old channel count would break the shared count.
  if (channels == channelsPerBlock_) return;
  blocks_.clear();
  channelsPerBlock_ = channels;
}

int TPRASettings::MaxBlocks() const {
  // Only 9 channels gets the ПРА limit; every other count gets the ЛОВ limit of 122.
  return channelsPerBlock_ == kPRAChannelsPerBlock ? kMaxPRABlocks : kMaxLOVBlocks;
}

int TPRASettings::AddBlock(int after) {
  if (!CanAddBlock()) return -1;
  // With 3 blocks, after = 1 inserts at index 2; after = -1 or after = 5 appends at index 3.
  const int index = (after >= 0 && after < BlockCount()) ? after + 1 : BlockCount();
  blocks_.insert(blocks_.begin() + index, TPRABlock(channelsPerBlock_));
  return index;
}

bool TPRASettings::DeleteBlock(int index) {
  // A single remaining block is never deleted, whatever the index.
  if (!CanDeleteBlock() || index < 0 || index >= BlockCount()) return false;
  blocks_.erase(blocks_.begin() + index);
  return true;
}

void TPRASettings::SetChannel(int block, int channel, TControllerOutput* output) {
  TPRABlock& b = MutableBlock(block);
  const auto c = static_cast<std::size_t>(channel);
  // at() throws for a channel outside the block before anything changes; MutableBlock has already
  // thrown for a missing block.
  b.channels_.at(c) = output;
  // Plain indexing relies on both vectors having the channel count the block was built with.
  if (output == nullptr) b.brightness_[c] = 0;
}

bool TPRASettings::ToggleBrightness(int block, int channel) {
  // Block() throws for a missing block. Switching on an empty channel reaches SetBrightness with 1
  // and is refused, while switching off is always taken.
  const int value = Block(block).Brightness(channel) == 0 ? 1 : 0;
  return SetBrightness(block, channel, value);
}

bool TPRASettings::SetBrightness(int block, int channel, int value) {
  TPRABlock& b = MutableBlock(block);
  const auto c = static_cast<std::size_t>(channel);
  // A nonzero value needs a wired output; 0 passes this check every time.
  if (value != 0 && b.channels_.at(c) == nullptr) return false;
  b.brightness_.at(c) = value;
  return true;
}

void TPRASettings::ForgetOutputsOf(const TController& controller) {
  for (TPRABlock& block : blocks_) {
    for (std::size_t c = 0; c < block.channels_.size(); ++c) {
      const TControllerOutput* output = block.channels_[c];
      // Controllers are compared by address, so only outputs of this very controller object are
      // cleared.
      if (output == nullptr || &output->Controller() != &controller) continue;
      block.channels_[c] = nullptr;
      block.brightness_[c] = 0;
    }
  }
}

void TPRASettings::SetTimeZoneOffset(int minutes) {
  // For example, 1500 becomes 1439 and -2000 becomes -1439.
  timeZoneOffset_ = clamped(minutes, -kTimeZoneOffsetLimit, kTimeZoneOffsetLimit);
}

void TPRASettings::SetMaxBrokenBlocks(int count) { maxBrokenBlocks_ = clamped(count, 0, kMaxMaxBrokenBlocks); }

void TPRASettings::SetLongitude(int degrees) { longitude_ = clamped(degrees, -kLongitudeLimit, kLongitudeLimit); }

void TPRASettings::SetLatitude(int degrees) { latitude_ = clamped(degrees, -kLatitudeLimit, kLatitudeLimit); }

// The limit counts UTF-8 characters, so a Cyrillic name may take up to twice as many bytes.
void TPRASettings::SetCity(const std::string& name) { city_ = firstCharacters(name, kMaxCityLength); }

void TPRASettings::SetBrightnessNight(int percent) {
  brightnessNight_ = clamped(percent, kMinBrightness, kMaxBrightness);
}

void TPRASettings::SetBrightnessDay(int percent) {
  brightnessDay_ = clamped(percent, kMinBrightness, kMaxBrightness);
}

void TPRASettings::SetHorizon(int degrees) { horizon_ = clamped(degrees, -kHorizonLimit, kHorizonLimit); }

std::string TPRASettings::MaxBrokenBlocksProblem() const {
  // With 3 blocks, a maximum of 2 gives no problem and 3 gives the text; with no blocks even 0
  // gives the text.
  if (maxBrokenBlocks_ < BlockCount()) return {};
  return "Допустимое количество неработающих блоков должно быть меньше общего числа блоков.";
}

}  // namespace lir
