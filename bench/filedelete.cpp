// File Delete headless, from Ok through Delete with the confirmation off.
// Usage: filedelete START_DIR FILESPEC (such as C:\tree *.*).
#include "bench/tool_driver.h"
#include "tools/filedelete.h"

int main(int argc, char** argv) {
  return RunToolBench(argc, argv, fileDeleteTool, IDC_DELETE);
}
