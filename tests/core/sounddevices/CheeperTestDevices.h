#pragma once
// Devices of every kind with something in every field, for the file and
// image tests.

#include <memory>
#include <string>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/sounddevices/CheeperDefaults.h"
#include "core/sounddevices/CheeperDevice.h"

namespace lir::test {

// A small mono 16-bit 22050 Hz WAV file with `samples` samples.
inline std::vector<std::uint8_t> monoWav(std::uint32_t samples, std::uint32_t rate = 22050) {
  ByteWriter wav;
  wav.bytes("RIFF");
  wav.u32(36 + samples * 2);
  wav.bytes("WAVE");
  wav.bytes("fmt ");
  wav.u32(16);
  wav.u16(1);  // PCM
  wav.u16(1);  // mono
  wav.u32(rate);
  wav.u32(rate * 2);
  wav.u16(2);   // block align
  wav.u16(16);  // bits
  wav.bytes("data");
  wav.u32(samples * 2);
  for (std::uint32_t i = 0; i < samples * 2; ++i) wav.u8(static_cast<std::uint8_t>(i * 7));
  return wav.take();
}

// The full defaults with changed settings, a second named week plan, a
// holiday with a day plan and, for the sound informer, sounds and programs.
inline std::unique_ptr<TCheeperDevice> filledDevice(TCheeperKind kind) {
  auto device = NewCheeperDevice(kind);
  ApplyCheeperDefaults(*device, TCheeperDefaults::Full);
  device->SetGeneralVolume(77);
  device->SetQuickPulseTime(12);
  device->Study = true;
  device->SeasonTimeOff = false;
  device->VolumeStabilisation = false;
  if (HasSoundType(kind)) device->SetSoundType(7);
  TCheeperDayPlan& work = *device->DayPlans().First();
  work.DayItem(1)->SetSignalVolume(55);
  work.DayItem(1)->SetRedVolume(44);
  work.DayItem(1)->SetSpeechVolume(33);
  work.DayItem(1)->SetBrightness(22);
  device->AddDayPlan().SetName("дни");
  if (HasPlanLists(kind)) {
    TCheeperWeekPlan& second = device->AddWeekPlan();
    second.SetName("Лето");
    device->AddWeekday(second, 0);
    device->AddYearPlanItem(0).SetLink(&second);
    device->SetHolidayDayPlan(*device->Holidays().Holiday(0), device->DayPlans().Items(1));
    device->AddHoliday(-1).Name = "Свой день";
  }
  if (HasSounds(kind)) {
    device->LoadSound(*device->Sounds().Items(0), monoWav(40), "зелёный.wav");
    TSound& speech = device->AddSound();
    device->LoadSound(speech, {9, 8, 7}, "речь.wav");
    device->AddSound();  // without data
    TVN5Prog& green = device->AddProgram(TSoundSignal::Green);
    green.Items(0)->Sound = device->Sounds().Items(0);
    device->AddProgramItem(green).CountType = TCountType::FromEnd;
    TVN5Prog& red = device->AddProgram(TSoundSignal::Red);
    red.Start = 15;
    red.Items(0)->Sound = &speech;
    red.Items(0)->Time = 3;
    device->Programs().SetActive(&red);
  }
  return device;
}

}  // namespace lir::test
