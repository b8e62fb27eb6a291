// The passport's pages: the objects the data script (General.js) constructs,
// and the tables shown from them. Written for the oldest script engines of
// help viewers: no let, no arrow functions, no template strings.

// ---- What the data script fills ----
var Description, CreationDate, Version, AllRedTime, SeasonTime, TimeZoneOffset, IsCalcTimes, IsExtYearPlan;
var SystemID, ASSUDSystem, ASUDDFilter, BittDU, IsAdaptiveControl, AdaptiveAlgs, Call1Prog, Call2Prog;
var ModelList = [], ControllerList = [], TrendGroupList = [];
var WorkPhaseList = [], DispPhaseList = [], Call1PhaseList = [], Call2PhaseList = [];
var WorkProgs = [], DayPlanList = [], WeekPlanList = [], YearPlan = [], PRAList = [];

function Model(description, composite, code, outputsBy3, outputsRest) {
  this.Description = description;
  this.Composite = composite == '1';
  this.Code = parseInt(code, 10);
  this.OutputCount = parseInt(outputsBy3, 10) * 3 + parseInt(outputsRest, 10);
  this.Outputs = [];
}
function ModelOutput(control) { this.Control = control; }
function Controller(model, notLampsOnly) { this.Model = model; this.LampsOnly = notLampsOnly == 0; this.Outputs = []; }
function ControllerOutput(group, slot) { this.Group = group; this.Slot = slot; }
function TrendGroup(typeId) { this.TypeId = typeId; this.Trends = []; }
function Trend(kind, red, green) {
  this.Kind = kind; this.RedControl = red; this.GreenControl = green;
  this.Outputs = []; this.Times = []; this.CalcTimes = [];
}
function TrendOutput(controller, output) { this.Controller = controller; this.Output = output; }
function Phase(number) { this.Number = number; this.Cycles = []; }
function PhaseEx(number, next) { this.Number = number; this.Next = next; this.Cycles = []; }
function Step(number, index, duration, minDuration, label) {
  this.Number = number; this.Index = index; this.Duration = duration; this.MinDuration = minDuration;
  this.Label = label; this.TrendStates = [];
}
function Program(total, totalMin, name, offset) {
  this.Total = total; this.TotalMin = totalMin; this.Name = name; this.Offset = offset; this.Steps = [];
}
function DayPlan(name) { this.Name = name; this.Items = []; }
function DayPlanItem(start, cycle, absolute) { this.Start = start; this.Cycle = cycle; this.Absolute = absolute; }
function WeekPlan(name) { this.Name = name; this.Items = []; }
function WeekPlanItem(day, dayPlan) { this.Day = day; this.DayPlan = dayPlan; }
function YearPlanItem(date, weekPlan) { this.Date = date; this.WeekPlan = weekPlan; }
function PRA() { this.Outputs = []; }
function PRAOutput(controller, output) { this.Controller = controller; this.Output = output; }
function AlgParam(caption, value) { this.Caption = caption; this.Value = value; }
function Detector(number, phase, weight, comment) {
  this.Number = number; this.Phase = phase; this.Weight = weight; this.Comment = comment;
}
function AdaptiveAlgorithm(index, name, params, detectors) {
  this.Index = index; this.Name = name; this.Params = params; this.Detectors = detectors;
}
function AdaptiveAlgorithms(algorithms, use1to8, use9to16, detectors16) {
  this.Algorithms = algorithms; this.Use1to8 = use1to8; this.Use9to16 = use9to16; this.Detectors16 = detectors16;
}

// ---- Names of the numbers the script holds ----
var GroupClassNames = ['Транспортное', 'Пешеходное', 'Пешеходное ЗМ', 'Стрелка', 'Трамвайное', 'ТВП',
  'Стрелка ЗМ', 'Реверсивное', 'Реверсивное с желтым', 'Светильник'];
