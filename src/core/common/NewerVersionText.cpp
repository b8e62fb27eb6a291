/*
 * Builds the newer-version refusal with the version number inserted and a CR LF before the
 * download line.
 */
#include "core/common/NewerVersionText.h"

#include "core/common/Format.h"

namespace lir {

std::string NewerVersionText(int version) {
  return sformat("Версия файла - %d. Файл сохранён в более новой версии конфигуратора.\r\n"
                 "Последнюю версию можно скачать с сайта производителя.",
                 version);
}

}  // namespace lir
