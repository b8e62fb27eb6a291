#pragma once
// The sounds of the sound informer: WAV files held in memory with what the
// device and the lists need to know about them. Playing them is the window's
// business; the core only reads their headers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/common/ObjList.h"
#include "core/sounddevices/sounds/WavFormat.h"

namespace lir {

enum class TSoundKind : std::uint8_t {
  Green = 0,   // "Сигнал перехода (зеленый сигнал)"
  Red = 1,     // "Сигнал ориентации (красный сигнал)"
  Speech = 2,  // "Речевое сообщение"
};

inline constexpr int kSoundKindCount = 3;

const char* soundKindText(TSoundKind kind);

class TSound : public TObject {
  LIR_CLASS(TSound, TObject)

  static constexpr const char* kStreamName = "Звуковой файл";
  static constexpr const char* kCrcFailed = "Ошибка CRC";
  static constexpr const char* kNoData = "Файл не загружен";
  static constexpr const char* kNotWavPcm = "Файл имеет неверный формат. Требуемый формат файла: WAV PCM";
  static constexpr const char* kNotMono = "Файл не в Mono режиме";
  static constexpr const char* kBadResolution = "Неверная разрядность WAV файла. Допустимая разрядность: 8, 16 бит";
  static constexpr const char* kBadRate =
      "Неверная частота дискретизации. Допустимые частоты: 11025, 22050, 44100, 48000 Гц";

  TSound() = default;
  explicit TSound(TSoundKind kind, int number) : Kind(kind), Number(number) {}

  TSoundKind Kind = TSoundKind::Speech;
  // Set when the sound is added; program items in the project file refer to
  // sounds by it.
  int Number = 0;
  // Offset of this sound's record in the last image built or read.
  int ImageOffset = 0;
  // Address of the data in the device's sound memory, as read from an image.
  std::uint32_t FlashAddress = 0;
  // False when the data read back from the device did not match their CRC.
  bool CrcValid = true;
  // The file name without folder, or the name stored in a file (UTF-8).
  std::string Name;

  // Replaces the data; the header is read, the CRC computed, CRC valid set.
  void LoadFromBytes(std::vector<std::uint8_t> data, std::string name = kStreamName);
  // Empty on success, else the system's reason; the name becomes the file
  // name without folder.
  std::string LoadFromFile(const std::string& path);
  // Writes the data unchanged; nothing for a sound without data. Empty on
  // success, else the system's reason.
  std::string SaveToFile(const std::string& path) const;
  // No data, no name, no header, CRC and flash address 0.
  void Clear();

  const std::vector<std::uint8_t>& Data() const { return data_; }
  std::size_t DataSize() const { return data_.size(); }
  bool HasData() const { return !data_.empty(); }
  // The common CRC-32 of the data (start and final XOR 0xFFFFFFFF), 0 without.
  std::uint32_t Crc() const { return crc_; }
  // The header of WAV PCM data; nullopt for other data or none.
  const std::optional<TWavInfo>& Wav() const { return wav_; }
  // Playing time in milliseconds; 0 when unknown.
  std::int64_t DurationMs() const { return wav_ ? wav_->DurationMs() : 0; }

  // True for a sound the device can play; otherwise false and the text of
  // the first rule it breaks.
  bool Validate(std::string& text) const;
  // "WAV PCM Mono: 16bit, 44100 KHz" for the information column.
  std::string InfoText() const;

 private:
  std::vector<std::uint8_t> data_;
  std::uint32_t crc_ = 0;
  std::optional<TWavInfo> wav_;
};

class TSoundList : public TObjList<TSound> {
 public:
  // Sound numbers are one byte in the image, and 255 means "no sound".
  static constexpr int kMaxSounds = 254;
  static constexpr int kNoSoundNumber = 255;
  // 16384 blocks of 264 bytes.
  static constexpr std::size_t kDeviceMemory = 0x420000;
  static constexpr const char* kMemoryWarning =
      "Размер выбранного набор файлов превышает максимальную память устройства";

  TSoundList() : TObjList<TSound>(true) {}

  int CountWithData() const;
  std::size_t TotalDataSize() const;
  // The data of all sounds together fit the device's sound memory.
  bool FitsDeviceMemory() const;
  TSound* FindByFlashAddress(std::uint32_t address) const;
  TSound* FindByNumber(int number) const;
  TSound* FindByImageOffset(int offset) const;
  // The number for a sound added at position: position + 1 when no sound has
  // it, else the smallest number no sound has; 0 when all of 1..254 are used.
  int NumberFor(int position) const;
};

}  // namespace lir
