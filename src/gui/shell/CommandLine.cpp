/*
 * Turns the argument list into a TStartOptions without acting on it. The loop sorts each argument
 * into a positional, a Qt option passed over, a switch or an option with a value. The checks after
 * it then decide the mode. Help wins over the mode checks, and passport is checked before
 * screenshot. Errors come back as a TStartOptions in Error mode that carries the message, and
 * finishWithoutWindow prints that message. FirstShowingQuit is separate: an application-wide event
 * filter that quitAfterFirstShowing attaches to the window.
 */
#include "gui/shell/CommandLine.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "core/shell/DeviceKinds.h"

namespace lir::gui {
namespace {

// Larger pictures than this are a typing mistake, not a wish.
constexpr int kLargestSide = 16384;

// The long option names; "-h" and "-o" are mapped onto kHelp and kOutput inside the loop before
// any check, so the short and long forms count as the same option for "given twice".
const QString kScreenshot = QStringLiteral("--screenshot");
const QString kKind = QStringLiteral("--kind");
const QString kSize = QStringLiteral("--size");
const QString kPage = QStringLiteral("--page");
const QString kQuitAfterShow = QStringLiteral("--quit-after-show");
const QString kHelp = QStringLiteral("--help");
const QString kPassport = QStringLiteral("--passport");
const QString kOutput = QStringLiteral("--output");

// Every refusal goes through here, so each error message ends with the same pointer to --help, and
// commandLineExitCode turns the Error mode into kCommandLineErrorExit.
TStartOptions failure(const QString& what) {
  TStartOptions options;
  options.mode = TStartMode::Error;
  options.message = QStringLiteral("lir: %1\nTry 'lir --help' for more information.").arg(what);
  return options;
}

// Only plain decimal digits, at most three, pass the pattern, so the number can be neither
// negative nor large enough to overflow; anything at or above kDeviceKindCount is then refused.
std::optional<int> parseKind(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
  if (!digits.match(text).hasMatch()) return std::nullopt;
  const int kind = text.toInt();
  if (kind >= kDeviceKindCount) return std::nullopt;
  return kind;
}

// Width and height may each have up to five digits and are split by "x" or "X"; "800X600" is
// accepted, while "0x600" and "20000x600" fail the range check against kLargestSide.
std::optional<QSize> parseSize(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const int width = match.captured(1).toInt();
  const int height = match.captured(2).toInt();
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) return std::nullopt;
  return QSize(width, height);
}

// Options that must be followed by a value, given either after "=" or as the next argument.
bool takesValue(const QString& name) {
  return name == kScreenshot || name == kKind || name == kSize || name == kPage || name == kOutput;
}

// Switches, which take no value and are refused when given one after "=".
bool isKnownSwitch(const QString& name) { return name == kQuitAfterShow || name == kHelp || name == kPassport; }

// The suffix test is case-sensitive: "out.PDF" is refused.
bool isPassportFile(const QString& path) {
  return path.endsWith(QStringLiteral(".pdf")) || path.endsWith(QStringLiteral(".chm"));
}

// Qt's own options, which the QApplication takes from the command line with
// one dash or two ("-style fusion", "--platform xcb", "-reverse"); they pass
// by untouched. Only some of them also take their value after "=".
struct TQtOption {
  const char* name;
  bool valueFollows;      // "-platform xcb"
  bool valueAfterEquals;  // "-style=fusion"
};

constexpr TQtOption kQtOptions[] = {
    {"platform", true, false},     {"platformpluginpath", true, false}, {"platformtheme", true, false},
    {"plugin", true, false},       {"qwindowgeometry", true, false},    {"qwindowicon", true, false},
    {"qwindowtitle", true, false}, {"session", true, false},            {"display", true, false},
    {"geometry", true, false},     {"name", true, false},               {"style", true, true},
    {"stylesheet", true, true},    {"qmljsdebugger", false, true},      {"reverse", false, false},
    {"widgetcount", false, false}, {"nograb", false, false},            {"dograb", false, false}};

const TQtOption* qtOption(const QString& name) {
  // Both "-style" and "--style" reduce to "style"; a name is matched whole, so "-styles" is not a
  // Qt option and ends as an unknown option.
  const QString bare = name.startsWith(QStringLiteral("--")) ? name.mid(2) : name.mid(1);
  for (const TQtOption& option : kQtOptions)
    if (bare == QLatin1String(option.name)) return &option;
  return nullptr;
}

// Quits once the window has been shown and painted for the first time. The
// show event alone is too early: the painting follows from the expose the
// platform delivers later, after timers queued at the show have already run.
// The whole painting of a window runs within one event, so a zero timer queued
// at its first paint event fires after the painting is done.
class FirstShowingQuit : public QObject {
 public:
  // The filter is installed on the application, so it sees the events of every widget; the window
  // is its parent, so it goes away with the window if the window is destroyed first.
  explicit FirstShowingQuit(QWidget& window) : QObject(&window), window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  // Paint events count only after the window's own show event, and any widget inside the window
  // may deliver the first one. Once it fires, the filter removes itself, so later showings are not
  // seen. Returning false lets every event reach its widget as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == &window_) shown_ = true;
    if (shown_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
      QCoreApplication::instance()->removeEventFilter(this);
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
  bool shown_ = false;
};

}  // namespace

TStartOptions parseCommandLine(const QStringList& arguments) {
  TStartOptions options;
  QString screenshot;
  QString kindText;
  QString sizeText;
  QString pageText;
  QString output;
  bool quitAfterShow = false;
  bool help = false;
  bool passport = false;
  QStringList seen;
  QStringList positional;
  bool optionsEnded = false;

  // Index 0 is the program itself and is skipped; the index also moves forward inside the loop
  // whenever an option consumes the next argument.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    // A bare "-" and everything after "--" are taken as file names, as are arguments with no
    // leading dash.
    if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QStringLiteral("-")) {
      positional << argument;
      continue;
    }
    if (argument == QStringLiteral("--")) {
      optionsEnded = true;
      continue;
    }
    // Both "--size 800x600" and "--size=800x600".
    QString name = argument;
    std::optional<QString> value;
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    // An "=" at position 0 cannot occur here, since the argument starts with a dash;
    // "--size=800x600" splits into the name "--size" and the value "800x600".
    if (equals > 0) {
      name = argument.left(equals);
      value = argument.mid(equals + 1);
    }
    if (const TQtOption* qt = qtOption(name)) {
      if (value && !qt->valueAfterEquals)
        return failure(
            QStringLiteral("Qt's option '%1' takes its value as the next argument, not after '='").arg(name));
      // A Qt option that expects a separate value skips the next argument; if it is the last
      // argument, the loop simply ends.
      if (!value && qt->valueFollows) ++i;
      continue;
    }
    if (name == QStringLiteral("-h")) name = kHelp;
    if (name == QStringLiteral("-o")) name = kOutput;
    if (!takesValue(name) && !isKnownSwitch(name)) return failure(QStringLiteral("unknown option '%1'").arg(name));
    // The check runs on the name after the short forms are mapped, so "-o a -o b" and "-o a
    // --output b" are both refused.
    if (seen.contains(name)) return failure(QStringLiteral("option '%1' given twice").arg(name));
    seen << name;

