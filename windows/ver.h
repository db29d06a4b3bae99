#pragma once

// The program's version: 0.4.
inline constexpr int MajorVersion = 0;
inline constexpr int MinorVersion = 4;
// Releases are compared by this number: major x 100 + minor.
inline constexpr int VersionNumber = MajorVersion * 100 + MinorVersion;
// The version as the windows show it.
inline constexpr char VersionText[] = "0.4";