var TrendSuffixes = ['Т', 'П', 'Пм', 'С', 'Тл', 'Тв', 'Тп', '', 'ТВП', 'См', 'Р', 'Рж', 'СВ'];
var SlotLabels = ['к', 'ж', 'з', 'л', 'в', 'п', 'н'];
var StateNames = ['Зеленый', 'Доп. зеленый', 'Зеленый мигающий', 'Желтый', 'Опережающий красный', 'Красный',
  'Доп. красный', 'Красный с желтым', 'Опережающий зеленый', 'Все красные', 'ЖМ (желтое мигание)',
  'ОС (отключенное состояние)'];
var StateMarks = ['З', 'дЗ', 'ЗМ', 'Ж', 'оК', 'К', 'дК', 'КЖ', 'оЗ', 'ВК', 'ЖМ', 'ОС'];
var StateColours = ['#2e9d3a', '#6cc46f', '#a8e0a0', '#f2c200', '#f08a80', '#d9342b', '#e86a60', '#f08a24',
  '#8fd88a', '#b01e1e', '#ffe680', '#c8c8c8'];
var Weekdays = ['понедельник', 'вторник', 'среда', 'четверг', 'пятница', 'суббота', 'воскресенье'];
var Controls = ['красного', 'нет', 'зеленого', 'красного и зеленого'];

// ---- Writing ----
var html = [];
var sectionNumber = 0;

function esc(text) {
  return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;').replace(/\r/g, '').replace(/\n/g, '<br>');
}
function defined(value) { return typeof value != 'undefined'; }
function yesNo(value) { return value ? 'да' : 'нет'; }
function out(text) { html.push(text); }
function section(caption) { sectionNumber++; out('<h2>' + sectionNumber + '. ' + caption + '</h2>'); }
function note(text) { out('<p class="note">' + text + '</p>'); }
function table(header) {
  out('<table><tr>');
  for (var i = 0; i < header.length; i++) out('<th>' + esc(header[i]) + '</th>');
  out('</tr>');
}
function row(cells) {
  out('<tr>');
  for (var i = 0; i < cells.length; i++) out('<td>' + esc(cells[i]) + '</td>');
  out('</tr>');
}
function endTable() { out('</table>'); }
function count(list) { var n = 0; for (var i in list) if (list[i]) n++; return n; }
function phaseText(number) {
  if (number < 0) return '—';
  if (number == 0) return 'ТВП1';
  if (number == 32) return 'ТВП2';
  return 'Ф' + number;
}
function outputText(controller, output) {
  return controller < 0 ? '—' : 'К' + (controller + 1) + '.' + (output + 1);
}
function trendLabel(group, kind) { return (group + 1) + (TrendSuffixes[kind] || '?'); }
function picture(name, size) {
  out('<img src="' + name + '" width="' + size + '" height="' + size + '" alt="" onerror="this.style.display=\'none\'">');
}

function showTitle() {
  out('<p class="title">' + esc(Description) + '</p>');
  out('<p class="subtitle">Дата составления: ' + esc(CreationDate) +
      (Version ? '<br>Версия программы: ' + esc(Version) : '') + '</p>');
}

function showGeneral() {
  section('Общие сведения');
  if (!defined(AllRedTime)) { note('В проекте нет контроллеров.'); return; }
  table(['Параметр', 'Значение']);
  row(['Время «все красные», с', AllRedTime]);
  if (defined(SeasonTime)) row(['Переход на летнее время', SeasonTime]);
  if (defined(TimeZoneOffset)) row(['Смещение часового пояса, мин', TimeZoneOffset]);
  row(['Расчет промтактов', yesNo(IsCalcTimes)]);
  row(['Расширенный годовой план', yesNo(IsExtYearPlan)]);
  if (defined(ASSUDSystem)) {
    row(['Система управления', ASSUDSystem]);
    row(['Идентификатор в системе', SystemID]);
    row(['Фильтр АСУДД', ASUDDFilter]);
    row(['Сохранение бита ДУ', BittDU]);
  } else {
    row(['Система управления', 'не поддерживается']);
  }
  endTable();
}

