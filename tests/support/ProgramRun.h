#pragma once

// Runs a program as a shell would: its own process, standard input from
// /dev/null, standard output and error into files, and the environment of this
// process without any PYX_ variable, the variables given in place of its own.
// Unless they name XDG_CONFIG_HOME, it is a directory in `scratch`, so that
// the user's own ~/.config/pyx/ never reaches a test.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fixture/FixtureBuilder.h"

extern char** environ;

namespace pyx::testing {

struct ProgramRun {
  int status = -1;  // the exit status, or -1 when the program did not exit
  std::string out;
  std::string err;
};

inline ProgramRun runExecutable(const std::string& program,
                                const std::vector<std::string>& parameters,
                                const std::map<std::string, std::string>& environment,
                                const std::filesystem::path& scratch) {
  std::vector<std::string> argvText{program};
  argvText.insert(argvText.end(), parameters.begin(), parameters.end());
  std::vector<std::string> envText;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable = *entry;
    const std::string name(variable.substr(0, variable.find('=')));
    if (!name.starts_with("PYX_") && name != "XDG_CONFIG_HOME" && !environment.contains(name)) {
      envText.emplace_back(variable);
    }
  }
  for (const auto& [name, value] : environment) envText.push_back((name + "=").append(value));
  if (!environment.contains("XDG_CONFIG_HOME")) {
    envText.push_back("XDG_CONFIG_HOME=" + (scratch / "config").string());
  }
  auto pointers = [](std::vector<std::string>& texts) {
    std::vector<char*> list;
    list.reserve(texts.size() + 1);
    for (auto& text : texts) list.push_back(text.data());
    list.push_back(nullptr);
    return list;
  };
  auto argv = pointers(argvText);
  auto envp = pointers(envText);
  const std::filesystem::path outFile = scratch / "stdout";
  const std::filesystem::path errFile = scratch / "stderr";

  const pid_t child = fork();
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  ProgramRun run;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  run.out = fixture::readBytes(outFile);
  run.err = fixture::readBytes(errFile);
  return run;
}

}  // namespace pyx::testing
