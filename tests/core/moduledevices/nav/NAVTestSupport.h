/*
 * Builds НАВ devices for the image and project-file round-trip tests and compares what a reader
 * gives back with what was built. Each test runs a fill function from `fillSmallNavDevice` or
 * `navDeviceCases` on a fresh `TNAVDevice`, writes it, reads it into another device, then calls
 * `expectSameNavDevice`. That comparison matches recipients by the position of their phone in the
 * phone list rather than by pointer, because the read device holds its own phone items.
 */
#pragma once
// НАВ devices the image and project-file tests build, read and compare.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/moduledevices/nav/NAVDevice.h"

namespace lir::test {

// One phone "A" with the number "5" receiving every message, the title "T",
// SMS centre "12", PIN "1234", every message text empty: small enough to be
// written out by hand.
inline void fillSmallNavDevice(TNAVDevice& device) {
  device.Settings.Set(&TNAVValues::Title, "T");
  device.Settings.Set(&TNAVValues::SMSCenter, "12");
  device.Settings.Set(&TNAVValues::PIN, "1234");
  // `AddPhone` is used here rather than `LoadPhone`, and it is what makes the phone a recipient of
  // every message, which the hand-written layouts record as one shared recipient list.
  device.AddPhone();
  device.SetPhoneName(0, "A");
  device.SetPhoneNumber(0, "5");
  // With every text cleared, all messages point at the same empty text in the hand-written bytes.
  for (int i = 0; i < device.Messages.MessageCount(); ++i) device.Messages.Message(i).Text.clear();
}

struct TNavCase {
  const char* name;
  std::function<void(TNAVDevice&)> fill;
};

// The last case sets every field and is the one the hostile-copy and file-saving tests reuse. The
// first case stays a default device with no phones at all.
inline std::vector<TNavCase> navDeviceCases() {
  return {
      {"new project", [](TNAVDevice&) {}},
      {"small", fillSmallNavDevice},
      {"phones without recipients",
       [](TNAVDevice& d) {
         // This case relies on `LoadPhone` not joining the phones to any message. The second
         // phone's empty number and name exercise empty texts in a phone record.
         d.LoadPhone("+7 912", "Сторож");
         d.LoadPhone("", "");
       }},
      {"every field set",
       [](TNAVDevice& d) {
         // The final character lies outside the Basic Multilingual Plane, so its wide text needs a
         // UTF-16 surrogate pair.
         d.Settings.Set(&TNAVValues::Title, "Перекрёсток «Ленина — Мира» 𝄞");
         d.Settings.Set(&TNAVValues::Password, "Pa55word");
         // These are 11 digits, an odd count, so the last digit byte is half filled, as in the
         // image test's first phone-record case.
         d.Settings.Set(&TNAVValues::DevicePhoneNumber, "+7 (912) 345-67-8");
         d.Settings.Set(&TNAVValues::Operator, "Оператор №1");
         d.Settings.Set(&TNAVValues::SMSCenter, "+7 900 000-00-00");
         d.Settings.Set(&TNAVValues::PIN, "0042");
         d.Settings.Set(&TNAVValues::SysNumber, std::uint8_t{2});
         // Ten phones is the most the image reader accepts: a phone table holding 11 entries is
         // refused there.
         for (int i = 0; i < 10; ++i) {
           d.AddPhone();
           d.SetPhoneNumber(i, "8-900-" + std::to_string(1000 + i));
           d.SetPhoneName(i, "Абонент №" + std::to_string(i + 1));
         }
         TNAVMessagesModel& m = d.Messages;
         // Varied recipients: some messages alone, one with nobody.
         m.ToggleRecipient(m.FindMessage(0), 3);
         m.ToggleRecipient(m.FindMessage(1), 12);
         m.ToggleRecipient(m.FindMessage(1), 7);
         for (int column = 3; column < 13; ++column) m.ToggleRecipient(m.FindMessage(32), column);
         m.SetText(m.FindMessage(4), "Статус %1");
         m.SetText(m.FindMessage(16), "");
         // Periods 0 and 65535 are the two ends of the 16-bit period field.
         m.SetPeriod(m.FindMessage(0), 0);
         m.SetPeriod(m.FindMessage(19), 65535);
         // These values sit at the ends of the thresholds' ranges; the channel values run 0, 8, …,
         // 96.
         m.SetValue(static_cast<TIntMesParam&>(*m.FindMessage(1).Params[0]), 5);
         m.SetValue(static_cast<TIntMesParam&>(*m.FindMessage(1).Params[1]), 127);
         m.SetValue(static_cast<TIntMesParam&>(*m.FindMessage(2).Params[0]), 0);
         m.SetValue(static_cast<TIntMesParam&>(*m.FindMessage(2).Params[1]), 1000);
         for (std::size_t i = 0; i < 13; ++i) {
           m.SetValue(static_cast<TIntMesParam&>(*m.FindMessage(3).Params[i]), static_cast<std::int64_t>(i * 8));
         }
       }},
  };
}

// Maps each recipient pointer to its phone's index, so devices with different phone objects can be
// compared.
inline std::vector<int> recipientIndexes(const TNAVDevice& device, const TNAVMessage& message) {
  std::vector<int> indexes;
  for (const TPhoneListItem* phone : message.Recipients) indexes.push_back(device.Phones.IndexOf(phone));
  return indexes;
}

// The settings, phones and messages agree, recipients by their phone's place.
inline void expectSameNavDevice(const TNAVDevice& read, const TNAVDevice& device) {
  EXPECT_EQ(read.Settings.Values(), device.Settings.Values());
  ASSERT_EQ(read.Phones.Count(), device.Phones.Count());
  for (int i = 0; i < device.Phones.Count(); ++i) {
    EXPECT_EQ(read.Phones.Item(i).Number, device.Phones.Item(i).Number) << i;
    EXPECT_EQ(read.Phones.Item(i).Name, device.Phones.Item(i).Name) << i;
  }
  // Each phone gets one recipient column, whether it was added or loaded.
  EXPECT_EQ(read.Messages.RecipientColumns().size(), static_cast<std::size_t>(device.Phones.Count()));
  ASSERT_EQ(read.Messages.MessageCount(), device.Messages.MessageCount());
  for (int i = 0; i < device.Messages.MessageCount(); ++i) {
    const TNAVMessage& a = read.Messages.Message(i);
    const TNAVMessage& b = device.Messages.Message(i);
    EXPECT_EQ(a.Code, b.Code);
    EXPECT_EQ(a.Text, b.Text) << int(b.Code);
    EXPECT_EQ(a.Period, b.Period) << int(b.Code);
    EXPECT_EQ(recipientIndexes(read, a), recipientIndexes(device, b)) << int(b.Code);
    ASSERT_EQ(a.Params.size(), b.Params.size());
    for (std::size_t p = 0; p < b.Params.size(); ++p) {
      // Comparing through `ValueText` works for every parameter kind without a cast.
      EXPECT_EQ(a.Params[p]->ValueText(), b.Params[p]->ValueText()) << int(b.Code) << " " << p;
    }
  }
}

}  // namespace lir::test