function showControllers() {
  section('Контроллеры');
  if (ControllerList.length == 0) { note('В проекте нет контроллеров.'); return; }
  table(['№', 'Модель', 'Составной', 'Выходов', 'Все светофоры — ламповые']);
  var c, model;
  for (c = 0; c < ControllerList.length; c++) {
    model = ModelList[ControllerList[c].Model];
    row([c + 1, model ? model.Description : '—', model ? yesNo(model.Composite) : '—',
         model ? model.OutputCount : '—', yesNo(ControllerList[c].LampsOnly)]);
  }
  endTable();
  for (c = 0; c < ControllerList.length; c++) {
    model = ModelList[ControllerList[c].Model];
    out('<h3>Контроллер ' + (c + 1) + ': подключение выходов</h3>');
    var outputs = ControllerList[c].Outputs;
    if (count(outputs) == 0) { note('Выходы не назначены.'); continue; }
    table(['Выход', 'Направление', 'Лампа', 'Контроль']);
    for (var j = 0; j < outputs.length; j++) {
      if (!outputs[j]) continue;
      var control = model && model.Outputs[j] ? model.Outputs[j].Control : 1;
      row([j + 1, 'Направление ' + (outputs[j].Group + 1), SlotLabels[outputs[j].Slot] || '?', Controls[control & 3]]);
    }
    endTable();
  }
}

function timesText(times) {
  var text = '';
  for (var s = 0; s < times.length; s++) {
    if (!defined(times[s])) continue;
    text += (text ? '\n' : '') + StateNames[s] + ': ' + times[s] + ' с';
  }
  return text || '—';
}

function showGroups() {
  section('Направления (сигнальные группы)');
  if (TrendGroupList.length == 0) { note('В проекте нет направлений.'); return; }
  var header = ['№', 'Тип', 'Сигнал', 'Контроль красного', 'Контроль зеленого', 'Лампы и выходы', 'Промтакты'];
  if (IsCalcTimes) header.push('Расчетные промтакты');
  table(header);
  for (var g = 0; g < TrendGroupList.length; g++) {
    var group = TrendGroupList[g];
    for (var t = 0; t < group.Trends.length; t++) {
      var trend = group.Trends[t];
      var outputs = '';
      for (var k = 0; k < trend.Outputs.length; k++) {
        if (!trend.Outputs[k]) continue;
        outputs += (outputs ? '\n' : '') + SlotLabels[k] + ': ' +
                   outputText(trend.Outputs[k].Controller, trend.Outputs[k].Output);
      }
      var cells = [g + 1, GroupClassNames[group.TypeId] || '?', trendLabel(g, trend.Kind), yesNo(trend.RedControl),
                   yesNo(trend.GreenControl), outputs || '—', timesText(trend.Times)];
      if (IsCalcTimes) cells.push(timesText(trend.CalcTimes));
      row(cells);
    }
  }
  endTable();
}

function cycleName(position) {
  if (position == -1) return 'ЖМ (желтое мигание)';
  if (position == -2) return 'ОС (отключенное состояние)';
  return WorkProgs[position] ? WorkProgs[position].Name : 'Цикл № ' + (position + 1);
}

function numberList(list) {
  var text = '';
  for (var i = 0; i < list.length; i++) text += (i ? ', ' : '') + phaseText(list[i].Number);
  return text;
}

