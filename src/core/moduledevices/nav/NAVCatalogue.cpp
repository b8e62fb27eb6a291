/*
 * Builds a fresh message catalogue from one of two static tables. For each table entry it creates
 * an owned category, then one message per code, and gives the temperature, voltage and current
 * codes their threshold parameters. Each message is constructed with a raw pointer to its
 * category, and the returned catalogue's Categories vector owns that category. The device
 * catalogue is then ordered by code, while the monitoring catalogue keeps its listed order, with
 * status first.
 */
#include "core/moduledevices/nav/NAVCatalogue.h"

#include <algorithm>

namespace lir {

namespace {

// Parameters depend only on the message code, so codes 1, 2 and 3 get the same parameters in
// either catalogue, and every other code gets none.
void addThresholds(TNAVMessage& message) {
  auto param = [&](auto p) { message.Params.push_back(std::move(p)); };
  switch (message.Code) {
    case kNAVTemperatureCode:
      param(std::make_unique<TTemperatureMesParam>("Минимальный порог", 1, -40, 10, -30, "°"));
      param(std::make_unique<TTemperatureMesParam>("Максимальный порог", 1, 10, 127, 80, "°"));
      break;
    case kNAVVoltageCode:
      param(std::make_unique<TIntMesParam>("Минимальный порог", 2, 0, 220, 170, "В"));
      param(std::make_unique<TIntMesParam>("Максимальный порог", 2, 220, 1000, 242, "В"));
      break;
    case kNAVCurrentCode:
      // There is one parameter per current channel, from 1 to kNAVCurrentChannels (13), named
      // "Канал 1" to "Канал 13". Their order is the channel order that the ХРЗ current block and
      // the channel-names document use.
      for (int channel = 1; channel <= kNAVCurrentChannels; ++channel) {
        const std::string name = "Канал " + std::to_string(channel);
        param(std::make_unique<TIntMesParam>(name, 0, 0, 100, 0, "%", name));
      }
      break;
    default:
      break;
  }
}

struct TEntry {
  std::uint8_t Code;
  const char* Text;
};

struct TCategoryEntry {
  const char* Name;
  std::uint8_t Kind;
  std::vector<TEntry> Messages;
};

// This is a function-local static, so the table is built once on first use. It holds codes 0-4 for
// the module, 16-19 for the road controller and 32 for ЛИР: ten messages in all.
const std::vector<TCategoryEntry>& deviceCatalogue() {
  static const std::vector<TCategoryEntry> catalogue = {
      {"Сообщения НАВ",
       TMessageCategory::mcNAV,
       {{0, "НАВ: Ошибка %1"},
        {1, "НАВ: Температура %1°C"},
        {2, "НАВ: Напряжение %1В"},
        {3, "НАВ: Канал %2, Фаза %3: Изменение тока на %1% (%4>>%5)"},
        {4, "НАВ: Статус: %1°C %2В Ф%3 I:%4,%5,%6,%7,%8,%9"}}},
      {"Сообщения дорожного контроллера (по АСС-УД)",
       TMessageCategory::mcRoadController,
       {{16, "ДК: Потеря связи"}, {17, "ДК: Авария"}, {18, "ДК: Аварийный ОС"}, {19, "ДК: Аварийный ЖМ"}}},
      {"Сообщения ЛИР", TMessageCategory::mcLIR, {{32, "ЛИР: Ошибка %1 %2"}}},
  };
  return catalogue;
}

// These are the same four module codes without texts, listed as status, temperature, voltage,
// current. Nothing sorts this table afterwards.
const std::vector<TCategoryEntry>& hrzCatalogue() {
  static const std::vector<TCategoryEntry> catalogue = {
      {"Сообщения НАВ",
       TMessageCategory::mcNAV,
       {{kNAVStatusCode, ""}, {kNAVTemperatureCode, ""}, {kNAVVoltageCode, ""}, {kNAVCurrentCode, ""}}},
  };
  return catalogue;
}

}  // namespace

TNAVCatalogue makeNavCatalogue(std::uint8_t mode) {
  TNAVCatalogue catalogue;
  // Any mode other than kNAVModeHRZ selects the device table.
  for (const TCategoryEntry& entry : mode == kNAVModeHRZ ? hrzCatalogue() : deviceCatalogue()) {
    auto category = std::make_unique<TMessageCategory>();
    category->Name = entry.Name;
    category->Kind = entry.Kind;
    for (const TEntry& m : entry.Messages) {
      // The pointer is taken before the category is moved into Categories. It stays valid because
      // moving the unique_ptr does not move the category object.
      auto message = std::make_unique<TNAVMessage>(m.Code, m.Text, category.get());
      addThresholds(*message);
      catalogue.Messages.push_back(std::move(message));
    }
    catalogue.Categories.push_back(std::move(category));
  }
  // The device's files store its messages by ascending code; the monitoring
  // module keeps the order of its section.
  if (mode != kNAVModeHRZ) {
    // stable_sort keeps equal codes in table order. The device table is already listed by
    // ascending code, so the sort leaves it as it is.
    std::stable_sort(catalogue.Messages.begin(), catalogue.Messages.end(),
                     [](const auto& a, const auto& b) { return a->Code < b->Code; });
  }
  return catalogue;
}

}  // namespace lir
