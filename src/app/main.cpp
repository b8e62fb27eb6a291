/*
 * Entry point: hands argc and argv to runApplication and returns its result.
 */
#include "gui/shell/Application.h"

int main(int argc, char* argv[]) { return lir::gui::runApplication(argc, argv); }
