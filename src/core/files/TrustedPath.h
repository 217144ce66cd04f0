#pragma once

#include <optional>
#include <string>

// The real path of a file the program is about to change. A link is followed only when the user
// can trust it: when it belongs to the user or to the owner of the folder it stands in (the rule
// the kernel's protected_symlinks applies in shared sticky folders). So a link that someone else
// plants in a shared music folder never leads a save into another file of the user.
struct TrustedPath {
    std::string path;
    bool throughLink = false; // some link was followed on the way
};

// Nothing, with errno set, when a part of the path is missing or a link is not to be trusted
// (EACCES).
std::optional<TrustedPath> resolveTrustedPath(const std::string& path);