function showPhases() {
  section('Схема организации движения и фазы');
  out('<p class="scheme">');
  picture('Scheme.gif', 360);
  out('</p>');
  if (WorkPhaseList.length == 0) {
    note('В проекте нет рабочих фаз.');
  } else {
    out('<h3>Длительности рабочих фаз по циклам, с</h3>');
    var header = ['Фаза'];
    var cycles = WorkPhaseList[0].Cycles.length;
    for (var k = 0; k < cycles; k++) header.push(cycleName(k));
    table(header);
    for (var p = 0; p < WorkPhaseList.length; p++) {
      out('<tr><td>' + phaseText(WorkPhaseList[p].Number) + '</td>');
      for (k = 0; k < cycles; k++) out('<td class="num">' + WorkPhaseList[p].Cycles[k] + '</td>');
      out('</tr>');
    }
    endTable();
    out('<h3>Фазы на схеме</h3><table class="pictures">');
    for (p = 0; p < WorkPhaseList.length; p++) {
      if (p % 3 == 0) out('<tr>');
      out('<td>');
      picture('Phase_' + WorkPhaseList[p].Number + '.gif', 200);
      out('<br>' + phaseText(WorkPhaseList[p].Number) + '</td>');
      if (p % 3 == 2 || p + 1 == WorkPhaseList.length) out('</tr>');
    }
    endTable();
  }
  if (DispPhaseList.length > 0) {
    out('<h3>Специальные фазы</h3>');
    table(['Фаза', 'Следующая фаза']);
    for (var d = 0; d < DispPhaseList.length; d++) {
      row([phaseText(DispPhaseList[d].Number), DispPhaseList[d].Next == 0 ? '—' : phaseText(DispPhaseList[d].Next)]);
    }
    endTable();
  }
  if (Call1PhaseList.length > 0) out('<p>Фазы ТВП1: ' + numberList(Call1PhaseList) + '</p>');
  if (Call2PhaseList.length > 0) out('<p>Фазы ТВП2: ' + numberList(Call2PhaseList) + '</p>');
}

function showProgram(program, header) {
  out('<h3>' + esc(program.Name) + '</h3>');
  out('<p>Длительность цикла ' + program.Total + ' с, минимальная ' + program.TotalMin + ' с, смещение ' +
      program.Offset + ' с.</p>');
  table(header);
  for (var i = 0; i < program.Steps.length; i++) {
    var step = program.Steps[i];
    out('<tr><td>' + esc(step.Label) + '</td><td class="num">' + step.Duration + '</td><td class="num">' +
        step.MinDuration + '</td>');
    for (var s = 0; s < step.TrendStates.length; s++) {
      var state = step.TrendStates[s];
      out('<td class="state" style="background:' + (StateColours[state] || '#ffffff') + '" title="' +
          esc(StateNames[state] || '') + '">' + (StateMarks[state] || '?') + '</td>');
    }
    out('</tr>');
  }
  endTable();
}

function showPrograms() {
  section('Циклы');
  var programs = [];
  for (var k = 0; k < WorkProgs.length; k++) if (WorkProgs[k]) programs.push(WorkProgs[k]);
  if (defined(Call1Prog)) programs.push(Call1Prog);
  if (defined(Call2Prog)) programs.push(Call2Prog);
  if (programs.length == 0) { note('В проекте нет циклов.'); return; }
  var header = ['Шаг', 'Длит., с', 'Мин., с'];
  for (var g = 0; g < TrendGroupList.length; g++) {
    for (var t = 0; t < TrendGroupList[g].Trends.length; t++) header.push(trendLabel(g, TrendGroupList[g].Trends[t].Kind));
  }
  for (var p = 0; p < programs.length; p++) showProgram(programs[p], header);
  out('<p class="legend">Обозначения: ');
  for (var s = 0; s < StateNames.length; s++) {
    out((s ? ', ' : '') + '<span style="background:' + StateColours[s] + '">' + StateMarks[s] + '</span> ' +
        StateNames[s]);
  }
  out('.</p>');
}

