// A print command fed the listing through a pipe, as the print thread runs it.
#pragma once

#include <string>
#include <vector>

#include "platform/kernel/printjob.h"

namespace kernel {

// The command's file, its words, and the environment it is started in.
struct PrintCommand {
  std::string program;
  std::vector<std::string> words;
  std::vector<std::string> environment;
};

// Feeds the job's bytes to the command and waits for its end; stopped, it ends the command.
Outcome PrintToCommand(Job& job, const PrintCommand& command);

}  // namespace kernel
