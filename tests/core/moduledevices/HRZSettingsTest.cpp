// The ХРЗ settings: modules, time sources and the checks before building,
// with the page each failure belongs to.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/moduledevices/HRZProject.h"

namespace lir {
namespace {

// Each case starts from a new project, applies `passing` and then its own change, and compares the
// first message `checkHrzProject` returns. The page is compared only when the check fails, so the
// page listed for a passing case is never read.
TEST(HRZSettingsTest, ChecksStopAtTheFirstFailureAndNameTheirPage) {
  struct Case {
    const char* name;
    std::function<void(THRZProject&)> change;
    const char* message;  // with its full stop
    THRZPage page;
  };
  // Every case starts from a project that passes.
  const auto passing = [](THRZProject& p) {
    // SID and OID are non-blank, and СО gets its own identifier 2. Identifier 1 belongs to a
    // module that is on, as the case that moves СО to 1 shows.
    p.Settings.Set(&THRZValues::SID, "sid");
    p.Settings.Set(&THRZValues::OID, "oid");
    p.Settings.SetOwnId(hmSO, 2);
    // With no protocol bits set, neither the Ethernet check nor the GPRS check runs here. The last
    // two cases each set one bit.
    p.Settings.Set(&THRZValues::Protocols, std::uint8_t{0});
  };
  // The sensors' own check, run only while the КД module is on.
  const THRZSensorsCheck failingSensors = [](std::string& message) {
    // The callback writes its own text and returns false. The case expects "sensors!" exactly, so
    // the sensors' message passes through unchanged.
    message = "sensors!";
    return false;
  };
  const Case cases[] = {
      {"passing", [](THRZProject&) {}, "", THRZPage::General},
      {"КД on with failing sensors",
       [](THRZProject& p) {
         // КД gets identifier 4, so the identifiers stay unique and only the sensors' callback can
         // fail.
         p.Settings.SetModule(hmCD, true);
         p.Settings.SetOwnId(hmCD, 4);
       },
       "sensors!", THRZPage::Sensors},
      {"blank title", [](THRZProject& p) { p.Settings.Set(&THRZValues::Title, " \t"); },
       "Не задано название объекта.", THRZPage::General},
      {"no SID", [](THRZProject& p) { p.Settings.Set(&THRZValues::SID, ""); }, "Не задан SID.", THRZPage::General},
      {"no OID", [](THRZProject& p) { p.Settings.Set(&THRZValues::OID, " "); }, "Не задан OID.", THRZPage::General},
      {"СО time source without СО or НАВ",
       [](THRZProject& p) {
         // `Modules` = 1 keeps only bit 0 on, so neither СО nor НАВ is on.
         p.Settings.Set(&THRZValues::TimeSource, std::uint8_t{htsSO});
         p.Settings.Set(&THRZValues::Modules, std::uint8_t{1});
       },
       "Приложение СО не может использоваться для коррекции часов, т.к. не включен модуль СО или НАВ.",
       THRZPage::General},
      {"СО time source with НАВ alone",
       [](THRZProject& p) {
         p.Settings.Set(&THRZValues::TimeSource, std::uint8_t{htsSO});
         // НАВ on its own is enough for the СО source. It needs its own identifier 3 so the
         // uniqueness check still passes.
         p.Settings.Set(&THRZValues::Modules, std::uint8_t{1 | 1 << hmNAV});
         p.Settings.SetOwnId(hmNAV, 3);
       },
       "", THRZPage::General},
      {"КД time source without КД", [](THRZProject& p) { p.Settings.Set(&THRZValues::TimeSource, std::uint8_t{htsCD}); },
       "Приложение КД не может использоваться для коррекции часов, т.к. не включен модуль КД.", THRZPage::General},
      {"two modules on with one identifier", [](THRZProject& p) { p.Settings.SetOwnId(hmSO, 1); },
       "Собственные идентификаторы должны быть уникальны.", THRZPage::Identifiers},
      {"an identifier shared with a module that is off", [](THRZProject& p) { p.Settings.SetOwnId(hmCD, 1); }, "",
       THRZPage::General},
      {"Ethernet used and unset", [](THRZProject& p) { p.Settings.Set(&THRZValues::Protocols, kHRZEthernetBit); },
       "MAC-адрес задан неверно.", THRZPage::Ethernet},
      {"GPRS used and unset", [](THRZProject& p) { p.Settings.Set(&THRZValues::Protocols, kHRZGPRSBit); },
       "PIN-код должен содержать 4 символа.", THRZPage::GPRS},
  };
  for (const Case& c : cases) {
    THRZProject project;
    passing(project);
    c.change(project);
    const THRZCheckResult result = checkHrzProject(project, failingSensors);
    EXPECT_EQ(result.Message, c.message) << c.name;
    // A passing result has an empty message, which the comparison above has already checked.
    if (!result.Ok()) {
      EXPECT_EQ(result.Page, c.page) << c.name;
    }
  }
}

TEST(HRZSettingsTest, ANewProjectFailsOnItsSID) {
  THRZProject project;
  EXPECT_EQ(project.Settings.Values().Title, "Новый проект");
  // The default title "Новый проект" is not blank, so the first failure of a new project is its
  // empty SID.
  EXPECT_EQ(checkHrzProject(project).Message, "Не задан SID.");
}

TEST(HRZSettingsTest, TimeSourcesFollowTheModules) {
  THRZSettings settings;
  // With the default modules, the offered list is the node and СО. Turning СО off and НАВ on swaps
  // СО for НАВ in the list.
  EXPECT_EQ(settings.OfferedTimeSources(), (std::vector<std::uint8_t>{htsNode, htsSO}));
  settings.SetModule(hmSO, false);
  settings.SetModule(hmNAV, true);
  EXPECT_EQ(settings.OfferedTimeSources(), (std::vector<std::uint8_t>{htsNode, htsNAV}));
  EXPECT_STREQ(timeSourceText(htsNAV), "Приложение НАВ");
  settings.Set(&THRZValues::TimeSource, std::uint8_t{htsNAV});

  // Switching the source's module off makes the node the source; the node
  // itself cannot be switched off.
  int changes = 0;
  // `OnChange` counts notifications. Switching НАВ off sends two: one for the module and one for
  // the time source falling back to the node.
  settings.OnChange = [&](TSettingsObject&) { ++changes; };
  settings.SetModule(hmNAV, false);
  EXPECT_EQ(settings.Values().TimeSource, htsNode);
  EXPECT_FALSE(settings.ModuleOn(hmNAV));
  EXPECT_EQ(changes, 2);
  // The node stays on, and no notification is sent, so the count stays at 2.
  settings.SetModule(hmNode, false);
  EXPECT_TRUE(settings.ModuleOn(hmNode));
  EXPECT_EQ(changes, 2);

  // A source read from an image for a module that is off falls back to the
  // node when the list is rebuilt; an offered one stays.
  settings.Set(&THRZValues::TimeSource, std::uint8_t{htsCD});
  // `KeepTimeSourceOffered` resets a source that is not in the offered list, here КД with its
  // module off, to the node.
  settings.KeepTimeSourceOffered();
  EXPECT_EQ(settings.Values().TimeSource, htsNode);
  settings.Set(&THRZValues::TimeSource, std::uint8_t{htsSO});
  // СО is switched on before the rebuild, so the СО source is offered and kept.
  settings.SetModule(hmSO, true);
  settings.KeepTimeSourceOffered();
  EXPECT_EQ(settings.Values().TimeSource, htsSO);
  // Module index 4 is beyond the range `SetModule` accepts, so it throws `std::out_of_range`.
  EXPECT_THROW(settings.SetModule(4, true), std::out_of_range);
}

}  // namespace
}  // namespace lir
