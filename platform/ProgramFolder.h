#pragma once

#include <QString>

// The folder of the executable with a trailing separator; every file name the
// program builds itself starts with it. Tests point it elsewhere.
QString ProgramFolder();
// Overrides the folder (a trailing '/' is added when missing); an empty text
// restores the executable's folder.
void SetProgramFolder(const QString& folder);

// The installed data folder: "../share/tesselvo/" from the program folder.
QString InstalledDataFolder();

// Where a file that comes with the program ("chars.in", "frasi.txt",
// "Tesselvo.ini") is read from: the program folder when the file is there,
// else the installed data folder when it is there, else the program folder
// (so that a message names the first place looked in).
QString ProgramDataFile(const QString& name);
