/*
 * Tests that TProjectFormats sends reads and writes to the format registered for a device kind and
 * reader role. It also checks that openProjectFile and saveProjectFile turn file, signature and
 * format failures into texts for the user. A FakeDevice stands for a device's data. registerFake
 * captures it by reference in a reader lambda and a writer lambda, so a test can see how many
 * reads reached it, which path it was given and what content it holds. The fixture gives each test
 * a fresh temporary folder and an empty registry, and put writes a file there and returns its
 * path.
 */
#include "core/shell/ProjectFormats.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/shell/ProjectFileIo.h"
#include "tests/core/support/TempFolder.h"

namespace lir {
namespace {

using R = TReaderRole;

// A format standing for a device's code: it reads into and writes from a
// device object it captured when it registered.
struct FakeDevice {
  // The bytes the last successful read stored; the writer refuses to save while this is empty.
  std::string content;
  std::string readPath;
  int reads = 0;
};

// Both lambdas hold device by reference, so the FakeDevice must outlive formats. Registering the
// same kind and role again replaces the earlier pair, as
// LaterRegistrationReplacesAndEmptyHalvesCount shows.
void registerFake(TProjectFormats& formats, DeviceKind kind, R role, FakeDevice& device) {
  formats.Register(
      kind, role,
      [&device](const std::string& path, std::string_view bytes, DeviceKind&) {
        // The counter and the path are updated before the content check, so a failing read still
        // counts as a read that reached the format.
        ++device.reads;
        device.readPath = path;
        // Any bytes containing "broken" make the read fail with this text and leave content as it
        // was; the failure tests depend on this.
        if (bytes.find("broken") != std::string_view::npos) return std::string("Данные повреждены.");
        device.content = std::string(bytes);
        // An empty returned string means success for both the reader and the writer.
        return std::string();
      },
      [&device](std::string& bytes) {
        // A fresh FakeDevice has empty content, so its writer fails; this lets a test prove that a
        // failed save leaves the old file in place.
        if (device.content.empty()) return std::string("Нечего сохранять.");
        bytes = device.content;
        return std::string();
      });
}

class ProjectFormatsTest : public ::testing::Test {
 protected:
  // ASSERT in SetUp stops the test before its body runs if the temporary folder could not be made.
  void SetUp() override { ASSERT_TRUE(folder_.ok()); }

  std::string put(const std::string& name, const std::string& bytes) {
    const std::string path = folder_.file(name);
    test::TempFolder::put(path, bytes);
    return path;
  }

