#pragma once

#include <QString>

#include <sys/types.h>

// Whether the file a kept copy's info names may take the recovered document
// back as its own, so that the next save writes there without a question.
//
// The info file is only text: whoever could write it could name any file.
// A name is trusted when it can only be the user's own document: an
// absolute path whose file (its links followed) is a regular file owned by
// `owner`, or, for a file not there yet, whose folder is a folder owned by
// `owner`. Anything else (a file of another user's, even one the user may
// write, a device, a folder, a file in a folder of someone else's such as
// the shared temporary folder) comes back as an untitled document, so that
// a save asks for a name.
bool IsOwnTarget(const QString& path, uid_t owner);
