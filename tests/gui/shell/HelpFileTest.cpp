// The help file of the program folder: built by the help project of
// docs/help, it holds every page that project lists, and every page of the
// window has its topic among them.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "core/shell/NavigationPage.h"
#include "gui/shell/HelpTopics.h"

namespace lir::gui {
namespace {

// The [FILES] section of the help project: the pages compiled into the file.
QStringList projectPages() {
  QFile project(QStringLiteral(LIR_SOURCE_DIR "/docs/help/LIR-3.hhp"));
  if (!project.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QStringList pages;
  bool inFiles = false;
  QTextStream in(&project);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inFiles = line == QLatin1String("[FILES]");
    } else if (inFiles && !line.isEmpty()) {
      pages << line;
    }
  }
  return pages;
}

// An entry of the CHM directory: the length of the name (one byte while it
// is below 128) followed by the name from the archive's root.
QByteArray directoryEntry(const QString& file) {
  const QByteArray name = "/" + file.toUtf8();
  return QByteArray(1, static_cast<char>(name.size())) + name;
}

TEST(HelpFile, EveryWindowPageHasATopicTheHelpHolds) {
  const QStringList pages = projectPages();
  ASSERT_FALSE(pages.isEmpty()) << "docs/help/LIR-3.hhp";
  const struct {
    int tag;
    const char* help;
  } cases[] = {
      {int(TNavigationPage::Controllers), "controllers.html"},
      {int(TNavigationPage::SignalGroups), "groups.html"},
      {int(TNavigationPage::Programs), "programs.html"},
      {int(TNavigationPage::Call1), "calls.html"},
      {int(TNavigationPage::Call2), "calls.html"},
      {int(TNavigationPage::OutputBlocks), "outputblocks.html"},
      {int(TNavigationPage::SmartLights), "smartlights.html"},
      {int(TNavigationPage::Hrz), "devices.html"},
      {0, "index.html"},   // no page on screen
      {33, "index.html"},  // a tag no page carries
  };
  for (const auto& c : cases) EXPECT_EQ(helpPageOf(c.tag), QString::fromLatin1(c.help)) << c.tag;
  for (int tag = 0; tag <= 64; ++tag) EXPECT_TRUE(pages.contains(helpPageOf(tag))) << tag;
}

TEST(HelpFile, BuiltIntoTheProgramFolderWithEveryPage) {
  QFile help(QStringLiteral(LIR_PROGRAM_DIR "/LIR-3.chm"));
  ASSERT_TRUE(help.open(QIODevice::ReadOnly)) << help.fileName().toStdString();
  const QByteArray bytes = help.readAll();
  EXPECT_TRUE(bytes.startsWith("ITSF")) << "the signature of a compiled help file";
  QStringList files = projectPages();
  ASSERT_FALSE(files.isEmpty());
  files << QStringLiteral("LIR-3.hhc") << QStringLiteral("LIR-3.hhk");
  for (const QString& file : files) {
    EXPECT_TRUE(bytes.contains(directoryEntry(file))) << file.toStdString();
  }
  EXPECT_FALSE(bytes.contains(directoryEntry(QStringLiteral("missing.html")))) << "the probe finds only what is there";
}

}  // namespace
}  // namespace lir::gui
