#include "lists/PseudoFileSystems.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/sysmacros.h>

namespace {

// By type name rather than statfs's magic number: devtmpfs reports itself as tmpfs there, and
// tmpfs can hold real songs.
bool isPseudo(std::string_view type) {
    static constexpr std::array<std::string_view, 22> types{
        "proc",    "sysfs",      "devtmpfs",   "devpts",      "cgroup",   "cgroup2",
        "debugfs", "tracefs",    "securityfs", "pstore",      "bpf",      "configfs",
        "fusectl", "mqueue",     "hugetlbfs",  "binfmt_misc", "efivarfs", "selinuxfs",
        "nsfs",    "rpc_pipefs", "binder",     "smackfs"};
    for (const std::string_view pseudo : types)
        if (type == pseudo)
            return true;
    return false;
}

} // namespace

// A line of /proc/self/mountinfo: id, parent, major:minor, root, mount point, options, optional
// fields, "-", then the type.
PseudoFileSystems::PseudoFileSystems() {
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string id, parent, device, field;
        fields >> id >> parent >> device;
        while (fields >> field && field != "-") {
        }
        std::string type;
        unsigned major = 0, minor = 0;
        char colon = 0;
        std::istringstream numbers(device);
        if (fields >> type && numbers >> major >> colon >> minor && isPseudo(type))
            devices_.insert(makedev(major, minor));
    }
}
