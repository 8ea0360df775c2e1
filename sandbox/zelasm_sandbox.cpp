// The sandbox: a host session in which the library is loaded as the host
// application would load it, a scene built from a file and a script of what
// a user and a command do, with the transcript of what the library raised and
// pictures of the viewer. See docs/sandbox.md.
#include <cstdio>
#include <iostream>

#include "ZelHostCommands.h"
#include "ZelHostCommandsDrivers.h"
#include "ZelHostSession.h"
#include "ZelHostSystemDrivers.h"
#include "ZelHostVisualizationDrivers.h"
#include "ZelSandboxMain.h"
#include "ZelSandboxText.h"

int main(int argc, char** argv) {
  ZelSandboxOptions options;
  std::string error;
  if (!ZelSandboxParseArguments(argc, argv, options, error)) {
    const std::string usage = ZelSandboxUsageText();
    std::cerr << "zelasm_sandbox: " << ZelSandboxPrintable(error) << "\n"
              << usage.substr(0, usage.find('\n') + 1) << "(--help tells more)\n";
    return 2;
  }
  if (options.help) {
    std::cout << ZelSandboxUsageText();
    return 0;
  }
  if (options.version) {
    std::cout << ZelSandboxVersionText();
    return 0;
  }

  int status = 1;
  long leaked = 0;
  {
    ZelHostSession session;
    // A development process: the library's assertion reports are logged,
    // and the transcript shows them.
    ZelHostSystem::SetDevelopmentStage(1);
    if (!ZelSandboxLoadLibrary()) {
      std::cerr << "zelasm_sandbox: the library could not be loaded\n";
      return 1;
    }
    status = ZelSandboxPlay(options, std::cout, std::cerr);
    ZelHostApplication::EndSession();
    ZelHostLayout::Close();
    ZelSandboxUnloadLibrary();
    leaked = session.LeakedObjects();
  }
  if (leaked != 0) {
    std::cerr << "zelasm_sandbox: " << leaked << " object(s) left alive\n";
    return 1;
  }
  return status;
}
