// The printable passport: the facts of the data script as tables, every text
// of the project escaped, pictures only where they exist.
#include <gtest/gtest.h>

#include "core/documents/PassportDocument.h"

namespace lir {
namespace {

bool holds(const std::string& html, const std::string& piece) { return html.find(piece) != std::string::npos; }

TPassportData smallPassport() {
  TPassportData data;
  data.Header.Description = "Мира <Ленина> & \"Гагарина\"";
  data.Header.CreationDate = "01.05.2026 09:05";
  data.Header.HasController = true;
  data.Header.AllRedTime = 3;
  data.Groups.push_back({0, {TPassportTrend{0, true, false, {{0, {0, 4}}}, {{3, 3}}, {}}}});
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

TEST(PassportDocument, TellsTheFactsAsTablesWithEveryTextEscaped) {
  const std::string html = passportDocumentHtml(smallPassport(), {"Phase_1.gif"});
  EXPECT_TRUE(holds(html, "Мира &lt;Ленина&gt; &amp; &quot;Гагарина&quot;"));
  EXPECT_FALSE(holds(html, "<Ленина>"));
  // The wiring: red lamp of group 1 on output 5 of controller 1.
  EXPECT_TRUE(holds(html, "к: К1.5"));
  EXPECT_TRUE(holds(html, "<td>Желтый: 3 с</td>"));
  // Steps: green, then the transition in red.
  EXPECT_TRUE(holds(html, "<td bgcolor=\"#2e9d3a\" align=\"center\">З</td>"));
  EXPECT_TRUE(holds(html, "<td>&gt;&gt;</td><td align=\"right\">10</td>"));
  // The day plan names its cycles by the programs' names.
  EXPECT_TRUE(holds(html, "<td>00:00</td><td>Дневной № 1</td><td>нет</td>"));
  EXPECT_TRUE(holds(html, "<td>23:00</td><td>ЖМ (желтое мигание)</td><td>да</td>"));
  // Only pictures that exist are shown.
  EXPECT_TRUE(holds(html, "<img src=\"Phase_1.gif\""));
  EXPECT_FALSE(holds(html, "Scheme.gif"));
}

TEST(PassportDocument, AProjectWithoutControllersSaysSo) {
  TPassportData data;
  data.Header.Description = "Пусто";
  const std::string html = passportDocumentHtml(data, {});
  EXPECT_TRUE(holds(html, "<h2>1. Общие сведения</h2><p><i>В проекте нет контроллеров.</i></p>"));
  EXPECT_TRUE(holds(html, "<h2>2. Контроллеры</h2><p><i>В проекте нет контроллеров.</i></p>"));
  EXPECT_FALSE(holds(html, "Блоки выходов"));
  EXPECT_FALSE(holds(html, "<img"));
}

}  // namespace
}  // namespace lir
