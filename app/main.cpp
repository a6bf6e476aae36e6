/*
 * Starts the program and returns its exit status to the system.
 */
#include "app/zelkwin_application.h"

int main(int argc, char** argv) { return run_zelkwin(argc, argv); }
