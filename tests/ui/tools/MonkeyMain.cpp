// tolvek-monkey: the desktop program over a company with a few journals, driven with random
// but reproducible input for a while (see Monkey.h). It fails on a crash, a sanitizer report,
// an uncaught exception, a hang, or a Qt warning about threads or deleted objects, and prints
// the seed and the last actions so that the failure can be replayed.
//
//   tolvek-monkey [--seconds N] [--seed S] [--actions N] [--echo]
//
// The database server comes from the TOLVEK_TEST_* variables (scripts/test sets them) or is
// started privately; everything else the run writes stays in a temporary folder.
#include <execinfo.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <thread>

#include "ui/tools/Monkey.h"
#include "ui/tools/MonkeyProgram.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define TOLVEK_MONKEY_ASAN 1
#endif

namespace {

using namespace tolvek::monkey;
using Clock = std::chrono::steady_clock;

struct Options {
  int seconds = 90;
  uint64_t seed = 0;
  bool seed_given = false;
  long actions = 0;
  bool echo = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--echo") {
      o.echo = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    char* end = nullptr;
    const unsigned long long number = std::strtoull(value, &end, 10);
    if (end == value || *end != '\0') return false;
    if (name == "--seconds") {
      o.seconds = static_cast<int>(number);
    } else if (name == "--seed") {
      o.seed = number;
      o.seed_given = true;
    } else if (name == "--actions") {
      o.actions = static_cast<long>(number);
    } else {
      return false;
    }
  }
  return o.seconds > 0;
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "\nmonkey: FAILED: %s\n", why.c_str());
  Log().Dump(stderr);
  std::_Exit(1);
}

void DumpOnDeath() {
  std::fprintf(stderr, "\nmonkey: FAILED: the process is dying (see the report above)\n");
  Log().Dump(stderr);
}

#ifndef TOLVEK_MONKEY_ASAN
void OnSignal(int signal) {
  std::fprintf(stderr, "\nmonkey: signal %d; the stack:\n", signal);
  void* frames[64];
  backtrace_symbols_fd(frames, backtrace(frames, 64), 2);
  DumpOnDeath();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
#endif

// Qt's warnings are printed as usual; those about threads or deleted objects fail the run.
void OnQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  const QByteArray line = text.toLocal8Bit();
  // The offscreen platform says so for every window that asks it to raise or size itself.
  if (text.startsWith(QLatin1String("This plugin does not support"))) return;
  std::fprintf(stderr, "qt: %s\n", line.constData());
  if (type == QtFatalMsg) Fail("Qt fatal error: " + line.toStdString());
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  for (const char* alarm : {"thread", "deleted", "destroyed", "dangling"})
    if (text.contains(QLatin1String(alarm), Qt::CaseInsensitive))
      Fail("Qt warning: " + line.toStdString());
}

std::atomic<int64_t> g_heartbeat{0};

int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(Clock::now().time_since_epoch()).count();
}

// The event loop must come round at least once a minute; a hang fails the run.
void StartWatchdog() {
  g_heartbeat = NowSeconds();
  std::thread([] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(5));
      if (NowSeconds() - g_heartbeat.load() > 120)
        Fail("the program has not come back to its event loop for two minutes (a hang)");
    }
  }).detach();
}

std::string Where(QObject* receiver, QEvent* event) {
  return std::string(" (event ") + std::to_string(static_cast<int>(event->type())) + " to " +
         receiver->metaObject()->className() + " " + receiver->objectName().toStdString() + ")";
}

// An exception that leaves an event handler fails the run with its text.
class MonkeyApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    g_heartbeat.store(NowSeconds(), std::memory_order_relaxed);
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      Fail(std::string("uncaught exception from an event handler: ") + e.what() +
           Where(receiver, event));
    } catch (...) {
      Fail("uncaught exception of unknown type from an event handler" + Where(receiver, event));
    }
  }
};

// Everything the program and Qt write goes into the run's own folder; there is no printer.
void KeepInside(const QString& folder) {
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                           "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
    qputenv(name, folder.toLocal8Bit());
  qputenv("CUPS_SERVER", (folder + "/no-printer.sock").toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QDir::setCurrent(folder);
}

void InstallFailureHandlers() {
  qInstallMessageHandler(OnQtMessage);
  std::set_terminate([] {
    std::fprintf(stderr, "\nmonkey: FAILED: std::terminate (an uncaught exception?)\n");
    Log().Dump(stderr);
    std::abort();
  });
#ifdef TOLVEK_MONKEY_ASAN
  __sanitizer_set_death_callback(DumpOnDeath);
#else
  for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, OnSignal);
#endif
}

// Help and web addresses are noted, never handed to another program.
class UrlSink : public QObject {
  Q_OBJECT
 public slots:
  void Open(const QUrl& url) {
    std::cout << "monkey: would open " << url.toString().toStdString() << std::endl;
  }
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: tolvek-monkey [--seconds N] [--seed S] [--actions N] [--echo]\n";
    return 2;
  }
  if (!options.seed_given) {
    const QByteArray env = qgetenv("TOLVEK_MONKEY_SEED");
    options.seed = env.isEmpty() ? static_cast<uint64_t>(std::random_device{}())
                                 : std::strtoull(env.constData(), nullptr, 10);
  }
  QTemporaryDir folder(QDir::tempPath() + "/tolvek-monkey-XXXXXX");
  if (!folder.isValid()) return 1;
  const QString original_folder = QDir::currentPath();
  KeepInside(folder.path());
  InstallFailureHandlers();
  Log().Start(options.seed, std::string(argv[0]) + " --seed " + std::to_string(options.seed) +
                                " --seconds " + std::to_string(options.seconds));
  std::cout << "monkey: seed " << options.seed << ", " << options.seconds << " s" << std::endl;

  MonkeyApplication app(argc, argv);
  QApplication::setApplicationName("Tolvek Accounting System - Free Version");
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  if (QStyle* style = QStyleFactory::create("Fusion")) QApplication::setStyle(style);
  UrlSink urls;
  for (const char* scheme : {"file", "http", "https", "mailto"})
    QDesktopServices::setUrlHandler(scheme, &urls, "Open");
  StartWatchdog();

  Dice dice(options.seed);
  Budget budget{Clock::now() + std::chrono::seconds(options.seconds), options.actions};
  Coverage coverage;
  int rounds = 0;
  try {
    while (!budget.Spent()) {
      ++rounds;
      Log().Add("round " + std::to_string(rounds) + ": a new company, the first user logs in",
                options.echo);
      if (RunRound(dice, budget, coverage, options.echo)) break;
    }
  } catch (const std::exception& e) {
    Fail(std::string("the run stopped: ") + e.what());
  }
  for (const char* scheme : {"file", "http", "https", "mailto"})
    QDesktopServices::unsetUrlHandler(scheme);
  std::cout << "monkey: passed; seed " << options.seed << ", " << Log().Count() << " actions in "
            << rounds << " round(s); " << coverage.commands.size() << " of " << coverage.turn.size()
            << " commands run, " << coverage.windows.size() << " windows reached:\n ";
  for (const std::string& name : coverage.windows) std::cout << ' ' << name;
  std::cout << "\nmonkey: never enabled for the first user:";
  for (const std::string& name : coverage.turn)
    if (!coverage.commands.count(name)) std::cout << ' ' << name;
  std::cout << std::endl;
  QDir::setCurrent(original_folder);
  return 0;
}

#include "MonkeyMain.moc"
