#pragma once

#include <QString>

// The author's home page address, without a trailing '/': key "HomePage" of
// section "Generale" in the program folder's "Tesselvo.ini", or the built-in
// address when the file or the key is missing or empty.
QString HomePageAddress();
