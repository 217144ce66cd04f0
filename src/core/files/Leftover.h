#pragma once

#include <string>

class File;

// Removes path when it is plainly a leftover of the user's own: a regular file, reached without
// a link, owned by the user, that no running writer holds locked (writers keep an flock on the
// files they are still writing). Otherwise false, errno EEXIST when it is something else and
// EBUSY when it is in use.
bool removeOwnLeftover(const std::string& path);

// Whether path (not followed if a link) still names the open file.
bool stillNamedBy(const File& file, const std::string& path);
