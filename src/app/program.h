#pragma once

// The program's run inside an existing application object, with the installed printers
// already chosen: interface settings, the data module with its wait window and report
// service, the start-up checks and the splash, then the main window until it closes.
// Returns the exit code. main() calls it with the print system's printers; a test calls it
// with its own clock, printers and viewer installed.
int RunProgram();
