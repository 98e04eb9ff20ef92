// The folder the single-instance socket lives in: private to this user, so that no other
// local user can listen there first and be handed the files this user opens.
#pragma once

#include <QString>

namespace zentrel {

struct InstanceFolder {
    QString path;    // empty when refused
    QString refused; // the folder that was refused: not this user's, or open to others
};

// $XDG_RUNTIME_DIR when it is set, else "<temporary folder>/zentrel-editor-<user id>",
// created with mode 0700 when missing. Either is taken only when it is a folder (not a
// symbolic link) that this user owns and no one else may enter.
InstanceFolder instanceSocketFolder();

// That check for `path`, which is created (mode 0700) first when `create` and missing.
InstanceFolder privateFolder(const QString& path, bool create);

} // namespace zentrel
