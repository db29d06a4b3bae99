#pragma once

#include <QString>

#include <sys/types.h>

// A folder of the user's alone, for files that must stay the user's (the
// copies of unsaved pictures). In a place that others share, such as the
// temporary folder, anyone may have made a folder under the name first: it
// is trusted only when it is a real folder (not a link), owned by the user,
// that no group or other user may write. Such a folder is made with mode 0700.
namespace PrivateFolder {

enum class EState { Missing, Trusted, Refused };

struct TCheck {
    EState State = EState::Missing;
    QString Problem; // why it is refused, for the user
};

// Looks at the folder itself (a link is not followed); `owner` is the user
// it must belong to.
TCheck Check(const QString& folder, uid_t owner);

// Makes the folder with mode 0700 when it is missing (its parents as usual),
// then checks it.
TCheck Make(const QString& folder, uid_t owner);

} // namespace PrivateFolder
