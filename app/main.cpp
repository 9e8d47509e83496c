/*
 * Starts the platform layer and binds the resources before KestoMain, which never returns.
 */
#include "app/kesto.h"
#include "platform/startup/startup.h"
#include "resources/resources.h"

int main(int argc, char** argv) {
  startup::StartProgram(argc, argv);
  WinBindResources(&kestoResources);
  KestoMain();
}
