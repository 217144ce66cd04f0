#pragma once

#include <set>
#include <sys/types.h>

// The devices of the mounted pseudo file systems (proc, sysfs, devtmpfs, cgroup, debugfs and
// the like): their entries are the kernel's views, not files, and their links lead back into the
// real tree under paths that break when a process ends.
class PseudoFileSystems {
public:
    // Reads the mount table of this process once.
    PseudoFileSystems();

    bool contains(dev_t device) const { return devices_.count(device) != 0; }

private:
    std::set<dev_t> devices_;
};
