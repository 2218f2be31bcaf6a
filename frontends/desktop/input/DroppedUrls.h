#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The local paths of a file manager's drop, its text/uri-list (one address a line, "#" lines are
// comments), in the order listed; nothing when the list is empty or names anything that is not a
// file on this machine (a web address, a file of another host): such a drop is refused whole.
// Paths are the file system's bytes.
std::optional<std::vector<std::string>> LocalPathsOf(const QByteArray& uriList);

}  // namespace desktop
