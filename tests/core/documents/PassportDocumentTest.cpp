// The printable passport: the facts of the data script as headed sections of
// tables, cells coloured by signal, pictures only where they exist.
#include <gtest/gtest.h>

#include "core/documents/PassportDocument.h"

namespace lir {
namespace {

TPassportData smallPassport() {
  TPassportData data;
  data.Header.Description = "Мира — Ленина";
  data.Header.CreationDate = "01.05.2026 09:05";
  data.Header.HasController = true;
  data.Header.AllRedTime = 3;
  data.Groups.push_back({0, {TPassportTrend{0, true, false, {{0, {0, 4}}, {2, {0, 5}}}, {{2, 4}, {3, 3}}, {}}}});
  data.Phases.Work.push_back({1, {30}});
  TPassportProgram program;
  program.Variable = "WorkProgs[0]";
  program.Name = "Дневной № 1";
  program.Total = 40;
  program.Steps.push_back({1, 0, 30, 10, "Ф1", {0}});
  program.Steps.push_back({-1, 1, 10, 10, ">>", {5}});
  data.Programs.push_back(program);
  data.DayPlans.push_back({"Будни", {{"00:00", 0, false}, {"23:00", -1, true}}});
  return data;
}

const TDocBlock* after(const TPassportDocument& document, TDocKind kind, const std::string& text) {
  for (std::size_t i = 0; i + 1 < document.Blocks.size(); ++i) {
    if (document.Blocks[i].Kind == kind && document.Blocks[i].Text == text) return &document.Blocks[i + 1];
  }
  return nullptr;
}

std::vector<std::string> texts(const std::vector<TDocCell>& row) {
  std::vector<std::string> out;
  for (const TDocCell& cell : row) out.push_back(cell.Text);
  return out;
}

TEST(PassportDocument, TellsTheFactsAsTables) {
  const TPassportDocument document = passportDocument(smallPassport(), {"Phase_1.gif"});
  ASSERT_GE(document.Blocks.size(), 3u);
  EXPECT_EQ(document.Blocks[1].Kind, TDocKind::Subtitle);
  EXPECT_EQ(document.Blocks[1].Text, "Мира — Ленина");

  // Group 1: red and green lamps on outputs 5 and 6 of controller 1, each
  // transition time on its own line.
  const TDocBlock* groups = after(document, TDocKind::Heading, "3. Направления (сигнальные группы)");
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->Table.Rows.size(), 1u);
  EXPECT_EQ(texts(groups->Table.Rows[0]),
            (std::vector<std::string>{"1", "Транспортное", "1Т", "да", "нет", "к: К1.5\nз: К1.6",
                                      "Зеленый мигающий: 4 с\nЖелтый: 3 с"}));

  // The cycle: the step, its times, then one coloured mark per direction.
  const TDocBlock* steps = after(document, TDocKind::Text, "Длительность цикла 40 с, минимальная 0 с, смещение 0 с.");
  ASSERT_NE(steps, nullptr);
  EXPECT_EQ(steps->Table.Header, (std::vector<std::string>{"Шаг", "Длит., с", "Мин., с", "1Т"}));
  ASSERT_EQ(steps->Table.Rows.size(), 2u);
  EXPECT_EQ(texts(steps->Table.Rows[1]), (std::vector<std::string>{">>", "10", "10", "К"}));
  EXPECT_STREQ(steps->Table.Rows[1][3].Fill, "#d9342b");
  EXPECT_TRUE(steps->Table.Rows[1][1].Right);

  // The day plan names its cycles by the programs' names.
  const TDocBlock* day = after(document, TDocKind::Subheading, "Будни");
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(texts(day->Table.Rows[0]), (std::vector<std::string>{"00:00", "Дневной № 1", "нет"}));
  EXPECT_EQ(texts(day->Table.Rows[1]), (std::vector<std::string>{"23:00", "ЖМ (желтое мигание)", "да"}));

  // Only pictures that exist are shown: the phase, not the scheme.
  std::vector<std::string> pictures;
  for (const TDocBlock& block : document.Blocks) {
    for (const TDocPicture& picture : block.Pictures) pictures.push_back(picture.Name);
  }
  EXPECT_EQ(pictures, std::vector<std::string>{"Phase_1.gif"});
}

TEST(PassportDocument, AProjectWithoutControllersSaysSo) {
  TPassportData data;
  data.Header.Description = "Пусто";
  const TPassportDocument document = passportDocument(data, {});
  for (const char* heading : {"1. Общие сведения", "2. Контроллеры"}) {
    const TDocBlock* next = after(document, TDocKind::Heading, heading);
    ASSERT_NE(next, nullptr) << heading;
    EXPECT_EQ(next->Kind, TDocKind::Note);
    EXPECT_EQ(next->Text, "В проекте нет контроллеров.");
  }
  for (const TDocBlock& block : document.Blocks) EXPECT_NE(block.Text, "Блоки выходов");
}

}  // namespace
}  // namespace lir
