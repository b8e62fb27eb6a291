/*
 * Turns a НАВ device, or the НАВ section of a ХРЗ project, into facts. For a device: the general
 * values, one group per phone, then one group per message with its text, period, parameters and
 * recipients. For the ХРЗ section: each message group carries the prefix "НАВ " and shows whether
 * it is sent instead of its text and recipients. Parameter comments are added only for the current
 * channels.
 */
#include "core/moduledevices/formats/NAVFacts.h"

#include <string>

#include "core/common/Format.h"
#include "core/moduledevices/nav/NAVCatalogue.h"
#include "core/moduledevices/nav/NAVDevice.h"
#include "core/moduledevices/nav/NAVPeriodText.h"

namespace lir {

namespace {

// A text as typed; a blank one would vanish from the line.
std::string text(const std::string& value) { return value.empty() ? "(пусто)" : value; }

// The code keeps two messages of one name ("Ошибка" of НАВ and of ЛИР) apart.
std::string messageThing(const char* prefix, const TNAVMessage& message) {
  // Example: prefix "НАВ " with code 5 and name "Ошибка" gives "НАВ message 5 (Ошибка)". The code
  // is cast to match %u.
  return sformat("%smessage %u (%s)", prefix, static_cast<unsigned>(message.Code), message.Name.c_str());
}

void addParams(const std::string& thing, const TNAVMessage& message, bool withComments, TFactList& facts) {
  for (const auto& param : message.Params) {
    std::string value = param->ValueText();
    // A comment is appended only when it differs from the parameter's name. Example: value "12"
    // with comment "Ввод" gives "12 (Ввод)", and an empty comment shows as "(пусто)".
    if (withComments && param->Comment != param->Name) value += sformat(" (%s)", text(param->Comment).c_str());
    facts.add(thing, param->Name, value);
  }
}

// The recipients by their place in the phone list and their name.
std::string recipients(const TNAVDevice& device, const TNAVMessage& message) {
  // Each recipient is numbered by 1 plus its IndexOf place in the device's phone list, followed by
  // its name.
  if (message.Recipients.empty()) return "нет";
  std::string list;
  for (const TPhoneListItem* phone : message.Recipients) {
    if (!list.empty()) list += ", ";
    list += sformat("%d (%s)", device.Phones.IndexOf(phone) + 1, text(phone->Name).c_str());
  }
  return list;
}

}  // namespace

std::vector<TProjectFact> navFacts(const TNAVDevice& device) {
  const TNAVValues& v = device.Settings.Values();
  TFactList facts;
  facts.add("device", "kind", "НАВ-1");
  facts.add("general", "title", text(v.Title));
  facts.add("general", "password", text(v.Password));
  facts.add("general", "own number", text(v.DevicePhoneNumber));
  facts.add("general", "operator", text(v.Operator));
  facts.add("general", "SMS centre", text(v.SMSCenter));
  facts.add("general", "PIN", text(v.PIN));
  facts.add("general", "object number", sformat("%u", static_cast<unsigned>(v.SysNumber)));
  for (int i = 0; i < device.Phones.Count(); ++i) {
    const TPhoneListItem& phone = device.Phones.Item(i);
    const std::string thing = sformat("phone %d", i + 1);
    facts.add(thing, "name", text(phone.Name));
    facts.add(thing, "number", text(phone.Number));
  }
  // Messages are listed in the model's order, each under its own code-and-name group.
  for (int i = 0; i < device.Messages.MessageCount(); ++i) {
    const TNAVMessage& message = device.Messages.Message(i);
    const std::string thing = messageThing("", message);
    facts.add(thing, "text", text(message.Text));
    facts.add(thing, "period", navPeriodText(message.Period));
    addParams(thing, message, false, facts);
    facts.add(thing, "recipients", recipients(device, message));
  }
  return facts.take();
}

void addHrzNavFacts(const TNAVMessagesModel& messages, TFactList& facts) {
  for (int i = 0; i < messages.MessageCount(); ++i) {
    const TNAVMessage& message = messages.Message(i);
    const std::string thing = messageThing("НАВ ", message);
    // The ХРЗ section shows whether each message is sent, and has no text or recipients lines.
    facts.add(thing, "sent", message.Active() ? "да" : "нет");
    facts.add(thing, "period", navPeriodText(message.Period));
    // Only the current channels carry names (their comments).
    addParams(thing, message, message.Code == kNAVCurrentCode, facts);
  }
}

}  // namespace lir