function showPlans() {
  section('Суточные планы');
  if (DayPlanList.length == 0) note('Суточных планов нет.');
  for (var d = 0; d < DayPlanList.length; d++) {
    out('<h3>' + esc(DayPlanList[d].Name) + '</h3>');
    table(['Начало', 'Цикл', 'Абсолютное время']);
    for (var j = 0; j < DayPlanList[d].Items.length; j++) {
      var item = DayPlanList[d].Items[j];
      row([item.Start, cycleName(item.Cycle), yesNo(item.Absolute)]);
    }
    endTable();
  }
  section('Недельные планы');
  if (WeekPlanList.length == 0) note('Недельных планов нет.');
  for (var w = 0; w < WeekPlanList.length; w++) {
    out('<h3>' + esc(WeekPlanList[w].Name) + '</h3>');
    table(['С дня недели', 'Суточный план']);
    for (j = 0; j < WeekPlanList[w].Items.length; j++) {
      var weekItem = WeekPlanList[w].Items[j];
      row([Weekdays[weekItem.Day] || '?', DayPlanList[weekItem.DayPlan] ? DayPlanList[weekItem.DayPlan].Name : '—']);
    }
    endTable();
  }
  section('Годовой план');
  if (YearPlan.length == 0) { note('Годовой план пуст.'); return; }
  table(['С даты', 'Недельный план']);
  for (j = 0; j < YearPlan.length; j++) {
    row([YearPlan[j].Date, WeekPlanList[YearPlan[j].WeekPlan] ? WeekPlanList[YearPlan[j].WeekPlan].Name : '—']);
  }
  endTable();
}

function showOutputBlocks() {
  if (PRAList.length == 0) return;
  section('Блоки выходов');
  for (var b = 0; b < PRAList.length; b++) {
    out('<h3>Блок ' + (b + 1) + '</h3>');
    table(['Канал', 'Выход контроллера']);
    for (var c = 0; c < PRAList[b].Outputs.length; c++) {
      row([c + 1, outputText(PRAList[b].Outputs[c].Controller, PRAList[b].Outputs[c].Output)]);
    }
    endTable();
  }
}

function showAdaptive() {
  section('Адаптивное управление');
  if (!defined(AdaptiveAlgs)) { note('Нет данных.'); return; }
  out('<p>Адаптивное управление ' + (IsAdaptiveControl ? 'включено' : 'не используется') +
      '. Используются датчики 1..8: ' + yesNo(AdaptiveAlgs.Use1to8) + '; датчики 9..16: ' +
      yesNo(AdaptiveAlgs.Use9to16) + '; 16 датчиков: ' + yesNo(AdaptiveAlgs.Detectors16) + '.</p>');
  table(['Алгоритм', 'Параметр', 'Датчики (номер, фаза, вес, комментарий)']);
  for (var a = 0; a < AdaptiveAlgs.Algorithms.length; a++) {
    var algorithm = AdaptiveAlgs.Algorithms[a];
    var params = '';
    for (var i = 0; i < algorithm.Params.length; i++) {
      // The caption carries its own markup (a subscript).
      params += (i ? '<br>' : '') + algorithm.Params[i].Caption + ' = ' + esc(algorithm.Params[i].Value);
    }
    var detectors = '';
    for (i = 0; i < algorithm.Detectors.length; i++) {
      var d = algorithm.Detectors[i];
      detectors += (i ? '<br>' : '') + esc('№ ' + d.Number + ', ' + phaseText(d.Phase) + ', вес ' + d.Weight +
                                           (d.Comment ? ', ' + d.Comment : ''));
    }
    out('<tr><td>' + esc(algorithm.Name) + '</td><td>' + params + '</td><td>' + (detectors || '—') + '</td></tr>');
  }
  endTable();
}

function showPassport() {
  html = [];
  sectionNumber = 0;
  if (!defined(Description)) {
    document.getElementById('passport').innerHTML = '<p class="note">Данные паспорта (General.js) не найдены.</p>';
    return;
  }
  showTitle();
  showGeneral();
  showControllers();
  showGroups();
  showPhases();
  showPrograms();
  showPlans();
  showOutputBlocks();
  showAdaptive();
  document.getElementById('passport').innerHTML = html.join('');
}
