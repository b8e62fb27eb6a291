#include "core/sounddevices/sounds/Sounds.h"

#include <algorithm>
#include <filesystem>

#include "core/common/AtomicFile.h"
#include "core/common/Checksums.h"
#include "core/common/Format.h"

namespace lir {

namespace {

constexpr int kRates[] = {11025, 22050, 44100, 48000};

}  // namespace

const char* soundKindText(TSoundKind kind) {
  switch (kind) {
    case TSoundKind::Green: return "Сигнал перехода (зеленый сигнал)";
    case TSoundKind::Red: return "Сигнал ориентации (красный сигнал)";
    case TSoundKind::Speech: return "Речевое сообщение";
  }
  return "";
}

// --- TSound ---

void TSound::LoadFromBytes(std::vector<std::uint8_t> data, std::string name) {
  Clear();
  data_ = std::move(data);
  Name = std::move(name);
  crc_ = data_.empty() ? 0 : crc32(data_);
  wav_ = ParseWav(data_);
  CrcValid = true;
}

std::string TSound::LoadFromFile(const std::string& path) {
  std::string bytes;
  std::string error;
  if (!readWholeFile(path, bytes, error)) return error;
  LoadFromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                std::filesystem::path(path).filename().string());
  return {};
}

std::string TSound::SaveToFile(const std::string& path) const {
  if (data_.empty()) return {};
  return saveFileAtomically(path, data_);
}

void TSound::Clear() {
  data_.clear();
  crc_ = 0;
  wav_.reset();
  Name.clear();
  FlashAddress = 0;
}

bool TSound::Validate(std::string& text) const {
  text.clear();
  if (!CrcValid) {
    text = kCrcFailed;
  } else if (data_.empty()) {
    text = kNoData;
  } else if (!wav_) {
    text = kNotWavPcm;
  } else if (wav_->Channels != 1) {
    text = kNotMono;
  } else if (wav_->BitsPerSample != 8 && wav_->BitsPerSample != 16) {
    text = kBadResolution;
  } else if (std::find(std::begin(kRates), std::end(kRates), wav_->SampleRate) == std::end(kRates)) {
    text = kBadRate;
  }
  return text.empty();
}

std::string TSound::InfoText() const {
  if (!wav_) return {};
  return sformat("%s %s: %dbit, %d KHz", "WAV PCM", wav_->Channels < 2 ? "Mono" : "Stereo", wav_->BitsPerSample,
                 wav_->SampleRate);
}

// --- TSoundList ---

int TSoundList::CountWithData() const {
  int count = 0;
  for (int i = 0; i < Count(); ++i) count += Items(i)->HasData() ? 1 : 0;
  return count;
}

std::size_t TSoundList::TotalDataSize() const {
  std::size_t total = 0;
  for (int i = 0; i < Count(); ++i) total += Items(i)->DataSize();
  return total;
}

bool TSoundList::FitsDeviceMemory() const { return TotalDataSize() <= kDeviceMemory; }

TSound* TSoundList::FindByFlashAddress(std::uint32_t address) const {
  for (int i = 0; i < Count(); ++i) {
    if (Items(i)->FlashAddress == address) return Items(i);
  }
  return nullptr;
}

TSound* TSoundList::FindByNumber(int number) const {
  for (int i = 0; i < Count(); ++i) {
    if (Items(i)->Number == number) return Items(i);
  }
  return nullptr;
}

TSound* TSoundList::FindByImageOffset(int offset) const {
  for (int i = 0; i < Count(); ++i) {
    if (Items(i)->ImageOffset == offset) return Items(i);
  }
  return nullptr;
}

int TSoundList::NumberFor(int position) const {
  if (position >= 0 && position < kMaxSounds && FindByNumber(position + 1) == nullptr) return position + 1;
  for (int number = 1; number <= kMaxSounds; ++number) {
    if (FindByNumber(number) == nullptr) return number;
  }
  return 0;
}

}  // namespace lir
