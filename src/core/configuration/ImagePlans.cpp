/*
 * Writes the day, week and year plans as checksummed records, at offsets the layout fixed
 * beforehand. Each record opens with a length byte of 3 plus the item size times the count: the 3
 * covers that byte and the two checksum bytes. closeRecord then appends sum16 over the record.
 * Week items point at day plans, and year items at week plans, through the layout's offset
 * vectors, indexed by the plan's position in its list. The order is day plans, then week plans,
 * then the year plan, and each start is checked against the plan. In extended mode only three
 * fixed records are written.
 */
#include "core/configuration/ImagePlans.h"

#include <span>
#include <string>

#include "core/common/Bcd.h"
#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/common/DayTime.h"
#include "core/common/Format.h"
#include "core/configuration/ImageError.h"
#include "core/configuration/ImageInput.h"
#include "core/configuration/ImageLayout.h"
#include "core/model/Project.h"

namespace lir {

namespace {

// An item with relative time runs every hour: its hour byte says so.
constexpr std::uint8_t kRelativeHour = 0x25;
// The highest work cycle a day plan can name: 254 and 255 are the fixed programs.
constexpr int kHighestCycleCode = 253;

// Sums from the record's length byte up to the current end, so it must run right after the
// record's last field.
void closeRecord(ByteWriter& image, std::size_t start) {
  image.u16(sum16(std::span<const std::uint8_t>(image.data()).subspan(start)));
}

std::uint8_t bcd(int value) {
  const auto byte = toBcd(static_cast<unsigned>(value));
  // toBcd yields nothing for values BCD cannot hold in one byte; 23 becomes 0x23, while 100 is
  // refused.
  if (!byte) throw EImageError(sformat("Конфигурация не может быть построена: время %d не записывается в BCD.", value));
  return *byte;
}

std::uint8_t cycleCode(const TWorkCycles& cycles, const TDayPlanItem& item) {
  const int code = cycles.CycleCode(item.Cycle());
  // The model's codes for the ЖМ and ОС programs map to the image's fixed codes 254 and 255.
  if (code == TWorkCycles::kYellowFlashingCode) return kImageYellowFlashingCode;
  if (code == TWorkCycles::kOffCode) return kImageOffCode;
  if (code < 0) {
    throw EImageError("Конфигурация не может быть построена: элемент суточного плана ссылается на неизвестный цикл.");
  }
  // Work cycles are stored 1-based: the cycle at position 0 becomes 1. The cap of 253 keeps a real
  // cycle from colliding with 254 or 255.
  return imageByte(code + 1, "номер рабочего цикла в суточном плане", kHighestCycleCode);
}

template <class List, class Plan>
std::size_t offsetOf(const List& list, const Plan* plan, const std::vector<std::size_t>& offsets, const char* what) {
  const int index = list.IndexOf(plan);
  // A plan missing from its list throws here instead of indexing the offsets with -1.
  if (index < 0) throw EImageError(sformat("Конфигурация не может быть построена: %s не найден.", what));
  return offsets[static_cast<std::size_t>(index)];
}

void writeDayPlan(ByteWriter& image, const TWorkCycles& cycles, const TDayPlan& plan) {
  const std::size_t start = image.position();
  const std::string what = sformat("число элементов суточного плана «%s»", plan.Name().c_str());
  // Three bytes per item. For example, 4 items give 3 + 12 = 15: length byte, four items of hour,
  // minute and cycle, and a 2-byte checksum.
  image.u8(static_cast<std::uint8_t>(3 + 3 * imageByte(plan.Count(), what.c_str(), TDayPlan::kMaxItems)));
  for (int i = 0; i < plan.Count(); ++i) {
    const TDayPlanItem& item = *plan.DayItem(i);
    // Time is in minutes: 605 becomes hour 0x10 and minute 0x05. A relative item writes
    // kRelativeHour in place of the hour and keeps only the minutes.
    image.u8(item.AbsoluteTime ? bcd(item.Time() / 60) : kRelativeHour);
    image.u8(bcd(item.Time() % 60));
    image.u8(cycleCode(cycles, item));
  }
  closeRecord(image, start);
}

void writeWeekPlan(ByteWriter& image, const TDayPlans& days, const TImageLayout& layout, const TWeekPlan& plan) {
  const std::size_t start = image.position();
  const std::string what = sformat("число элементов недельного плана «%s»", plan.Name().c_str());
  // Three bytes per item: the day byte and a 16-bit day-plan offset.
  image.u8(static_cast<std::uint8_t>(3 + 3 * imageByte(plan.Count(), what.c_str(), TWeekPlan::kMaxItems)));
  for (int i = 0; i < plan.Count(); ++i) {
    const TWeekPlanItem& item = *plan.WeekItem(i);
    image.u8(imageByte(item.Day(), "день недели", TWeekPlan::kSunday));
    // The day plan's record offset, which is why day plans are written before week plans.
    image.u16(imageOffset(offsetOf(days, item.DayPlan(), layout.DayPlanAt, "суточный план")));
  }
  closeRecord(image, start);
}

void writeYearPlan(ByteWriter& image, const TWeekPlans& weeks, const TImageLayout& layout, const TYearPlan& plan) {
  const std::size_t start = image.position();
  const std::uint8_t items = imageByte(plan.Count(), "число элементов годового плана", TYearPlan::kMaxItems);
  // Four bytes per item: month, day and a 16-bit week-plan offset.
  image.u8(static_cast<std::uint8_t>(3 + 4 * items));
  for (int i = 0; i < plan.Count(); ++i) {
    const TYearPlanItem& item = *plan.YearItem(i);
    const auto date = dayMonthOf(item.Day());
    // dayMonthOf gives nothing for a day it cannot turn into a date, which aborts the build.
    if (!date) throw EImageError("Конфигурация не может быть построена: в годовом плане неверная дата.");
    image.u8(static_cast<std::uint8_t>(date->month));
    image.u8(static_cast<std::uint8_t>(date->day));
    image.u16(imageOffset(offsetOf(weeks, item.WeekPlan(), layout.WeekPlanAt, "недельный план")));
  }
  closeRecord(image, start);
}

// Cycle 1 from 00:00 on every day of the year; the extended block says the rest.
void writeFixedPlans(ByteWriter& image, const TImageLayout& layout) {
  // A day plan of one item, length 6 = 1 + 3 + 2: hour 00, minute 00, cycle 1.
  std::size_t start = image.position();
  image.u8(6);
  image.u8(0x00);
  image.u8(0x00);
  image.u8(1);
  closeRecord(image, start);

  // A week plan of one item, day byte 0, pointing at the first planned day-plan offset, where the
  // fixed day plan was just written.
  start = image.position();
  image.u8(6);
  image.u8(0);
  image.u16(imageOffset(layout.DayPlanAt.front()));
  closeRecord(image, start);

  // The fixed day and week records take the first planned offsets, so only the year record's
  // position is checked here.
  expectPlannedAt(image.position(), layout.YearPlanAt);
  start = image.position();
  // A year plan of one item, length 7 = 1 + 4 + 2: month 1, day 1, pointing at the first week-plan
  // offset.
  image.u8(7);
  image.u8(1);
  image.u8(1);
  image.u16(imageOffset(layout.WeekPlanAt.front()));
  closeRecord(image, start);
}

}  // namespace

void writePlans(ByteWriter& image, const TImageInput& input, const TImageLayout& layout) {
  // Both front() calls below need at least one planned offset, so an empty list is refused first.
  if (layout.DayPlanAt.empty() || layout.WeekPlanAt.empty()) {
    throw EImageError("Конфигурация не может быть построена: в проекте нет суточного или недельного плана.");
  }
  // Checked before either branch, so the fixed plans also begin at the planned first day-plan
  // offset.
  expectPlannedAt(image.position(), layout.DayPlanAt.front());
  if (input.Extended()) {
    writeFixedPlans(image, layout);
    return;
  }
  const TProject& project = input.Project();
  for (int i = 0; i < project.DayPlans().Count(); ++i) {
    // Each plan must begin where the layout put it, because the week and year items point at these
    // offsets.
    expectPlannedAt(image.position(), layout.DayPlanAt[static_cast<std::size_t>(i)]);
    writeDayPlan(image, project.Cycles(), *project.DayPlans().Plan(i));
  }
  for (int i = 0; i < project.WeekPlans().Count(); ++i) {
    expectPlannedAt(image.position(), layout.WeekPlanAt[static_cast<std::size_t>(i)]);
    writeWeekPlan(image, project.DayPlans(), layout, *project.WeekPlans().Plan(i));
  }
  expectPlannedAt(image.position(), layout.YearPlanAt);
  writeYearPlan(image, project.WeekPlans(), layout, project.YearPlan());
}

}  // namespace lir
