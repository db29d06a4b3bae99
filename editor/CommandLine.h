#pragma once

#include <QStringList>

class QTextStream;

// The conversions the program runs from the command line, without a window
// and without a display:
//
//   Tesselvo --import-image IMAGE --width N [--colours 16|99] [--dither] OUT.txt
//   Tesselvo --export-png IN.txt OUT.png [--zoom P]
//   Tesselvo --convert IN OUT [--plain] [--zoom P]
//
// Any argument that starts with "--" asks for the command line (a file to
// open is named without dashes), so a mistyped option is told, not opened.
bool IsCommandLineRun(int argc, const char* const* argv);

// Runs what the arguments (the program's name first) ask for. On success
// returns 0. Bad arguments, an input that cannot be read and an output that
// cannot be written are told on `errors` in one or two lines and give 1;
// nothing is written then (the output is replaced only once it is whole).
int RunCommandLine(const QStringList& arguments, QTextStream& errors);
