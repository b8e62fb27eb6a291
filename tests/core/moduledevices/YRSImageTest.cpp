// The ЯРС settings and the "YRS1" image: the 56 bytes of a new project
// written out from the layout, version 0, round trips and damaged images.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/common/NewerVersionText.h"
#include "core/moduledevices/YRSImage.h"
#include "tests/core/moduledevices/ModuleImageTestSupport.h"

namespace lir {
namespace {

using test::Bytes;

Bytes built(const TYRSSettings& settings) {
  Bytes image;
  EXPECT_EQ(buildYrsImage(settings, image), "");
  return image;
}

TEST(YRSImageTest, ANewProjectIsTheFiftySixBytesOfTheLayout) {
  const Bytes expected = {
      'Y', 'R', 'S', '1',
      0x38, 0x00,  // size 56
      0x10, 0x00,  // header size 16
      0x00, 0x01,  // version word 0x0100: version 1
      0x1D, 0x00,  // title at 29 in the wide pool
      0x00, 0x00,  // no module on
      0x10, 0x00,  // section at 16
      // 16: section.
      0x00, 0x00,  // flags: no default password
      0x01, 0x00,  // own identifier 1
      0x01, 0x00,  // application identifier 1
      0x1C, 0x00,  // password: the empty text at 28
      0x00, 0x00, 0x00, 0x00,
      // 28: byte pool.
      0x00,
      // 29: wide pool, "Новый проект".
      0x1D, 0x04, 0x3E, 0x04, 0x32, 0x04, 0x4B, 0x04, 0x39, 0x04, 0x20, 0x00,
      0x3F, 0x04, 0x40, 0x04, 0x3E, 0x04, 0x35, 0x04, 0x3A, 0x04, 0x42, 0x04, 0x00, 0x00,
      0x13,  // check byte
  };
  EXPECT_EQ(built(TYRSSettings()), expected);
  TYRSSettings read;
  read.Set(&TYRSValues::Password, "x");
  ASSERT_EQ(readYrsImage(expected, read), "");
  EXPECT_EQ(read.Values(), TYRSSettings().Values());
}

TEST(YRSImageTest, SettingsComeBackAsTheyWereBuilt) {
  struct Case {
    const char* name;
    std::function<void(TYRSSettings&)> fill;
  };
  const Case cases[] = {
      {"new project", [](TYRSSettings&) {}},
      {"every field set",
       [](TYRSSettings& s) {
         s.Set(&TYRSValues::Title, "Подстанция №3 𝄞");
         s.Set(&TYRSValues::Password, "Пароль");
         s.Set(&TYRSValues::DefaultPassword, true);
         s.SetModule(kYRSMeterModule, true);
         s.Set(&TYRSValues::AppId, std::uint16_t{0xFFFF});
         s.Set(&TYRSValues::OwnId, std::uint16_t{0});
       }},
      // The password is written whatever the flag.
      {"a password beside the default one",
       [](TYRSSettings& s) {
         s.Set(&TYRSValues::Password, "kept");
         s.Set(&TYRSValues::DefaultPassword, true);
         s.Set(&TYRSValues::Title, "");
       }},
  };
  for (const Case& c : cases) {
    TYRSSettings settings;
    c.fill(settings);
    TYRSSettings read;
    read.Set(&TYRSValues::Title, "left over");
    const Bytes image = built(settings);
    ASSERT_EQ(readYrsImage(image, read), "") << c.name;
    EXPECT_EQ(read.Values(), settings.Values()) << c.name;
    EXPECT_EQ(built(read), image) << c.name;
  }
}

TEST(YRSImageTest, AVersionZeroImageHasTheModuleOnAndAByteTitle) {
  TYRSSettings settings;
  settings.Set(&TYRSValues::Password, "Объект 5");
  Bytes body = test::unframed(built(settings));
  body[9] = 0;
  body[10] = 28;  // the title is the byte text at 28
  TYRSSettings read;
  ASSERT_EQ(readYrsImage(test::framed(body), read), "");
  EXPECT_TRUE(read.ModuleOn(kYRSMeterModule));
  EXPECT_EQ(read.Values().Title, "Объект 5");
  EXPECT_EQ(read.Values().Password, "Объект 5");

  body[9] = 2;
  EXPECT_EQ(readYrsImage(test::framed(body), read), NewerVersionText(2));
}

TEST(YRSImageTest, HostileCopiesAnswerTextsAndLeaveTheSettingsUntouched) {
  TYRSSettings settings;
  settings.Set(&TYRSValues::Password, "secret");
  settings.SetModule(kYRSMeterModule, true);
  const Bytes good = built(settings);
  test::expectHostileImagesAnswerTexts(good, [](const Bytes& bytes) {
    TYRSSettings read;
    return readYrsImage(bytes, read);
  });

  Bytes body = test::unframed(good);
  body[14] = 60;  // the section beyond the image
  TYRSSettings read;
  read.Set(&TYRSValues::Title, "mine");
  EXPECT_EQ(readYrsImage(test::framed(body), read), "Block from 60 out of size");
  EXPECT_EQ(read.Values().Title, "mine");
}

TEST(YRSImageTest, TheTitleIsCheckedAndModulesStopAtSeven) {
  TYRSSettings settings;
  std::string message;
  EXPECT_TRUE(settings.Check(message));
  settings.Set(&TYRSValues::Title, "  ");
  EXPECT_FALSE(settings.Check(message));
  EXPECT_EQ(message, "Не задано название объекта");

  settings.SetModule(7, true);
  EXPECT_TRUE(settings.ModuleOn(7));
  settings.SetModule(8, true);
  EXPECT_FALSE(settings.ModuleOn(8));
  EXPECT_EQ(settings.Values().Modules, 0x80);

  // Reset keeps the default-password choice.
  settings.Set(&TYRSValues::DefaultPassword, true);
  settings.Reset();
  EXPECT_TRUE(settings.Values().DefaultPassword);
  EXPECT_EQ(settings.Values().Modules, 0);
  EXPECT_EQ(settings.Values().Title, "Новый проект");
}

}  // namespace
}  // namespace lir
