#include "frame/Program.h"

#include <iostream>
#include <string>
#include <vector>

#include "frame/StartUp.h"
#include "platform/DriveMap.h"
#include "platform/FileError.h"
#include "platform/LinuxPlatform.h"
#include "platform/ProcessExit.h"
#include "platform/SerialPort.h"

namespace pyx {

int runProgram(int argc, char** argv) {
  const std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
  LinuxPlatform platform(DriveMap::fromEnvironment());
  const ComPortOpener openCom = [](int port) { return openComPort(port, processEnvironment); };
  try {
    const StartUpResult started = startUp(parameters, platform, {std::cout, std::cerr}, openCom);
    std::cout.flush();
    return 0;
  } catch (const ProcessExit& exit) {
    std::cout.flush();
    return exit.status;
  } catch (const FatalFileError& error) {
    std::cout.flush();
    std::cerr << error.what() << '\n';
    return 2;
  }
}

}  // namespace pyx
