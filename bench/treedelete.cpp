// Tree Delete headless, from Ok through Delete with the confirmation off.
// Usage: treedelete START_DIR (such as C:\tree).
#include "bench/tool_driver.h"
#include "tools/treedelete.h"

int main(int argc, char** argv) {
  return RunToolBench(argc, argv, treeDeleteTool, IDC_DELETE);
}
