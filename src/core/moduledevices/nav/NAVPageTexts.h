#pragma once
// The texts of the НАВ device page: the general settings' captions, hints
// and edit limits (characters, 0: none), and the phone grid's columns. The
// page builds its controls from these, so the core and the page agree on one
// list.

#include <cstddef>

#include "core/moduledevices/nav/NAVDevice.h"

namespace lir {

inline constexpr const char* kNAVGeneralGroupCaption = "Общие настройки";

struct TNAVFieldText {
  const char* Control;
  const char* Caption;
  const char* Hint;
  std::size_t Limit;
};

inline constexpr TNAVFieldText kNAVFieldTexts[] = {
    {"edObjectTitle", "Название объекта", "Укажите название светофорного объекта", kNAVMaxTitleLength},
    {"edPassword", "Пароль доступа", "Укажите пароль. Можно вводить латинские буквы и цифры",
     kNAVMaxPasswordLength},
    {"edDevicePhoneNumber", "Собственный номер телефона", "Телефонный номер сим-карты в устройстве",
     kNAVMaxPhoneNumberLength},
    {"edOperator", "Оператор связи", "Название оператора сотовой связи", 0},
    {"edSMSCenter", "Центр сообщений*", "Телефон центра SMS-сообщений", kNAVMaxSMSCenterLength},
    {"edPIN", "PIN-код*", "PIN-код для SIM-карты", kNAVPinLength},
    {"seSysNumber", "Номер объекта в АСС-УД", "", 0},
};

// The object number's spin range.
inline constexpr int kNAVMinSysNumber = 1;
inline constexpr int kNAVMaxSysNumber = 2;

// The phone grid: one row per phone on the message rows' background
// (kNAVMessageColor), text in kNAVValueTextColor.
inline constexpr const char* kNAVSubscriberCaption = "Абонент";
inline constexpr const char* kNAVSubscriberHint = "Владелец телефонного номера";
inline constexpr int kNAVSubscriberWidth = 140;
inline constexpr const char* kNAVNumberCaption = "Номер";
inline constexpr int kNAVNumberWidth = 276;

}  // namespace lir