    if (isKnownSwitch(name)) {
      if (value) return failure(QStringLiteral("option '%1' takes no value").arg(name));
      (name == kHelp ? help : name == kPassport ? passport : quitAfterShow) = true;
      continue;
    }
    // Only a following argument that starts with two dashes is refused as a value; one starting
    // with a single dash, such as "-x", is taken as the value.
    if (!value) {
      // A following option is never taken for the value: "--screenshot --kind 3"
      // is a forgotten file name, not a picture called "--kind".
      if (i + 1 >= arguments.size() || arguments.at(i + 1).startsWith(QStringLiteral("--")))
        return failure(QStringLiteral("option '%1' needs a value").arg(name));
      value = arguments.at(++i);
    }
    if (name == kScreenshot) screenshot = *value;
    if (name == kKind) kindText = *value;
    if (name == kSize) sizeText = *value;
    if (name == kPage) pageText = *value;
    if (name == kOutput) output = *value;
  }

  // Asking for help is never an error, whatever else is on the line.
  if (help) {
    options.mode = TStartMode::Help;
    options.message = commandLineUsage();
    return options;
  }

  // In passport mode only the first positional is used, and any further ones are left unread.
  if (passport) {
    if (seen.contains(kScreenshot) || quitAfterShow || seen.contains(kKind) || seen.contains(kSize) ||
        seen.contains(kPage))
      return failure(QStringLiteral("--passport goes with PROJECT and -o FILE only"));
    if (positional.isEmpty()) return failure(QStringLiteral("--passport needs a PROJECT"));
    if (output.isEmpty()) return failure(QStringLiteral("--passport needs -o FILE.pdf or -o FILE.chm"));
    if (!isPassportFile(output))
      return failure(QStringLiteral("bad passport file '%1' (expected a name ending in .pdf or .chm)").arg(output));
    options.mode = TStartMode::Passport;
    options.projectPath = positional.first();
    options.passportFile = output;
    return options;
  }
  // By this point passport mode has returned, so any -o or --output left over is out of place.
  if (seen.contains(kOutput)) return failure(QStringLiteral("-o goes with --passport only"));

  const bool wantsScreenshot = seen.contains(kScreenshot);
  if (wantsScreenshot && screenshot.isEmpty()) return failure(QStringLiteral("--screenshot needs a file name"));
  if (wantsScreenshot && quitAfterShow)
    return failure(QStringLiteral("--screenshot and --quit-after-show exclude each other"));
  if (!wantsScreenshot && (seen.contains(kKind) || seen.contains(kSize) || seen.contains(kPage)))
    return failure(QStringLiteral("--kind, --size and --page go with --screenshot only"));
  // toInt fails on any text that is not a whole number, such as "5a", and the number must then lie
  // between 1 and 99; it is passed on as the page's navigation tag.
  if (seen.contains(kPage)) {
    bool number = false;
    const int page = pageText.toInt(&number);
    if (!number || page < 1 || page > 99) return failure(QStringLiteral("bad page '%1' (expected 1 to 99)").arg(pageText));
    options.page = page;
  }

  if (seen.contains(kKind)) {
    options.newKind = parseKind(kindText);
    if (!options.newKind)
      return failure(QStringLiteral("bad device kind '%1' (expected 0 to %2)").arg(kindText).arg(kDeviceKindCount - 1));
  }
  if (seen.contains(kSize)) {
    options.windowSize = parseSize(sizeText);
    if (!options.windowSize)
      return failure(QStringLiteral("bad window size '%1' (expected WIDTHxHEIGHT, e.g. 1024x768)").arg(sizeText));
  }

  // Like the file manager's "open with", only the first file counts.
  if (!positional.isEmpty()) options.projectPath = positional.first();
  // This runs after projectPath is filled in, so "--screenshot a.png --kind 3 p.lir" is refused,
  // whichever order the arguments come in.
  if (options.newKind && !options.projectPath.isEmpty())
    return failure(QStringLiteral("--kind creates a new project; it cannot go with PROJECT"));

  options.screenshotFile = screenshot;
  // Screenshot takes priority over QuitAfterShow here, though the two were already refused
  // together above.
  options.mode = wantsScreenshot ? TStartMode::Screenshot
                 : quitAfterShow ? TStartMode::QuitAfterShow
                                 : TStartMode::Normal;
  return options;
}

