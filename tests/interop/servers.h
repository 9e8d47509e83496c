// Real servers for the interop tests: each started by its test on 127.0.0.1 on a free port,
// with its configuration, state and log in the test's sandbox, and stopped by its process id.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace interop {

// A port on 127.0.0.1 that nothing listens on just now.
int FreePort();

struct Result {
  int status = -1;  // exit status, or -1 when the program could not run
  std::string output;  // standard output and error together
};
// Runs a program (looked up on PATH) with a time limit, and collects what it prints.
Result Run(const std::vector<std::string>& argv);

// Whether a program is on PATH.
bool Installed(const std::string& program);

class Server {
 public:
  Server() = default;
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  ~Server() { Stop(); }

  // Starts argv with its output to log, and waits until it accepts connections on port.
  // false with why set when it could not be started or ended before it listened.
  bool Start(const std::vector<std::string>& argv, const std::string& log, int port, std::string* why);
  // SIGTERM, and SIGKILL after five seconds.
  void Stop();
  // Stopped where it is (SIGSTOP), as a hung server; or let go on.
  void Stall(bool stalled);

 private:
  pid_t pid_ = -1;
};

// The last lines of a log, to say why a server did not start.
std::string Tail(const std::string& path);

}  // namespace interop
