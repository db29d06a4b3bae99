#pragma once

#include <QString>

// The folder of the executable with a trailing separator; every file name the
// program builds itself starts with it. Tests point it elsewhere.
QString ProgramFolder();
// Overrides the folder (a trailing '/' is added when missing); an empty text
// restores the executable's folder.
void SetProgramFolder(const QString& folder);
