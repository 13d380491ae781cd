// Permission checks that bite also when the tests run as root: for the length of a scope the
// calling thread's file system ids are those of "nobody", which drops the capabilities that let
// root write read-only files. For other users nothing changes; their permissions bite anyway.
#pragma once
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace marvolt::testing {

inline constexpr uid_t kNobody = 65534;

class UnprivilegedAccess {
  public:
    UnprivilegedAccess() {
        if (::geteuid() != 0) return;
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
        active_ = true;
    }
    ~UnprivilegedAccess() {
        if (!active_) return;
        ::setfsuid(0);
        ::setfsgid(0);
    }
    UnprivilegedAccess(const UnprivilegedAccess&) = delete;
    UnprivilegedAccess& operator=(const UnprivilegedAccess&) = delete;

    // Lets the unprivileged ids into a directory made by root (a temporary one is 0700).
    static void openToAll(const std::string& directory) { ::chmod(directory.c_str(), 0777); }

  private:
    bool active_ = false;
};

} // namespace marvolt::testing