QString commandLineUsage() {
  return QStringLiteral(
      "Usage: lir [PROJECT]\n"
      "       lir --screenshot FILE.png [--kind N] [--size WxH] [--page N] [PROJECT]\n"
      "       lir --quit-after-show [PROJECT]\n"
      "       lir --passport PROJECT -o FILE.pdf|FILE.chm\n"
      "\n"
      "Opens PROJECT (a project or configuration file of any supported device)\n"
      "in the configurator.\n"
      "\n"
      "  --screenshot FILE   show the window, render it into FILE (PNG) and exit\n"
      "  --kind N            with --screenshot: start a new project of device kind N (0..14)\n"
      "  --size WxH          with --screenshot: window size in pixels, e.g. 1280x800\n"
      "  --page N            with --screenshot: show page N of the window (its tag, e.g. 20)\n"
      "  --quit-after-show   show the window and exit as soon as it has been shown\n"
      "  --passport PROJECT  write the passport of PROJECT without a window:\n"
      "  -o, --output FILE   a PDF document (.pdf) or a compiled help file (.chm)\n"
      "  -h, --help          show this help and exit\n"
      "\n"
      "Qt's own options (-style, -platform, -reverse, ...) are passed on to Qt.\n"
      "\n"
      "Exit status: 0 on success, 1 when the passport could not be made,\n"
      "2 when the command line is wrong.\n");
}

// Help, and every mode that opens a window, answer 0.
int commandLineExitCode(const TStartOptions& options) {
  return options.mode == TStartMode::Error ? kCommandLineErrorExit : 0;
}

// The message is converted to the local 8-bit encoding for the console, a newline is added if it
// lacks one, and the stream is flushed before the program exits.
int finishWithoutWindow(const TStartOptions& options) {
  const QByteArray text = options.message.toLocal8Bit();
  std::FILE* stream = options.mode == TStartMode::Error ? stderr : stdout;
  std::fputs(text.constData(), stream);
  if (!text.endsWith('\n')) std::fputc('\n', stream);
  std::fflush(stream);
  return commandLineExitCode(options);
}

// The object is not kept: its parent, the window, owns it, and it deletes itself after queueing
// the quit.
void quitAfterFirstShowing(QWidget& window) { new FirstShowingQuit(window); }

}  // namespace lir::gui