  test::TempFolder folder_;
  TProjectFormats formats_;
};

// Each kind from deviceKinds is tried against an empty registry. Both roles read as kNoReaderText,
// and a write always fails. A kind with an empty extension reports the generic unknown-error text
// instead of kNoWriterText.
TEST_F(ProjectFormatsTest, UnregisteredKindsAnswerAnErrorNeverSuccess) {
  for (const auto& info : deviceKinds()) {
    SCOPED_TRACE(static_cast<int>(info.kind));
    EXPECT_FALSE(formats_.HasReader(info.kind, R::Project));
    EXPECT_EQ(formats_.Read(info.kind, R::Project, "/p/a", "bytes"), TProjectFormats::kNoReaderText);
    EXPECT_EQ(formats_.Read(info.kind, R::Image, "/p/a", "bytes"), TProjectFormats::kNoReaderText);
    std::string bytes = "stale";
    const std::string error = formats_.Write(info.kind, bytes);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error, info.extension.empty() ? "Неизвестная ошибка!" : TProjectFormats::kNoWriterText);
  }
}

// One kind is registered under two roles. The .NAV file goes to the Project reader. A .bin file
// starting with "NAV1" is recognised by its signature as an image of the same kind, goes to the
// Image reader, and its result does not keep the path.
TEST_F(ProjectFormatsTest, ReaderIsChosenByKindAndRole) {
  FakeDevice project, image;
  registerFake(formats_, DeviceKind::GsmModule, R::Project, project);
  registerFake(formats_, DeviceKind::GsmModule, R::Image, image);

  const std::string navPath = put("a.NAV", "project bytes");
  const TOpenResult opened = openProjectFile(navPath, formats_);
  EXPECT_EQ(opened.outcome, TOpenOutcome::Opened);
  EXPECT_EQ(opened.message, "");
  EXPECT_EQ(opened.file.kind, DeviceKind::GsmModule);
  EXPECT_EQ(project.content, "project bytes");
  EXPECT_EQ(project.readPath, navPath);
  // No read reached the image format, so the role alone chose the reader.
  EXPECT_EQ(image.reads, 0);

  const TOpenResult imageOpened = openProjectFile(put("b.bin", "NAV1 image"), formats_);
  EXPECT_EQ(imageOpened.outcome, TOpenOutcome::Opened);
  EXPECT_EQ(imageOpened.file.role, R::Image);
  EXPECT_FALSE(imageOpened.file.keepsPath);
  EXPECT_EQ(image.content, "NAV1 image");
  // The project reader's count is still 1: opening the image never called it.
  EXPECT_EQ(project.reads, 1);
}

TEST_F(ProjectFormatsTest, OpenFailuresCarryTheirTexts) {
  FakeDevice device;
  registerFake(formats_, DeviceKind::MainController, R::Project, device);

  const std::string missing = folder_.file("нет такого.lir");
  // A missing file gets its own outcome and a CRLF-separated message, and the reader is never
  // called.
  const TOpenResult m = openProjectFile(missing, formats_);
  EXPECT_EQ(m.outcome, TOpenOutcome::Missing);
  EXPECT_EQ(m.message, "Файл не найден:\r\n" + missing);
  EXPECT_EQ(device.reads, 0);

  const std::string broken = put("broken.lir", "broken project");
  const TOpenResult b = openProjectFile(broken, formats_);
  EXPECT_EQ(b.outcome, TOpenOutcome::Failed);
  // The reader's own error text follows the quoted path and a CRLF.
  EXPECT_EQ(b.message, "Невозможно открыть файл \"" + broken + "\":\r\nДанные повреждены.");
  // Because the reader failed, the outcome is Failed, but the kind still comes from the file's
  // recognised type.
  EXPECT_TRUE(b.file.ok());  // the kind is known: the window resets to it
  EXPECT_EQ(b.file.kind, DeviceKind::MainController);

  // A controller configuration file is refused before any reader runs, and file.ok() is false
  // because no project kind is given.
  const std::string config = put("c.l0", "whatever");
  const TOpenResult c = openProjectFile(config, formats_);
  EXPECT_EQ(c.outcome, TOpenOutcome::Failed);
  EXPECT_FALSE(c.file.ok());
  EXPECT_EQ(c.message, "Невозможно открыть файл \"" + config +
                           "\":\r\nНевозможно восстановить проект из файла конфигурации контроллера.");

  // Bytes with no known signature produce the signature text, after the same quoted-path prefix.
  const std::string unknown = put("d.txt", "plain text file");
  EXPECT_EQ(openProjectFile(unknown, formats_).message,
            "Невозможно открыть файл \"" + unknown +
                "\":\r\nневерная сигнатура. Формат не поддерживается или файл повреждён.");

  // A kind nobody registered yet fails through the same path.
  const std::string pel = put("e.pel", "PEL1....");
  // The signature names GprsModule. Since nothing is registered for that kind, the result carries
  // the kind along with the no-reader text.
  const TOpenResult p = openProjectFile(pel, formats_);
  EXPECT_EQ(p.outcome, TOpenOutcome::Failed);
  EXPECT_EQ(p.file.kind, DeviceKind::GprsModule);
  EXPECT_EQ(p.message, "Невозможно открыть файл \"" + pel + "\":\r\n" + TProjectFormats::kNoReaderText);

  // A folder exists but cannot be read as a file.
  const TOpenResult f = openProjectFile(folder_.path(), formats_);
  EXPECT_EQ(f.outcome, TOpenOutcome::Failed);
  EXPECT_NE(f.message.find("Невозможно открыть файл"), std::string::npos);
}

// A main-controller file whose models belong to another main-controller kind:
// the reader says so, and the open result carries it, only when the read
// succeeds.
TEST_F(ProjectFormatsTest, AReaderHandsBackTheKindTheFileAsksFor) {
  // The reader writes a different kind through its out parameter whether or not it fails, so the
  // two opens below show when that value is used.
  formats_.Register(DeviceKind::MainController, R::Project,
                    [](const std::string&, std::string_view bytes, DeviceKind& kind) -> std::string {
                      kind = DeviceKind::MainControllerLov;
                      return bytes.find("broken") != std::string_view::npos ? "Данные повреждены." : "";
                    });
  // The length argument is needed because the header holds NUL bytes, which a plain C-string
  // constructor would stop at.
  const std::string header("\x00\x00\x00\x00\xCB\xC8\xD0", 7);
  const TOpenResult good = openProjectFile(put("a.lir", header + "ok"), formats_);
  EXPECT_EQ(good.outcome, TOpenOutcome::Opened) << good.message;
  // On success the kind the reader handed back replaces the kind detected from the file.
  EXPECT_EQ(good.file.kind, DeviceKind::MainControllerLov);
  const TOpenResult bad = openProjectFile(put("b.lir", header + "broken"), formats_);
  EXPECT_EQ(bad.outcome, TOpenOutcome::Failed);
  // On failure the reader's kind is dropped and the detected kind stays.
  EXPECT_EQ(bad.file.kind, DeviceKind::MainController);
}

TEST_F(ProjectFormatsTest, ThrowingFormatsBecomeErrorTexts) {
  // The reader throws a std::runtime_error and the writer throws an int, so both kinds of
  // exception are covered.
  formats_.Register(
      DeviceKind::CommController, R::Project,
      [](const std::string&, std::string_view, DeviceKind&) -> std::string { throw std::runtime_error("Конец данных."); },
      [](std::string&) -> std::string { throw 42; });
  const std::string path = put("a.hrz", "HRZ1");
  const TOpenResult r = openProjectFile(path, formats_);
  EXPECT_EQ(r.outcome, TOpenOutcome::Failed);
  // The exception's what() text becomes the reader's error text inside the usual prefix.
  EXPECT_EQ(r.message, "Невозможно открыть файл \"" + path + "\":\r\nКонец данных.");
  // A thrown value that is not a standard exception becomes kUnknownErrorText.
  EXPECT_EQ(saveProjectFile(path, DeviceKind::CommController, formats_), TProjectFormats::kUnknownErrorText);
  // The failed save left the original bytes untouched.
  EXPECT_EQ(test::TempFolder::contents(path), "HRZ1");
}

TEST_F(ProjectFormatsTest, SavingWritesTheWholeFileOrLeavesTheOldOne) {
  FakeDevice device;
  registerFake(formats_, DeviceKind::AudibleSignal, R::Project, device);
  const std::string path = put("a.wez", "old file");

  // The writer's refusal text is returned as it is, and the old file stays.
  EXPECT_EQ(saveProjectFile(path, DeviceKind::AudibleSignal, formats_), "Нечего сохранять.");
  EXPECT_EQ(test::TempFolder::contents(path), "old file");

  // Kind 2 shares the file format but registered no writer: no silent success.
  EXPECT_EQ(saveProjectFile(path, DeviceKind::PedestrianSound, formats_), TProjectFormats::kNoWriterText);
  // TransportDisplay has no registered writer either, so it gets kNoWriterText, while
  // UpsController gets the generic text instead.
  EXPECT_EQ(saveProjectFile(path, DeviceKind::TransportDisplay, formats_), TProjectFormats::kNoWriterText);
  EXPECT_EQ(saveProjectFile(path, DeviceKind::UpsController, formats_), "Неизвестная ошибка!");
  EXPECT_EQ(test::TempFolder::contents(path), "old file");

  device.content = "WEZ new";
  // An empty result means the save succeeded; the file now holds exactly the writer's bytes and
  // nothing of the old content.
  EXPECT_EQ(saveProjectFile(path, DeviceKind::AudibleSignal, formats_), "");
  EXPECT_EQ(test::TempFolder::contents(path), "WEZ new");
}

TEST_F(ProjectFormatsTest, LaterRegistrationReplacesAndEmptyHalvesCount) {
  FakeDevice first, second;
  registerFake(formats_, DeviceKind::MeterController, R::Project, first);
  // The second registration for the same kind and role replaces the first, so only second sees the
  // read.
  registerFake(formats_, DeviceKind::MeterController, R::Project, second);
  EXPECT_EQ(formats_.Read(DeviceKind::MeterController, R::Project, "/a.yrs", "data"), "");
  EXPECT_EQ(first.reads, 0);
  EXPECT_EQ(second.reads, 1);

  // Registering empty std::function objects clears both halves: HasReader and HasWriter turn
  // false, and Read falls back to kNoReaderText.
  formats_.Register(DeviceKind::MeterController, R::Project, {}, {});
  EXPECT_FALSE(formats_.HasReader(DeviceKind::MeterController, R::Project));
  EXPECT_FALSE(formats_.HasWriter(DeviceKind::MeterController));
  EXPECT_EQ(formats_.Read(DeviceKind::MeterController, R::Project, "/a.yrs", "data"),
            TProjectFormats::kNoReaderText);
}

}  // namespace
}  // namespace lir
