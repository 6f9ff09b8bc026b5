#include "frame/Program.h"

#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "batch/BatchRequest.h"
#include "batch/BatchRun.h"
#include "frame/MainProgram.h"
#include "frame/StartUp.h"
#include "platform/DriveMap.h"
#include "platform/DrivesFile.h"
#include "platform/FileFailure.h"
#include "platform/LinuxPlatform.h"
#include "platform/ProcessExit.h"
#include "platform/SerialPort.h"
#include "platform/SetupFiles.h"
#include "platform/TerminalDevice.h"
#include "screen/ConsoleSession.h"

namespace pyx {

namespace {

constexpr int kAreaLeftBetweenStates = 2;
constexpr int kInputEnded = 1;

// Runs one way of the program and turns the ends that leave it early into its
// status: an exit status asked for, or a file operation that left an area
// between two states. This is the one place that catches the latter; the
// console, if any, is given back by then.
template <typename Body>
int statusOf(Body&& body) {
  try {
    return body();
  } catch (const ProcessExit& exit) {
    std::cout.flush();
    return exit.status;
  } catch (const AreaLeftBetweenStates& error) {
    std::cout.flush();
    std::cerr << "pyx: " << failureMessage(error.state(), error.failure()) << '\n';
    return kAreaLeftBetweenStates;
  }
}

// The program after start-up, on its console; every way out gives the
// terminal back before the status is returned, or before an area left between
// two states is told on standard error (statusOf).
int runOnConsole(StartUpResult started, LinuxPlatform& platform, TerminalDevice keyboard) {
  std::optional<ConsoleSession> session;
  std::optional<Layout> fixedSize;
  if (started.settings.screenColumns > 0) {
    fixedSize = Layout{started.settings.screenRows, started.settings.screenColumns};
  }
  try {
    session.emplace(started.settings.consoleMode, std::move(keyboard), STDOUT_FILENO,
                    started.settings.ansiCharset, fixedSize);
  } catch (const TerminalError& error) {
    std::cerr << "pyx: " << error.what() << '\n';
    return 1;
  }
  Context ctx(platform, session->console());
  ctx.settings = started.settings;
  ctx.areas = std::move(started.areas);
  ctx.list.areaPath = started.areaPath;
  int status = 0;
  try {
    RunMainProgram(ctx);
  } catch (const ProcessExit& exit) {
    status = exit.status;
  } catch (const InputEnded&) {
    status = kInputEnded;
  }
  session->restore();
  return status;
}

// A report or adopting orphans: no console, nothing on the standard output
// but the run's own output, start-up errors on standard error.
int runBatchProgram(const std::vector<std::string>& parameters, const BatchChoice& choice,
                    LinuxPlatform& platform, const SetupSearch& search) {
  return statusOf([&] {
    answerHelpOrVersion(parameters, std::cout);
    if (!choice.error.empty()) {
      std::cerr << choice.error << '\n';
      return 1;
    }
    // A report reads each area once and writes nothing: no later lookup
    // would use the names kept of its directories, and their watches would
    // hold up its exit.
    if (choice.request->job == BatchJob::Report) platform.keepNoNames();
    const ComPortOpener noComPort = [](int /*port*/) { return std::optional<std::string>(); };
    const StartUpResult started =
        startUp(parameters, platform, {std::cout, std::cerr}, noComPort, search, StartUpFor::Batch);
    SkipList skipList;
    skipList.load(platform, started.settings.skipListDir);
    std::vector<std::string> paths;
    if (started.settings.pathGiven) {
      paths.push_back(started.areaPath);
    } else {
      for (const AreaNode& area : started.areas.areas) paths.push_back(area.path);
    }
    const BatchRun run{platform,  skipList,  std::move(paths),
                       std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1};
    return runBatch(run, *choice.request);
  });
}

}  // namespace

ProgramSetup findProgramSetup() {
  ProgramSetup setup{setupPlaces(programDirectory(), processEnvironment), processEnvironment, {}};
  if (const auto drives = findSetupFile(setup.places, kDrivesFileName, std::cerr, ::geteuid())) {
    try {
      setup.environment = withDrivesFile(processEnvironment, *drives);
    } catch (const StartUpError& error) {
      setup.drivesError = error;
    }
  }
  return setup;
}

int runProgram(int argc, char** argv) {
  const ProgramSetup setup = findProgramSetup();
  LinuxPlatform platform(DriveMap::fromEnvironment(setup.environment));
  return runProgram(argc, argv, platform, setup);
}

int runProgram(int argc, char** argv, LinuxPlatform& platform, const ProgramSetup& setup) {
  const std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
  const SetupSearch search{setup.places, ::geteuid(), setup.drivesError};
  const BatchChoice batch = batchChoiceOf(parameters);
  if (batch.request || !batch.error.empty()) {
    return runBatchProgram(parameters, batch, platform, search);
  }
  // Chosen before start-up, which may put a serial device in the place of the
  // standard input.
  TerminalDevice keyboard = TerminalDevice::chooseKeyboard();
  const ComPortOpener openCom = [&](int port) { return openComPort(port, setup.environment); };
  return statusOf([&] {
    StartUpResult started = startUp(parameters, platform, {std::cout, std::cerr}, openCom, search);
    std::cout.flush();
    return runOnConsole(std::move(started), platform, std::move(keyboard));
  });
}

}  // namespace pyx
